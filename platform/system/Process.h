// Starting outside programs (customers' converters, the host's tools): one launcher interface,
// with posix_spawn and an argument vector underneath (never a shell, so no text of a setting or
// a file name can change what runs). Tests replace the launcher to see what would be started.
// Also the running process's own id and environment, and whether another process still runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sys {

struct ProcessRequest {
  std::string Program;                 // a path, or a name looked up on PATH
  std::vector<std::string> Arguments;  // without the program itself
  std::string WorkingDir;              // "" keeps the current folder
  bool Wait = false;                   // wait for the program to end
};

// What a run that is waited for may add: where standard output and error go ("" keeps this
// process's; a path names a file made or emptied for them), and when the program is killed: once
// it has run TimeLimitMs milliseconds (0: no limit), or when KeepWaiting, asked every few
// milliseconds, answers false.
struct ProcessWatch {
  std::string OutputFile;
  std::string ErrorFile;
  int TimeLimitMs = 0;
  std::function<bool()> KeepWaiting;
};

struct ProcessResult {
  int Error = 0;      // 0, or the errno value of starting it
  int ExitCode = -1;  // when waited for: the exit code (128 + signal number when killed)
  int Pid = 0;
  bool TimedOut = false;  // killed at the time limit
  bool Stopped = false;   // killed because KeepWaiting said so
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  virtual ProcessResult Start(const ProcessRequest& request) = 0;
  // A launcher that cannot watch (a test's recorder) starts the program as Start does.
  virtual ProcessResult Start(const ProcessRequest& request, const ProcessWatch&) { return Start(request); }
};

// The launcher in use: the system's unless a test set another.
ProcessLauncher& CurrentLauncher();
// Sets the launcher (null: the system's again). The caller keeps ownership.
void SetLauncher(ProcessLauncher* launcher);
ProcessResult StartProcess(const ProcessRequest& request);
// The program run to its end (the request's Wait is taken as set) under the watch.
ProcessResult RunProcess(const ProcessRequest& request, const ProcessWatch& watch);

// The id of the running process.
int CurrentProcessId();
// Whether a process of that id is running (one of another user counts too). No id below 1 names
// one process: false.
bool ProcessExists(int Pid);

// An environment variable of this process; empty when it is not set.
std::string GetEnvironmentVariable(const std::string& Name);
// Sets an environment variable of this process, which the programs it starts inherit. False when
// the name is empty or holds "=".
bool SetEnvironmentVariable(const std::string& Name, const std::string& Value);

// The system's launcher on posix_spawn.
class SpawnLauncher : public ProcessLauncher {
 public:
  ProcessResult Start(const ProcessRequest& request) override;
  ProcessResult Start(const ProcessRequest& request, const ProcessWatch& watch) override;
};

}  // namespace sys
