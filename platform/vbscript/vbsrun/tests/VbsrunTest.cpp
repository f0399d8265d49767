// vbsrun as an outside client runs it: arguments in, echoed lines and the
// exit code out; and every corpus script that ends without an error prints
// through it what the corpus expects.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "testing/RunCommand.h"
#include "vbscript/vbsrun/WScriptHost.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  std::string out;
  int code = -1;
};

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

RunResult vbsrun(const fs::path& script, const std::vector<std::string>& args = {}, const std::string& options = "") {
  std::string cmd = quoted(VBSRUN_EXE) + " " + options + quoted(script.string());
  for (const auto& a : args) cmd += " " + quoted(a);
  cmd += " 2>&1";
  testing_support::CommandResult c = testing_support::RunCommand(cmd);
  RunResult r;
  r.out = c.output;
  r.code = c.exit_code;
  return r;
}

fs::path writeScript(const std::string& name, const std::string& bytes) {
  fs::path p = fs::temp_directory_path() / ("vbsrun_test_" + std::to_string(::getpid()) + "_" + name);
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Vbsrun, ArgumentsEchoAndQuitCode) {
  fs::path s = writeScript("args.vbs",
                           "WScript.Echo WScript.Arguments.Count, WScript.Arguments(1), WScript.ScriptName\r\n"
                           "Dim a : For Each a In WScript.Arguments : WScript.Echo \"[\" & a & \"]\" : Next\r\n"
                           "WScript.Quit 7\r\nWScript.Echo \"not reached\"\r\n");
  RunResult r = vbsrun(s, {"one", "two words"});
  EXPECT_EQ(r.out, "2 two words " + s.filename().string() + "\n[one]\n[two words]\n");
  EXPECT_EQ(r.code, 7);
  fs::remove(s);
}

TEST(Vbsrun, ErrorsGoToStandardErrorWithPositionAndFail) {
  fs::path s = writeScript("err.vbs", "WScript.Echo \"before\"\nDim x : x = 1 / 0\nWScript.Echo \"after\"\n");
  RunResult r = vbsrun(s);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("before\n"), std::string::npos);
  EXPECT_NE(r.out.find("(2, 9) Microsoft VBScript runtime error: Division by zero"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("after"), std::string::npos);
  fs::remove(s);
  EXPECT_EQ(vbsrun("/nonexistent/script.vbs").code, 2);
}

TEST(Vbsrun, LinesWrittenBeforeAnAbnormalEndAreKept) {
  // The process is killed while the script runs: what it echoed is already out. The kill comes
  // once the echoed line has arrived (not after a fixed wait, which a busy machine may outlast),
  // while the script spins in its loop; a minute without the line fails the test.
  fs::path s = writeScript("killed.vbs", "WScript.Echo \"start\"\nDo : Loop\n");
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execl(VBSRUN_EXE, VBSRUN_EXE, s.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string echoed;
  char c;
  pollfd readable{out[0], POLLIN, 0};
  while (echoed.find('\n') == std::string::npos && ::poll(&readable, 1, 60000) == 1 && ::read(out[0], &c, 1) == 1)
    echoed += c;
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  char rest[256];
  for (ssize_t n; (n = ::read(out[0], rest, sizeof rest)) > 0;) echoed.append(rest, static_cast<std::size_t>(n));
  ::close(out[0]);
  EXPECT_EQ(echoed, "start\n");
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the script ended by itself";
  fs::remove(s);
}

TEST(Vbsrun, TimeoutStopsARunawayScript) {
  fs::path s = writeScript("runaway.vbs", "WScript.Echo \"start\"\nDo : Loop\n");
  auto start = std::chrono::steady_clock::now();
  RunResult r = vbsrun(s, {}, "--timeout 2 ");
  // Two seconds of script, then the stop; a busy machine gets some slack.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("start\n"), std::string::npos);
  EXPECT_NE(r.out.find("stopped: the script ran longer than 2 seconds"), std::string::npos) << r.out;
  // A script that ends in time is not touched by the limit.
  fs::path quick = writeScript("quick.vbs", "WScript.Echo 1 + 1\n");
  RunResult q = vbsrun(quick, {}, "--timeout=30 ");
  EXPECT_EQ(q.out, "2\n");
  EXPECT_EQ(q.code, 0);
  EXPECT_EQ(vbsrun(quick, {}, "--timeout 0 ").code, 2);
  EXPECT_EQ(vbsrun(quick, {}, "--timeout abc ").code, 2);
  fs::remove(s);
  fs::remove(quick);
}

// The limit holds wherever a script can run away, not only in its loops: deep recursion,
// recursion whose overflow On Error Resume Next swallows, Class_Terminate that makes new
// objects or loops. Each ends within twice its limit, the whole script with it.
TEST(Vbsrun, TimeoutHoldsAtCallsAndInHandlers) {
  struct Runaway {
    const char* name;
    const char* script;
  };
  const Runaway kRunaways[] = {
      {"fib.vbs",
       "Function Fib(n) : If n < 2 Then Fib = n Else Fib = Fib(n - 1) + Fib(n - 2)\nEnd Function\n"
       "WScript.Echo Fib(60)\n"},
      {"resume.vbs", "Sub S\nOn Error Resume Next\nS : S\nEnd Sub\nS\nWScript.Echo \"main goes on\"\n"},
      {"renew.vbs",
       "Class C\nSub Class_Terminate : Dim x : Set x = New C : End Sub\nEnd Class\n"
       "Set o = New C : Set o = Nothing\nWScript.Echo \"main goes on\"\n"},
      {"terminate.vbs",
       "Class C\nSub Class_Terminate : Do : Loop : End Sub\nEnd Class\n"
       "Set o = New C : Set o = Nothing\nWScript.Echo \"main goes on\"\n"},
      {"atclose.vbs", "Class C\nSub Class_Terminate : Do : Loop : End Sub\nEnd Class\nSet o = New C\n"},
  };
  constexpr int kLimit = 2;
  struct Outcome {
    RunResult result;
    std::chrono::steady_clock::duration took;
  };
  std::vector<fs::path> files;
  std::vector<std::future<Outcome>> runs;
  for (const Runaway& r : kRunaways) {
    files.push_back(writeScript(r.name, r.script));
    runs.push_back(std::async(std::launch::async, [path = files.back()] {
      auto start = std::chrono::steady_clock::now();
      RunResult result = vbsrun(path, {}, "--timeout " + std::to_string(kLimit) + " ");
      return Outcome{result, std::chrono::steady_clock::now() - start};
    }));
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    Outcome o = runs[i].get();
    SCOPED_TRACE(kRunaways[i].name);
    EXPECT_LT(o.took, std::chrono::seconds(2 * kLimit));
    EXPECT_EQ(o.result.code, 1);
    EXPECT_NE(o.result.out.find("stopped: the script ran longer than 2 seconds"), std::string::npos) << o.result.out;
    EXPECT_EQ(o.result.out.find("main goes on"), std::string::npos) << o.result.out;
    fs::remove(files[i]);
  }
}

TEST(Vbsrun, HelpPrintsUsage) {
  testing_support::CommandResult c = testing_support::RunCommand(quoted(VBSRUN_EXE) + " --help 2>&1");
  EXPECT_EQ(c.exit_code, 0);
  EXPECT_EQ(c.output.rfind("usage: vbsrun [--timeout SECONDS] <script file>", 0), 0u) << c.output;
}

TEST(Vbsrun, WScriptMembersRealScriptsUse) {
  fs::path s = writeScript(
      "members.vbs",
      "Set n = WScript.Arguments.Named\n"
      "WScript.StdOut.WriteLine n(\"mode\") & \"|\" & n.Exists(\"QUIET\") & \"|\" & n.Count & \"|\" & "
      "IsEmpty(n(\"x\"))\n"
      "WScript.StdOut.Write \"a\" : WScript.StdOut.WriteBlankLines 1\n"
      "WScript.StdErr.WriteLine \"to stderr\"\n"
      "For Each a In WScript.Arguments.Unnamed : WScript.Echo \"[\" & a & \"]\" : Next\n"
      "WScript.Echo WScript.Arguments.Unnamed.Count, WScript.Arguments.Unnamed(1), WScript.Arguments.Count\n"
      "Set d = WScript.CreateObject(\"Scripting.Dictionary\") : d.Add \"k\", 1 : WScript.Echo TypeName(d), d(\"k\")\n"
      "WScript.Echo WScript.FullName = WScript.Path & \"/vbsrun\", Len(WScript.Path) > 1\n"
      "WScript.Echo IsEmpty(InputBox(\"answer?\"))\n");
  RunResult r = vbsrun(s, {"one", "/mode:fast", "/quiet", "two"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "fast|True|2|True\na\nto stderr\n[one]\n[two]\n2 two 4\nDictionary 1\nTrue True\nTrue\n");
  fs::remove(s);
}

TEST(Vbsrun, DecodesScriptTextByItsMark) {
  EXPECT_EQ(vbsrun::decodeScript("\xEF\xBB\xBFx = \"\xC3\xA9\""), u"x = \"\u00E9\"");
  EXPECT_EQ(vbsrun::decodeScript(std::string("\xFF\xFEx\0\xAC\x20", 6)), u"x\u20AC");
  // Bytes that are no UTF-8 read as Windows-1252.
  EXPECT_EQ(vbsrun::decodeScript("caf\xE9 \x80"), u"caf\u00E9 \u20AC");
}

TEST(Vbsrun, RunsTheCorpus) {
  int ran = 0;
  for (const auto& e : fs::recursive_directory_iterator(VBS_CORPUS_DIR)) {
    if (e.path().extension() != ".vbs") continue;
    fs::path expected = e.path();
    expected.replace_extension(".out");
    std::string want = readFile(expected);
    // Scripts ending in an error report it in the test host's own form; the
    // hostile ones rely on the test host's small memory limit.
    if (want.find("! ") != std::string::npos || e.path().parent_path().filename() == "hostile") continue;
    if (want.find("over the limit") != std::string::npos) continue;
    RunResult r = vbsrun(e.path());
    EXPECT_EQ(r.out, want) << e.path();
    EXPECT_EQ(r.code, 0) << e.path();
    ++ran;
  }
  EXPECT_GT(ran, 10);
}

}  // namespace
