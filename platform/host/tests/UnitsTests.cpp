#include <gtest/gtest.h>

#include <cmath>

#include "HostTestSupport.h"
#include "host/Names.h"
#include "host/SysVars.h"
#include "host/Units.h"

using host::UnitSettings;

namespace {

std::string rtos(double v, int mode, int prec, int dimzin = 0, int unitmode = 0) {
  auto t = host::real_to_text(v, mode, prec, UnitSettings{dimzin, unitmode});
  return t ? *t : "<error>";
}

}  // namespace

TEST(Units, RealToTextInEveryMode) {
  struct Case {
    double v;
    int mode, prec, dimzin, unitmode;
    const char* text;
  };
  const Case cases[] = {
      // scientific
      {17.5, 1, 4, 0, 0, "1.7500E+01"},
      {0, 1, 2, 0, 0, "0.00E+00"},
      {-0.000123456, 1, 3, 0, 0, "-1.235E-04"},
      {9.99996, 1, 3, 0, 0, "1.000E+01"},
      {1e100, 1, 2, 0, 0, "1.00E+100"},
      // decimal, halves away from zero on the number as written
      {17.5, 2, 2, 0, 0, "17.50"},
      {17.5, 2, 4, 0, 0, "17.5000"},
      {2.675, 2, 2, 0, 0, "2.68"},
      {0.125, 2, 2, 0, 0, "0.13"},
      {-0.125, 2, 2, 0, 0, "-0.13"},
      {-0.001, 2, 2, 0, 0, "0.00"},
      {1234.5, 2, 0, 0, 0, "1235"},
      {1.5, 2, 12, 0, 0, "1.500000000000"},
      {0.1 + 0.2, 2, 15, 0, 0, "0.300000000000000"},
      {12.5, 2, 4, 8, 0, "12.5"},
      {12, 2, 4, 8, 0, "12"},
      {0.5, 2, 4, 4, 0, ".5000"},
      {-0.5, 2, 4, 12, 0, "-.5"},
      {0, 2, 4, 12, 0, "0"},
      // engineering: feet and decimal inches
      {17.5, 3, 2, 0, 0, "1'-5.50\""},
      {5.5, 3, 2, 0, 0, "5.50\""},
      {24, 3, 2, 0, 0, "2'"},
      {24, 3, 2, 1, 0, "2'-0.00\""},
      {11.999, 3, 2, 0, 0, "1'"},
      {-17.5, 3, 1, 0, 0, "-1'-5.5\""},
      {0, 3, 2, 0, 0, "0.00\""},
      // architectural: feet and fractional inches
      {17.5, 4, 4, 0, 0, "1'-5 1/2\""},
      {0.5, 4, 4, 0, 0, "1/2\""},
      {12, 4, 4, 0, 0, "1'"},
      {12.5, 4, 4, 0, 0, "1'-0 1/2\""},
      {5.1, 4, 4, 0, 0, "5 1/8\""},
      {1.03125, 4, 4, 0, 0, "1 1/16\""},
      {0.03, 4, 4, 0, 0, "0\""},
      {-17.5, 4, 4, 0, 0, "-1'-5 1/2\""},
      {17.5, 4, 0, 0, 0, "1'-6\""},
      {0.5, 4, 4, 1, 0, "0'-0 1/2\""},
      {12, 4, 4, 1, 0, "1'-0\""},
      {0.5, 4, 4, 2, 0, "0'-0 1/2\""},
      {12, 4, 4, 2, 0, "1'"},
      {0.5, 4, 4, 3, 0, "1/2\""},
      {12, 4, 4, 3, 0, "1'-0\""},
      {17.5, 4, 4, 0, 1, "1'5-1/2\""},
      // fractional
      {17.5, 5, 4, 0, 0, "17 1/2"},
      {0.5, 5, 4, 0, 0, "1/2"},
      {3, 5, 4, 0, 0, "3"},
      {-2.25, 5, 2, 0, 0, "-2 1/4"},
      {17.5, 5, 4, 0, 1, "17-1/2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rtos(c.v, c.mode, c.prec, c.dimzin, c.unitmode), c.text)
        << c.v << " mode " << c.mode << " prec " << c.prec << " dimzin " << c.dimzin;
  for (auto [mode, prec] : {std::pair{0, 2}, {6, 2}, {4, 9}, {2, -1}, {2, 16}})
    EXPECT_EQ(rtos(1, mode, prec), "<error>");
  EXPECT_EQ(rtos(NAN, 2, 2), "<error>");
  EXPECT_EQ(rtos(1e300, 2, 2), "1.00E+300");  // the decimal form would be too long
}

TEST(Units, DistanceTexts) {
  struct Case {
    const char* text;
    int mode;
    double value;  // NAN: not a distance in that mode
  };
  const Case cases[] = {
      {"17.5", 2, 17.5},
      {"-3", 2, -3},
      {".5", 2, 0.5},
      {"1.75E+01", 2, 17.5},
      {" 12 ", 2, 12},
      {"1'-5\"", 2, NAN},
      {"", 2, NAN},
      {"12abc", 2, NAN},
      {"1.7500E+01", 1, 17.5},
      {"1'-5.50\"", 3, 17.5},
      {"1'5.5", 3, 17.5},
      {"5.5\"", 3, 5.5},
      {"2'", 3, 24},
      {"17.5", 3, 17.5},
      {"-1'-5.5\"", 3, -17.5},
      {"1'-5 1/2\"", 4, 17.5},
      {"1'5-1/2\"", 4, 17.5},
      {"5 1/2", 4, 5.5},
      {"1/2\"", 4, 0.5},
      {"1'", 4, 12},
      {"x", 4, NAN},
      {"1/0", 4, NAN},
      {"17 1/2", 5, 17.5},
      {"17-1/2", 5, 17.5},
      {"1/2", 5, 0.5},
      {"17.5", 5, 17.5},
      {"1'", 5, NAN},
      {"17.5", 6, NAN},
  };
  for (const Case& c : cases) {
    auto v = host::text_to_distance(c.text, c.mode);
    if (std::isnan(c.value))
      EXPECT_FALSE(v) << c.text << " mode " << c.mode;
    else
      EXPECT_EQ(v.value_or(NAN), c.value) << c.text << " mode " << c.mode;
  }
}

using SdsUnits = HostTest;

TEST_F(SdsUnits, TheDrawingsUnitsAndSuppression) {
  char buf[SDS_MAX_NUMBER];
  ASSERT_EQ(sds_rtos(17.5, -1, -1, buf), RTNORM);  // LUNITS 2, LUPREC 4
  EXPECT_STREQ(buf, "17.5000");
  h().sysvars().set("LUNITS", host::Group::integer(RTSHORT, 4));
  h().sysvars().set("DIMZIN", host::Group::integer(RTSHORT, 1));
  ASSERT_EQ(sds_rtos(0.5, -1, -1, buf), RTNORM);
  EXPECT_STREQ(buf, "0'-0 1/2\"");
  EXPECT_EQ(sds_rtos(1, 7, 2, buf), RTERROR);
  sds_real d = 0;
  ASSERT_EQ(sds_distof("1'-5 1/2\"", -1, &d), RTNORM);
  EXPECT_EQ(d, 17.5);
  d = 42;
  EXPECT_EQ(sds_distof("nonsense", 2, &d), RTERROR);
  EXPECT_EQ(d, 42);
}

// The variables the roof module's drafting commands read: the dimension length factor, the snap
// angle, and the folder of the running program.
TEST_F(SdsUnits, DimensionFactorSnapAngleAndProgramFolder) {
  EXPECT_EQ(h().sysvars().real("DIMLFAC"), 1);
  h().sysvars().set("DIMLFAC", host::Group::real(RTREAL, 0.5));
  EXPECT_EQ(h().sysvars().real("DIMLFAC"), 0.5);
  EXPECT_EQ(h().sysvars().real("SNAPANG"), 0);
  h().sysvars().set("SNAPANG", host::Group::real(RTREAL, 0.5));
  EXPECT_EQ(h().sysvars().real("SNAPANG"), 0.5);
  const std::string exedir = h().sysvars().text("EXEDIR");
  ASSERT_FALSE(exedir.empty());
  EXPECT_EQ(exedir.back(), '/');
}

TEST(Names, MatchingWithoutLetterCase) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"panel trace", "panel trace,panel beam", true},
      {"Panel Beam", "panel trace,panel beam", true},
      {"panel", "panel trace", false},
      {"detail material", "detail *", true},
      {"details", "detail *", false},
      {"ZT_CNC_MARK", "zt_cnc_mark", true},
      {"A12", "A##", true},
      {"A1B", "A##", false},
      {"x", "~x", false},
      {"y", "~x", true},
      {"b", "[abc]", true},
      {"d", "[~abc]", true},
      {"a*b", "a`*b", true},
      {"ab", "a`*b", false},
      {"a-b", "a.b", true},
      {"abc", "a?c", true},
      {"", "*", true},
      {"LINE", "trace,line,circle", true},
      {"lwpolyline", "LWPOLYLINE", true},
      {"x,y", "x`,y", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::wcmatch(c.text, c.pattern), c.match) << c.text << " / " << c.pattern;
    EXPECT_EQ(host::WildcardSet(c.pattern).matches(c.text), c.match) << c.text << " / " << c.pattern;
  }
  EXPECT_FALSE(host::wcmatch("Line", "line", false));
}
