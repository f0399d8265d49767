#include "DxfWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "DxfText.h"

namespace cadfiles {
namespace {

// Pairs formatted into a buffer of fixed size that goes out whenever it fills: to the file, or
// to the text of a file made in memory. The buffer is written byte by byte rather than appended
// to a string, since a drawing has millions of short values.
class Out {
 public:
  explicit Out(DxfEncoding enc, int fd = -1, std::string path = {})
      : enc_(enc), fd_(fd), path_(std::move(path)), buf_(new char[kChunk]), pos_(buf_.get()) {}

  void pair(int code, std::string_view value) {
    if (!plain(value)) {
      const std::string encoded = encode_value(value, enc_);
      return put(code, encoded);
    }
    put(code, value);
  }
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
  // Sends what the buffer holds on; throws DxfError when the file cannot take it.
  void flush() {
    const std::size_t n = static_cast<std::size_t>(pos_ - buf_.get());
    pos_ = buf_.get();
    if (fd_ < 0) {
      text.append(buf_.get(), n);
      return;
    }
    if (int err = write_all(buf_.get(), n)) throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err));
  }
  std::string text;  // the file made in memory (without a file)

 private:
  // Values that go out as they are: no control characters, carets or bytes beyond ASCII, and no
  // backslash where it could read back as an escape.
  bool plain(std::string_view value) const {
    for (char c : value)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 || c == '^' ||
          (c == '\\' && !enc_.utf8()))
        return false;
    return true;
  }

  // The code right-aligned in three columns, then the value, each on its line.
  void put(int code, std::string_view value) {
    if (static_cast<std::size_t>(buf_.get() + kChunk - pos_) < value.size() + kCodeRoom) flush();
    char digits[8];
    char* d = digits + sizeof digits;
    unsigned v = static_cast<unsigned>(code < 0 ? -code : code);
    do {
      *--d = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v);
    if (code < 0) *--d = '-';
    const auto width = static_cast<std::size_t>(digits + sizeof digits - d);
    for (std::size_t k = width; k < 3; ++k) *pos_++ = ' ';
    std::memcpy(pos_, d, width);
    pos_ += width;
    *pos_++ = '\r';
    *pos_++ = '\n';
    if (value.size() + 2 > static_cast<std::size_t>(buf_.get() + kChunk - pos_)) {
      flush();  // a value longer than the buffer goes out on its own
      if (fd_ < 0)
        text.append(value);
      else if (int err = write_all(value.data(), value.size()))
        throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err));
    } else {
      std::memcpy(pos_, value.data(), value.size());
      pos_ += value.size();
    }
    *pos_++ = '\r';
    *pos_++ = '\n';
  }

  // Answers errno, 0 when all went out.
  int write_all(const char* p, std::size_t left) const {
    while (left > 0) {
      ssize_t n = ::write(fd_, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n < 0 ? errno : EIO;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    return 0;
  }

  static constexpr std::size_t kChunk = std::size_t(1) << 22;
  static constexpr std::size_t kCodeRoom = 16;  // a code, two line ends and their padding
  DxfEncoding enc_;
  int fd_;
  std::string path_;
  std::unique_ptr<char[]> buf_;
  char* pos_;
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
  out.flush();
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
    if (fd_ >= 0) {
      ::close(fd_);
      ::unlink(tmp_.c_str());
    }
  }
  Out& out() { return *out_; }
  void fail(int err) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(tmp_.c_str());
    throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err));
  }
  void commit() {
    out_->pair(0, "EOF");
    out_->flush();  // on failure the destructor removes the temporary file
    if (::fsync(fd_) != 0) fail(errno);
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

DxfStreamWriter::DxfStreamWriter(const std::string& path, DxfEncoding enc) : impl_(std::make_unique<Impl>(path, enc)) {}
DxfStreamWriter::~DxfStreamWriter() = default;
void DxfStreamWriter::pair(int code, std::string_view value) { impl_->out().pair(code, value); }
void DxfStreamWriter::record(const DxfRecord& r) { impl_->out().pairs(r.pairs); }
void DxfStreamWriter::section(const DxfSection& s) { impl_->out().section(s); }
void DxfStreamWriter::commit() { impl_->commit(); }

void write_dxf(const DxfFile& file, const std::string& path) {
  DxfStreamWriter w(path, encoding_of(file));
  for (const DxfSection& s : file.sections) w.section(s);
  w.commit();
}

}  // namespace cadfiles
