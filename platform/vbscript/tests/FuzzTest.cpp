// Damaged scripts, from the corpus: each runs or ends with a script error that has its number and
// a line inside the script; never a crash, a hang or memory trouble.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ScriptFuzzWords.h"
#include "TestHost.h"
#include "testing/Fuzz.h"
#include "vbscript/ScriptEngine.h"
#include "vbscript/TimeLimit.h"

namespace fs = std::filesystem;
namespace ts = testing_support;

namespace vbscript {
namespace {

TEST(VbscriptFuzz, DamagedScriptsRunOrEndWithAnError) {
  ts::FuzzPlan plan;
  plan.Reader = "vbscript";
  for (const auto& e : fs::recursive_directory_iterator(fs::path(MV_TEST_DATA_DIR) / "corpus")) {
    if (e.path().extension() != ".vbs" || e.path().string().find("hostile") != std::string::npos) continue;
    plan.Seeds.push_back({fs::relative(e.path(), MV_TEST_DATA_DIR).string(), ts::ReadFuzzFile(e.path())});
  }
  std::sort(plan.Seeds.begin(), plan.Seeds.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  ASSERT_FALSE(plan.Seeds.empty());
  plan.Kept = ts::FuzzFilesOf(fs::path(MV_TEST_DATA_DIR) / "fuzz");
  plan.Text = true;
  plan.Words = ScriptFuzzWords();
  plan.Words.insert(plan.Words.end(), {"&H", "#1/1/1#", "_\n", "\"", ":"});
  plan.Cases = 800;
  plan.Seed = 20240521;
  plan.SeedsRead = false;  // the corpus holds scripts that end in errors on purpose
  ts::RunFuzz(plan, [](const std::string&, const ts::FuzzBytes& src, bool) {
    std::string out;
    EngineLimits limits;
    limits.maxMemory = 32u << 20;
    ScriptEngine engine(limits);
    testing::attachHost(engine, out);
    // The engine's own stop for a script that runs on: the harness's limit is for a hang.
    bool ok;
    {
      TimeLimit limit(engine, 1.0);
      ok = engine.addCode(automation::utf8ToUtf16(src));
    }
    if (ok) return ts::FuzzOutcome::Read;
    EXPECT_TRUE(engine.lastError().has_value());
    if (engine.lastError()) {
      EXPECT_NE(engine.lastError()->number, 0);
      // A line ends at CR LF, CR or LF.
      int lines = 1;
      for (std::size_t i = 0; i < src.size(); ++i)
        if (src[i] == '\n' || (src[i] == '\r' && (i + 1 == src.size() || src[i + 1] != '\n'))) ++lines;
      EXPECT_GE(engine.lastError()->line, 0);
      EXPECT_LE(engine.lastError()->line, lines) << "the error's line lies outside the script";
    }
    return ts::FuzzOutcome::Refused;
  });
}

}  // namespace
}  // namespace vbscript
