// The processors the running process may use, for sizing pools of threads. Header only: the
// readers and writers below the host use it without linking the rest of platform/system.
#pragma once

#include <sched.h>

#include <algorithm>
#include <thread>

namespace sys {

// The processors this process may run on (its affinity, which taskset and container limits
// narrow; at least 1): threads beyond them would only take turns on the same processors.
inline unsigned UsableProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return unsigned(std::max(1, CPU_COUNT(&allowed)));
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace sys
