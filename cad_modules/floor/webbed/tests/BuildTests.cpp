// The webbed joist build on the floor system of data/: set-out, webs, chords, marks, supports,
// texts and tables, and the records it refuses. The joists are 4000 long with webs 40 wide
// (spacing factor 1), a maximum panel of 600, end webs 50 wide and a standard extension of 100.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "WebbedSession.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/tests/output_records.h"
#include "floor/webbed/zj_build.h"

namespace {

class Build : public WebbedSession {
 protected:
  void SetUp() override {
    WebbedSession::SetUp();
    fresh_drawing();
  }
  // An empty drawing with its border; the library and registry stay.
  void fresh_drawing() {
    host::Host::reset();
    set_sysvar_real("DIMTXT", 50);
    set_sysvar_real("DIMEXO", 10);
    make_border_at_view();
  }
  // Builds the joist; the build object is kept for its lists.
  zj_build& built(const joist& j) {
    EXPECT_TRUE(build_.build(record(j))) << build_.refusal;
    return build_;
  }
  // Positions from the joist's left end.
  std::vector<double> from_left(const std::vector<double>& xs) const {
    std::vector<double> out;
    for (double x : xs) out.push_back(x - build_.bl[0]);
    return out;
  }
  zj_build build_;
};

std::size_t count(const char* type, const char* app) { return entities_with(type, app).size(); }

}  // namespace

// Supports 0 and 4000 with w 40: the list gains 20 and 3980, the two end spans get no webs and
// the span 20-3980 gets n webs of run A = (3960 - (n + 1) 40) / n. Pattern 1: n = ceil(3960 / 600)
// = 7, A = 520, the first from 60 up to 580; pattern 2: 2 ceil(3960 / 1200) = 8; pattern 3 on a
// 500 joist (span 460 < 600): one web falling from 60 at the top to 440 at the bottom.
TEST_F(Build, WebPatternsLayTheirWebsBetweenTheSupports) {
  zj_build& b = built({});
  EXPECT_EQ(b.supports, (std::vector<double>{0, 20, 3980, 4000}));
  EXPECT_EQ(count("TRACE", "zf_web"), 9u);  // two end webs and seven
  const std::vector<double> bottom = from_left(b.bottom_panels), top = from_left(b.top_panels);
  ASSERT_EQ(bottom.size(), 9u);
  EXPECT_DOUBLE_EQ(bottom[0], 25);  // the end webs stand half their width inside the ends
  EXPECT_DOUBLE_EQ(bottom[1], 3975);
  EXPECT_NEAR(bottom[2], 60, 1e-9);
  EXPECT_NEAR(top[2], 580, 1e-9);
  EXPECT_NEAR(bottom[3], 1140, 1e-9);  // the second web falls: bottom at its right end
  EXPECT_NEAR(top[3], 620, 1e-9);
  EXPECT_NEAR(top[8], 3940, 1e-9);  // the last ends w before the span's end

  fresh_drawing();
  zj_build second;
  joist two;
  two.type = "WB25";
  ASSERT_TRUE(second.build(record(two)));
  EXPECT_EQ(count("TRACE", "zf_web"), 10u);

  fresh_drawing();
  zj_build third;
  joist short_one;
  short_one.type = "RA25";  // a prefix of RA2515, found as its own line
  short_one.length = "500";
  short_one.supports = "0 500";
  ASSERT_TRUE(third.build(record(short_one)));
  EXPECT_EQ(get_record_field(third.beam_type, 5), "3");
  EXPECT_EQ(count("TRACE", "zf_web"), 3u);
  ASSERT_EQ(third.bottom_panels.size(), 3u);
  EXPECT_NEAR(third.bottom_panels[2] - third.bl[0], 440, 1e-9);
  EXPECT_NEAR(third.top_panels[2] - third.bl[0], 60, 1e-9);
}

// Webs over supports: none within 100 of the left end or 50 of the right end, and of supports
// less than 100 apart only the first.
TEST_F(Build, SupportWebsStandOverInteriorSupportsApart) {
  struct Case {
    const char* supports;
    std::vector<double> webs;
  } cases[] = {{"0 2000 4000", {2000}}, {"0 2060 2100 4000", {2060}}, {"0 80 4000", {}}, {"4000 3960 0", {}}};
  for (const Case& c : cases) {
    zj_build b;
    joist j;
    j.supports = c.supports;
    ASSERT_TRUE(b.build(record(j)));
    std::vector<double> vertical;
    for (std::size_t i = 2; i < b.bottom_panels.size(); ++i)
      if (std::abs(b.bottom_panels[i] - b.top_panels[i]) < 1e-9)
        vertical.push_back(std::round(b.bottom_panels[i] - b.bl[0]));
    EXPECT_EQ(vertical, c.webs) << c.supports;
  }
}

// Two end webs, one support web and seven inclined webs: ten panel points along each set-out
// line and a fixing circle at each, carrying the FIXING record with 4 fasteners times 1.0.
TEST_F(Build, EveryWebEndGetsAPanelPointAndAFixing) {
  joist j;
  j.supports = "0 3900 4000";  // spans 20-3900 (seven webs) and 3900-3980 (none)
  zj_build& b = built(j);
  EXPECT_EQ(b.bottom_panels.size(), 10u);
  EXPECT_EQ(b.top_panels.size(), 10u);
  const std::vector<found_entity> circles = entities_with("CIRCLE", "zf_part");
  ASSERT_EQ(circles.size(), 20u);
  std::string part;
  get_xdata_text(circles[0].name, part, 1000, "zf_part");
  EXPECT_EQ(get_record_field(part, 4), "4");
  EXPECT_EQ(get_record_field(part, 2), "Tek Screw 10g");
  double radius = 0;
  get_entity_real(circles[0].name, radius, 40);
  EXPECT_EQ(radius, 3);
}

// The chords' lengths and notches by end type; a typed extension counts only where the type uses it.
TEST_F(Build, ChordEndsFollowTheEndTypes) {
  struct Case {
    const char* ends;
    double bottom, top;
    bool bottom_notch_left, top_notch_left, right_notches;
    std::size_t marks;
  } cases[] = {{"0 0 300 300", 4000, 4000, false, false, false, 0},
               {"1 1 0 0", 4200, 4200, true, true, true, 4},
               {"2 0 300 0", 4300, 4100, false, true, false, 1},
               {"3 4 300 200", 4300, 4500, true, false, false, 1}};
  for (const Case& c : cases) {
    fresh_drawing();
    joist j;
    j.ends = c.ends;
    zj_build b;
    ASSERT_TRUE(b.build(record(j))) << b.refusal;
    const std::vector<found_entity> bottom = entities_with("TRACE", "zf_bchord"),
                                    top = entities_with("TRACE", "zf_tchord");
    ASSERT_EQ(bottom.size(), 1u);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_NEAR(get_member_length(bottom[0].name), c.bottom, 1e-9) << c.ends;
    EXPECT_NEAR(get_member_length(top[0].name), c.top, 1e-9) << c.ends;
    EXPECT_EQ(has_xdata(bottom[0].name, "zf_lhnotch"), c.bottom_notch_left) << c.ends;
    EXPECT_EQ(has_xdata(top[0].name, "zf_lhnotch"), c.top_notch_left) << c.ends;
    EXPECT_EQ(has_xdata(bottom[0].name, "zf_rhnotch"), c.right_notches) << c.ends;
    EXPECT_EQ(has_xdata(top[0].name, "zf_rhnotch"), c.right_notches) << c.ends;
    std::size_t marks = 0;
    for (const found_entity& t : entities_with("TEXT", ""))
      if (text_of(t.name) == "n") ++marks;
    EXPECT_EQ(marks, c.marks) << c.ends;
    if (c.top_notch_left) {
      std::string notch;
      get_xdata_text(top[0].name, notch, 1000, "zf_lhnotch");
      EXPECT_EQ(notch, "100");
    }
  }
}

// A raked joist: TR rises D + tan(10 degrees) x L above BR and the top chord's ends lie on the
// line through TL and TR.
TEST_F(Build, ARakedTopChordRunsAlongTheSlope) {
  zj_build b;
  std::string r = record({});
  set_record_field(r, "10", 9);
  set_record_field(r, "1", 10);
  ASSERT_TRUE(b.build(r));
  EXPECT_NEAR(b.tr[1] - b.br[1], 250 + std::tan(10 * M_PI / 180) * 4000, 1e-9);
  const std::vector<found_entity> top = entities_with("TRACE", "zf_tchord");
  ASSERT_EQ(top.size(), 1u);
  sds_point a, c;
  get_entity_point(top[0].name, a, 10);
  get_entity_point(top[0].name, c, 12);
  const double slope = (b.tr[1] - b.tl[1]) / (b.tr[0] - b.tl[0]);
  EXPECT_NEAR(a[1] - b.tl[1], slope * (a[0] - b.tl[0]), 1e-9);
  EXPECT_NEAR(c[1] - b.tl[1], slope * (c[0] - b.tl[0]), 1e-9);
  EXPECT_NEAR(std::hypot(a[0] - b.tl[0], a[1] - b.tl[1]), 100, 1e-9);  // the standard extension
}

// A panel point 1234.6 from the left end reads "1235-" at the bottom and "-1235" at the top; the
// first support gets the FFR symbol and the others RFR, in the order typed.
TEST_F(Build, PanelMarksAndSupportSymbols) {
  set_sysvar_real("DIMTXT", 30);  // the webs beside the support end 40 from it: no mark staggered
  joist j;
  j.supports = "0 1234.6 4000";
  built(j);
  const std::vector<std::string> marks = texts_with("zf_hole_mark");
  EXPECT_NE(std::find(marks.begin(), marks.end(), "1235-"), marks.end());
  EXPECT_NE(std::find(marks.begin(), marks.end(), "-1235"), marks.end());

  for (const char* supports : {"0 4000", "4000 0"}) {
    fresh_drawing();
    joist k;
    k.supports = supports;
    zj_build b;
    ASSERT_TRUE(b.build(record(k)));
    const std::vector<found_entity> symbols = entities_with("LWPOLYLINE", "zf_support");
    ASSERT_EQ(symbols.size(), 2u) << supports;
    for (const found_entity& s : symbols) {
      std::string kind;
      sds_point apex;
      get_xdata_text(s.name, kind, 1000, "zf_support");
      get_entity_point(s.name, apex, 10);
      const bool left = std::abs(apex[0] - b.bl[0]) < 1e-9;
      EXPECT_EQ(kind, left == (supports[0] == '0') ? "FFR" : "RFR") << supports;
    }
  }
}

// Marks closer than DIMTXT (50) are staggered, and a staggered mark leaves no previous one, so
// the next is not. Supports 0, 2000 and 4000: the bottom row holds the end webs (25, 3975), the
// support web (2000) and the spans' webs (runs of 445 with gaps of 40).
TEST_F(Build, CloseMarksAreStaggered) {
  joist j;
  j.supports = "0 2000 4000";
  built(j);
  std::vector<std::string> marks = texts_with("zf_hole_mark");
  ASSERT_EQ(marks.size(), 22u);
  marks.resize(11);  // the bottom row, drawn first
  EXPECT_EQ(marks, (std::vector<std::string>{"25-", "60-----", "990-", "1030-----", "1960-", "2000-----", "2040-",
                                             "2970-", "3010-----", "3940-", "3975-----"}));
}

// The status block, the join texts, the warning of a red status and the tables: quantity 2.6 shows
// 3 and the parts summary counts 18 fixings (nine webs) x 4 fasteners x 2.6 = 187.2, shown 187.
TEST_F(Build, TextsAndTablesOfTheSheet) {
  joist j;
  j.quantity = "2.6";
  j.status = "RED FAILED";
  built(j);
  const std::vector<std::string> data = texts_with("zf_bdata");
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0], "Quantity Required = 3");
  EXPECT_EQ(texts_with("zf_status"), std::vector<std::string>{"Engineering Status = None"});
  std::vector<std::string> texts;
  for (const found_entity& t : entities_with("TEXT", "")) texts.push_back(text_of(t.name));
  for (const char* expected : {"Mark as J1", "Beam Type RA2515", "Joins", "???", "%%uJoist Parts Summary",
                               "%%uJoist Cutting List", "Minimum of 4 fasteners per joint unless marked otherwise"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Joins"), 2);
  const std::vector<std::string> parts = texts_with("zj_part_list");
  EXPECT_NE(std::find(parts.begin(), parts.end(), "187"), parts.end()) << ::testing::PrintToString(parts);
  const std::vector<found_entity> warnings = entities_with("TEXT", "");
  bool warned = false;
  for (const found_entity& t : warnings) {
    std::string layer;
    get_entity_string(t.name, layer, 8);
    if (layer != "Warning_Marker") continue;
    warned = true;
    double height = 0, rotation = 0;
    get_entity_real(t.name, height, 40);
    get_entity_real(t.name, rotation, 50);
    EXPECT_EQ(text_of(t.name), " FAILED");
    EXPECT_EQ(height, 250);
    EXPECT_NEAR(rotation, 30 * M_PI / 180, 1e-9);
  }
  EXPECT_TRUE(warned);

  for (const char* status : {"RED!", "red failed"}) {
    fresh_drawing();
    joist k;
    k.status = status;
    zj_build b;
    ASSERT_TRUE(b.build(record(k)));
    for (const found_entity& t : entities_with("TEXT", "")) {
      std::string layer;
      get_entity_string(t.name, layer, 8);
      EXPECT_NE(layer, "Warning_Marker") << status;
    }
  }
}

// A record is refused, with the reason and nothing drawn, when its quantity is not above 0, its
// beam type or a section is not in the floor system, or the type has no panel length.
TEST_F(Build, ARefusedRecordDrawsNothingAndSaysWhy) {
  struct Case {
    std::string type, quantity, reason;
  } cases[] = {{"RA2515", "0", "quantity required is not above 0"},
               {"RA2515", "-1", "quantity required is not above 0"},
               {"RA251", "1", "the beam type \"RA251\" is not in the floor system \"Pelmorn_CJoist\""},
               {"NOWEB", "1", "has no sectional properties for \"W99\""},
               {"ZEROP", "1", "no depth or maximum panel length above 0"}};
  for (const Case& c : cases) {
    joist j;
    j.type = c.type;
    j.quantity = c.quantity;
    zj_build b;
    EXPECT_FALSE(b.build(record(j))) << c.type;
    EXPECT_NE(b.refusal.find(c.reason), std::string::npos) << b.refusal;
  }
  EXPECT_EQ(count("*", ""), 1u);  // the border alone
  // A number of the record that is no number is refused by name, where "1,5" built one joist's sheet,
  // "4OOO" a joist 4 long and "40OO" a support at 40.
  const struct {
    joist j;
    const char* reason;
  } damaged[] = {
      {{.quantity = "1,5"}, "field 20 (quantity, \"1,5\") that is no number"},
      {{.length = "4OOO"}, "(length, \"4OOO\") that is no number"},
      {{.supports = "0 40OO"}, "the supports of the webbed beam record has a field 1 (support position, \"40OO\")"},
  };
  for (const auto& d : damaged) {
    zj_build b;
    EXPECT_FALSE(b.build(record(d.j))) << d.reason;
    EXPECT_NE(b.refusal.find(d.reason), std::string::npos) << b.refusal;
  }
  EXPECT_EQ(count("*", ""), 1u);
  // A record cut short is refused naming the first field it lacks, where its joins, supports and
  // end types were read as empty and a joist was drawn without them.
  const std::string whole = record(joist{});
  const struct {
    int fields;
    const char* reason;
  } cut[] = {{5, "is cut short: its field 5 (left join) is missing"},
             {12, "is cut short: its field 12 (left extension) is missing"},
             {4, "is cut short: its field 4 (mark) is missing"}};
  for (const auto& c : cut) {
    std::string text;
    for (int n = 0; n < c.fields; ++n) text += (n ? " " : "") + std::string("\"") + get_record_field(whole, n) + "\"";
    zj_build b;
    EXPECT_FALSE(b.build(text)) << text;
    EXPECT_NE(b.refusal.find(c.reason), std::string::npos) << b.refusal;
  }
  EXPECT_EQ(count("*", ""), 1u);
}
