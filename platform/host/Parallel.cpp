/*
 * Threads draw part numbers from one shared counter, so a slow part holds up one thread while the
 * others go on with the rest.
 */
#include "Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "system/Processors.h"

namespace host {

unsigned work_threads() { return std::clamp(sys::UsableProcessors(), 1u, 4u); }

void in_parallel(std::size_t parts, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  std::mutex m;
  std::exception_ptr error;
  auto run = [&] {
    for (std::size_t p; (p = next++) < parts;) {
      try {
        work(p);
      } catch (...) {
        std::lock_guard<std::mutex> lock(m);
        if (!error) error = std::current_exception();
        next = parts;  // the others stop after their part
      }
    }
  };
  std::vector<std::thread> threads;
  // The calling thread works too: with 4 threads and 3 parts, min(3, 2) = 2 helpers start.
  const std::size_t helpers = std::min<std::size_t>(work_threads() - 1, parts > 0 ? parts - 1 : 0);
  for (std::size_t k = 0; k < helpers; ++k) {
    try {
      threads.emplace_back(run);
    } catch (const std::system_error&) {
      break;  // fewer helpers: this thread takes their parts
    }
  }
  run();
  // Joined before the rethrow, since the threads use next, m and error in this stack frame.
  for (std::thread& t : threads) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace host
