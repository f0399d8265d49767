/*
 * Folds case for ASCII letters only and matches text against wildcard lists byte by byte. A list
 * is split at commas, a leading "~" is taken off each piece, and match_from walks the rest, with
 * match_class for brackets. wcmatch repeats the split for each text; WildcardSet keeps its result
 * and compares pieces without wildcards directly. A pattern must cover the whole text to match.
 */
#include "Names.h"

namespace host {
namespace {

char down(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool same(char a, char b, bool ic) { return ic ? upper_char(a) == upper_char(b) : a == b; }

// Matches a bracket class starting after "[" at p; advances p past "]". A class without its
// closing bracket matches "[" literally.
bool match_class(std::string_view pat, std::size_t& p, char c, bool ic, bool& ok) {
  std::size_t q = p;
  bool negate = q < pat.size() && pat[q] == '~';
  if (negate) ++q;
  bool found = false;
  bool first = true;
  // A "]" right at the start is a member, not the end: "[]a]" takes "]" or "a".
  while (q < pat.size() && (pat[q] != ']' || first)) {
    char lo = pat[q];
    // A "-" just before the closing bracket makes no range: "[a-]" takes "a" or "-".
    if (q + 2 < pat.size() && pat[q + 1] == '-' && pat[q + 2] != ']') {
      char hi = pat[q + 2];
      char cc = ic ? upper_char(c) : c;
      if ((ic ? upper_char(lo) : lo) <= cc && cc <= (ic ? upper_char(hi) : hi)) found = true;
      q += 3;
    } else {
      if (same(lo, c, ic)) found = true;
      ++q;
    }
    first = false;
  }
  // p stays where it was, so that match_from can compare the "[" itself and go on after it.
  if (q >= pat.size()) {  // no closing bracket
    ok = false;
    return false;
  }
  p = q + 1;
  ok = true;
  return found != negate;
}

bool match_from(std::string_view pat, std::size_t p, std::string_view s, std::size_t i, bool ic) {
  while (p < pat.size()) {
    char pc = pat[p];
    if (pc == '*') {
      while (p < pat.size() && pat[p] == '*') ++p;
      if (p == pat.size()) return true;
      // Tries the rest of the pattern at each position from here: "a*b" on "axb" fails at "x" and
      // matches at "b".
      for (std::size_t k = i; k <= s.size(); ++k)
        if (match_from(pat, p, s, k, ic)) return true;
      return false;
    }
    if (i >= s.size()) return false;
    char c = s[i];
    switch (pc) {
      case '?': break;
      case '#':
        if (!is_digit(c)) return false;
        break;
      case '@':
        if (!is_alpha(c)) return false;
        break;
      case '.':
        if (is_alpha(c) || is_digit(c)) return false;
        break;
      case '`':
        if (p + 1 < pat.size()) ++p;
        if (!same(pat[p], c, ic)) return false;
        break;
      case '[': {
        std::size_t q = p + 1;
        bool ok = false;
        bool m = match_class(pat, q, c, ic, ok);
        if (ok) {
          if (!m) return false;
          // p is already past the class, so the common step at the end is skipped.
          p = q;
          ++i;
          continue;
        }
        if (c != '[') return false;
        break;
      }
      default:
        if (!same(pc, c, ic)) return false;
    }
    ++p;
    ++i;
  }
  // Text left over is a mismatch: "LAY" does not match "LAYER".
  return i == s.size();
}

// The back quote counts as a wildcard because a plain comparison would not take it out of the
// pattern.
bool has_wild(std::string_view p) { return p.find_first_of("*?#@.[`~") != std::string_view::npos; }

// Splits at commas that are not escaped with a back quote.
std::vector<std::string_view> split_alternatives(std::string_view patterns) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= patterns.size(); ++i) {
    if (i < patterns.size() && patterns[i] == '`') {
      // Passes over the escaped character but keeps the quote for match_from: "a`,b,c" gives
      // "a`,b" and "c".
      ++i;
      continue;
    }
    if (i == patterns.size() || patterns[i] == ',') {
      out.push_back(patterns.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

bool match_one(std::string_view text, std::string_view alt, bool ic) {
  bool negate = !alt.empty() && alt[0] == '~';
  if (negate) alt.remove_prefix(1);
  // A lone "~" leaves an empty pattern and so matches any text but the empty one.
  return match_from(alt, 0, text, 0, ic) != negate;
}

}  // namespace

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = upper_char(c);
  return r;
}

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = down(c);
  return r;
}

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper_char(a[i]) != upper_char(b[i])) return false;
  return true;
}

bool istarts_with(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

bool wcmatch(std::string_view text, std::string_view patterns, bool ignore_case) {
  for (std::string_view alt : split_alternatives(patterns))
    if (match_one(text, alt, ignore_case)) return true;
  return false;
}

WildcardSet::WildcardSet(std::string_view patterns, bool ignore_case) : ignore_case_(ignore_case) {
  // An empty list still gives one piece, the empty pattern, so empty() is false for such a set and
  // it matches only empty text.
  for (std::string_view a : split_alternatives(patterns)) {
    Alt alt;
    alt.negate = !a.empty() && a[0] == '~';
    if (alt.negate) a.remove_prefix(1);
    alt.pattern = std::string(a);
    alt.literal = !has_wild(a);
    alternatives_.push_back(std::move(alt));
  }
}

bool WildcardSet::matches(std::string_view text) const {
  for (const Alt& a : alternatives_) {
    bool m = a.literal ? (ignore_case_ ? iequals(text, a.pattern) : text == a.pattern)
                       : match_from(a.pattern, 0, text, 0, ignore_case_);
    // One piece is enough, so a later piece can let in what a negated one keeps out: "~A*,AB"
    // takes "AB" too.
    if (m != a.negate) return true;
  }
  return false;
}

}  // namespace host
