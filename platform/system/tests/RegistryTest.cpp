#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "system/Folders.h"
#include "system/Process.h"
#include "system/Registry.h"

using namespace sys;

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ =
        ::testing::TempDir() + "/registry-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    std::remove(file_.c_str());
    Registry::Instance().SetFile(file_);
  }
  void TearDown() override {
    Registry::Instance().SetFile("");
    std::remove(file_.c_str());
  }
  std::string file_;
};

}  // namespace

TEST_F(RegistryTest, KeysAndNamesIgnoreLetterCaseAndKeepTheirSpelling) {
  Registry& r = Registry::Instance();
  EXPECT_FALSE(r.SetValue(RegRoot::CurrentUser, "Software\\Pellion\\Zeltseries", "x", RegValue::Text("1")));
  ASSERT_TRUE(r.CreateKey(RegRoot::CurrentUser, "Software\\Pellion\\Zeltseries"));
  EXPECT_TRUE(r.KeyExists(RegRoot::CurrentUser, "SOFTWARE\\pellion"));
  ASSERT_TRUE(
      r.SetValue(RegRoot::CurrentUser, "software\\PELLION\\zeltseries", "Library Path", RegValue::Text("c:\\z\\")));
  ASSERT_TRUE(
      r.SetValue(RegRoot::CurrentUser, "Software\\Pellion\\Zeltseries", "library path", RegValue::Text("d:\\\"q\"\n")));
  auto v = r.GetValue(RegRoot::CurrentUser, "Software\\Pellion\\Zeltseries", "LIBRARY PATH");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Type, REG_SZ);
  EXPECT_EQ(v->AsText(), "d:\\\"q\"\n");
  EXPECT_EQ(r.ValueNames(RegRoot::CurrentUser, "Software\\Pellion\\Zeltseries"),
            std::vector<std::string>{"Library Path"});
  EXPECT_EQ(r.SubKeys(RegRoot::CurrentUser, "software"), std::vector<std::string>{"Pellion"});
  EXPECT_FALSE(r.GetValue(RegRoot::LocalMachine, "Software\\Pellion\\Zeltseries", "library path"));
}

TEST_F(RegistryTest, ValuesSurviveTheFileAndOtherWriters) {
  Registry& r = Registry::Instance();
  ASSERT_TRUE(r.CreateKey(RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall"));
  ASSERT_TRUE(r.SetValue(RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall", "n", RegValue::Dword(10)));
  RegValue bin;
  bin.Type = REG_BINARY;
  bin.Data = {0, 1, 255};
  ASSERT_TRUE(r.SetValue(RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall", "b", bin));
  ASSERT_TRUE(
      r.SetValue(RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall", "e", RegValue::Text("%TEMP%\\a", REG_EXPAND_SZ)));
  r.Reset();
  EXPECT_EQ(r.GetValue(RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall", "n")->Data, RegValue::Dword(10).Data);
  EXPECT_EQ(r.GetValue(RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall", "b")->Data, bin.Data);
  EXPECT_EQ(r.GetValue(RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall", "e")->Type, REG_EXPAND_SZ);
  // Another process writes the file: the next access sees it; broken lines are skipped.
  {
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << "\n[HKEY_CURRENT_USER\\Software\\Other]\n\"k\"=sz:\"v\"\n\"bad=sz:\n\"w\"=dword:zz\n";
  }
  EXPECT_EQ(r.GetValue(RegRoot::CurrentUser, "Software\\Other", "k")->AsText(), "v");
  EXPECT_EQ(r.ValueNames(RegRoot::CurrentUser, "Software\\Other").size(), 1u);
  EXPECT_TRUE(r.DeleteKey(RegRoot::CurrentUser, "Software\\Pellion"));
  EXPECT_FALSE(r.KeyExists(RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall"));
}

TEST_F(RegistryTest, AFailedWriteReportsAndKeepsTheStoreReadable) {
  Registry& r = Registry::Instance();
  // A folder that cannot exist: its parent is a plain file.
  { std::ofstream(file_) << "x"; }
  r.SetFile(file_ + "/sub/registry.txt");
  EXPECT_FALSE(r.CreateKey(RegRoot::CurrentUser, "Software\\X"));
  EXPECT_NE(r.LastError(), 0);
  EXPECT_FALSE(r.KeyExists(RegRoot::CurrentUser, "Software\\X"));
}

namespace {

struct RecordingLauncher : ProcessLauncher {
  std::vector<ProcessRequest> seen;
  ProcessResult Start(const ProcessRequest& r) override {
    seen.push_back(r);
    return {0, 0, 42};
  }
};

}  // namespace

TEST(Process, StartsWithAnArgumentVectorAndCanBeReplaced) {
  // Arguments reach the program as they are: no shell reads them.
  ProcessResult r = StartProcess({"/bin/sh", {"-c", "test \"$0\" = 'a b;$(x)'", "a b;$(x)"}, "", true});
  EXPECT_EQ(r.Error, 0);
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(StartProcess({"false", {}, "", true}).ExitCode, 1);
  EXPECT_NE(StartProcess({"/nonexistent/program", {}, "", true}).Error, 0);
  RecordingLauncher rec;
  SetLauncher(&rec);
  EXPECT_EQ(StartProcess({"conv.exe", {"in.txt"}, "/tmp", false}).Pid, 42);
  SetLauncher(nullptr);
  ASSERT_EQ(rec.seen.size(), 1u);
  EXPECT_EQ(rec.seen[0].Arguments, std::vector<std::string>{"in.txt"});
}

TEST(Process, OutputGoesToFilesAndATimeLimitOrAStopEndsTheProgram) {
  const std::string dir = sys::CreateUniqueFolder(sys::TempDir() + "mv-process-");
  ASSERT_FALSE(dir.empty());
  ProcessWatch w{dir + "/out", dir + "/err", 10000, {}};
  ProcessResult done = RunProcess({"/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, "", false}, w);
  EXPECT_EQ(done.ExitCode, 3);
  EXPECT_FALSE(done.TimedOut);
  std::ifstream out(w.OutputFile), err(w.ErrorFile);
  std::string o, e;
  std::getline(out, o);
  std::getline(err, e);
  EXPECT_EQ(o, "out");
  EXPECT_EQ(e, "err");

  const auto start = std::chrono::steady_clock::now();
  ProcessResult late = RunProcess({"sleep", {"30"}, "", true}, {"", "", 200, {}});
  EXPECT_TRUE(late.TimedOut);
  EXPECT_EQ(late.ExitCode, 128 + 9);
  EXPECT_FALSE(sys::ProcessExists(late.Pid));
  int asked = 0;
  ProcessResult stopped = RunProcess({"sleep", {"30"}, "", true}, {"", "", 0, [&] { return ++asked < 3; }});
  EXPECT_TRUE(stopped.Stopped);
  EXPECT_EQ(asked, 3);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  std::filesystem::remove_all(dir);
}

TEST(Process, KnowsItsOwnIdAndWhetherAnotherStillRuns) {
  EXPECT_EQ(sys::CurrentProcessId(), int(::getpid()));
  EXPECT_TRUE(sys::ProcessExists(sys::CurrentProcessId()));
  EXPECT_TRUE(sys::ProcessExists(1));  // another user's process still counts
  const ProcessResult ended = StartProcess({"true", {}, "", true});
  ASSERT_GT(ended.Pid, 0);
  EXPECT_FALSE(sys::ProcessExists(ended.Pid));
  // 0 and negative ids would name process groups, ours among them.
  for (int pid : {0, -1, -sys::CurrentProcessId()}) EXPECT_FALSE(sys::ProcessExists(pid)) << pid;
}

TEST(Process, EnvironmentVariablesReachTheProgramsItStarts) {
  const std::string name = "MV_SYSTEM_TEST_VARIABLE";
  EXPECT_EQ(sys::GetEnvironmentVariable(name), "");
  ASSERT_TRUE(sys::SetEnvironmentVariable(name, "a b=c"));
  EXPECT_EQ(sys::GetEnvironmentVariable(name), "a b=c");
  EXPECT_EQ(StartProcess({"/bin/sh", {"-c", "test \"$MV_SYSTEM_TEST_VARIABLE\" = 'a b=c'"}, "", true}).ExitCode, 0);
  ASSERT_TRUE(sys::SetEnvironmentVariable(name, ""));
  EXPECT_EQ(sys::GetEnvironmentVariable(name), "");
  EXPECT_FALSE(sys::SetEnvironmentVariable("", "x"));
  EXPECT_FALSE(sys::SetEnvironmentVariable("A=B", "x"));
  EXPECT_EQ(sys::GetEnvironmentVariable("A"), "");
  EXPECT_EQ(sys::GetEnvironmentVariable(""), "");
}
