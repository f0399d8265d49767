// The fuzzing harness itself: the same seed gives the same cases, the text edits keep to the
// text's own pieces, a case that hangs ends the program naming it, and a reader's failure keeps
// the case as a file.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "testing/Fuzz.h"

namespace ts = testing_support;

namespace {

const std::string kSeed = "[GENERAL]\nKerf=2.5\nTabHeight=45\n[TOOLS]\nDimple1=1\nService=2\n";

TEST(FuzzHarness, TheSameSeedGivesTheSameCasesAndEveryKindOfDamage) {
  std::vector<std::string> first, second;
  for (auto* out : {&first, &second}) {
    ts::FuzzMutator m(7, true, {"[X]\n"});
    for (int i = 0; i < 300; ++i) out->push_back(m(kSeed));
  }
  EXPECT_EQ(first, second);
  const std::set<std::string> distinct(first.begin(), first.end());
  EXPECT_GT(distinct.size(), 250u);
  bool shorter = false, longer = false, word = false, number = false;
  for (const std::string& c : first) {
    shorter |= c.size() < kSeed.size();
    longer |= c.size() > kSeed.size();
    word |= c.find("[X]") != std::string::npos;
    number |= c.find("1e308") != std::string::npos || c.find("nan") != std::string::npos;
  }
  EXPECT_TRUE(shorter && longer && word && number);
  ts::FuzzMutator m(7, false);
  for (int i = 0; i < 200; ++i) {
    const std::string cut = m.Truncate(kSeed);
    EXPECT_LT(cut.size(), kSeed.size());
    EXPECT_EQ(kSeed.compare(0, cut.size(), cut), 0);
    m(std::string());  // nothing to damage: no fault either
  }
}

// In a child process: its expectations fail on purpose, and the files it keeps are counted there.
TEST(FuzzHarnessDeathTest, AFailedCaseIsKeptAsAFileAndAKnownFaultLeftOut) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string dir = ::testing::TempDir() + "/fuzz-kept";
  auto child = [&] {
    setenv("MV_FUZZ_FAILED_DIR", dir.c_str(), 1);
    ts::FuzzPlan plan;
    plan.Reader = "harness";
    plan.Seeds = {{"seed", kSeed}};
    plan.Cases = 20;
    plan.KnownFault = [](const ts::FuzzBytes& b) { return b.find("Service") == std::string::npos; };
    const ts::FuzzTally t = ts::RunFuzz(plan, [](const std::string& name, const ts::FuzzBytes&, bool) {
      EXPECT_EQ(name, "seed");  // every mutated case "fails"
      return ts::FuzzOutcome::Read;
    });
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      kept += e.path().filename().string().rfind("harness-failed-", 0) == 0;
    std::fprintf(stderr, "cases %d known %d kept %d\n", t.Cases, t.Known, kept);
    std::_Exit(t.Cases + t.Known == 21 && t.Known > 0 && kept == t.Cases - 1 ? 0 : 1);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "cases [0-9]+ known [1-9][0-9]* kept");
  std::filesystem::remove_all(dir);
}

TEST(FuzzHarnessDeathTest, ACaseThatHangsEndsTheProgramNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ts::FuzzPlan plan;
  plan.Reader = "harness";
  plan.Seeds = {{"slow seed", kSeed}};
  plan.Cases = 0;
  plan.SecondsPerCase = 0.2;
  EXPECT_DEATH(ts::RunFuzz(plan,
                           [](const std::string&, const ts::FuzzBytes&, bool) {
                             std::this_thread::sleep_for(std::chrono::seconds(5));
                             return ts::FuzzOutcome::Read;
                           }),
               "harness: case slow seed took longer than 0 s \\(a hang\\)");
}

}  // namespace
