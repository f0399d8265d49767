// Advice to the system on the memory a large drawing is read into. The first touch of each
// fresh 4 KiB page costs a fault, which on a virtual machine is dear and, for a drawing of a
// million entities, takes most of the time of reading it. While such a drawing is read, the heap
// grows in large steps and each new step is marked for huge pages (one fault per 2 MiB), as are
// the drawing's large lists. A thread of its own then faults the marked memory in ahead of the
// reader (MADV_POPULATE_WRITE), so that the system supplies the pages while the file is parsed.
// It is advice only: where the system gives no huge pages or cannot populate, nothing changes
// but the time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace host {

// Marks the whole huge pages of a large block (some megabytes) for huge pages; smaller blocks are
// left alone. For a block about to be touched for the first time, such as a large index.
void advise_huge_pages(const void* p, std::size_t bytes);

class HeapAdvice {
 public:
  // Only for reads of at least `bytes` of file; smaller ones are left as they are. Without
  // follow_heap only the buffers named are advised, and the heap grows as it would.
  explicit HeapAdvice(std::uint64_t file_bytes, bool follow_heap = true);
  ~HeapAdvice();
  HeapAdvice(const HeapAdvice&) = delete;
  HeapAdvice& operator=(const HeapAdvice&) = delete;

  // Marks what the heap grew by since the last call.
  void follow();
  // Marks the whole pages of a large buffer of its own.
  void buffer(const void* p, std::size_t bytes);

 private:
  // Hands a range to the thread that faults it in.
  void populate(std::uintptr_t from, std::uintptr_t to);
  void work();

  bool on_ = false;
  bool follow_ = true;
  std::uintptr_t end_ = 0;  // of the heap, as far as marked
  std::thread worker_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::pair<std::uintptr_t, std::uintptr_t>> ranges_;
  bool quit_ = false;
};

}  // namespace host
