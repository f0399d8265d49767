// vbsrun <script> [arguments...]: runs a script file headless. Script errors
// go to standard error as "<file>(<line>, <column>) <source>: <description>"
// and end the program with exit code 1; WScript.Quit sets the exit code. When the script is
// done, the programs that served its objects stop serving them.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "WScriptHost.h"
#include "automation/ClassRegistry.h"
#include "automation/VString.h"
#include "vbscript/ScriptEngine.h"
#include "vbscript/ScriptRuntimeObjects.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: vbsrun <script file> [arguments...]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "vbsrun: cannot open " << argv[1] << '\n';
    return 2;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();

  vbscript::registerScriptRuntimeObjects();
  vbsrun::HostState state;
  state.out = &std::cout;
  state.scriptFullName = automation::utf8ToUtf16(argv[1]);
  state.scriptName = automation::utf8ToUtf16(std::filesystem::path(argv[1]).filename().string());
  for (int i = 2; i < argc; ++i) state.arguments.push_back(automation::utf8ToUtf16(argv[i]));

  bool failed = false;
  {
    vbscript::ScriptEngine engine;
    state.engine = &engine;
    engine.addNamedItem(u"WScript", vbsrun::makeWScript(state));
    engine.setErrorHandler([&](const vbscript::ScriptError& e) {
      if (state.quitting) return;
      failed = true;
      std::cout.flush();
      std::cerr << argv[1] << '(' << e.line + 1 << ", " << e.column + 1 << ") " << automation::utf16ToUtf8(e.source)
                << ": " << automation::utf16ToUtf8(e.description) << '\n';
    });
    engine.addCode(vbsrun::decodeScript(buffer.str()));
    engine.close();
  }
  // The servers of the objects the script made stop now that the objects are gone.
  automation::ClassRegistry::instance().shutdown();
  std::cout.flush();
  if (state.quitting) return state.exitCode;
  return failed ? 1 : 0;
}
