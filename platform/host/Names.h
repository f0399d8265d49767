// Name comparison of the host: names of layers, linetypes, applications, symbols, entity types,
// table records, commands and settings keys compare without letter case (ASCII letters; other
// bytes compare as they are). Patterns follow the host's wildcard rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// An ASCII letter in upper case; any other byte as it is.
constexpr char upper_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
std::string upper(std::string_view s);
std::string lower(std::string_view s);
bool iequals(std::string_view a, std::string_view b);
bool istarts_with(std::string_view s, std::string_view prefix);

// Wildcard match of one text against a pattern list:
//   ,  separates alternatives     *  any sequence      ?  any one character
//   #  a digit     @  a letter    .  a character that is neither letter nor digit
//   [..] one of the characters (ranges a-z allowed), [~..] none of them
//   ~  at the start of an alternative: anything that does not match the rest
//   `  takes the next character literally
// Blanks are ordinary characters ("panel trace" is one name).
bool wcmatch(std::string_view text, std::string_view patterns, bool ignore_case = true);

// A pattern list compiled once for many texts (selection filters over large drawings).
class WildcardSet {
 public:
  WildcardSet() = default;
  explicit WildcardSet(std::string_view patterns, bool ignore_case = true);
  bool matches(std::string_view text) const;
  bool empty() const { return alternatives_.empty(); }

 private:
  struct Alt {
    std::string pattern;  // without a leading "~"
    bool negate = false;
    bool literal = false;  // no wildcard characters: plain comparison
  };
  std::vector<Alt> alternatives_;
  bool ignore_case_ = true;
};

}  // namespace host
