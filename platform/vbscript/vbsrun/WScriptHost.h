// The host object scripts written for the Windows script host expect:
// WScript.Echo writes a line, WScript.Arguments lists the arguments (with
// their Named and Unnamed views), WScript.Quit ends the script with an exit
// code, WScript.StdOut and StdErr write text, WScript.CreateObject makes an
// object by program identifier, FullName and Path name the host program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "vbscript/ScriptEngine.h"

namespace vbsrun {

struct HostState {
  std::ostream* out = nullptr;
  std::ostream* err = nullptr;    // StdErr (standard error when not set)
  std::u16string hostFullName;    // the host program's path
  std::u16string scriptName;      // "name.vbs"
  std::u16string scriptFullName;  // the path as given
  std::vector<std::u16string> arguments;
  vbscript::ScriptEngine* engine = nullptr;
  bool quitting = false;
  int exitCode = 0;
};

automation::Ref<automation::Dispatch> makeWScript(HostState& state);

// Reads a script file's text: UTF-16 with its byte-order mark, UTF-8 (with or
// without mark), else Windows-1252.
std::u16string decodeScript(const std::string& bytes);

}  // namespace vbsrun
