/*
 * Runs modules as coroutines built from threads: running_ names the party whose turn it is, and
 * lock_ with cv_ passes the turn on. A call goes through send and transfer, wakes the module
 * inside link, and ends when the module's next link stores its result in link_arg and gives the
 * turn back. Loading takes the same path after a first run up to link. Posted jobs wait in a
 * separate queue, with its own lock, for drain.
 */
#include "Modules.h"

#include <dlfcn.h>

#include "Host.h"
#include "HostPaths.h"
#include "Names.h"
#include "sds.h"

namespace host {
namespace {

// Unwinds a module's thread when it calls sds_exit or when the host ends it.
struct ModuleExit {
  int status = 0;
};

// Set at the start of run_module; null on the host's thread and on threads a module starts itself,
// so link and defun refuse those with RTERROR.
thread_local Module* tl_module = nullptr;
thread_local char tl_token;

void* self() { return tl_module ? static_cast<void*>(tl_module) : static_cast<void*>(&tl_token); }

}  // namespace

ModuleManager::~ModuleManager() { unload_all(); }

Module* ModuleManager::current_module() const { return tl_module; }

bool ModuleManager::caller_has_turn() const {
  std::lock_guard<std::mutex> lk(lock_);
  // running_ is null until the first transfer, so the thread id decides then. While the host's
  // thread runs a job, running_ still names the module, and host_acting_ lets that thread pass
  // too.
  if (running_) return running_ == self() || (host_acting_ && std::this_thread::get_id() == host_thread_);
  return std::this_thread::get_id() == host_thread_;
}

int ModuleManager::funcode() const {
  Module* m = tl_module;
  return m && m->request == SDS_RQSUBR ? m->funcode : RTERROR;
}

void ModuleManager::transfer(Module* to) {
  void* me = self();
  const bool host = std::this_thread::get_id() == host_thread_;
  std::unique_lock<std::mutex> lk(lock_);
  // The caller may itself be a module: when one module calls into a second, the second gives the
  // turn back to the first, not to the host.
  to->return_to = me;
  running_ = to;
  cv_.notify_all();
  for (;;) {
    cv_.wait(lk, [&] { return running_ == me || (host && host_job_ && !host_job_done_); });
    if (running_ == me) return;
    // A module asks the host's thread to run a job for it (and waits meanwhile).
    const std::function<void()>* job = host_job_;
    host_acting_ = true;
    // lock_ is not recursive, and the job may call back into the manager, which locks it.
    lk.unlock();
    // An exception let through here would leave host_job_done_ false and the module waiting for
    // good.
    try {
      (*job)();
    } catch (...) {
    }
    lk.lock();
    host_acting_ = false;
    host_job_done_ = true;
    cv_.notify_all();
  }
}

void ModuleManager::run_on_host(const std::function<void()>& job) {
  if (std::this_thread::get_id() == host_thread_) {
    job();
    return;
  }
  std::unique_lock<std::mutex> lk(lock_);
  // There is one slot for jobs: a second caller waits until the first has cleared it. A pointer is
  // enough, since the caller stays here until its job is done.
  cv_.wait(lk, [&] { return host_job_ == nullptr; });
  host_job_ = &job;
  host_job_done_ = false;
  cv_.notify_all();
  cv_.wait(lk, [&] { return host_job_done_; });
  host_job_ = nullptr;
  cv_.notify_all();
}

void ModuleManager::post(std::function<void()> job) {
  std::lock_guard<std::mutex> lk(posted_lock_);
  posted_.push_back(std::move(job));
}

int ModuleManager::drain() {
  if (std::this_thread::get_id() != host_thread_ || !caller_has_turn()) return 0;
  int ran = 0;
  for (;;) {
    std::vector<std::function<void()>> jobs;
    {
      // Swapped out so that jobs run without the lock: a job may post another, which the next
      // round picks up.
      std::lock_guard<std::mutex> lk(posted_lock_);
      jobs.swap(posted_);
    }
    if (jobs.empty()) return ran;
    for (auto& job : jobs) {
      try {
        job();
      } catch (...) {
        h_.log("a posted job failed with an exception");
      }
      ++ran;
    }
  }
}

void ModuleManager::run_module(Module* m) {
  tl_module = m;
  {
    std::unique_lock<std::mutex> lk(lock_);
    cv_.wait(lk, [&] { return running_ == m; });
  }
  std::string reason = "its entry point returned";
  try {
    if (!m->stop) m->entry();
  } catch (const ModuleExit& e) {
    reason = m->stop ? "unloaded" : "sds_exit(" + std::to_string(e.status) + ")";
  } catch (const std::exception& e) {
    reason = std::string("an exception: ") + e.what();
  } catch (...) {
    reason = "an exception";
  }
  std::unique_lock<std::mutex> lk(lock_);
  // The end is recorded under the same lock that passes the turn, so the party that wakes sees it.
  m->ended = true;
  m->waiting = false;
  m->end_reason = reason;
  running_ = m->return_to;
  cv_.notify_all();
}

int ModuleManager::link(int arg) {
  Module* m = tl_module;
  if (!m) return RTERROR;
  std::unique_lock<std::mutex> lk(lock_);
  m->link_arg = arg;
  m->waiting = true;
  running_ = m->return_to;
  cv_.notify_all();
  cv_.wait(lk, [&] { return running_ == m; });
  m->waiting = false;
  // Unwinds the module's stack, so its destructors run, back to run_module.
  if (m->stop) throw ModuleExit{0};
  return m->request;
}

void ModuleManager::exit_module(int status) {
  if (!tl_module) std::abort();  // only a module can end itself
  throw ModuleExit{status};
}

int ModuleManager::send(Module* m, int request, int code, std::string* error) {
  if (m->ended) {
    if (error) *error = m->name + " is no longer running (" + m->end_reason + ")";
    return RTERROR;
  }
  // A module that is calling another one sits in transfer, not in link, so waiting is false.
  // Without this refusal, a call back into it would wake it as if its own call had returned.
  if (!m->waiting) {
    if (error) *error = m->name + " is busy: it waits inside a call of its own";
    return RTERROR;
  }
  m->request = request;
  m->funcode = code;
  transfer(m);
  // Outside a request funcode must answer RTERROR, which it decides by this field.
  m->request = 0;
  m->funcode = -1;
  if (m->ended) {
    if (error) *error = m->name + " ended: " + m->end_reason;
    return RTERROR;
  }
  return RTNORM;
}

int ModuleManager::start(std::unique_ptr<Module> owned, std::string* error) {
  Module* m = owned.get();
  // Stored before the thread starts and kept on failure too, so that unload_all can join the
  // thread.
  modules_.push_back(std::move(owned));
  h_.log("load " + m->path);
  m->thread = std::thread([this, m] { run_module(m); });
  transfer(m);  // runs the module up to its first sds_link
  if (m->ended) {
    if (error) *error = m->name + " ended before serving requests: " + m->end_reason;
    return RTERROR;
  }
  if (send(m, SDS_RQXLOAD, -1, error) != RTNORM) return RTERROR;
  if (m->link_arg == SDS_RSERR) {
    if (error) *error = m->name + " reported that its load failed";
    return RTERROR;
  }
  return RTNORM;
}

int ModuleManager::load(const std::string& path, std::string* error) {
  void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    if (error) *error = "cannot load " + path + ": " + ::dlerror();
    return RTERROR;
  }
  auto entry = reinterpret_cast<void (*)()>(::dlsym(lib, "SDS_EntryPoint"));
  if (!entry) {
    if (error) *error = path + " has no SDS_EntryPoint";
    return RTERROR;
  }
  auto m = std::make_unique<Module>();
  m->path = path;
  m->name = file_name_of(path);
  m->library = lib;
  m->entry = entry;
  return start(std::move(m), error);
}

int ModuleManager::load_entry(const std::string& name, void (*entry)(), std::string* error) {
  auto m = std::make_unique<Module>();
  m->path = name;
  m->name = name;
  m->entry = entry;
  return start(std::move(m), error);
}

bool ModuleManager::loaded(std::string_view path) const {
  for (const auto& m : modules_)
    if (m->path == path && !m->ended) return true;
  return false;
}

const ModuleFunction* ModuleManager::find(std::string_view name) const {
  auto it = functions_.find(upper(name));
  // Entries of an ended module stay in the map but count as absent; defun lets another module take
  // the name.
  if (it == functions_.end() || it->second.module->ended) return nullptr;
  return &it->second;
}

std::vector<std::string> ModuleManager::function_names() const {
  std::vector<std::string> out;
  for (const auto& [key, f] : functions_)
    if (!f.module->ended) out.push_back(f.name);
  return out;
}

int ModuleManager::defun(const char* name, short code) {
  Module* m = tl_module;
  if (!m || !name || !*name) return RTERROR;
  std::string n = name;
  if (n.find_first_of(" \t\r\n()\"") != std::string::npos || n.size() > 128 || code < 0) return RTERROR;
  std::string key = upper(n);
  auto it = functions_.find(key);
  if (it != functions_.end() && it->second.module != m && !it->second.module->ended) return RTERROR;
  functions_[key] = ModuleFunction{m, code, n};
  return RTNORM;
}

int ModuleManager::call(const ModuleFunction& f, std::string* error) {
  Module* m = f.module;
  if (send(m, SDS_RQSUBR, f.code, error) != RTNORM) return RTERROR;
  if (m->link_arg == SDS_RSERR) {
    if (error) *error = m->name + " reported that " + f.name + " failed";
    return RTERROR;
  }
  return RTNORM;
}

// Call it while the live modules wait in link: a busy one is not told to stop, and the join below
// would wait for it to end by itself.
void ModuleManager::unload_all() {
  for (auto& m : modules_) {
    if (!m->ended && m->waiting) {
      m->stop = true;
      transfer(m.get());
    }
  }
  for (auto& m : modules_)
    if (m->thread.joinable()) m->thread.join();
  // The libraries stay mapped until the program ends: code of theirs may still be referenced
  // by objects that outlive the session.
  modules_.clear();
  functions_.clear();
}

}  // namespace host
