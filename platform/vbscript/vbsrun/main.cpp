// vbsrun [--timeout SECONDS] <script> [arguments...]: runs a script file headless. Script errors
// go to standard error as "<file>(<line>, <column>) <source>: <description>"
// and end the program with exit code 1; WScript.Quit sets the exit code. When the script is
// done, the programs that served its objects stop serving them.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>

#include "WScriptHost.h"
#include "automation/ClassRegistry.h"
#include "automation/VString.h"
#include "vbscript/ScriptEngine.h"
#include "vbscript/ScriptRuntimeObjects.h"
#include "vbscript/TimeLimit.h"

namespace {

constexpr const char* kUsage =
    "usage: vbsrun [--timeout SECONDS] <script file> [arguments...]\n"
    "Runs a VBScript file headless; WScript.Echo writes to standard output.\n"
    "  --timeout SECONDS  stop the script when it runs longer (exit code 1)\n"
    "  --help             show this text\n"
    "Arguments after the script file are the script's WScript.Arguments\n"
    "(\"/name:value\" and \"/name\" are also its named arguments).\n";

// The host program's full path, for WScript.FullName and Path.
std::string hostPath(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.string();
  std::filesystem::path given = std::filesystem::absolute(argv0, ec);
  return ec ? std::string(argv0) : given.string();
}

// A number of seconds above zero, read whole ("2.5"; never " 5", "0x5" or "5s"), or nothing.
std::optional<double> parseSeconds(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || stop != end || !(v > 0) || v > 1e9) return std::nullopt;
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  double timeout = 0;
  int first = 1;
  // Options come before the script file; what follows it belongs to the script.
  while (first < argc && std::string_view(argv[first]).starts_with("--")) {
    std::string option = argv[first];
    if (option == "--help") {
      std::cout << kUsage;
      return 0;
    }
    std::string value;
    if (option == "--timeout" && first + 1 < argc) {
      value = argv[++first];
    } else if (option.starts_with("--timeout=")) {
      value = option.substr(10);
    } else {
      std::cerr << "vbsrun: unknown option " << option << '\n' << kUsage;
      return 2;
    }
    std::optional<double> seconds = parseSeconds(value);
    if (!seconds) {
      std::cerr << "vbsrun: --timeout needs a number of seconds above zero, not \"" << value << "\"\n";
      return 2;
    }
    timeout = *seconds;
    ++first;
  }
  if (first >= argc) {
    std::cerr << kUsage;
    return 2;
  }
  const char* file = argv[first];
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "vbsrun: cannot open " << file << '\n';
    return 2;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();

  vbscript::registerScriptRuntimeObjects();
  vbsrun::HostState state;
  state.out = &std::cout;
  state.err = &std::cerr;
  state.scriptFullName = automation::utf8ToUtf16(file);
  state.scriptName = automation::utf8ToUtf16(std::filesystem::path(file).filename().string());
  state.hostFullName = automation::utf8ToUtf16(hostPath(argv[0]));
  for (int i = first + 1; i < argc; ++i) state.arguments.push_back(automation::utf8ToUtf16(argv[i]));

  bool failed = false;
  bool timedOut = false;
  {
    vbscript::ScriptEngine engine;
    state.engine = &engine;
    vbscript::TimeLimit limit(engine, timeout);
    engine.addNamedItem(u"WScript", vbsrun::makeWScript(state));
    engine.setErrorHandler([&](const vbscript::ScriptError& e) {
      if (state.quitting) return;
      failed = true;
      std::cout.flush();
      if (limit.expired()) {
        if (!timedOut) std::cerr << file << ": stopped: the script ran longer than " << timeout << " seconds\n";
        timedOut = true;
        return;
      }
      std::cerr << file << '(' << e.line + 1 << ", " << e.column + 1 << ") " << automation::utf16ToUtf8(e.source)
                << ": " << automation::utf16ToUtf8(e.description) << '\n';
    });
    engine.addCode(vbsrun::decodeScript(buffer.str()));
    engine.close();
    if (limit.expired() && !timedOut && !state.quitting) {
      std::cerr << file << ": stopped: the script ran longer than " << timeout << " seconds\n";
      failed = true;
    }
  }
  // The servers of the objects the script made stop now that the objects are gone. One that cannot
  // stop cleanly (its settings not written on a full disk) says why; the others still stop.
  for (;;) {
    try {
      automation::ClassRegistry::instance().shutdown();
      break;
    } catch (const std::exception& e) {
      std::cout.flush();
      std::cerr << "vbsrun: " << e.what() << '\n';
      failed = true;
    }
  }
  std::cout.flush();
  if (state.quitting) return state.exitCode;
  return failed ? 1 : 0;
}
