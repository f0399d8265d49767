#include "DxfReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "DxfCodes.h"
#include "DxfText.h"

namespace cadfiles {
namespace {

struct RawPair {
  int code = 0;
  std::string_view value;
  std::uint64_t line = 0;
};

// The text comes either whole from memory or from a file, read in pieces into one buffer that is
// reused: a drawing's text is never held whole, and no fresh memory is touched for it after the
// first piece (on a virtual machine each first touch of a page is dear).
class Source {
 public:
  explicit Source(std::string_view text) : window_(text), total_(text.size()) {}
  Source(int fd, const std::string& path, std::uint64_t size, std::size_t max_line)
      : fd_(fd), path_(path), total_(size), buf_(std::max(kChunk, 2 * (max_line + 2))) {
    fill();
  }

  std::string_view window() const { return window_; }
  // Bytes of the file before the window.
  std::uint64_t offset() const { return offset_; }
  std::uint64_t total() const { return total_; }

  // Drops the first `used` bytes of the window and reads more after what is left; false when
  // nothing more came (the end of the file, or an in-memory text).
  bool more(std::size_t used) {
    if (fd_ < 0 || done_) return false;
    const std::size_t left = window_.size() - used;
    std::memmove(buf_.data(), window_.data() + used, left);
    offset_ += used;
    window_ = std::string_view(buf_.data(), left);
    return fill();
  }

 private:
  bool fill() {
    std::size_t have = window_.size();
    const std::size_t before = have;
    while (have < buf_.size()) {
      ssize_t n = ::read(fd_, buf_.data() + have, buf_.size() - have);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw DxfError(0, path_ + ": " + std::strerror(errno));
      if (n == 0) {
        done_ = true;
        break;
      }
      have += static_cast<std::size_t>(n);
    }
    window_ = std::string_view(buf_.data(), have);
    return have > before;
  }

  static constexpr std::size_t kChunk = std::size_t(1) << 20;
  int fd_ = -1;
  std::string path_;
  bool done_ = false;
  std::string_view window_;
  std::uint64_t offset_ = 0;
  std::uint64_t total_ = 0;
  std::vector<char> buf_;
};

// A piece of the file for a message: control characters are shown as "?", so that a damaged
// file cannot send its bytes to the terminal that shows the message.
std::string shorten(std::string_view s) {
  std::string r(s.substr(0, 40));
  for (char& c : r)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  if (s.size() > 40) r += "...";
  return r;
}

class Lexer {
 public:
  Lexer(Source& src, const DxfReadLimits& limits) : src_(src), limits_(limits) {
    std::string_view text = src_.window();
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
      pos_ = 3;
      encoding = DxfEncoding::Utf8;
      bom = true;
    }
    if (text.substr(pos_, 18) == "AutoCAD Binary DXF")
      throw DxfError(1, "binary DXF files are not supported; save the drawing as ASCII DXF");
    // Files of old Macintosh programs end their lines with a lone CR.
    const std::string_view head = text.substr(pos_, 65536);  // the first lines are enough
    const std::size_t cr = head.find('\r'), lf = head.find('\n');
    if (cr != std::string_view::npos && (lf == std::string_view::npos || lf > cr + 1)) eol_ = '\r';
  }

  // The next pair; false at the end of the text.
  // The views of the pair read before are no longer valid once this is called.
  bool next(RawPair& p) {
    std::string_view code_line;
    if (!read_line(code_line)) return false;
    p.line = line_;
    auto code = group_code(code_line);
    if (!code || *code < -5 || *code > 1071)
      throw DxfError(line_, "group code expected, found \"" + shorten(code_line) + "\"");
    p.code = static_cast<int>(*code);
    if (!read_line(p.value)) throw DxfError(line_, "the file ends after group code " + std::to_string(p.code));
    if (p.code == 0) p.value = trim(p.value);  // some writers pad the names of records
    check_value(p);
    return true;
  }

  std::string decode(std::string_view raw) const { return decode_value(raw, encoding); }
  void decode(std::string_view raw, std::string& out) const { decode_value(raw, encoding, out); }
  std::uint64_t line() const { return line_; }
  std::uint64_t bytes_left() const {
    const std::uint64_t at = src_.offset() + pos_;
    return at < src_.total() ? src_.total() - at : 0;
  }

  DxfEncoding encoding = DxfEncoding::Ansi1252;
  bool bom = false;  // a UTF-8 byte-order mark: the whole file is UTF-8

 private:
  // Most lines of a drawing are a few bytes long: they are looked through here, longer ones by
  // the library's search.
  std::size_t find_eol(std::string_view text, std::size_t from) const {
    const std::size_t near = std::min(text.size(), from + 16);
    for (std::size_t i = from; i < near; ++i)
      if (text[i] == eol_) return i;
    return near == text.size() ? std::string_view::npos : text.find(eol_, near);
  }

  bool read_line(std::string_view& out) {
    std::string_view text = src_.window();
    std::size_t end = find_eol(text, pos_);
    while (end == std::string_view::npos) {
      // The line goes on in the part of the file not read yet.
      const std::size_t searched = text.size() - pos_;
      if (searched > limits_.max_line_bytes + 1) break;  // too long already
      if (!src_.more(pos_)) break;
      pos_ = 0;
      text = src_.window();
      end = text.find(eol_, searched);
    }
    if (pos_ >= text.size()) return false;
    if (end == std::string_view::npos) end = text.size();
    out = text.substr(pos_, end - pos_);
    if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
    pos_ = end + 1;
    ++line_;
    if (out.size() > limits_.max_line_bytes)
      throw DxfError(line_, "line longer than " + std::to_string(limits_.max_line_bytes) + " bytes");
    return true;
  }

  void check_value(RawPair& p) {
    DxfKind k = kind_of_code(p.code);
    const char* fault = nullptr;
    switch (k) {
      case DxfKind::Invalid:
        throw DxfError(p.line, "group code " + std::to_string(p.code) + " is not a DXF group code");
      case DxfKind::Real: {
        auto v = parse_real(p.value);
        if (!v)
          fault = "a number";
        else if (!std::isfinite(*v))
          fault = "a finite number";
        break;
      }
      case DxfKind::Int16:
      case DxfKind::Bool: fault = integer_fault(p, "a 16-bit integer"); break;
      case DxfKind::Int32: fault = integer_fault(p, "a 32-bit integer"); break;
      case DxfKind::Int64: fault = integer_fault(p, "an integer"); break;
      case DxfKind::Binary:
        if (!is_hex_bytes(p.value)) fault = "hexadecimal bytes";
        break;
      case DxfKind::Handle:
        // Group 5 is a text in DIMSTYLE records of R12 (the user of that record checks it). An
        // empty reference is tolerated: some writers leave owners empty.
        if (p.code != 5 && !trim(p.value).empty() && !parse_handle(p.value))
          fault = "a handle of at most 16 hexadecimal digits";
        break;
      default: break;
    }
    if (fault)
      throw DxfError(p.line + 1, "group code " + std::to_string(p.code) + " expects " + fault + ", found \"" +
                                     shorten(p.value) + "\"");
  }

  // Group codes are short numbers: read here directly, by the general parser when unusual.
  static std::optional<std::int64_t> group_code(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && s.size() - i <= 4) {
      std::int64_t v = 0;
      std::size_t k = i;
      for (; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) v = v * 10 + (s[k] - '0');
      if (k == s.size()) return v;
    }
    return parse_integer(trim(s));
  }

  // Some writers put integers as reals ("256.0"): a whole number is taken as the integer it
  // is; a fraction is no integer and is refused rather than cut.
  const char* integer_fault(RawPair& p, const char* what) {
    if (auto v = parse_integer(p.value)) return integer_fits(p.code, *v) ? nullptr : what;
    auto r = parse_real(p.value);
    if (!r || !std::isfinite(*r) || *r != std::trunc(*r) || std::fabs(*r) > 9.2e18) return what;
    const auto v = static_cast<std::int64_t>(*r);
    if (!integer_fits(p.code, v)) return what;
    integer_text_ = std::to_string(v);
    p.value = integer_text_;
    return nullptr;
  }

  static bool is_hex_bytes(std::string_view s) {
    s = trim(s);
    if (s.size() % 2 != 0) return false;
    for (char c : s)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
  }

  static std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  }
  Source& src_;
  const DxfReadLimits& limits_;
  std::size_t pos_ = 0;  // in the source's window
  std::uint64_t line_ = 0;
  char eol_ = '\n';           // '\r' for files whose lines end with a lone CR
  std::string integer_text_;  // an integer that the file wrote as a real, as the pair's value
};

bool is_zero(const RawPair& p, std::string_view what) { return p.code == 0 && p.value == what; }

// Sections whose content is a list of records; any other section may open with data.
bool record_section(std::string_view name) {
  return name == "CLASSES" || name == "TABLES" || name == "BLOCKS" || name == "ENTITIES" || name == "OBJECTS";
}

// The group code that header variables read by this program and by others hold; a value of
// another type would be misread everywhere.
int header_code(std::string_view name) {
  static const std::pair<const char*, int> kVars[] = {
      {"$ACADVER", 1},    {"$DWGCODEPAGE", 3},  {"$HANDSEED", 5},  {"$INSBASE", 10},   {"$EXTMIN", 10},
      {"$EXTMAX", 10},    {"$LIMMIN", 10},      {"$LIMMAX", 10},   {"$PINSBASE", 10},  {"$PEXTMIN", 10},
      {"$PEXTMAX", 10},   {"$PLIMMIN", 10},     {"$PLIMMAX", 10},  {"$UCSORG", 10},    {"$UCSXDIR", 10},
      {"$UCSYDIR", 10},   {"$LUNITS", 70},      {"$LUPREC", 70},   {"$AUNITS", 70},    {"$AUPREC", 70},
      {"$INSUNITS", 70},  {"$MEASUREMENT", 70}, {"$HANDLING", 70}, {"$ANGDIR", 70},    {"$PDMODE", 70},
      {"$ORTHOMODE", 70}, {"$CECOLOR", 62},     {"$CLAYER", 8},    {"$CELTYPE", 6},    {"$TEXTSTYLE", 7},
      {"$DIMSTYLE", 2},   {"$TEXTSIZE", 40},    {"$LTSCALE", 40},  {"$PDSIZE", 40},    {"$DIMSCALE", 40},
      {"$ANGBASE", 50},   {"$TDCREATE", 40},    {"$TDUPDATE", 40}, {"$CELWEIGHT", 370}};
  for (const auto& [n, code] : kVars)
    if (name == n) return code;
  return -1;
}

bool header_code_fits(int want, int code) {
  if (want == 10) return code == 10;
  return kind_of_code(want) == kind_of_code(code);
}

class Parser {
 public:
  Parser(Source& src, const DxfReadLimits& limits, DxfReceiver& to) : lex_(src, limits), to_(to) {}

  void run() {
    RawPair p;
    bool any = false;
    std::vector<std::string> names;  // of the sections read
    while (lex_.next(p)) {
      any = true;
      if (p.code == 999) continue;  // comment between sections
      if (is_zero(p, "EOF")) {
        if (names.empty()) throw DxfError(p.line, "the file holds no section before \"0 EOF\"");
        return;
      }
      if (!is_zero(p, "SECTION"))
        throw DxfError(
            p.line, "\"0 SECTION\" expected, found group " + std::to_string(p.code) + " \"" + shorten(p.value) + "\"");
      RawPair name;
      if (!lex_.next(name) || name.code != 2)
        throw DxfError(lex_.line(), "section name (group 2) expected after SECTION");
      DxfSection s;
      s.name = std::string(name.value);
      if ((s.name == "HEADER" || record_section(s.name)) &&
          std::find(names.begin(), names.end(), s.name) != names.end())
        throw DxfError(name.line, "a second " + s.name + " section");
      names.push_back(s.name);
      if (s.name == "HEADER")
        read_header(s);
      else
        read_records(s, to_.by_record(s.name));
      to_.section(std::move(s));
    }
    if (!any) throw DxfError(1, "the file is empty");
    if (names.empty()) throw DxfError(lex_.line(), "the file holds no section");
    // Cut short: what is missing after the last section cannot be known.
    throw DxfError(lex_.line(), "the file ends without \"0 EOF\" after section " + shorten(names.back()) +
                                    "; it may have been cut short");
  }

 private:
  void read_header(DxfSection& s) {
    RawPair p;
    while (lex_.next(p)) {
      if (is_zero(p, "ENDSEC")) return;
      if (p.code == 0) throw DxfError(p.line, "unexpected group 0 in the HEADER section");
      if (p.code == 999) continue;  // a comment, which other readers skip as well
      if (p.code == 9) {
        DxfHeaderVar& v = s.vars.emplace_back();
        v.name = std::string(p.value);
        continue;
      }
      if (s.vars.empty()) throw DxfError(p.line, "header value before the first variable name");
      DxfHeaderVar& v = s.vars.back();
      if (v.pairs.empty()) {
        int want = header_code(v.name);
        if (want >= 0 && !header_code_fits(want, p.code))
          throw DxfError(p.line, "header variable " + v.name + " holds group " + std::to_string(p.code) +
                                     " where group " + std::to_string(want) + " belongs");
      }
      v.pairs.push_back({p.code, lex_.decode(p.value)});
      apply_header(v);
    }
    throw DxfError(lex_.line(), "section HEADER is not closed by ENDSEC");
  }

  // Text after the version and code page is decoded by their rules: UTF-8 from R2007 on,
  // before that the code page the header names.
  void apply_header(const DxfHeaderVar& v) {
    if (v.pairs.size() != 1) return;
    if (v.name == "$ACADVER") {
      utf8_version_ = v.pairs[0].value >= "AC1021";
      if (utf8_version_) lex_.encoding = DxfEncoding::Utf8;
    } else if (v.name == "$DWGCODEPAGE" && !utf8_version_ && !lex_.bom) {
      if (auto cp = codepage_of(v.pairs[0].value)) lex_.encoding = DxfEncoding::ansi(*cp);
    }
  }

  // The pairs of a record are gathered in a buffer whose list and texts are reused. A section
  // read by record hands the buffer on; a whole section keeps each record at its exact size
  // (growing millions of small lists pair by pair fragments the heap).
  void read_records(DxfSection& s, bool by_record) {
    DxfRecord& r = buffer_;
    std::size_t n = 0;
    bool open = false;
    auto add = [&](int code) -> std::string& {
      if (n == r.pairs.size()) r.pairs.emplace_back();
      DxfPair& to = r.pairs[n++];
      to.code = code;
      return to.value;
    };
    auto close = [&] {
      if (!open) return;
      open = false;
      r.pairs.resize(n);
      n = 0;
      if (by_record) {
        to_.record(r, lex_.bytes_left());
        return;
      }
      DxfRecord& kept = s.records.emplace_back();
      kept.line = r.line;
      kept.pairs.reserve(r.pairs.size());
      for (DxfPair& q : r.pairs) kept.pairs.push_back({q.code, std::move(q.value)});
    };
    RawPair p;
    while (lex_.next(p)) {
      if (is_zero(p, "ENDSEC")) {
        close();
        return;
      }
      if (p.code == 0) {
        close();
        open = true;
        r.line = p.line;
        add(0).assign(p.value);
        continue;
      }
      if (!open) {
        if (p.code == 999) continue;
        if (record_section(s.name))
          throw DxfError(p.line, "group " + std::to_string(p.code) + " before the first record of section " + s.name);
        // Data that opens a section (a thumbnail's size and bytes): kept as a record without a type.
        open = true;
        r.line = p.line;
      }
      lex_.decode(p.value, add(p.code));
    }
    throw DxfError(lex_.line(), "section " + shorten(s.name) + " is not closed by ENDSEC");
  }

  Lexer lex_;
  DxfReceiver& to_;
  DxfRecord buffer_;
  bool utf8_version_ = false;
};

// Keeps every section whole.
class Collector : public DxfReceiver {
 public:
  bool by_record(std::string_view) override { return false; }
  void record(DxfRecord&, std::uint64_t) override {}
  void section(DxfSection&& s) override { file.sections.push_back(std::move(s)); }
  DxfFile file;
};

void parse(std::string_view text, const DxfReadLimits& limits, DxfReceiver& to) {
  if (text.size() > limits.max_file_bytes)
    throw DxfError(0, "file larger than " + std::to_string(limits.max_file_bytes) + " bytes");
  Source src(text);
  Parser(src, limits, to).run();
}

}  // namespace

void parse_dxf(std::string_view text, DxfReceiver& to, const DxfReadLimits& limits) { parse(text, limits, to); }

DxfFile parse_dxf(std::string_view text, const DxfReadLimits& limits) {
  Collector c;
  parse(text, limits, c);
  return std::move(c.file);
}

void read_dxf(const std::string& path, DxfReceiver& to, const DxfReadLimits& limits) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw DxfError(0, path + ": " + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw DxfError(0, path + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw DxfError(0, path + ": not a file");
  auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > limits.max_file_bytes)
    throw DxfError(0, path + ": file larger than " + std::to_string(limits.max_file_bytes) + " bytes");
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  Source src(fd, path, size, limits.max_line_bytes);
  Parser(src, limits, to).run();
}

DxfFile read_dxf(const std::string& path, const DxfReadLimits& limits) {
  Collector c;
  read_dxf(path, c, limits);
  return std::move(c.file);
}

}  // namespace cadfiles
