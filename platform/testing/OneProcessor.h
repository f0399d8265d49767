// Tests only: while it lives, the calling thread may run on one of the processors it was allowed
// (the first), as under taskset, so that what sizes its work by the processors it may use
// (sys::UsableProcessors()) takes the one-processor way. The thread's own affinity is put back
// at the end.
#pragma once

#include <pthread.h>
#include <sched.h>

namespace testing_support {

class OneProcessor {
 public:
  explicit OneProcessor(bool on = true) : on_(on) {
    if (!on_) return;
    if (sched_getaffinity(0, sizeof all_, &all_) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &all_)) {
        CPU_SET(c, &one);
        break;
      }
    pinned_ = pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0;
  }
  ~OneProcessor() {
    if (pinned_) pthread_setaffinity_np(pthread_self(), sizeof all_, &all_);
  }
  OneProcessor(const OneProcessor&) = delete;
  OneProcessor& operator=(const OneProcessor&) = delete;

  // Whether the thread is held to one processor now (false when asked not to or when refused).
  bool pinned() const { return pinned_; }

 private:
  bool on_;
  bool pinned_ = false;
  cpu_set_t all_{};
};

}  // namespace testing_support
