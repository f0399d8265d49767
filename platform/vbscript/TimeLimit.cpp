#include "TimeLimit.h"

#include "ScriptEngine.h"

namespace vbscript {

TimeLimit::TimeLimit(ScriptEngine& engine, double seconds) : engine_(engine) {
  if (seconds > 0) {
    auto limit =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    thread_ = std::thread([this, limit] { watch(limit); });
  }
}

TimeLimit::~TimeLimit() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TimeLimit::watch(std::chrono::steady_clock::duration limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (wake_.wait_for(lock, limit, [this] { return done_; })) return;
  expired_.store(true);
  // An interrupt is forgotten when the engine next enters a script from outside:
  // it is repeated until the host drops the limit.
  do {
    engine_.interrupt();
  } while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; }));
}

}  // namespace vbscript
