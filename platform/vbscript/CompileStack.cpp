// A text short enough cannot nest deeply and is compiled where it is; a longer
// one goes to a thread with a large stack (only the pages it touches are
// ever committed).
#include "CompileStack.h"

#include <pthread.h>

#include <exception>
#include <new>

namespace vbscript {

namespace {

// Each level of nesting takes two characters at least ("(" and ")"), so a
// text this short stays well inside the stack of any ordinary thread.
constexpr std::size_t kShortText = 600;
// Stack bytes per level of nesting, with room for sanitizer builds.
constexpr std::size_t kStackPerLevel = 16 * 1024;
constexpr std::size_t kCompileStack = kMaxCompileNesting * kStackPerLevel + (std::size_t(8) << 20);

struct Job {
  const std::function<void()>* work;
  std::exception_ptr error;
};

void* runJob(void* arg) {
  Job& job = *static_cast<Job*>(arg);
  try {
    (*job.work)();
  } catch (...) {
    job.error = std::current_exception();
  }
  return nullptr;
}

}  // namespace

void onCompileStack(std::size_t textLength, const std::function<void()>& work) {
  if (textLength < kShortText) {
    work();
    return;
  }
  Job job{&work, nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kCompileStack);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, runJob, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) throw std::bad_alloc();
  pthread_join(thread, nullptr);
  if (job.error) std::rethrow_exception(job.error);
}

}  // namespace vbscript
