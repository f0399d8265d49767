#include "DxfWriter.h"

#include <fcntl.h>
#include <linux/aio_abi.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "DxfCodes.h"
#include "DxfText.h"
#include "Words.h"
#include "system/Processors.h"

namespace cadfiles {
namespace {

// Requests to the kernel (asynchronous I/O) for a process allowed one processor: direct writes
// of full buffers, and syncs, go on while this thread formats the next buffer (or takes the
// fingerprint), and no thread of ours waits for the disk. Each request has a slot of its own:
// some writes, a sync asked for while the file is written, and the final one. One context serves
// the process, one file at a time. It is never torn down, since that waits some tens of
// milliseconds; the system takes it with the process.
class AsyncIo {
 public:
  static constexpr int kWrites = 4;  // the write slots
  static constexpr int kStepSync = kWrites, kFinalSync = kWrites + 1, kKinds = kWrites + 2;
  using Kind = int;

  // The context, or nullptr while another file holds it or where the system has none.
  static AsyncIo* acquire() {
    static AsyncIo* const io = [] {
      auto* made = new AsyncIo;  // stays reachable to the end
      if (::syscall(SYS_io_setup, kKinds, &made->ctx_) == 0) return made;
      delete made;
      return static_cast<AsyncIo*>(nullptr);
    }();
    if (!io || io->busy_.exchange(true)) return nullptr;
    return io;
  }
  // Only once nothing is under way.
  void release() { busy_ = false; }
  // A wait failed with a request perhaps still under way: the context is not handed out again.
  bool broken() const { return broken_; }

  // A write in slot k (below kWrites). False when the request was not taken (then nothing is
  // under way in the slot).
  bool write(Kind k, int fd, const char* buf, std::size_t n, std::uint64_t at) {
    iocb& r = prepare(k, IOCB_CMD_PWRITE, fd);
    r.aio_buf = reinterpret_cast<std::uint64_t>(buf);
    r.aio_nbytes = n;
    r.aio_offset = static_cast<std::int64_t>(at);
    return submit(k);
  }
  // The file's data as written so far made durable (for kStepSync), or all of it (kFinalSync).
  bool sync(Kind k, int fd) {
    prepare(k, k == kStepSync ? IOCB_CMD_FDSYNC : IOCB_CMD_FSYNC, fd);
    return submit(k);
  }

  // Waits for the request of that kind: the bytes written (0 for a sync done), or -errno.
  long long wait(Kind k) {
    while (under_way_[k])
      if (!collect(true)) break;
    return broken_ ? -EIO : result_[k];  // a failed context's results are not known
  }
  // Whether the request of that kind is over (its result kept for wait()), without waiting.
  bool over(Kind k) {
    if (under_way_[k]) collect(false);
    return !under_way_[k];
  }

 private:
  iocb& prepare(Kind k, std::uint16_t op, int fd) {
    iocb& r = requests_[k];
    r = {};
    r.aio_data = static_cast<std::uint64_t>(k);
    r.aio_lio_opcode = op;
    r.aio_fildes = static_cast<std::uint32_t>(fd);
    return r;
  }
  bool submit(Kind k) {
    iocb* one[1] = {&requests_[k]};
    under_way_[k] = ::syscall(SYS_io_submit, ctx_, 1, one) == 1;
    return under_way_[k];
  }
  // Takes the results that came (at least one when asked to wait); false when the context failed.
  bool collect(bool wait) {
    io_event done[kKinds]{};
    timespec now{0, 0};
    for (;;) {
      const long n = ::syscall(SYS_io_getevents, ctx_, wait ? 1 : 0, kKinds, done, wait ? nullptr : &now);
      if (n >= 0) {
        for (long i = 0; i < n; ++i) {
          const auto k = static_cast<std::size_t>(done[i].data);
          if (k >= static_cast<std::size_t>(kKinds)) continue;
          result_[k] = done[i].res;
          under_way_[k] = false;
        }
        return true;
      }
      if (errno != EINTR) {
        broken_ = true;
        for (bool& u : under_way_) u = false;
        return false;
      }
    }
  }
  AsyncIo() = default;
  ~AsyncIo() = default;

  aio_context_t ctx_ = 0;
  iocb requests_[kKinds]{};
  long long result_[kKinds]{};
  bool under_way_[kKinds]{};
  std::atomic<bool> busy_{false};
  bool broken_ = false;
};

// The bytes of a file on their way to the disk. Full buffers are written by a thread of their
// own while the next one is filled (by kernel requests where the process may use one processor
// only), and where the file system allows it they go to the disk straight from the buffer
// (O_DIRECT): a large drawing's text is then neither copied into the page cache nor does it take
// fresh memory there, which on a virtual machine costs more than formatting it. Such writes must
// be whole blocks from aligned memory; the bytes of a block begun go on at the start of the next
// buffer, and the last part of the file is written the ordinary way before it is synced.
class FileSink {
 public:
  static constexpr std::size_t kAlign = 4096;

  FileSink(int fd, const std::string& path) : fd_(fd), path_(path) {}
  ~FileSink() {
    stop();
    if (aio_) {
      for (; settled_ < submitted_; ++settled_) aio_->wait(slot(settled_));  // the buffers are the kernel's until then
      aio_->wait(AsyncIo::kStepSync);
      if (!aio_->broken()) aio_->release();
    }
  }

  // The buffers the caller fills in turn: each handed on stays the sink's until the caller comes
  // back to it. Known once the first is handed on.
  std::size_t buffers() const { return aio_ ? AsyncIo::kWrites + 1 : 2; }
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  // Hands on the first n bytes of a full buffer and answers how many of its last bytes the
  // caller keeps (those of an unfinished block when writing directly). The buffer must not be
  // touched again before the next call or finish().
  std::size_t full(const char* buf, std::size_t n) {
    if (!started_) start();
    const std::size_t keep = direct_ ? n % kAlign : 0;
    if (aio_) {
      if (submitted_ - settled_ == AsyncIo::kWrites) settle_oldest();
      request(buf, n - keep);
      return keep;
    }
    if (!worker_.joinable()) {  // no thread could be had: written here
      if (int err = write_all(buf, n - keep)) throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err));
      return keep;
    }
    wait_idle();
    std::lock_guard<std::mutex> lock(m_);
    job_ = buf;
    job_size_ = n - keep;
    cv_.notify_all();
    return keep;
  }

  // Waits for the buffers handed on and writes the last n bytes; throws DxfError when any
  // write failed.
  void finish(const char* buf, std::size_t n) {
    if (aio_) {
      while (settled_ < submitted_) settle_oldest();
      if (direct_) direct_ = !set_direct(false);
      err_ = write_at(buf, n, at_);
      at_ += n;
      // The length given ahead that was not written goes again.
      if (err_ == 0 && sized_ > at_ && ::ftruncate(fd_, static_cast<off_t>(at_)) != 0) err_ = errno;
      if (err_ != 0) throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err_));
      return;
    }
    stop();
    if (err_ == 0 && direct_) direct_ = !set_direct(false);
    if (err_ == 0) err_ = write_all(buf, n);
    if (err_ != 0) throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err_));
  }

  // The context of kernel requests this file holds, if any (for its fsync).
  AsyncIo* async_io() const { return aio_; }

  // Waits for the sync asked for while the file was written, if any: its errno, or 0. The system
  // reports a failure once, to the sync that meets it, so the final fsync may not see it again.
  int step_sync_error() {
    if (!aio_ || !step_unread_) return 0;
    step_unread_ = false;
    const long long done = aio_->wait(AsyncIo::kStepSync);
    return done < 0 ? static_cast<int>(-done) : 0;
  }

 private:
  void start() {
    started_ = true;
    direct_ = set_direct(true);
    if (sys::UsableProcessors() < 2) {  // no processor to spare: full() writes the buffers itself
      if (direct_) aio_ = AsyncIo::acquire();
      return;
    }
    try {
      worker_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {  // no thread could be had: full() writes the buffers itself
    }
  }

  bool set_direct(bool on) {
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0) return false;
    return ::fcntl(fd_, F_SETFL, on ? flags | O_DIRECT : flags & ~O_DIRECT) == 0;
  }

  void work() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
      cv_.wait(lock, [this] { return job_ != nullptr || quit_; });
      if (!job_) return;  // asked to stop, and nothing is left to write
      const char* buf = job_;
      const std::size_t n = job_size_;
      lock.unlock();
      const int err = err_ != 0 ? err_ : write_all(buf, n);
      lock.lock();
      err_ = err;
      job_ = nullptr;
      cv_.notify_all();
    }
  }

  void wait_idle() {
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [this] { return job_ == nullptr; });
    if (err_ != 0) throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err_));
  }

  void stop() {
    if (!worker_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(m_);
      quit_ = true;
      cv_.notify_all();
    }
    worker_.join();  // the worker ends once the buffer it holds is written
  }

  // The write slot of the request with that number (they take the slots in turn).
  static int slot(std::uint64_t request) { return static_cast<int>(request % AsyncIo::kWrites); }

  // The oldest write under way is over: a part it did not write is written here.
  void settle_oldest() {
    const int k = slot(settled_++);
    const Pending& w = pending_[k];
    const long long done = aio_->wait(k);
    int err = 0;
    if (done < 0 && -done == EINVAL) {
      // The file system refuses direct writes after all.
      if (direct_ && set_direct(false)) direct_ = false;
      err = direct_ ? EINVAL : write_at(w.buf, w.size, w.at);
    } else if (done < 0) {
      err = static_cast<int>(-done);
    } else if (static_cast<std::size_t>(done) < w.size) {
      const auto written = static_cast<std::size_t>(done);
      err = write_at(w.buf + written, w.size - written, w.at + written);
    }
    if (err != 0) {
      err_ = err;
      throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err));
    }
  }

  // A direct write of n bytes at the end of the file, handed to the kernel. It goes on beside
  // this thread only where it does not make the file longer, so the file is made longer ahead, in
  // large steps: the system waits for the writes under way whenever a file's length or room
  // changes. No room is taken on the disk for it (room taken and not written would have to be
  // given back at the end, which some systems make wait for the disk).
  void request(const char* buf, std::size_t n) {
    constexpr std::uint64_t kAhead = std::uint64_t(256) << 20;
    if (grow_ && at_ + n > sized_) {
      const std::uint64_t want = at_ + n + kAhead;
      if (::ftruncate(fd_, static_cast<off_t>(want)) == 0)
        sized_ = want;
      else
        grow_ = false;  // beyond what the file may hold: the requests wait for the disk themselves
    }
    if (direct_ && aio_->write(slot(submitted_), fd_, buf, n, at_)) {
      pending_[slot(submitted_++)] = {buf, n, at_};
    } else if (int err = write_at(buf, n, at_)) {
      err_ = err;
      throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err));
    }
    at_ += n;
    step_sync();
  }

  // Every few tens of megabytes the disk is asked, beside the writing, to make durable what it
  // holds, so that the final fsync waits for the last part only. (A virtual machine's host writes
  // back all that the guest wrote since its last flush when asked: at the end of a large file,
  // in one go, that was most of the time spent waiting.)
  void step_sync() {
    constexpr std::uint64_t kStep = std::uint64_t(32) << 20;
    if (!steps_ || at_ < stepped_ + kStep || !aio_->over(AsyncIo::kStepSync)) return;
    if (int err = step_sync_error()) {
      err_ = err;
      throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err));
    }
    step_unread_ = aio_->sync(AsyncIo::kStepSync, fd_);
    steps_ = step_unread_;  // a file system without such requests is synced at the end only
    stepped_ = at_;
  }

  // Answers errno, 0 when all went out: at the file's own position, or at a place in the file
  // with write_at(). A file system that refuses a direct write is written the ordinary way from
  // there on.
  int write_at(const char* p, std::size_t left, std::uint64_t at) { return put(p, left, &at); }
  int write_all(const char* p, std::size_t left) { return put(p, left, nullptr); }
  int put(const char* p, std::size_t left, std::uint64_t* at) {
    while (left > 0) {
      ssize_t n = at ? ::pwrite(fd_, p, left, static_cast<off_t>(*at)) : ::write(fd_, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EINVAL && direct_ && set_direct(false)) {
        direct_ = false;
        continue;
      }
      if (n <= 0) return n < 0 ? errno : EIO;
      p += n;
      if (at) *at += static_cast<std::uint64_t>(n);
      left -= static_cast<std::size_t>(n);
    }
    return 0;
  }

  int fd_;
  std::string path_;
  std::thread worker_;
  std::mutex m_;
  std::condition_variable cv_;
  const char* job_ = nullptr;  // a buffer being written
  std::size_t job_size_ = 0;
  bool quit_ = false;
  bool started_ = false;
  bool direct_ = false;  // changed by the thread that writes: the other reads it only while none is written
  int err_ = 0;          // the first failed write's errno
  // Kernel requests: the writes under way (numbered in turn), where the next write goes, the
  // length given ahead.
  AsyncIo* aio_ = nullptr;
  struct Pending {
    const char* buf = nullptr;
    std::size_t size = 0;
    std::uint64_t at = 0;
  };
  Pending pending_[AsyncIo::kWrites];
  std::uint64_t submitted_ = 0, settled_ = 0;
  bool grow_ = true;
  bool steps_ = true, step_unread_ = false;  // syncs while writing; the result of one not read
  std::uint64_t stepped_ = 0;                // where the last of them was asked for
  std::uint64_t at_ = 0, sized_ = 0;
};

constexpr std::size_t kCodeRoom = 16;                          // a code, two line ends and their padding
constexpr std::size_t kNumberRoom = kCodeRoom + kNumberChars;  // a pair whose value is a number

using words::load4;
using words::load8;

// Values that go out as they are: no control characters, carets or bytes beyond ASCII, and no
// backslash where it could read back as an escape.
[[gnu::always_inline]] inline bool plain(std::string_view value, const DxfEncoding& enc) {
  const std::uint64_t backslashes = enc.utf8() ? 0 : words::kHighs;
  return !words::any_word(value, [backslashes](std::uint64_t w) { return words::special_bytes(w, backslashes); });
}

// The code lines of all codes a file may hold, made when the program is built: "  0\r\n" to
// "1071\r\n".
struct CodeLine {
  char text[8];
  std::uint8_t size;
};
constexpr auto kCodeLines = [] {
  std::array<CodeLine, 1072> lines{};
  for (int c = 0; c < 1072; ++c) {
    CodeLine& line = lines[static_cast<std::size_t>(c)];
    char digits[4] = {static_cast<char>('0' + c / 1000), static_cast<char>('0' + c / 100 % 10),
                      static_cast<char>('0' + c / 10 % 10), static_cast<char>('0' + c % 10)};
    int k = 0;
    if (c >= 1000) line.text[k++] = digits[0];
    line.text[k++] = c >= 100 ? digits[1] : ' ';
    line.text[k++] = c >= 10 ? digits[2] : ' ';
    line.text[k++] = digits[3];
    line.text[k++] = '\r';
    line.text[k++] = '\n';
    line.size = static_cast<std::uint8_t>(k);
  }
  return lines;
}();

// A code outside the table's range, right-aligned in three columns (put_code()).
[[gnu::noinline]] char* put_other_code(char* to, int code) {
  char digits[16];
  char* d = digits + sizeof digits;
  unsigned v = static_cast<unsigned>(code < 0 ? -code : code);
  do {
    *--d = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  if (code < 0) *--d = '-';
  const auto width = static_cast<std::size_t>(digits + sizeof digits - d);
  for (std::size_t k = width; k < 3; ++k) *to++ = ' ';
  std::memcpy(to, d, width);
  to += width;
  *to++ = '\r';
  *to++ = '\n';
  return to;
}

// The code right-aligned in three columns on its line; `to` has room for kCodeRoom bytes.
// Answers where the value goes.
inline char* put_code(char* to, int code) {
  if (static_cast<unsigned>(code) >= kCodeLines.size()) return put_other_code(to, code);
  const CodeLine& line = kCodeLines[static_cast<std::size_t>(code)];
  std::memcpy(to, line.text, 8);  // kCodeRoom leaves room for all eight bytes
  return to + line.size;
}

// The code line, then the value on its line; `to` has room for the value and kCodeRoom more.
// Answers the end of what was written.
[[gnu::always_inline]] inline char* put_pair(char* to, int code, std::string_view value) {
  to = put_code(to, code);
  // Most values are short: they are moved in two words that overlap rather than by a call.
  const char* p = value.data();
  const std::size_t n = value.size();
  if (n >= 8 && n <= 16) {
    const std::uint64_t first = load8(p), last = load8(p + n - 8);
    std::memcpy(to, &first, 8);
    std::memcpy(to + n - 8, &last, 8);
  } else if (n >= 4 && n < 8) {
    const std::uint32_t first = load4(p), last = load4(p + n - 4);
    std::memcpy(to, &first, 4);
    std::memcpy(to + n - 4, &last, 4);
  } else if (n < 4) {
    if (n > 0) {
      const char a = p[0], b = p[n / 2], c = p[n - 1];
      to[0] = a;
      to[n / 2] = b;
      to[n - 1] = c;
    }
  } else {
    std::memcpy(to, p, n);
  }
  to += n;
  *to++ = '\r';
  *to++ = '\n';
  return to;
}

// A number's pair: its text is ASCII in every encoding and is made where it goes. `to` has
// room for kNumberRoom bytes.
char* put_real(char* to, int code, double value) {
  to = write_real(value, put_code(to, code));
  *to++ = '\r';
  *to++ = '\n';
  return to;
}

// `to` has room for three times kNumberRoom bytes.
char* put_point(char* to, int code, const double* xyz, int dims) {
  to = put_real(to, code, xyz[0]);
  to = put_real(to, code + 10, xyz[1]);
  return dims == 3 ? put_real(to, code + 20, xyz[2]) : to;
}

char* put_integer(char* to, int code, std::int64_t value) {
  to = put_code(to, code);
  if (value >= 0 && value < 100) {  // most are flags, colours and counts
    if (value >= 10) *to++ = static_cast<char>('0' + value / 10);
    *to++ = static_cast<char>('0' + value % 10);
  } else {
    to = std::to_chars(to, to + kNumberChars, value).ptr;
  }
  *to++ = '\r';
  *to++ = '\n';
  return to;
}

// The two hexadecimal digits of each byte, "00" to "FF".
constexpr auto kHexPairs = [] {
  std::array<char, 512> pairs{};
  for (int b = 0; b < 256; ++b) {
    pairs[static_cast<std::size_t>(2 * b)] = "0123456789ABCDEF"[b >> 4];
    pairs[static_cast<std::size_t>(2 * b + 1)] = "0123456789ABCDEF"[b & 15];
  }
  return pairs;
}();

// In format_handle()'s form: upper-case hexadecimal without leading zeros, a byte at a time.
char* put_handle(char* to, int code, std::uint64_t value) {
  to = put_code(to, code);
  const int digits = value == 0 ? 1 : (std::bit_width(value) + 3) / 4;
  char* p = to + digits;
  for (; value >= 256; value >>= 8) {
    p -= 2;
    std::memcpy(p, kHexPairs.data() + 2 * (value & 255), 2);
  }
  if (value >= 16)
    std::memcpy(p - 2, kHexPairs.data() + 2 * value, 2);
  else
    p[-1] = "0123456789ABCDEF"[value];
  to += digits;
  *to++ = '\r';
  *to++ = '\n';
  return to;
}

// Pairs formatted into a buffer of fixed size that goes out whenever it fills: to the file, or
// to the text of a file made in memory. The buffer is written byte by byte rather than appended
// to a string, since a drawing has millions of short values.
class Out {
 public:
  explicit Out(DxfEncoding enc, int fd = -1, std::string path = {})
      : enc_(enc), path_(std::move(path)), pos_(nullptr), end_(nullptr) {
    bufs_.push_back(alloc(fd >= 0));
    pos_ = bufs_[0].get();
    end_ = pos_ + kChunk;
    if (fd >= 0) sink_ = std::make_unique<FileSink>(fd, path_);
  }

  // The usual value, plain and with room for it, is written here; the others by a call that
  // keeps the encoding's work out of this path.
  void pair(int code, std::string_view value) {
    if (value.size() + kCodeRoom <= room() && plain(value, enc_)) [[likely]] {
      pos_ = put_pair(pos_, code, value);
      return;
    }
    other_pair(code, value);
  }
  [[gnu::noinline]] void other_pair(int code, std::string_view value) {
    if (!plain(value, enc_)) {
      const std::string encoded = encode_value(value, enc_);
      return put(code, encoded);
    }
    put(code, value);
  }
  void real(int code, double value) { pos_ = put_real(number_room(), code, value); }
  void integer(int code, std::int64_t value) { pos_ = put_integer(number_room(), code, value); }
  void handle(int code, std::uint64_t value) { pos_ = put_handle(number_room(), code, value); }
  void point(int code, const double* xyz, int dims) {
    if (room() < 3 * kNumberRoom) next_buffer();
    pos_ = put_point(pos_, code, xyz, dims);
  }
  // Text formatted already (by DxfPairText).
  void formatted(std::string_view text) { copy(text); }
  void pairs(const std::vector<DxfPair>& ps) {
    for (const DxfPair& p : ps) pair(p.code, p.value);
  }
  void section(const DxfSection& s) {
    pair(0, "SECTION");
    pair(2, s.name);
    for (const DxfHeaderVar& v : s.vars) {
      pair(9, v.name);
      pairs(v.pairs);
    }
    for (const DxfRecord& r : s.records) pairs(r.pairs);
    pair(0, "ENDSEC");
  }
  // Sends all that is left on: to the text, or to the file; throws DxfError when the file
  // cannot take it.
  void finish() {
    const std::size_t n = used();
    pos_ = buf();
    if (sink_)
      sink_->finish(buf(), n);
    else
      text.append(buf(), n);
  }
  std::string text;  // the file made in memory (without a file)
  AsyncIo* async_io() const { return sink_ ? sink_->async_io() : nullptr; }
  int step_sync_error() { return sink_ ? sink_->step_sync_error() : 0; }

 private:
  struct Free {
    void operator()(char* p) const { std::free(p); }
  };
  using Buffer = std::unique_ptr<char[], Free>;
  // A file's buffers lie on huge pages where the system gives them: two faults each rather than
  // a thousand.
  static Buffer alloc(bool for_file) {
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    auto* p = static_cast<char*>(std::aligned_alloc(for_file ? kHugePage : FileSink::kAlign, kChunk));
    if (!p) throw std::bad_alloc();
    if (for_file) ::madvise(p, kChunk, MADV_HUGEPAGE);
    return Buffer(p);
  }
  char* buf() const { return bufs_[cur_].get(); }
  std::size_t used() const { return static_cast<std::size_t>(pos_ - buf()); }
  std::size_t room() const { return static_cast<std::size_t>(end_ - pos_); }

  // The buffer is full: it goes out, and the next one takes over. A call of its own, so that the
  // writes that may need it keep their usual path short.
  [[gnu::noinline]] void next_buffer() {
    const std::size_t n = used();
    if (!sink_) {
      text.append(buf(), n);
      pos_ = buf();
      return;
    }
    const std::size_t keep = sink_->full(buf(), n);
    // The buffers are taken in turn; each is made when first needed.
    const std::size_t k = (cur_ + 1) % sink_->buffers();
    if (k == bufs_.size()) bufs_.push_back(alloc(true));
    char* next = bufs_[k].get();
    std::memcpy(next, buf() + (n - keep), keep);
    cur_ = k;
    pos_ = next + keep;
    end_ = next + kChunk;
  }

  void copy(std::string_view s) {
    // Most texts handed on are one short pair (formatted once for many records): moved in two
    // words that overlap rather than by a call.
    if (s.size() >= 8 && s.size() <= 32 && s.size() <= room()) {
      if (s.size() >= 16) {
        char first[16], last[16];
        std::memcpy(first, s.data(), 16);
        std::memcpy(last, s.data() + s.size() - 16, 16);
        std::memcpy(pos_, first, 16);
        std::memcpy(pos_ + s.size() - 16, last, 16);
      } else {
        const std::uint64_t first = load8(s.data()), last = load8(s.data() + s.size() - 8);
        std::memcpy(pos_, &first, 8);
        std::memcpy(pos_ + s.size() - 8, &last, 8);
      }
      pos_ += s.size();
      return;
    }
    while (s.size() > room()) {
      const std::size_t part = room();
      std::memcpy(pos_, s.data(), part);
      pos_ += part;
      s.remove_prefix(part);
      next_buffer();
    }
    std::memcpy(pos_, s.data(), s.size());
    pos_ += s.size();
  }

  char* number_room() {
    if (room() < kNumberRoom) next_buffer();
    return pos_;
  }

  void put(int code, std::string_view value) {
    if (room() < value.size() + kCodeRoom) {
      if (value.size() + kCodeRoom > kChunk) return put_long(code, value);
      next_buffer();
    }
    pos_ = put_pair(pos_, code, value);
  }

  // A value longer than a buffer goes out in pieces.
  void put_long(int code, std::string_view value) {
    if (room() < kCodeRoom) next_buffer();
    put(code, std::string_view(""));
    pos_ -= 2;  // the value goes before the line end
    copy(value);
    copy("\r\n");
  }

  // One huge page each.
  static constexpr std::size_t kChunk = std::size_t(1) << 21;
  DxfEncoding enc_;
  std::string path_;
  std::vector<Buffer> bufs_;  // one for a text made in memory; a file takes as many as its sink
  std::size_t cur_ = 0;
  char* pos_;
  char* end_;  // of the buffer pos_ is in
  std::unique_ptr<FileSink> sink_;
};

DxfEncoding encoding_of(const DxfFile& f) {
  const DxfPair* v = f.header_value("$ACADVER");
  if (v && v->value >= "AC1021") return DxfEncoding::Utf8;
  const DxfPair* cp = f.header_value("$DWGCODEPAGE");
  auto page = cp ? codepage_of(cp->value) : std::nullopt;
  return page ? DxfEncoding::ansi(*page) : DxfEncoding::Ansi1252;
}

}  // namespace

std::string format_dxf(const DxfFile& file) {
  Out out(encoding_of(file));
  std::size_t estimate = 0;
  for (const DxfSection& s : file.sections)
    for (const DxfRecord& r : s.records)
      for (const DxfPair& p : r.pairs) estimate += p.value.size() + 7;
  out.text.reserve(estimate + 4096);
  for (const DxfSection& s : file.sections) out.section(s);
  out.pair(0, "EOF");
  out.finish();
  return std::move(out.text);
}

class DxfStreamWriter::Impl {
 public:
  Impl(const std::string& path, DxfEncoding enc) : path_(path), tmp_(path + ".tmpXXXXXX") {
    fd_ = mkstemp(tmp_.data());
    if (fd_ < 0) throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(errno));
    out_ = std::make_unique<Out>(enc, fd_, path_);
  }
  ~Impl() {
    out_.reset();  // its writing thread ends before the file is closed
    if (fd_ >= 0) {
      ::close(fd_);
      ::unlink(tmp_.c_str());
    }
  }
  Out& out() { return *out_; }
  // Makes the file durable and runs meanwhile(): at once where a thread may wait for the disk
  // beside this one, or where the file's writes went as kernel requests (a process allowed one
  // processor keeps to one thread), else one after the other. Answers fsync's errno (0 when it
  // succeeded); an exception of meanwhile() is thrown once the sync is over.
  int sync(const std::function<void()>& meanwhile) {
    int err = 0;
    std::exception_ptr error;
    auto run_meanwhile = [&] {
      try {
        if (meanwhile) meanwhile();
      } catch (...) {
        error = std::current_exception();
      }
    };
    AsyncIo* aio = out_->async_io();
    if (meanwhile && aio &&
        aio->sync(AsyncIo::kFinalSync, fd_)) {  // one processor: the kernel syncs beside this thread
      run_meanwhile();
      const long long done = aio->wait(AsyncIo::kFinalSync);
      err = done < 0 ? static_cast<int>(-done) : 0;
    } else {
      auto sync = [&] { err = ::fsync(fd_) == 0 ? 0 : errno; };
      std::thread syncing;
      if (meanwhile && sys::UsableProcessors() > 1) {
        try {
          syncing = std::thread(sync);
        } catch (const std::system_error&) {  // no thread could be had: one after the other
        }
      }
      run_meanwhile();
      if (syncing.joinable())
        syncing.join();
      else
        sync();
    }
    if (const int step = out_->step_sync_error(); err == 0) err = step;
    if (error) std::rethrow_exception(error);
    return err;
  }
  void fail(int err) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(tmp_.c_str());
    throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err));
  }
  void commit(const std::function<void()>& meanwhile) {
    out_->pair(0, "EOF");
    out_->finish();  // on failure the destructor removes the temporary file
    if (int err = sync(meanwhile)) fail(err);
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
      int err = errno;
      ::unlink(tmp_.c_str());
      throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err));
    }
    ::chmod(tmp_.c_str(), 0644);
    if (std::rename(tmp_.c_str(), path_.c_str()) != 0) {
      int err = errno;
      ::unlink(tmp_.c_str());
      throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err));
    }
  }

 private:
  std::string path_, tmp_;
  int fd_ = -1;
  std::unique_ptr<Out> out_;
};

void DxfPairText::pair(int code, std::string_view value) {
  if (!plain(value, enc_)) {
    const std::string encoded = encode_value(value, enc_);
    return put(code, encoded);
  }
  put(code, value);
}

char* DxfPairText::room(std::size_t n) {
  const std::size_t need = size_ + n;
  if (need > capacity_) {
    const std::size_t capacity = std::max(need, 2 * capacity_);
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(bigger.get(), buf_.get(), size_);
    buf_ = std::move(bigger);
    capacity_ = capacity;
  }
  return buf_.get() + size_;
}

void DxfPairText::put(int code, std::string_view value) {
  size_ = static_cast<std::size_t>(put_pair(room(value.size() + kCodeRoom), code, value) - buf_.get());
}

void DxfPairText::real(int code, double value) {
  size_ = static_cast<std::size_t>(put_real(room(kNumberRoom), code, value) - buf_.get());
}

void DxfPairText::point(int code, const double* xyz, int dims) {
  size_ = static_cast<std::size_t>(put_point(room(3 * kNumberRoom), code, xyz, dims) - buf_.get());
}

void DxfPairText::integer(int code, std::int64_t value) {
  size_ = static_cast<std::size_t>(put_integer(room(kNumberRoom), code, value) - buf_.get());
}

void DxfPairText::handle(int code, std::uint64_t value) {
  size_ = static_cast<std::size_t>(put_handle(room(kNumberRoom), code, value) - buf_.get());
}

DxfStreamWriter::DxfStreamWriter(const std::string& path, DxfEncoding enc) : impl_(std::make_unique<Impl>(path, enc)) {}
DxfStreamWriter::~DxfStreamWriter() = default;
void DxfStreamWriter::pair(int code, std::string_view value) { impl_->out().pair(code, value); }
void DxfStreamWriter::real(int code, double value) { impl_->out().real(code, value); }
void DxfStreamWriter::integer(int code, std::int64_t value) { impl_->out().integer(code, value); }
void DxfStreamWriter::handle(int code, std::uint64_t value) { impl_->out().handle(code, value); }
void DxfStreamWriter::point(int code, const double* xyz, int dims) { impl_->out().point(code, xyz, dims); }
void DxfStreamWriter::record(const DxfRecord& r) { impl_->out().pairs(r.pairs); }
void DxfStreamWriter::section(const DxfSection& s) { impl_->out().section(s); }
void DxfStreamWriter::text(std::string_view formatted) { impl_->out().formatted(formatted); }
void DxfStreamWriter::commit(const std::function<void()>& meanwhile) { impl_->commit(meanwhile); }

void write_dxf(const DxfFile& file, const std::string& path) {
  DxfStreamWriter w(path, encoding_of(file));
  for (const DxfSection& s : file.sections) w.section(s);
  w.commit();
}

}  // namespace cadfiles
