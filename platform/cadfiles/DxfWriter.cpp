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

// Pairs formatted into text; with a file, the text goes out whenever it grows past a chunk.
class Out {
 public:
  explicit Out(DxfEncoding enc, int fd = -1, std::string path = {}) : enc_(enc), fd_(fd), path_(std::move(path)) {}
  void pair(int code, std::string_view value) {
    // The code right-aligned in three columns.
    char buf[16];
    char* end = buf + sizeof buf;
    char* p = end;
    *--p = '\n';
    *--p = '\r';
    unsigned v = static_cast<unsigned>(code < 0 ? -code : code);
    do {
      *--p = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v);
    if (code < 0) *--p = '-';
    while (end - p < 5) *--p = ' ';
    text.append(p, static_cast<std::size_t>(end - p));
    bool plain = true;
    for (char c : value)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 || c == '^' ||
          (c == '\\' && !enc_.utf8())) {
        plain = false;
        break;
      }
    if (plain)
      text.append(value);
    else
      text += encode_value(value, enc_);
    text += "\r\n";
    if (fd_ >= 0 && text.size() >= kChunk)
      if (int err = flush()) throw DxfError(0, "cannot write " + path_ + ": " + std::strerror(err));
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
  // Writes the buffered text; answers errno, 0 when all went out.
  int flush() {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
      ssize_t n = ::write(fd_, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n < 0 ? errno : EIO;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    text.clear();
    return 0;
  }
  std::string text;

 private:
  static constexpr std::size_t kChunk = std::size_t(1) << 22;
  DxfEncoding enc_;
  int fd_;
  std::string path_;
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
    if (int err = out_->flush()) fail(err);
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
