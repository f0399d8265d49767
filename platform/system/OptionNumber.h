// A whole number given on a program's command line (a bench's "--runs 5"), read whole: "5x",
// "many", "1e3" or a number outside the option's range is refused naming the option, and the
// program ends with status 1, never running with the leading digits or 0. Header only: the
// benches use it without linking the rest of platform/system.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace sys {

// The option's value, or the refusal on standard error and exit status 1.
inline long WholeOption(const char* Option, const char* Text, long Least, long Most) {
  long Value = 0;
  const char* End = Text ? Text + std::strlen(Text) : nullptr;
  const auto [Stop, Error] =
      Text ? std::from_chars(Text, End, Value) : std::from_chars_result{nullptr, std::errc::invalid_argument};
  if (!Text || Error != std::errc() || Stop != End || Value < Least || Value > Most) {
    std::fprintf(stderr, "%s: \"%s\" is no whole number from %ld to %ld\n", Option, Text ? Text : "", Least, Most);
    std::exit(1);
  }
  return Value;
}

}  // namespace sys
