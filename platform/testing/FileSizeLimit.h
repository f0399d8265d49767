// Tests only: a disk that fills up, as this process sees it. Made, files of the process may not
// grow beyond the given size (a write past it fails with EFBIG, "File too large", and no signal
// ends the process); gone, the limit and the signal's handling are put back. Programs the test
// starts meanwhile inherit the limit.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace testing_support {

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(std::size_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
  bool Set() const { return set_; }  // whether the limit holds

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
  bool set_ = false;
};

}  // namespace testing_support
