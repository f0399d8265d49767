// The wind force and racking sums and the uplift line loads against hand-worked values.
#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "gui/qt/QtBackend.h"
#include "truss/accessories/zt_uplift.h"
#include "truss/accessories/zt_wind.h"

using WindSums = HostSession;

// tan 25 = 0.466308; k = c tan p V^2 0.0006 2.5e-7 = 0.9 x 0.466308 x 1225 x 1.5e-10 = 7.7116e-8 for W35N at 25
// degrees. A roof block along the diagonal (6000, 8000) of length 10000 projects 6000 on X and 8000 on Y: X gets k x
// 8000^2 = 4.9354, Y gets k x 6000^2 = 2.7762.
TEST_F(WindSums, RoofBlocksAddTheSquaresOfTheirProjections) {
  const struct {
    sds_point end;
    double x, y;
  } cases[] = {{{10000, 0, 0}, 0, 7.7116}, {{0, 10000, 0}, 7.7116, 0}, {{6000, 8000, 0}, 4.9354, 2.7762}};
  for (const auto& c : cases) {
    wind_totals t;
    const sds_point start = {0, 0, 0};
    add_roof_block(t, start, c.end, 10000, 0.9, 25, 35);
    EXPECT_NEAR(t.force_x, c.x, 1e-4);
    EXPECT_NEAR(t.force_y, c.y, 1e-4);
  }
}

// A truss along X: a brace at right angles of a double cross (2000 N) adds 1.00 kN to Y; a single
// brace at 45 degrees adds 2000 x 0.7071 / 1000; a truss along Y turns it to X.
TEST_F(WindSums, BracesAddTheirCapacityAcrossTheTruss) {
  const sds_point o = {0, 0, 0}, along_x = {1000, 0, 0}, along_y = {0, 1000, 0}, up = {0, 1000, 0},
                  diagonal = {1000, 1000, 0};
  const struct {
    const double* truss_end;
    const double* brace_end;
    double pattern, x, y;
  } cases[] = {{along_x, up, 2, 0, 1.0}, {along_x, diagonal, 1, 0, 1.41421}, {along_y, along_x, 2, 1.0, 0}};
  for (const auto& c : cases) {
    wind_totals t;
    add_brace(t, o, c.truss_end, o, c.brace_end, 2000, c.pattern);
    EXPECT_NEAR(t.racking_x, c.x, 1e-4);
    EXPECT_NEAR(t.racking_y, c.y, 1e-4);
  }
}

// The uplift plan's net line load of a truss line at 20 degrees, 1200 apart (cos 20 = 0.9396926):
// W41N (q = 1008.6 Pa) and C2 (61 m/s, q = 2232.6 Pa, cyclonic: internal 0.7) on an AS/NZS set
// of dead 0.1 + 0.05 + 0.06 kPa, roof factor 0.9: net 0.9 x 0.21 - (0.2 q + 0.9 q / cos 20);
// W41N on a BS5950 set of dead 0.5 + 0.2 + 0.06: 0.76 - 1.4 x 1.16772; a code of neither family
// gets no load. A girder's extra width of 3000 over half its spacing spreads the load over 3600.
TEST_F(WindSums, UpliftLineLoads) {
  set_layer_zero_text("zt_load_SHEET", "\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 0.05 2000 20 20 0.9 1");
  set_layer_zero_text("zt_load_TILE", "\"BS5950-5:1998-N\" TILE 0.25 0 0.5 0 0.2 2000 20 20 0.9 1");
  set_layer_zero_text("zt_load_OTHER", "\"Eurocode\" OTHER 0.25 0 0.5 0 0.2 2000 20 20 0.9 1");
  const struct {
    const char* wind;
    double extra, load;
  } cases[] = {{"W41N-SHEET", 0, 1200 * (0.189 - 1.0086 * (0.2 + 0.9 / 0.9396926)) * 0.001},
               {"C2-SHEET", 0, 1200 * (0.189 - 2.2326 * (0.7 + 0.9 / 0.9396926)) * 0.001},
               {"W41N-TILE", 0, 1200 * (0.76 - 1.4 * 1.0086 * (0.2 + 0.9 / 0.9396926)) * 0.001},
               {"W41N-OTHER", 0, 0},
               {"W41N-SHEET", 3000, 3600 * (0.189 - 1.0086 * (0.2 + 0.9 / 0.9396926)) * 0.001}};
  for (const auto& c : cases) {
    sds_point a = {0, 0, 0}, b = {6000, 0, 0};
    sds_regapp("zt_wl");
    sds_regapp("zt_sp");
    sds_regapp("zt_pi");
    sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, -3, 1001, "zt_wl", 1000, c.wind, 1001, "zt_sp", 1000,
                                     "1200", 1001, "zt_pi", 1000, "20", 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    zt_uplift::line truss;
    sds_entlast(truss.name);
    zt_uplift plan;
    plan.net_line_load(truss, c.extra);
    EXPECT_NEAR(plan.load, c.load, 1e-6) << c.wind << " " << c.extra;  // cos 20 to 7 digits
  }
}

// The uplift of a truss line on a damaged loading set is refused naming the layer, the record and
// the field, never worked out of a dead load read as its leading digits or as 0.
TEST_F(WindSums, UpliftOnADamagedLoadingSetIsRefused) {
  const struct {
    const char* set;
    std::string refused;
  } cases[] = {
      {"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0,1 0 0.05 2000 20 20 0.9 1", "field 4 (roof dead load, \"0,1\")"},
      {"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 0.05 2000 20 20 0.9kPa 1", "field 10 (field 10, \"0.9kPa\")"},
      {"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 0.05 2000", "is cut short"},
  };
  for (const auto& c : cases) {
    set_layer_zero_text("zt_load_SHEET", c.set);
    sds_point a = {0, 0, 0}, b = {6000, 0, 0};
    sds_regapp("zt_wl");
    sds_regapp("zt_sp");
    sds_regapp("zt_pi");
    sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, -3, 1001, "zt_wl", 1000, "W41N-SHEET", 1001, "zt_sp",
                                     1000, "1200", 1001, "zt_pi", 1000, "20", 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    zt_uplift::line truss;
    sds_entlast(truss.name);
    std::string said;
    try {
      zt_uplift().net_line_load(truss, 0);
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_EQ(said.rfind("the drawing's layer \"0\": the \"zt_load_SHEET\" record ", 0), 0u) << said;
    EXPECT_NE(said.find(c.refused), std::string::npos) << c.refused << "\n" << said;
  }
}

// The uplift of a truss line whose spacing or pitch is damaged is refused naming the line and the
// record: a spacing "12OO" once gave a hundredth of the uplift, a pitch "2O" the uplift of 2
// degrees; the intact line gives the load of the first case above.
TEST_F(WindSums, UpliftOfADamagedTrussLineIsRefused) {
  set_layer_zero_text("zt_load_SHEET", "\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 0.05 2000 20 20 0.9 1");
  const struct {
    const char *spacing, *pitch, *refused;
  } cases[] = {
      {"1200", "20", ""},
      {"12OO", "20", "\"zt_sp\" record has a field 0 (its value, \"12OO\") that is no number"},
      {"0", "20", "\"zt_sp\" record has a field 0 (its value, \"0\") that is less than 1"},
      {"1200", "2O", "\"zt_pi\" record has a field 0 (its value, \"2O\") that is no number"},
      {"1200", "", "\"zt_pi\" record is missing"},
  };
  for (const auto& c : cases) {
    sds_point a = {0, 0, 0}, b = {6000, 0, 0};
    for (const char* app : {"zt_wl", "zt_sp", "zt_pi"}) sds_regapp(app);
    sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, -3, 1001, "zt_wl", 1000, "W41N-SHEET", 1001, "zt_sp",
                                     1000, c.spacing, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    zt_uplift::line truss;
    sds_entlast(truss.name);
    if (*c.pitch) set_xdata_text(truss.name, "zt_pi", c.pitch);
    zt_uplift plan;
    std::string said;
    try {
      plan.net_line_load(truss, 0);
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!*c.refused) {
      EXPECT_EQ(said, "");
      EXPECT_NEAR(plan.load, 1200 * (0.189 - 1.0086 * (0.2 + 0.9 / 0.9396926)) * 0.001, 1e-6);
      continue;
    }
    EXPECT_EQ(said.rfind("the truss line (handle ", 0), 0u) << said;
    EXPECT_NE(said.find(c.refused), std::string::npos) << c.refused << "\n" << said;
  }
}

// The results form as a person sees it, with the sums of the wind test.
TEST_F(WindSums, TheResultsFormRenders) {
  gui::qt::Initialise();
  auto form = gui::CreateForm<zt_wind>();
  form->wind_load = "W35N-SHEET";
  wind_totals t;
  t.force_y = 7.7116;
  t.racking_y = 2;
  form->show_totals(t);
  form->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*form, std::string(MV_BINARY_DIR) + "/zelttruss_wind.png"));
}
