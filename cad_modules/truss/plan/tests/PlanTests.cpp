// The plan units in an in-process host. The expected numbers are worked by hand: tan 25 = 0.466308,
// cos 25 = 0.906308, cos 30 = 0.866025, tan 30 = 0.577350, cos 22.5 = 0.923880.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "plan_test_support.h"
#include "truss/plan/zt_3d.h"
#include "truss/plan/zt_break.h"
#include "truss/plan/zt_code_support.h"
#include "truss/plan/zt_copy.h"
#include "truss/plan/zt_eaves.h"
#include "truss/plan/zt_mirror.h"
#include "truss/plan/zt_outriggers.h"
#include "truss/plan/zt_rooflines.h"
#include "truss/plan/zt_toe_height.h"
#include "truss/plan/zt_truss_colour.h"
#include "truss/settings/truss_settings.h"

namespace {

class Plan : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
    set_sysvar_real("dimtxt", 250);
    h().support_path.push_back(HOST_SUPPORT_DIR);  // the host's icad.lin
  }
};

// A LINE with text records (and the span points "tstart" and "tend" at its ends when asked).
void line(double x1, double y1, double x2, double y2, const std::vector<std::pair<std::string, std::string>>& apps,
          sds_name out, bool span = false) {
  sds_point a = {x1, y1, 0}, b = {x2, y2, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 8, "Truss", 10, a, 11, b, 0);
  sds_entmake(list);
  sds_relrb(list);
  sds_entlast(out);
  for (const auto& [app, text] : apps) set_xdata_text(out, app, text);
  if (span) {
    set_xdata_point(out, "tstart", a);
    set_xdata_point(out, "tend", b);
  }
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::abs(v) < 0.005 ? 0.0 : v);
  return text;
}

// Every LINE of the drawing carrying the application: "x1,y1 x2,y2", in drawing order.
std::vector<std::string> lines_with(const char* app) {
  std::vector<std::string> out;
  sds_name ent;
  for (int more = sds_entnext(nullptr, ent); more == RTNORM; more = sds_entnext(ent, ent)) {
    sds_resbuf* list = sds_entget(ent);
    std::string type;
    sds_point a = {0, 0, 0}, b = {0, 0, 0};
    for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 0) type = rb->resval.rstring;
      if (rb->restype == 10) std::copy(rb->resval.rpoint, rb->resval.rpoint + 3, a);
      if (rb->restype == 11) std::copy(rb->resval.rpoint, rb->resval.rpoint + 3, b);
    }
    sds_relrb(list);
    if (type == "LINE" && has_xdata(ent, app))
      out.push_back(number(a[0]) + "," + number(a[1]) + " " + number(b[0]) + "," + number(b[1]));
  }
  return out;
}

double real_group(const sds_name ent, int code) {
  double value = 0;
  sds_resbuf* list = sds_entget(ent);
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code) value = rb->resval.rreal;
  sds_relrb(list);
  return value;
}

std::string text_of(const sds_name ent, const char* app) {
  std::string t;
  get_xdata_text(ent, t, 1000, app);
  return t;
}

}  // namespace

// Codes compared byte for byte; formulas with two decimals, text rows as their text; any method
// but 1 runs the saddle method.
TEST_F(Plan, ToeHeightTable) {
  const struct {
    double pitch;
    int method;
    const char* code;
    const char* expected;
  } cases[] = {
      {30, 1, "4", "113.43"},   // 58 / 0.866025 + 58 - 20 x 0.577350
      {22.5, 1, "7", "97.42"},  // 90 / 0.923880
      {0, 1, "3", "114.00"},    {0, 1, "4", "116.00"},  {0, 1, "5", "123.00"},   {0, 2, "5", "48.00"},
      {0, 1, "6", "75.00"},     {0, 1, "21", "100.00"}, {40, 2, "21", "100.00"}, {0, 1, "2", "140"},
      {0, 1, "9", "115"},       {0, 2, "9", "47.00"},   {0, 0, "5", "48.00"},    {0, 3, "5", "48.00"},
      {0, -1, "5", "48.00"},    {25, 1, "", "115"},     {25, 2, "36", "115"},    {25, 1, "6 ", "115"},
      {25, 1, "400", "154.47"},  // 140 / 0.906308
  };
  for (const auto& c : cases)
    EXPECT_EQ(zelttruss::toe_height_text(c.pitch, c.method, c.code), c.expected)
        << c.pitch << " " << c.method << " \"" << c.code << "\"";
}

TEST_F(Plan, LayoutColourReadsTheStoredIndexWithinItsRange) {
  EXPECT_EQ(zelttruss::read_layout_colour(), 256);
  const struct {
    const char* stored;
    int colour;
  } cases[] = {{"0", 1}, {"-3", 1}, {"300", 256}, {"256", 256}, {"12", 12}, {"7.9", 7}};
  for (const auto& c : cases) {
    write_setting("Zelttruss", "truss layout colour", c.stored);
    EXPECT_EQ(zelttruss::read_layout_colour(), c.colour) << c.stored;
  }
  // A stored colour that is no number is refused naming the setting, never read as its leading
  // digits or as none.
  for (const char* damaged : {"abc", "9OO", "1,5", "nan"}) {
    write_setting("Zelttruss", "truss layout colour", damaged);
    try {
      zelttruss::read_layout_colour();
      ADD_FAILURE() << damaged;
    } catch (const record_error& e) {
      EXPECT_NE(std::string(e.what()).find("truss layout colour"), std::string::npos) << e.what();
    }
  }
  // Cancelling the colour dialog keeps the stored value; a chosen colour is stored.
  write_setting("Zelttruss", "truss layout colour", "12");
  script("<esc>\n5\n");
  zt_truss_colour().choose_colour();
  std::string stored;
  read_setting("Zelttruss", "truss layout colour", stored);
  EXPECT_EQ(stored, "12");
  zt_truss_colour().choose_colour();
  read_setting("Zelttruss", "truss layout colour", stored);
  EXPECT_EQ(stored, "5");
}

// A truss of pitch 25 and height 2000 along X, copied 1000: up the slope square to its line
// (+90 degrees) 2000 - 1000 x tan 25, down it 2000 + 1000 x tan 25; along its line or at 45
// degrees only the part square to it counts.
TEST_F(Plan, CopiedHeightFollowsTheDisplacementSquareToTheLine) {
  const sds_point p = {0, 0, 0}, q = {6000, 0, 0}, from = {100, 100, 0};
  const struct {
    double dx, dy, height;
  } cases[] = {
      {0, 1000, 1533.69}, {0, -1000, 2466.31}, {1000, 0, 2000}, {-1000, 0, 2000}, {707.1068, 707.1068, 1670.27}};
  for (const auto& c : cases) {
    const sds_point to = {from[0] + c.dx, from[1] + c.dy, 0};
    EXPECT_NEAR(zt_copy::copied_height(2000, 25, p, q, from, to), c.height, 0.005) << c.dx << "," << c.dy;
  }
}

TEST_F(Plan, MirrorSwapsTheHandOfATrussType) {
  const struct {
    const char* type;
    const char* mirrored;
  } cases[] = {{"RHHALFGABLE", "HALFGABLE"}, {"HALFGABLE", "RHHALFGABLE"}, {"RHHALF", "HALF"},
               {"HALF", "RHHALF"},           {"LHHALF", "LHHALF"},         {"GABLE", "GABLE"},
               {"LHJACK", "RHJACK"},         {"RHHIP-RH", "LHHIP-LH"},     {"LHHALFGABLE", "LHHALFGABLE"}};
  for (const auto& c : cases) EXPECT_EQ(zt_mirror::mirrored_type(c.type), c.mirrored) << c.type;
}

// Default settings: outrigger length 1500, spacing 1600, pitch 25. A gable 8000 long has halves of
// 4000: n = ceil((4000 - 100) / (0.906308 x 1600)) = 3, four outriggers a half 3800 / 3 apart,
// each 1500 + 100 long, running in its orientation (here -Y).
TEST_F(Plan, OutriggersAlongGableAndHalfGableEnds) {
  sds_name gable, half_gable, half, dutch, trusses = {0, 0};
  line(0, 0, 8000, 0, {{"zt_ty", "GABLE"}, {"zt_or", "4.712389"}}, gable);
  line(0, 10000, 8000, 10000, {{"zt_ty", "RHHALFGABLE"}, {"zt_or", "1.570796"}}, half_gable);
  line(0, 20000, 8000, 20000, {{"zt_ty", "HALF"}, {"zt_or", "1.570796"}}, half);
  // Rows of 50 from the setbacks to the middle: shorter than their first offset, none.
  line(0, 30000, 8000, 30000, {{"zt_ty", "DUTCH"}, {"zt_or", "1.570796"}, {"zt_ds", "3950"}}, dutch);
  for (auto* t : {&gable, &half_gable, &half, &dutch}) sds_ssadd(*t, trusses[0] ? trusses : nullptr, trusses);
  zt_outriggers().place_outriggers(trusses, zelttruss::kDefaultTrussSet, "PROP 1");
  sds_ssfree(trusses);
  EXPECT_EQ(
      lines_with("zt_outrigger"),
      (std::vector<std::string>{
          "100.00,0.00 100.00,-1600.00", "1366.67,0.00 1366.67,-1600.00", "2633.33,0.00 2633.33,-1600.00",
          "3900.00,0.00 3900.00,-1600.00", "7900.00,0.00 7900.00,-1600.00", "6633.33,0.00 6633.33,-1600.00",
          "5366.67,0.00 5366.67,-1600.00", "4100.00,0.00 4100.00,-1600.00",
          // one row of n = ceil(7900 / 1450.09) = 6, 7800 / 6 apart
          "100.00,10000.00 100.00,11600.00", "1400.00,10000.00 1400.00,11600.00", "2700.00,10000.00 2700.00,11600.00",
          "4000.00,10000.00 4000.00,11600.00", "5300.00,10000.00 5300.00,11600.00", "6600.00,10000.00 6600.00,11600.00",
          "7900.00,10000.00 7900.00,11600.00"}));
  sds_name first;
  sds_resbuf* filter = sds_buildlist(-3, 1001, "zt_outrigger", 0);
  sds_name all;
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, filter, all), RTNORM);
  sds_relrb(filter);
  sds_ssname(all, 0, first);
  sds_ssfree(all);
  std::string layer, linetype;
  sds_resbuf* list = sds_entget(first);
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 8) layer = rb->resval.rstring;
    if (rb->restype == 6) linetype = rb->resval.rstring;
  }
  sds_relrb(list);
  EXPECT_EQ(layer, "Outrigger");
  EXPECT_EQ(linetype, "Dashed");
  const struct {
    const char* app;
    const char* text;
  } records[] = {{"zt_truss", "1"},     {"zt_sy", "Generic"}, {"zt_ty", "OUTRIGGER"}, {"zt_pi", "25.000"},
                 {"zt_or", "0.000000"}, {"zt_rl", "2440"},    {"zt_sp", "1500"},      {"zt_wl", "W35N-SHEET"},
                 {"zt_prop", "PROP 1"}, {"zt_outrigger", "1"}};
  for (const auto& r : records) EXPECT_EQ(text_of(first, r.app), r.text) << r.app;
}

// Settings without a spacing would give an unbounded number of outriggers: none are placed.
TEST_F(Plan, OutriggersNeedASpacing) {
  sds_name gable, trusses = {0, 0};
  line(0, 0, 8000, 0, {{"zt_ty", "GABLE"}, {"zt_or", "4.712389"}}, gable);
  sds_ssadd(gable, nullptr, trusses);
  std::string settings = zelttruss::kDefaultTrussSet;
  set_record_field(settings, "0", 12);
  zt_outriggers().place_outriggers(trusses, settings, "");
  sds_ssfree(trusses);
  EXPECT_TRUE(lines_with("zt_outrigger").empty());
}

// A gable 450 inside the outline at x = 0, the search reaching 1500 and the shortest eave 200: of
// two roof lines crossed the nearer beyond 200 wins; one 150 away is too short an eave; an eave
// end within 20 of the end of a girder line is not drawn.
TEST_F(Plan, EavesEndOnTheNearestRoofLineBeyondTheShortestEave) {
  const struct {
    const char* name;
    std::vector<double> roof_xs;  // vertical roof lines from y = -1000 to 1000
    double girder_end_x;          // a girder line ending there at y = 0 (none when 0)
    std::vector<std::string> eaves;
  } cases[] = {
      {"nearest of two", {0, -500}, 0, {"0.00,0.00 450.00,0.00"}},
      {"one too near", {300}, 0, {}},
      {"near and far", {300, -300}, 0, {"-300.00,0.00 450.00,0.00"}},
      {"girder at the eave end", {0}, 15, {}},
      {"beyond the search", {-1100}, 0, {}},
  };
  for (const auto& c : cases) {
    clear_drawing();
    sds_name truss, roof, girder, set = {0, 0};
    line(450, 0, 20000, 0, {{"zt_ty", "HALF"}, {"zt_pi", "25"}}, truss);
    for (double x : c.roof_xs) line(x, -1000, x, 1000, {{"roof_line", "1"}}, roof);
    if (c.girder_end_x != 0) line(c.girder_end_x, 0, c.girder_end_x, -3000, {{"zt_girder", "1"}}, girder);
    sds_ssadd(truss, nullptr, set);
    zt_eaves().rebuild_eaves_of_set(set);
    sds_ssfree(set);
    EXPECT_EQ(lines_with("zt_eave"), c.eaves) << c.name;
  }
}

// Two hip ends on a 8000 x 12000 outline: with the pitches equal the hips meet the ridge 4000 in
// (45 degrees); the first end at 45 degrees against the main 25 meets it
// 4000 x tan 25 / tan 45 = 1865.23 in. A pitch of 0 is refused and the shown one kept.
TEST_F(Plan, HipEndsMeetTheRidgeByThePlanRatio) {
  zt_rooflines roof;
  const sds_point corners[] = {{0, 0, 0}, {8000, 0, 0}, {8000, 12000, 0}, {0, 12000, 0}};
  for (int i = 0; i < 3; ++i) {
    roof.p1[i] = corners[0][i], roof.p2[i] = corners[1][i], roof.p3[i] = corners[2][i], roof.p4[i] = corners[3][i];
  }
  roof.square_outline();
  roof.sheet_options = "x x x x x x x 1 4 Continuous 30 8 8";
  roof.first_type = roof.second_type = "H";
  roof.main_pitch = roof.end_pitch = "25.000";
  roof.dual_pitch = "1";
  script("45\n0\n");
  roof.construct_ends();
  EXPECT_EQ(lines_with("HIP"),
            (std::vector<std::string>{"0.00,0.00 4000.00,1865.23", "8000.00,0.00 4000.00,1865.23",
                                      "0.00,12000.00 4000.00,10134.77", "8000.00,12000.00 4000.00,10134.77"}));
  EXPECT_EQ(lines_with("RIDGE"), (std::vector<std::string>{"4000.00,1865.23 4000.00,10134.77"}));
  EXPECT_EQ(roof.end_pitch, "45.000");
}

// On an 8000 x 12000 outline at equal pitches, the distances as shown (setback 1800, overhang 200):
// a Dutch first end (its hips to the Dutch line 1800 in, the barges 200 below it), an equal radial
// second end (q = 8000 x 0.29289322 = 2343.15 from the corners, the apex 4000 in) and an add-on
// gable (its barges the overhang out, its valleys from their crossings to the apex W/2 in).
TEST_F(Plan, EndConstructions) {
  const struct {
    const char *first, *second;
    std::vector<std::string> lines;
  } cases[] = {
      {"D",
       "G",
       {"0.00,0.00 1800.00,1800.00", "8000.00,0.00 6200.00,1800.00", "4000.00,1600.00 1600.00,1600.00",
        "4000.00,1600.00 6400.00,1600.00", "1800.00,1800.00 6200.00,1800.00", "4000.00,1600.00 4000.00,12000.00"}},
      {"G",
       "R",
       {"8000.00,9656.85 4000.00,8000.00", "5656.85,12000.00 4000.00,8000.00", "2343.15,12000.00 4000.00,8000.00",
        "0.00,9656.85 4000.00,8000.00", "4000.00,0.00 4000.00,8000.00"}},
      {"A",
       "A",
       {"0.00,0.00 8000.00,0.00", "-200.00,-200.00 4000.00,-200.00", "8200.00,-200.00 4000.00,-200.00",
        "-200.00,-200.00 4000.00,4000.00", "8200.00,-200.00 4000.00,4000.00", "4000.00,-200.00 4000.00,4000.00"}},
  };
  for (const auto& c : cases) {
    clear_drawing();
    zt_rooflines roof;
    const sds_point corners[] = {{0, 0, 0}, {8000, 0, 0}, {8000, 12000, 0}};
    for (int i = 0; i < 3; ++i) roof.p1[i] = corners[0][i], roof.p2[i] = corners[1][i], roof.p3[i] = corners[2][i];
    roof.square_outline();
    roof.sheet_options = "x x x x x x x 1 4 Continuous 30 8 8";
    roof.first_type = c.first;
    roof.second_type = c.second;
    roof.main_pitch = roof.end_pitch = "25.000";
    roof.dual_pitch = "0";
    roof.dutch_distance = "1800";
    roof.overhang = "200";
    script("\n\n\n");
    roof.construct_ends();
    EXPECT_EQ(lines_with("roof_line"), c.lines) << c.first << " " << c.second;
  }
}

// A saddle end whose corner lies on a hip of an earlier roof re-routes that hip to the new apex
// and writes no saddle line from the corner; a hip end whose corner lies on a saddle line of an
// earlier roof takes the saddle's apex and erases it.
TEST_F(Plan, NewEndsJoinTheLinesOfEarlierRoofs) {
  zt_rooflines roof;
  roof.sheet_options = "x x x x x x x 1 4 Continuous 30 8 8";
  roof.main_pitch = roof.end_pitch = "25.000";
  roof.dual_pitch = "0";
  sds_name old_hip, old_saddle;
  line(-3000, -3000, 0, 0, {{"roof_line", "1"}, {"HIP", "1"}}, old_hip);
  line(8000, 0, 9000, -2000, {{"roof_line", "1"}, {"SADDLE", "1"}}, old_saddle);
  const sds_point corners[] = {{0, 0, 0}, {8000, 0, 0}, {8000, 12000, 0}};
  for (int i = 0; i < 3; ++i) roof.p1[i] = corners[0][i], roof.p2[i] = corners[1][i], roof.p3[i] = corners[2][i];
  roof.square_outline();
  // The first end a saddle: R1 = (4000, -4000); its hip corner P1 takes the old hip, P2 a saddle.
  roof.saddle_end(1);
  EXPECT_EQ(lines_with("HIP"), (std::vector<std::string>{"4000.00,-4000.00 0.00,0.00"}));
  // The old saddle at P2 is not a hip: the new saddle starts at P2.
  EXPECT_EQ(lines_with("SADDLE"),
            (std::vector<std::string>{"8000.00,0.00 9000.00,-2000.00", "8000.00,0.00 4000.00,-4000.00"}));
  // A hip end at the second end over a saddle line drawn from its corner P3 to its apex.
  sds_name saddle_from_p3;
  line(8000, 12000, 10000, 14000, {{"roof_line", "1"}, {"SADDLE", "1"}}, saddle_from_p3);
  roof.hip_end(2);
  EXPECT_EQ(lines_with("HIP"), (std::vector<std::string>{"4000.00,-4000.00 0.00,0.00", "0.00,12000.00 4000.00,8000.00",
                                                         "10000.00,14000.00 4000.00,8000.00"}));
  EXPECT_EQ(sds_entget(saddle_from_p3), nullptr);
}

// Breaking a truss that runs from its span start to its span end gives two pieces that each keep a
// span end and no yellow mark; breaking one of them again leaves a middle piece with neither,
// marked yellow at its middle. The break circle has half the text height as its radius.
TEST_F(Plan, BreakMarksAPieceWithoutASpanEnd) {
  sds_name truss;
  line(0, 0, 6000, 0, {{"zt_pi", "25"}, {"zt_ty", "GABLE"}}, truss, true);
  const sds_point first = {3000, 0, 0}, second = {4500, 0, 0};
  ASSERT_TRUE(zt_break().break_truss(truss, first));
  EXPECT_TRUE(h().markers.empty());
  sds_name piece;
  sds_entlast(piece);  // the circle
  EXPECT_EQ(real_group(piece, 40), 125);
  EXPECT_EQ(text_of(piece, "zt_marker"), "1");
  EXPECT_EQ(lines_with("zt_pi"), (std::vector<std::string>{"0.00,0.00 3000.00,0.00", "3000.00,0.00 6000.00,0.00"}));
  // The second piece: the one ending at 6000.
  sds_name pieces;
  sds_resbuf* filter = sds_buildlist(-3, 1001, "zt_pi", 0);
  sds_ssget("X", nullptr, nullptr, filter, pieces);
  sds_relrb(filter);
  sds_ssname(pieces, 1, piece);
  sds_ssfree(pieces);
  ASSERT_TRUE(zt_break().break_truss(piece, second));
  ASSERT_FALSE(h().markers.empty());
  double x = 0, y = 0;
  for (const auto& m : h().markers) {
    EXPECT_EQ(m.colour, 2);
    x += m.from.x / h().markers.size(), y += m.from.y / h().markers.size();
  }
  EXPECT_NEAR(x, 3750, 1e-6);
  EXPECT_NEAR(y, 0, 1e-6);
}

// Without a dimension text height the host makes no break circle: nothing else is made a marker.
TEST_F(Plan, BreakWithoutATextHeightMarksNoPiece) {
  set_sysvar_real("dimtxt", 0);
  sds_name truss;
  line(0, 0, 6000, 0, {{"zt_pi", "25"}}, truss, true);
  const sds_point at = {3000, 0, 0};
  ASSERT_TRUE(zt_break().break_truss(truss, at));
  EXPECT_EQ(lines_with("zt_pi").size(), 2u);
  EXPECT_TRUE(lines_with("zt_marker").empty());
}

// Chords about twice the text height long; an arc of no sweep gives none, a drawing without a text
// height chords as if it were 1 (the count has a bound).
TEST_F(Plan, ChordCounts) {
  const double quarter = std::acos(-1.0) / 2;
  EXPECT_EQ(zt_code_support::chord_count(quarter, 3000, 250), 10);       // 4712.39 / 500
  EXPECT_EQ(zt_code_support::chord_count(quarter / 4.5, 3000, 250), 3);  // 1047.20 / 500
  EXPECT_EQ(zt_code_support::chord_count(0, 3000, 250), 0);
  EXPECT_EQ(zt_code_support::chord_count(quarter, 3000, 0), 2357);  // 4712.39 / 2
}

// ---- the 3D view

namespace {

struct face {
  int colour = 256;
  std::string corners;  // "x,y,z ..." to 2 decimals
};

std::vector<face> faces() {
  std::vector<face> out;
  sds_name ent;
  for (int more = sds_entnext(nullptr, ent); more == RTNORM; more = sds_entnext(ent, ent)) {
    sds_resbuf* list = sds_entget(ent);
    face f;
    bool is_face = false;
    for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 0) is_face = std::string(rb->resval.rstring) == "3DFACE";
      if (rb->restype == 62) f.colour = rb->resval.rint;
      if (rb->restype >= 10 && rb->restype <= 13)
        f.corners += (f.corners.empty() ? "" : " ") + number(rb->resval.rpoint[0]) + "," +
                     number(rb->resval.rpoint[1]) + "," + number(rb->resval.rpoint[2]);
    }
    sds_relrb(list);
    if (is_face) out.push_back(f);
  }
  return out;
}

}  // namespace

// Each kind by its type text, RL 2440, toe 100, pitch 25, sides to -Y: a half truss four boxes, a
// truncated truss of height 1000 (both ends within H / tan 25 = 2144.5 of the span points) six, the
// one-sided truncated five, a jack one rafter from its start to 0.707 x 40 short of its end (lower
// face 2540 - 75 / cos 25 = 2457.25 rising 971.72 x tan 25 to 2910.37); a text holding "HALF" and
// "HIP" is drawn by both kinds; a truncated truss of pitch 0 is left out and said.
TEST_F(Plan, T3dDrawsEachKindByItsTypeText) {
  const struct {
    const char *type, *pitch;
    std::size_t faces;
    int colour;
  } cases[] = {{"HALF", "25", 24, 70},    {"TRUNC", "25", 36, 80}, {"HALFTRUNC", "25", 30, 80}, {"JACK", "25", 6, 155},
               {"HALFHIP", "25", 30, 70}, {"TRUNC", "0", 0, 0},    {"eave", "25", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.pitch);
    clear_drawing();
    sds_name truss;
    line(0, 0, 1000, 0,
         {{"zt_ty", c.type},
          {"zt_pi", c.pitch},
          {"zt_rl", "2440"},
          {"zt_toe", "100"},
          {"zt_hi", "1000"},
          {"zt_or", "4.712389"}},
         truss, true);
    zt_3d().build();
    const auto made = faces();
    ASSERT_EQ(made.size(), c.faces);
    if (!made.empty()) {
      EXPECT_EQ(made[0].colour, c.colour);
    }
    if (std::string(c.type) == "JACK") {
      EXPECT_EQ(made[0].corners, "0.00,0.00,2457.25 971.72,0.00,2910.37 971.72,-40.00,2910.37 0.00,-40.00,2457.25");
    }
  }
  EXPECT_NE(h().transcript.text().find("A TRUNC truss with a pitch of 0 degrees cannot be drawn"), std::string::npos);
}

// The overhang at a truss end is the first unused eave line touching it and parallel to the truss;
// one shorter than 5 is used up and passed over; each eave line serves one end; a saddle's ends
// reach toe / sin 25 = 236.6 out whatever the eaves.
TEST_F(Plan, T3dOverhangsFromTheEaveLines) {
  sds_name truss, eave;
  line(-3, 0, 0, 0, {{"zt_eave", "1"}}, eave);
  line(0, 0, 0, 500, {{"zt_eave", "1"}}, eave);  // touching but square to the truss
  line(0, 0, -450, 0, {{"zt_eave", "1"}}, eave);
  line(0, 0, 4000, 0, {{"zt_ty", "STD"}, {"zt_pi", "25"}, {"zt_rl", "2440"}, {"zt_toe", "100"}, {"zt_or", "4.712389"}},
       truss, true);
  line(0, 0, 4000, 0,
       {{"zt_ty", "SADDLE"}, {"zt_pi", "25"}, {"zt_rl", "2440"}, {"zt_toe", "100"}, {"zt_or", "4.712389"}}, truss,
       true);
  zt_3d().build();
  const auto made = faces();
  ASSERT_EQ(made.size(), 60u);
  // The first rafter's lower face: from 450 beyond the start, 2540 - 450 tan 25 - 82.75.
  EXPECT_EQ(made[6].corners.substr(0, 22), "-450.00,0.00,2247.41 2");
  // The saddle: its ends and span points trimmed 236.6 in, its rafters 236.6 out from there, back at
  // the line's start: 2540 - 236.6 tan 25 - 82.75.
  EXPECT_EQ(made[36].corners.substr(0, 20), "0.00,0.00,2346.91 20");
}

// The gables' records and the job's settings are read whole: an orientation "4.7l" or a setback
// that is no number is refused naming the truss line, and a settings spacing "15OO" naming the
// settings record's field; the intact gable gets its outriggers.
TEST_F(Plan, OutriggersOfADamagedGableOrSettingAreRefused) {
  const struct {
    const char *orientation, *spacing, *refused;
  } cases[] = {{"4.712389", "1600", ""},
               {"4.7l", "1600", "\"zt_or\" record has a field 0 (its value, \"4.7l\") that is no number"},
               {"4.712389", "16OO", "the job's settings: the \"zt_main\" record has a field 12 (field 12, \"16OO\")"}};
  for (const auto& c : cases) {
    sds_name gable, trusses = {0, 0};
    line(0, 0, 8000, 0, {{"zt_ty", "GABLE"}, {"zt_or", c.orientation}}, gable);
    sds_ssadd(gable, nullptr, trusses);
    std::string settings = zelttruss::kDefaultTrussSet;
    set_record_field(settings, c.spacing, 12);
    std::string said;
    try {
      zt_outriggers().place_outriggers(trusses, settings, "");
    } catch (const record_error& e) {
      said = e.what();
    }
    sds_ssfree(trusses);
    if (!*c.refused) {
      EXPECT_EQ(said, "");
      EXPECT_FALSE(lines_with("zt_outrigger").empty());
    } else {
      EXPECT_NE(said.find(c.refused), std::string::npos) << said;
    }
    sds_entdel(gable);
  }
}
