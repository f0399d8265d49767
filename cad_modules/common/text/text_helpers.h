// The small text helpers every module compares keywords and reads fields with: letter case,
// blanks at the ends and prefixes. Letter case is ASCII only, whatever the process's locale, so
// a keyword reads the same in every module and every test.
#pragma once

#include <string>
#include <string_view>

// ASCII letters in upper case; every other byte unchanged.
std::string upper(std::string text);
// Without the characters of `blanks` at either end; by default every ASCII white space.
std::string trimmed(std::string_view text, std::string_view blanks = " \t\r\n\f\v");
// Case-sensitive.
bool starts_with(std::string_view text, std::string_view prefix);
// Equal when ASCII letter case is ignored.
bool same_text(std::string_view a, std::string_view b);
