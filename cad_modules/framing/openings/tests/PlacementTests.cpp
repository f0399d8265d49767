// The shared placement loop through the doors, robes and nibbed robes: sizes, labels, records,
// alignments, the multiple fit and automatic alignment in millimetre and inch drawings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "OpeningsTestSupport.h"
#include "common/host_sysvars.h"
#include "common/records/job_status.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "framing/openings/leaf_door.h"
#include "framing/openings/opening_placement.h"
#include "framing/openings/zf_arch.h"
#include "framing/openings/zf_ndoor.h"

namespace {

class Placement : public OpeningSession {};

double round3(double v) { return std::round(v * 1000) / 1000; }

TEST_F(Placement, LeafWidthGivesOpeningWidthLabelAndRecord) {
  struct Case {
    bool robe;
    const door_kind& kind;
    const char* leaf;
    double width;
    const char* label;
    const char* head;
  };
  const Case cases[] = {
      {false, zf_pdoor::kEdb, "820", 1760, "820Ed+Sl's", "2135"}, {false, zf_pdoor::kPd, "820", 870, "820Pd", "2100"},
      {false, zf_pdoor::kCsd, "820", 3250, "2x820Cs", "2150"},    {false, zf_pdoor::kEda, "90", 595, "90Ed+Sl", "2135"},
      {true, zf_rdoor::kS4, "720", 2840, "4x720Sr", "2120"},      {true, zf_rdoor::kR2, "720", 1500, "2x720Hr", "2100"},
  };
  double y = 0;
  for (const Case& c : cases) {
    panel(0, 6000, y);
    script(std::string(c.leaf) + "\n1000," + std::to_string(y) + "\n5000," + std::to_string(y) + "\n<esc>\n");
    if (c.robe)
      zf_rdoor::run(c.kind);
    else
      zf_pdoor::run(c.kind);
    const placed_opening o = openings().back();
    EXPECT_EQ(o.width(), c.width) << c.label;
    EXPECT_EQ(o.x0, 3000 - c.width / 2) << c.label;  // centred in the span
    EXPECT_EQ(o.field(0), c.robe ? "Robe Settings" : "Passage Settings");
    EXPECT_EQ(o.field(1), c.label);
    EXPECT_EQ(o.field(2), c.head);
    EXPECT_EQ(o.field(3), c.head);
    EXPECT_EQ(o.field(4), "5");
    EXPECT_EQ(o.field(5), "0");
    EXPECT_EQ(o.field(7), "X");
    EXPECT_EQ(o.field(14), "EOL");
    y += 1000;
  }
  EXPECT_EQ(registry("Passage Code"), "90");
  EXPECT_EQ(registry("Robe Code"), "720");
}

// The trace over the panel, the text beside it and the job status, as ezdxf reads them.
TEST_F(Placement, SavedDrawingHoldsTraceTextAndClearedStatusFlags) {
  panel(0, 6000);
  set_job_status_flags("0 1 2 3 4");
  script("820\n1000,0\n5000,0\n<esc>\n");
  zf_pdoor::run(zf_pdoor::kEdb);
  const std::string handle = openings().at(0).field(6);
  EXPECT_FALSE(handle.empty());
  EXPECT_EQ(saved(),
            "errors 0\n"
            "TEXT opening_text 70 820Ed+Sl's at 3000,145 rot 360 | Zeltwall\n"
            "TRACE 70 2120,-52 2120,52 3880,-52 3880,52 | \"Passage Settings\" \"820Ed+Sl's\" 2135 2135 5 0 " +
                handle +
                " X X X X X X X EOL\n"
                "status 1 1 1 0 0 0 0 EOL\n");
}

TEST_F(Placement, TextTurnsToReadUpright) {
  const double degree = std::numbers::pi / 180;
  const std::pair<double, double> cases[] = {{90, 90}, {135, 135}, {180, 360}, {136, 316}, {0, 0}, {-30, -30}};
  for (auto [along, shown] : cases)  // the across direction is a quarter turn short of the wall's
    EXPECT_EQ(round3(opening_drawer::text_rotation((along - 90) * degree)), shown) << along;
}

TEST_F(Placement, RecordWithoutEndMarkerIsRefused) {
  EXPECT_TRUE(opening_drawer::record_is_whole(opening_drawer::record_text({"User", "1x1UW", "1", "1", "5"}, "2A")));
  EXPECT_TRUE(opening_drawer::record_is_whole(opening_drawer::record_text({"User", "1x1UW", "1", "1", "5"}, "")));
  // A field that splits in two pushes the end marker past field 14.
  EXPECT_FALSE(opening_drawer::record_is_whole(opening_drawer::record_text({"User", "1x1UW", "1 2", "1", "5"}, "2A")));
}

TEST_F(Placement, MultipleOpeningsNeedAWholeQuantityAndEqualGaps) {
  panel(0, 6000);
  script("820\nM\n1000,0\n5000,0\n2.5\n0\n3\n<esc>\n");
  zf_pdoor::run(zf_pdoor::kPd);
  const auto placed = openings();
  ASSERT_EQ(placed.size(), 3u) << said();
  const double x0[] = {1347.5, 2565, 3782.5};  // gap (4000 - 3 x 870) / 4 = 347.5
  for (int i = 0; i < 3; ++i) EXPECT_EQ(placed[i].x0, x0[i]);
  EXPECT_NE(said().find("Sorry..The Quantity Must Be a Whole Number of 1 or More..."), std::string::npos);
  EXPECT_EQ(registry("Passage Quantity"), "3");
}

// The gaps of the fit test are millimetres: 30 for doors, 1 for robes, 35 for arches.
TEST_F(Placement, MultipleFitGapsAreMillimetresInEveryDrawing) {
  struct Case {
    int kind;  // 0 door (870), 1 robe (770), 2 arch (900)
    bool inch;
    double span_mm;
    bool fits;
  };
  const Case cases[] = {
      {0, false, 1830, true}, {0, false, 1829, false}, {0, true, 1830.1, true}, {0, true, 1829, false},
      {1, false, 1543, true}, {1, false, 1542, false}, {1, true, 1543.1, true}, {1, true, 1542, false},
      {2, false, 1905, true}, {2, true, 1904, false},
  };
  for (const Case& c : cases) {
    host::Host::reset();
    set_sysvar_real("DIMTXT", 100);
    if (c.inch) inch_drawing();
    const double f = c.inch ? 1 / 25.4 : 1;
    write_setting("Zeltwall", "Passage Code", "820");
    panel(0, 4000 * f, 0, 90 * f);
    const std::string from = std::to_string(100 * f) + ",0", to = std::to_string((100 + c.span_mm) * f) + ",0";
    script("\nM\n" + from + "\n" + to + "\n\n<esc>\n");
    if (c.kind == 0) zf_pdoor::run(zf_pdoor::kPd);
    if (c.kind == 1) zf_rdoor::run(zf_rdoor::kR1);
    if (c.kind == 2) zf_arch::run();
    EXPECT_EQ(openings().size(), c.fits ? 2u : 0u) << c.kind << " " << c.inch << " " << c.span_mm;
    EXPECT_EQ(said().find("Sorry Multiples Openings Do Not Fit...") == std::string::npos, c.fits);
  }
}

// Automatic alignment: a pick in the first or last quarter of the free stretch puts the opening
// the insert offset (mm) from that boundary; between them it is centred. Openings already placed
// bound the stretch.
TEST_F(Placement, AutomaticAlignmentKeepsTheInsertOffsetFromTheBoundary) {
  for (bool inch : {false, true}) {
    host::Host::reset();
    set_sysvar_real("DIMTXT", 100);
    if (inch) inch_drawing();
    const double f = inch ? 1 / 25.4 : 1;
    auto at = [&](double mm) { return std::to_string(mm * f) + ",0\n"; };
    write_setting("Zeltwall", "Passage Code", "820");
    panel(0, 5000 * f, 0, 90 * f);
    script("\nA\n" + at(500) + "\n" + at(4800) + "\n" + at(2500) + "\n" + at(1200) + "<esc>\n");
    zf_pdoor::run(zf_pdoor::kPd);
    const auto placed = openings();
    ASSERT_EQ(placed.size(), 4u) << said();
    const double expected[] = {100, 4030, 2065, 1070};  // 1070: the first door ends the stretch at 970
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(placed[i].x0 / f, expected[i], 0.05) << inch << " " << i;
    EXPECT_EQ(registry("Passage Align"), "A");
  }
}

TEST_F(Placement, AutomaticAlignmentRefusesAStretchShorterThanTheOpening) {
  panel(0, 850);
  script("820\nA\n425,0\n");
  zf_pdoor::run(zf_pdoor::kEd);  // 890 wide
  EXPECT_TRUE(openings().empty());
  EXPECT_NE(said().find("Sorry Openings Do Not Fit..."), std::string::npos);
}

TEST_F(Placement, SideAlignmentStartsAtTheOffsetInTheDirectionShown) {
  panel(0, 6000);
  script("820\nS\n3000,0\n1000,0\n200\n<esc>\n");
  zf_pdoor::run(zf_pdoor::kPd);
  ASSERT_EQ(openings().size(), 1u);
  EXPECT_EQ(openings()[0].x1, 2800);
  EXPECT_EQ(openings()[0].x0, 1930);
  EXPECT_EQ(registry("Passage Offset"), "200");
}

TEST_F(Placement, InvalidAlignmentFallsBackToCentred) {
  panel(0, 6000);
  script("\nx\n1000,0\n5000,0\n<esc>\n");
  zf_arch::run();
  ASSERT_EQ(openings().size(), 1u);
  EXPECT_EQ(openings()[0].x0, 2550);
  EXPECT_EQ(openings()[0].field(1), "900Ar");
  EXPECT_EQ(openings()[0].field(2), "2100");
  EXPECT_EQ(openings()[0].field(4), "0");
  EXPECT_NE(said().find("Sorry..Invalid Alignment Method..."), std::string::npos);
  EXPECT_EQ(registry("Arch Align"), "");
}

TEST_F(Placement, NoPanelUnderTheSpanEndsSilently) {
  panel(0, 6000, 0);
  script("820\n1000,500\n5000,500\n");
  zf_pdoor::run(zf_pdoor::kPd);
  EXPECT_TRUE(openings().empty());
}

TEST_F(Placement, NibbedRobeFillsTheRunLessTheNibs) {
  struct Case {
    bool inch;
    double from, to;  // drawing units
    double x0, x1;
    const char* label;
  };
  const Case cases[] = {
      {false, 1000, 3000, 1100, 2900, "1800NR"},
      {true, 10, 90, 13.937, 86.063, "72.1NR"},
  };
  for (const Case& c : cases) {
    host::Host::reset();
    set_sysvar_real("DIMTXT", 100);
    if (c.inch) inch_drawing();
    set_job_status_flags("3 4");
    panel(0, c.inch ? 200 : 5000, 0, c.inch ? 3.5 : 90);
    const std::string off = c.inch ? "1" : "20";  // picked off the centre line, inside the wall
    script(std::to_string(c.from) + "," + off + "\n" + std::to_string(c.to) + ",-" + off + "\n");
    zf_ndoor().run_nibbed_robe();
    ASSERT_EQ(openings().size(), 1u) << said();
    const placed_opening o = openings()[0];
    EXPECT_NEAR(o.x0, c.x0, 1e-3);
    EXPECT_NEAR(o.x1, c.x1, 1e-3);
    EXPECT_EQ(o.field(0), "Nibbed Robe");
    EXPECT_EQ(o.field(1), c.label);
    EXPECT_EQ(o.field(2), "2100");
    EXPECT_EQ(o.field(3), "2100");
    EXPECT_EQ(o.field(4), "0");
    EXPECT_EQ(get_record_field(layer_zero_text("panel Status"), 3), "0");
  }
}

TEST_F(Placement, NibbedRobeShorterThanItsNibsIsRefused) {
  panel(0, 5000);
  script("1000,0\n1200,0\n");
  zf_ndoor().run_nibbed_robe();
  EXPECT_TRUE(openings().empty());
  EXPECT_NE(said().find("Sorry...The Robe Run is Too Short for its Nibs..."), std::string::npos);
}

}  // namespace
