/*
 * Checks format_label against a table: both ends of the number range, the values just outside it,
 * and prefixes with a space or hyphen.
 */
#include <gtest/gtest.h>

#include "example/labels/label_text.h"

TEST(LabelText, NumbersAndPrefixes) {
  struct Case {
    const char* prefix;
    int number;
    const char* label;
  };
  // An empty prefix is accepted and leaves the hyphen in front, "-012".
  const Case cases[] = {
      {"W", 7, "W-007"}, {"W", 0, "W-000"}, {"EW2", 999, "EW2-999"}, {"", 12, "-012"},
      {"W", 1000, ""},   {"W", -1, ""},     {"W 1", 5, ""},          {"W-", 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(example::format_label(c.prefix, c.number), c.label) << c.prefix << c.number;
}
