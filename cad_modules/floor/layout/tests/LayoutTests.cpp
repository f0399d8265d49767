// The floor layout generator in-process: outlines drawn as lines, the answers scripted, the
// members read back as corners and extended data and checked against hand-worked values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "floor/layout/zj_detail.h"
#include "floor/library/floor_settings.h"
#include "floor/library/tests/FloorLibrarySession.h"
#include "floor/library/tests/floor_test_entity.h"
#include "common/tests/output_records.h"

namespace {

struct Member {
  std::string layer, rl, record, webbed;
  int colour = 0;
  double c10[2], c11[2], c12[2], c13[2];
  double xmin() const { return std::min({c10[0], c11[0], c12[0], c13[0]}); }
  double xmax() const { return std::max({c10[0], c11[0], c12[0], c13[0]}); }
  double ymin() const { return std::min({c10[1], c11[1], c12[1], c13[1]}); }
  double ymax() const { return std::max({c10[1], c11[1], c12[1], c13[1]}); }
};

class FloorLayout : public FloorLibrary {
 protected:
  void SetUp() override {
    FloorLibrary::SetUp();
    std::ifstream in(MV_TEST_DATA_DIR "/Layout.da7", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    write_file("Layout", bytes.str());
    values_.system = "Layout";
    values_.end_bearer = values_.side_bearer = values_.internal_bearer = "B75";
    values_.joist = "J75";
    values_.joist_spacing = 450;
    values_.bearer_spacing = 3300;
    values_.inline_end_bearers = 0;
    values_.double_internal_bearers = 0;
    values_.inline_internal_bearers = 1;
    values_.datum = 2450;
  }
  void outline(const std::vector<std::pair<double, double>>& corners) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const auto& [x0, y0] = corners[i];
      const auto& [x1, y1] = corners[(i + 1) % corners.size()];
      sds_point a = {x0, y0, 0}, b = {x1, y1, 0};
      sds_resbuf* l = sds_buildlist(RTDXF0, "LINE", 8, "outline", 10, a, 11, b, 0);
      ASSERT_EQ(sds_entmake(l), RTNORM);
      sds_relrb(l);
    }
  }
  // Lays the floor out with the joists along x from the origin.
  void lay_out(const std::string& answers = "all\n\n0,0\n0\n") {
    save_floor_settings(values_);
    script(answers);
    zj_detail::run_jd();
  }
  std::vector<Member> members(const std::string& layer) {
    std::vector<Member> out;
    for (const Entity& e : entities_of_type<Entity>("TRACE")) {
      Member m;
      get_entity_string(e.name, m.layer, 8);
      if (m.layer != layer) continue;
      get_entity_integer(e.name, m.colour, 62);
      sds_point p;
      double* corners[] = {m.c10, m.c11, m.c12, m.c13};
      for (int code = 10; code <= 13; ++code) {
        get_entity_point(e.name, p, code);
        corners[code - 10][0] = p[0], corners[code - 10][1] = p[1];
      }
      get_xdata_text(e.name, m.rl, 1000, "zf_rl");
      get_xdata_text(e.name, m.record, 1000, "zf_member");
      get_xdata_text(e.name, m.webbed, 1000, "zj_wdata");
      out.push_back(m);
    }
    return out;
  }
  // The members whose y range holds y, left to right, as "xmin-xmax".
  std::vector<std::string> row(const std::string& layer, double y) {
    std::vector<Member> ms = members(layer);
    std::sort(ms.begin(), ms.end(), [](const Member& a, const Member& b) { return a.xmin() < b.xmin(); });
    std::vector<std::string> out;
    char text[64];
    for (const Member& m : ms)
      if (m.ymin() < y && y < m.ymax()) {
        std::snprintf(text, sizeof text, "%.1f-%.1f", std::round(m.xmin() * 10) / 10 + 0.0,
                      std::round(m.xmax() * 10) / 10 + 0.0);
        out.push_back(text);
      }
    return out;
  }
  std::size_t count(const char* type) { return entities_of_type<Entity>(type).size(); }
  floor_settings_values values_;
};

constexpr double kTol = 1e-6;

}  // namespace

// 9000 along the joists with bays of at most 3300: three bays of 3000. Inline single bearers 75
// wide cut the joists with a gap of 75; end bearers under the joists let the joists run to the
// outline and lie 200 lower; the rectangle leaves two end bearers and two side lines, the side
// bearers interrupted where the inline bearers pass.
TEST_F(FloorLayout, ARectangleWithInlineBearersInThreeEqualBays) {
  outline({{0, 0}, {9000, 0}, {9000, 3600}, {0, 3600}});
  lay_out();
  EXPECT_EQ(row("zf_joist", 450), (std::vector<std::string>{"0.0-2962.5", "3037.5-5962.5", "6037.5-9000.0"}));
  EXPECT_EQ(members("zf_joist").size(), 7u * 3u);  // rows 450 .. 3150, the edge rows on the outline dropped
  std::vector<Member> bearers = members("zf_ibearer");
  ASSERT_EQ(bearers.size(), 2u);
  std::sort(bearers.begin(), bearers.end(), [](const Member& a, const Member& b) { return a.xmin() < b.xmin(); });
  for (const Member& b : bearers) {
    EXPECT_NEAR(b.xmax() - b.xmin(), 75, kTol);
    EXPECT_NEAR(b.ymin(), 0, kTol);
    EXPECT_NEAR(b.ymax(), 3600, kTol);
    EXPECT_EQ(b.rl, "2450");
    EXPECT_EQ(b.colour, 3) << "the colour of the MEMBER record B75";
  }
  EXPECT_NEAR((bearers[0].xmin() + bearers[0].xmax()) / 2, 3000, kTol);
  EXPECT_NEAR((bearers[1].xmin() + bearers[1].xmax()) / 2, 6000, kTol);
  const std::vector<Member> ends = members("zf_ebearer");
  ASSERT_EQ(ends.size(), 2u);
  for (const Member& e : ends) {
    EXPECT_EQ(e.rl, "2250");
    EXPECT_NEAR(e.ymin(), 0, kTol);
    EXPECT_NEAR(e.ymax(), 3600, kTol);
    EXPECT_NEAR(e.xmax() - e.xmin(), 75, kTol);
  }
  EXPECT_EQ(row("zf_sbearer", 37.5), (std::vector<std::string>{"0.0-2962.5", "3037.5-5962.5", "6037.5-9000.0"}));
  EXPECT_EQ(members("zf_sbearer").size(), 6u);
  const Member joist = members("zf_joist").front();
  EXPECT_EQ(joist.rl, "2450");
  EXPECT_EQ(joist.webbed, "WBEAM_DATA J75 first");
  EXPECT_EQ(joist.record.substr(joist.record.size() - 9), " zf_joist");
  EXPECT_EQ(joist.colour, 2);
  // Corners 10 and 12 on the right of the run, which goes left to right.
  EXPECT_LT(joist.c10[1], joist.c11[1]);
  EXPECT_LT(joist.c10[0], joist.c12[0]);
  // Only the set-out circle and the members stay.
  EXPECT_EQ(count("LINE"), 0u);
  EXPECT_EQ(count("HATCH"), 0u);
  EXPECT_EQ(count("CIRCLE"), 1u);
}

// End bearers in line with the joists: the joists stop at their inner face, 75 short of the
// outline, and so do the side bearers; no bearer lies lower.
TEST_F(FloorLayout, InlineEndBearersStopTheJoistsAndSideBearersAtTheirInnerFace) {
  values_.inline_end_bearers = 1;
  values_.internal_bearer = "None";
  outline({{0, 0}, {9000, 0}, {9000, 3600}, {0, 3600}});
  lay_out();
  EXPECT_EQ(row("zf_joist", 450), (std::vector<std::string>{"75.0-8925.0"}));
  EXPECT_EQ(row("zf_sbearer", 37.5), (std::vector<std::string>{"75.0-8925.0"}));
  EXPECT_TRUE(members("zf_ibearer").empty());
  for (const Member& e : members("zf_ebearer")) EXPECT_EQ(e.rl, "2450");
  // The end bearer's flag "1": corners 10 and 12 on the outline.
  for (const Member& e : members("zf_ebearer"))
    EXPECT_TRUE(std::abs(e.c10[0]) < kTol || std::abs(e.c10[0] - 9000) < kTol);
}

// Bearers under the joists: not cut into them, 200 lower; doubled bearers are two of 75 with the
// bearer line between them.
TEST_F(FloorLayout, BearersUnderTheJoistsAndDoubledBearers) {
  values_.inline_internal_bearers = 0;
  values_.double_internal_bearers = 1;
  outline({{0, 0}, {9000, 0}, {9000, 3600}, {0, 3600}});
  lay_out();
  EXPECT_EQ(row("zf_joist", 450), (std::vector<std::string>{"0.0-9000.0"}));
  std::vector<Member> bearers = members("zf_ibearer");
  ASSERT_EQ(bearers.size(), 4u);
  std::sort(bearers.begin(), bearers.end(), [](const Member& a, const Member& b) { return a.xmin() < b.xmin(); });
  EXPECT_NEAR(bearers[0].xmin(), 2925, kTol);
  EXPECT_NEAR(bearers[1].xmin(), 3000, kTol);
  EXPECT_NEAR(bearers[1].xmax(), 3075, kTol);
  for (const Member& b : bearers) EXPECT_EQ(b.rl, "2250");
}

// Doubled bearers in line with the joists: each joist line is cut with a gap of 150, the two
// bearers' width, centred on the bearer line.
TEST_F(FloorLayout, InlineDoubledBearersCutTheJoistsWithTheirWholeWidth) {
  values_.double_internal_bearers = 1;
  outline({{0, 0}, {9000, 0}, {9000, 3600}, {0, 3600}});
  lay_out();
  EXPECT_EQ(row("zf_joist", 450), (std::vector<std::string>{"0.0-2925.0", "3075.0-5925.0", "6075.0-9000.0"}));
  EXPECT_EQ(members("zf_ibearer").size(), 4u);
  for (const Member& b : members("zf_ibearer")) EXPECT_EQ(b.rl, "2450");
}

// A 45 degree end line draws the joist end back 37.5 so that its outer corner touches the line;
// a joist line of 150 by the sharp corner makes no joist.
TEST_F(FloorLayout, ASkewedEndAndTheShortJoistLineByItsSharpCorner) {
  values_.internal_bearer = "None";
  outline({{0, 0}, {3000, 0}, {0, 3000}});
  lay_out();
  EXPECT_EQ(row("zf_joist", 450), (std::vector<std::string>{"0.0-2512.5"})) << transcript();
  EXPECT_EQ(row("zf_joist", 2700), (std::vector<std::string>{"0.0-262.5"}));
  EXPECT_TRUE(row("zf_joist", 2850).empty());
}

// The L-shape's inner end bearer runs on past the inside corner to the near face of the first
// joist, 262.5 beyond it.
TEST_F(FloorLayout, AnLShapeRunsItsInnerEndBearerOnToTheFirstJoist) {
  values_.internal_bearer = "None";
  outline({{0, 0}, {9000, 0}, {9000, 3000}, {4500, 3000}, {4500, 6000}, {0, 6000}});
  lay_out();
  std::vector<Member> inner;
  for (const Member& e : members("zf_ebearer"))
    if (e.xmin() > 4000 && e.xmax() < 5000) inner.push_back(e);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_NEAR(inner[0].xmin(), 4425, kTol);
  EXPECT_NEAR(inner[0].ymin(), 2737.5, kTol);
  EXPECT_NEAR(inner[0].ymax(), 6000, kTol);
  EXPECT_EQ(members("zf_ebearer").size(), 3u);
  EXPECT_EQ(count("LINE"), 0u);
}

// An L whose inside corner lies on a bearer line, the joists at 90 degrees: 6000 along them in
// two bays of 3000 puts the line on the inner end line for half its length. The other half
// carries the wide wing's joists (the host's hatch at 180 degrees left the line a hair inside the
// outline, running on past the corner, and it was lost whole: 5850 long joists on nothing between
// the end bearers), and the inner end bearer, under the joists as that bearer is, stops at the
// corner, where that bearer carries its line on, instead of running on inside it to the joist at 4050.
TEST_F(FloorLayout, AnLWhoseInsideCornerIsOnABearerLineKeepsTheBearerPastIt) {
  values_.inline_internal_bearers = 0;
  outline({{0, 0}, {9000, 0}, {9000, 3000}, {4500, 3000}, {4500, 6000}, {0, 6000}});
  lay_out("all\n\n0,0\n90\n");
  const std::vector<Member> bearers = members("zf_ibearer");
  ASSERT_EQ(bearers.size(), 1u) << transcript();
  EXPECT_NEAR(bearers[0].xmin(), 0, kTol);
  EXPECT_NEAR(bearers[0].xmax(), 4500, kTol);
  EXPECT_NEAR(bearers[0].ymin(), 2962.5, kTol);
  EXPECT_NEAR(bearers[0].ymax(), 3037.5, kTol);
  std::vector<Member> inner;
  for (const Member& e : members("zf_ebearer"))
    if (e.ymin() > 2900 && e.ymax() < 3100) inner.push_back(e);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_NEAR(inner[0].xmin(), 4500, kTol);
  EXPECT_NEAR(inner[0].xmax(), 9000, kTol);
  EXPECT_NEAR(inner[0].ymin(), 2925, kTol);
}

// The same L with the end bearers in line with the joists, above the internal bearer: the joist
// line at 4500 passes the corner, so the inner end bearer runs on past it over that joist's whole
// width and on to the side bearer's inner face at 4425, framing the corner; the joist ends on it.
TEST_F(FloorLayout, AnInlineEndBearerRunsOnPastTheCornerOverTheJoistOnIt) {
  values_.inline_internal_bearers = 0;
  values_.inline_end_bearers = 1;
  outline({{0, 0}, {9000, 0}, {9000, 3000}, {4500, 3000}, {4500, 6000}, {0, 6000}});
  lay_out("all\n\n0,0\n90\n");
  std::vector<Member> inner;
  for (const Member& e : members("zf_ebearer"))
    if (e.ymin() > 2900 && e.ymax() < 3100) inner.push_back(e);
  ASSERT_EQ(inner.size(), 1u) << transcript();
  EXPECT_NEAR(inner[0].xmin(), 4425, kTol);
  EXPECT_NEAR(inner[0].xmax(), 9000, kTol);
  EXPECT_EQ(inner[0].rl, "2450");
  bool on_it = false;
  for (const Member& j : members("zf_joist"))
    if (std::abs(j.xmin() - 4462.5) < kTol) on_it = std::abs(j.ymax() - 2925) < kTol && std::abs(j.ymin() - 75) < kTol;
  EXPECT_TRUE(on_it);
}

// A section the floor system does not hold, or an outline that is not closed: the command says
// which, fails and draws nothing.
TEST_F(FloorLayout, AMissingSectionOrAnOpenOutlineStopsBeforeDrawing) {
  values_.joist = "J99";
  outline({{0, 0}, {9000, 0}, {9000, 3600}, {0, 3600}});
  lay_out();
  EXPECT_NE(transcript().find("Layout.da7: there is no MEMBER record \"J99\" of floor system Layout: no floor was laid "
                              "out...\n"),
            std::string::npos)
      << transcript();
  EXPECT_EQ(count("TRACE"), 0u);
  EXPECT_EQ(count("CIRCLE"), 0u);
  EXPECT_EQ(count("LINE"), 4u);
  // A joist spacing of 0, what the settings keep of a text that is no number, lays out no lines.
  values_.joist = "J75";
  values_.joist_spacing = 0;
  lay_out();
  EXPECT_NE(
      transcript().find("\nThe joist spacing of the floor settings must be more than 0: no floor was laid out...\n"),
      std::string::npos);
  EXPECT_EQ(count("TRACE") + count("CIRCLE") + count("HATCH"), 0u);
  EXPECT_EQ(count("LINE"), 4u);
}

// A damaged floor system file, or a member record the floor would draw from whose number is
// missing, no number or 0, is refused naming the file and what is wrong, and nothing is drawn: a
// weight of "abc" read as 0 made the member summary light, a width of 0 drew joists of no width.
TEST_F(FloorLayout, ADamagedSystemFileOrMemberRecordIsNamedAndNothingIsDrawn) {
  std::ifstream in(MV_TEST_DATA_DIR "/Layout.da7", std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string good = read.str();
  const std::string j75 = "MEMBER \"J75\" \"Lipped Cee\" 75 10000 0 0 0 0 0 2 200 ESIJ 0000 \"NA\" 4.44 75 1 x ENDMV";
  ASSERT_NE(good.find(j75), std::string::npos);
  auto with_j75 = [&](const std::string& record) {
    std::string bytes = good;
    return bytes.replace(bytes.find(j75), j75.size(), record);
  };
  struct Case {
    std::string bytes;
    const char* refusal;
  };
  const Case cases[] = {
      {with_j75("MEMBER \"J75\" \"Lipped Cee\" 75 10000 0 0 0 0 0 2 200 ESIJ 0000 \"NA\" abc 75 1 x ENDMV"),
       "Layout.da7, line 2: field 15 of the MEMBER record"},
      {with_j75("MEMBER \"J75\" \"Lipped Cee\" 0 10000 0 0 0 0 0 2 200 ESIJ 0000 \"NA\" 4.44 75 1 x ENDMV"),
       "Layout.da7, line 2: field 3 of the MEMBER record (\"0\") is less than 1"},
      {with_j75("MEMBER \"J75\" \"Lipped Cee\" 75 10000 0 0 0 0 0 2 200 ESIJ 0000 \"NA\" 4.44"),
       "Layout.da7, line 2: the MEMBER record has 16 fields; it needs 20"},
      // The joist's record given twice, the second with its width doubled.
      {with_j75(j75 + "\r\nMEMBER \"J75\" \"Lipped Cee\" 150 10000 0 0 0 0 0 2 200 ESIJ 0000 \"NA\" 4.44 75 1 x ENDMV"),
       "Layout.da7, lines 2 and 3: the MEMBER record \"J75\" is given twice"},
      {good.substr(0, good.size() - 2), "Layout.da7: the last line"},
      {"", "Layout.da7: the file is empty"},
      {"\x7f"
       "ELF\x02\x01\x01" +
           good,
       "Layout.da7: line 1 holds the control character"},
      {good.substr(0, 20) + std::string(2000, 'x') + good.substr(20),
       "Layout.da7: line 2 is longer than 1509 characters"},
  };
  outline({{0, 0}, {9000, 0}, {9000, 3600}, {0, 3600}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    write_file("Layout", c.bytes);
    lay_out();
    const std::string said = transcript();
    EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
    EXPECT_NE(said.find(": no floor was laid out...\n", said.find(c.refusal)), std::string::npos) << said;
    EXPECT_EQ(count("TRACE") + count("CIRCLE") + count("HATCH"), 0u);
    EXPECT_EQ(count("LINE"), 4u);
  }
  // A byte order mark and bare CR line ends are no damage: the floor is laid out.
  std::string cr = good;
  for (std::size_t at = cr.find("\r\n"); at != std::string::npos; at = cr.find("\r\n", at + 1)) cr.erase(at + 1, 1);
  write_file("Layout", "\xEF\xBB\xBF" + cr);
  lay_out();
  EXPECT_GT(members("zf_joist").size(), 0u) << transcript();
  for (const Member& m : members("zf_joist")) EXPECT_EQ(m.record.find('\r'), std::string::npos) << m.record;
}

TEST_F(FloorLayout, AnOpenOutlineIsReportedAndNothingIsDrawn) {
  for (auto [x0, y0, x1, y1] : {std::array<double, 4>{0, 0, 9000, 0}, {9000, 0, 9000, 3600}, {9000, 3600, 0, 3600}}) {
    sds_point a = {x0, y0, 0}, b = {x1, y1, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
    sds_entmake(l);
    sds_relrb(l);
  }
  lay_out();
  EXPECT_NE(transcript().find("cannot hatch the floor outline of 3 line(s)"), std::string::npos) << transcript();
  EXPECT_EQ(count("TRACE"), 0u);
  EXPECT_EQ(count("HATCH"), 0u);
  EXPECT_EQ(count("LINE"), 3u);
}

// A + floor whose north arm leans at 45 degrees, with the end bearers in line with the joists: the
// joists' grid passes through the arm's corners at 4200,8400 and 8400,8400 (and through 7200,11400
// at 90 degrees), where a joist on it would end on two edges. Each such joist is moved across until
// its face passes the corner. Joists along y: the one at 8400 goes east, beside the square end
// bearer of the east arm (8400-8475, ending at its face 8325), the rest of its line starting on the
// leaning bearer's face; the one at 4200 goes west (4125-4200) onto the west arm's end bearer.
// Joists along x: the one at 8400 goes up into the leaning arm (8400-8475), cut along both
// leaning bearers' inner faces, y = x + 4200 - 75 sqrt 2 and y = x + 75 sqrt 2, so by hand its
// corners lie at x 4306.07 and 4381.07, 8293.93 and 8368.93. The outline as lines or as one
// polyline lays out the same, with nothing refused.
TEST_F(FloorLayout, TheLeaningPlusFloorMovesTheJoistsOffItsCorners) {
  values_.inline_end_bearers = 1;
  values_.inline_internal_bearers = 0;
  values_.double_internal_bearers = 1;
  values_.joist_spacing = 600;
  values_.bearer_spacing = 4200;
  const std::vector<std::pair<double, double>> leaning = {{4200, 0},     {8400, 0},    {8400, 4200},   {12600, 4200},
                                                          {12600, 8400}, {8400, 8400}, {11400, 11400}, {7200, 11400},
                                                          {4200, 8400},  {0, 8400},    {0, 4200},      {4200, 4200}};
  auto has = [&](const char* layer, std::vector<std::pair<double, double>> corners) {
    for (const Member& m : members(layer)) {
      const double* c[] = {m.c10, m.c11, m.c12, m.c13};
      std::size_t found = 0;
      for (const auto& [x, y] : corners)
        found += std::any_of(std::begin(c), std::end(c),
                             [&](const double* p) { return std::hypot(p[0] - x, p[1] - y) < 0.01; });
      if (found == corners.size()) return true;
    }
    return false;
  };
  for (const bool polyline : {false, true})
    for (const char* direction : {"90", "0"}) {
      SCOPED_TRACE(std::string(direction) + (polyline ? " polyline" : " lines"));
      host::Host::reset();
      if (polyline) {
        sds_resbuf* pl =
            sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "outline", 90, static_cast<int>(leaning.size()), 70, 1, 0);
        sds_resbuf* tail = pl;
        while (tail->rbnext) tail = tail->rbnext;
        for (const auto& [x, y] : leaning) {
          sds_point p = {x, y, 0};
          tail->rbnext = sds_buildlist(10, p, 0);
          tail = tail->rbnext;
        }
        ASSERT_EQ(sds_entmake(pl), RTNORM);
        sds_relrb(pl);
      } else {
        outline(leaning);
      }
      lay_out(std::string("all\n\n0,0\n") + direction + "\n");
      EXPECT_EQ(transcript().find("cannot be framed"), std::string::npos) << transcript();
      EXPECT_EQ(count("LINE") + count("LWPOLYLINE"), 0u);
      if (std::string(direction) == "90") {
        EXPECT_TRUE(has("zf_joist", {{8400, 8325}, {8475, 8325}})) << "east of the corner, on the east arm's bearer";
        EXPECT_TRUE(has("zf_joist", {{8400, 8400 + 75 * std::sqrt(2.0)}, {8475, 8475 + 75 * std::sqrt(2.0)}}));
        EXPECT_TRUE(has("zf_joist", {{4125, 8325}, {4200, 8325}})) << "west of the corner, on the west arm's bearer";
        EXPECT_TRUE(has("zf_ebearer", {{8400, 8400}, {8400, 8325}, {12600, 8325}, {12600, 8400}}))
            << "the east arm's end bearer ends square at the corner";
      } else {
        EXPECT_TRUE(has("zf_joist", {{4306.066, 8400}, {4381.066, 8475}, {8293.934, 8400}, {8368.934, 8475}}));
      }
    }
}

// A square floor turned 45 degrees to the joists, with the end bearers under the joists, the
// joists' grid through its tips: the joist moved off the bottom tip still ends with a corner over
// no bearer, which the layout does not frame. It is refused naming an edge at the tip, and nothing
// is drawn but the outline as it was picked: its lines as lines, a polyline as the polyline. (With
// the end bearers in line with the joists, or cut into a V, such tips are framed.)
TEST_F(FloorLayout, AnEdgeItCannotFrameIsRefusedByName) {
  values_.inline_internal_bearers = 0;
  values_.double_internal_bearers = 1;
  values_.joist_spacing = 600;
  values_.bearer_spacing = 4200;
  const std::vector<std::pair<double, double>> notched = {{3000, 0}, {6000, 3000}, {3000, 6000}, {0, 3000}};
  outline(notched);
  lay_out("all\n\n0,0\n90\n");
  EXPECT_NE(transcript().find("The floor cannot be framed on this outline at this joist direction:"),
            std::string::npos)
      << transcript();
  // An edge is named by its ends as its line runs.
  EXPECT_TRUE(transcript().find("\n  the edge from 0,3000 to 3000,0: a joist end bears on no member") !=
                  std::string::npos ||
              transcript().find("\n  the edge from 3000,0 to 0,3000: a joist end bears on no member") !=
                  std::string::npos)
      << transcript();
  EXPECT_EQ(count("TRACE"), 0u);
  EXPECT_EQ(count("CIRCLE"), 0u);
  EXPECT_EQ(count("LINE"), 4u) << count("LINE");  // the outline, as its lines
  // Drawn as one closed polyline, the outline stays that polyline.
  host::Host::reset();
  sds_resbuf* pl = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "outline", 90, static_cast<int>(notched.size()), 70, 1, 0);
  sds_resbuf* tail = pl;
  while (tail->rbnext) tail = tail->rbnext;
  for (const auto& [x, y] : notched) {
    sds_point p = {x, y, 0};
    tail->rbnext = sds_buildlist(10, p, 0);
    tail = tail->rbnext;
  }
  ASSERT_EQ(sds_entmake(pl), RTNORM);
  sds_relrb(pl);
  lay_out("all\n\n0,0\n90\n");
  EXPECT_NE(transcript().find("cannot be framed"), std::string::npos) << transcript();
  EXPECT_EQ(count("LWPOLYLINE"), 1u);
  EXPECT_EQ(count("LINE") + count("TRACE") + count("CIRCLE"), 0u);
  for (const Entity& e : entities_of_type<Entity>("LWPOLYLINE")) {
    std::vector<std::pair<double, double>> kept;
    if (sds_resbuf* list = sds_entget(e.name)) {
      for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == 10) kept.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1]});
      sds_relrb(list);
    }
    EXPECT_EQ(kept, notched);
  }
  // The upright + floor is laid out.
  host::Host::reset();
  outline({{4200, 0},
           {8400, 0},
           {8400, 4200},
           {12600, 4200},
           {12600, 8400},
           {8400, 8400},
           {8400, 12600},
           {4200, 12600},
           {4200, 8400},
           {0, 8400},
           {0, 4200},
           {4200, 4200}});
  lay_out("all\n\n0,0\n90\n");
  EXPECT_EQ(transcript().find("cannot be framed"), std::string::npos) << transcript();
  EXPECT_GT(count("TRACE"), 30u);
}

// A V cut into a floor's edge, its tip at 3000,2500 on the joists' grid: the joist there is moved
// off the tip the nearer way (a tie, toward x less) until its face clears the tip and the inner
// end of the square end of the bearer along the edge it meets: the edge's inward normal is
// (-1, -2) / sqrt 5, so by hand that end lies 75 / sqrt 5 = 33.54 west of the tip, and the joist
// runs 2891.46 to 2966.46, its end cut along that bearer's face. Before, it ended on both edges.
TEST_F(FloorLayout, AJoistOnTheTipOfAVIsMovedClearOfBothBearers) {
  values_.inline_end_bearers = 1;
  values_.inline_internal_bearers = 0;
  values_.double_internal_bearers = 1;
  values_.joist_spacing = 600;
  values_.bearer_spacing = 4200;
  outline({{0, 0}, {6000, 0}, {6000, 4000}, {3000, 2500}, {0, 4000}});
  lay_out("all\n\n0,0\n90\n");
  EXPECT_EQ(transcript().find("cannot be framed"), std::string::npos) << transcript();
  bool moved = false;
  for (const Member& j : members("zf_joist"))
    moved = moved || (std::abs(j.xmin() - (3000 - 75 / std::sqrt(5.0) - 75)) < 0.01 &&
                      std::abs(j.xmax() - (3000 - 75 / std::sqrt(5.0))) < 0.01);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(row("zf_joist", 1000).size() > 0);
  for (const Member& j : members("zf_joist")) EXPECT_FALSE(j.xmin() < 3000 - 1e-6 && j.xmax() > 3000 + 1e-6);
}

TEST(FloorLayoutRecords, TheFirstWebbedDataLineOfTheMembersName) {
  const std::vector<std::string> lines = {"WBEAM_DATA C20015 a", "WBEAM_DATA C25015 c", "WBEAM_DATA C20015 later"};
  EXPECT_EQ(zj_detail::find_webbed_data(lines, "MEMBER \"C20015\" x"), "WBEAM_DATA C20015 a");
  EXPECT_EQ(zj_detail::find_webbed_data(lines, "MEMBER \"C15015\" x"), "");
  EXPECT_EQ(zj_detail::find_webbed_data(lines, ""), "");
}

// An outline drawn as one closed light-weight polyline is laid out as its lines would be, and
// neither the polyline nor its lines stay.
TEST_F(FloorLayout, AClosedPolylineOutline) {
  values_.internal_bearer = "None";
  sds_point a = {0, 0, 0}, b = {9000, 0, 0}, c = {9000, 3600, 0}, d = {0, 3600, 0};
  sds_resbuf* l = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 4, 70, 1, 10, a, 10, b, 10, c, 10, d, 0);
  ASSERT_EQ(sds_entmake(l), RTNORM);
  sds_relrb(l);
  lay_out();
  EXPECT_EQ(row("zf_joist", 450), (std::vector<std::string>{"0.0-9000.0"}));
  EXPECT_EQ(row("zf_sbearer", 37.5), (std::vector<std::string>{"0.0-9000.0"}));
  EXPECT_EQ(row("zf_ebearer", 1800), (std::vector<std::string>{"0.0-75.0", "8925.0-9000.0"}));
  EXPECT_EQ(count("LINE") + count("LWPOLYLINE"), 0u);
}

// A layout refused before anything is drawn (the floor system has no file) or cancelled at a prompt
// leaves the designer's outline as it was drawn: one polyline, not lines carrying widths.
TEST_F(FloorLayout, ARefusedOrCancelledLayoutLeavesThePolylineOutlineWhole) {
  const struct {
    const char* system;
    const char* answers;
    const char* said;
  } cases[] = {{"Nosuch", "all\n\n0,0\n0\n", "Cannot read the floor system file "},
               {"Layout", "all\n\n0,0\n<esc>\n", "*Cancel*"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    sds_point corners[] = {{0, 0, 0}, {9000, 0, 0}, {9000, 3600, 0}, {0, 3600, 0}};
    sds_resbuf* pl = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "outline", 90, 4, 70, 1, 10, corners[0], 10, corners[1], 10,
                                   corners[2], 10, corners[3], 0);
    ASSERT_EQ(sds_entmake(pl), RTNORM);
    sds_relrb(pl);
    values_.system = c.system;
    lay_out(c.answers);
    EXPECT_NE(transcript().find(c.said), std::string::npos) << transcript();
    EXPECT_EQ(count("LWPOLYLINE"), 1u);
    EXPECT_EQ(count("LINE") + count("TRACE") + count("CIRCLE"), 0u);
    for (const Entity& e : entities_of_type<Entity>("LWPOLYLINE")) sds_entdel(e.name);
  }
}

// Any set-out point frames a floor the grid through its corners frames: the + floor, the L floor
// whose far end leans at 30 degrees, the + floor whose north arm leans at 45 degrees and a
// rectangle, joists either way, set out from points 37 apart over a whole joist spacing (each x
// and each y of 0 to 592, and 17,29 and 300,300). Before, a set-out off the corners' grid put an
// internal bearer line a little way inside an end of the floor (its bearer half outside the
// outline), and a joist line a little way beside an inside corner's edge along the joists (its end
// half over the end bearer running on past the corner, or on nothing). Read back from the
// drawing: no refusal, joists drawn, every member's corners inside the outline.
TEST_F(FloorLayout, EverySetOutPointFramesTheFloor) {
  values_.inline_end_bearers = 1;
  values_.inline_internal_bearers = 0;
  values_.double_internal_bearers = 1;
  values_.joist_spacing = 600;
  values_.bearer_spacing = 4200;
  using shape = std::vector<std::pair<double, double>>;
  const std::vector<std::pair<const char*, shape>> floors = {
      {"+", {{4200, 0}, {8400, 0}, {8400, 4200}, {12600, 4200}, {12600, 8400}, {8400, 8400},
             {8400, 12600}, {4200, 12600}, {4200, 8400}, {0, 8400}, {0, 4200}, {4200, 4200}}},
      {"L at 30", {{0, 0}, {12600, 0}, {10175, 4200}, {4200, 4200}, {4200, 8400}, {0, 8400}}},
      {"leaning +", {{4200, 0}, {8400, 0}, {8400, 4200}, {12600, 4200}, {12600, 8400}, {8400, 8400},
                     {11400, 11400}, {7200, 11400}, {4200, 8400}, {0, 8400}, {0, 4200}, {4200, 4200}}},
      {"rectangle", {{0, 0}, {9000, 0}, {9000, 6000}, {0, 6000}}}};
  std::vector<std::pair<int, int>> setouts = {{17, 29}, {300, 300}};
  for (int i = 0; i < 17; ++i)
    for (int j = 0; j < 17; ++j)
      if ((i + 3 * j) % 4 == 0) setouts.push_back({37 * i, 37 * j});
  // Inside the outline, or on it within 0.01, by the even-odd rule.
  auto inside = [](const shape& o, double x, double y) {
    bool in = false;
    for (std::size_t k = 0; k < o.size(); ++k) {
      const auto [ax, ay] = o[k];
      const auto [bx, by] = o[(k + 1) % o.size()];
      const double dx = bx - ax, dy = by - ay, t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      if (std::hypot(x - ax - t * dx, y - ay - t * dy) < 0.01) return true;
      if ((ay > y) != (by > y) && x < ax + (y - ay) * dx / dy) in = !in;
    }
    return in;
  };
  for (const auto& [name, corners] : floors)
    for (const char* direction : {"0", "90"})
      for (const auto& [x, y] : setouts) {
        SCOPED_TRACE(std::string(name) + " at " + direction + " degrees from " + std::to_string(x) + "," +
                     std::to_string(y));
        host::Host::reset();
        outline(corners);
        lay_out("all\n\n" + std::to_string(x) + "," + std::to_string(y) + "\n" + direction + "\n");
        ASSERT_EQ(transcript().find("cannot be framed"), std::string::npos) << transcript();
        ASSERT_FALSE(members("zf_joist").empty());
        for (const char* layer : {"zf_joist", "zf_sbearer", "zf_ebearer", "zf_ibearer"})
          for (const Member& m : members(layer))
            for (const double* c : {m.c10, m.c11, m.c12, m.c13})
              ASSERT_TRUE(inside(corners, c[0], c[1])) << layer << " corner " << c[0] << "," << c[1];
        if (std::string(name) != "+" || x != 17 || std::string(direction) != "90") continue;
        // By hand: the bearer lines from the floor's south end, 4200 and 8400, each a doubled
        // bearer about its line; the joists 17 + 600 k, the one at 4217 beside the middle's west
        // edges taken onto their line 4200 where it runs on through the middle, 4200 to 8400
        // (the bay beside it 17 wider).
        std::vector<std::string> plies;
        for (const Member& b : members("zf_ibearer"))
          plies.push_back(std::to_string(static_cast<int>(std::lround(b.ymin()))) + "-" +
                          std::to_string(static_cast<int>(std::lround(b.ymax()))));
        std::sort(plies.begin(), plies.end());
        EXPECT_EQ(plies, (std::vector<std::string>{"4125-4200", "4200-4275", "8325-8400", "8400-8475"}));
        // (17 itself lies by the west edge, the side bearer's; 8417 lies in the east arm only, its
        // end on the end bearer run on past the corner.)
        std::vector<std::string> expected;
        for (double at = 617; at < 12600; at += 600) {
          const double middle = std::abs(at - 4217) < 1 ? 4200 : at;
          char text[64];
          std::snprintf(text, sizeof text, "%.1f-%.1f", middle - 37.5, middle + 37.5);
          expected.push_back(text);
        }
        EXPECT_EQ(row("zf_joist", 6000), expected);
      }
}
