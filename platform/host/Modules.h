// Module loading and the hand-off between the host and its modules. Each module runs its entry
// point on a thread of its own and serves the host's requests from sds_link. A hand-off passes
// the run from one party to the other and waits until it comes back, so exactly one party (the
// host or one module) runs at any time; a module that runs another module's function through
// sds_invoke waits inside the call in the same way.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace host {

class Host;

struct Module {
  std::string path;  // as loaded (the application name the module is given)
  std::string name;  // file name without folder
  void* library = nullptr;
  void (*entry)() = nullptr;
  std::thread thread;
  // Hand-off state, guarded by the manager's lock.
  int request = 0;
  int funcode = -1;
  int link_arg = 0;      // the argument of the last sds_link
  bool waiting = false;  // inside sds_link
  bool ended = false;
  bool stop = false;
  void* return_to = nullptr;
  std::string end_reason;
};

struct ModuleFunction {
  Module* module = nullptr;
  short code = 0;
  std::string name;  // as registered
};

class ModuleManager {
 public:
  explicit ModuleManager(Host& h) : h_(h) {}
  ~ModuleManager();
  ModuleManager(const ModuleManager&) = delete;
  ModuleManager& operator=(const ModuleManager&) = delete;

  // Loads a shared library and runs it through its load request. RTNORM, or RTERROR with a
  // message (the library cannot be opened, has no SDS_EntryPoint, ended, or reported a failed
  // load; in the last case it stays loaded).
  int load(const std::string& path, std::string* error);
  // The same for an entry point inside this program (tests).
  int load_entry(const std::string& name, void (*entry)(), std::string* error);
  bool loaded(std::string_view path) const;

  const ModuleFunction* find(std::string_view name) const;  // letter case ignored
  std::vector<std::string> function_names() const;          // as registered
  // A module registers a function. RTERROR for an empty name or one with blanks, a name another
  // module has registered, or a call from outside a module.
  int defun(const char* name, short code);
  // Runs a function (request 102). RTNORM, or RTERROR with a message when the module has
  // ended, is already running (a call back into a module that waits inside a call), or reports
  // the request as failed (SDS_RSERR to its next sds_link).
  int call(const ModuleFunction& f, std::string* error);

  // Called on module threads.
  int link(int arg);
  [[noreturn]] void exit_module(int status);
  Module* current_module() const;
  // Whether the calling thread is the one whose turn it is: the running module's, or the
  // host's while no module runs.
  bool caller_has_turn() const;
  // Runs a job on the host's thread (the GUI toolkit lives there) while the calling module
  // waits; at once when called on the host's thread.
  void run_on_host(const std::function<void()>& job);
  int funcode() const;
  // Results of modules' worker threads: any thread may post a job; the host's thread runs the
  // jobs posted so far when it drains the queue (before each command and at the end), where
  // they may call the host. Answers the number run.
  void post(std::function<void()> job);
  int drain();

  const std::vector<std::unique_ptr<Module>>& modules() const { return modules_; }
  void unload_all();

 private:
  int start(std::unique_ptr<Module> m, std::string* error);
  int send(Module* m, int request, int funcode, std::string* error);
  void transfer(Module* to);
  void run_module(Module* m);

  Host& h_;
  std::vector<std::unique_ptr<Module>> modules_;
  std::map<std::string, ModuleFunction> functions_;  // upper-case name
  mutable std::mutex lock_;
  std::condition_variable cv_;
  void* running_ = nullptr;
  std::thread::id host_thread_ = std::this_thread::get_id();
  const std::function<void()>* host_job_ = nullptr;
  bool host_job_done_ = false;
  bool host_acting_ = false;  // the host's thread runs a module's job: it has the module's turn
  std::mutex posted_lock_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace host
