#include "MemoryBudget.h"

#include <atomic>

#include "AutomationError.h"

namespace automation {

namespace {
std::atomic<std::size_t> g_inUse{0};
thread_local std::size_t t_limit = 0;
}  // namespace

bool wouldExceedMemory(std::size_t bytes) noexcept {
  if (t_limit == 0) return false;
  std::size_t used = g_inUse.load(std::memory_order_relaxed);
  return bytes > t_limit || used > t_limit - bytes;
}

void chargeMemory(std::size_t bytes) {
  if (wouldExceedMemory(bytes)) throw AutomationError(err::OutOfMemory);
  g_inUse.fetch_add(bytes, std::memory_order_relaxed);
}

void releaseMemory(std::size_t bytes) noexcept { g_inUse.fetch_sub(bytes, std::memory_order_relaxed); }

std::size_t memoryInUse() noexcept { return g_inUse.load(std::memory_order_relaxed); }

MemoryLimitScope::MemoryLimitScope(std::size_t maxBytes) noexcept : previous_(t_limit) { t_limit = maxBytes; }

MemoryLimitScope::~MemoryLimitScope() { t_limit = previous_; }

}  // namespace automation
