// The steps of the imposed load update on small hand-made plans: the truss and floor records of
// the collection (numbers worked independently, written beside each case), the truss line
// preparation, and the roof and floor hand-on rules that the end-to-end plans leave out.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/truss_reactions.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/regeneration/floor_load_search.h"
#include "framing/regeneration/load_collection.h"
#include "framing/regeneration/load_update_data.h"
#include "framing/regeneration/roof_load_transfer.h"
#include "framing/regeneration/truss_line_preparation.h"
#include "framing/regeneration/truss_supports.h"
#include "framing/regeneration/zf_update_load.h"

using LoadUpdateSteps = HostSession;  // the line tests and number texts are the host's

namespace {

const std::string kZeros = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

void set_layer_zero(const std::string& app, const std::string& text) {
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  set_xdata_text(layer, app, text);
}

void add_wall(load_update_data& d, load_segment s, const std::string& kind, double base = 0, double top = 2400,
              const std::string& group = kZeros) {
  d.walls.push_back(s);
  d.wall_levels.push_back({base, top});
  d.panel_loads.push_back("TILE " + kind + " N2 0 \"" + group + "\" X EOL");
  d.panel_codes.push_back("0 2400 2400 2400 EOL");
  d.panel_handles.push_back("");
}

// A truss with dead load R2 1.0 and roof live load R3 0.5 (kN/m).
void add_truss(load_update_data& d, load_segment s, const std::string& type, const std::string& level = "2400") {
  d.trusses.push_back(s);
  d.truss_records.push_back(type + " " + level + " 1.0 0.5 0 0 0 0 0 ");
}

void add_opening(load_update_data& d, load_segment s, const std::string& kind, double base = 0, double top = 2400) {
  d.openings.push_back(s);
  d.opening_levels.push_back({base, top});
  d.opening_records.push_back("0 0 0 0 0 0 " + kind);
}

std::vector<double> xs_of(const std::vector<load_segment>& pieces) {
  std::vector<double> xs;
  for (const load_segment& p : pieces) xs.push_back(std::round(p.x1 * 1000) / 1000);
  if (!pieces.empty()) xs.push_back(std::round(pieces.back().x2 * 1000) / 1000);
  return xs;
}

double g(const load_update_data& d, std::size_t wall, int n) {
  return held_value(wall_group(d, wall), n, held_field::trailing);
}

}  // namespace

TEST_F(LoadUpdateSteps, TrussRecordsFromTheLoadingSetAndTheWindText) {
  // Loading sets: dead 1.0 kPa, live 0.25 + 0; the British one's code begins "BS" but goes on.
  set_layer_zero("zt_load_TEST", "\"AS/NZS 4600:1996\" TEST 0.25 0 1.0 0 0 2000 10 20 0.9 1.0 0 0.2 EOL");
  set_layer_zero("zt_load_BSSET", "\"BS5950-5:1998\" BSSET 0.25 0 1.0 0 0 2000 10 20 0.9 1.0 0 0.2 EOL");
  const struct {
    const char *wind, *type;
    double spacing, pitch;
    const char* record;
  } cases[] = {
      // q = 0.0006 x 35^2 = 0.735: up 1.1 q, down 0.7 q per metre of spacing.
      {"W35-TEST", "STD", 1000, 0, "STD 2400.000000 1.060000 0.250000 0.808500 0.514500 0.000000 0.000000 0.000000 "},
      // "BS5950..." counts as British: q = 0.000613 x 35^2 = 0.750925, over 2 m.
      {"W35-BSSET", "STD", 2000, 0, "STD 2400.000000 2.060000 0.500000 1.652035 1.051295 0.000000 0.000000 0.000000 "},
      // Cyclonic C2 (61 m/s) at 22.5 degrees over 0.6 m with 0.5 kPa snow: dead 1.0 / cos 22.5 x 0.6
      // + 0.06 = 0.709435, up q (0.9 / c + 0.7) 0.6 = 2.242628, down q (0.4 / c + 0.65) 0.6 = 1.450686.
      {"C2-TEST@0.5", "STD", 600, 22.5,
       "STD 2400.000000 0.709435 0.150000 2.242628 1.450686 0.300000 22.500000 0.000000 "},
      // No dash: the whole text names the set and the wind speed is the default 50 m/s; a type
      // holding a blank stays one field.
      {"TEST", "GIRDER HIP", 1000, 0,
       "\"GIRDER HIP\" 2400.000000 1.060000 0.250000 1.650000 1.050000 0.000000 0.000000 0.000000 "},
  };
  for (const auto& c : cases) {
    load_update_data d;
    EXPECT_EQ(make_truss_record(d, c.type, c.wind, c.spacing, 2400, c.pitch, 0), c.record) << c.wind;
    EXPECT_EQ(get_record_field(make_truss_record(d, c.type, c.wind, c.spacing, 2400, c.pitch, 0), 1), "2400.000000");
  }
}

// The dead load counts the truss's own weight along its line: what its analysis put on its supports
// beyond the loading set's dead load (1.0 kPa over 1 m here), or else its drawn members' weight,
// never less than the 0.06 kN/m allowance.
TEST_F(LoadUpdateSteps, TheTrussDeadLoadCountsItsOwnWeight) {
  set_layer_zero("zt_load_TEST", "\"AS/NZS 4600:1996\" TEST 0.25 0 1.0 0 0 2000 10 20 0.9 1.0 0 0.2 EOL");
  const struct {
    truss_weight weight;
    const char* dead;
  } cases[] = {
      {{13.0, 0, 12000}, "1.083333"},    // 13 kN over 12 m, 1.0 of it the roof's: 0.0833 its own
      {{12.3, 0, 12000}, "1.060000"},    // 0.025 beyond the roof's: the allowance
      {{11.0, 0, 12000}, "1.060000"},    // less than the roof's (a truss at other centres)
      {{0, 0.9, 12000}, "1.075000"},     // members of 0.9 kN: 0.075 kN/m
      {{0, 0.6, 12000}, "1.060000"},     // 0.05 kN/m: the allowance
      {{13.0, 2.4, 12000}, "1.083333"},  // the analysis before the drawing
      {{13.0, 0.9, 0}, "1.060000"},      // no length: nothing known
      {{}, "1.060000"},
  };
  for (const auto& c : cases) {
    load_update_data d;
    const std::string record = make_truss_record(d, "STD", "W35-TEST", 1000, 2400, 0, 0, c.weight);
    EXPECT_EQ(get_record_field(record, 2), c.dead) << c.weight.analysed_dead << " " << c.weight.members;
    EXPECT_EQ(get_record_field(record, 3), "0.250000");
  }
}

// The collection reads the own weight off the drawing: a truss's kept reactions, a girder's not
// (they hold the trusses it carries), and for a truss without them the builder's drawn sheet of
// its label, its members inside the sheet's border by their records' mass per metre.
TEST_F(LoadUpdateSteps, CollectionFindsTheTrussesOwnWeight) {
  set_layer_zero("zt_load_TEST", "\"AS/NZS 4600:1996\" TEST 0.25 0 1.0 0 0 2000 10 20 0.9 1.0 0 0.2 EOL");
  auto truss_line = [](double y, const char* app, const char* label, const char* reactions) {
    sds_point a = {0, y, 0}, b = {6000, y, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
             {"zt_ty", "STD"}, {"zt_wl", "W35-TEST"}, {app, "1"}, {"zt_labeled", label}})
      set_xdata_on_last_entity(k, v);
    sds_name e;
    sds_entlast(e);
    set_xdata_real(e, "zt_rl", 2400);
    set_xdata_real(e, "zt_sp", 1000);
    set_xdata_real(e, "zt_pi", 0);
    set_xdata_point(e, "tstart", a);
    set_xdata_point(e, "tend", b);
    if (*reactions) set_xdata_text(e, "zt_reactions", reactions);
  };
  auto polyline = [](std::vector<std::array<double, 2>> points, const char* app, const std::string& record) {
    sds_resbuf* list = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, static_cast<int>(points.size()), 70, 1, 0);
    sds_resbuf* last = list;
    while (last->rbnext) last = last->rbnext;
    for (const auto& p : points) {
      const sds_point v = {p[0], p[1], 0};
      last->rbnext = sds_buildlist(10, v, 0);
      last = last->rbnext;
    }
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    set_xdata_on_last_entity(app, record);
  };
  // A member record: mass per metre field 6, a doubled member's second section's field 11.
  auto member = [](const char* mass, const char* second, const char* piece) {
    return std::string("MATERIAL_X 89 \"X\" \"X\" LC 6 ") + mass + " 12000 XX XX LB " + second +
           " 0 \"89 41 11 1.5 1.2 550 550\" 00000 X 2007 " + piece + " 000001-B1";
  };
  truss_line(0, "zt_std", "N1", "2 0 3.3 0.5 0 0 0 6000 3.3 0.5 0 0 0");  // 6.6 kN over 6 m
  truss_line(600, "zt_girder", "GI1", "2 0 30 5 0 0 0 6000 30 5 0 0 0");
  truss_line(1200, "zt_std", "T5", "");
  truss_line(1800, "zt_std", "T6", "");  // drawn nowhere
  // T5's sheet: a bottom chord of 6000 at 6 kg/m and a doubled web's second piece of 3000 at its
  // 2 kg/m (its first section's 100 is not its own): 42 kg, 0.41202 kN. A member outside every
  // border counts for none.
  polyline({{10000, 10000}, {30000, 10000}, {30000, 20000}, {10000, 20000}}, "takeoff data",
           "AN0001 \"Generic\" T5 \"W35-TEST\" STD 1000");
  polyline({{11000, 11000}, {11000, 11089}, {17000, 11089}, {17000, 11000}}, "truss bchord", member("6.0", "0", "S"));
  polyline({{12000, 12000}, {12000, 12089}, {15000, 12089}, {15000, 12000}}, "truss wchord", member("100", "2.0", "B"));
  polyline({{41000, 11000}, {41000, 11089}, {47000, 11089}, {47000, 11000}}, "truss bchord", member("50", "0", "S"));
  sds_name all;
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, all), RTNORM);
  zf_update_load update;
  update.update_selection(all);
  sds_ssfree(all);
  const load_update_data& d = update.data();
  ASSERT_EQ(d.truss_records.size(), 4u);
  EXPECT_EQ(get_record_field(d.truss_records[0], 2), "1.100000");  // 6.6 / 6 m
  EXPECT_EQ(get_record_field(d.truss_records[1], 2), "1.060000");
  EXPECT_EQ(get_record_field(d.truss_records[2], 2), "1.068670");  // 1.0 + 0.41202 / 6
  EXPECT_EQ(get_record_field(d.truss_records[3], 2), "1.060000");
}

TEST_F(LoadUpdateSteps, TrussRiseAndFloorMemberRecords) {
  sds_point a = {0, 0, 0}, b = {10, 0, 0}, s = {0, 0, 0}, e = {6000, 0, 0};
  sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
  ASSERT_EQ(sds_entmake(line), RTNORM);
  sds_relrb(line);
  sds_name ent;
  sds_entlast(ent);
  set_xdata_point(ent, "tstart", s);
  set_xdata_point(ent, "tend", e);
  // Half the 6000 span times tan 22.5 for a common truss; the whole span for a mono one, in any case.
  EXPECT_NEAR(truss_rise(ent, "STD", 22.5, 1), 1242.640687, 1e-6);
  EXPECT_NEAR(truss_rise(ent, "hip", 22.5, 1), 2485.281374, 1e-6);
  EXPECT_NEAR(truss_rise(ent, "JACK", 22.5, 1 / 25.4), 2485.281374 * 25.4, 1e-5);
  EXPECT_EQ(truss_rise(ent, "STD", 0, 1), 0);

  // A side bearer of the built-in floor: width 450 x 0.5 = 0.225 m, dead (0.2 + 0.11) 0.225 +
  // 4.44 x 0.00981 = 0.113306, live 1.5 x 0.225.
  const std::string floor = "FLOOR_DEFAULT X X X X X 450 X X X X X X 2450 X 0.200 1.500 0.110 0.000 ENDDV";
  const std::string member = "C20015 X X X X X X X X X X 200 X X X 4.44 EOL";
  EXPECT_EQ(make_floor_record(floor, member, 0.5), "0.113306 0.337500 0.000000 2450 200 0.225000");
  // The collection read both records whole: one cut short or holding no number is refused here
  // too, never weighed as none.
  EXPECT_THROW(make_floor_record("FLOOR_DEFAULT", member, 1), record_error);
  EXPECT_THROW(make_floor_record(floor, "C20015 X X X X X X X X X X 200 X X X 4.4A EOL", 1), record_error);
}

TEST_F(LoadUpdateSteps, CollectionLengthensFloorMembersByTheWidestWallSoFarAndLeavesTheCallersSelection) {
  auto add = [](const char* type, double y, double length, const std::vector<std::pair<const char*, std::string>>& x) {
    sds_point a = {0, y, 0}, b = {length, y, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, type, 10, a, 11, b, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    for (const auto& [app, text] : x) set_xdata_on_last_entity(app, text);
  };
  const std::vector<std::pair<const char*, std::string>> joist = {
      {"zf_joist", "1"},
      {"zeltfloor", "F X X X X X 450 X X X X X X 2450 X 0.2 1.5 0.11 0 E"},
      {"zf_member", "C20015 X X X X X X X X X X 200 X X X 4.44 EOL"}};
  const std::vector<std::pair<const char*, std::string>> wall = {
      {"panel load", "TILE L N2 0 \"0\" X 600 0 900 None 1 0.11 0.22 0 EOL"},
      {"panel trace", "Frame Frame 89 89 7500 0 1 1 1 1 1 10 X 100 100 EOL"},
      {"panel code", "0 2400 2400 2400 0 L 1 E C X X 0 0 1 X X 20 EOL"}};
  add("LINE", 0, 1000, joist);
  add("LINE", 1000, 4000, wall);
  add("LINE", 2000, 1000, joist);
  add("LINE", 3000, 1000, {{"zt_eave", "1"}, {"zt_heave", "1"}});  // a hip eave: not an eave line
  // A truss whose reals were stored as number texts, as the modules' own writer stores them, of
  // the job's loading set.
  set_layer_zero("zt_load_TEST", "\"AS/NZS 4600:1996\" TEST 0.25 0 1.0 0 0 2000 10 20 0.9 1.0 0 0.2 EOL");
  add("LINE", 4000, 1000, {{"zt_ty", "STD"}, {"zt_wl", "N2-TEST"}, {"zt_std", "1"}});
  sds_name truss;
  sds_entlast(truss);
  set_xdata_real(truss, "zt_rl", 2400);
  set_xdata_real(truss, "zt_sp", 600);
  set_xdata_real(truss, "zt_pi", 0);
  const sds_point truss_start = {0, 4000, 0}, truss_end = {1000, 4000, 0};
  set_xdata_point(truss, "tstart", truss_start);
  set_xdata_point(truss, "tend", truss_end);
  // Its analysis's reactions, placed along the line from its start.
  set_xdata_text(truss, "zt_reactions", "2 250 1.5 0.5 0.8 0.2 0 1000 1 2 3 4 5");
  sds_name all;
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, all), RTNORM);
  zf_update_load update;
  update.update_selection(all);
  const load_update_data& d = update.data();
  ASSERT_EQ(d.floor_members.size(), 2u);
  EXPECT_DOUBLE_EQ(d.floor_members[0].x1, -75);
  EXPECT_DOUBLE_EQ(d.floor_members[1].x1, -89);
  EXPECT_DOUBLE_EQ(d.max_wall_width, 89);
  EXPECT_TRUE(d.eaves.empty());
  ASSERT_EQ(d.truss_records.size(), 1u);
  EXPECT_EQ(get_record_field(d.truss_records[0], 1), "2400.000000");
  ASSERT_EQ(d.truss_analysed.size(), 1u);
  ASSERT_EQ(d.truss_analysed[0].size(), 2u);
  EXPECT_DOUBLE_EQ(d.truss_analysed[0][0].x, 250);
  EXPECT_DOUBLE_EQ(d.truss_analysed[0][0].y, 4000);
  EXPECT_DOUBLE_EQ(d.truss_analysed[0][0].loads[2], 0.8);
  EXPECT_DOUBLE_EQ(d.truss_analysed[0][1].x, 1000);
  EXPECT_DOUBLE_EQ(d.truss_analysed[0][1].loads[4], 5);
  long n = 0;
  EXPECT_EQ(sds_sslength(all, &n), RTNORM);  // the caller's set is still there
  EXPECT_EQ(n, 5);
  sds_ssfree(all);
}

TEST_F(LoadUpdateSteps, TrussesAreLengthenedOverEavesOnce) {
  const struct {
    double gap;
    double end;
  } cases[] = {{0.9, 1500}, {1.0, 1000}};
  for (const auto& c : cases) {
    load_update_data d;
    add_truss(d, {0, 0, 1000, 0}, "STD");
    add_truss(d, {0, 100, 1000, 0}, "STD");  // ends on the same eave, which is used up by then
    d.eaves.push_back({1000 + c.gap, 0, 1500 + c.gap, 0});
    extend_trusses_to_eaves(d);
    EXPECT_NEAR(d.trusses[0].x2, c.end, 1e-9) << c.gap;
    EXPECT_NEAR(d.trusses[1].x2, 1000, 1e-9) << c.gap;
  }
}

TEST_F(LoadUpdateSteps, JacksAreCutBackAtTheNearestTruncatedTrussOfTheirLevel) {
  load_update_data d;
  add_truss(d, {0, 0, 0, 5000}, "JACK");
  add_truss(d, {-1000, 3000, 1000, 3000}, "TRUNC");
  add_truss(d, {-1000, 2000, 1000, 2000}, "TRUNC");
  add_truss(d, {-1000, 1000, 1000, 1000}, "TRUNC", "2400.000001");  // not the jack's level
  add_truss(d, {0, 0, 0, 4000}, "\"GIRDER HIP\"");
  trim_jacks(d);
  EXPECT_NEAR(d.trusses[0].y2, 2000, 1e-9);
  EXPECT_NEAR(d.trusses[4].y2, 2000, 1e-9);
  // The carrier becomes a beam for each truss it carries; the girder is added as a beam too.
  add_girders_as_beams(d);
  ASSERT_EQ(d.beams.size(), 3u);
  EXPECT_EQ(d.beams[0].y1, 2000);
  EXPECT_EQ(d.beams[1].y1, 2000);
  EXPECT_EQ(d.beams[2].y2, 2000);
  EXPECT_EQ(d.beam_levels, (std::vector<double>{2400, 2400, 2400}));
}

TEST_F(LoadUpdateSteps, TrussesAlongAWallAreCutAtItsEndsExceptHips) {
  const struct {
    load_segment truss;
    const char* type;
    std::vector<double> cuts;
  } cases[] = {
      {{-1000, 0, 7000, 0}, "STD", {-1000, 0, 6000, 7000}},  // in the wall's direction: at its ends
      {{7000, 0, -1000, 0}, "STD", {7000, 5994, 6, -1000}},  // the other way: 6 inside each end
      {{-1000, 0, 7000, 0}, "HIP", {-1000, 7000}},
  };
  for (const auto& c : cases) {
    load_update_data d;
    add_wall(d, {0, 0, 6000, 0}, "L");
    add_truss(d, c.truss, c.type);
    split_trusses_along_walls(d);
    EXPECT_EQ(xs_of(d.trusses), c.cuts) << c.type;
    EXPECT_EQ(d.truss_records.size(), d.trusses.size());
  }
}

TEST_F(LoadUpdateSteps, TrussesAreCutMidwayBetweenTheirSupports) {
  const struct {
    std::vector<double> support_x;
    const char* middle_kind;
    std::vector<double> cuts;
  } cases[] = {
      {{0, 3000, 6000}, "L", {0, 1500, 4500, 6000}},
      {{0, 3000, 6000}, "S", {0, 3000, 6000}},  // a structural wall is no support
      {{0, 1}, "L", {0, 6000}},                 // closer than 2: one support, one piece
  };
  for (const auto& c : cases) {
    load_update_data d;
    for (std::size_t k = 0; k < c.support_x.size(); ++k) {
      const double x = c.support_x[k];
      add_wall(d, {x, -1000, x, 1000}, k == 1 ? c.middle_kind : "L");
    }
    add_truss(d, {0, 0, 6000, 0}, "STD");
    split_trusses_at_supports(d);
    EXPECT_EQ(xs_of(d.trusses), c.cuts) << c.middle_kind << c.support_x.size();
  }
  // A beam within 100 of the truss level supports it as well.
  load_update_data d;
  add_truss(d, {0, 0, 6000, 0}, "STD");
  d.beams = {{0, -500, 0, 500}, {4000, -500, 4000, 500}, {5000, -500, 5000, 500}};
  d.beam_levels = {2450, 2450, 2500};
  split_trusses_at_supports(d);
  EXPECT_EQ(xs_of(d.trusses), (std::vector<double>{0, 2000, 6000}));
}

// The gable end of a 9 m house: the gable truss laid on the outline (y 0, from x 9000 to 0) over
// the gable wall (centre line y 37.5, 75 wide), whole or broken into frames at 6750, the side walls
// (x 37.5 and 8962.5, 6 m long) crossing it. Not coded as a support, the gable wall carries none
// of it and the truss spans 8925 between the side walls as designed: each takes the half up to
// 4500, 1.0 x 4.5 = 4.5 kN on the stud under it, 4.5 / 6 = 0.75 kN/m. Coded as one (or with no
// support lines at all) the truss stands on the gable wall's top plate: each frame of it takes
// the truss's 1.0 kN/m, the side walls nothing of it. Where the wall is broken changes neither.
// Spanning the side walls, the truss's supports on them stand over the gable wall's frames where
// it runs through the corners (37.5 across its centre line): the frame there holds each down too,
// at its place along that frame (37.5 and 8962.5 on the whole wall, 8962.5 - 6750 = 2212.5 on the
// second frame), and nothing else of it.
TEST_F(LoadUpdateSteps, AGableTrussIsCarriedAlongItsWallOrSpansItsSupportsWhereverTheWallIsBroken) {
  const load_segment left = {37.5, 6000, 37.5, 0}, right = {8962.5, 0, 8962.5, 6000};
  const struct {
    const char* supports;  // the support lines: along the side walls, also the gable wall, none
    bool broken;
    double side_g3, side_reaction, gable_g3;
    std::vector<std::vector<double>> gable_corners;  // per gable frame, its corner points' places
  } cases[] = {
      {"sides", false, 0.75, 4.5, 0, {{37.5, 8962.5}}},
      {"sides", true, 0.75, 4.5, 0, {{37.5}, {2212.5}}},
      {"all", false, 0, 0, 1.0, {{}}},
      {"all", true, 0, 0, 1.0, {{}, {}}},
      {"none", true, 0, 0, 1.0, {{}, {}}},
  };
  for (const auto& c : cases) {
    const std::string at = std::string(c.supports) + (c.broken ? " broken" : " whole");
    load_update_data d;
    add_wall(d, left, "L");
    add_wall(d, right, "L");
    const std::vector<load_segment> gable =
        c.broken ? std::vector<load_segment>{{0, 37.5, 6750, 37.5}, {6750, 37.5, 9000, 37.5}}
                 : std::vector<load_segment>{{0, 37.5, 9000, 37.5}};
    for (const load_segment& s : gable) add_wall(d, s, "L");
    if (std::string(c.supports) != "none") d.support_lines = {{37.5, 0, 37.5, 12000}, {8962.5, 0, 8962.5, 12000}};
    if (std::string(c.supports) == "all") d.support_lines.push_back({0, 37.5, 9000, 37.5});
    mark_truss_supports(d);
    add_truss(d, {9000, 0, 0, 0}, "GABLE");
    prepare_truss_lines(d);
    transfer_roof_loads(d);
    for (std::size_t side : {0u, 1u}) {
      EXPECT_NEAR(g(d, side, 3), c.side_g3, 1e-9) << at << side;
      EXPECT_NEAR(g(d, side, 4), c.side_g3 / 2, 1e-9) << at << side;
      EXPECT_NEAR(d.truss_reactions[side][0], c.side_reaction, 1e-9) << at << side;
    }
    for (std::size_t k = 2; k < d.walls.size(); ++k) {
      EXPECT_NEAR(g(d, k, 3), c.gable_g3, 1e-9) << at << k;
      EXPECT_EQ(d.truss_reactions[k][0], 0) << at << k;
      EXPECT_TRUE(d.wall_points[k].empty()) << at << k;
      const std::vector<double>& want = c.gable_corners[k - 2];
      ASSERT_EQ(d.corner_points[k].size(), want.size()) << at << k;
      for (std::size_t n = 0; n < want.size(); ++n) {
        EXPECT_NEAR(d.corner_points[k][n].loads[0], want[n], 1e-9) << at << k;
        EXPECT_NEAR(d.corner_points[k][n].loads[1], 4.5, 1e-9) << at << k;
      }
    }
    // The side walls hold their own supports; the gable wall has none to give them.
    for (std::size_t side : {0u, 1u}) EXPECT_TRUE(d.corner_points[side].empty()) << at << side;
  }
  // Coded on the gable wall too, the truss analysed on the side walls alone (G 1.0, Q 0.5, Wu 3.0
  // kN at each): the gable wall carries it as its line load, and each kept support pulls on the
  // frames it stands over at the corner, the side wall's end (6000 along the left, 0 along the
  // right) and the gable frame's (37.5 and 8962.5 whole, 37.5 and 2212.5 broken).
  for (const bool broken : {false, true}) {
    load_update_data d;
    add_wall(d, left, "L");
    add_wall(d, right, "L");
    for (const load_segment& s : broken ? std::vector<load_segment>{{0, 37.5, 6750, 37.5}, {6750, 37.5, 9000, 37.5}}
                                        : std::vector<load_segment>{{0, 37.5, 9000, 37.5}})
      add_wall(d, s, "L");
    d.support_lines = {{37.5, 0, 37.5, 12000}, {8962.5, 0, 8962.5, 12000}, {0, 37.5, 9000, 37.5}};
    mark_truss_supports(d);
    add_truss(d, {9000, 0, 0, 0}, "GABLE");
    d.truss_labels = {"G1"};
    d.truss_analysed = {{{8962.5, 0, {1.0, 0.5, 3.0, 0, 0}}, {37.5, 0, {1.0, 0.5, 3.0, 0, 0}}}};
    prepare_truss_lines(d);
    transfer_roof_loads(d);
    const std::vector<std::vector<double>> want = broken
                                                      ? std::vector<std::vector<double>>{{6000}, {0}, {37.5}, {2212.5}}
                                                      : std::vector<std::vector<double>>{{6000}, {0}, {8962.5, 37.5}};
    ASSERT_EQ(d.corner_points.size(), want.size()) << broken;
    for (std::size_t k = 0; k < want.size(); ++k) {
      ASSERT_EQ(d.corner_points[k].size(), want[k].size()) << broken << k;
      for (std::size_t n = 0; n < want[k].size(); ++n) {
        EXPECT_NEAR(d.corner_points[k][n].loads[0], want[k][n], 1e-9) << broken << k;
        EXPECT_NEAR(d.corner_points[k][n].loads[3], 3.0, 1e-9) << broken << k;
        EXPECT_EQ(d.corner_points[k][n].source, "G1") << broken << k;
      }
      EXPECT_TRUE(d.wall_points[k].empty()) << broken << k;
      EXPECT_NEAR(g(d, k, 3), k < 2 ? 0 : 1.0, 1e-9) << broken << k;
    }
  }
}

// A truss continuous over a middle wall: two equal spans L = 3 m under w = 1.0 kN/m dead and
// 0.5 kN/m live put 1.25 wL on the middle support and 0.375 wL on each end (the three-moment
// equation: M = -wL^2/8 over the middle). The walls take those reactions, not the pieces between
// the span midpoints (wL in the middle, wL/2 at the ends): the studs carry 6 kN dead in all, what
// the truss weighs, where the larger of the two at each took 6.75.
TEST_F(LoadUpdateSteps, AnAnalysedTrussPutsItsReactionOnTheWallsItBearsOn) {
  const struct {
    const char* record;
    double middle_g, middle_q, end_g;
  } cases[] = {
      {"3 0 1.125 0.5625 0 0 0 3000 3.75 1.875 0 0 0 6000 1.125 0.5625 0 0 0", 3.75, 1.875, 1.125},
      {"", 3.0, 1.5, 1.5},                            // never analysed: the share
      {"1 0 1.125 0.5625 0 0", 3.0, 1.5, 1.5},        // not whole supports: read as none
      {"1 3400 3.75 1.875 0 0 0", 3.0, 1.5, 1.5},     // 400 off the wall: no support of it
      {"1 3250 3.75 1.875 0 0 0", 3.75, 1.875, 1.5},  // marked on the wall's face
  };
  for (const auto& c : cases) {
    load_update_data d;
    for (double x : {0.0, 3000.0, 6000.0}) add_wall(d, {x, -1000, x, 1000}, "L");
    add_truss(d, {0, 0, 6000, 0}, "STD");
    d.truss_analysed.resize(1);
    std::vector<truss_support_reaction> reactions;
    if (parse_truss_reactions(c.record, reactions))
      for (const truss_support_reaction& r : reactions) d.truss_analysed[0].push_back({r.at, 0, r.loads});
    split_trusses_at_supports(d);
    ASSERT_EQ(d.truss_analysed.size(), d.trusses.size()) << c.record;
    transfer_roof_loads(d);
    EXPECT_NEAR(d.truss_reactions[1][0], c.middle_g, 1e-9) << c.record;
    EXPECT_NEAR(d.truss_reactions[1][1], c.middle_q, 1e-9) << c.record;
    EXPECT_NEAR(d.truss_reactions[0][0], c.end_g, 1e-9) << c.record;
    EXPECT_NEAR(d.truss_reactions[2][0], c.end_g, 1e-9) << c.record;
  }
}

TEST_F(LoadUpdateSteps, RoofLoadsOnStructuralWallsAndOpenings) {
  load_update_data d;
  add_wall(d, {0, 0, 6000, 0}, "S");
  add_truss(d, {1000, 0, 5000, 0}, "STD");       // along the wall
  add_truss(d, {3000, -600, 3000, 600}, "STD");  // across it
  add_opening(d, {2500, 0, 3500, 0}, "L");
  add_opening(d, {2500, 0, 3500, 0}, "L");  // the same place: the first one takes the crossing
  add_opening(d, {1500, 0, 2500, 0}, "N");
  add_opening(d, {1500, 0, 2500, 0}, "S");
  transfer_roof_loads(d);
  // The structural wall keeps the maximum of the truss lying along it and no crossing share.
  EXPECT_DOUBLE_EQ(g(d, 0, 3), 1.0);
  EXPECT_DOUBLE_EQ(g(d, 0, 4), 0.5);
  // The openings under the truss along the wall take their overlap (whole: 1.0 and 0.5); the
  // first crossed one carries the crossing truss as a point load where it stands, 500 from its
  // start: 1.0 x 1.2 = 1.2 kN dead, 0.5 x 1.2 = 0.6 live; "N" nothing, "S" no crossing.
  EXPECT_EQ(d.opening_records[0], "1.000000 0.500000 0.000000 0.000000 0.000000 0 L");
  ASSERT_EQ(d.opening_points[0].size(), 1u);
  const std::array<double, 6> point = d.opening_points[0][0].loads;
  EXPECT_DOUBLE_EQ(point[0], 500);
  EXPECT_DOUBLE_EQ(point[1], 1.2);
  EXPECT_DOUBLE_EQ(point[2], 0.6);
  for (std::size_t k = 1; k < 4; ++k) EXPECT_TRUE(d.opening_points[k].empty()) << k;
  EXPECT_EQ(d.opening_records[1], "1.000000 0.500000 0.000000 0.000000 0.000000 0 L");
  EXPECT_EQ(d.opening_records[2], "0 0 0 0 0 0 N");
  EXPECT_EQ(d.opening_records[3], "1.000000 0.500000 0.000000 0.000000 0.000000 0 S");
}

TEST_F(LoadUpdateSteps, WallsStandingOnAJoistShareItWhereAnotherJoistEndsNearby) {
  // Upper wall: G3 2.0, G8 0.5, standing on the floor at 2700 across a joist piece 0.6 wide;
  // the joist bears on the lower wall (top 2400 = 2700 - 300) and hands C0 over its 6 m.
  const struct {
    bool other_joist;
    double lower_g3;
  } cases[] = {{false, 1.5 / 6}, {true, 0.75 / 6}};  // C0 (2.0 + 0.5) 0.6 = 1.5, halved
  for (const auto& c : cases) {
    load_update_data d;
    add_wall(d, {0, 0, 6000, 0}, "L", 2700, 5100, "0 0 0 2.0 0 0 0 0 0.5 0 0 0 0 0 0");
    add_wall(d, {0, 0, 6000, 0}, "L");
    d.floor_members.push_back({2000, -1500, 2000, 1500});
    d.floor_records.push_back("0 0 0 2700 300 0.6");
    if (c.other_joist) {
      d.floor_members.push_back({2000, 50, 2000, 1000});  // ends 50 from the crossing, under 1.51 x 75
      d.floor_records.push_back("0 0 0 2700 300 0.6");
    }
    d.floor_levels = {2700};
    distribute_floor_loads(d);
    EXPECT_NEAR(g(d, 1, 3), c.lower_g3, 1e-6) << c.other_joist;
    EXPECT_EQ(g(d, 0, 3), 2.0);
  }
}

TEST_F(LoadUpdateSteps, JoistsLoadStructuralWallsAndPiecesOfNoLengthAreLeftOut) {
  load_update_data d;
  add_wall(d, {0, 0, 6000, 0}, "S");
  d.floor_members = {{2000, -1500, 2000, 1500}, {4000, 0, 4000, 0}};
  d.floor_records = {"0.5 0 0 2700 300 1", "0.5 0 0 2700 300 1"};
  d.floor_levels = {2700};
  distribute_floor_loads(d);
  ASSERT_EQ(d.floor_members.size(), 1u);  // the point-like member is gone
  EXPECT_EQ(d.floor_records.size(), 1u);
  EXPECT_NEAR(g(d, 0, 3), 0.25, 1e-9);  // 0.5 x 3000 / 6000: a structural wall under it is loaded
}

namespace {

class GirderWing : public HostSession {
 protected:
  std::string transcript() { return h().transcript.text(); }
  // The main walls A and B, the wing's walls C and D under the girder's ends, and an opening in C
  // under the first end where asked.
  static load_update_data wing_walls(bool on_opening) {
    load_update_data d;
    add_wall(d, {37.5, -1000, 37.5, 5000}, "L");
    add_wall(d, {5962.5, -1000, 5962.5, 5000}, "L");
    add_wall(d, {2000, 37.5, 3000, 37.5}, "L");
    add_wall(d, {2000, 3962.5, 3000, 3962.5}, "L");
    if (on_opening) {
      add_opening(d, {2200, 37.5, 2800, 37.5}, "L");
      d.opening_walls = {2};
    }
    return d;
  }
};

}  // namespace

// The T plan's wing: three commons (x 0 to 6000 at y 1000, 2000, 3000) stand on the main walls A
// (x 37.5) and B (x 5962.5) and on the girder GI1 (x 2500, y 0 to 4000) whose ends stand on the
// wing's walls C (y 37.5) and D (y 3962.5). Each common's model gives 1.0 on A, 4.0 on the girder
// and 1.5 on B (kN dead, half that live); GI1's own model, the commons' 12.0 and its own weight
// 1.0, 6.5 on each end. The studs take the models' reactions, not the share rule's (0.1 kN/m
// lines), and the walls carry what the roof weighs: 3 x 6.5 + 1.0 = 20.5 = 3 x (1.0 + 1.5) + 2 x 6.5.
// Where GI1's end stands on C's opening, its head carries the girder's whole reaction there,
// named with it.
TEST_F(GirderWing, TheWallsUnderAGirderCarryItsModelsReactionsAndTheCommonsTheirs) {
  for (const bool on_opening : {false, true}) {
    load_update_data d = wing_walls(on_opening);
    auto loads = [](double g) { return std::array<double, 5>{g, g / 2, 0, 0, 0}; };
    for (const double y : {1000.0, 2000.0, 3000.0}) {
      d.trusses.push_back({0, y, 6000, y});
      d.truss_records.push_back("STD 2400 0.1 0.05 0 0 0 0 0 ");
      d.truss_labels.push_back("C" + std::to_string(static_cast<int>(y / 1000)));
      d.truss_analysed.push_back({{37.5, y, loads(1.0)}, {2500, y, loads(4.0)}, {5962.5, y, loads(1.5)}});
    }
    d.trusses.push_back({2500, 0, 2500, 4000});
    d.truss_records.push_back("GIRDER 2400 0.1 0.05 0 0 0 0 0 ");
    d.truss_labels.push_back("GI1");
    d.truss_analysed.push_back({{2500, 37.5, loads(6.5)}, {2500, 3962.5, loads(6.5)}});
    mark_truss_supports(d);
    prepare_truss_lines(d);
    ASSERT_EQ(d.truss_analysed.size(), d.trusses.size());
    transfer_roof_loads(d);
    const std::string at = on_opening ? "on the opening" : "on studs";
    EXPECT_NEAR(d.truss_reactions[0][0], 1.0, 1e-9) << at;
    EXPECT_NEAR(d.truss_reactions[1][0], 1.5, 1e-9) << at;
    EXPECT_NEAR(d.truss_reactions[2][0], 6.5, 1e-9) << at;
    EXPECT_NEAR(d.truss_reactions[3][0], 6.5, 1e-9) << at;
    EXPECT_NEAR(d.truss_reactions[3][1], 3.25, 1e-9) << at;
    double g = 0;
    for (std::size_t j = 0; j < d.walls.size(); ++j)
      for (const load_update_data::point_load& p : d.wall_points[j]) g += p.loads[1];
    EXPECT_NEAR(g, 20.5, 1e-9) << at;
    // So do their line loads (kN/m over the walls' 6 and 1 m): the girder's walls GI1's kept
    // reactions, not the commons' shares of the girder with its own.
    const double lines[] = {3 * 1.0 / 6, 3 * 1.5 / 6, 6.5, 6.5};
    for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(::g(d, j, 3), lines[j], 1e-5) << at << j;
    if (on_opening) {
      ASSERT_EQ(d.opening_points[0].size(), 1u);
      EXPECT_EQ(d.opening_points[0][0].source, "GI1");
      EXPECT_NEAR(d.opening_points[0][0].loads[0], 300, 1e-9);
      EXPECT_NEAR(d.opening_points[0][0].loads[1], 6.5, 1e-9);
    }
  }
  // A support that stands on nothing is named with its truss; so is a wall a truss crosses where
  // its model has no support.
  load_update_data d;
  add_wall(d, {37.5, -1000, 37.5, 5000}, "L");
  add_wall(d, {3000, -1000, 3000, 5000}, "L");
  d.trusses.push_back({0, 1000, 6000, 1000});
  d.truss_records.push_back("STD 2400 0.1 0.05 0 0 0 0 0 ");
  d.truss_labels.push_back("T3");
  d.truss_analysed.push_back({{37.5, 1000, {1.0, 0.5, 0, 0, 0}}, {5962.5, 1000, {1.5, 0.75, 0, 0, 0}}});
  // A saddle laid over T3 stands on it at (2000,1000): borne, not named.
  d.trusses.push_back({2000, 1000, 2000, 3000});
  d.truss_records.push_back("SADDLE 2400 0.1 0.05 0 0 0 0 0 ");
  d.truss_labels.push_back("S1");
  d.truss_analysed.push_back({{2000, 1000, {0.4, 0.2, 0, 0, 0}}, {2000, 3000, {0.4, 0.2, 0, 0, 0}}});
  // A second saddle over T3 and T5, spaced by its own length: its supports fall between them (and
  // its last 500 beyond T3), which carry them by the lever rule: borne, not named.
  d.trusses.push_back({0, -1000, 6000, -1000});
  d.truss_records.push_back("STD 2400 0.1 0.05 0 0 0 0 0 ");
  d.truss_labels.push_back("T5");
  d.truss_analysed.push_back({{37.5, -1000, {1.0, 0.5, 0, 0, 0}}, {3000, -1000, {1.5, 0.75, 0, 0, 0}}});
  d.trusses.push_back({5000, -1500, 5000, 1500});
  d.truss_records.push_back("SADDLE 2400 0.1 0.05 0 0 0 0 0 ");
  d.truss_labels.push_back("S2");
  d.truss_analysed.push_back({{5000, -1500, {0.1, 0.1, 0, 0, 0}},
                              {5000, -500, {0.2, 0.1, 0, 0, 0}},
                              {5000, 500, {0.2, 0.1, 0, 0, 0}},
                              {5000, 1500, {0.1, 0.1, 0, 0, 0}}});
  d.panel_codes[1] = "0 2400 2400 2400 0 L 4 EOL";
  mark_truss_supports(d);
  prepare_truss_lines(d);
  name_unborne_reactions(d);
  const std::string said = transcript();
  EXPECT_EQ(said.find("Truss S2 stands on no"), std::string::npos) << said;
  EXPECT_NE(said.find("Truss T3 stands on no load-bearing wall or girder at its support at 5963,1000"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("its reaction of 1.50 kN dead and 0.75 kN live reaches no wall"), std::string::npos) << said;
  EXPECT_NE(said.find("Panel L4: truss T3 crosses it where its analysis has no support"), std::string::npos) << said;
  EXPECT_EQ(said.find("37.5"), std::string::npos) << said;  // the support on A is borne
  EXPECT_EQ(said.find("Truss S1 stands on no load-bearing wall or girder at its support at 2000,1000"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("Truss S1 stands on no load-bearing wall or girder at its support at 2000,3000"),
            std::string::npos)
      << said;
}

// The wing of the test above with wind down on the trusses' lines (1.0 kN/m, G 0.1, Q 0.05) well
// beyond what their models kept, and a third common C3 that kept none (never analysed): GI1's
// model (G 4.5, Q 2.25, Wd 1.125 an end, the two commons' 4.0, 2.0 and 1.0 with its own) holds C1
// and C2 but not C3. The stud under each end of GI1, its wall's line loads (the walls 1 m long)
// and the head of an opening under the end carry that kept reaction, every load of it, with C3's
// share by the lever rule (0.1 and 1.0 kN/m over its 2962.5 mm on the girder, at 3000 between the
// ends at 37.5 and 3962.5): nothing of the share rule's wind down for the girder and C1 and C2,
// which their models hold.
TEST_F(GirderWing, TheStudUnderAGirdersEndCarriesItsKeptReactionAndWhatNoModelHolds) {
  for (const bool on_opening : {false, true}) {
    load_update_data d = wing_walls(on_opening);
    auto loads = [](double g) { return std::array<double, 5>{g, g / 2, 0, g / 4, 0}; };
    for (const double y : {1000.0, 2000.0, 3000.0}) {
      d.trusses.push_back({0, y, 6000, y});
      d.truss_records.push_back("STD 2400 0.1 0.05 0 1.0 0 0 0 ");
      d.truss_labels.push_back("C" + std::to_string(static_cast<int>(y / 1000)));
      d.truss_analysed.push_back({});
      if (y < 2500) d.truss_analysed.back() = {{37.5, y, loads(1.0)}, {2500, y, loads(4.0)}, {5962.5, y, loads(1.5)}};
    }
    d.trusses.push_back({2500, 0, 2500, 4000});
    d.truss_records.push_back("GIRDER 2400 0.1 0.05 0 1.0 0 0 0 ");
    d.truss_labels.push_back("GI1");
    d.truss_analysed.push_back({{2500, 37.5, loads(4.5)}, {2500, 3962.5, loads(4.5)}});
    mark_truss_supports(d);
    prepare_truss_lines(d);
    ASSERT_EQ(d.truss_analysed.size(), d.trusses.size());
    transfer_roof_loads(d);
    const std::string at = on_opening ? "on the opening" : "on studs";
    const double f = (3000 - 37.5) / 3925, piece = 2.9625;
    const struct {
      std::size_t wall;
      double g, q, wd;
    } ends[] = {{2, 4.5 + 0.1 * piece * (1 - f), 2.25 + 0.05 * piece * (1 - f), 1.125 + piece * (1 - f)},
                {3, 4.5 + 0.1 * piece * f, 2.25 + 0.05 * piece * f, 1.125 + piece * f}};
    for (const auto& end : ends) {
      EXPECT_NEAR(d.truss_reactions[end.wall][0], end.g, 1e-9) << at << end.wall;
      EXPECT_NEAR(d.truss_reactions[end.wall][1], end.q, 1e-9) << at << end.wall;
      EXPECT_NEAR(d.truss_reactions[end.wall][3], end.wd, 1e-9) << at << end.wall;
      EXPECT_NEAR(::g(d, end.wall, 3), end.g, 1e-5) << at << end.wall;
      EXPECT_NEAR(::g(d, end.wall, 6), end.wd, 1e-5) << at << end.wall;
    }
    if (on_opening) {
      ASSERT_EQ(d.opening_points[0].size(), 1u);
      EXPECT_EQ(d.opening_points[0][0].source, "GI1");
      EXPECT_NEAR(d.opening_points[0][0].loads[1], ends[0].g, 1e-9);
      EXPECT_NEAR(d.opening_points[0][0].loads[4], ends[0].wd, 1e-9);
    }
  }
}

// The update's own records are read by the one rule: a field that is there and is no number is
// refused, never read as its leading digits; a trailing field an older record lacks reads as none,
// a required one cut short is refused.
TEST(HeldValue, ReadsWholeNumbersAndRefusesDamage) {
  const struct {
    const char* record;
    int field;
    held_field need;
    double value;  // when read
    const char* said;
  } cases[] = {
      {"TYPE 2400 0.5", 1, held_field::required, 2400, nullptr},
      {"TYPE 2400 0.5", 2, held_field::trailing, 0.5, nullptr},
      {"TYPE 2400", 5, held_field::trailing, 0, nullptr},
      {"TYPE 9OO 0.5", 1, held_field::required, 0, "has a field 1 (\"9OO\") that is no number"},
      {"TYPE 1,5 0.5", 1, held_field::trailing, 0, "has a field 1 (\"1,5\") that is no number"},
      {"TYPE nan", 1, held_field::trailing, 0, "has a field 1 (\"nan\") that is no number"},
      {"TYPE 2400", 2, held_field::required, 0, "is cut short: its field 2 is missing"},
  };
  for (const auto& c : cases) {
    std::string said;
    double value = -1;
    try {
      value = held_value(c.record, c.field, c.need);
    } catch (const record_error& e) {
      said = e.what();
    }
    if (c.said)
      EXPECT_NE(said.find(c.said), std::string::npos) << c.record << ": " << said;
    else
      EXPECT_EQ(value, c.value) << c.record << ": " << said;
  }
}
