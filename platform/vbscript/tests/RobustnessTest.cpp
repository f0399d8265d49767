// Broken and hostile scripts end with an error, never a crash: the corpus
// scripts cut, spliced and salted with keywords, each run with a watchdog.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "ScriptFuzzWords.h"
#include "TestHost.h"
#include "vbscript/ScriptEngine.h"

namespace fs = std::filesystem;

namespace vbscript {
namespace {

std::vector<std::string> corpus() {
  std::vector<std::string> texts;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(MV_TEST_DATA_DIR) / "corpus")) {
    if (e.path().extension() != ".vbs") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    texts.push_back(s.str());
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

std::string mutate(const std::vector<std::string>& texts, std::mt19937& rng) {
  const std::vector<std::string>& kWords = ScriptFuzzWords();
  std::string src = texts[rng() % texts.size()];
  int edits = 1 + static_cast<int>(rng() % 6);
  for (int m = 0; m < edits && !src.empty(); ++m) {
    std::size_t pos = rng() % src.size();
    std::size_t len = 1 + rng() % 20;
    switch (rng() % 5) {
      case 0: src.erase(pos, len); break;
      case 1: {
        const std::string& other = texts[rng() % texts.size()];
        src.insert(pos, other.substr(rng() % other.size(), len));
        break;
      }
      case 2: src[pos] = " ():.,=&+-*/\\\"'_#\n"[rng() % 18]; break;
      case 3: src.insert(pos, src.substr(pos, len)); break;
      default: src.insert(pos, kWords[rng() % kWords.size()]); break;
    }
  }
  return src;
}

TEST(Robustness, MutatedScriptsEndCleanly) {
  std::vector<std::string> texts = corpus();
  ASSERT_FALSE(texts.empty());
  std::mt19937 rng(20240521);
  for (int i = 0; i < 150; ++i) {
    std::string src = mutate(texts, rng);
    std::string out;
    EngineLimits limits;
    limits.maxMemory = 32u << 20;
    ScriptEngine engine(limits);
    testing::attachHost(engine, out);
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
      for (int t = 0; t < 100 && !done; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (!done) engine.interrupt();
    });
    bool ok = engine.addCode(automation::utf8ToUtf16(src));
    done = true;
    watchdog.join();
    if (!ok) {
      ASSERT_TRUE(engine.lastError().has_value()) << src;
      EXPECT_NE(engine.lastError()->number, 0) << src;
    }
  }
}

}  // namespace
}  // namespace vbscript
