// A small host for tests: runs a script with a "WScript" named item whose Echo
// writes a line, and reports errors as lines of the same output.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "vbscript/ScriptEngine.h"

namespace vbscript::testing {

struct RunOptions {
  EngineLimits limits;
};

// Output of the script; an error that ends it adds a line
// "! runtime error <number> (<line>,<column>): <description>" or "! compile error ...".
std::string runScript(std::string_view utf8Text, const RunOptions& options = {});

// An engine with the WScript item that collects output into out.
void attachHost(ScriptEngine& engine, std::string& out);

std::string errorLine(const ScriptError& e);

// An engine with the host attached, whose output collects in out.
struct Engine {
  std::string out;
  ScriptEngine engine;
  Engine() { attachHost(engine, out); }
  bool run(std::u16string_view text) { return engine.addCode(text); }
};

// A row of a table of scripts: its name, the script and what it prints.
struct ScriptRow {
  const char* name;
  const char* script;
  const char* expected;
};
inline void PrintTo(const ScriptRow& r, std::ostream* os) { *os << r.name; }

}  // namespace vbscript::testing
