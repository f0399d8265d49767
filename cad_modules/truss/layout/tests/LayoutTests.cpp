// The roof layout in an in-process host: the plan truss lines, the block and the prompts, the
// passes and the generators, each on a small block whose trusses are worked by hand. Blocks run
// a (0,0), b (w,0), c (w,l), d (0,l): a-b the left end, a-d a long side. tan 22.5 = 0.414214,
// tan 25 = 0.466308, tan 30 = 0.577350, cos 25 = 0.906308, cos 45 = 0.707107.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_helpers.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/layout/zt_half_detail.h"
#include "truss/settings/truss_settings.h"

namespace {

constexpr const char* kJob =
    "TRUSS_SET Generic 1500 1500 1500 1500 W35N-SHEET 25000 000 200 3 200 1600 1 0 2440 0 0 0 0 0 0 0";

// A job record with fields replaced.
std::string job(std::initializer_list<std::pair<int, const char*>> fields) {
  std::string record = kJob;
  for (const auto& [n, v] : fields) zelttruss::put_field(record, n, v);
  return record;
}

// A system layout record of 42 fields "0" with fields replaced.
std::string system_record(std::initializer_list<std::pair<int, const char*>> fields) {
  std::vector<std::string> f(42, "0");
  for (const auto& [n, v] : fields) f[static_cast<std::size_t>(n)] = v;
  std::string record;
  for (const std::string& v : f) record += (record.empty() ? "" : " ") + v;
  return record;
}

struct plan_line {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string layer, linetype;
  int colour = 256;
  std::vector<std::string> apps;  // in the order held
  std::map<std::string, std::string> text;
  std::string type() const { return text.count("zt_ty") ? text.at("zt_ty") : ""; }
  double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// Every entity of the type in drawing order, with its extended data.
std::vector<plan_line> entities(const char* type = "LINE") {
  std::vector<plan_line> out;
  sds_name ent;
  sds_resbuf* all = sds_buildlist(RTSTR, "*", 0);
  for (int more = sds_entnext(nullptr, ent); more == RTNORM; more = sds_entnext(ent, ent)) {
    sds_resbuf* list = sds_entgetx(ent, all);
    plan_line line;
    std::string kind, app;
    bool xdata = false;
    int vertex = 0;
    for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
      const int c = rb->restype;
      if (c == -3) xdata = true;
      if (!xdata) {
        if (c == 0) kind = rb->resval.rstring;
        if (c == 8) line.layer = rb->resval.rstring;
        if (c == 6) line.linetype = rb->resval.rstring;
        if (c == 62) line.colour = rb->resval.rint;
        if (c == 10 && vertex++ == 0) line.x1 = rb->resval.rpoint[0], line.y1 = rb->resval.rpoint[1];
        if (c == 11) line.x2 = rb->resval.rpoint[0], line.y2 = rb->resval.rpoint[1];
        continue;
      }
      if (c == 1001) {
        app = rb->resval.rstring;
        line.apps.push_back(app);
      }
      if (c == 1000) line.text[app] = rb->resval.rstring;
      if (c == 1011)
        line.text[app] =
            std::to_string(std::lround(rb->resval.rpoint[0])) + "," + std::to_string(std::lround(rb->resval.rpoint[1]));
    }
    sds_relrb(list);
    if (kind == type) out.push_back(line);
  }
  sds_relrb(all);
  return out;
}

std::vector<plan_line> of_type(const std::string& type) {
  std::vector<plan_line> out;
  for (const plan_line& l : entities())
    if (l.type() == type) out.push_back(l);
  return out;
}

void clear_drawing() {
  sds_name all, ent;
  if (sds_ssget("X", nullptr, nullptr, nullptr, all) != RTNORM) return;
  for (long i = 0; sds_ssname(all, i, ent) == RTNORM; ++i) sds_entdel(ent);
  sds_ssfree(all);
}

double number(const plan_line& l, const std::string& app) { return text_to_real(l.text.at(app)); }

class Layout : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
    set_sysvar_real("dimtxt", 250);
    h().support_path.push_back(HOST_SUPPORT_DIR);  // the host's icad.lin
  }
  // The block of the end width w and the length l, loaded as the command loads it, with the
  // records given.
  void block(zt_full_detail& f, double w, double l, const std::string& job_record = kJob,
             const std::string& system = system_record({})) {
    const sds_point a = {0, 0, 0}, b = {w, 0, 0}, c = {w, l, 0}, d = {0, l, 0};
    zelttruss::copy_point(a, f.roof_corner_a);
    zelttruss::copy_point(b, f.roof_corner_b);
    zelttruss::copy_point(c, f.roof_corner_c);
    zelttruss::copy_point(d, f.roof_corner_d);
    f.job_settings = job_record;
    f.load_settings();
    use_system(f, system);
    f.copy_corners();
  }
  void use_system(zt_layout_state& f, const std::string& system) {
    f.system_layout_record = system;
    f.system_offset_2 = f.system_number(2) * f.units_per_mm;
    f.system_offset_30 = std::abs(f.system_number(30)) * f.units_per_mm;
  }
  std::string transcript() { return h().transcript.text(); }
};

// What a step refuses (its record_error), empty when it runs through.
std::string refusal(const std::function<void()>& step) {
  try {
    step();
  } catch (const record_error& e) {
    return e.what();
  }
  return {};
}

void set_truss(zt_layout_state& l, double x1, double y1, double x2, double y2) {
  const sds_point s = {x1, y1, 0}, e = {x2, y2, 0};
  zelttruss::copy_point(s, l.truss_start);
  zelttruss::copy_point(e, l.truss_end);
}

// The positions, along the side a-d, of the lines of a type (their a-d end's y).
std::vector<long> rounded_ys(const std::vector<plan_line>& lines, int decimals = 0) {
  std::vector<long> out;
  const double k = std::pow(10, decimals);
  for (const plan_line& l : lines) out.push_back(std::lround(std::max(l.y1, l.y2) * k));
  return out;
}

}  // namespace

// ---- plan truss lines

// The record in its order, the type upper-cased, the orientation not reduced to a turn, the roof
// block on the first line only, the gables in their set.
TEST_F(Layout, PlanTrussLinesCarryTheirRecordInOrder) {
  zt_full_detail f;
  block(f, 8000, 10000);
  f.datum_level = 2440;
  f.toe_text = "115";
  set_truss(f, 0, 0, 0, 1000);
  f.place_layout_truss(truss_kind::gable, "Gable", 25);
  set_truss(f, 1000, 0, 0, 0);
  f.place_layout_truss(truss_kind::standard, "Std", 25);
  const auto lines = entities();
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::string> order = {"zt_truss",
                                          "zt_sy",
                                          "zt_ty",
                                          "zt_pi",
                                          "zt_or",
                                          "zt_rl",
                                          "zt_sp",
                                          "zt_wl",
                                          "zt_prop",
                                          "zt_toe",
                                          "tstart",
                                          "tend",
                                          "TRUSS_ROOF_BLOCK",
                                          "TRUSS_ROOF_AREA",
                                          "zt_gable"};
  EXPECT_EQ(lines[0].apps, order);
  EXPECT_EQ(lines[0].text.at("zt_ty"), "GABLE");
  EXPECT_EQ(lines[0].text.at("zt_or"), "6.283");
  EXPECT_EQ(lines[1].text.at("zt_or"), "7.854");
  EXPECT_EQ(lines[0].text.at("TRUSS_ROOF_BLOCK"), "8000 10000");
  EXPECT_EQ(lines[0].text.at("TRUSS_ROOF_AREA"), "8000 0");
  EXPECT_EQ(lines[1].text.count("TRUSS_ROOF_BLOCK"), 0u);
  EXPECT_EQ(lines[0].text.at("zt_sp"), "1500");
  EXPECT_EQ(lines[0].text.at("zt_rl"), "2440");
  EXPECT_EQ(lines[0].text.at("zt_sy"), "Generic");
  EXPECT_EQ(lines[0].text.at("zt_wl"), "W35N-SHEET");
  EXPECT_EQ(lines[0].text.at("tend"), "0,1000");
  EXPECT_EQ(lines[1].text.at("zt_std"), "1");
  EXPECT_EQ(f.gable_trusses.count(), 1);
  EXPECT_EQ(f.placed_trusses.count(), 2);
}

// Each kind's values, layer, linetype and colour; girders keep 160 whatever the layout colour.
TEST_F(Layout, TrussKindsChooseTheirValuesAndStyle) {
  write_setting("Zelttruss", "truss layout colour", "3");
  zt_full_detail f;
  block(f, 8000, 10000, kJob, system_record({{16, "16"}, {17, "17"}, {18, "18"}}));
  f.truss_height = 2000;
  f.dutch_rise = 1200;
  f.dutch_setback = 2400;
  f.hip_pitch = 16.325;
  const struct {
    int kind;
    const char* type;
    const char* layer;
    const char* linetype;
    int colour;
    std::map<std::string, std::string> values;
  } cases[] = {
      {truss_kind::truncated, "Trunc", "Truss", "Continuous", 3, {{"zt_trunc", "1"}, {"zt_hi", "2000"}}},
      {truss_kind::hip,
       "HIP-LH",
       "TRUSS_HIP",
       "Continuous",
       3,
       {{"zt_hip", "1"}, {"zt_decrease", "16"}, {"zt_pi", "16.325"}}},
      {truss_kind::jack, "JACK", "TRUSS_JACK", "Continuous", 3, {{"zt_jack", "1"}, {"zt_decrease", "17"}}},
      {truss_kind::second_jack, "JACK", "TRUSS_JACK", "Continuous", 3, {{"zt_decrease", "18"}}},
      {truss_kind::saddle, "Saddle", "TRUSS_SADDLE", "Continuous", 3, {{"zt_saddle", "1"}}},
      {truss_kind::trimmer, "TRIMMER", "TRUSS_TRIMMER", "Dashdot", 3, {{"zt_trimmer", "1"}, {"Noeave", "1"}}},
      {truss_kind::truncated_saddle, "Truncsaddle", "TRUSS_SADDLE", "Continuous", 3, {{"zt_saddle", "1"}}},
      {truss_kind::girder, "Girder", "Truss", "Continuous", 160, {{"zt_girder", "1"}}},
      {truss_kind::truncated_girder, "Truncgirder", "Truss", "Continuous", 160, {{"zt_girder", "1"}}},
      {truss_kind::dutch, "Dutch", "Truss", "Continuous", 3, {{"zt_rheight1", "1200"}, {"zt_ds", "2400"}}},
      {truss_kind::ceiling, "Ceiling", "TRUSS_TRIMMER", "Dashdot", 3, {{"zt_trimmer", "1"}}},
      {truss_kind::radial_girder, "Radial", "Truss", "Continuous", 160, {{"zt_girder", "1"}}},
      {truss_kind::outrigger, "Outrigger", "Outrigger", "Dashed", 3, {{"zt_outrigger", "1"}}},
      {truss_kind::half, "HALF", "Truss", "Continuous", 3, {{"zt_half", "1"}, {"zt_rhsup", "1"}}},
      {truss_kind::vertical_support, "VSUPPORT", "TRUSS_SADDLE", "Continuous", 3, {{"ZT_VSUPPORT", "1"}}},
  };
  double y = 0;
  for (const auto& c : cases) {
    set_truss(f, 0, y, 8000, y);
    y += 500;
    f.place_layout_truss(c.kind, c.type, 25);
  }
  const auto lines = entities();
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.type);
    EXPECT_TRUE(same_text(lines[i].layer, c.layer)) << lines[i].layer;
    EXPECT_TRUE(same_text(lines[i].linetype, c.linetype)) << lines[i].linetype;
    EXPECT_EQ(lines[i].colour, c.colour);
    for (const auto& [app, value] : c.values) EXPECT_EQ(lines[i].text.count(app) ? lines[i].text.at(app) : "", value);
  }
  EXPECT_NEAR(number(lines[6], "zt_hi"), 2000, 1e-9);  // a real, twelve decimals
  EXPECT_NEAR(number(lines[8], "zt_hi"), 2000, 1e-9);
  EXPECT_EQ(f.gable_trusses.count(), 1);  // the dutch truss
}

// In an inch drawing the spacing and every height are written in millimetres, in both layouts; the
// roof block stays in drawing units.
TEST_F(Layout, InchDrawingsWriteMillimetres) {
  for (bool half : {false, true}) {
    SCOPED_TRACE(half ? "half roof" : "full roof");
    zt_full_detail full;
    zt_half_detail half_roof;
    zt_layout_state& l = half ? static_cast<zt_layout_state&>(half_roof) : full;
    const double u = 1 / 25.4;
    l.units_per_mm = u;
    const sds_point b = {8000 * u, 0, 0}, d = {0, 10000 * u, 0};
    zelttruss::copy_point(b, l.roof_corner_b);
    zelttruss::copy_point(d, l.roof_corner_d);
    l.job_settings = kJob;
    l.truss_spacing = 1500 * u;
    l.truss_height = 2000 * u;
    l.dutch_rise = 1200 * u;
    l.dutch_setback = 2400 * u;
    for (int kind : {truss_kind::truncated, truss_kind::truncated_saddle, truss_kind::truncated_girder,
                     truss_kind::dutch, truss_kind::standard}) {
      set_truss(l, 0, kind, 100, kind);
      l.place_truss_line(kind, "T", 25, half);
    }
    const auto lines = entities();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text.at("TRUSS_ROOF_BLOCK"), "315 394");
    for (const plan_line& line : lines) EXPECT_EQ(line.text.at("zt_sp"), "1500");
    EXPECT_EQ(lines[0].text.at("zt_hi"), "2000");
    EXPECT_NEAR(number(lines[1], "zt_hi"), 2000, 1e-6);
    EXPECT_NEAR(number(lines[2], "zt_hi"), 2000, 1e-6);
    EXPECT_EQ(lines[3].text.at("zt_rheight1"), "1200");
    EXPECT_EQ(lines[3].text.at("zt_ds"), "2400");
    EXPECT_EQ(lines[4].text.count(half ? "zt_half" : "zt_std"), 1u);
    clear_drawing();
  }
}

// The marker's tip on the point, its base 0.75 S behind it square to the truss and 0.75 S wide;
// "RH" turns it over.
TEST_F(Layout, MarkersPointSquareToTheTruss) {
  zt_full_detail f;
  f.marker_size = 250;
  set_truss(f, 0, 0, 1000, 0);
  const sds_point tip = {0, 0, 0};
  f.place_truss_marker(tip, "Truss", "LH");
  f.place_truss_marker(tip, "Truss", "RH");
  std::vector<std::vector<double>> ys;
  sds_name ent;
  for (int more = sds_entnext(nullptr, ent); more == RTNORM; more = sds_entnext(ent, ent)) {
    sds_resbuf* list = sds_entget(ent);
    std::vector<double> v;
    int colour = 0, closed = 0;
    for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 10) v.insert(v.end(), {rb->resval.rpoint[0], rb->resval.rpoint[1]});
      if (rb->restype == 62) colour = rb->resval.rint;
      if (rb->restype == 70) closed = rb->resval.rint;
    }
    sds_relrb(list);
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(closed & 1, 1);
    EXPECT_TRUE(has_xdata(ent, "zt_marker"));
    ys.push_back(v);
  }
  ASSERT_EQ(ys.size(), 2u);
  const std::vector<double> lh = {0, 0, -93.75, -187.5, 93.75, -187.5}, rh = {0, 0, 93.75, 187.5, -93.75, 187.5};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(ys[0][i], lh[i], 1e-9);
    EXPECT_NEAR(ys[1][i], rh[i], 1e-9);
  }
}

// An eave line across the end that the layout made survives; one made elsewhere goes; one at the
// other end stays.
TEST_F(Layout, ForeignEaveLinesAreClearedFromAnEnd) {
  zt_full_detail f;
  block(f, 8000, 10000);
  auto eave = [](double x, double y1, double y2, bool layout) {
    sds_name e;
    add_line(x, y1, x, y2, e);
    set_xdata_text(e, "zt_eave", "1");
    if (layout) set_xdata_text(e, "zt_heave", "1");
  };
  eave(2000, 0, -450, true);
  eave(4000, 0, -450, false);
  eave(4000, 10000, 10450, false);
  f.erase_foreign_end_eaves(1);
  const auto lines = entities();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].x1, 2000);
  EXPECT_EQ(lines[1].y1, 10000);
}

// ---- the block, the end types and the prompts

// A third point to the right of a->b turns the block anticlockwise; one off the square still
// gives a rectangle.
TEST_F(Layout, TheBlockIsSquaredAndTurnedAnticlockwise) {
  zt_full_detail f;
  script("0,0\n8000,0\n3000,-10000\n");
  ASSERT_TRUE(f.pick_roof_block());
  ASSERT_TRUE(f.square_roof_block());
  f.make_anticlockwise();
  const double expected[4][2] = {{8000, 0}, {0, 0}, {0, -10000}, {8000, -10000}};
  const double* corners[4] = {f.roof_corner_a, f.roof_corner_b, f.roof_corner_c, f.roof_corner_d};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(corners[k][0], expected[k][0], 1e-9) << k;
    EXPECT_NEAR(corners[k][1], expected[k][1], 1e-9) << k;
  }
  EXPECT_NE(transcript().find("\nReturn for Setup or Select First Point of Roof Block..."), std::string::npos);
}

// Return at the first point opens the settings once; the second prompt offers no setup; a point
// the same as the first gives no block.
TEST_F(Layout, ReturnAtTheFirstPointOpensTheSettings) {
  zt_full_detail f;
  int opened = 0;
  f.open_truss_settings = [&] { ++opened; };
  script("\n0,0\n0,0\n500,500\n");
  ASSERT_TRUE(f.pick_roof_block());
  EXPECT_EQ(opened, 1);
  EXPECT_NE(transcript().find("\nSelect First Point of Roof Block..."), std::string::npos);
  EXPECT_FALSE(f.square_roof_block());
  script("\n\n");
  EXPECT_FALSE(zt_full_detail().pick_roof_block());
}

// The left codes that lay out the whole block ask no right end; a Return leaves the code empty; a
// cancel ends the command.
TEST_F(Layout, EndTypesAskTheRightEndUnlessTheLeftCoversIt) {
  const struct {
    const char* answers;
    bool confirmed;
    const char* left;
    const char* right;
  } cases[] = {{"L\n", true, "L", ""},        {"A\n", true, "A", ""},   {"GF\n", true, "GF", ""},
               {"DO\n", true, "DO", ""},      {"TR\n", true, "TR", ""}, {"O\n", true, "O", ""},
               {"H\nDR\n", true, "H", "DR"},  {"\nG\n", true, "", "G"}, {"<esc>\n", false, "", ""},
               {"G\n<esc>\n", false, "G", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    zt_full_detail f;
    f.fill_end_types();
    h().transcript.clear();
    script(c.answers);
    EXPECT_EQ(f.ask_end_types(), c.confirmed);
    EXPECT_EQ(f.left_end_code, c.left);
    EXPECT_EQ(f.right_end_code, c.right);
    std::size_t prompts = 0;
    for (std::size_t at = 0; (at = transcript().find("Select Roof Type...", at)) != std::string::npos; ++at) ++prompts;
    EXPECT_EQ(prompts, std::string(c.answers).find('\n') + 1 == std::string(c.answers).size() ? 1u : 2u);
  }
}

// Each end moves by its code: out (hip, dutch), in (saddles), or only apart; an empty right end
// moves apart when the left end moved; an overhang of 0 leaves the block.
TEST_F(Layout, TheBlockIsWidenedByTheOverhangByEndCode) {
  const struct {
    const char *left, *right, *overhang;
    double a[2], b[2], c[2], d[2];
  } cases[] = {
      {"H", "H", "600", {-600, -600}, {8600, -600}, {8600, 10600}, {-600, 10600}},
      {"S", "G", "600", {-600, 600}, {8600, 600}, {8600, 10000}, {-600, 10000}},
      {"G", "", "600", {-600, 0}, {8600, 0}, {8600, 10000}, {-600, 10000}},
      {"T", "DR", "600", {-600, 0}, {8600, 0}, {8600, 9400}, {-600, 9400}},
      {"A", "", "600", {0, 0}, {8000, 0}, {8000, 10000}, {0, 10000}},
      {"H", "H", "0", {0, 0}, {8000, 0}, {8000, 10000}, {0, 10000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + "/" + c.right + " " + c.overhang);
    zt_full_detail f;
    block(f, 8000, 10000, job({{16, c.overhang}}));
    f.left_end_code = c.left;
    f.right_end_code = c.right;
    f.widen_roof_block();
    const double* got[4] = {f.roof_corner_a, f.roof_corner_b, f.roof_corner_c, f.roof_corner_d};
    const double* want[4] = {c.a, c.b, c.c, c.d};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(got[k][0], want[k][0], 1e-6) << k;
      EXPECT_NEAR(got[k][1], want[k][1], 1e-6) << k;
    }
  }
}

// The settings: pitch from thousandths of a degree, the 45-degree hip pitch, spacing and datum.
TEST_F(Layout, SettingsAreLoadedFromTheJobRecord) {
  zt_full_detail f;
  block(f, 8000, 10000, job({{7, "25000"}, {15, "2440"}, {18, "1"}}));
  EXPECT_DOUBLE_EQ(f.end_pitch, 25);
  EXPECT_DOUBLE_EQ(f.entered_pitch, 25);
  EXPECT_NEAR(f.hip_pitch, 18.2489, 1e-4);  // atan(0.466308 x 0.707107)
  EXPECT_DOUBLE_EQ(f.half_span, 4000);
  EXPECT_DOUBLE_EQ(f.roof_length, 10000);
  EXPECT_DOUBLE_EQ(f.truss_spacing, 1500);
  EXPECT_DOUBLE_EQ(f.datum_level, 2440);
  EXPECT_EQ(f.ask_pitch_per_end, "1");
  EXPECT_DOUBLE_EQ(f.marker_size, 250);
}

// An end's pitch: typed, kept on Return, measured, or not asked when the job asks none per end.
TEST_F(Layout, EndPitchPromptAndMeasurement) {
  const struct {
    const char* per_end;
    const char* answers;
    double pitch;
  } cases[] = {{"1", "30\n", 30},
               {"1", "\n", 25},
               {"1", "M\n0,0\n4000,0\n3000,0\n", 31.8710},  // atan(4000 x 0.466308 / 3000)
               {"1", "M\n<esc>\n20\n", 20},                 // a failed measurement asks again
               {"1", "M\n0,0\n4000,0\n0,0\n20\n", 20},      // so does one of no end pitch run
               {"1", "0\n", 25},                            // a pitch of 0 is refused
               {"0", "", 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    zt_full_detail f;
    block(f, 8000, 10000);
    f.ask_pitch_per_end = c.per_end;
    script(c.answers);
    EXPECT_NEAR(f.ask_end_pitch(f.roof_corner_a, f.roof_corner_b), c.pitch, 1e-4);
    EXPECT_NEAR(f.entered_pitch, c.pitch, 1e-4);
  }
  EXPECT_NE(transcript().find("\n'M' for Measure or Enter Pitch For This End...< "), std::string::npos);
  EXPECT_NE(transcript().find("\nEnd Pitch Calculated at 31.871 degrees..."), std::string::npos);
}

// The drop-off of a dropped saddle and the dutch setback, kept in millimetres between runs.
TEST_F(Layout, DropOffAndDutchSetbackAreKeptBetweenRuns) {
  zt_full_detail f;
  block(f, 8000, 10000, job({{7, "22500"}}));
  script("\n");
  f.ask_drop_off();
  EXPECT_NEAR(f.drop_off, 1448.53, 0.01);  // 600 / 0.414214
  script("400\n");
  f.ask_drop_off();
  EXPECT_NEAR(f.drop_off, 965.69, 0.01);
  double stored = 0;
  read_setting_real("Zelttruss", "Zt_dropped", stored);
  EXPECT_DOUBLE_EQ(stored, 400);

  script("\n");
  f.ask_dutch_setback(f.roof_corner_a, f.roof_corner_b);
  EXPECT_DOUBLE_EQ(f.dutch_setback, 2400);
  f.units_per_mm = 1 / 25.4;
  script("60\n");
  f.ask_dutch_setback(f.roof_corner_a, f.roof_corner_b);
  std::string kept;
  read_setting("Zelttruss", "last dutch", kept);
  EXPECT_EQ(kept, "1524");
  // A kept setback that is no number is told and the usual 2400 offered, never its leading 24.
  f.units_per_mm = 1;
  write_setting("Zelttruss", "last dutch", "24OO");
  h().transcript.clear();
  script("\n");
  f.ask_dutch_setback(f.roof_corner_a, f.roof_corner_b);
  EXPECT_DOUBLE_EQ(f.dutch_setback, 2400);
  EXPECT_NE(transcript().find("The last Dutch Gable setback (registry value \"last dutch\", \"24OO\") is no number: "
                              "2400 is offered..."),
            std::string::npos)
      << transcript();
  read_setting("Zelttruss", "last dutch", kept);
  EXPECT_EQ(kept, "2400");
}

// ---- commons

// Truss-end ends of a block, L30 = 0: evenly spaced commons, or pairs from both ends with a middle
// one in a gap wide enough; a spacing of 0 lays no commons and says which setting it is.
TEST_F(Layout, CommonTrussesBetweenTheEnds) {
  const struct {
    double length;
    const char *flags, *spacing;
    std::vector<long> ys;
    std::vector<std::string> spacings;
  } cases[] = {
      {10000, "000", "1500", {0, 10000, 1429, 2857, 4286, 5714, 7143, 8571}, {"750", "750", "1429"}},
      {10000, "100", "1500", {0, 10000, 1500, 8500, 3000, 7000, 4500, 5500}, {"750", "750", "1500"}},
      {12000, "100", "1500", {0, 12000, 1500, 10500, 3000, 9000, 4500, 7500, 6000}, {"750", "750", "1500"}},
      {10000, "000", "1200", {0, 10000, 1111, 2222, 3333, 4444, 5556, 6667, 7778, 8889}, {"600", "600", "1111"}},
      {10000, "000", "0", {0, 10000}, {"0", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " " + c.flags + " " + c.spacing);
    clear_drawing();
    h().transcript.clear();
    zt_full_detail f;
    block(f, 8000, c.length, job({{2, c.spacing}, {8, c.flags}}));
    f.left_end_code = f.right_end_code = "T";
    f.run_first_pass();
    f.run_second_pass();
    const auto commons = of_type("STD");
    EXPECT_EQ(rounded_ys(commons), c.ys);
    for (std::size_t i = 0; i < commons.size(); ++i) {
      EXPECT_EQ(commons[i].text.at("zt_sp"), c.spacings[std::min<std::size_t>(i, 2)]) << i;
      EXPECT_NEAR(commons[i].length(), 8000, 1e-6);
      EXPECT_NEAR(commons[i].y1, commons[i].y2, 1e-6);
    }
    const bool zero = std::string(c.spacing) == "0";
    EXPECT_EQ(transcript().find("\"Truss Spacing\" of the job truss settings (field 2) is 0") != std::string::npos,
              zero);
  }
}

// Gable ends set in 600: the gables face the interior and the commons start one bay beyond them.
TEST_F(Layout, GableEndsAreSetInAndFaceTheInterior) {
  zt_full_detail f;
  block(f, 8000, 10000, kJob, system_record({{4, "600"}}));
  f.left_end_code = f.right_end_code = "G";
  f.run_first_pass();
  f.run_second_pass();
  const auto gables = of_type("GABLE");
  ASSERT_EQ(gables.size(), 2u);
  EXPECT_EQ(rounded_ys(gables), (std::vector<long>{600, 9400}));
  EXPECT_EQ(gables[0].text.at("zt_or"), "7.854");                                            // from b-c to a-d
  EXPECT_EQ(gables[1].text.at("zt_or"), "4.712");                                            // from a-d to b-c
  EXPECT_EQ(rounded_ys(of_type("STD")), (std::vector<long>{2067, 3533, 5000, 6467, 7933}));  // 8800 in six bays
  EXPECT_EQ(f.gable_trusses.count(), 2);
}

// A tapered ridge of 25 and 15 degrees over ten bays: nine commons of 24 ... 16 degrees.
TEST_F(Layout, TaperedRidgeStepsThePitchAlongTheRoof) {
  zt_full_detail f;
  block(f, 8000, 15000, job({{18, "0"}}));
  f.left_end_code = "TR";
  script("25\n15\n");
  f.run_first_pass();
  f.run_second_pass();
  EXPECT_EQ(f.left_end_code, "G");
  EXPECT_EQ(f.right_end_code, "G");
  const auto commons = of_type("STD");
  ASSERT_EQ(commons.size(), 9u);
  for (std::size_t i = 0; i < commons.size(); ++i)
    EXPECT_NEAR(number(commons[i], "zt_pi"), 24.0 - static_cast<double>(i), 1e-9) << i;
  const auto gables = of_type("GABLE");
  ASSERT_EQ(gables.size(), 2u);
  EXPECT_NEAR(number(gables[0], "zt_pi"), 25, 1e-9);
  EXPECT_NEAR(number(gables[1], "zt_pi"), 15, 1e-9);
}

// A gable frame: the frame's trace with its record, and the first gable truss across its diagonal
// shortened by the cut-back over the sine of the pitch (300 / 0.422618 = 709.86), a half gable at its
// start, any other at the end nearer the diagonal, with the end's eave line gone.
TEST_F(Layout, GableFramesShortenTheGableTrussesTheyMeet) {
  const struct {
    const char* type;
    double x1, x2;
    const char* gshort;
    double new_x1, new_x2;
  } cases[] = {{"HALFGABLE", -1000, 6000, "L", -290.14, 6000}, {"GABLE", 7000, 2000, "R", 7000, 2709.86}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    clear_drawing();
    sds_name gable, eave;
    add_line(c.x1, 5000, c.x2, 5000, gable);
    set_xdata_text(gable, "zt_ty", c.type);
    set_xdata_text(gable, "zt_gable", "1");
    const sds_point p1 = {c.x1, 5000, 0}, p2 = {c.x2, 5000, 0};
    set_xdata_point(gable, "zt_p1", p1);
    set_xdata_point(gable, "zt_p2", p2);
    const double shortened = c.gshort[0] == 'L' ? c.x1 : c.x2;
    add_line(shortened, 5000, shortened, 5600, eave);
    set_xdata_text(eave, "zt_eave", "1");
    zt_full_detail f;
    block(f, 8000, 10000, kJob, system_record({{6, "300"}}));
    f.gable_frame_handler();
    const auto lines = entities();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].x1, c.new_x1, 0.01);
    EXPECT_NEAR(lines[0].x2, c.new_x2, 0.01);
    EXPECT_EQ(lines[0].text.at("gshort"), c.gshort);
    const auto frame = entities("TRACE");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].type(), "GABLE_FRAME");
    EXPECT_EQ(frame[0].colour, 21);
    EXPECT_TRUE(same_text(frame[0].layer, "Outrigger"));
  }
}

// ---- hips

// Span 8000: the hips of equal pitches meet at the apex 4000 in; an end pitch of 30 brings the apex
// to 2869.76; system field 9 "2" stops them 100 beyond the first truncated truss; a vertical support
// starting at the corner goes.
TEST_F(Layout, HipEndHipsRunToTheApex) {
  const struct {
    const char *pitch, *field_9;
    double entered, end_x, end_y, hip_pitch;
  } cases[] = {{"22500", "0", 22.5, 4000, 4000, 16.325},
               {"22500", "0", 30, 4000, 2869.76, 18.601},
               {"22500", "2", 22.5, 1600, 1600, 16.325}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entered) + " " + c.field_9);
    clear_drawing();
    sds_name support;
    add_line(0, 0, -400, -400, support);
    set_xdata_text(support, "zt_vsupport", "1");
    zt_full_detail f;
    block(f, 8000, 20000, job({{7, c.pitch}}), system_record({{9, c.field_9}}));
    f.entered_pitch = c.entered;
    f.place_hip_end_hips_left();
    const auto hips = entities();
    ASSERT_EQ(hips.size(), 2u);
    EXPECT_EQ(hips[0].type(), "HIP-LH");
    EXPECT_NEAR(hips[0].x2, c.end_x, 0.01);
    EXPECT_NEAR(hips[0].y2, c.end_y, 0.01);
    EXPECT_EQ(hips[1].type(), "HIP-RH");
    EXPECT_NEAR(hips[1].x1, 8000, 1e-9);
    EXPECT_NEAR(hips[1].x2, 8000 - c.end_x, 0.01);
    EXPECT_NEAR(hips[1].y2, c.end_y, 0.01);
    EXPECT_NEAR(f.hip_pitch, c.hip_pitch, 0.001);
    EXPECT_NEAR(number(hips[0], "zt_pi"), c.hip_pitch, 0.001);
  }
}

// The dutch hips stop on the cut line field 22 beyond the setback; the long hip's at 45 degrees,
// the toe height worked out at the 45-degree pitch and the job pitch back afterwards.
TEST_F(Layout, DutchAndLongHipHips) {
  zt_full_detail f;
  block(f, 8000, 20000, kJob, system_record({{22, "300"}}));
  f.dutch_setback = 2400;
  f.place_dutch_hips_left();
  auto hips = entities();
  ASSERT_EQ(hips.size(), 2u);
  EXPECT_NEAR(hips[0].x2, 2700, 1e-6);
  EXPECT_NEAR(hips[0].y2, 2700, 1e-6);
  EXPECT_NEAR(hips[1].x2, 5300, 1e-6);
  clear_drawing();
  zt_full_detail g;
  block(g, 8000, 3000, kJob, system_record({{34, "400"}}));
  g.place_long_hip_hips();
  hips = entities();
  ASSERT_EQ(hips.size(), 2u);
  EXPECT_NEAR(hips[0].x2, 3000, 1e-6);
  EXPECT_NEAR(hips[0].y2, 3000, 1e-6);
  EXPECT_NEAR(hips[1].x2, 5000, 1e-6);
  EXPECT_EQ(g.toe_text, "147.41");  // 140 / cos 18.2489
  EXPECT_DOUBLE_EQ(g.end_pitch, 25);
}

// The half roof's hip runs from b at 45 degrees over the whole span and leaves vertical supports.
TEST_F(Layout, HalfRoofHipsRunAt45Degrees) {
  sds_name support;
  add_line(8000, 0, 8400, -400, support);
  set_xdata_text(support, "zt_vsupport", "1");
  zt_half_detail f;
  const sds_point b = {8000, 0, 0}, c = {8000, 20000, 0};
  zelttruss::copy_point(b, f.roof_corner_b);
  zelttruss::copy_point(c, f.roof_corner_c);
  f.job_settings = kJob;
  f.system_layout_record = system_record({});
  f.span = 8000;
  f.hip_pitch = 17;
  f.end_pitch = 25;
  f.place_half_hip_b();
  const auto lines = entities();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[1].x2, 0, 1e-6);
  EXPECT_NEAR(lines[1].y2, 8000, 1e-6);
  EXPECT_EQ(lines[1].type(), "HIP-RH");
  EXPECT_NEAR(number(lines[1], "zt_pi"), 17, 1e-9);
}

// ---- truncated trusses and girders

// Span 8000, equal pitches, first at 1500: evened over 4000 - 1500 to 833.3, or every 1200; the
// first station records the mean of the two spacings; the working corners end on the last.
TEST_F(Layout, TruncatedRunsOfAHipEnd) {
  const struct {
    const char* flags;
    std::vector<long> tenths;
    const char* second_spacing;
  } cases[] = {{"000", {15000, 23333, 31667}, "833"}, {"010", {15000, 27000, 39000}, "1200"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    clear_drawing();
    zt_full_detail f;
    block(f, 8000, 20000, job({{3, "1500"}, {4, "1200"}, {8, c.flags}}));
    f.left_end_code = "H";
    f.place_truncated_run_left();
    const auto trunc = of_type("TRUNC");
    EXPECT_EQ(rounded_ys(trunc, 1), c.tenths);
    ASSERT_EQ(trunc.size(), 3u);
    EXPECT_EQ(trunc[0].text.at("stn_one"), "1200");
    EXPECT_EQ(trunc[0].text.at("zt_sp"), "1350");
    EXPECT_EQ(trunc[1].text.at("zt_sp"), c.second_spacing);
    EXPECT_NEAR(f.corner_copy_a[1] * 10, static_cast<double>(c.tenths.back()), 1);
    EXPECT_NEAR(f.corner_copy_b[0], 8000, 1e-9);
  }
  // An evened run's last step lands on the apex by its rounding alone: it is not a truss more.
  clear_drawing();
  zt_full_detail f;
  block(f, 8900, 20900, job({{3, "1500"}, {4, "1200"}}));
  f.place_truncated_run_right();
  EXPECT_EQ(rounded_ys(of_type("TRUNC"), 1), (std::vector<long>{194000, 184167, 174333}));
}

// A dutch end of setback 2400 and C 60 has one truncated truss at 1500; a spacing of 0 lays none.
TEST_F(Layout, DutchTruncatedRunStopsShortOfTheDutchTruss) {
  zt_full_detail f;
  block(f, 8000, 20000, job({{3, "1500"}, {4, "1500"}}), system_record({{30, "-60"}}));
  f.dutch_setback = 2400;
  f.place_dutch_truncated_run_left();
  EXPECT_EQ(rounded_ys(of_type("TRUNC")), (std::vector<long>{1500}));
  clear_drawing();
  zt_full_detail g;
  block(g, 8000, 20000, job({{4, "0"}}));
  g.left_end_code = "H";
  g.place_truncated_run_left();
  g.place_dutch_truncated_run_right();
  EXPECT_TRUE(entities().empty());
  EXPECT_NE(transcript().find("\"Trunc Truss\" of the job truss settings (field 4) is 0"), std::string::npos);
}

// An unsupported saddle end gets a girder at system field 8 from its end line, colour 160, not to
// be crossed by eaves; the working corners move onto it.
TEST_F(Layout, UnsupportedSaddleEndsGetAGirder) {
  zt_full_detail f;
  block(f, 8000, 20000, kJob, system_record({{8, "300"}}));
  f.left_end_code = "S";
  f.right_end_code = "G";
  f.check_end_support(1);
  EXPECT_FALSE(f.left_end_supported);
  f.place_saddle_end_truss_left();
  f.place_saddle_end_girder_left();
  const auto lines = entities();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].type(), "GIRDER");
  EXPECT_EQ(lines[0].colour, 160);
  EXPECT_EQ(lines[0].text.at("zt_nocross"), "1");
  EXPECT_NEAR(lines[0].y1, 300, 1e-9);
  EXPECT_NEAR(f.corner_copy_b[1], 300, 1e-9);
}

// The half roof's truncated trusses run across the whole width: a hip end's first 1500 in, then every
// 1200, short of the span less 1.5 C; a dutch end's short of the setback less 1.5 C, in an inch drawing
// too; an unsupported girder end's half girder g in, not crossed by eaves.
TEST_F(Layout, HalfRoofTruncatedTrussesAndGirders) {
  const struct {
    bool first, dutch;
    double u;
    std::vector<long> from_end;  // distances from the end line
  } cases[] = {{true, false, 1, {1500, 2700, 3900, 5100, 6300, 7500}},
               {false, false, 1, {1500, 2700, 3900, 5100, 6300, 7500}},
               {false, true, 1 / 25.4, {1500}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + std::to_string(c.dutch));
    clear_drawing();
    zt_half_detail f;
    f.units_per_mm = c.u;
    const sds_point b = {8000 * c.u, 0, 0}, cc = {8000 * c.u, 20000 * c.u, 0}, d = {0, 20000 * c.u, 0};
    zelttruss::copy_point(b, f.roof_corner_b);
    zelttruss::copy_point(cc, f.roof_corner_c);
    zelttruss::copy_point(d, f.roof_corner_d);
    f.job_settings = job({{3, "1500"}, {4, "1200"}});
    use_system(f, system_record({{30, "60"}}));
    f.span = 8000 * c.u;
    f.roof_length = 20000 * c.u;
    f.end_pitch = 25;
    f.dutch_setback = 2400 * c.u;
    if (c.dutch)
      c.first ? f.place_half_dutch_truncated_run_first() : f.place_half_dutch_truncated_run_second();
    else
      c.first ? f.place_half_truncated_run_first() : f.place_half_truncated_run_second();
    const auto trusses = of_type("HALFTRUNC");
    ASSERT_EQ(trusses.size(), c.from_end.size());
    for (std::size_t i = 0; i < trusses.size(); ++i) {
      const double y = c.first ? trusses[i].y1 : 20000 * c.u - trusses[i].y1;
      EXPECT_NEAR(y, static_cast<double>(c.from_end[i]) * c.u, 1e-6) << i;
      EXPECT_NEAR(trusses[i].x1, 8000 * c.u, 1e-9);  // from b-c to a-d
      EXPECT_EQ(trusses[i].text.count("zt_half"), 0u);
    }
    if (!c.dutch) {
      EXPECT_EQ(trusses[0].text.at("stn_one"), "1200");
      EXPECT_EQ(trusses[1].text.at("zt_sp"), "1200");
    }
    EXPECT_EQ(entities("LWPOLYLINE").size(), trusses.size());
  }
  clear_drawing();
  zt_half_detail g;
  const sds_point b = {8000, 0, 0}, cc = {8000, 20000, 0}, d = {0, 20000, 0};
  zelttruss::copy_point(b, g.roof_corner_b);
  zelttruss::copy_point(cc, g.roof_corner_c);
  zelttruss::copy_point(d, g.roof_corner_d);
  g.job_settings = kJob;
  use_system(g, system_record({{8, "300"}}));
  g.end_pitch = 25;
  g.place_half_saddle_end_girder_first();
  const auto girder = of_type("HALFGIRDER");
  ASSERT_EQ(girder.size(), 1u);
  EXPECT_EQ(girder[0].colour, 160);
  EXPECT_NEAR(girder[0].y1, 300, 1e-9);
  EXPECT_EQ(girder[0].text.at("zt_nocross"), "1");
}

// A girder-and-saddles end: the valleys from the apex R 4000 beyond the end, the smallest saddle
// where a valley is the saddle offset (300) from the ridge line, then every 1500 towards the end,
// each on its datum measured from R; the datum level is put back.
TEST_F(Layout, GirderAndSaddlesLaySaddlesBeyondTheEnd) {
  zt_full_detail f;
  block(f, 8000, 20000, kJob, system_record({{20, "(300 1)"}}));
  f.left_end_code = "S";
  f.right_end_code = "G";
  f.set_saddle_offset();
  f.girder_and_saddles_handler();
  const auto saddles = of_type("SADDLE");
  ASSERT_EQ(saddles.size(), 3u);
  const double ys[] = {-3700, -2200, -700};
  const char* datums[] = {"2695", "3394", "4094"};  // 2440 + 115 + 0.466308 x 300, 1800, 3300
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(saddles[i].y1, ys[i], 1e-6);
    EXPECT_NEAR(saddles[i].x1, 8000 + ys[i], 1e-6);  // on the valley R-b
    EXPECT_NEAR(saddles[i].x2, -ys[i], 1e-6);        // on the valley R-a
    EXPECT_EQ(saddles[i].text.at("zt_rl"), datums[i]);
    EXPECT_TRUE(same_text(saddles[i].layer, "TRUSS_SADDLE"));
  }
  EXPECT_DOUBLE_EQ(f.datum_level, 2440);
  // An attached saddle with no truncated truss across its ridge line is a girder-and-saddles end.
  f.left_end_code = "AS";
  f.attached_saddle_handler_left();
  EXPECT_EQ(f.left_end_code, "S");
}

// ---- jacks

// Averaged spacing over the side from "Next Jack Rafter" 600 to the first truncated truss at 3000
// at most 900 apart: side jacks at 600, 1400 and 2200, each running square to the side up to the
// hip line; a run with nothing to even lays nothing and keeps the spacing.
TEST_F(Layout, SideJacksAreSteppedFromTheCorner) {
  zt_full_detail f;
  block(f, 8000, 20000, job({{3, "3000"}, {8, "000"}, {12, "600"}, {14, "900"}}));
  f.place_hip_side_jacks_a();
  const auto jacks = entities();
  EXPECT_EQ(rounded_ys(jacks), (std::vector<long>{600, 1400, 2200}));
  for (const plan_line& j : jacks) {
    EXPECT_NEAR(j.x1, 0, 1e-9);
    EXPECT_NEAR(j.x2, j.y1, 1e-6);  // the hip line of equal pitches runs at 45 degrees
    EXPECT_EQ(j.type(), "JACK");
  }
  clear_drawing();
  zt_full_detail g;
  block(g, 8000, 20000, job({{3, "500"}, {8, "000"}, {12, "600"}, {14, "900"}}));
  g.truss_spacing = 777;
  g.place_hip_side_jacks_a();
  EXPECT_TRUE(entities().empty());
  EXPECT_DOUBLE_EQ(g.truss_spacing, 777);
  // A jack spacing below 10 falls back on the truss spacing; when that is 0 too no run advances.
  zt_full_detail z;
  block(z, 8000, 20000, job({{2, "0"}, {14, "0"}}));
  z.place_hip_side_jacks_a();
  z.place_hip_end_jacks_a();
  EXPECT_TRUE(entities().empty());
  EXPECT_NE(transcript().find("\"Truss Spacing\" of the job truss settings (field 2) is 0"), std::string::npos);
}

// A hip end of construction "1": handed texts and markers with system field 33 "1", plain "JACK"
// and no marker otherwise; "HCNR" on the four corner jacks only with field 9 "2".
TEST_F(Layout, HipEndJacksTheirHandsAndCornerMarks) {
  for (const char* handed : {"1", "0"}) {
    SCOPED_TRACE(handed);
    clear_drawing();
    zt_full_detail f;
    block(f, 8000, 20000, job({{4, "1200"}, {8, "000"}}), system_record({{9, "2"}, {33, handed}, {10, "1000"}}));
    f.left_end_code = "H";
    f.hip_end_handler_left();
    int corner = 0, stepped = 0, markers = 0;
    for (const plan_line& l : entities()) {
      if (l.text.count("zt_jack") == 0) continue;
      const bool hcnr = l.text.count("HCNR") == 1;
      const bool at_corner =
          std::abs(std::hypot(l.x1, l.y1) - 200) < 1e-6 || std::abs(std::hypot(l.x1 - 8000, l.y1) - 200) < 1e-6;
      EXPECT_EQ(hcnr, at_corner) << l.x1 << "," << l.y1;
      (hcnr ? corner : stepped)++;
      const std::string& type = l.text.at("zt_ty");
      if (std::string(handed) == "1")
        EXPECT_TRUE(type == "LH-JACK" || type == "RH-JACK") << type;
      else
        EXPECT_EQ(type, "JACK");
    }
    for (const plan_line& m : entities("LWPOLYLINE")) markers += same_text(m.layer, "Truss_jack");
    EXPECT_EQ(corner, 4);
    EXPECT_GT(stepped, 0);
    EXPECT_EQ(markers, std::string(handed) == "1" ? stepped : 0);
  }
}

// Every end starts with no jack offset: a stale one from an earlier end kept the centre jack out
// when the end's own run laid no jack.
TEST_F(Layout, TheCentreJackReadsItsOwnEndsOffset) {
  zt_full_detail f;
  block(f, 8000, 20000, job({{8, "001"}, {12, "4500"}}), system_record({{10, "1000"}, {18, "18"}}));
  f.last_jack_offset = 3900;
  f.left_end_code = "H";
  f.hip_end_handler_left();
  int centre = 0;
  for (const plan_line& l : entities())
    if (l.text.count("zt_decrease") && l.text.at("zt_decrease") == "18") {
      ++centre;
      EXPECT_NEAR(l.x1, 4000, 1e-6);
      EXPECT_NEAR(l.y2, 4000, 1e-6);
    }
  EXPECT_EQ(centre, 1);
}

// ---- trimmers, outriggers, dutch trusses

// Bays of at most 2400 along the end: an end of 8000 gets three trimmers, 2400 none, 2401 one in the
// middle; the full roof needs the truncated spacing below 0.9 of the first, the half roof not.
TEST_F(Layout, TrimmersAlongTheEndLine) {
  const struct {
    double width;
    const char* trunc;
    bool half;
    std::vector<double> xs;
    double u;  // an inch drawing's end exactly 2400 mm wide has no trimmer either
  } cases[] = {{8000, "1200", false, {2000, 4000, 6000}, 1}, {2400, "1200", false, {}, 1},
               {2401, "1200", false, {1200.5}, 1},           {8000, "1500", false, {}, 1},
               {8000, "1500", true, {2000, 4000, 6000}, 1},  {2400, "1200", false, {}, 1 / 25.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " " + c.trunc + (c.half ? " half" : ""));
    clear_drawing();
    zt_full_detail f;
    zt_half_detail g;
    f.units_per_mm = g.units_per_mm = c.u;
    block(f, c.width * c.u, 20000, job({{4, c.trunc}}), system_record({{32, "450"}}));
    if (c.half) {
      zelttruss::copy_point(f.roof_corner_a, g.roof_corner_a);
      zelttruss::copy_point(f.roof_corner_b, g.roof_corner_b);
      zelttruss::copy_point(f.roof_corner_c, g.roof_corner_c);
      g.job_settings = f.job_settings;
      g.system_layout_record = f.system_layout_record;
      g.place_half_trimmers_first();
    } else {
      f.place_trimmers_left();
    }
    const auto trimmers = entities();
    ASSERT_EQ(trimmers.size(), c.xs.size());
    for (std::size_t i = 0; i < trimmers.size(); ++i) {
      EXPECT_NEAR(trimmers[i].x1, c.xs[i] * c.u, 1e-6);
      EXPECT_NEAR(trimmers[i].y1, 0, 1e-6);
      EXPECT_NEAR(trimmers[i].length(), 450 * c.u, 1e-6);
      EXPECT_TRUE(same_text(trimmers[i].layer, "TRUSS_TRIMMER"));
      EXPECT_TRUE(same_text(trimmers[i].linetype, "Dashdot"));
    }
  }
}

// An "O" end of 8000, spacing along the slope 1500 at 25 degrees: seven outriggers from 100 to 7900,
// each a truss spacing and 100 long; the job pitch afterwards.
TEST_F(Layout, OutriggersOfAnOutriggersOnlyEnd) {
  zt_full_detail f;
  block(f, 8000, 20000, job({{12, "1500"}}));
  f.end_pitch = 30;
  f.lay_outriggers();
  const auto lines = entities();
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NEAR(lines[i].x1, 100 + 1300.0 * static_cast<double>(i), 1e-6);
    EXPECT_NEAR(lines[i].length(), 1600, 1e-6);
    EXPECT_EQ(lines[i].type(), "OUTRIGGER");
  }
  EXPECT_DOUBLE_EQ(f.end_pitch, 25);
  clear_drawing();
  zt_full_detail g;
  block(g, 8000, 20000, job({{12, "0"}}));
  g.lay_outriggers();
  EXPECT_TRUE(entities().empty());
}

// The dutch truss stands the setback in, records setback and rise in millimetres and joins the
// gable set; the commons continue from it.
TEST_F(Layout, DutchTrussAtTheSetback) {
  zt_full_detail f;
  block(f, 8000, 20000);
  f.dutch_setback = 2400;
  f.lay_left_dutch_truss();
  const auto dutch = of_type("DUTCH");
  ASSERT_EQ(dutch.size(), 1u);
  EXPECT_NEAR(dutch[0].y1, 2400, 1e-9);
  EXPECT_NEAR(dutch[0].x1, 8000, 1e-9);
  EXPECT_EQ(dutch[0].text.at("zt_ds"), "2400");
  EXPECT_EQ(dutch[0].text.at("zt_rheight1"), "1119");  // 2400 x 0.466308
  EXPECT_EQ(f.gable_trusses.count(), 1);
  EXPECT_NEAR(f.corner_copy_a[1], 2400, 1e-9);
}

// ---- geometry routines

// A jack crossed by a new truss is trimmed to the crossing, and deleted when less than 300 mm of it
// is left, in an inch drawing too.
TEST_F(Layout, JacksCrossedNearTheirEndAreDeleted) {
  const struct {
    double u, at;  // the crossing, millimetres from the jack's start; the jack is 1000 long
    bool deleted;
  } cases[] = {{1, 701, true}, {1, 700, false}, {1 / 25.4, 710, true}, {1 / 25.4, 690, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    clear_drawing();
    sds_name jack;
    add_line(0, 0, 0, 1000 * c.u, jack);
    set_xdata_text(jack, "zt_jack", "1");
    zt_full_detail f;
    f.units_per_mm = c.u;
    set_truss(f, -500 * c.u, c.at * c.u, 500 * c.u, c.at * c.u);
    f.cut_jacks_at_truss();
    const auto left = entities();
    ASSERT_EQ(left.size(), c.deleted ? 0u : 1u);
    if (!c.deleted) {
      EXPECT_NEAR(left[0].y1, c.at * c.u, 1e-9);
    }
  }
}

// The support windows 800 from each corner of an 8000 end and at its middle all need a support line.
TEST_F(Layout, EndSupportNeedsLinesUnderTheWholeEnd) {
  for (double to : {8100.0, 7100.0}) {
    clear_drawing();
    sds_name support;
    add_line(-100, -5, to, -5, support);
    set_xdata_text(support, "support_line", "1");
    zt_full_detail f;
    block(f, 8000, 10000, job({{2, "1200"}}));
    f.check_end_support(1);
    EXPECT_EQ(f.left_end_supported, to > 8000) << to;
  }
}

// The saddle start offset by the hip construction; saddle heights with the system's added height
// scaled in an inch drawing; the pitch along a tapered roof.
TEST_F(Layout, SaddleHeightsAndPitchAlongTheRoof) {
  zt_full_detail f;
  block(f, 8000, 10000, job({{13, "0"}}), system_record({{0, "(300 150)"}, {3, "100"}}));
  EXPECT_DOUBLE_EQ(f.saddle_start_offset(), 150);
  f.job_settings = job({{13, "1"}});
  EXPECT_DOUBLE_EQ(f.saddle_start_offset(), 300);
  f.units_per_mm = 1 / 25.4;
  f.toe_text = "0";
  f.set_saddle_truss_height(f.roof_corner_a, f.roof_corner_a);
  EXPECT_NEAR(f.truss_height, 400 / 25.4, 1e-9);
  EXPECT_DOUBLE_EQ(f.pitch_along_roof(25, 15, f.roof_corner_a), 25);
  EXPECT_DOUBLE_EQ(f.pitch_along_roof(25, 15, f.roof_corner_d), 15);
}

// ---- the half roof

namespace {

// A half-roof block a (0,0), b (w,0), c (w,l), d (0,l), loaded as the command loads it.
void half_block(zt_half_detail& f, double w, double l, const std::string& job_record,
                const std::string& system = system_record({})) {
  const sds_point a = {0, 0, 0}, b = {w, 0, 0}, c = {w, l, 0}, d = {0, l, 0};
  zelttruss::copy_point(a, f.roof_corner_a);
  zelttruss::copy_point(b, f.roof_corner_b);
  zelttruss::copy_point(c, f.roof_corner_c);
  zelttruss::copy_point(d, f.roof_corner_d);
  f.job_settings = job_record;
  f.load_settings();
  f.system_layout_record = system;
  f.system_offset_2 = f.system_number(2);
  f.system_offset_30 = std::abs(f.system_number(30));
  f.copy_corners();
}

void add_support_line(double x1, double y1, double x2, double y2) {
  sds_name support;
  add_line(x1, y1, x2, y2, support);
  set_xdata_text(support, "support_line", "1");
}

}  // namespace

// The jacks of a half-roof hip end c-d: stepped from c along the end line, each running square to it
// as far as it stands from c (the 45-degree hip line); field 14 below 10 gives field 2's spacing.
TEST_F(Layout, HalfRoofHipEndJacksRunToTheDiagonal) {
  const struct {
    const char *jack_spacing, *handed, *type;
    std::vector<long> from_c;
  } cases[] = {{"1200", "0", "JACK", {600, 1800, 3000, 4200, 5400}},
               {"0", "1", "LH-JACK", {600, 2100, 3600, 5100}},
               {"9", "0", "JACK", {600, 2100, 3600, 5100}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jack_spacing);
    clear_drawing();
    zt_half_detail f;
    half_block(f, 6000, 10000, job({{12, "600"}, {14, c.jack_spacing}}), system_record({{33, c.handed}}));
    f.lay_half_right_hip_jacks();
    const auto jacks = entities();
    ASSERT_EQ(jacks.size(), c.from_c.size());
    for (std::size_t i = 0; i < jacks.size(); ++i) {
      const double t = static_cast<double>(c.from_c[i]);
      EXPECT_NEAR(jacks[i].x1, 6000 - t, 1e-6) << i;
      EXPECT_NEAR(jacks[i].y1, 10000, 1e-9) << i;
      EXPECT_NEAR(jacks[i].length(), t, 1e-6) << i;
      EXPECT_EQ(jacks[i].type(), c.type);
    }
    EXPECT_EQ(entities("LWPOLYLINE").size(), jacks.size());  // a marker on each, handed or not
  }
  // A dutch end's jacks reach at most K = field 21 + the setback (500), but the first is its offset
  // (900) long.
  clear_drawing();
  zt_half_detail f;
  half_block(f, 6000, 10000, job({{12, "900"}, {14, "1200"}}));
  f.dutch_setback = 500;
  f.place_half_dutch_end_jacks_c();
  std::vector<long> lengths;
  for (const plan_line& l : entities()) lengths.push_back(std::lround(l.length()));
  EXPECT_EQ(lengths, (std::vector<long>{900, 500, 500, 500, 500}));
}

// The half girder of a saddle or girder end: first end GI puts it at the first end only; the second
// end's support lines are looked at whenever the second end is S (its truss then a plain half
// truss), not only when the first end is.
TEST_F(Layout, HalfRoofGirdersReadTheirOwnEndsSupport) {
  const struct {
    const char *first, *second;
    bool support_under_cd;
    const char* near_ab;
    const char* near_cd;
  } cases[] = {{"GI", "G", false, "HALFGIRDER", "RHHALFGABLE"},
               {"G", "S", false, "HALFGABLE", "HALFGIRDER"},
               {"G", "S", true, "HALFGABLE", "HALF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + c.second + (c.support_under_cd ? " supported" : ""));
    clear_drawing();
    if (c.support_under_cd) add_support_line(-100, 10005, 6100, 10005);
    zt_half_detail f;
    half_block(f, 6000, 10000, job({{8, "100"}}), system_record({{8, "300"}}));
    f.first_end_code = c.first;
    f.second_end_code = c.second;
    f.run_pass();
    std::vector<std::string> at_ab, at_cd;
    for (const plan_line& l : entities()) {
      if (l.type().empty() || l.type() == "SUPPORT") continue;
      if (std::max(l.y1, l.y2) <= 300) at_ab.push_back(l.type());
      if (std::min(l.y1, l.y2) >= 9700 && std::max(l.y1, l.y2) <= 10000) at_cd.push_back(l.type());
    }
    EXPECT_EQ(at_ab, std::vector<std::string>{c.near_ab});
    EXPECT_EQ(at_cd, std::vector<std::string>{c.near_cd});
  }
}

// Construction "0" of a half-roof hip end: the girder on the 45-degree line from b stops at "First
// Trunc" (1500) with an eave line on to the high side; end trusses capped at 1500 get an eave line
// on to the diagonal; side trusses as long as their distance, stopping short of 1500.
TEST_F(Layout, HalfRoofHipEndOfHalfTrusses) {
  zt_half_detail f;
  half_block(f, 6000, 10000, job({{3, "1500"}, {12, "600"}, {13, "0"}, {14, "900"}}), system_record({{16, "7"}}));
  f.first_end_code = "H";
  f.second_end_code = "G";
  f.place_half_hip_girder_b();
  f.place_half_hip_end_trusses_b();
  f.place_half_hip_side_trusses_b();
  EXPECT_DOUBLE_EQ(f.end_pitch, 25);
  const auto lines = entities();
  ASSERT_FALSE(lines.empty());
  EXPECT_NEAR(lines[0].x2, 4500, 1e-6);
  EXPECT_NEAR(lines[0].y2, 1500, 1e-6);
  EXPECT_EQ(lines[0].text.at("zt_decrease"), "7");
  EXPECT_NEAR(number(lines[0], "zt_pi"), f.hip_pitch, 1e-3);
  std::vector<long> end_lengths, end_eaves, side_lengths;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const plan_line& l = lines[i];
    const bool along = std::abs(l.x1 - l.x2) < 1e-6;
    if (l.type() == "eave" && along) end_eaves.push_back(std::lround(l.y2));
    if (l.type() == "eave" && !along) {
      EXPECT_EQ(std::lround(l.x2) * 10000 + std::lround(l.y2), 6000);  // on to (0, 6000)
    }
    if (l.type() != "HALF") continue;
    (std::abs(l.y1) < 1e-6 ? end_lengths : side_lengths).push_back(std::lround(l.length()));
  }
  // End trusses at 600, 1500, ... 5100 from b: the first 600 long, the rest min(1500, d).
  EXPECT_EQ(end_lengths, (std::vector<long>{600, 1500, 1500, 1500, 1500, 1500}));
  EXPECT_EQ(end_eaves, (std::vector<long>{2400, 3300, 4200, 5100}));
  EXPECT_EQ(side_lengths, (std::vector<long>{600}));
}

// ---- saddles

// Right end S, span 6000, equal pitches, saddle offset 600, spacing 1200, C 0: R 3000 beyond the end,
// saddles 2400 and 1200 beyond it, 1200 and 3600 long, each between the valleys R-d and R-c; with the
// left end H a saddle whose full height exceeds the end's truncation height is "Truncsaddle"; the
// datum comes back.
TEST_F(Layout, GirderEndSaddlesOfTheRightEnd) {
  const struct {
    const char* left;
    double length;
    std::vector<std::string> types;
  } cases[] = {{"G", 10000, {"SADDLE", "SADDLE"}}, {"H", 1000, {"SADDLE", "TRUNCSADDLE"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    clear_drawing();
    zt_full_detail f;
    block(f, 6000, c.length, job({{2, "1200"}}));
    f.saddle_offset = 600;
    f.left_end_code = c.left;
    f.right_end_code = "S";
    f.place_girder_end_saddles_right();
    const auto saddles = entities();
    ASSERT_EQ(saddles.size(), 2u);
    const double beyond[] = {2400, 1200}, lengths[] = {1200, 3600};
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(saddles[i].y1 - c.length, beyond[i], 1e-6) << i;
      EXPECT_NEAR(saddles[i].length(), lengths[i], 1e-6) << i;
      EXPECT_NEAR(saddles[i].x1, 3000 - lengths[i] / 2, 1e-6) << i;  // truss_start on R-d
      EXPECT_EQ(saddles[i].type(), c.types[i]) << i;
    }
    EXPECT_DOUBLE_EQ(f.datum_level, 2440);
  }
  // With a saddle offset of 0 the first position is the valleys' apex: no saddle of no span there.
  clear_drawing();
  zt_full_detail g;
  block(g, 6000, 10000, job({{2, "1200"}}));
  g.left_end_code = "G";
  g.place_girder_end_saddles_right();
  EXPECT_EQ(rounded_ys(entities()), (std::vector<long>{11800, 10600}));
}

// A dropped saddle with a drop-off of 1000 on an end 6000 wide, equal pitches (45): the valleys
// start 1000 in from d and c and meet 2000 beyond the end line; saddles from the offset point (600
// from the ridge, 1400 beyond) every 1000 back; the working corners follow the last saddle.
TEST_F(Layout, DroppedSaddlesBetweenTheDroppedValleys) {
  zt_full_detail f;
  block(f, 6000, 10000, job({{2, "1000"}, {7, "45000"}}));
  f.saddle_offset = 600;
  f.left_end_code = "G";
  f.right_end_code = "DR";
  script("1000\n");
  f.place_dropped_saddles();
  const auto saddles = entities();
  ASSERT_EQ(saddles.size(), 2u);
  const double beyond[] = {1400, 400};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(saddles[i].y1 - 10000, beyond[i], 1e-6) << i;
    EXPECT_NEAR(saddles[i].x1, 5000 - beyond[i], 1e-6) << i;  // on R-P2
    EXPECT_NEAR(saddles[i].x2, 1000 + beyond[i], 1e-6) << i;  // on R-P1
  }
  EXPECT_NEAR(f.corner_copy_c[0], 6000, 1e-9);
  EXPECT_NEAR(f.corner_copy_c[1], 10400, 1e-6);
  EXPECT_NEAR(f.corner_copy_d[0], 0, 1e-9);
  EXPECT_DOUBLE_EQ(f.datum_level, 2440);
}

// An attached saddle 4000 long at 22.5 has a full height of 2000 x tan 22.5 = 828.4: truncated below
// it when the other end is a hip; it goes onto "Truss_Saddle" in colour 62 with its mark.
TEST_F(Layout, AttachedSaddleTruncatedBelowItsFullHeight) {
  const struct {
    const char* code;
    double height;
    const char* type;
  } cases[] = {{"H", 800, "TRUNCSADDLE"}, {"H", 829, "SADDLE"}, {"G", 800, "SADDLE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + std::to_string(c.height));
    clear_drawing();
    zt_full_detail f;
    block(f, 8000, 10000, job({{7, "22500"}}));
    set_truss(f, 0, 0, 4000, 0);
    f.truss_height = c.height;
    f.place_attached_saddle(c.code);
    const auto lines = entities();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type(), c.type);
    EXPECT_TRUE(same_text(lines[0].layer, "Truss_Saddle"));
    EXPECT_EQ(lines[0].colour, 62);
    EXPECT_EQ(lines[0].text.at("zt_attached_saddle"), "1");
  }
}

// Add-on and double saddle ends: an offset under 10 mm is taken as 600 (the first saddle 600 inside
// c-d); the end truss is a gable for system field 19 "0"; the saddle at the end line is not laid
// where a saddle stands within 0.45 spacing of its middle; a spacing of 0 lays no saddle.
TEST_F(Layout, AddOnAndDoubleSaddleEnds) {
  const struct {
    double offset;
    long first_y;
  } offsets[] = {{5, 9400}, {900, 9100}};
  for (const auto& c : offsets) {
    clear_drawing();
    zt_full_detail f;
    block(f, 8000, 10000, job({{2, "1200"}}));
    f.saddle_offset = c.offset;
    f.place_add_on_saddles();
    const auto saddles = entities();
    ASSERT_FALSE(saddles.empty());
    EXPECT_EQ(std::lround(saddles[0].y1), c.first_y) << c.offset;
    EXPECT_EQ(saddles[0].type(), "SADDLE");
  }
  for (const char* field19 : {"0", "1"}) {
    clear_drawing();
    zt_full_detail f;
    block(f, 8000, 10000, kJob, system_record({{19, field19}}));
    f.place_add_on_end_truss();
    EXPECT_EQ(entities()[0].type(), std::string(field19) == "0" ? "GABLE" : "SADDLE");
  }
  for (bool standing : {true, false}) {
    clear_drawing();
    if (standing) {
      sds_name saddle;
      add_line(3000, 500, 5000, 500, saddle);  // 500 from the middle of a-b, under 0.45 x 1200
      set_xdata_text(saddle, "zt_saddle", "1");
    }
    zt_full_detail f;
    block(f, 8000, 10000, job({{2, "1200"}}));
    f.place_double_saddle_at_end();
    EXPECT_EQ(of_type("SADDLE").size(), standing ? 0u : 1u) << standing;
  }
  clear_drawing();
  zt_full_detail z;
  block(z, 8000, 10000, job({{2, "0"}}));
  z.place_add_on_saddles();
  z.place_double_saddles_outer();
  EXPECT_TRUE(entities().empty());
  EXPECT_NE(transcript().find("\"Truss Spacing\" of the job truss settings (field 2) is 0"), std::string::npos);
}

// The half roof's saddles beyond a first end S: R one width beyond a-b on the line of side d-a,
// between it and the valley from b, the first the saddle offset from R.
TEST_F(Layout, HalfRoofSaddlesBeyondTheFirstEnd) {
  zt_half_detail f;
  half_block(f, 6000, 10000, job({{2, "1500"}}));
  f.saddle_offset = 600;
  f.first_end_code = "S";
  f.second_end_code = "G";
  f.place_half_saddles_first();
  const auto saddles = entities();
  ASSERT_EQ(saddles.size(), 4u);  // 5400 over 1500: at 5400, 3900, 2400 and 900 beyond a-b
  const double beyond[] = {5400, 3900, 2400, 900};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(saddles[i].y1, -beyond[i], 1e-6) << i;
    EXPECT_NEAR(saddles[i].x1, 6000 - beyond[i], 1e-6) << i;  // on the valley R-b
    EXPECT_NEAR(saddles[i].x2, 0, 1e-6) << i;                 // on the side line R-a
    EXPECT_EQ(saddles[i].type(), "HALFSADDLE");
  }
}

// ---- half trusses of construction "0" ends

// A hip end of construction "0", span 8000, equal pitches, "First Trunc" 3000 below the half span:
// the half girders on the hip lines stop 3000 from the end line with an eave line on to the apex
// (4000, 4000) and read "LH" from a and "RH" from b; no hip or jack truss is laid. With construction
// "1" none of the half trusses is.
TEST_F(Layout, HipEndOfHalfTrusses) {
  for (const char* construction : {"0", "1"}) {
    SCOPED_TRACE(construction);
    clear_drawing();
    zt_full_detail f;
    block(f, 8000, 20000, job({{3, "3000"}, {12, "600"}, {13, construction}, {14, "900"}}),
          system_record({{16, "16"}}));
    f.left_end_code = "H";
    f.right_end_code = "G";
    f.hip_end_handler_left();
    const auto girders = of_type("HALFGIRDER"), rh_girders = of_type("RHHALFGIRDER");
    if (std::string(construction) == "1") {
      EXPECT_TRUE(girders.empty());
      EXPECT_TRUE(of_type("HALF").empty());
      continue;
    }
    EXPECT_TRUE(of_type("HIP-LH").empty());
    ASSERT_EQ(girders.size(), 1u);
    ASSERT_EQ(rh_girders.size(), 1u);
    EXPECT_NEAR(girders[0].x2, 3000, 1e-6);
    EXPECT_NEAR(girders[0].y2, 3000, 1e-6);
    EXPECT_NEAR(rh_girders[0].x2, 5000, 1e-6);
    EXPECT_EQ(girders[0].text.at("halfhip"), "LH");
    EXPECT_EQ(rh_girders[0].text.at("halfhip"), "RH");
    EXPECT_EQ(girders[0].text.at("zt_decrease"), "16");
    EXPECT_EQ(girders[0].text.at("zt_rhsup"), "1");
    EXPECT_NEAR(number(girders[0], "zt_pi"), 18.249, 1e-3);
    int apex_eaves = 0;
    for (const plan_line& e : of_type("eave"))
      if (std::abs(e.x2 - 4000) < 1e-6 && std::abs(e.y2 - 4000) < 1e-6) ++apex_eaves;
    EXPECT_GE(apex_eaves, 3);  // both girders and the half crown
    // End half-jacks from a: to the hip line (as long as their distance), "LH", at 600 first.
    std::vector<long> from_a;
    for (const plan_line& l : of_type("HALF"))
      if (std::abs(l.y1) < 1e-6 && l.text.at("halfjack") == "LH") {
        from_a.push_back(std::lround(l.x1));
        EXPECT_NEAR(l.length(), std::min(l.x1, 3000.0), 1e-6);
      }
    ASSERT_FALSE(from_a.empty());
    EXPECT_EQ(from_a[0], 600);
    const auto crown = of_type("HALF");
    int crowns = 0;
    for (const plan_line& l : crown)
      if (l.text.count("halfcrown")) {
        ++crowns;
        EXPECT_NEAR(l.x1, 4000, 1e-6);
        EXPECT_EQ(l.text.at("halfjack"), "CR");
      }
    EXPECT_EQ(crowns, 1);
  }
}

// A dutch end of construction "0" with the setback 2400 and "First Trunc" 1500: girders on the
// 45-degree lines to 1500 from the end line, an eave line on to the setback point, "RH" from a and
// "LH" from b at the left end, "LH" from c and "RH" from d at the right; the centre half trusses
// marked "DU" (left) and "LH" (right).
TEST_F(Layout, DutchEndOfHalfTrusses) {
  zt_full_detail f;
  block(f, 8000, 20000, job({{3, "1500"}, {8, "000"}, {12, "600"}, {13, "0"}}));
  f.left_end_code = f.right_end_code = "D";
  script("2400\n2400\n");
  f.dutch_end_handler_left();
  f.dutch_end_handler_right();
  std::map<std::string, std::string> hands;  // girder corner -> halfhip
  for (const plan_line& l : entities())
    if (l.type() == "HALFGIRDER" || l.type() == "RHHALFGIRDER") {
      const std::string corner = l.x1 < 1 ? (l.y1 < 1 ? "a" : "d") : (l.y1 < 1 ? "b" : "c");
      hands[corner] = l.text.at("halfhip");
      EXPECT_NEAR(std::abs(l.x2 - l.x1), 1500, 1e-6) << corner;
      EXPECT_NEAR(std::abs(l.y2 - l.y1), 1500, 1e-6) << corner;
    }
  EXPECT_EQ(hands, (std::map<std::string, std::string>{{"a", "RH"}, {"b", "LH"}, {"c", "LH"}, {"d", "RH"}}));
  int to_setback = 0;
  for (const plan_line& e : of_type("eave"))
    if (std::abs(e.x1 - 1500) < 1e-6 && std::abs(e.y1 - 1500) < 1e-6 && std::abs(e.x2 - 2400) < 1e-6) ++to_setback;
  EXPECT_EQ(to_setback, 1);
  std::vector<std::string> centres;
  for (const plan_line& l : entities())
    if (l.text.count("halfjack") && std::abs(l.x1 - 4000) < 1e-6) centres.push_back(l.text.at("halfjack"));
  EXPECT_EQ(centres, (std::vector<std::string>{"DU", "LH"}));
}

// ---- crowns, radial and boomerang trusses

// Half span 4000, main pitch 22.5, end pitch 30: the crown stands 4000 x tan 22.5 / tan 30 = 2869.8
// in, marked and moving the working corners; with the pitch not asked it stands at the half span; a
// block so short that both crowns fall on one line lays one.
TEST_F(Layout, CrownTrussesWhereTheHipEndReachesTheRidge) {
  const struct {
    double length, end_pitch;
    std::vector<long> tenths;
  } cases[] = {{20000, 30, {28698, 171302}}, {20000, 22.5, {40000, 160000}}, {8000, 22.5, {40000}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length + c.end_pitch);
    clear_drawing();
    zt_full_detail f;
    block(f, 8000, c.length, job({{7, "22500"}}));
    f.entered_pitch = c.end_pitch;
    f.lay_left_crown_truss();
    f.lay_right_crown_truss();
    const auto crowns = entities();
    EXPECT_EQ(rounded_ys(crowns, 1), c.tenths);
    for (const plan_line& l : crowns) {
      EXPECT_EQ(l.text.at("zt_crown"), "1");
      EXPECT_EQ(l.type(), "STD");
    }
    EXPECT_NEAR(f.corner_copy_a[1], static_cast<double>(c.tenths[0]) / 10, 0.05);
  }
}

// The radial half truss stops short of its second point and has no marker; a boomerang corner line
// square to the sides gives one square truss a spacing in (at the main pitch) and the truss on the
// corner line; after the fans the end pitch is the job pitch again.
TEST_F(Layout, RadialHalfTrussAndBoomerangFans) {
  zt_full_detail f;
  block(f, 8000, 20000, job({{2, "1500"}}));
  f.radial_half_length = 300;
  const sds_point p = {0, 16000, 0}, q = {4000, 20000, 0};
  f.lay_radial_half_truss(p, q);
  auto lines = entities();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].length(), std::hypot(4000, 4000) - 300, 1e-6);
  EXPECT_EQ(lines[0].type(), "HALF");
  EXPECT_TRUE(entities("LWPOLYLINE").empty());
  clear_drawing();
  const sds_point kb = {8000, 18000, 0}, ka = {0, 18000, 0};
  f.end_pitch = 30;
  f.truss_spacing = 1500;
  f.lay_boomerang_fan_a(kb, ka);
  f.lay_boomerang_corner_truss(kb, ka);
  EXPECT_DOUBLE_EQ(f.end_pitch, 25);
  lines = entities();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].y1, 16500, 1e-6);
  EXPECT_NEAR(lines[0].y2, 16500, 1e-6);
  EXPECT_NEAR(lines[1].y1, 18000, 1e-6);
  for (const plan_line& l : lines) EXPECT_NEAR(number(l, "zt_pi"), 25, 1e-3);
  EXPECT_NEAR(f.corner_copy_d[1], 16500, 1e-6);
  // A second corner truss finds the first and lays nothing.
  f.lay_boomerang_corner_truss(kb, ka);
  EXPECT_EQ(entities().size(), 2u);
}

// ---- ceilings

// Joists at the loading's field 7: 600 lays none, 900 lays rows 8000 / 9 = 888.9 apart; segments at
// most field 41 (6000, above 4000) long: two a row on 12000, three of 4000.3 on 12001; field 41 of
// 4000 limits them to field 35.
TEST_F(Layout, CeilingJoistsAlongTheRoof) {
  const struct {
    const char *joists, *field41;
    double length;
    std::size_t rows, segments;
  } cases[] = {{"600", "6000", 12000, 0, 0},
               {"900", "6000", 12000, 8, 2},
               {"900", "6000", 12001, 8, 3},
               {"900", "4000", 12000, 8, 4}};
  sds_name layer0;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer0), RTNORM);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.joists) + " " + c.field41 + " " + std::to_string(c.length));
    clear_drawing();
    set_xdata_text(
        layer0, "zt_load_SHEET",
        std::string("\"AS/NZS 4600:2005-S\" TILE 0.5 0 0.7 0 0 ") + c.joists + " 20 20 1 1 0 1 1 0 0 1 1 0.3 1");
    zt_full_detail f;
    block(f, 8000, c.length, kJob, system_record({{35, "3600"}, {41, c.field41}}));
    f.lay_ceiling_joists();
    const auto joists = of_type("CEILING");
    ASSERT_EQ(joists.size(), c.rows * c.segments);
    if (joists.empty()) continue;
    EXPECT_NEAR(joists[0].x1, 8000.0 / 9, 1e-6);
    EXPECT_NEAR(joists[c.segments].x1, 2 * 8000.0 / 9, 1e-6);
    EXPECT_NEAR(joists[0].length(), c.length / static_cast<double>(c.segments), 1e-6);
    EXPECT_EQ(joists[0].layer, "TRUSS_TRIMMER");
    EXPECT_EQ(joists[0].text.at("zt_sp"), "900");
  }
  // A joist spacing that is no number is refused naming the loading and the field, where "9OO"
  // laid no joists as 9 mm and "1,2e3" as 1 mm.
  for (const char* damaged : {"9OO", "1,2e3", "nan"}) {
    SCOPED_TRACE(damaged);
    clear_drawing();
    set_xdata_text(
        layer0, "zt_load_SHEET",
        std::string("\"AS/NZS 4600:2005-S\" TILE 0.5 0 0.7 0 0 ") + damaged + " 20 20 1 1 0 1 1 0 0 1 1 0.3 1");
    zt_full_detail f;
    block(f, 8000, 12000, kJob, system_record({{35, "3600"}, {41, "6000"}}));
    EXPECT_EQ(refusal([&] { f.lay_ceiling_joists(); }),
              std::string("the drawing's layer \"0\": the \"zt_load_SHEET\" record "
                          "has a field 7 (ceiling joist spacing, \"") +
                  damaged + "\") that is no number");
    EXPECT_TRUE(of_type("CEILING").empty());
  }
}

// Field 28 (1200 600) with "First Trunc" 3000: n = 3 lines, 800 apart from 600, flat, across the
// end; the half roof's record its pitch; an empty or short field 28 lays none.
TEST_F(Layout, HipCeilingLinesAcrossTheHipRegion) {
  zt_full_detail f;
  block(f, 8000, 20000, job({{3, "3000"}}), system_record({{28, "(1200 600)"}}));
  f.lay_left_hip_ceiling_lines();
  f.lay_right_hip_ceiling_lines();
  auto lines = entities();
  EXPECT_EQ(rounded_ys(lines), (std::vector<long>{600, 1400, 2200, 19400, 18600, 17800}));
  for (const plan_line& l : lines) {
    EXPECT_NEAR(l.length(), 8000, 1e-6);
    EXPECT_EQ(number(l, "zt_pi"), 0);
  }
  clear_drawing();
  zt_half_detail h;
  half_block(h, 6000, 20000, job({{3, "3000"}}), system_record({{28, "(1200 600)"}}));
  h.lay_half_left_hip_ceiling_lines();
  lines = entities();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(number(lines[0], "zt_pi"), 25);
  clear_drawing();
  block(f, 8000, 20000, job({{3, "3000"}}), system_record({{28, "(12)"}}));
  f.lay_left_hip_ceiling_lines();
  EXPECT_TRUE(entities().empty());
  // A spacing "12OO" once laid 250 lines 12 apart: refused naming the system's layout.
  clear_drawing();
  block(f, 8000, 20000, job({{3, "3000"}}), system_record({{28, "(12OO 600)"}}));
  EXPECT_EQ(refusal([&] { f.lay_left_hip_ceiling_lines(); }),
            "the system's truss layout: the field 28 (field 28) of the \"zt_prop\" record has a field 0 "
            "(item 0, \"12OO\") that is no number");
  EXPECT_TRUE(entities().empty());
}

// The half roof widens each end by its code (a hip end out and along, a saddle end in and along, a
// gable along, a girder end not) and takes its width and length from the widened block.
TEST_F(Layout, HalfRoofBlockIsWidenedBeforeItsSpanIsTaken) {
  const struct {
    const char *first, *second;
    double a[2], c[2];
  } cases[] = {{"H", "G", {-600, -600}, {6600, 10000}},
               {"S", "B", {-600, 600}, {6600, 10600}},
               {"GI", "SA", {0, 0}, {6600, 9400}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.second);
    zt_half_detail f;
    half_block(f, 6000, 10000, job({{16, "600"}}));
    f.first_end_code = c.first;
    f.second_end_code = c.second;
    f.widen_roof_block();
    f.load_settings();
    EXPECT_NEAR(f.roof_corner_a[0], c.a[0], 1e-6);
    EXPECT_NEAR(f.roof_corner_a[1], c.a[1], 1e-6);
    EXPECT_NEAR(f.roof_corner_c[0], c.c[0], 1e-6);
    EXPECT_NEAR(f.roof_corner_c[1], c.c[1], 1e-6);
    EXPECT_NEAR(f.span, sds_distance(f.roof_corner_a, f.roof_corner_b), 1e-9);
    EXPECT_NEAR(f.roof_length, sds_distance(f.roof_corner_a, f.roof_corner_d), 1e-9);
  }
}
