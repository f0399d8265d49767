#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace sys {
namespace {

ProcessLauncher*& launcher_slot() {
  static ProcessLauncher* l = nullptr;
  return l;
}

// Waits for the child; a time limit or a stop request kills it (and is waited for too).
int WaitFor(pid_t pid, const ProcessWatch& r, ProcessResult& result) {
  int status = 0;
  const bool watched = r.TimeLimitMs > 0 || r.KeepWaiting;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const pid_t w = waitpid(pid, &status, watched ? WNOHANG : 0);
    if (w == pid) return status;
    if (w < 0 && errno != EINTR) {
      result.Error = errno;
      return -1;
    }
    if (w != 0) continue;  // interrupted
    const auto ran = std::chrono::steady_clock::now() - start;
    result.TimedOut = r.TimeLimitMs > 0 && ran >= std::chrono::milliseconds(r.TimeLimitMs);
    result.Stopped = !result.TimedOut && r.KeepWaiting && !r.KeepWaiting();
    if (result.TimedOut || result.Stopped) {
      ::kill(pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

ProcessLauncher& CurrentLauncher() {
  static SpawnLauncher system_launcher;
  ProcessLauncher* l = launcher_slot();
  return l ? *l : system_launcher;
}

void SetLauncher(ProcessLauncher* launcher) { launcher_slot() = launcher; }

ProcessResult StartProcess(const ProcessRequest& request) { return CurrentLauncher().Start(request); }

ProcessResult RunProcess(const ProcessRequest& request, const ProcessWatch& watch) {
  ProcessRequest waited = request;
  waited.Wait = true;
  return CurrentLauncher().Start(waited, watch);
}

int CurrentProcessId() { return int(::getpid()); }

// Signal 0 only asks: ESRCH says no such process, EPERM one that is not ours. (kill(0) and
// negative ids would ask for process groups.)
bool ProcessExists(int Pid) { return Pid > 0 && (::kill(pid_t(Pid), 0) == 0 || errno != ESRCH); }

std::string GetEnvironmentVariable(const std::string& Name) {
  const char* v = Name.empty() ? nullptr : std::getenv(Name.c_str());
  return v ? v : "";
}

bool SetEnvironmentVariable(const std::string& Name, const std::string& Value) {
  return !Name.empty() && Name.find('=') == std::string::npos && ::setenv(Name.c_str(), Value.c_str(), 1) == 0;
}

ProcessResult SpawnLauncher::Start(const ProcessRequest& r) { return Start(r, ProcessWatch{}); }

ProcessResult SpawnLauncher::Start(const ProcessRequest& r, const ProcessWatch& watch) {
  ProcessResult result;
  if (r.Program.empty()) {
    result.Error = ENOENT;
    return result;
  }
  std::vector<std::string> args;
  args.push_back(r.Program);
  args.insert(args.end(), r.Arguments.begin(), r.Arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!r.WorkingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, r.WorkingDir.c_str());
  constexpr int kFileMode = O_WRONLY | O_CREAT | O_TRUNC;  // no O_CLOEXEC: the program keeps them
  if (!watch.OutputFile.empty())
    posix_spawn_file_actions_addopen(&actions, 1, watch.OutputFile.c_str(), kFileMode, 0600);
  if (!watch.ErrorFile.empty()) posix_spawn_file_actions_addopen(&actions, 2, watch.ErrorFile.c_str(), kFileMode, 0600);
  pid_t pid = 0;
  int err = r.Program.find('/') == std::string::npos
                ? posix_spawnp(&pid, r.Program.c_str(), &actions, nullptr, argv.data(), environ)
                : posix_spawn(&pid, r.Program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    result.Error = err;
    return result;
  }
  result.Pid = pid;
  if (r.Wait) {
    const int status = WaitFor(pid, watch, result);
    if (status < 0) return result;
    if (WIFEXITED(status))
      result.ExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
      result.ExitCode = 128 + WTERMSIG(status);
  }
  return result;
}

}  // namespace sys
