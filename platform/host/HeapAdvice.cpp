#include "HeapAdvice.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <tuple>

#include "Parallel.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace host {
namespace {

constexpr std::uint64_t kLargeFile = std::uint64_t(32) << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
// The heap grows by a third of the file at a time (between these bounds) while a large file is
// read, so that most of each step is marked before it is touched and the thread that faults it
// in has a way to go ahead of the reader. Each step is faulted in whole, so its unused part at
// the end adds to the memory the read needs at its peak: a third of the file at most.
constexpr std::uint64_t kMinTopPad = std::uint64_t(4) << 20, kMaxTopPad = std::uint64_t(64) << 20;
constexpr int kDefaultTopPad = 128 << 10;  // the C library's own

std::uintptr_t heap_end() { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); }

// The whole huge pages of [from, to).
std::pair<std::uintptr_t, std::uintptr_t> huge_pages(std::uintptr_t from, std::uintptr_t to) {
  from = (from + kHugePage - 1) & ~(kHugePage - 1);
  to &= ~(kHugePage - 1);
  return {from, to > from ? to : from};
}

void advise(std::uintptr_t from, std::uintptr_t to) {
  std::tie(from, to) = huge_pages(from, to);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

void advise_huge_pages(const void* p, std::size_t bytes) {
  if (bytes < 2 * kHugePage) return;
  auto from = reinterpret_cast<std::uintptr_t>(p);
  advise(from, from + bytes);
}

HeapAdvice::HeapAdvice(std::uint64_t file_bytes, bool follow_heap)
    : on_(file_bytes >= kLargeFile), follow_(follow_heap) {
  if (!on_ || !follow_) return;
  ::mallopt(M_TOP_PAD, static_cast<int>(std::clamp(file_bytes / 3, kMinTopPad, kMaxTopPad)));
  end_ = heap_end();
}

HeapAdvice::~HeapAdvice() {
  if (!on_) return;
  if (worker_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(m_);
      quit_ = true;
      cv_.notify_all();
    }
    worker_.join();
  }
  if (!follow_) return;
  ::mallopt(M_TOP_PAD, kDefaultTopPad);
  // What was faulted in ahead and not used goes back.
  ::malloc_trim(kDefaultTopPad);
}

void HeapAdvice::follow() {
  if (!on_ || !follow_) return;
  std::uintptr_t now = heap_end();
  if (now <= end_) return;
  // The step's first part may be in use already; it is marked all the same.
  advise(end_ & ~(kHugePage - 1), now);
  populate(end_, now);
  end_ = now;
}

void HeapAdvice::buffer(const void* p, std::size_t bytes) {
  if (!on_) return;
  auto from = reinterpret_cast<std::uintptr_t>(p);
  advise(from, from + bytes);
  populate(from, from + bytes);
}

void HeapAdvice::populate(std::uintptr_t from, std::uintptr_t to) {
  std::tie(from, to) = huge_pages(from, to);
  if (to <= from) return;
  std::lock_guard<std::mutex> lock(m_);
  if (quit_) return;
  if (work_threads() < 2) {
    // On one processor a thread of its own could not go ahead of the reader: the range is
    // faulted in here, in one call, which still costs less than a fault for each page.
    if (::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0 &&
        (errno == EINVAL || errno == EPERM))
      quit_ = true;  // a system before Linux 5.14
    return;
  }
  ranges_.emplace_back(from, to);
  if (!worker_.joinable()) {
    try {
      worker_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {  // no thread could be had: the reader faults its pages itself
      ranges_.clear();
      quit_ = true;
      return;
    }
  }
  cv_.notify_all();
}

// Faults the ranges in one huge page at a time, so that it stops soon when asked. Populating
// memory that is in use changes nothing in it, and a range given back to the system meanwhile
// only makes the call fail.
void HeapAdvice::work() {
  std::unique_lock<std::mutex> lock(m_);
  for (;;) {
    cv_.wait(lock, [this] { return quit_ || !ranges_.empty(); });
    if (quit_) return;
    auto& [from, to] = ranges_.front();
    const std::uintptr_t at = from;
    from += kHugePage;
    if (from >= to) ranges_.pop_front();
    lock.unlock();
    const int r = ::madvise(reinterpret_cast<void*>(at), kHugePage, MADV_POPULATE_WRITE);
    const bool unsupported = r != 0 && (errno == EINVAL || errno == EPERM);
    lock.lock();
    if (unsupported) {  // a system before Linux 5.14
      ranges_.clear();
      quit_ = true;
    }
  }
}

}  // namespace host
