#include <gtest/gtest.h>

#include <cstring>

#include "CommonTestSupport.h"
#include "common/data_records.h"
#include "common/tests/output_records.h"

TEST(Records, FieldsAsRead) {
  struct Case {
    const char* record;
    int n;
    const char* field;
  };
  const Case cases[] = {
      {"A B C EOL", 0, "A"},     {"A B C EOL", 3, "EOL"},
      {"A B C EOL", 4, ""},      {"", 0, ""},
      {"A \"x y\" B", 1, "x y"}, {"A \"x y\" B", 2, "B"},
      {"|x y|z w|", 0, "x y"},   {"|x y|z w|", 1, "z w"},
      {"A (x y) B", 1, "x y"},   {"(1 2 3)", 0, "1 2 3"},
      {"A  B", 1, "B"},          {"A \"\" B", 1, " "},
      {"A B\\C D", 1, "BC"},     {"A \"x y B C", 1, ""},
      // An unclosed quote is an empty field; the words after it are still read, none is lost.
      {"A \"x y B C", 2, "x"},   {"A \"x y B C", 5, "C"},
      {"A|B C", 1, ""},  // a bar inside a field opens a quote that does not close
  };
  for (const Case& c : cases) EXPECT_EQ(get_record_field(c.record, c.n), c.field) << c.record << " #" << c.n;
}

TEST(Records, RewritingAField) {
  struct Case {
    const char* record;
    const char* value;
    int n;
    const char* result;
  };
  const Case cases[] = {
      {"A B C EOL", "Z", 1, "A Z C EOL"},
      {"A B C EOL", "Z", 4, "A B C EOL Z"},
      {"A B C EOL", "Z", 6, "A B C EOL"},
      {"A B C EOL", "x y", 1, "A \"x y\" C EOL"},
      {"|p q|r s|", "Z", 0, "Z \"r s\""},
      {"A (p q) EOL", "Z", 0, "Z \"p q\" EOL"},
      {"(1 2 3)", "9", 1, "(1 9 3)"},
      {"A () C", "Z", 2, "A () Z"},
      // Values that would move or drop the fields after them keep their place.
      {"A B C EOL", "", 1, "A \"\" C EOL"},
      {"A B C EOL", "say \"hi\"", 1, "A \"say 'hi'\" C EOL"},
      {"A B C EOL", "a|b", 1, "A a/b C EOL"},
      {"A B C EOL", "f(x y)", 1, "A \"f[x y]\" C EOL"},
      {"A B C EOL", "c:\\dir\\", 1, "A c:/dir/ C EOL"},
      {"A B C EOL", "ZXCV", 1, "A ZXCV C EOL"},
      {"A B C EOL", "", 4, "A B C EOL"},
  };
  for (const Case& c : cases) {
    std::string r = c.record;
    set_record_field(r, c.value, c.n);
    EXPECT_EQ(r, c.result) << c.record << " <- \"" << c.value << "\" at " << c.n;
    // The fields after the one rewritten read as they did.
    for (int i = c.n + 1; i < 4; ++i) {
      if (std::string(c.record).find('(') != std::string::npos) continue;
      EXPECT_EQ(get_record_field(r, i), get_record_field(c.record, i)) << c.record << " field " << i;
    }
  }
}

using Xdata = HostSession;

namespace {

void make_line(sds_name out) {
  sds_point a = {0, 0, 0}, b = {10, 0, 0};
  sds_resbuf* l = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
  ASSERT_EQ(sds_entmake(l), RTNORM);
  sds_relrb(l);
  ASSERT_EQ(sds_entlast(out), RTNORM);
}

}  // namespace

TEST_F(Xdata, TextsNumbersAndPointsOnEntities) {
  sds_name e;
  make_line(e);
  std::string long_text(1200, 'm');
  set_xdata_text(e, "panel code", "A B C EOL");
  set_xdata_text(e, "detail material", long_text);
  set_xdata_real(e, "zt_len", 1.5);
  sds_point p = {3, 4, 0};
  set_xdata_point(e, "zt_p1", p);
  std::string out = "unchanged";
  EXPECT_TRUE(get_xdata_text(e, out, 1000, "panel code"));
  EXPECT_EQ(out, "A B C EOL");
  EXPECT_TRUE(get_xdata_text(e, out, 1000, "detail material"));
  EXPECT_EQ(out, long_text);
  EXPECT_TRUE(get_xdata_text(e, out, 1000, "zt_len"));
  EXPECT_EQ(out, "1.500000000000");
  double d = 7;
  EXPECT_EQ(get_xdata_real(e, d, 1000, "zt_len"), 1);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(get_xdata_real(e, d, 1000, "nothing"), 0);
  EXPECT_EQ(d, 0);
  // The point application is kept as "tstart" and found under its old name.
  EXPECT_TRUE(has_xdata(e, "tstart"));
  EXPECT_FALSE(has_xdata(e, "zt_p1"));
  sds_point q = {0, 0, 0};
  EXPECT_TRUE(get_xdata_point(e, q, 1011, "zt_p1"));
  EXPECT_EQ(q[1], 4);
  // Nothing there: false and the caller's text untouched; only empty texts: false and empty.
  out = "unchanged";
  EXPECT_FALSE(get_xdata_text(e, out, 1000, "panel load"));
  EXPECT_EQ(out, "unchanged");
  set_xdata_text(e, "panel load", "");
  EXPECT_FALSE(get_xdata_text(e, out, 1000, "panel load"));
  EXPECT_EQ(out, "");
  // Attaching replaces that application's data and leaves the others.
  set_xdata_text(e, "panel code", "D EOL");
  EXPECT_TRUE(get_xdata_text(e, out, 1000, "panel code"));
  EXPECT_EQ(out, "D EOL");
  EXPECT_TRUE(has_xdata(e, "detail material"));
  EXPECT_EQ(h().live_resbufs, 0);
}

TEST_F(Xdata, OnTheLastEntityAndOnMissingOnes) {
  set_xdata_on_last_entity("panel code", "x");  // an empty drawing: nothing happens
  sds_name e;
  make_line(e);
  set_xdata_on_last_entity("panel code", "x");
  std::string out;
  EXPECT_TRUE(get_xdata_text(e, out, 1000, "panel code"));
  sds_name gone = {999999, e[1]};
  set_xdata_text(gone, "panel code", "y");
  EXPECT_FALSE(has_xdata(gone, "panel code"));
  double d = 5;
  EXPECT_EQ(get_xdata_real(gone, d, 1000, "panel code"), 0);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(h().live_resbufs, 0);
  EXPECT_EQ(text_to_real("  12.5mm"), 12.5);
  EXPECT_EQ(text_to_real("-3e2x"), -300);
  EXPECT_EQ(text_to_real("abc"), 0);
}
