// Runs the same small programs (a loop of additions, arithmetic, function
// calls, string building, array access, class method calls, a dictionary,
// regular expressions over log lines) in the script engine and in Lua 5.4 on
// this machine, and prints the median times of 5 runs and their ratio. Both
// sides count the processor time of their process (user and system, page
// faults included) around the work only, start-up not counted, not the time on
// the wall: on a machine shared with other jobs, the wall clock mostly measures
// how long each waited for a core. Both run on one core, the first this
// program may use (`taskset -c N vbscript_bench` chooses it).
//
//   vbscript_bench [programs folder] [lua] [program ...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sched.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "automation/NativeObject.h"
#include "automation/VariantConvert.h"
#include "system/Process.h"
#include "vbscript/ScriptEngine.h"

namespace fs = std::filesystem;
using automation::Variant;

namespace {

const char* const kPrograms[] = {"loop", "arithmetic", "calls", "strings", "array", "methods", "dictionary", "regexp"};
constexpr int kRuns = 5;

// The host object the programs print their checksum through.
class Host : public automation::NativeObject {
 public:
  explicit Host(std::string& out) : NativeObject(makeClass()), out_(out) {}

 private:
  static std::shared_ptr<automation::NativeClass> makeClass() {
    auto c = std::make_shared<automation::NativeClass>(u"WScript");
    c->method(u"Echo", automation::kDispIdUnknown, 1, 1,
              [](automation::Dispatch& self, std::span<Variant> args, Variant&) {
                static_cast<Host&>(self).out_ = automation::toString(args[0]).toUtf8();
              });
    return c;
  }
  std::string& out_;
};

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Timing {
  double seconds = 0;
  std::string checksum;
};

Timing runScript(const std::string& text) {
  Timing result;
  std::vector<double> times;
  for (int round = 0; round < kRuns; ++round) {
    std::string out;
    vbscript::ScriptEngine engine;
    engine.addNamedItem(u"WScript", automation::Ref<automation::Dispatch>(new Host(out)));
    engine.setErrorHandler([](const vbscript::ScriptError& e) {
      std::cerr << "script error " << e.number << " line " << e.line + 1 << ": " << automation::utf16ToUtf8(e.message())
                << "\n";
    });
    std::clock_t start = std::clock();
    engine.addCode(automation::utf8ToUtf16(text));
    double s = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    times.push_back(s);
    result.checksum = out;
  }
  std::sort(times.begin(), times.end());
  result.seconds = times[kRuns / 2];
  return result;
}

// Pins this process, and so the Lua it starts, to the first core it may use.
void pinToOneCore() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
    return;
  }
}

// The Lua twin of one program, run just before the script so that both meet
// the same load on the machine.
std::map<std::string, Timing> runLua(const fs::path& folder, const std::string& lua, const std::string& program) {
  std::map<std::string, Timing> results;
  fs::path resultFile =
      fs::temp_directory_path() /
      ("vbscript_bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".txt");
  sys::ProcessRequest request;
  request.Program = lua;
  request.Arguments = {(folder / "bench.lua").string(), resultFile.string(), program};
  request.Wait = true;
  sys::ProcessResult r = sys::StartProcess(request);
  if (r.Error != 0 || r.ExitCode != 0) {
    std::cerr << "lua did not run (" << lua << ")\n";
    return results;
  }
  std::ifstream in(resultFile);
  std::string name;
  Timing t;
  while (in >> name >> t.seconds >> t.checksum) results[name] = t;
  fs::remove(resultFile);
  return results;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path(MV_BENCH_PROGRAMS);
  std::string lua = argc > 2 ? argv[2] : "/usr/bin/lua5.4";
  std::vector<std::string> chosen(argv + std::min(argc, 3), argv + argc);
  pinToOneCore();
  std::printf("%-18s %12s %12s %10s  %s\n", "program", "script ms", "lua ms", "ratio", "checksums");
  double scriptTotal = 0, luaTotal = 0;
  for (const char* name : kPrograms) {
    if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), name) == chosen.end()) continue;
    std::map<std::string, Timing> peer = runLua(folder, lua, name);
    Timing vbs = runScript(readFile(folder / (std::string(name) + ".vbs")));
    auto it = peer.find(name);
    double luaMs = it == peer.end() ? 0 : it->second.seconds * 1000;
    double vbsMs = vbs.seconds * 1000;
    scriptTotal += vbsMs;
    luaTotal += luaMs;
    bool same = it != peer.end() && it->second.checksum == vbs.checksum;
    std::printf("%-18s %12.1f %12.1f %9.2fx  %s\n", name, vbsMs, luaMs, vbsMs > 0 ? luaMs / vbsMs : 0.0,
                same ? "equal" : ("differ: " + vbs.checksum).c_str());
  }
  std::printf("%-18s %12.1f %12.1f %9.2fx\n", "total", scriptTotal, luaTotal,
              scriptTotal > 0 ? luaTotal / scriptTotal : 0.0);
  std::printf("(ratio = lua time / script engine time; above 1 means the engine is faster)\n");
  return 0;
}
