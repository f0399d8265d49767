#include <gtest/gtest.h>

#include <numbers>

#include "common/host_sysvars.h"
#include "common/tests/CommonTestSupport.h"
#include "common/text/text_functions.h"
#include "common/text/vd_crypt.h"
#include "host/sds.h"

using TextFunctions = HostSession;

TEST_F(TextFunctions, NumbersGoThroughTheHostFormatting) {
  EXPECT_EQ(format_real(2.5, 2, 2), "2.50");
  EXPECT_EQ(format_integer(42, 2, 1), "42.0");
  EXPECT_EQ(reformat_number("12.345", 2, 1), "12.3");
  EXPECT_EQ(reformat_number("", 2, 1), "0.0");                           // a field left out
  for (const char* damaged : {"12.345abc", "9OO", "1,5", "nan", "abc"})  // as it stands, never 0 or 12.3
    EXPECT_EQ(reformat_number(damaged, 2, 1), damaged);
  EXPECT_EQ(round_real(1.26, 1), 1.3);
  EXPECT_EQ(format_real_zero_padded(3.14159, 6, 2), "003.14");
  EXPECT_EQ(flag_to_text(1), "1");
  EXPECT_EQ(flag_to_text(2), "0");
  EXPECT_EQ(flag_to_text(-1), "0");
}

// A machine file's number keeps every decimal whatever the drawing suppresses: DIMZIN 8 drops the
// trailing zeros of the host's conversion, 4 the zero before the point, 12 both.
TEST_F(TextFunctions, FixedNumbersKeepTheirZerosInEveryDrawing) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {{1.9, 2, "1.90"},   {1.5, 2, "1.50"},    {0.5, 1, "0.5"},     {-0.25, 1, "-0.3"},
                        {0.0, 2, "0.00"},   {-0.001, 2, "0.00"}, {4800, 1, "4800.0"}, {123.45, 1, "123.5"},
                        {2.675, 2, "2.68"}, {12.5, 0, "13"},     {0.0, 0, "0"}};
  for (int dimzin : {0, 4, 8, 12}) {
    ASSERT_EQ(set_sysvar_integer("dimzin", dimzin), RTNORM);
    for (const Case& c : cases)
      EXPECT_EQ(format_real_fixed(c.value, c.decimals), c.text) << c.value << " dimzin " << dimzin;
  }
  EXPECT_EQ(format_real(1.9, 2, 2), "1.9");  // the host's own conversion follows the drawing
  set_sysvar_integer("dimzin", 0);
}

// Whole numbers: a half up, and the arithmetic's noise below a millionth taken off before the
// rounding, so that 4162.4999999 (4162.5 worked out) is 4163 as 4162.5 is; a real difference of a
// ten-thousandth is kept.
TEST_F(TextFunctions, WholeNumbersRoundTheNoiseAway) {
  const std::pair<double, const char*> cases[] = {
      {4162.5, "4163"}, {4162.4999999, "4163"}, {8962.4999999999, "8963"}, {4162.4999, "4162"}, {2.4, "2"},
      {0.0, "0"},       {1200, "1200"}};
  for (int dimzin : {0, 8}) {
    ASSERT_EQ(set_sysvar_integer("dimzin", dimzin), RTNORM);
    for (const auto& [value, text] : cases) EXPECT_EQ(format_real_whole(value), text) << value << " dimzin " << dimzin;
  }
  set_sysvar_integer("dimzin", 0);
}

TEST_F(TextFunctions, PaddingAndColumns) {
  struct Case {
    std::string got, want;
  };
  std::string a = "abcdef", b = "xy", c = "xy", out;
  std::string line = "Qty", full = "Long line here";
  const Case cases[] = {
      {pad_with_zeros("7", 3), "007"},
      {pad_with_zeros("12345", 3), "345"},
      {pad_right(a, "|", 3), "abc|"},
      {pad_right(b, "|", 4), "xy  |"},
      {pad_left(out, c, 4), "  xy"},
      {pad_left(out, c, 0), ""},
      {append_right_aligned(line, "12", 8), "Qty   12"},
      {append_right_aligned(full, "12", 8), "Long line here"},
  };
  for (const Case& k : cases) EXPECT_EQ(k.got, k.want);
  EXPECT_EQ(a, "abc|");  // the text argument takes the padded value
  EXPECT_EQ(out, "");
  EXPECT_EQ(line, "Qty   12");
}

TEST_F(TextFunctions, CheckedPaddingRefusesWhatDoesNotFit) {
  struct Case {
    const char* text;
    int width;
    bool fits;
    const char* want;
  };
  const Case cases[] = {{"7", 4, true, "0007"},      {"9999", 4, true, "9999"}, {"12345", 4, false, "kept"},
                        {"10000", 4, false, "kept"}, {"-5", 4, false, "kept"},  {"", 4, false, "kept"},
                        {"3.5", 4, false, "kept"}};
  for (const Case& c : cases) {
    std::string out = "kept";
    EXPECT_EQ(pad_with_zeros_checked(c.text, c.width, out), c.fits) << c.text;
    EXPECT_EQ(out, c.want) << c.text;
  }
}

TEST_F(TextFunctions, StringTableAndDashedTexts) {
  set_string_table({{101, "Select members"}});
  EXPECT_EQ(load_string_resource(101), "Select members");
  EXPECT_EQ(load_string_resource(102), "");
  EXPECT_EQ(text_after_dash("W1-ST@12 rest"), "ST");
  EXPECT_EQ(text_after_dash("plain words"), "plain");
  EXPECT_EQ(text_past_dash("W-W3 x@2"), "W3 x@2");  // the rest kept whole
  EXPECT_EQ(text_past_dash("B1"), "B1");
  set_string_table({});
}

TEST_F(TextFunctions, Lists) {
  std::vector<std::string> names = {"beta", "Alpha", "gamma"};
  EXPECT_EQ(find_string_in_array(names, "ALPHA"), 1);
  EXPECT_EQ(find_string_in_array(names, "delta"), 9999);
  sort_string_array(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "gamma"}));

  std::vector<double> chain = {1.6, 0, 0.8}, apart = {3, 0, 1.5};
  sort_unique_reals(chain, 1);
  sort_unique_reals(apart, 1);
  EXPECT_EQ(chain, (std::vector<double>{0}));
  EXPECT_EQ(apart, (std::vector<double>{0, 1.5, 3}));

  double a = 90, b = 30;
  EXPECT_EQ(order_and_scale_pair(a, b, 10), RTNORM);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 9);
  double out = 0;
  round_up_to_multiple(1201, 600, out);
  EXPECT_EQ(out, 1800);
  round_up_to_multiple(1200, 600, out);
  EXPECT_EQ(out, 1200);
}

TEST_F(TextFunctions, AnglesCompareInRoundedDegrees) {
  const double pi = std::numbers::pi, deg = pi / 180;
  struct Case {
    int got, want;
  };
  const Case cases[] = {
      {angles_equal(0, 2 * pi, 0), 1},
      {angles_equal(10 * deg, 10.4 * deg, 0), 1},
      {angles_equal(10 * deg, 10.4 * deg, 1), 0},
      {angles_parallel(10 * deg, 190 * deg, 0), 1},
      {angles_parallel(190 * deg, 10 * deg, 0), 1},
      {angles_parallel(10 * deg, 100 * deg, 0), 0},
      {angles_parallel_whole(0, pi), 1},
  };
  for (const Case& k : cases) EXPECT_EQ(k.got, k.want);
}

TEST(VdCryptTest, EveryByteValueSurvivesAndTheTextIsHidden) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  VdCrypt crypt;
  std::string text = all;
  crypt.scramble(text);
  EXPECT_EQ(text.size(), all.size());
  EXPECT_NE(text, all);
  crypt.unscramble(text);
  EXPECT_EQ(text, all);
  std::string empty;
  crypt.scramble(empty);
  EXPECT_EQ(empty, "");
}
