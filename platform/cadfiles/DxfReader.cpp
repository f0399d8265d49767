#include "DxfReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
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

struct RawPair {
  int code = 0;
  std::string_view value;
  std::uint64_t line = 0;
  bool plain = false;        // the value is printable ASCII without escapes or carets: it decodes to itself
  std::uint64_t number = 0;  // a real's bits, an integer or a handle, as checked; 0 for other kinds
  bool numeric = false;      // a real or an integer, whose number is `number` (a handle keeps its text)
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

// How many times the byte c stands in the text, eight bytes at a time: a large drawing's lines
// are counted this way while its runs are cut.
std::uint64_t count_byte(std::string_view text, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
  std::uint64_t n = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + i, sizeof w);
    const std::uint64_t x = w ^ pattern;                              // a zero byte where c stands
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);  // its high bit, only there
    n += ((zero >> 7) * kOnes) >> 56;
  }
  for (; i < text.size(); ++i) n += text[i] == c;
  return n;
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
    // Files of old Macintosh programs end their lines with a lone CR.
    const std::string_view head = text.substr(pos_, 65536);  // the first lines are enough
    const std::size_t cr = head.find('\r'), lf = head.find('\n');
    if (cr != std::string_view::npos && (lf == std::string_view::npos || lf > cr + 1)) eol_ = '\r';
  }

  // A lexer for a run of the text that `like` reads, cut out by cut_run(): it reads by the same
  // rules (line ends, encoding) and counts lines on from line_before.
  Lexer(Source& src, const DxfReadLimits& limits, const Lexer& like, std::uint64_t line_before)
      : encoding(like.encoding),
        bom(like.bom),
        number_texts(like.number_texts),
        src_(src),
        limits_(limits),
        line_(line_before),
        eol_(like.eol_) {}

  // The next pair; false at the end of the text.
  // The views of the pair read before are no longer valid once this is called.
  bool next(RawPair& p) {
    switch (quick_pair(p)) {
      case Quick::Checked: return true;
      case Quick::Read: check_value(p); return true;
      case Quick::No: break;
    }
    p.plain = false;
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

  // Bytes of the text read so far.
  std::uint64_t consumed() const { return src_.offset() + pos_; }

  // Whether the next pair is a group 0, which starts a record (nothing is read).
  bool record_next() {
    const std::uint64_t at = consumed(), line = line_;
    std::string_view code_line;
    const bool got = read_line(code_line);
    const auto code = got ? group_code(code_line) : std::nullopt;
    pos_ = static_cast<std::size_t>(at - src_.offset());
    line_ = line;
    return code && *code == 0;
  }

  // Takes whole records from here on, some `want` bytes of them, into `run`, up to a group 0
  // that starts the next record: true when they could be told apart without reading them pair
  // by pair, which a run's own lexer then does. False, with nothing taken, near the end of the
  // text, where the section ends within the reach or where its lines are too long to look
  // through. Here must be the start of a pair.
  bool cut_run(std::size_t want, std::string& run, std::uint64_t& line_before) {
    constexpr std::size_t kReach = 64 << 10;  // beyond `want`, for the pairs up to the next record
    std::string_view rest = src_.window().substr(pos_);
    if (rest.size() < want + kReach && src_.more(pos_)) {
      pos_ = 0;
      rest = src_.window();
    }
    if (rest.size() < want + kReach) return false;
    rest = rest.substr(0, want + kReach);
    // The first line after `want` bytes, then the first group code line from there.
    std::size_t at = rest.find(eol_, want);
    if (at == std::string_view::npos) return false;
    ++at;
    std::uint64_t lines = count_byte(rest.substr(0, at), eol_);
    bool code_line = lines % 2 == 0;
    for (;;) {
      const std::size_t end = rest.find(eol_, at);
      if (end == std::string_view::npos) return false;
      if (code_line) {
        std::string_view line = rest.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto code = group_code(line);
        if (code && *code == 0) break;
      }
      at = end + 1;
      ++lines;
      code_line = !code_line;
    }
    if (ends_section(rest.substr(0, at))) return false;
    run.assign(rest.substr(0, at));
    line_before = line_;
    line_ += lines;
    pos_ += at;
    return true;
  }

  std::string decode(std::string_view raw) const { return decode_value(raw, encoding); }
  void decode(std::string_view raw, std::string& out) const { decode_value(raw, encoding, out); }
  std::uint64_t line() const { return line_; }
  const DxfReadLimits& limits() const { return limits_; }
  std::uint64_t bytes_left() const {
    const std::uint64_t at = src_.offset() + pos_;
    return at < src_.total() ? src_.total() - at : 0;
  }

  DxfEncoding encoding = DxfEncoding::Ansi1252;
  bool bom = false;  // a UTF-8 byte-order mark: the whole file is UTF-8
  // Whether the records handed on one at a time keep the text of their reals and integers
  // (see DxfReceiver::number_texts).
  bool number_texts = true;

 private:
  // Most lines of a drawing are a few bytes long: they are looked through here, longer ones by
  // the library's search.
  std::size_t find_eol(std::string_view text, std::size_t from) const {
    const std::size_t near = std::min(text.size(), from + 16);
    for (std::size_t i = from; i < near; ++i)
      if (text[i] == eol_) return i;
    return near == text.size() ? std::string_view::npos : text.find(eol_, near);
  }

  enum class Quick {
    No,       // nothing read: the general way reads the pair
    Read,     // read, its value still to be checked
    Checked,  // read and checked, its number taken
  };

  // The usual pair, read in one go where it lies wholly in the window: a code line of blanks and
  // one to four digits, then the value line. A plain number (a decimal, digits, a handle's hex
  // digits) is read as it is looked through, and then checked; any other value line is looked
  // through eight bytes at a time for the first byte that is not plain text. That byte is most
  // often the line's end, and then the value is known to decode to itself. Anything else (or a
  // pair near the window's end) answers No, with nothing read, and goes the general way, which
  // reads it by the same rules.
  Quick quick_pair(RawPair& p) {
    const std::string_view text = src_.window();
    const char* const b = text.data();
    const std::size_t n = text.size();
    const std::size_t i = pos_;
    if (i + 24 > n) return Quick::No;
    int code = 0;
    std::size_t k = 0;  // the code line's end
    if (!cached_code(b + i, code, k) || code > 1071) return Quick::No;
    k += i;
    if (b[k] == '\r' && eol_ == '\n') ++k;
    if (b[k] != eol_) return Quick::No;
    const std::size_t start = k + 1;
    const DxfKind kind = kind_of_code(code);
    // A number's line is looked at no further than kNumberReach bytes on, all within the window.
    if (i + 16 + kNumberReach <= n && quick_number(p, code, kind, b, start)) return Quick::Checked;
    std::size_t end = std::string_view::npos;  // of the value line's end
    bool plain = false;
    for (std::size_t w = start; w + 8 <= n; w += 8) {
      std::uint64_t word;
      std::memcpy(&word, b + w, sizeof word);
      // The lowest byte plain text does not hold (a backslash included: it may start an escape).
      const std::uint64_t special = words::special_bytes(word, words::kHighs);
      if (special == 0) continue;
      const std::size_t at = w + static_cast<std::size_t>(std::countr_zero(special) / 8);
      if (b[at] == eol_) {
        end = at;
        plain = true;
      } else if (b[at] == '\r' && eol_ == '\n' && at + 1 < n && b[at + 1] == '\n') {
        end = at + 1;
        plain = true;
      } else if (const void* e = std::memchr(b + at, eol_, n - at)) {
        end = static_cast<std::size_t>(static_cast<const char*>(e) - b);
      }
      break;
    }
    if (end == std::string_view::npos) return Quick::No;
    std::string_view value(b + start, end - start);
    if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
    if (value.size() > limits_.max_line_bytes) return Quick::No;
    p.code = code;
    p.value = code == 0 ? trim(value) : value;
    p.plain = plain;
    p.line = line_ + 1;
    line_ += 2;
    pos_ = end + 1;
    if (kind != DxfKind::String) return Quick::Read;
    // A text holds anything: nothing to check.
    p.number = 0;
    p.numeric = false;
    return Quick::Checked;
  }

  static constexpr std::size_t kNumberReach = 40;
  static constexpr std::uint64_t kPow10Int[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

  // The decimal digits at `at`, up to eight of them, read at once: how many there are (0 to 8),
  // and in `value` the number they make.
  __attribute__((always_inline)) static int digits8(const char* at, std::uint64_t& value) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    const std::uint64_t x = w - '0' * kOnes;  // each digit's value, exact up to the first other byte
    // The high bit of each byte that is no digit (below '0' it borrows, above '9' it carries),
    // exact for the lowest one, which is all that is asked of it.
    const std::uint64_t other = (x | (x + 0x76 * kOnes)) & kHigh;
    const int n = other == 0 ? 8 : std::countr_zero(other) / 8;
    // The digits moved to the top behind zeros (none at all make 0), then joined in pairs, fours
    // and eights.
    std::uint64_t v = n == 0 ? 0 : x << (8 * (8 - n));
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
    v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
    value = v;
    return n;
  }

  // A plain decimal of at most 15 digits, plain digits of an integer, or the hexadecimal digits
  // of a handle, on the value line at `start`, read and checked in one go: the number the checks
  // of check_value() take from such a text, read here by the same rules. False, with nothing
  // read, for any other line.
  bool quick_number(RawPair& p, int code, DxfKind kind, const char* b, std::size_t start) {
    const char* const s = b + start;
    const char* q = s;
    std::uint64_t number = 0;
    bool numeric = true;
    switch (kind) {
      case DxfKind::Real: {
        const bool negative = *q == '-';
        q += negative;
        // The whole part eight digits at a time (coordinates have up to a dozen, in lengths that
        // vary from value to value), the decimals, mostly one or two, one by one.
        std::uint64_t m = 0;
        std::ptrdiff_t digits = digits8(q, m);
        q += digits;
        if (digits == 8) {
          std::uint64_t more = 0;
          const int n = digits8(q, more);
          if (n == 8) return false;  // sixteen or more
          m = m * kPow10Int[n] + more;
          digits += n;
          q += n;
        }
        std::ptrdiff_t decimals = 0;
        if (*q == '.') {
          const char* const point = ++q;
          for (std::ptrdiff_t k = digits; k < 16 && static_cast<unsigned char>(*q - '0') < 10; ++k, ++q)
            m = m * 10 + static_cast<std::uint64_t>(*q - '0');
          decimals = q - point;
          digits += decimals;
        }
        if (digits == 0 || digits > 15) return false;
        double v = static_cast<double>(m);
        if (decimals > 0) v /= detail::kExactPow10[decimals];
        number = std::bit_cast<std::uint64_t>(negative ? -v : v);
        break;
      }
      case DxfKind::Int16:
      case DxfKind::Bool:
      case DxfKind::Int32:
      case DxfKind::Int64: {
        std::uint64_t v = 0;
        for (int k = 0; k < 9 && static_cast<unsigned char>(*q - '0') < 10; ++k, ++q)
          v = v * 10 + static_cast<std::uint64_t>(*q - '0');
        if (q == s || static_cast<unsigned char>(*q - '0') < 10) return false;
        if ((kind == DxfKind::Int16 || kind == DxfKind::Bool) && v > 65535) return false;
        number = v;
        break;
      }
      case DxfKind::Handle: {
        for (int k = 0; k < 17; ++k, ++q) {
          const unsigned d = detail::hex_digit(*q);
          if (d > 15) break;
          number = number << 4 | d;
        }
        if (q == s || q - s > 16) return false;
        numeric = false;  // a handle keeps its text
        break;
      }
      default: return false;
    }
    // The line must end right after the number.
    std::size_t end = static_cast<std::size_t>(q - b);
    if (b[end] == '\r' && eol_ == '\n') {
      if (b[end + 1] != '\n') return false;
    } else if (b[end] != eol_) {
      return false;
    }
    const std::size_t size = end - start;
    if (size > limits_.max_line_bytes) return false;
    if (b[end] == '\r' && eol_ == '\n') ++end;
    p.code = code;
    p.value = std::string_view(s, size);
    p.plain = true;
    p.number = number;
    p.numeric = numeric;
    p.line = line_ + 1;
    line_ += 2;
    pos_ = end + 1;
    return true;
  }

  // A drawing's code lines are a few dozen texts over and over ("  0", " 10", "330"): the code of
  // each line seen is kept under the line's bytes, and a line met again is not read again. Answers
  // as quick_code() does.
  bool cached_code(const char* at, int& code, std::size_t& end) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    const std::uint64_t control = (w - 0x20 * kOnes) & ~w & kHigh;
    if (control == 0) return false;
    const int len = std::countr_zero(control) / 8;  // bytes before the line's end, exact
    if (len == 0 || len > 6) return false;
    // The line's bytes, none of them 0: a slot not filled yet holds 0 and matches no line.
    const std::uint64_t line = w & ((std::uint64_t(1) << (8 * len)) - 1);
    CodeSlot& slot = codes_[(line * 0x9E3779B97F4A7C15ull) >> 56];
    if (slot.line == line) {
      code = slot.code;
      end = static_cast<std::size_t>(len);
      return true;
    }
    if (!quick_code(at, code, end)) return false;
    slot = {line, code};
    return true;
  }

  struct CodeSlot {
    std::uint64_t line = 0;
    int code = 0;
  };
  std::array<CodeSlot, 256> codes_{};

  // A code line of blanks and then one to four digits, in the first eight bytes at `at`, read
  // without a branch for each byte (the line's length varies from pair to pair, which branches
  // would mispredict): the code and where the line's first control character stands.
  static bool quick_code(const char* at, int& code, std::size_t& end) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    const std::uint64_t control = (w - 0x20 * kOnes) & ~w & kHigh;
    if (control == 0) return false;
    const int len = std::countr_zero(control) / 8;  // bytes before the line's end
    if (len == 0 || len > 6) return false;
    const std::uint64_t line = w & ((std::uint64_t(1) << (8 * len)) - 1);
    // Blanks first: the bytes up to the first that is no blank.
    const std::uint64_t x = line ^ (' ' * kOnes);  // a zero byte for each blank
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t not_blank = (((x & kLow7) + kLow7) | x) & kHigh;  // exact for every byte
    const int blanks = std::countr_zero(not_blank) / 8;
    const int digits = len - blanks;
    if (digits < 1 || digits > 4) return false;
    // The digits, shifted down and made four with leading zeros, must all be digits.
    static constexpr std::uint64_t kZeros[4] = {0, 0x30, 0x3030, 0x303030};
    std::uint64_t d = line >> (8 * blanks);
    d = ((d << (8 * (4 - digits))) | kZeros[4 - digits]) & 0xFFFFFFFFull;
    const std::uint64_t v = d - 0x30303030ull;
    // Each byte 0-9: no borrow out of any byte and none above 9.
    if (((d & 0xF0F0F0F0ull) ^ 0x30303030ull) != 0 || ((v + 0x76767676ull) & 0x80808080ull) != 0) return false;
    // The digits in pairs (the first two in byte 0, the last two in byte 2), then the pairs.
    const std::uint64_t pairs = v * 10 + (v >> 8);
    code = static_cast<int>((pairs & 0xFF) * 100 + ((pairs >> 16) & 0xFF));
    end = static_cast<std::size_t>(len);
    return true;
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

  // Whether the text holds a line ENDSEC after one that reads as group 0 (only a group 0 ENDSEC
  // in a file that is sound).
  bool ends_section(std::string_view text) const {
    constexpr std::string_view kEnd = "ENDSEC";
    for (std::size_t hit = find(text, kEnd, 0); hit != std::string_view::npos; hit = find(text, kEnd, hit + 1)) {
      const std::size_t start = hit == 0 ? 0 : text.rfind(eol_, hit - 1) + 1;  // npos + 1 is 0
      std::size_t end = text.find(eol_, hit);
      if (end == std::string_view::npos) end = text.size();
      std::string_view value = text.substr(start, end - start);
      if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
      if (trim(value) != "ENDSEC" || start == 0) continue;
      const std::size_t code_start = start - 1 == 0 ? 0 : text.rfind(eol_, start - 2) + 1;
      std::string_view code = text.substr(code_start, start - 1 - code_start);
      if (!code.empty() && code.back() == '\r') code.remove_suffix(1);
      if (const auto c = group_code(code); c && *c == 0) return true;
    }
    return false;
  }

  // The library's search of a few bytes in many (the standard one looks for the first byte alone).
  static std::size_t find(std::string_view text, std::string_view what, std::size_t from) {
    if (from > text.size()) return std::string_view::npos;
    const void* at = ::memmem(text.data() + from, text.size() - from, what.data(), what.size());
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : std::string_view::npos;
  }

  void check_value(RawPair& p) {
    p.number = 0;
    DxfKind k = kind_of_code(p.code);
    p.numeric =
        k == DxfKind::Real || k == DxfKind::Int16 || k == DxfKind::Int32 || k == DxfKind::Int64 || k == DxfKind::Bool;
    const char* fault = nullptr;
    switch (k) {
      case DxfKind::Invalid:
        throw DxfError(p.line, "group code " + std::to_string(p.code) + " is not a DXF group code");
      case DxfKind::Real: {
        double plain = 0;
        if (detail::plain_decimal(p.value, plain)) {
          p.number = std::bit_cast<std::uint64_t>(plain);
          break;
        }
        const auto v = parse_real(p.value);
        if (v && std::isfinite(*v)) {
          p.number = std::bit_cast<std::uint64_t>(*v);
          break;
        }
        fault = v ? "a finite number" : "a number";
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
        if (const auto h = parse_handle(p.value))
          p.number = *h;
        else if (p.code != 5 && !trim(p.value).empty() && !names_allowed(p))
          fault = "a handle of at most 16 hexadecimal digits";
        break;
      default: break;
    }
    if (fault)
      throw DxfError(p.line + 1, "group code " + std::to_string(p.code) + " expects " + fault + ", found \"" +
                                     shorten(p.value) + "\"");
  }

  // Some writers put the name of a text style, linetype or block where 340-349 refer to its
  // record by handle; the host resolves the name. A name is a line of printable text.
  static bool names_allowed(const RawPair& p) {
    if (p.code < 340 || p.code > 349) return false;
    for (char c : p.value)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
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
    if (auto v = parse_integer(p.value)) {
      p.number = static_cast<std::uint64_t>(*v);
      return integer_fits(p.code, *v) ? nullptr : what;
    }
    auto r = parse_real(p.value);
    if (!r || !std::isfinite(*r) || *r != std::trunc(*r) || std::fabs(*r) > 9.2e18) return what;
    const auto v = static_cast<std::int64_t>(*r);
    if (!integer_fits(p.code, v)) return what;
    integer_text_ = std::to_string(v);
    p.value = integer_text_;
    p.number = static_cast<std::uint64_t>(v);
    return nullptr;
  }

  static bool is_hex_bytes(std::string_view s) {
    s = trim(s);
    if (s.size() % 2 != 0) return false;
    for (char c : s)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
  }

  static std::string_view trim(std::string_view s) { return detail::trim_blanks(s); }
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

// The sections a DXF file has: those of the drawing, its preview and its embedded data.
bool known_section(std::string_view name) {
  return name == "HEADER" || record_section(name) || name == "THUMBNAILIMAGE" || name == "ACDSDATA";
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

// The variables of the table hold their own group: another of the same kind is misread too.
bool header_code_fits(int want, int code) { return code == want; }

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
      if (orphan_point_part(p)) continue;
      end_orphan_point(p.line);
      if (is_zero(p, "EOF")) {
        if (names.empty()) throw DxfError(p.line, "the file holds no section before \"0 EOF\"");
        flush_pending();
        if (!orphans_.vars.empty()) {
          // Variables found after the HEADER section (or in a file without one) come last.
          orphans_.name = "HEADER";
          to_.section(std::move(orphans_));
        }
        return;
      }
      if (p.code == 9) {
        orphan_header_var(p);
        continue;
      }
      if (is_zero(p, "ENDSEC") && !names.empty()) {
        // Some writers close their HEADER twice, with more variables between the two ends;
        // other readers' recovery takes such files with the variables in the header.
        if (names.back() == "HEADER" && !pending_.empty()) {
          to_.warning(p.line, "the HEADER section is closed twice; the " + std::to_string(pending_.size()) +
                                  " variables between the two ends are read into it");
          pending_.clear();
        } else {
          flush_pending();
          to_.warning(p.line, "ENDSEC outside a section, skipped");
        }
        continue;
      }
      flush_pending();
      if (!is_zero(p, "SECTION"))
        throw DxfError(
            p.line, "\"0 SECTION\" expected, found group " + std::to_string(p.code) + " \"" + shorten(p.value) + "\"");
      RawPair name;
      if (!lex_.next(name) || name.code != 2)
        throw DxfError(lex_.line(), "section name (group 2) expected after SECTION");
      DxfSection s;
      s.name = std::string(name.value);
      // A section of another name is one whose name was damaged (entities so kept would stand in
      // no drawing, and other readers refuse the file written back).
      if (!known_section(s.name))
        throw DxfError(name.line, "section " + shorten(s.name) + " is no section a DXF file has");
      if ((s.name == "HEADER" || record_section(s.name)) &&
          std::find(names.begin(), names.end(), s.name) != names.end())
        throw DxfError(name.line, "a second " + s.name + " section");
      names.push_back(s.name);
      if (s.name == "HEADER") {
        read_header(s);
        merge_orphans(s);
      } else {
        read_records(s, to_.by_record(s.name));
      }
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
      if (is_zero(p, "ENDSEC")) {
        no_value(s, p.line);
        return;
      }
      if (p.code == 0) throw DxfError(p.line, "unexpected group 0 in the HEADER section");
      if (p.code == 999) continue;  // a comment, which other readers skip as well
      if (p.code == 9) {
        no_value(s, p.line);
        check_variable_name(p);
        DxfHeaderVar& v = s.vars.emplace_back();
        v.name = std::string(p.value);
        continue;
      }
      if (s.vars.empty()) throw DxfError(p.line, "header value before the first variable name");
      if (p.code >= 1000)
        throw DxfError(p.line, "header variable " + shorten(s.vars.back().name) + " holds extended data (group " +
                                   std::to_string(p.code) + ")");
      DxfHeaderVar& v = s.vars.back();
      if (v.pairs.empty()) {
        int want = header_code(v.name);
        if (want >= 0 && !header_code_fits(want, p.code))
          throw DxfError(p.line, "header variable " + v.name + " holds group " + std::to_string(p.code) +
                                     " where group " + std::to_string(want) + " belongs");
      } else if (!point_part(v, p.code)) {
        // A variable holds one value or one point: a further group is no part of it, and
        // written back it would make the header unreadable.
        throw DxfError(p.line, "header variable " + shorten(v.name) + " holds group " + std::to_string(p.code) +
                                   " after its value");
      }
      v.pairs.push_back({p.code, lex_.decode(p.value)});
      apply_header(v);
    }
    throw DxfError(lex_.line(), "section HEADER is not closed by ENDSEC");
  }

  // Some programs write header variables between sections: each is read with its first value,
  // as if it stood in the HEADER section, where it takes the place of one of the same name.
  // A variable's name holding a control character (a NUL, a DEL), or not starting with "$" as
  // every variable's does, is no name a program wrote: written back, other readers refuse the file.
  static void check_variable_name(const RawPair& p) {
    if (std::any_of(p.value.begin(), p.value.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }))
      throw DxfError(p.line, "header variable " + shorten(p.value) + " has a control character in its name");
    if (p.value.empty() || p.value.front() != '$')
      throw DxfError(p.line, "header variable " + shorten(p.value) + " has a name that does not start with \"$\"");
  }

  void orphan_header_var(const RawPair& name) {
    check_variable_name(name);
    const std::uint64_t line = name.line;
    DxfHeaderVar v;
    v.name = std::string(name.value);
    RawPair p;
    if (!lex_.next(p) || p.code == 0 || p.code == 9 || p.code == 999)
      throw DxfError(line + 2, "header variable " + shorten(v.name) + " outside the HEADER section without a value");
    const int want = header_code(v.name);
    if (want >= 0 && !header_code_fits(want, p.code))
      throw DxfError(p.line, "header variable " + v.name + " holds group " + std::to_string(p.code) + " where group " +
                                 std::to_string(want) + " belongs");
    v.pairs.push_back({p.code, lex_.decode(p.value)});
    apply_header(v);
    pending_.push_back({line, "header variable " + shorten(v.name) + " outside the HEADER section, read into it"});
    orphan_point_ = is_point_code(p.code) ? p.code : -1;
    orphan_var_ = merge(orphans_, std::move(v));
  }

  // The warnings for the variables read between two sections, given once it is known that
  // they do not belong to a HEADER closed twice.
  void flush_pending() {
    for (const auto& [line, text] : pending_) to_.warning(line, text);
    pending_.clear();
  }

  // The Y and Z of a point that such a variable holds.
  bool orphan_point_part(const RawPair& p) {
    if (orphan_point_ < 0 || orphan_var_ >= orphans_.vars.size()) return false;
    DxfHeaderVar& v = orphans_.vars[orphan_var_];
    const int next = v.pairs.back().code + 10;
    if (p.code != next || next > orphan_point_ + 20) return false;
    v.pairs.push_back({p.code, lex_.decode(p.value)});
    return true;
  }

  // Answers where the variable now stands.
  static std::size_t merge(DxfSection& header, DxfHeaderVar&& v) {
    for (std::size_t i = 0; i < header.vars.size(); ++i)
      if (header.vars[i].name == v.name) {
        header.vars[i] = std::move(v);
        return i;
      }
    header.vars.push_back(std::move(v));
    return header.vars.size() - 1;
  }

  // Variables found before the HEADER section go into it.
  void merge_orphans(DxfSection& header) {
    for (DxfHeaderVar& v : orphans_.vars) merge(header, std::move(v));
    orphans_.vars.clear();
  }

  // True when the group is the next coordinate of the point the variable holds (Y after X, Z after Y).
  static bool point_part(const DxfHeaderVar& v, int code) {
    const int first = v.pairs.front().code;
    return is_point_code(first) && v.pairs.size() < 3 && code == first + 10 * static_cast<int>(v.pairs.size());
  }

  // A variable name followed by the next name or the end of the section: no reader takes it.
  // A point needs its Y as well: no reader takes an X alone.
  static void no_value(const DxfSection& s, std::uint64_t line) {
    if (s.vars.empty()) return;
    const DxfHeaderVar& v = s.vars.back();
    if (v.pairs.empty()) throw DxfError(line, "header variable " + shorten(v.name) + " without a value");
    if (v.pairs.size() == 1 && is_point_code(v.pairs[0].code))
      throw DxfError(line, "header variable " + shorten(v.name) + " holds a point without its Y (group " +
                               std::to_string(v.pairs[0].code + 10) + ")");
  }

  // The variable read between sections whose point may go on ends before the line.
  void end_orphan_point(std::uint64_t line) {
    if (orphan_point_ < 0) return;
    orphan_point_ = -1;
    const DxfHeaderVar& v = orphans_.vars[orphan_var_];
    if (v.pairs.size() == 1)
      throw DxfError(line, "header variable " + shorten(v.name) + " holds a point without its Y (group " +
                               std::to_string(v.pairs[0].code + 10) + ")");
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

  void read_records(DxfSection& s, bool by_record) {
    // Records kept whole keep every text.
    lex_.number_texts = !by_record || to_.number_texts();
    struct Reset {
      Lexer& lex;
      ~Reset() { lex.number_texts = true; }
    } reset{lex_};
    if (by_record)
      if (std::unique_ptr<DxfBatch> first = to_.batch()) return read_in_runs(s, std::move(first));
    if (read_pairs(lex_, buffer_, s, by_record ? &to_ : nullptr, nullptr, 0) != Stop::Ended)
      throw DxfError(lex_.line(), "section " + shorten(s.name) + " is not closed by ENDSEC");
  }

  enum class Stop { Ended, TextEnded, Record };

  // The pairs of a record are gathered in a buffer whose list and texts are reused. A section
  // read by record hands the buffer on (to the receiver, or to a batch); a whole section keeps
  // each record at its exact size (growing millions of small lists pair by pair fragments the
  // heap). Reads to the section's ENDSEC, to the end of the text, or (with stop_after) to the
  // first record that starts more than stop_after bytes on.
  static Stop read_pairs(Lexer& lex, DxfRecord& r, DxfSection& s, DxfReceiver* to, DxfBatch* batch,
                         std::uint64_t stop_after) {
    std::size_t n = 0;
    bool open = false;
    const std::uint64_t from = lex.consumed();
    std::size_t have = r.pairs.size();  // pairs in the buffer, each with its number
    r.numbers.resize(have);
    // The buffer grows rarely: only its first records and the longest ones make it grow.
    auto grow = [&]() __attribute__((noinline)) {
      r.pairs.emplace_back();
      r.numbers.emplace_back();
      ++have;
    };
    auto add = [&](int code, std::uint64_t number) __attribute__((always_inline))->std::string& {
      if (n == have) [[unlikely]]
        grow();
      r.numbers[n] = number;
      DxfPair& at = r.pairs[n++];
      at.code = code;
      return at.value;
    };
    auto close = [&] {
      if (!open) return;
      open = false;
      r.pairs.resize(n);
      r.numbers.resize(n);
      n = 0;
      if (to) {
        to->record(r, lex.bytes_left());
      } else if (batch) {
        batch->record(r);
      } else {
        DxfRecord& kept = s.records.emplace_back();
        kept.line = r.line;
        kept.pairs.reserve(r.pairs.size());
        for (DxfPair& q : r.pairs) kept.pairs.push_back({q.code, std::move(q.value)});
      }
      // The receiver may have taken the buffer's pairs away.
      have = r.pairs.size();
      r.numbers.resize(have);
    };
    RawPair p;
    for (;;) {
      if (stop_after > 0 && lex.consumed() - from > stop_after && lex.record_next()) {
        close();
        return Stop::Record;
      }
      if (!lex.next(p)) break;
      if (is_zero(p, "ENDSEC")) {
        close();
        return Stop::Ended;
      }
      if (p.code == 0) {
        // A section or the file cannot begin inside a section: this one was never closed, and
        // written back the record would open a section within it.
        if (p.value == "SECTION" || p.value == "EOF")
          throw DxfError(p.line, "section " + shorten(s.name) + " is not closed by ENDSEC before its \"0 " +
                                     std::string(p.value) + "\"");
        close();
        open = true;
        r.line = p.line;
        add(0, 0).assign(p.value);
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
      if (p.plain) {
        std::string& value = add(p.code, p.number);
        value.clear();
        // Appended, not assigned: the buffer is reused and the text is not its own.
        if (!p.numeric || lex.number_texts) value.append(p.value);
      } else {
        lex.decode(p.value, add(p.code, p.number));
      }
    }
    close();
    return Stop::TextEnded;
  }

  // A section whose records the receiver takes in batches: runs of the text are cut off here and
  // read on other threads, each into its batch, while the next run is cut; the batches go back to
  // the receiver in order. Where a run cannot be cut (near the end of the section or the file),
  // the records are read here, pair by pair, once the batches before them are taken.
  void read_in_runs(DxfSection& s, std::unique_ptr<DxfBatch> first) {
    constexpr std::size_t kRun = 256 << 10;
    Runs runs(*this, s, std::move(first));
    for (;;) {
      std::string text = runs.spare_text();
      std::uint64_t line_before = 0;
      if (lex_.cut_run(kRun, text, line_before)) {
        runs.add(std::move(text), line_before, lex_.bytes_left());
        continue;
      }
      runs.take_all();
      const Stop stop = read_pairs(lex_, buffer_, s, &to_, nullptr, kRun);
      if (stop == Stop::Ended) return;
      if (stop == Stop::TextEnded)
        throw DxfError(lex_.line(), "section " + shorten(s.name) + " is not closed by ENDSEC");
    }
  }

  // The runs on their way: read by a few threads of their own, at most two for each ahead of
  // the receiver.
  class Runs {
   public:
    Runs(Parser& parser, DxfSection& s, std::unique_ptr<DxfBatch> first)
        : parser_(parser), section_(s), spare_(std::move(first)) {}
    ~Runs() {
      {
        std::lock_guard<std::mutex> lock(m_);
        quit_ = true;
        cv_.notify_all();
      }
      for (std::thread& t : threads_) t.join();
    }
    Runs(const Runs&) = delete;
    Runs& operator=(const Runs&) = delete;

    // A run's text and batch are used again once the receiver has taken it.
    std::string spare_text() {
      if (spare_runs_.empty()) return {};
      return std::move(spare_runs_.back()->text);
    }

    void add(std::string text, std::uint64_t line_before, std::uint64_t bytes_left) {
      std::unique_ptr<Run> run;
      if (!spare_runs_.empty()) {
        run = std::move(spare_runs_.back());
        spare_runs_.pop_back();
        *run = Run{{}, 0, 0, std::move(run->batch), nullptr, false, false};
      } else {
        run = std::make_unique<Run>();
        run->batch = spare_ ? std::move(spare_) : parser_.to_.batch();
      }
      run->text = std::move(text);
      run->line_before = line_before;
      run->bytes_left = bytes_left;
      if (!run->batch) throw DxfError(line_before + 1, "the reader of section " + section_.name + " took no batch");
      if (!started_) start();
      if (threads_.empty()) {
        read(*run);
        give(std::move(run));
        return;
      }
      std::unique_lock<std::mutex> lock(m_);
      // The oldest runs that are read go to the receiver; no more than two a thread are on their way.
      for (;;) {
        while (!queue_.empty() && queue_.front()->done) {
          std::unique_ptr<Run> done = std::move(queue_.front());
          queue_.pop_front();
          lock.unlock();
          give(std::move(done));
          lock.lock();
        }
        if (queue_.size() < 2 * threads_.size()) break;
        cv_.wait(lock);
      }
      queue_.push_back(std::move(run));
      cv_.notify_all();
    }

    // Every run on its way goes to the receiver.
    void take_all() {
      std::unique_lock<std::mutex> lock(m_);
      while (!queue_.empty()) {
        cv_.wait(lock, [this] { return queue_.front()->done; });
        std::unique_ptr<Run> done = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        give(std::move(done));
        lock.lock();
      }
    }

   private:
    void start() {
      started_ = true;
      const unsigned workers = std::clamp(sys::UsableProcessors(), 1u, 5u) - 1;
      for (unsigned k = 0; k < workers; ++k) {
        try {
          threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
          break;  // fewer threads, or none: the runs are then read on the reading thread
        }
      }
    }

    struct Run {
      std::string text;
      std::uint64_t line_before = 0, bytes_left = 0;
      std::unique_ptr<DxfBatch> batch;
      std::exception_ptr error;
      bool taken = false;  // by a thread that reads it
      bool done = false;
    };

    void read(Run& run) const {
      try {
        Source src(run.text);
        Lexer lex(src, parser_.lex_.limits(), parser_.lex_, run.line_before);
        DxfRecord buffer;
        read_pairs(lex, buffer, section_, nullptr, run.batch.get(), 0);
      } catch (...) {
        run.error = std::current_exception();
      }
    }

    // A run read goes to the receiver, with what went wrong in it.
    void give(std::unique_ptr<Run> run) {
      parser_.to_.take(*run->batch, run->bytes_left);
      if (run->error) std::rethrow_exception(run->error);
      spare_runs_.push_back(std::move(run));
    }

    void work() {
      std::unique_lock<std::mutex> lock(m_);
      for (;;) {
        Run* next = nullptr;
        cv_.wait(lock, [&] {
          for (auto& r : queue_)
            if (!r->taken) {
              next = r.get();
              return true;
            }
          return quit_;
        });
        if (!next) return;
        next->taken = true;
        lock.unlock();
        read(*next);
        lock.lock();
        next->done = true;
        cv_.notify_all();
      }
    }

    Parser& parser_;
    DxfSection& section_;
    std::unique_ptr<DxfBatch> spare_;
    std::vector<std::unique_ptr<Run>> spare_runs_;  // taken by the receiver
    std::vector<std::thread> threads_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::unique_ptr<Run>> queue_;
    bool started_ = false;
    bool quit_ = false;
  };

  Lexer lex_;
  DxfReceiver& to_;
  DxfRecord buffer_;
  bool utf8_version_ = false;
  DxfSection orphans_;          // header variables found outside the HEADER section, not yet delivered
  int orphan_point_ = -1;       // the X code of the point the last of them holds, while it may go on
  std::size_t orphan_var_ = 0;  // where that one stands in orphans_
  std::vector<std::pair<std::uint64_t, std::string>> pending_;  // warnings held back by flush_pending()
};

// Keeps every section whole.
class Collector : public DxfReceiver {
 public:
  bool by_record(std::string_view) override { return false; }
  void record(DxfRecord&, std::uint64_t) override {}
  void section(DxfSection&& s) override {
    if (DxfSection* header = s.name == "HEADER" ? file.section("HEADER") : nullptr) {
      for (DxfHeaderVar& v : s.vars) {
        auto same = std::find_if(header->vars.begin(), header->vars.end(),
                                 [&](const DxfHeaderVar& old) { return old.name == v.name; });
        if (same != header->vars.end())
          *same = std::move(v);
        else
          header->vars.push_back(std::move(v));
      }
      return;
    }
    file.sections.push_back(std::move(s));
  }
  void warning(std::uint64_t line, const std::string& text) override {
    file.warnings.push_back(DxfError(line, text).what());
  }
  DxfFile file;
};

constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

bool is_binary(std::string_view head) { return head.substr(0, kBinarySentinel.size()) == kBinarySentinel; }

// A binary DXF file holds the same pairs as the text form: each group code as a number (one byte
// up to R12, with 255 before a two-byte code; two bytes from R13 on), then its value by the kind
// of the code (little-endian numbers, texts ended by a zero byte, binary chunks after a length
// byte). It is turned into the text form, so that every value goes through the checks of the text
// reader; the lines that messages name are those of that text, two a pair.
std::string binary_to_text(std::string_view data, const DxfReadLimits& limits) {
  std::size_t i = kBinarySentinel.size();
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(data[at]); };
  auto cut = [&](const char* what) {
    return DxfError(0, "binary DXF: the file ends inside " + std::string(what) + " at byte " + std::to_string(i));
  };
  // The first record is a SECTION or a comment: its code tells the width of every code.
  const bool one_byte_codes = i + 1 < data.size() && ((byte(i) == 0 && byte(i + 1) != 0) || byte(i) == 255);
  auto little = [&](std::size_t n, const char* what) {
    if (data.size() - i < n) throw cut(what);
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < n; ++k) v |= std::uint64_t(byte(i + k)) << (8 * k);
    i += n;
    return v;
  };
  std::string out;
  out.reserve(std::min<std::size_t>(data.size() * 2, limits.max_file_bytes));
  char num[kNumberChars];
  while (i < data.size()) {
    const std::size_t at = i;
    int code = 0;
    if (one_byte_codes) {
      code = static_cast<int>(little(1, "a group code"));
      if (code == 255) code = static_cast<int>(static_cast<std::int16_t>(little(2, "a group code")));
    } else {
      code = static_cast<int>(static_cast<std::int16_t>(little(2, "a group code")));
    }
    out += std::to_string(code);
    out += '\n';
    switch (kind_of_code(code)) {
      case DxfKind::Invalid:
        throw DxfError(0, "binary DXF: group code " + std::to_string(code) + " at byte " + std::to_string(at) +
                              " is not a DXF group code");
      case DxfKind::Real: {
        const std::uint64_t bits = little(8, "a number");
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
          throw DxfError(0, "binary DXF: group code " + std::to_string(code) + " at byte " + std::to_string(at) +
                                " holds no finite number");
        out += format_real(v, num);
        break;
      }
      case DxfKind::Int16: out += std::to_string(static_cast<std::int16_t>(little(2, "an integer"))); break;
      case DxfKind::Int32: out += std::to_string(static_cast<std::int32_t>(little(4, "an integer"))); break;
      case DxfKind::Int64: out += std::to_string(static_cast<std::int64_t>(little(8, "an integer"))); break;
      case DxfKind::Bool: out += std::to_string(little(1, "a flag")); break;
      case DxfKind::Binary: {
        const std::size_t n = little(1, "binary data");
        if (data.size() - i < n) throw cut("binary data");
        static const char kHex[] = "0123456789ABCDEF";
        for (std::size_t k = 0; k < n; ++k) {
          out += kHex[byte(i + k) >> 4];
          out += kHex[byte(i + k) & 15];
        }
        i += n;
        break;
      }
      default: {
        const std::size_t end = data.find('\0', i);
        if (end == std::string_view::npos) throw cut("a text");
        const std::string_view text = data.substr(i, end - i);
        if (text.find_first_of("\r\n") != std::string_view::npos)
          throw DxfError(0, "binary DXF: the text of group code " + std::to_string(code) + " at byte " +
                                std::to_string(at) + " holds a line break");
        out += text;
        i = end + 1;
        if (code == 0 && text == "EOF") i = data.size();  // what follows the end is not read
        break;
      }
    }
    out += '\n';
    if (out.size() > limits.max_file_bytes)
      throw DxfError(0, "file larger than " + std::to_string(limits.max_file_bytes) + " bytes as text");
  }
  return out;
}

void parse(std::string_view text, const DxfReadLimits& limits, DxfReceiver& to) {
  if (text.size() > limits.max_file_bytes)
    throw DxfError(0, "file larger than " + std::to_string(limits.max_file_bytes) + " bytes");
  if (is_binary(text)) {
    const std::string converted = binary_to_text(text, limits);
    Source src(converted);
    Parser(src, limits, to).run();
    return;
  }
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
  char head[kBinarySentinel.size()];
  const ssize_t got = ::pread(fd, head, sizeof head, 0);
  if (got == static_cast<ssize_t>(sizeof head) && is_binary(std::string_view(head, sizeof head))) {
    // Binary files are read whole and turned into text.
    std::string data(size, '\0');
    std::size_t have = 0;
    while (have < data.size()) {
      ssize_t n = ::pread(fd, data.data() + have, data.size() - have, static_cast<off_t>(have));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw DxfError(0, path + ": " + std::strerror(errno));
      if (n == 0) break;
      have += static_cast<std::size_t>(n);
    }
    data.resize(have);
    parse(data, limits, to);
    return;
  }
  Source src(fd, path, size, limits.max_line_bytes);
  Parser(src, limits, to).run();
}

DxfFile read_dxf(const std::string& path, const DxfReadLimits& limits) {
  Collector c;
  read_dxf(path, c, limits);
  return std::move(c.file);
}

}  // namespace cadfiles
