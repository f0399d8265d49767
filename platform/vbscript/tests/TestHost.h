// A small host for tests: runs a script with a "WScript" named item whose Echo
// writes a line, and reports errors as lines of the same output.
#pragma once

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

}  // namespace vbscript::testing
