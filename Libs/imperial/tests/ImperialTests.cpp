#include "imperial/Imperial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

TEST(Imperial, MillimetresToText) {
  const struct {
    double mm;
    const char* text;
  } cases[] = {
      {0, "0\""},
      {0.79, "0\""},
      {0.79375, "0\""},  // the double nearest 1/32 inch lies just below it
      {0.8, "1/32\""},
      {-0.5, "0\""},  // no sign on a value that shows as zero
      {-25.4, "-1\""},
      {25.4, "1\""},
      {12.7, "1/2\""},
      {304.8, "1'"},
      {330.2, "1' 1\""},
      {317.5, "1'-1/2\""},
      {1000, "3' 3-3/8\""},
      {-1000, "-3' 3-3/8\""},
      {3 * 304.8 + 25.4 / 4, "3'-1/4\""},
      {2 * 304.8 + 11 * 25.4 + 31 * 25.4 / 32, "2' 11-31/32\""},
      {25.4 * 5 / 8, "5/8\""},
      {304.8 * 120, "120'"},
      // Exactly half-way between two thirty-seconds: the even count wins.
      {1.984375, "1/16\""},  // 2.5 -> 2
      {5.953125, "1/4\""},   // 7.5 -> 8
      // Rounding to the nearest thirty-second.
      {25.4 * 0.99, "1\""},
      {304.8 - 0.3, "1'"},
  };
  for (const auto& c : cases) EXPECT_EQ(MMToImpStr(c.mm), c.text) << c.mm;
  EXPECT_THROW(MMToImpStr(NAN), std::domain_error);
  EXPECT_THROW(MMToImpStr(INFINITY), std::domain_error);
}

TEST(Imperial, TextToMillimetres) {
  const struct {
    const char* text;
    double mm;
    bool valid;
  } cases[] = {
      {"5'", 1524, true},
      {"5' 3\"", 1600.2, true},
      {"5'3\"", 1600.2, true},
      {"5' 3-1/2\"", 1612.9, true},
      {"5'-1/2\"", 1536.7, true},
      {"3-1/2\"", 88.9, true},
      {"1/2\"", 12.7, true},
      {"3.5\"", 88.9, true},
      {"-1'", -304.8, true},
      {"-3' 3-3/8\"", -1000.125, true},
      {"1.5/2\"", 25.4, true},      // the numerator rounds to 2
      {"2.5/2\"", 25.4, true},      // ... and 2.5 to the even 2
      {"5' 3\"abc", 1600.2, true},  // text after the inch mark is ignored
      {"1e1\"", 254, true},
      {"5' 3", 1524, false},  // the feet read so far, not valid
      {"5' ", 1524, false},
      {"12", 0, false},
      {"5'-6\"", 0, false},  // a "-" without a fraction
      {"'", 0, false},
      {"\"", 0, false},
      {"", 0, false},
      {"-", 0, false},
      {"x'", 0, false},
      {"5 '", 0, false},  // blanks only before a number
      {"1/0\"", 0, false},
      {"0/0\"", 0, false},
      {"1/\"", 0, false},
      {"inf\"", 0, false},
      {"1e400'", 0, false},
  };
  for (const auto& c : cases) {
    bool valid = !c.valid;
    EXPECT_NEAR(ImpStrToMM(c.text, valid), c.mm, 1e-9) << c.text;
    EXPECT_EQ(valid, c.valid) << c.text;
  }
}

TEST(Imperial, EveryTextReadsBackWithinASixtyFourth) {
  for (double mm = -5000; mm <= 5000; mm += 0.37) {
    if (std::fabs(mm) < 0.79375) continue;  // shown as 0" below a thirty-second
    const std::string text = MMToImpStr(mm);
    bool valid = false;
    const double back = ImpStrToMM(text, valid);
    ASSERT_TRUE(valid) << text;
    ASSERT_LE(std::fabs(back - mm), 25.4 / 64 + 1e-9) << mm << " " << text;
  }
}
