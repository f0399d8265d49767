// Wall frame tracing, trimming traces out at a continuous item, and reference marks, each run
// from a script of answers on a small drawing.
#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/tests/HelperTestSupport.h"
#include "framing/layout/tests/LayoutTestSupport.h"
#include "framing/layout/zf_reference.h"
#include "framing/layout/zf_tout.h"
#include "framing/layout/zf_trace_frame.h"
#include "common/tests/output_records.h"

namespace {

std::string options(const std::string& offset) {
  return "Generic Generic 75 75 7500 " + offset + " 1 1 1 1 1 10 None 100 100 EOL";
}

class WallEdit : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    set_layer_zero_text("panel trace", options("0"));
    set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
  }
  std::string status() const { return fields_of(layer_zero_text("panel Status")); }
};

void add_wall(const sds_point c10, const sds_point c11, const sds_point c12, const sds_point c13) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "LBWALL", 62, 20, 10, c10, 11, c11, 12, c12, 13, c13, -3, 1001,
                                   "panel code", 1000, "0 2400 2400 2400 0 L 1 E C X X SJ10 X 1 X 40 20 EOL", 0);
  sds_regapp("panel code");
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
}

}  // namespace

TEST_F(WallEdit, TracingEndsWithTheSameCornersWhicheverWayTheWallIsPicked) {
  struct Case {
    const char* answers;
    const char* offset;
    const char* corners;
  };
  const Case cases[] = {
      {"0,0\n5000,0\n2500,100\n", "0", "(0,75)(0,0)(5000,75)(5000,0)"},
      {"5000,0\n0,0\n2500,100\n", "0", "(0,75)(0,0)(5000,75)(5000,0)"},
      {"0,0\n5000,0\n2500,100\n", "20", "(0,95)(0,20)(5000,95)(5000,20)"},
      {"5000,0\n0,0\n2500,100\n", "20", "(0,95)(0,20)(5000,95)(5000,20)"},
      // Enter at the side: the picked line is the centre line and the offset does not count.
      {"0,0\n5000,0\n\n", "20", "(0,38)(0,-38)(5000,38)(5000,-38)"},
      // The side below a wall picked right to left.
      {"5000,0\n0,0\n2500,-100\n", "0", "(0,0)(0,-75)(5000,0)(5000,-75)"},
  };
  for (const Case& c : cases) {
    set_layer_zero_text("panel trace", options(c.offset));
    script(c.answers);
    zf_trace_frame().trace_wall();
    sds_name last;
    ASSERT_EQ(sds_entlast(last), RTNORM);
    std::vector<drawn_entity> traces = drawn("TRACE");
    ASSERT_FALSE(traces.empty());
    const drawn_entity& t = traces.back();
    EXPECT_EQ(corners(t), c.corners) << c.answers << " offset " << c.offset;
    EXPECT_EQ(t.layer, "Wall");
    EXPECT_EQ(t.colour, 40);
    EXPECT_EQ(t.text("panel trace"), options(c.offset));
    sds_entdel(last);
  }
  EXPECT_EQ(status(), "0 0 0 0 1 1 1 EOL");
}

TEST_F(WallEdit, TracingInInchesCancelledAndCodedAsYouGo) {
  sds_resbuf units;
  units.restype = RTSHORT;
  units.resval.rint = 4;
  sds_setvar("LUNITS", &units);
  script("0,0\n100,0\n50,10\n");
  zf_trace_frame().trace_wall();
  std::vector<drawn_entity> traces = drawn("TRACE");
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NEAR(traces[0].points[0][1], 75 / 25.4, 1e-9);

  // Cancel draws nothing and still marks the steps outstanding.
  set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
  script("<esc>\n");
  zf_trace_frame().trace_wall();
  EXPECT_EQ(drawn("TRACE").size(), 1u);
  EXPECT_EQ(status(), "0 0 0 0 1 1 1 EOL");

  static int coded = 0;
  zf_trace_frame::code_last_entity = [] { ++coded; };
  sds_resbuf* on = sds_buildlist(RTSHORT, 1, 0);
  sds_putsym("M_CAG", on);
  sds_relrb(on);
  script("0,500\n100,500\n50,510\n");
  zf_trace_frame().trace_wall();
  zf_trace_frame::code_last_entity = nullptr;
  EXPECT_EQ(coded, 1);
}

TEST_F(WallEdit, TrimmingSplitsCrossingTracesAtTheItemsFaces) {
  struct Case {
    double from, to;          // the crossing trace along y 0..75
    const char* pieces;       // corners of what remains, in drawing order
  };
  const Case cases[] = {
      {0, 5000, "(0,0)(0,75)(2000,0)(2000,75);(2090,0)(2090,75)(5000,0)(5000,75);"},
      // One end within a quarter of its width of the item: that piece goes, the other reaches the face.
      {2100, 5000, "(2090,0)(2090,75)(5000,0)(5000,75);"},
      // Both ends so close: the trace disappears.
      {1990, 2100, ""},
  };
  for (const Case& c : cases) {
    sds_name all;
    if (sds_ssget("X", nullptr, nullptr, nullptr, all) == RTNORM) {
      erase_selection(all);
      sds_ssfree(all);
    }
    set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
    sds_point k10 = {2000, -1000, 0}, k11 = {2090, -1000, 0}, k12 = {2000, 1000, 0}, k13 = {2090, 1000, 0};
    add_wall(k10, k11, k12, k13);
    sds_point t10 = {c.from, 0, 0}, t11 = {c.from, 75, 0}, t12 = {c.to, 0, 0}, t13 = {c.to, 75, 0};
    add_wall(t10, t11, t12, t13);
    script("2045,500\n" + std::to_string((c.from + c.to) / 2) + ",30\n\n");
    zf_tout().trim_out();
    std::string pieces;
    std::vector<drawn_entity> traces = drawn("TRACE");
    for (std::size_t i = 1; i < traces.size(); ++i) {
      pieces += corners(traces[i]) + ";";
      EXPECT_EQ(get_record_field(traces[i].text("panel code"), 16), "20");
    }
    EXPECT_EQ(pieces, c.pieces) << c.from << " " << c.to;
    EXPECT_EQ(corners(traces[0]), "(2000,-1000)(2090,-1000)(2000,1000)(2090,1000)");
    EXPECT_EQ(status(), "1 0 0 0 1 1 1 EOL");
  }
  // A cancelled pick changes no trace and still clears the flags.
  set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
  script("<esc>\n");
  zf_tout().trim_out();
  EXPECT_EQ(status(), "1 0 0 0 1 1 1 EOL");
}

TEST_F(WallEdit, ReferenceMarksNumberFromTheHighestPrimary) {
  sds_resbuf size;
  size.restype = RTREAL;
  size.resval.rreal = 10;
  sds_setvar("DIMTXT", &size);
  struct Step {
    const char* answers;
    const char* kind;
    int number;
  };
  const Step steps[] = {
      {"100,100\n", "a", 1},  // none yet: primary 1 at once
      {"P\n100,300\n", "a", 2},
      {"100,500\n", "b", 2},  // offered: the secondary of the highest primary
      {"P\n100,700\n", "a", 3},
      {"S\n100,900\n", "b", 3},
  };
  for (const Step& s : steps) {
    script(s.answers);
    zf_reference mark;
    mark.place_mark();
    EXPECT_EQ(mark.kind(), s.kind) << s.answers;
    EXPECT_EQ(mark.number(), s.number) << s.answers;
  }
  // The first mark: number, arrow and ring on "defpoints", tagged, the arrow numbered.
  std::vector<drawn_entity> all = drawn();
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0].type, "TEXT");
  ASSERT_EQ(all[0].points.size(), 2u);  // the middle of the text (group 11) 9.1 sizes left of the point
  EXPECT_NEAR(all[0].points[1][0], 9, 1e-9);
  EXPECT_NEAR(all[0].points[1][1], 100, 1e-9);
  EXPECT_EQ(all[1].text("vd_ref_a"), "1");
  EXPECT_EQ(all[1].text("vd_ref_1"), "1");
  EXPECT_EQ(all[2].type, "CIRCLE");
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(all[i].layer, "defpoints");
    EXPECT_EQ(all[i].colour, 70);
    EXPECT_EQ(all[i].text("zf_frame"), "1");
  }
  // A cancelled point or a second keyword places nothing; the flags are cleared all the same.
  const std::size_t before = drawn().size();
  set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
  script("P\nS\n");
  zf_reference().place_mark();
  EXPECT_EQ(drawn().size(), before);
  EXPECT_EQ(status(), "0 0 0 0 1 1 1 EOL");
}
