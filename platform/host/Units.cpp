#include "Units.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace host {
namespace {

// The value of a run of decimal digits the formatter or the parser has itself checked (at most
// 15, so it fits); from_chars reads them whole.
std::int64_t digits_value(std::string_view digits) {
  std::int64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The shortest decimal digits of |v| > 0 and the exponent of the first digit: v = 0.D * 10^(e+1).
void shortest_digits(double v, std::string& digits, int& exp10) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::abs(v), std::chars_format::scientific);
  std::string s(buf, p);
  auto epos = s.find('e');
  std::string mant = s.substr(0, epos);
  // The exponent to_chars wrote ("e+05", "e-12"): its sign, then its digits.
  const std::string e = s.substr(epos + 1);
  const bool below = !e.empty() && e[0] == '-';
  exp10 =
      static_cast<int>(digits_value(std::string_view(e).substr(!e.empty() && (e[0] == '-' || e[0] == '+') ? 1 : 0)));
  if (below) exp10 = -exp10;
  digits.clear();
  for (char c : mant)
    if (c != '.') digits += c;
}

// Adds one unit in the last place of a digit string; answers true when it grew by a digit.
bool increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// |v| rounded to `places` decimals: integer digits and exactly `places` fraction digits.
void round_fixed(double v, int places, std::string& ip, std::string& fp) {
  ip = "0";
  fp.assign(static_cast<std::size_t>(places), '0');
  if (v == 0) return;
  std::string d;
  int e = 0;
  shortest_digits(v, d, e);
  // Digits of the number written with `places` decimals, before rounding: position of the
  // decimal point is e + 1 digits from the start of d.
  long keep = static_cast<long>(e) + 1 + places;  // digits of d that survive
  std::string all;                                // integer and fraction digits together
  bool round_up = false;
  if (keep < 0) {
    all = "";
  } else if (keep >= static_cast<long>(d.size())) {
    all = d + std::string(static_cast<std::size_t>(keep) - d.size(), '0');
  } else {
    all = d.substr(0, static_cast<std::size_t>(keep));
    round_up = d[static_cast<std::size_t>(keep)] >= '5';
  }
  // Leading zeros so that the string holds at least places + 1 digits.
  if (static_cast<long>(all.size()) < places + 1) all.insert(0, static_cast<std::size_t>(places + 1) - all.size(), '0');
  if (round_up) increment(all);
  ip = all.substr(0, all.size() - static_cast<std::size_t>(places));
  fp = all.substr(all.size() - static_cast<std::size_t>(places));
  std::size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? "0" : ip.substr(nz);
}

bool all_zero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

std::string scientific(double v, int prec) {
  if (v == 0) return (prec > 0 ? "0." + std::string(static_cast<std::size_t>(prec), '0') : "0") + "E+00";
  std::string d;
  int e = 0;
  shortest_digits(v, d, e);
  std::size_t keep = static_cast<std::size_t>(prec) + 1;
  bool up = d.size() > keep && d[keep] >= '5';
  if (d.size() > keep)
    d.resize(keep);
  else
    d.append(keep - d.size(), '0');
  if (up && increment(d)) {
    d.pop_back();
    ++e;
  }
  std::string out = (v < 0 ? "-" : "") + d.substr(0, 1);
  if (prec > 0) out += "." + d.substr(1);
  out += e < 0 ? "E-" : "E+";
  int ae = std::abs(e);
  if (ae < 10) out += '0';
  out += std::to_string(ae);
  return out;
}

std::string decimal(double v, int prec, int dimzin) {
  std::string ip, fp;
  round_fixed(v, prec, ip, fp);
  bool zero = all_zero(ip) && all_zero(fp);
  if (dimzin & 8)
    while (!fp.empty() && fp.back() == '0') fp.pop_back();
  if ((dimzin & 4) && ip == "0" && !fp.empty()) ip.clear();
  std::string out = ip;
  if (!fp.empty()) out += "." + fp;
  if (out.empty()) out = "0";
  return (v < 0 && !zero ? "-" : "") + out;
}

struct FeetInch {
  bool show_feet = true, show_inches = true;
};

FeetInch suppress(bool feet_zero, bool inches_zero, int dimzin) {
  FeetInch f;
  int z = dimzin & 3;
  if (feet_zero && (z == 0 || z == 3)) f.show_feet = false;
  if (inches_zero && (z == 0 || z == 2)) f.show_inches = false;
  if (!f.show_feet && !f.show_inches) f.show_inches = true;  // zero: 0"
  return f;
}

std::string join_feet(bool negative, std::int64_t feet, const std::string& inches, FeetInch f, int unitmode) {
  std::string out = negative ? "-" : "";
  if (f.show_feet) {
    out += std::to_string(feet) + "'";
    if (f.show_inches) out += unitmode == 1 ? "" : "-";
  }
  if (f.show_inches) out += inches + "\"";
  return out;
}

std::optional<std::string> engineering(double v, int prec, const UnitSettings& s) {
  std::string ip, fp;
  round_fixed(v, prec, ip, fp);
  if (ip.size() > 15) return std::nullopt;
  std::int64_t whole = digits_value(ip);
  std::int64_t feet = whole / 12, inch = whole % 12;
  bool zero = whole == 0 && all_zero(fp);
  FeetInch f = suppress(feet == 0, inch == 0 && all_zero(fp), s.dimzin);
  std::string inches = std::to_string(inch) + (prec > 0 ? "." + fp : "");
  return join_feet(v < 0 && !zero, feet, inches, f, s.unitmode);
}

struct Fraction {
  std::int64_t whole = 0, num = 0, den = 1;
};

std::optional<Fraction> to_fraction(double v, int prec) {
  std::int64_t den = std::int64_t(1) << prec;
  double scaled = std::floor(std::abs(v) * static_cast<double>(den) + 0.5);
  if (scaled > 9e15) return std::nullopt;
  auto n = static_cast<std::int64_t>(scaled);
  Fraction f;
  f.whole = n / den;
  f.num = n % den;
  f.den = den;
  if (f.num) {
    std::int64_t g = std::gcd(f.num, f.den);
    f.num /= g;
    f.den /= g;
  }
  return f;
}

std::string fraction_text(const Fraction& f) { return std::to_string(f.num) + "/" + std::to_string(f.den); }

std::optional<std::string> architectural(double v, int prec, const UnitSettings& s) {
  auto fr = to_fraction(v, prec);
  if (!fr) return std::nullopt;
  std::int64_t feet = fr->whole / 12, inch = fr->whole % 12;
  bool zero = fr->whole == 0 && fr->num == 0;
  FeetInch f = suppress(feet == 0, inch == 0 && fr->num == 0, s.dimzin);
  std::string inches;
  if (fr->num == 0)
    inches = std::to_string(inch);
  else if (inch == 0 && !f.show_feet)
    inches = fraction_text(*fr);
  else
    inches = std::to_string(inch) + (s.unitmode == 1 ? "-" : " ") + fraction_text(*fr);
  return join_feet(v < 0 && !zero, feet, inches, f, s.unitmode);
}

std::optional<std::string> fractional(double v, int prec, const UnitSettings& s) {
  auto fr = to_fraction(v, prec);
  if (!fr) return std::nullopt;
  bool zero = fr->whole == 0 && fr->num == 0;
  std::string out;
  if (fr->num == 0)
    out = std::to_string(fr->whole);
  else if (fr->whole == 0)
    out = fraction_text(*fr);
  else
    out = std::to_string(fr->whole) + (s.unitmode == 1 ? "-" : " ") + fraction_text(*fr);
  return (v < 0 && !zero ? "-" : "") + out;
}

// ---- parsing ----

class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}
  bool done() const { return i_ >= s_.size(); }
  char peek() const { return done() ? '\0' : s_[i_]; }
  bool eat(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  void blanks() {
    while (peek() == ' ' || peek() == '\t') ++i_;
  }
  // A plain decimal number without sign: digits with an optional fraction, or ".5".
  std::optional<double> number(bool allow_exponent) {
    std::size_t start = i_;
    while (std::isdigit(static_cast<unsigned char>(peek()))) ++i_;
    if (peek() == '.') {
      ++i_;
      while (std::isdigit(static_cast<unsigned char>(peek()))) ++i_;
    }
    if (i_ == start || (i_ == start + 1 && s_[start] == '.')) {
      i_ = start;
      return std::nullopt;
    }
    if (allow_exponent && (peek() == 'e' || peek() == 'E')) {
      std::size_t save = i_++;
      if (peek() == '+' || peek() == '-') ++i_;
      if (!std::isdigit(static_cast<unsigned char>(peek()))) i_ = save;
      while (std::isdigit(static_cast<unsigned char>(peek()))) ++i_;
    }
    double v = 0;
    std::string_view t = s_.substr(start, i_ - start);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
  }
  // "n/d" with whole numbers.
  std::optional<double> fraction() {
    std::size_t start = i_;
    auto n = integer();
    if (n && eat('/')) {
      auto d = integer();
      if (d && *d != 0) return static_cast<double>(*n) / static_cast<double>(*d);
    }
    i_ = start;
    return std::nullopt;
  }
  std::size_t pos() const { return i_; }
  void seek(std::size_t p) { i_ = p; }

 private:
  std::optional<std::int64_t> integer() {
    std::size_t start = i_;
    while (std::isdigit(static_cast<unsigned char>(peek()))) ++i_;
    if (i_ == start || i_ - start > 15) {
      i_ = start;
      return std::nullopt;
    }
    return digits_value(s_.substr(start, i_ - start));
  }
  std::string_view s_;
  std::size_t i_ = 0;
};

// Inches: "5", "5.5", "5 1/2", "5-1/2", "1/2".
std::optional<double> inches(Scanner& sc) {
  if (auto f = sc.fraction()) return f;
  auto whole = sc.number(false);
  if (!whole) return std::nullopt;
  std::size_t save = sc.pos();
  if (sc.eat('-') || sc.eat(' ')) {
    sc.blanks();
    if (auto f = sc.fraction()) return *whole + *f;
    sc.seek(save);
  }
  return whole;
}

std::optional<double> feet_inches(std::string_view text) {
  Scanner sc(text);
  sc.blanks();
  bool negative = sc.eat('-');
  if (!negative) sc.eat('+');
  sc.blanks();
  double total = 0;
  std::size_t start = sc.pos();
  auto first = sc.number(true);
  if (first && sc.eat('\'')) {
    total = *first * 12;
    sc.blanks();
    if (sc.eat('-')) sc.blanks();
    if (!sc.done()) {
      auto in = inches(sc);
      if (!in) return std::nullopt;
      sc.eat('"');
      total += *in;
    }
  } else {
    sc.seek(start);
    auto in = inches(sc);
    if (!in) return std::nullopt;
    sc.eat('"');
    total = *in;
  }
  sc.blanks();
  if (!sc.done()) return std::nullopt;
  return negative ? -total : total;
}

std::optional<double> plain_number(std::string_view text) {
  Scanner sc(text);
  sc.blanks();
  bool negative = sc.eat('-');
  if (!negative) sc.eat('+');
  auto v = sc.number(true);
  sc.blanks();
  if (!v || !sc.done()) return std::nullopt;
  return negative ? -*v : *v;
}

std::optional<double> fraction_number(std::string_view text) {
  Scanner sc(text);
  sc.blanks();
  bool negative = sc.eat('-');
  if (!negative) sc.eat('+');
  auto v = inches(sc);
  sc.blanks();
  if (!v || !sc.done()) return std::nullopt;
  return negative ? -*v : *v;
}

}  // namespace

std::string fixed_decimals(double value, int places) {
  std::string ip, fp;
  round_fixed(value, places, ip, fp);
  bool zero = all_zero(ip) && all_zero(fp);
  return (value < 0 && !zero ? "-" : "") + ip + (places > 0 ? "." + fp : "");
}

std::optional<std::string> real_to_text(double v, int mode, int prec, const UnitSettings& s) {
  if (!std::isfinite(v) || prec < 0 || prec > 15) return std::nullopt;
  if ((mode == 4 || mode == 5) && prec > 8) return std::nullopt;
  std::optional<std::string> out;
  switch (mode) {
    case 1: out = scientific(v, prec); break;
    case 2: out = decimal(v, prec, s.dimzin); break;
    case 3: out = engineering(v, prec, s); break;
    case 4: out = architectural(v, prec, s); break;
    case 5: out = fractional(v, prec, s); break;
    default: return std::nullopt;
  }
  if (!out || out->size() > 63) out = scientific(v, prec > 12 ? 12 : prec);
  return out;
}

std::optional<double> text_to_distance(std::string_view text, int mode) {
  switch (mode) {
    case 1:
    case 2: return plain_number(text);
    case 3:
    case 4: return feet_inches(text);
    case 5: return fraction_number(text);
    default: return std::nullopt;
  }
}

}  // namespace host
