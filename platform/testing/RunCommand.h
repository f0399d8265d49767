// Running an outside checker from a test (python3 with ezdxf or olefile, isql-fb, a program under
// test) and reading what it prints. Tests only: the command lines are the tests' own, run through
// the shell so that they may redirect and quote as a person would type them.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testing_support {

struct CommandResult {
  int exit_code = -1;  // the command's exit status; -1 when it could not be started or was killed
  std::string output;  // what it wrote on its standard output (and standard error, if redirected)
};

// A command that starts "/usr/bin/python3 " runs through the tests' checker server instead, by the
// starter the test environment names (MV_PYTHON_STARTER, cmake/python_starter.c): the same output
// and status, without an interpreter start and the checkers' imports at every call.
inline std::string WithServedPython(const std::string& command) {
  static const std::string python = "/usr/bin/python3 ";
  const char* starter = std::getenv("MV_PYTHON_STARTER");
  if (!starter || !*starter || command.compare(0, python.size(), python) != 0 || access(starter, X_OK) != 0)
    return command;
  std::string quoted = "'";
  for (const char* c = starter; *c; ++c) quoted += *c == '\'' ? std::string("'\\''") : std::string(1, *c);
  return quoted + "' " + command.substr(python.size());
}

inline CommandResult RunCommand(const std::string& command) {
  CommandResult r;
  FILE* p = popen(WithServedPython(command).c_str(), "r");
  if (!p) return r;
  char buf[65536];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int status = pclose(p);
  r.exit_code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The output alone, for checks that read it whole.
inline std::string CommandOutput(const std::string& command) { return RunCommand(command).output; }

}  // namespace testing_support
