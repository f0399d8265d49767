// A time limit for scripts: while a TimeLimit lives, a watch thread lets the
// engine run for the given time and then interrupts it, again and again until
// the limit is dropped, so a script that runs away stops at its next loop turn
// or call (also one that starts only after the time is up). The engine stays
// usable; expired() tells the host why the script stopped.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vbscript {

class ScriptEngine;

class TimeLimit {
 public:
  // No limit when seconds is zero or less.
  TimeLimit(ScriptEngine& engine, double seconds);
  ~TimeLimit();
  TimeLimit(const TimeLimit&) = delete;
  TimeLimit& operator=(const TimeLimit&) = delete;

  bool expired() const noexcept { return expired_.load(); }

 private:
  void watch(std::chrono::steady_clock::duration limit);

  ScriptEngine& engine_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::atomic<bool> expired_{false};
  std::thread thread_;
};

}  // namespace vbscript
