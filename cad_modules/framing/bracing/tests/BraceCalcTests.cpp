// The bracing calculation over a storey drawn in the host: the area chain, the view's lining and
// brace resistances, and c:pcw's dialog driven headless.
#include <gtest/gtest.h>

#include <cmath>

#include "BraceTestSupport.h"
#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"
#include "framing/bracing/zf_brace_area.h"
#include "framing/bracing/zf_brace_calc.h"
#include "framing/bracing/zf_brace_outputs.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "host/Host.h"
#include "host/View.h"

namespace {

class BraceCalc : public BraceSession {
 protected:
  void SetUp() override {
    BraceSession::SetUp();
    reset_brace_outputs();
  }
  void TearDown() override {
    reset_brace_outputs();
    BraceSession::TearDown();
  }
  // The storey: an 8000 by 6000 box of external walls 2400 high at (1000, 1000), lining "C".
  void storey() {
    sds_name w;
    wall(1000, 1000, 9000, 1000, w);
    wall(9000, 1000, 9000, 7000, w);
    wall(9000, 7000, 1000, 7000, w);
    wall(1000, 7000, 1000, 1000, w);
  }
  // A dialog object used as the calculation's holder: its sets and view as the command gives them.
  void holder(zf_brace_calc& calc, std::initializer_list<const long*> walls, std::initializer_list<const long*> braces,
              std::initializer_list<const long*> openings = {}) {
    make_set(calc.wall_set, walls);
    make_set(calc.brace_set, braces);
    make_set(calc.opening_set, openings);
    calc.view_upper_right[0] = calc.view_upper_right[1] = 20000;
    calc.read_brace_library();
  }
  // Each list's rows as "text|value".
  static std::vector<std::string> rows(const gui::TControl& list) {
    std::vector<std::string> out;
    for (const gui::TItem& item : list.Items())
      out.push_back(item.Caption + "|" + (item.SubItems.empty() ? "" : item.SubItems[0]));
    return out;
  }
};

}  // namespace

TEST_F(BraceCalc, AreaChainOfOneStorey) {
  storey();
  zf_brace_area area;
  area.run();
  EXPECT_EQ(area.view_name, "A");
  EXPECT_NEAR(area.wall_area_x, 9.6, 1e-6);  // 8 m of upper half-walls, 1.2 m high
  EXPECT_NEAR(area.wall_area_y, 7.2, 1e-6);
  EXPECT_NEAR(area.roof_area_x, 4 - 0.25 / 0.363970234, 1e-6);
  EXPECT_EQ(area.wind_class, "W41");
  EXPECT_EQ(area.z_max - area.z_min, 2900);  // wall top plus roof rise
  EXPECT_EQ(get_record_field(area.earthquake_record, 0), "None");
  EXPECT_TRUE(get_record_field(area.earthquake_record, 7).empty());
}

// A plan with no saved view around the view centre (a first plan traced straight into the
// drawing) is measured as one storey over the whole drawing, not left at areas and forces of 0.
TEST_F(BraceCalc, AreaChainWithoutASavedViewMeasuresTheWholeDrawing) {
  host::set_current_view(host::Host::instance().drawing(), {{50000, 50000, 0}, 20000});  // outside "A"
  storey();
  zf_brace_area area;
  area.run();
  EXPECT_EQ(area.view_name, "");
  EXPECT_NEAR(area.wall_area_x, 9.6, 1e-6);
  EXPECT_NEAR(area.wall_area_y, 7.2, 1e-6);
  // Roofs: 8000 x 500 less 500^2 / tan 20 deg = 686,869 mm2 of end triangles; 6000 x 500 likewise.
  EXPECT_NEAR(area.roof_area_x, 3.313131, 1e-6);
  EXPECT_NEAR(area.roof_area_y, 2.313131, 1e-6);
  // The plan is 8 m along X and 6 m along Y.
  EXPECT_EQ(area.plan_length_x, 8000);
  EXPECT_EQ(area.plan_length_y, 6000);
  double x = 0, y = 0;
  zf_brace_calc::wind_forces(area.wind_class, area.wall_area_x, area.wall_area_y, area.roof_area_x, area.roof_area_y,
                             "AS1170", x, y, area.plan_length_x, area.plan_length_y);
  // W41: q = 0.0006 x 41^2 = 1.0086 kPa. The wind in X: d/b = 8 / 6 = 1.333, |Cpe| = 0.5 - 0.2 x
  // 0.333 = 0.4333, factor 0.8 x 1.1333 = 0.9067 on the Y elevations; in Y d/b = 0.75 takes 0.96.
  EXPECT_NEAR(x, 0.8 * (0.7 + 0.5 - 0.2 / 3) * 1.0086 * 9.513131, 1e-4);  // 8.699 kN
  EXPECT_NEAR(y, 0.96 * 1.0086 * 12.913131, 1e-4);                        // 12.503 kN
}

TEST_F(BraceCalc, BuildingTallerThanTheSystemAllowsIsWarnedOnce) {
  // A system the bracing may use has a stud material.
  system_lines(
      "MATERIAL XXXX STUD 1 41 0 0 CNCS D ST75 X 0.75 LC \"75 41 11 1 0.75 550 550\" EOL\r\n"
      "BUILD_SETTINGS 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 2000 EOL\r\n");
  storey();
  gui::THeadlessDriver driver;
  driver.AnswerMessage("The building height exceeds your systems capacity", gui::mrOk);
  zf_brace_area area;
  area.run();
  EXPECT_EQ(driver.Report(), "");
  EXPECT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(area.maximum_height, 2000);
}

TEST_F(BraceCalc, LiningResistanceOfOneWall) {
  sds_name external, internal;
  wall(1000, 1000, 7000, 1000, external);
  wall(1000, 3000, 7000, 3000, wall_code(0, 2400, 2400, "I"), wall_load(), internal);
  zf_brace_calc calc;
  holder(calc, {external, internal}, {});
  calc.cladding_name = "Nominal Brick";
  calc.compute_resistance();
  // k(OSB) = 3500 x 1200 / 2400 = 1750 N/m over 6000 mm of each wall.
  EXPECT_NEAR(calc.resistance[0], 10.5, 1e-9);
  EXPECT_NEAR(calc.resistance[1], 10.5, 1e-9);
  EXPECT_NEAR(calc.resistance[2], 10.5, 1e-9);  // the internal wall's sheath
  EXPECT_NEAR(calc.resistance[4], 1.8, 1e-9);   // min(300, 1750) x 6 m
  EXPECT_NEAR(calc.resistance[5], 3.0, 1e-9);   // internal plasterboard: min(500, 1750)
  EXPECT_NEAR(calc.resistance[6], 3.0, 1e-9);   // brick on the external wall only
  for (int y = 7; y <= 13; ++y) EXPECT_EQ(calc.resistance[static_cast<std::size_t>(y)], 0) << y;
}

TEST_F(BraceCalc, TallOpeningsAndBracesShortenTheLinedLength) {
  sds_name w, b, third, taller;
  wall(1000, 1000, 7000, 1000, w);
  opening(2000, 955, 3000, 1045, 800, third);   // a third of 2400: still lined
  opening(4000, 955, 5000, 1045, 801, taller);  // taller: 1000 mm less
  brace(5500, 1000, 6700, 1000, "B1 1 ABRACE 0 0 0 0 6 SC 1000 0 0 EOL", "2 1500 0 0 0 EOL", b);
  zf_brace_calc calc;
  holder(calc, {w}, {b}, {third, taller});
  calc.compute_resistance();
  EXPECT_NEAR(calc.resistance[0], 1750 * (6000 - 1000 - 1200) * 1e-6, 1e-9);
  EXPECT_NEAR(calc.resistance[18], 2 * 1.5, 1e-9);  // two braces of 1500 N along X
  EXPECT_EQ(calc.resistance[19], 0);
}

TEST_F(BraceCalc, BraceInTwoWallsCountsOnceSplitByDirection) {
  sds_name a, c, b;
  // Two walls at 45 degrees drawn over one another, and a brace of 2 kN 1200 long inside both.
  wall(1000, 1000, 5242.64, 5242.64, a);
  wall(1000, 1000, 3121.32, 3121.32, c);
  brace(2000, 2000, 2848.53, 2848.53, "B1 1 ABRACE 0 0 0 0 0 SC 1000 0 0 EOL", "1 2000 0 0 0 EOL", b);
  zf_brace_calc calc;
  holder(calc, {a, c}, {b});
  calc.compute_resistance();
  EXPECT_NEAR(calc.resistance[18], 2 / std::sqrt(2.0), 1e-4);
  EXPECT_NEAR(calc.resistance[19], 2 / std::sqrt(2.0), 1e-4);
  // Each wall's lined length is its extent along each axis, less the brace's in the first wall.
  EXPECT_NEAR(calc.resistance[0], 1750 * (4242.64 - 848.53 + 2121.32) * 1e-6, 1e-4);
  EXPECT_NEAR(calc.resistance[7], calc.resistance[0], 1e-9);
}

// A strap pulls only when the wall's top moves towards the end it rises to, so each sense of a
// direction has the straps that sense pulls, and the direction has its weaker sense: two straps of
// 6.6 kN rising the same way give X nothing, rising opposite ways 6.6 each way; a pair (quantity 2)
// crosses and works both ways.
TEST_F(BraceCalc, TensionOnlyStrapsCountTheWayTheyArePulled) {
  struct Case {
    double from2, to2;
    const char* second;
    double x;
  } cases[] = {{5000, 6200, "1 6600 0 0 0 EOL", 0},
               {6200, 5000, "1 6600 0 0 0 EOL", 6.6},
               {5000, 6200, "2 6600 0 0 0 EOL", 6.6}};
  for (const Case& k : cases) {
    sds_name w, s1, s2;
    wall(1000, 1000, 7000, 1000, w);
    brace(1500, 1000, 2700, 1000, "B1 1 STRAP 0 0 0 0 0 SC 1000 0 0 EOL", "1 6600 0 0 0 EOL", s1);
    brace(k.from2, 1000, k.to2, 1000, "B2 1 STRAP 0 0 0 0 0 SC 1000 0 0 EOL", k.second, s2);
    zf_brace_calc calc;
    holder(calc, {w}, {s1, s2}, {});
    calc.compute_resistance();
    EXPECT_NEAR(calc.resistance[18], k.x, 1e-9) << k.from2 << " " << k.second;
    EXPECT_EQ(calc.resistance[19], 0);
    for (sds_name* e : {&w, &s1, &s2}) sds_entdel(*e);
  }
}

TEST_F(BraceCalc, NoBracesNoLiningsShowTheWholeWindAsShortageInRed) {
  storey();
  write_setting("Zeltwall", "panel boptions", "00000000 None EOL");
  gui::THeadlessDriver driver;
  std::vector<std::string> values, facts;
  bool red = false, save_enabled = true;
  driver.OnModal("zf_brace_calc", [&](gui::TFormDriver& u) {
    values = rows(u["1034"]);
    facts = rows(u["1033"]);
    red = u["1034"].Font().Color == gui::clRed && u["1033"].Font().Color == gui::clRed;
    save_enabled = u["1"].Enabled();
    u.Click(2);
  });
  EXPECT_TRUE(zf_brace_calc::calculate());
  EXPECT_EQ(driver.Report(), "");
  const std::vector<std::string> golden_values = {"Wind Force 'X' Direction|8.699",
                                                  "Wind Force 'Y' Direction|12.503",
                                                  "Earthquake Force|",
                                                  "Shortage 'X' Direction|8.699",
                                                  "Shortage 'Y' Direction|12.503",
                                                  "Total Resistance 'X' Direction|0.000",
                                                  "Total Resistance 'Y' Direction|0.000",
                                                  "Brace Resistance 'X' Direction|0.000",
                                                  "Brace Resistance 'Y' Direction|0.000",
                                                  "Sheath Resistance 'X' Direction|0.000",
                                                  "Sheath Resistance 'Y' Direction|0.000",
                                                  "P/Board Resistance 'X' Direction|0.000",
                                                  "P/Board Resistance 'Y' Direction|0.000",
                                                  "Cladding Resistance 'X' Direction|0.000",
                                                  "Cladding Resistance 'Y' Direction|0.000"};
  EXPECT_EQ(values, golden_values);
  const std::vector<std::string> golden_facts = {"Design Code|AS/NZS 4600:2005-S", "Current View|A",
                                                 "Wind Speed (m/s)|W41",           "Wall Area 'X' (sq m)|9.600",
                                                 "Wall Area 'Y' (sq m)|7.200",     "Roof Area 'X' (sq m)|3.313",
                                                 "Roof Area 'Y' (sq m)|2.313",     "Brace Density 'X'|8000.0000",
                                                 "Brace Density 'Y'|6000.0000"};
  EXPECT_EQ(facts, golden_facts);
  EXPECT_TRUE(red);
  EXPECT_FALSE(save_enabled);
  // Closed: nothing stored, the bracing results not marked current.
  EXPECT_EQ(get_record_field(layer_zero_text("panel Status"), 5), "0");
}

TEST_F(BraceCalc, EarthquakeRowsAndDemandFromTheRecord) {
  storey();
  set_layer_zero_text("panel earthquake", "AS1170 C 1 6 0.12 0 0");
  write_setting("Zeltwall", "panel boptions", "00000000 None EOL");
  gui::THeadlessDriver driver;
  std::vector<std::string> values, facts;
  driver.OnModal("zf_brace_calc", [&](gui::TFormDriver& u) {
    values = rows(u["1034"]);
    facts = rows(u["1033"]);
    u.Click(2);
  });
  zf_brace_calc::calculate();
  // W = 2.5 kN/m over the 28 m of wall; V capped at 2.5 x 0.12 W / 6.
  ASSERT_EQ(facts.size(), 15u);
  EXPECT_EQ(facts[9], "Earthquake Code|AS1170");
  EXPECT_EQ(facts[12], "Fundimental Period|0.063");  // 2.9 m / 46
  const double w = text_to_real(facts[13].substr(facts[13].find('|') + 1));
  EXPECT_NEAR(w, 2.5 * 28, 1e-3);
  EXPECT_EQ(facts[14], "Base Shear Force (kN)|" + format_real(0.05 * w, 2, 3));
  EXPECT_EQ(values[2], "Earthquake Force|" + format_real(0.05 * w, 2, 3));
}

TEST_F(BraceCalc, OptionRulesApplyOnlyOnceTheOptionsWereSeen) {
  storey();
  gui::THeadlessDriver driver;
  std::vector<bool> before, after;
  bool enabled_before = true, enabled_after = false;
  std::string board_row;
  driver.OnModal("zf_brace_calc", [&](gui::TFormDriver& u) {
    gui::TControl& options = u.Form().Find("1035");
    options.SetVisible(true);  // reached before its tab was shown: acted on by nobody
    u.CheckItem("1035", 0, true);
    options.SetVisible(false);
    for (int i = 0; i < 8; ++i) before.push_back(options.ItemChecked(i));
    enabled_before = u["1"].Enabled();
    u.Choose("1040", 1);
    u.CheckItem("1035", 4, false).CheckItem("1035", 4, true);
    for (int i = 0; i < 8; ++i) after.push_back(options.ItemChecked(i));
    enabled_after = u["1"].Enabled();
    board_row = rows(u["1034"])[11];
    u.Click(2);
  });
  zf_brace_calc::calculate();
  // The built-in record checks 4, 5 and 7; the unseen check of 0 changed nothing else.
  EXPECT_EQ(before, (std::vector<bool>{true, false, false, false, true, true, false, true}));
  EXPECT_FALSE(enabled_before);
  // Plasterboard checked again unchecks both external sheath options and the cladding.
  EXPECT_EQ(after, (std::vector<bool>{false, false, false, false, true, true, false, true}));
  EXPECT_TRUE(enabled_after);
  // External plasterboard: the two 8 m walls along X at 300 N/m.
  EXPECT_EQ(board_row, "P/Board Resistance 'X' Direction|" + std::string("4.800"));
}

TEST_F(BraceCalc, SaveStoresEveryOptionAndStartsTheOutputs) {
  storey();
  std::vector<int> marker_modes;
  int plans = 0;
  brace_outputs().insert_markers = [&](const brace_marker_request& r) {
    marker_modes.push_back(r.mode);
    EXPECT_EQ(r.force_unit, "kN");
    EXPECT_EQ(r.wind_force_x, "8.699");
  };
  brace_outputs().bracing_plan = [&](const brace_plan_request& r) {
    ++plans;
    EXPECT_EQ(r.view_name, "A");
    EXPECT_EQ(r.values[0], "8.699");
  };
  gui::THeadlessDriver driver;
  driver.OnModal("zf_brace_calc", [&](gui::TFormDriver& u) {
    u.Choose("1040", 1);
    u.CheckItem("1035", 8, true).CheckItem("1035", 9, true);
    u.Choose("1050", "Nominal Brick");
    u.Click(1);
  });
  zf_brace_calc::calculate();
  EXPECT_EQ(driver.Report(), "");
  // Option 7 (the wind force marker) is stored like the others.
  std::string stored;
  read_setting("Zeltwall", "panel boptions", stored);
  EXPECT_EQ(stored, "00001101 \"Nominal Brick\" EOL");
  sds_name view;
  ASSERT_EQ(sds_tblobjname("VIEW", "A", view), RTNORM);
  EXPECT_EQ(text_of(view, "panel boptions"), "00001101 \"Nominal Brick\" EOL");
  EXPECT_EQ(marker_modes, (std::vector<int>{1, 2}));
  EXPECT_EQ(plans, 1);
  // The storey's linings fall short of its wind: what was chosen is kept, but a calculation that
  // fails leaves the bracing results not current.
  EXPECT_NE(said().find("\nBracing Short in the '"), std::string::npos) << said();
  const std::string status = layer_zero_text("panel Status");
  EXPECT_EQ(get_record_field(status, 5), "0");
  EXPECT_EQ(get_record_field(status, 6), "0");
}

TEST_F(BraceCalc, NothingToCalculateSetsNoFlags) {
  EXPECT_FALSE(zf_brace_calc::calculate());
  EXPECT_NE(said().find("Sorry...No Items Found..."), std::string::npos);
  EXPECT_EQ(get_record_field(layer_zero_text("panel Status"), 5), "0");
}

TEST_F(BraceCalc, InchDrawingShowsKipAndSquareFeet) {
  set_units(4);
  sds_name w;
  const double u = 1 / 25.4;
  wall(1000 * u, 1000 * u, 9000 * u, 1000 * u, w);
  wall(9000 * u, 1000 * u, 9000 * u, 7000 * u, w);
  gui::THeadlessDriver driver;
  std::vector<std::string> values, facts;
  std::string caption;
  driver.OnModal("zf_brace_calc", [&](gui::TFormDriver& u2) {
    values = rows(u2["1034"]);
    facts = rows(u2["1033"]);
    caption = u2["1084"].Caption();
    u2.Click(2);
  });
  zf_brace_calc::calculate();
  EXPECT_EQ(caption, "All Forces Shown in kip");
  // The forces worked in kN and shown once in kip (8.699 x 0.224809 = 1.956, 12.503 x 0.224809 =
  // 2.811); the areas in square feet.
  EXPECT_EQ(values[0], "Wind Force 'X' Direction|1.956");
  EXPECT_EQ(values[1], "Wind Force 'Y' Direction|2.811");
  EXPECT_EQ(facts[2].substr(0, 18), "Wind Speed (mph)|W");
  EXPECT_EQ(facts[3], "Wall Area 'X' (sq ft)|103.333");
}

// As a person sees it, on each tab: everything inside the window and its group, nothing that is
// shown overlapping, the button captions fitting, the chosen list filling the space below the tabs.
TEST_F(BraceCalc, RendersEachTab) {
  storey();
  gui::qt::Initialise();
  zf_brace_area area;
  area.run();
  auto d = gui::CreateForm<zf_brace_calc>();
  sds_name selection;
  ASSERT_TRUE(area.take_selection(selection));
  // The walls alone are enough to fill the lists.
  sds_ssadd(nullptr, nullptr, d->brace_set);
  sds_ssadd(nullptr, nullptr, d->opening_set);
  d->wall_set[0] = selection[0];
  d->wall_set[1] = selection[1];
  d->wall_area_x = area.wall_area_x;
  d->wall_area_y = area.wall_area_y;
  d->wind_class = area.wind_class;
  d->view_name = area.view_name;
  d->view_upper_right[0] = d->view_upper_right[1] = 20000;
  d->OnInitDialog();
  const auto screen = [](const gui::TControl& c) {
    const gui::TPoint p = c.ClientToScreen({0, 0});
    const gui::TRect r = c.ClientRect();
    return gui::TRect{p.X, p.Y, p.X + r.Width(), p.Y + r.Height()};
  };
  const auto inside = [](const gui::TRect& inner, const gui::TRect& outer) {
    return inner.Intersect(outer) == inner && !inner.IsEmpty();
  };
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  const char* names[] = {"values", "options", "facts"};
  const int lists[] = {zf_brace_calc::kValues, zf_brace_calc::kOptions, zf_brace_calc::kFacts};
  for (int tab = 0; tab < 3; ++tab) {
    d->control(zf_brace_calc::kTabs).InputItemIndex(tab);  // as a click on the tab
    (void)gui::qt::GrabForm(*d);                           // the tab bar takes the new tab before the picture
    ASSERT_TRUE(
        gui::qt::SaveFormImage(*d, std::string(MV_BINARY_DIR) + "/zeltseries_brace_calc_" + names[tab] + ".png"));
    const gui::TRect window = screen(*d), group = screen(d->control(zf_brace_calc::kGroup));
    EXPECT_TRUE(inside(group, window));
    std::vector<gui::TRect> shown;
    for (int id : {zf_brace_calc::kTabs, lists[tab], zf_brace_calc::kCladding, zf_brace_calc::kForceUnits,
                   zf_brace_calc::kSaveInsert, zf_brace_calc::kInsertBrace, zf_brace_calc::kClose}) {
      EXPECT_TRUE(d->control(id).Visible()) << id;
      shown.push_back(screen(d->control(id)));
      EXPECT_TRUE(inside(shown.back(), group)) << names[tab] << " " << id;
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_TRUE(shown[i].Intersect(shown[j]).IsEmpty()) << names[tab] << " " << i << " " << j;
    for (int other : lists) EXPECT_EQ(d->control(other).Visible(), other == lists[tab]);
    // Each row of the options list starts with its check box: a frame at the left of the rows.
    const gui::TRasterImage img = gui::qt::GrabForm(*d);
    const gui::TRect list = screen(d->control(lists[tab])), origin = screen(*d);
    int dark = 0;
    for (int y = list.Top + 4; y < list.Top + 120 && y < list.Bottom; ++y)
      for (int x = list.Left + 2; x < list.Left + 22; ++x) {
        const std::uint32_t argb = img.At(x - origin.Left, y - origin.Top);
        if (((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF) < 3 * 200) ++dark;
      }
    if (tab == 1) {
      EXPECT_GT(dark, 11 * 20) << "no check boxes in the options list";  // eleven frames
    }
  }
  for (int id : {zf_brace_calc::kSaveInsert, zf_brace_calc::kInsertBrace, zf_brace_calc::kClose})
    EXPECT_LT(m.Extent(d->control(id).Font(), d->control(id).Caption()).cx + 8, screen(d->control(id)).Width());
  const gui::TControl& units = d->control(zf_brace_calc::kForceUnits);
  EXPECT_LT(m.Extent(units.Font(), units.Caption()).cx, screen(units).Width());
}

// What the dialog opens with, from the stored options record and the density check.
TEST_F(BraceCalc, OpeningStateFromTheStoredRecord) {
  const struct {
    const char* record;
    double length;  // of the storey along X
    std::vector<bool> checks;
    const char* cladding;
    std::size_t value_rows;
  } cases[] = {
      // Eight ones check options 0 to 7 as stored: no rule is applied while the list fills.
      {"11111111 None EOL", 8000, {true, true, true, true, true, true, true, true, false, false, false}, "None", 15},
      // A cladding no library line carries is dropped.
      {"00000010 \"Stone Veneer\" EOL",
       8000,
       {false, false, false, false, false, false, true, false, false, false, false},
       "None",
       15},
      // A damaged record gives way to the built-in one; a 12 m gap adds the density row.
      {"00000010 None", 12000, {false, false, false, false, true, true, false, true, false, false, false}, "None", 16},
  };
  for (const auto& c : cases) {
    // A fresh drawing and registry for each case.
    BraceSession::TearDown();
    BraceSession::SetUp();
    sds_name w;
    wall(1000, 1000, 1000 + c.length, 1000, w);
    wall(1000 + c.length, 1000, 1000 + c.length, 7000, w);
    write_setting("Zeltwall", "panel boptions", c.record);
    gui::THeadlessDriver driver;
    std::vector<bool> checks;
    std::string cladding;
    std::size_t rows_shown = 0;
    bool red = false;
    driver.OnModal("zf_brace_calc", [&](gui::TFormDriver& u) {
      for (int i = 0; i < 11; ++i) checks.push_back(u["1035"].ItemChecked(i));
      cladding = u["1050"].Text();
      rows_shown = static_cast<std::size_t>(u["1034"].ItemCount());
      red = u["1034"].Font().Color == gui::clRed;
      u.Click(2);
    });
    zf_brace_calc::calculate();
    EXPECT_EQ(driver.Report(), "") << c.record;
    EXPECT_EQ(checks, c.checks) << c.record;
    EXPECT_EQ(cladding, c.cladding) << c.record;
    EXPECT_EQ(rows_shown, c.value_rows) << c.record;
    EXPECT_TRUE(c.value_rows == 15 || red) << c.record;  // the density failure shows in red
  }
}

// Floor members above the lowest wall base add their loads to the seismic weight; a side bearer
// carries half the joist spacing.
TEST_F(BraceCalc, FloorMembersAddToTheSeismicWeight) {
  const struct {
    const char* kind;
    double weight;
  } cases[] = {
      // Walls: 2.5 kN/m over 28 m. Joist 4 m at 600: G += ((0.5 + 0.2) x 0.6 + 0.00981 x 10) x 4 = 2.0724,
      // Q += 1.5 x 0.6 x 4 = 3.6, W = G + 0.3 Q.
      {"zf_joist", 70 + 2.0724 + 0.3 * 3.6},
      {"zf_sbearer", 70 + 1.2324 + 0.3 * 1.8},
  };
  for (const auto& c : cases) {
    BraceSession::TearDown();
    BraceSession::SetUp();
    storey();
    set_layer_zero_text("panel earthquake", "AS1170 C 1 6 0.12 0 0");
    sds_point a = {2000, 3000, 0}, b = {6000, 3000, 0};
    sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
    ASSERT_EQ(sds_entmake(line), RTNORM);
    sds_relrb(line);
    sds_name member;
    sds_entlast(member);
    set_xdata_text(member, c.kind, "1");
    set_xdata_text(member, "zeltfloor", "F 1 2 3 4 5 600 7 8 9 10 11 12 100 14 0.5 1.5 0.2 0 EOL");
    set_xdata_text(member, "zf_member", "M 1 2 3 4 5 6 7 8 9 10 11 12 13 14 10 EOL");
    zf_brace_area area;
    area.run();
    EXPECT_EQ(get_record_field(area.earthquake_record, 8), format_real(c.weight, 2, 3)) << c.kind;
  }
}
