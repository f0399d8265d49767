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

class Out {
 public:
  explicit Out(DxfEncoding enc) : enc_(enc) {}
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
    if (plain) text.append(value);
    else text += encode_value(value, enc_);
    text += "\r\n";
  }
  void pairs(const std::vector<DxfPair>& ps) {
    for (const DxfPair& p : ps) pair(p.code, p.value);
  }
  std::string text;

 private:
  DxfEncoding enc_;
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
  for (const DxfSection& s : file.sections) {
    out.pair(0, "SECTION");
    out.pair(2, s.name);
    for (const DxfHeaderVar& v : s.vars) {
      out.pair(9, v.name);
      out.pairs(v.pairs);
    }
    for (const DxfRecord& r : s.records) out.pairs(r.pairs);
    out.pair(0, "ENDSEC");
  }
  out.pair(0, "EOF");
  return std::move(out.text);
}

void write_dxf(const DxfFile& file, const std::string& path) {
  std::string text = format_dxf(file);
  std::string tmp = path + ".tmpXXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) throw DxfError(0, "cannot write " + path + ": " + std::strerror(errno));
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      throw DxfError(0, "cannot write " + path + ": " + std::strerror(err));
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    throw DxfError(0, "cannot write " + path + ": " + std::strerror(err));
  }
  ::chmod(tmp.c_str(), 0644);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    throw DxfError(0, "cannot write " + path + ": " + std::strerror(err));
  }
}

}  // namespace cadfiles
