// The stud position update on panels drawn in the host in-process with a hand-written wall
// system file: the placement rules by table, the records it leaves on the panel, the top plate's
// calls to the section calculator, and the faults of the old update (a stale system cache,
// doubled studs, unbounded hold-down infill, lost records).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"
#include "framing/engineering/wall_plan.h"
#include "framing/engineering/zf_draw_stud.h"
#include "framing/settings/tests/SettingsTestSupport.h"
#include "gui/Headless.h"

namespace {

// The update's steps and state, reached one at a time.
struct stud_probe : zf_draw_stud {
  using zf_draw_stud::add_brace_hold_downs;
  using zf_draw_stud::array_zones_;
  using zf_draw_stud::begin_panel;
  using zf_draw_stud::check_top_plate;
  using zf_draw_stud::design_code_;
  using zf_draw_stud::end_junction_;
  using zf_draw_stud::heavy_wall_;
  using zf_draw_stud::hold_down_line_;
  using zf_draw_stud::hold_downs_;
  using zf_draw_stud::index_;
  using zf_draw_stud::jamb_stud_count;
  using zf_draw_stud::junction_positions_;
  using zf_draw_stud::load_field5_;
  using zf_draw_stud::load_field7_;
  using zf_draw_stud::load_record_;
  using zf_draw_stud::load_type_;
  using zf_draw_stud::panel_length_;
  using zf_draw_stud::place_common_studs;
  using zf_draw_stud::place_hold_downs;
  using zf_draw_stud::place_start_beam_stud;
  using zf_draw_stud::point_load_reach;
  using zf_draw_stud::record_meeting_wall;
  using zf_draw_stud::select_wall_data;
  using zf_draw_stud::start_junction_;
  using zf_draw_stud::stud_spacing_;
  using zf_draw_stud::stud_summary_;
  using zf_draw_stud::top_plate_negative_;
  using zf_draw_stud::top_plate_positive_;
  using zf_draw_stud::trace_record_;
  using zf_draw_stud::warn_girder_on_opening;
  using zf_draw_stud::write_panel_build;
  ~stud_probe() {
    if (selection_[0] || selection_[1]) sds_ssfree(selection_);
  }
  // The first wall panel of the drawing, loaded as the update loads it.
  bool load_first_panel() {
    select_wall_data();
    for (index_ = 0; index_ < count_; ++index_)
      if (begin_panel() == RTNORM) return true;
    return false;
  }
};

// Studs 90 wide along the wall, a top plate, hold-downs 100 from the ends and sides, 600 apart at
// least, every 1200 at most.
const char* const kSystem =
    "BUILD_SETTINGS Studs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 0 EOL\r\n"
    "MATERIAL L T_PLATE 92 41 1 2 3 A TP92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
    "MATERIAL L STUD 90 90 1 2 3 B C9090 X X LC \"90 41 11 1 0.75 550 550\" END\r\n"
    "MATERIAL L JUNCTION 90 60 1 2 3 C J9060 X X LC \"90 41 11 1 0.75 550 550\" END\r\n"
    "HDOWN XXXX 0 1200 1200 1200 1200 1200 100 500 600 EOL\r\n";

const char* const kMaterial = "Auto TP92 Auto Auto Auto Auto C9090 Auto Auto Auto Auto Auto Auto 0 EOL";

struct panel_spec {
  double length = 3000;
  std::string system = "Studs";
  std::string load_type = "L";
  std::string options = "0 0 0 0 0 0 0 0 0 X";  // the stud options group
  std::string spacing_type = "1";
  std::string code = "W 1";  // fields 5 and 6 of "panel code"
  std::string plate = "0";   // field 7 of "panel trace"
  std::string loads = "0 0 0 1 0 0 0 0 0 0 0";
  std::string jamb_distance = "600";  // field 8 of "panel load"
  double y = 0;
};

// A wall panel 90 wide from its corners 10, 11 (start) and 12, 13 (end), with the five records that
// `p` describes.
void add_wall(const sds_point c10, const sds_point c11, const sds_point c12, const sds_point c13, const panel_spec& p,
              sds_name out) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, c10, 11, c11, 12, c12, 13, c13, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_entlast(out);
  set_xdata_text(out, "panel trace", p.system + " X 90 90 7500 0 1 " + p.plate + " 1 1 1 10 20 9999 9999 EOL");
  set_xdata_text(out, "panel code", "0 2400 2400 2400 0 " + p.code + " E C X X 0 0 1 X X 20 EOL");
  set_xdata_text(out, "panel load",
                 "Sheet " + p.load_type + " W33 0 \"" + p.loads + "\" \"" + p.options + "\" 600 " + p.spacing_type +
                     " " + p.jamb_distance + " 1200 1 0.1 0.2 0 EOL");
  set_xdata_text(out, "panel material", kMaterial);
  set_xdata_text(out, "panel material b", "     X");
}

class StudPositions : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    write_file("Studs", kSystem);
  }
  // A wall panel along x, 90 thick, with its five records.
  void add_panel(const panel_spec& p, sds_name out) {
    const sds_point c10 = {0, p.y, 0}, c11 = {0, p.y + 90, 0}, c12 = {p.length, p.y, 0}, c13 = {p.length, p.y + 90, 0};
    add_wall(c10, c11, c12, c13, p, out);
  }
  // An opening across the panel from x0 to x1.
  void add_opening(double x0, double x1, const std::string& head, const std::string& height) {
    sds_point c10 = {x0, 0, 0}, c11 = {x0, 90, 0}, c12 = {x1, 0, 0}, c13 = {x1, 90, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "Opening_Window", 10, c10, 11, c11, 12, c12, 13, c13, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    sds_name ent;
    sds_entlast(ent);
    set_xdata_text(ent, "panel opening", "Window \"W\" " + head + " " + height + " 10 0 X X X X X X X X EOL");
  }
  sds_name panel_ = {0, 0};
};

// Every "panel stud" of the drawing as `describe(kind, lowest x, highest x, lowest y, highest y)`
// puts it, in drawing order.
template <class Describe>
std::vector<std::string> panel_studs(Describe describe) {
  return entities_with_app("LWPOLYLINE", "panel stud", [&](const sds_name e, const sds_resbuf* list) {
    double x0 = 1e99, x1 = -1e99, y0 = 1e99, y1 = -1e99;
    for (const sds_resbuf* rb = list; rb; rb = rb->rbnext)
      if (rb->restype == 10) {
        x0 = std::min(x0, rb->resval.rpoint[0]), x1 = std::max(x1, rb->resval.rpoint[0]);
        y0 = std::min(y0, rb->resval.rpoint[1]), y1 = std::max(y1, rb->resval.rpoint[1]);
      }
    return describe(get_record_field(text_of(e, "panel stud"), 13), x0, x1, y0, y1);
  });
}

// Every "panel stud" of the drawing as "<kind> <from>-<to>" along x, in drawing order.
std::vector<std::string> studs() {
  return panel_studs([](const std::string& kind, double x0, double x1, double, double) {
    return kind + " " + format_real(x0, 2, 0) + "-" + format_real(x1, 2, 0);
  });
}

// Every "panel stud" of the drawing as "<kind> x <from>-<to> y <from>-<to>", sorted.
std::vector<std::string> stud_boxes() {
  std::vector<std::string> out = panel_studs([](const std::string& kind, double x0, double x1, double y0, double y1) {
    return kind + " x " + format_real(x0, 2, 1) + "-" + format_real(x1, 2, 1) + " y " + format_real(y0, 2, 1) + "-" +
           format_real(y1, 2, 1);
  });
  std::sort(out.begin(), out.end());
  return out;
}

std::string zones(const labelled_pair_list& list, std::size_t from = 0) {
  std::string out;
  for (std::size_t i = from; i < list.count(); ++i)
    out += format_real(list.first[i], 2, 0) + "-" + format_real(list.second[i], 2, 0) + " ";
  return out;
}

}  // namespace

TEST_F(StudPositions, JambStudCountsByOpeningWidthAndHeavyWall) {
  struct row {
    double width;
    int heavy;
    const char* jamb_distance;  // field 8 of "panel load"
    const char* options;
    double count;
  } rows[] = {
      {1800, 0, "600", "0", 2}, {3000, 0, "600", "0", 3},
      {1800, 1, "600", "0", 2}, {3000, 1, "600", "0", 2},           // 3 x 0.66 = 1.98, raised to 2
      {900, 0, "0", "0", 1},    {900, 0, "0", "0 0 0 0 0 150", 2},  // two when 100 < entry 5 < width
  };
  for (const row& r : rows) {
    stud_probe p;
    p.stud_spacing_ = 600;
    p.heavy_wall_ = r.heavy;
    p.load_record_ = std::string("Sheet L W33 0 0 \"") + r.options + "\" 600 0 " + r.jamb_distance + " EOL";
    p.load_field5_ = r.options;
    EXPECT_EQ(p.jamb_stud_count(r.width), r.count) << r.width << " heavy " << r.heavy;
  }
}

// The warning of a girder over an opening stays on top of the drawing and comes to the front.
TEST_F(StudPositions, TheGirderOnAnOpeningWarningStaysOnTop) {
  write_file("Studs", kSystem);
  panel_spec spec;
  add_panel(spec, panel_);
  stud_probe p;
  ASSERT_TRUE(p.load_first_panel());
  gui::THeadlessDriver d;
  d.AnswerMessage("A girder truss was found landing on an opening...", gui::mrOk);
  p.warn_girder_on_opening(600);
  ASSERT_EQ(d.Shown().size(), 1u);
  EXPECT_TRUE(d.Shown()[0].TopMost);
  EXPECT_TRUE(d.Shown()[0].Foreground);
  EXPECT_EQ(d.Report(), "");
}

TEST_F(StudPositions, BeamBearingAtThePanelStartGetsAStudBesideItsPocket) {
  for (const char* second : {"0", "1"}) {
    host::Host::reset();
    write_file("Studs", kSystem);
    panel_spec spec;
    spec.options = std::string("0 0 0 0 0 0 0 ") + second + " 0 X";
    add_panel(spec, panel_);
    stud_probe p;
    ASSERT_TRUE(p.load_first_panel());
    p.place_start_beam_stud(200, 2100, 2400);
    EXPECT_EQ(zones(p.array_zones_), std::string(second) == "1" ? "200-290 110-200 " : "200-290 ") << second;
    // Each summary field grows from its "0" of the panel's start.
    EXPECT_EQ(get_record_field(p.stud_summary_, 2), "00 ");
    EXPECT_EQ(get_record_field(p.stud_summary_, 3), "0200 ");
    EXPECT_EQ(get_record_field(p.stud_summary_, 5), "02400 ");
  }
}

TEST_F(StudPositions, CommonStudsFillAGapBySpacingType) {
  // Fixed studs over [0, 90] and [1500, 1590]: a gap of 1500 between their middles 45 and 1545.
  struct row {
    const char* type;
    const char* placed;
  } rows[] = {{"1", "500-590 1000-1090 "}, {"0", "600-690 1200-1290 "}, {"7", ""}};
  for (const row& r : rows) {
    host::Host::reset();
    write_file("Studs", kSystem);
    panel_spec spec;
    spec.spacing_type = r.type;
    add_panel(spec, panel_);
    stud_probe p;
    ASSERT_TRUE(p.load_first_panel());
    p.array_zones_.add_labelled_ordered("", 0, 90);
    p.array_zones_.add_labelled_ordered("", 1500, 1590);
    p.place_common_studs();
    EXPECT_EQ(zones(p.array_zones_, 2), r.placed) << "type " << r.type;
  }
}

TEST_F(StudPositions, LoadCombinationsByDesignCodeFamily) {
  struct row {
    const char* code;
    double g, wd, down, up;
  } rows[] = {
      {"AS/NZS 4600:2005-S", 1, 0, 2.85, 0.9},  // max(1.2, 1.2, 1.2, 1.2 + 1.65)
      {"AS/NZS 4600:2005-S", 1, 5, 6.2, 0.9},   // 1.2 + 5 governs
      {"EN 1993-1-3:2006-D", 1, 5, 2.85, 0.9},  // default family, wind row dropped for the final D
      {"BS5950-5:1998-D", 1, 5, 2.84, 1.0},     // 1.4 + 1.6 x 0.9
      {"SASFA:2007", 1, 5, 7.7, 0.9},           // 1.2 + 1.3 x 5
      {"ENV 1993-1-3:1996", 1, 0, 3.0, 0.8},    // 1.35 + 1.65
      {"AISI S100-2007 ASD", 1, 0, 2.1, 1.0},   // 1.0 + 1.1
      {"CSA S136-2007", 1, 0, 2.9, 1.4},        // 1.25 + 1.65
      {"ANSI S100-07 LSD", 1, 5, 2.96, 1.6},    // the LSD's 1.2 + 1.6 x 1.1, no downward wind
  };
  for (const row& r : rows) {
    double down = -1, up = -1;
    zf_draw_stud::combine_loads_default(r.code, down, up, r.g, 0, 0, 0, r.wd);
    zf_draw_stud::combine_loads_bs5950(r.code, down, up, r.g, 0, 0, 0, r.wd);
    zf_draw_stud::combine_loads_sasfa(r.code, down, up, r.g, 0, 0, 0, r.wd);
    zf_draw_stud::combine_loads_russia(r.code, down, up, r.g, 0, 0, 0, r.wd);
    zf_draw_stud::combine_loads_env(r.code, down, up, r.g, 0, 0, 0, r.wd);
    zf_draw_stud::combine_loads_aisi_csa(r.code, down, up, r.g, 0, 0, 0);
    EXPECT_NEAR(down, r.down, 1e-12) << r.code;
    EXPECT_NEAR(up, r.up, 1e-12) << r.code;
  }
}

TEST_F(StudPositions, ReachIsWhereThePointLoadMomentMeetsThePlateCapacity) {
  stud_probe p;
  p.design_code_ = "AS/NZS 4600:2005-S";
  p.load_record_ = "Sheet L W33 0 \"0 0 0 1 0 0 0 0\" 0 600 1 EOL";
  p.panel_length_ = 3000;
  p.stud_spacing_ = 600;
  p.top_plate_positive_ = p.top_plate_negative_ = 100000;
  double reach = 0;
  p.point_load_reach(0, 0, reach);
  EXPECT_EQ(reach, 9999);
  p.point_load_reach(3, 0, reach);
  // Governed by the uplift, 0.9 per mm: a load of 900 at x from a stud on a 600 span gives
  // 900 x (600 - x) / 600, which must equal the capacity at the smaller root.
  const double x = reach / 2.5;
  EXPECT_NEAR(900 * x * (600 - x) / 600, 100000, 1e-6);
  EXPECT_LT(x, 300);
  const double xa = 2850 * 600 / 2.0 / 2850 - std::sqrt(std::pow(2850 * 600.0, 2) - 4 * 2850 * 1e5 * 600) / 5700;
  EXPECT_GT(x, xa);  // the downward root is the nearer one here
}

TEST_F(StudPositions, TopPlateCapacitiesComeFromTheSectionCalculatorTimesThePlates) {
  static int calls = 0;
  static std::string member;
  auto counting = [](const char* code, const char* shape, const char* dims, const char* data, VdText* props,
                     VdText* caps) {
    ++calls;
    member = data;
    return VdCode(code, shape, dims, data, props, caps);
  };
  struct row {
    const char* load_type;
    const char* plate;
    int calls;
  } rows[] = {{"N", "1", 0}, {"S", "1", 0}, {"L", "0", 1}, {"L", "1", 1}, {"L", "2", 1}};
  double single = 0;
  for (const row& r : rows) {
    host::Host::reset();
    write_file("Studs", kSystem);
    panel_spec spec;
    spec.load_type = r.load_type;
    spec.plate = std::string(r.plate) + "000";
    add_panel(spec, panel_);
    calls = 0;
    stud_probe p;
    p.set_section_calculator(counting);
    ASSERT_TRUE(p.load_first_panel());
    EXPECT_EQ(calls, r.calls) << r.load_type;
    if (r.calls == 0) continue;
    EXPECT_EQ(member, "600 600 1 1");
    if (std::string(r.plate) == "0") single = p.top_plate_positive_;
    const double plates = std::string(r.plate) == "1" ? 3 : std::string(r.plate) == "2" ? 2 : 1;
    EXPECT_GT(single, 0);
    EXPECT_DOUBLE_EQ(p.top_plate_positive_, single * plates) << r.plate;
  }
}

// The top plate is checked under its loading set's code as the section calculator names it: the
// walls' "AISI S100-2007 LRFD" as AISI S100's; under a code the calculator does not hold it is not
// asked (it ran the name as AS/NZS 4600:2005) and the plate has no capacity.
TEST_F(StudPositions, TopPlateCapacitiesAreThoseOfTheLoadingSetsCode) {
  static std::vector<std::string> codes;
  auto recording = [](const char* code, const char* shape, const char* dims, const char* data, VdText* props,
                      VdText* caps) {
    codes.push_back(code);
    return VdCode(code, shape, dims, data, props, caps);
  };
  for (const char* set : {"AISI S100-2007 LRFD", "AS/NZS 4600:2018-N"}) {
    host::Host::reset();
    write_file("Studs", kSystem);
    set_layer_zero_text("zt_load_SHEET",
                        "\"" + std::string(set) + "\" SHEET 0.5 0 0.7 0 0 2000 20 20 1 1 0 1 1 0 0 1 1 0.3 1");
    add_panel({}, panel_);
    codes.clear();
    stud_probe p;
    p.set_section_calculator(recording);
    ASSERT_TRUE(p.load_first_panel()) << set;
    EXPECT_EQ(p.design_code_, set);
    if (std::string(set) == "AISI S100-2007 LRFD") {
      EXPECT_EQ(codes, std::vector<std::string>{"AISI S100-07 LRFD"});
      EXPECT_GT(p.top_plate_positive_, 0);
    } else {
      EXPECT_TRUE(codes.empty());
      EXPECT_EQ(p.top_plate_positive_, 0);
      EXPECT_EQ(p.top_plate_negative_, 0);
    }
  }
  // A job without a set of its own: the code of its truss system's set, the one its loads came from.
  host::Host::reset();
  write_file("Studs", kSystem);
  std::ofstream(library_ + "Mine.da6", std::ios::binary)
      << "AVAILABLE_LOAD SHEET \"AISI S100-2007 LRFD\" SHEET 0.25 0 0.12 0 0.14 600 0 0 0.9 0 0.0 0 1 0 0 1.0 1.0 "
         "0.3 1.0\r\n";
  set_layer_zero_text("zt_main", "TRUSS_SET Mine 1500 1500 1500 1500 W35N-SHEET");
  add_panel({}, panel_);
  codes.clear();
  stud_probe p;
  p.set_section_calculator(recording);
  ASSERT_TRUE(p.load_first_panel());
  EXPECT_EQ(p.design_code_, "AISI S100-2007 LRFD");
  EXPECT_EQ(codes, std::vector<std::string>{"AISI S100-07 LRFD"});
}

TEST_F(StudPositions, MeetingWallsNearTheEndsBecomeJunctionsAndEmptyCodesStayReadable) {
  add_panel({}, panel_);
  struct row {
    double a, b;
    const char* code;
    const char* start;
    const char* end;
    const char* positions;
  } rows[] = {
      {298, 300, "M 7", "M7", "NA", ""},      // middle 299
      {299, 301, "M 7", "NA", "NA", "300 "},  // middle 300
      {2750, 2850, "M 7", "NA", "M7", ""},
      {0, 90, "", "NA", "NA", ""},  // a wall whose record ends before its code
  };
  for (const row& r : rows) {
    sds_name wall;
    add_line(0, -500, 0, 0, wall);
    set_xdata_text(wall, "panel code", std::string("0 2400 2400 2400 0 ") + r.code);
    stud_probe p;
    ASSERT_TRUE(p.load_first_panel());
    p.start_junction_ = p.end_junction_ = "NA";
    p.record_meeting_wall(wall, r.a, r.b);
    EXPECT_EQ(p.start_junction_, r.start) << r.a;
    EXPECT_EQ(p.end_junction_, r.end) << r.a;
    EXPECT_EQ(p.junction_positions_, r.positions) << r.a;
    p.write_panel_build();
    std::string build = text_of(panel_, "panel build");
    EXPECT_EQ(get_record_field(build, 12), "EOL") << build;
    EXPECT_EQ(get_record_field(build, 6), r.start) << build;
  }
  EXPECT_EQ(h().transcript.text().find("Error in Panel Build Data"), std::string::npos);
}

TEST_F(StudPositions, HoldDownsAreWrittenWheneverOnePassesAndAZeroSpacingIsRefused) {
  struct row {
    const char* hdown;
    double length;
    const char* record;
    bool alert;
  } rows[] = {
      // The ends first, then the infill as it was added.
      {"HDOWN XXXX 0 1200 1200 1200 1200 1200 100 500 600 EOL", 6000, " 100 5900 1260 2420 3580 4740", false},
      {"HDOWN XXXX 0 2 2 2 2 2 100 500 600 EOL", 3000, " 100 2900 1033 1967", false},  // two stud spaces
      {"HDOWN XXXX 0 1200 1200 1200 1200 1200 100 500 600 EOL", 200, " 100", false},   // a lone one
      {"HDOWN XXXX 0 0 0 0 0 0 100 500 600 EOL", 6000, " 100 5900", true},
  };
  for (const row& r : rows) {
    host::Host::reset();
    write_file("Studs", std::string(kSystem).replace(std::string(kSystem).find("HDOWN"), std::string::npos,
                                                     std::string(r.hdown) + "\r\n"));
    panel_spec spec;
    spec.length = r.length;
    add_panel(spec, panel_);
    stud_probe p;
    ASSERT_TRUE(p.load_first_panel());
    ASSERT_EQ(p.hold_down_line_, r.hdown);
    p.place_hold_downs();
    EXPECT_EQ(text_of(panel_, "panel hdown"), r.record) << r.hdown;
    EXPECT_EQ(h().transcript.text().find("Hold Down Spacing Missing") != std::string::npos, r.alert) << r.hdown;
  }
  // A line cut before its spacings and edge distance lays none from what is left: it is refused
  // naming the file, the line and the field.
  host::Host::reset();
  write_file("Studs",
             std::string(kSystem).replace(std::string(kSystem).find("HDOWN"), std::string::npos, "HDOWN XXXX 0\r\n"));
  panel_spec spec;
  spec.length = 6000;
  add_panel(spec, panel_);
  stud_probe p;
  ASSERT_TRUE(p.load_first_panel());
  try {
    p.place_hold_downs();
    ADD_FAILURE() << "the cut line was read";
  } catch (const record_error& e) {
    EXPECT_NE(std::string(e.what()).find("Studs.wal, line "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(" of the HDOWN record is missing"), std::string::npos) << e.what();
  }
  EXPECT_EQ(text_of(panel_, "panel hdown"), "");
}

// A brace ending 50 from the panel's end: its hold-down goes inside it (5850), where the panel
// can have one, and the panel's own end hold-down (5900) gives way to it; a hold-down outside
// (6050) would have kept the end one away and been dropped, leaving the brace's end unheld.
TEST_F(StudPositions, ABraceNearTheEndTakesItsHoldDownInside) {
  panel_spec spec;
  spec.length = 6000;
  add_panel(spec, panel_);
  stud_probe p;
  ASSERT_TRUE(p.load_first_panel());
  p.add_brace_hold_downs(3000, 5950);
  p.place_hold_downs();
  EXPECT_EQ(text_of(panel_, "panel hdown"), " 100 2900 5850 1033 1967 3883 4867");
}

// Under a net uplift the tie-downs stand no wider apart than their capacity carries it: G 1 and the
// wall (0.1 + 0.06) x 2.4 against Wu 6 leave 6 - 0.9 x 1.384 = 4.7544 kN/m; a 4000 N tie-down
// every 4000 / 4.7544 = 841 at most: the 5800 between the ends in 7 of 828.6, each carrying
// 828.6 x 4.7544 = 3939 N. At 2500 N they would have to stand 526 apart, closer than the 600
// the system allows: every other one is refused, each carries 966.7 x 4.7544 = 4596 N, and the
// wall is named short.
TEST_F(StudPositions, TieDownsAreSpacedByTheirCapacityAndAShortWallIsNamed) {
  struct Case {
    const char* capacity;
    const char* record;
    bool short_of;
  } cases[] = {{"4000", " 100 5900 929 1757 2586 3414 4243 5071", false},
               {"2500", " 100 5900 1067 2033 3000 3967 4933", true}};
  for (const Case& c : cases) {
    host::Host::reset();
    write_file("Studs", std::string(kSystem).replace(std::string(kSystem).find("HDOWN XXXX 0"), 12,
                                                     std::string("HDOWN XXXX ") + c.capacity));
    panel_spec spec;
    spec.length = 6000;
    spec.loads = "0 0 0 1 0 6 0 0 0 0 0";
    add_panel(spec, panel_);
    zf_draw_stud update;
    update.update_drawing();
    EXPECT_EQ(text_of(panel_, "panel hdown"), c.record) << c.capacity;
    const std::string said = h().transcript.text();
    EXPECT_EQ(said.find("\nTie-Downs Short: Panel W1: the tie-down at 3967 mm carries 4.60 kN of uplift (4.75 "
                        "kN/m), beyond its capacity of 2.50 kN...") != std::string::npos,
              c.short_of)
        << said;
    // Every one that is short is named, not the worst alone: the end ones carry 583.5 x 4.7544 =
    // 2774 N, the others 4596, all beyond 2500.
    std::size_t named = 0;
    for (std::size_t at = said.find("\nTie-Downs Short: Panel W1: the tie-down at "); at != std::string::npos;
         at = said.find("\nTie-Downs Short: Panel W1: the tie-down at ", at + 1))
      ++named;
    EXPECT_EQ(named, c.short_of ? 7u : 0u) << said;
    if (c.short_of) {
      EXPECT_NE(said.find("the tie-down at 100 mm carries 2.77 kN"), std::string::npos) << said;
    }
  }
}

// The same wall at 4000 N with a truss over its corner, on the end tie-down at 100: its kept Wu
// 9 kN against G 2 pulls 9 - 0.9 x 2 = 7.2 kN there, where the wall's line load gives that
// tie-down only (100 + 929) / 2 x 4.7544 = 2446 N. It carries the truss and is named short.
TEST_F(StudPositions, ATieDownCarriesTheTrussOverIt) {
  write_file("Studs", std::string(kSystem).replace(std::string(kSystem).find("HDOWN XXXX 0"), 12, "HDOWN XXXX 4000"));
  panel_spec spec;
  spec.length = 6000;
  spec.loads = "0 0 0 1 0 6 0 0 0 0 0";
  add_panel(spec, panel_);
  set_xdata_texts(panel_, "panel truss points", {"100.000000 2.000000 0.500000 9.000000 0.000000 0.000000 T1"});
  zf_draw_stud update;
  update.update_drawing();
  const std::string said = h().transcript.text();
  EXPECT_NE(
      said.find("\nTie-Downs Short: Panel W1: the tie-down at 100 mm carries 7.20 kN of uplift (4.75 kN/m and the "
                "trusses standing over it), beyond its capacity of 4.00 kN..."),
      std::string::npos)
      << said;
  EXPECT_EQ(said.find("the tie-down at 929 mm carries"), std::string::npos) << said;
}

// One device at one hole: a strap from 1000 to 2500 rated 1200 N at its hold-downs on a concrete
// floor (BRACE_MATERIAL field 9) takes them at 900 and 2600, 100 outside its ends; those two are
// rated at the lesser of 1200 and the HDOWN line's 4000, the others at 4000. Under 3 - 0.9 x 1.384
// = 1.7544 kN/m of uplift each carries the wall from halfway to its neighbours: the two at the
// strap's ends (825 and 975 mm of it: 1.45 and 1.71 kN, within 4000 N) are short and named, and
// only they.
TEST_F(StudPositions, ATieDownAtABracesEndTakesTheLesserRating) {
  write_file("Studs", std::string(kSystem).replace(std::string(kSystem).find("HDOWN XXXX 0"), 12, "HDOWN XXXX 4000"));
  panel_spec spec;
  spec.length = 6000;
  spec.loads = "0 0 0 1 0 3 0 0 0 0 0";
  add_panel(spec, panel_);
  const sds_point b10 = {1000, 40, 0}, b11 = {1000, 50, 0}, b12 = {2500, 40, 0}, b13 = {2500, 50, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "brace", 10, b10, 11, b11, 12, b12, 13, b13, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_name brace;
  sds_entlast(brace);
  set_xdata_text(brace, "panel brace", "BRACE_MATERIAL XXXX STRAP 0 X 30 60 1000 SJ10-4 1200 3500 3600 X X 1");
  set_xdata_text(brace, "panel bdata", "1 X X X X EOL");
  zf_draw_stud update;
  update.update_drawing();
  const std::string record = text_of(panel_, "panel hdown");
  std::vector<double> at;
  for (int k = 0; !get_record_field(record, k).empty(); ++k) at.push_back(text_to_real(get_record_field(record, k)));
  ASSERT_NE(std::find(at.begin(), at.end(), 900.0), at.end()) << record;
  ASSERT_NE(std::find(at.begin(), at.end(), 2600.0), at.end()) << record;
  std::vector<double> sorted = at;
  std::sort(sorted.begin(), sorted.end());
  const double uplift = 3 - 0.9 * (1 + 0.16 * 2.4);
  const std::string said = h().transcript.text();
  int short_ones = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const double from = i == 0 ? 0 : (sorted[i - 1] + sorted[i]) / 2,
                 to = i + 1 == sorted.size() ? 6000 : (sorted[i] + sorted[i + 1]) / 2;
    const double force = uplift * (to - from), capacity = sorted[i] == 900 || sorted[i] == 2600 ? 1200 : 4000;
    const std::string named = "the tie-down at " + format_real(sorted[i], 2, 0) + " mm carries ";
    EXPECT_EQ(said.find(named) != std::string::npos, force > capacity) << named << force << "\n" << said;
    if (force > capacity) {
      ++short_ones;
      EXPECT_NE(said.find(named + format_real(force / 1000, 2, 2) +
                          " kN of uplift (1.75 kN/m), beyond its capacity "
                          "of " +
                          format_real(capacity / 1000, 2, 2) + " kN"),
                std::string::npos)
          << said;
    }
  }
  EXPECT_EQ(short_ones, 2) << record << "\n" << said;
}

// A system without an HDOWN record for the panel's wind class (none at all, as a file cut at a
// line's end leaves it, or only one of another class) builds the panels without hold-downs, as
// it may, and says which file lacks which record, once for all its panels.
TEST_F(StudPositions, ASystemWithoutAHoldDownRecordForTheWindClassSaysSo) {
  const std::string system = kSystem;
  for (const std::string& hdown :
       {std::string(), std::string("HDOWN N1 0 1200 1200 1200 1200 1200 100 500 600 EOL\r\n")}) {
    SCOPED_TRACE(hdown);
    host::Host::reset();
    write_file("Studs", system.substr(0, system.find("HDOWN")) + hdown);
    panel_spec second;
    second.y = 5000;
    sds_name other;
    add_panel({}, panel_);
    add_panel(second, other);
    zf_draw_stud update;
    update.update_drawing();
    EXPECT_EQ(text_of(panel_, "panel hdown"), "");
    const std::string told = h().transcript.text();
    const std::string said = ": there is no HDOWN record for the wind class W33 or XXXX; its panels get no hold-downs";
    const std::size_t at = told.find(said);
    ASSERT_NE(at, std::string::npos) << told;
    EXPECT_NE(told.rfind("Studs.wal", at), std::string::npos) << told;
    EXPECT_EQ(told.find(said, at + 1), std::string::npos) << "told for each panel\n" << told;
    EXPECT_EQ(studs().size(), 12u);  // the studs stand all the same
  }
}

TEST_F(StudPositions, EachSystemFileIsReadForItsOwnPanels) {
  write_file("Other", std::string(kSystem).replace(std::string(kSystem).find("HDOWN"), std::string::npos,
                                                   "HDOWN XXXX 0 1200 1200 1200 1200 1200 300 500 600 EOL\r\n"));
  panel_spec first, second;
  second.system = "Other";
  second.y = 5000;
  sds_name other;
  add_panel(first, panel_);
  add_panel(second, other);
  zf_draw_stud update;
  update.update_drawing();
  EXPECT_EQ(text_of(panel_, "panel hdown"), " 100 2900 1033 1967");
  EXPECT_EQ(text_of(other, "panel hdown"), " 300 2700 1500");
}

TEST_F(StudPositions, ASecondRunThroughACallersSetDoesNotDoubleTheStuds) {
  add_panel({}, panel_);
  zf_draw_stud first;
  first.update_drawing();
  const std::vector<std::string> drawn = studs();
  EXPECT_EQ(drawn.size(), 6u);  // two end studs and four common studs at the evened spacing
  EXPECT_EQ(drawn.front(), "E 0-90");
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "0 0 0 1 0 0 0 EOL");
  // A set of the panels only, as a caller whose filter leaves the studs out.
  sds_name set;
  sds_resbuf* f = sds_buildlist(-3, 1001, "panel code", 0);
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, f, set), RTNORM);
  sds_relrb(f);
  zf_draw_stud second;
  second.update_stud_positions(set);
  EXPECT_EQ(studs(), drawn);
  long n = 0;
  sds_sslength(set, &n);
  EXPECT_EQ(n, 7);  // the panel and its new studs
  sds_ssfree(set);
}

TEST_F(StudPositions, AnEmptyDrawingStillMarksTheStudPositionsCurrent) {
  zf_draw_stud update;
  update.update_drawing();
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "0 0 0 1 0 0 0 EOL");
  EXPECT_TRUE(studs().empty());
}

TEST_F(StudPositions, JunctionStudsStandWhereWallsButIntoThePanel) {
  panel_spec spec;
  spec.options = "0 0 0 0 3 0 0 0 0 X";  // junction studs
  add_panel(spec, panel_);
  // Walls that only meet the panel (no materials, so not updated themselves): one on the far face
  // whose middle is 20 from the start, one on the near face at 1500.
  auto meeting = [this](double x0, double y0, double y1) {
    sds_name wall;
    sds_point c10 = {x0, y0, 0}, c11 = {x0 + 60, y0, 0}, c12 = {x0, y1, 0}, c13 = {x0 + 60, y1, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, c10, 11, c11, 12, c12, 13, c13, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    sds_entlast(wall);
    set_xdata_text(wall, "panel load", "Sheet N W33 0 0 0 600 1 EOL");
    set_xdata_text(wall, "panel code", "0 2400 2400 2400 0 M 1 E C EOL");
  };
  meeting(-10, 100, 2000);
  meeting(1470, -2000, -10);
  zf_draw_stud update;
  update.update_drawing();
  const std::vector<std::string> drawn = studs();
  ASSERT_GE(drawn.size(), 4u);
  // The end studs first; a junction stud nearer the end than that stands beside the end stud,
  // which keeps its place.
  EXPECT_EQ(drawn[0], "E 0-90");
  EXPECT_EQ(drawn[1], "E 2910-3000");
  EXPECT_EQ(drawn[2], "N 90-150");
  EXPECT_EQ(drawn[3], "I 1470-1530");
  // A hold-down at each junction (the one beside the start's end stud keeps the end's own away),
  // then the ends and the infill.
  EXPECT_EQ(text_of(panel_, "panel hdown"), " 120 1500 2900 810 2200");
}

TEST_F(StudPositions, TrussesBearingOnTheTopPlate) {
  struct row {
    const char* type;
    double level, length;
    const char* options;
    std::vector<std::string> studs;  // under the truss
  } rows[] = {
      {"Girder", 2450, 3000, "0 0 0 0 0 0 0 0 0 X", {"T 1500-1590", "T 1410-1500"}},  // back to back
      {"girder", 2450, 3000, "0 1 0 0 0 0 0 0 0 X", {"T 1455-1545", "T 1455-1545"}},  // a boxed pair
      {"Girder Truss", 2450, 3000, "0 0 0 0 0 0 0 0 0 X", {"T 1500-1590"}},           // not a girder
      {"Common", 100, 3000, "0 0 0 0 0 0 0 0 0 X", {}},                               // at floor + 100
      {"Common", 101, 3000, "0 0 0 0 0 0 0 0 0 X", {"T 1500-1590"}},
      {"Common", 2450, 1000, "0 0 0 0 0 0 0 0 0 X", {}},  // 1000 long: ignored
      {"Common", 2450, 1001, "0 0 0 0 0 0 0 0 0 X", {"T 1500-1590"}},
      {"Ceiling", 2450, 3000, "0 0 0 0 0 0 0 0 0 X", {}},
  };
  for (const row& r : rows) {
    host::Host::reset();
    write_file("Studs", kSystem);
    panel_spec spec;
    spec.options = r.options;
    add_panel(spec, panel_);
    set_xdata_text(panel_, "panel trace", "Studs X 90 90 7500 0 1 0 1 1 1 10 20 100 100 EOL");  // reach 100
    sds_name truss;
    add_line(1500, 45 - r.length / 2, 1500, 45 + r.length / 2, truss);
    set_xdata_text(truss, "zt_ty", r.type);
    set_xdata_real(truss, "zt_rl", r.level);
    zf_draw_stud update;
    update.update_drawing();
    std::vector<std::string> drawn;
    for (const std::string& stud : studs())
      if (stud[0] == 'T') drawn.push_back(stud);
    EXPECT_EQ(drawn, r.studs) << r.type << " " << r.level << " " << r.length << " " << r.options;
    // A girder takes a hold-down each side of its studs, the HDOWN line's 100 from them, although
    // the two stand closer than its least spacing of 600: 1500 -+ 100 beside the one stud of the
    // back-to-back pair, 1500 - 45 - 100 and 1500 + 45 + 100 beside the boxed pair.
    const std::string type = r.type;
    if (type == "Girder" || type == "girder") {
      const std::string hold_downs = text_of(panel_, "panel hdown");
      for (const char* at :
           type == "Girder" ? std::vector<const char*>{" 1400", " 1600"} : std::vector<const char*>{" 1355", " 1645"})
        EXPECT_NE((hold_downs + " ").find(std::string(at) + " "), std::string::npos) << type << hold_downs;
    }
  }
}

TEST_F(StudPositions, JambAndTrimmerStudsAndHoldDownsAtOpenings) {
  const std::string post = "MATERIAL L SHS2 150 150 1 2 3 D P150 X X SH \"150 150 0 1 3 350 450\" END\r\n";
  struct row {
    const char* name;
    const char* options;
    const char* jamb_distance;
    const char* height;  // a window 1200 high under a head of 2100, or a door
    bool with_post;
    std::vector<std::string> studs;
    const char* hold_downs;
  } rows[] = {
      {"window",
       "0 0 0 0 0 0 0 0 0 X",
       "600",
       "1200",
       false,
       {"E 0-90", "E 3910-4000", "J 910-1000", "J 2800-2890", "C 820-910", "C 2890-2980"},
       " 100 1100 2000 2700 3900"},  // inside the sides and infill between
      {"heavy wall",
       "0 1 0 0 0 0 0 0 0 X",
       "600",
       "1200",
       false,
       {"E 0-90", "E 3910-4000", "J 910-1000", "J 2800-2890", "Y 910-1000", "Y 2800-2890"},
       " 100 1100 2000 2700 3900"},
      {"post",
       "0 0 0 0 0 0 0 0 0 X",
       "600",
       "1200",
       true,
       {"E 0-90", "E 3910-4000", "J 850-1000", "J 2800-2950"},
       " 100 1100 2000 2700 3900"},
      {"door",
       "0 0 0 0 0 0 0 0 0 X",
       "0",
       "2100",
       false,
       {"E 0-90", "E 3910-4000", "J 910-1000", "J 2800-2890"},
       " 100 900 2900 3900"},  // one jamb stud a side: outside both sides
  };
  for (const row& r : rows) {
    host::Host::reset();
    write_file("Studs", std::string(kSystem) + (r.with_post ? post : ""));
    panel_spec spec;
    spec.options = r.options;
    spec.jamb_distance = r.jamb_distance;
    spec.length = 4000;
    spec.spacing_type = "9";  // no common studs
    add_panel(spec, panel_);
    add_opening(1000, 2800, "2100", r.height);
    zf_draw_stud update;
    update.update_drawing();
    EXPECT_EQ(studs(), r.studs) << r.name;
    EXPECT_EQ(text_of(panel_, "panel hdown"), r.hold_downs) << r.name;
  }
}

// Two walls meeting at an L corner, traced on their outer faces and on their centre lines: the
// longer runs to the outer corner and the other stops at its inside face. Each wall's end studs
// stand at its frame's ends (beyond its trace where the frame runs past it), the two walls' end
// studs share no place, and the build record gives the frame's ends.
TEST_F(StudPositions, EndStudsStandAtTheFrameEndsOfWallsThatMeetAtACorner) {
  struct row {
    const char* how;
    sds_point a[4], b[4];  // A along x to the corner at x 3000, B up from it
    const char* a_build;
    const char* b_build;
    std::vector<std::string> studs;
    // X = 100 in from each frame end (not the traced end), then evenly, 1200 apart at most: A's
    // frame runs 45 past its traced end on centre lines (100, 2945 and 2845 / 3 between), B's
    // stops at A's inner face, 90 or 45 in from its start (190 or 145 and 1900, one between).
    const char* a_hold_downs;
    const char* b_hold_downs;
  } rows[] = {
      {"faces",
       {{0, 0, 0}, {0, 90, 0}, {3000, 0, 0}, {3000, 90, 0}},
       {{3000, 0, 0}, {2910, 0, 0}, {3000, 2000, 0}, {2910, 2000, 0}},
       "0.0 0.0",
       "90.0 0.0",
       {"E x 0.0-90.0 y 0.0-90.0", "E x 2910.0-3000.0 y 0.0-90.0", "E x 2910.0-3000.0 y 1910.0-2000.0",
        "E x 2910.0-3000.0 y 90.0-180.0"},
       " 100 2900 1033 1967",
       " 190 1900 1045"},
      {"centre lines",
       {{0, -45, 0}, {0, 45, 0}, {3000, -45, 0}, {3000, 45, 0}},
       {{3045, 0, 0}, {2955, 0, 0}, {3045, 2000, 0}, {2955, 2000, 0}},
       "0.0 -45.0",
       "45.0 0.0",
       {"E x 0.0-90.0 y -45.0-45.0", "E x 2955.0-3045.0 y -45.0-45.0", "E x 2955.0-3045.0 y 1910.0-2000.0",
        "E x 2955.0-3045.0 y 45.0-135.0"},
       " 100 2945 1048 1997",
       " 145 1900 1023"},
  };
  for (const row& r : rows) {
    host::Host::reset();
    write_file("Studs", kSystem);
    panel_spec ordinary;
    ordinary.spacing_type = "9";  // no common studs
    sds_name a, b;
    add_wall(r.a[0], r.a[1], r.a[2], r.a[3], ordinary, a);
    add_wall(r.b[0], r.b[1], r.b[2], r.b[3], ordinary, b);
    zf_draw_stud update;
    update.update_drawing();
    EXPECT_EQ(text_of(a, "panel build").substr(0, std::string(r.a_build).size()), r.a_build) << r.how;
    EXPECT_EQ(text_of(b, "panel build").substr(0, std::string(r.b_build).size()), r.b_build) << r.how;
    std::vector<std::string> ends;
    for (const std::string& s : stud_boxes())
      if (s[0] == 'E') ends.push_back(s);
    EXPECT_EQ(ends, r.studs) << r.how;
    EXPECT_EQ(text_of(a, "panel hdown"), r.a_hold_downs) << r.how;
    EXPECT_EQ(text_of(b, "panel hdown"), r.b_hold_downs) << r.how;
  }
}

// Two trusses between the same two studs load one span of the top plate, each is checked with
// the other there; a third alone in a span is checked alone; one on a stud is not checked. Each
// reaction G = 1 kN: P* = 1.2 x 1 + 1.5 x 1.1 = 2.85 kN (the concentrated roof load's case). With
// the pair at a1 = 128 and a2 = 328 on a clear span L between stud faces, the start's reaction is
// R = P (2L - a1 - a2) / L and the moment under the second M2 = R a2 - P (a2 - a1): on the 492 mm
// span the studs leave here, R = 3.059 kN, M2 = 3.059 x 328 - 2.85 x 200 = 433 kNmm, where the
// second truss alone would give 2.85 x 328 x 164 / 492 = 312.
TEST_F(StudPositions, TrussesBetweenTheSameStudsLoadTheTopPlateTogether) {
  panel_spec spec;
  add_panel(spec, panel_);
  // A first run lays the studs out; the trusses are then put in its first bay wider than 400.
  zf_draw_stud first;
  first.update_drawing();
  std::vector<std::pair<double, double>> faces;
  panel_studs([&](const std::string&, double x0, double x1, double, double) {
    faces.push_back({x0, x1});
    return std::string();
  });
  std::sort(faces.begin(), faces.end());
  double start = -1, span = 0;
  for (std::size_t i = 0; i + 1 < faces.size() && start < 0; ++i)
    if (faces[i + 1].first - faces[i].second > 400) start = faces[i].second, span = faces[i + 1].first - start;
  ASSERT_GT(start, 0);
  EXPECT_NEAR(span, 492, 0.01);
  const double alone = faces.back().first - 300;  // in the last bay, off its studs
  const double on = faces[1].first;               // on a stud's face
  auto point = [](double x, const char* label) { return format_real(x, 2, 6) + " 1 0 0 0 0 " + label; };
  set_xdata_texts(panel_, "panel truss points",
                  {point(start + 128, "T1"), point(start + 328, "T2"), point(alone, "T3"), point(on, "T4")});
  h().transcript.clear();
  zf_draw_stud update;
  update.update_drawing();
  const std::string said = h().transcript.text();
  auto line = [&](const std::string& truss) {
    const std::size_t at = said.find("Top Plate Check for Panel W1: the top plate under " + truss + " at ");
    return at == std::string::npos ? std::string() : said.substr(at, said.find('\n', at) - at);
  };
  auto value = [](const std::string& text, const std::string& key) {
    const std::size_t at = text.find(" " + key + " ");
    return at == std::string::npos ? NAN : text_to_real(get_record_field(text.substr(at + key.size() + 2), 0));
  };
  const double p = 1.2 + 1.5 * 1.1, r = p * (2 * span - 128 - 328) / span;
  const std::string t2 = line("T2");
  EXPECT_NE(t2.find("(with 1 more truss in the span)"), std::string::npos) << said;
  EXPECT_NEAR(value(t2, "P*"), 2.85, 1e-9);
  EXPECT_NEAR(value(t2, "M*"), (r * 328 - p * 200) / 1000, 0.0006) << t2;
  EXPECT_NEAR(value(t2, "M*"), 0.433, 0.0006) << t2;
  EXPECT_NEAR(value(t2, "V*"), r, 0.0006) << t2;
  EXPECT_NEAR(value(line("T1"), "M*"), r * 128 / 1000, 0.0006) << said;
  // Alone: P a b / L over its own bay.
  const std::string t3 = line("T3");
  EXPECT_EQ(t3.find("more truss"), std::string::npos) << t3;
  const double a = value(t3, "a"), b = value(t3, "b");
  EXPECT_NEAR(value(t3, "M*"), p * a * b / (a + b) / 1000, 0.0006) << t3;
  EXPECT_EQ(line("T4"), "") << said;
  // Each check's verdict is its printed ratio's, and a failing one is named.
  for (const char* truss : {"T1", "T2", "T3"}) {
    const std::string checked = line(truss);
    const std::size_t percent = checked.rfind(" % ");
    ASSERT_NE(percent, std::string::npos) << checked;
    const double ratio = text_to_real(checked.substr(checked.rfind(' ', percent - 1) + 1));
    const bool fails = ratio > 100;
    EXPECT_EQ(checked.substr(percent + 3), fails ? "Fails" : "Pass") << checked;
    EXPECT_EQ(
        said.find("Top Plate Failed for Panel W1: the top plate under " + std::string(truss)) != std::string::npos,
        fails)
        << said;
  }
}

// Every number the stud layout takes from the wall's records and its openings' is read whole: a
// stud spacing "6OO" would stand studs 6 apart, a head "21OO" would size the jambs of an opening
// 21 high. A damaged number, or a record given twice, is refused naming the wall or the opening,
// the record and the field, and lays no stud; the intact wall lays the studs it laid before.
TEST_F(StudPositions, ADamagedNumberOfTheWallOrAnOpeningIsRefusedNamingIt) {
  const struct {
    const char* spacing_type;   // field 7 of "panel load"
    const char* jamb_distance;  // field 8
    const char* head;           // the opening's field 2
    bool load_twice;
    const char* said;  // null: laid as the intact wall
  } cases[] = {
      {"1", "600", "2100", false, nullptr},
      {"1", "600", "21OO", false, "\"panel opening\" record has a field 2 (head height, \"21OO\") that is no number"},
      {"1", "6,0", "2100", false,
       "\"panel load\" record has a field 8 (nominal stud spacing, \"6,0\") that is no number"},
      {"1x", "600", "2100", false, "\"panel load\" record has a field 7 (stud layout, \"1x\") that is no number"},
      {"1", "600", "2100", true, "\"panel load\" record is given twice"},
      {"1", "600", "2100", false, "\"panel load\" record has a field 6 (stud spacing, \"6OO\") that is no number"},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    write_file("Studs", kSystem);
    panel_spec spec;
    spec.spacing_type = c.spacing_type;
    spec.jamb_distance = c.jamb_distance;
    add_panel(spec, panel_);
    add_opening(1000, 1900, c.head, "1200");
    if (std::string(c.said ? c.said : "").find("6OO") != std::string::npos) {
      std::string load = text_of(panel_, "panel load");
      set_record_field(load, "6OO", 6);
      set_xdata_text(panel_, "panel load", load);
    }
    if (c.load_twice)
      set_xdata_texts(panel_, "panel load", {text_of(panel_, "panel load"), text_of(panel_, "panel load")});
    std::string said;
    try {
      zf_draw_stud update;
      update.update_drawing();
    } catch (const record_error& e) {
      said = e.what();
    }
    const std::vector<std::string> laid = studs();
    if (!c.said) {
      EXPECT_EQ(said, "");
      // The end studs, the jambs of the 900 opening and the trimmers beside them, a stud below it
      // and the common studs either side.
      EXPECT_EQ(laid, (std::vector<std::string>{"E 0-90", "E 2910-3000", "J 910-1000", "J 1900-1990", "C 820-910",
                                                "C 1990-2080", "C 410-500", "S 1405-1495", "C 2450-2540"}));
      continue;
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find(std::string(c.head) == "21OO" ? "the opening (handle " : "the wall panel W1 (handle "),
              std::string::npos)
        << said;
    EXPECT_TRUE(laid.empty()) << said;
  }
}

// The plan the wall ends are set out on reads each wall's actual width whole: "9O" or "90,5" is
// refused naming the wall and the field, where the leading digits set the corner studs.
TEST_F(StudPositions, AWallWidthThatIsNoNumberIsRefusedByThePlan) {
  for (const char* width : {"90", "9O", "90,5", "nan"}) {
    SCOPED_TRACE(width);
    host::Host::reset();
    sds_name wall;
    add_panel(panel_spec{}, wall);
    std::string trace = text_of(wall, "panel trace");
    set_record_field(trace, width, 3);
    set_xdata_text(wall, "panel trace", trace);
    std::string said;
    wall_plan plan;
    try {
      plan = read_wall_plan({{wall[0], wall[1]}}, 1);
    } catch (const record_error& e) {
      said = e.what();
    }
    if (std::string(width) == "90") {
      EXPECT_EQ(said, "");
      ASSERT_EQ(plan.walls.size(), 1u);
      EXPECT_EQ(plan.walls[0].actual, 90);
      continue;
    }
    EXPECT_EQ(said.rfind("the wall (handle ", 0), 0u) << said;
    EXPECT_NE(
        said.find("\"panel trace\" record has a field 3 (width, \"" + std::string(width) + "\") that is no number"),
        std::string::npos)
        << said;
  }
}
