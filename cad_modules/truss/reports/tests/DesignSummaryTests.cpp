// The truss design summary in-process: the distinct design inputs of the selected trusses, their
// loading sets' loads and spacings, in metric and imperial drawings, and the table as drawn.
#include <gtest/gtest.h>

#include <utility>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "truss/reports/zt_onpage_design.h"

namespace {

using rows = std::vector<std::pair<std::string, std::string>>;

void truss(double y, const char* loads, const char* pitch = "25.000") {
  const sds_point a = {0, y, 0}, b = {6000, y, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_name e;
  sds_entlast(e);
  set_xdata_text(e, "zt_sy", "Generic");
  set_xdata_text(e, "zt_pi", pitch);
  if (*loads) set_xdata_text(e, "zt_wl", loads);
}

class DesignSummary : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
    set_sysvar_real("dimtxt", 2.5);
    write_setting("Zelttruss", "zt_load_TILE", "LOAD TILE 0.25 0.1 0.9 0 0.15 600 20 20 0.9");
    write_setting("Zelttruss", "zt_batten_TILE", "TB40 TB40 6100 200 6100 200 900 1200 None 6100 200 EOL");
  }
  rows collected() {
    zt_onpage_design d;
    d.read_units();
    d.trusses.select("X", "LINE", "zt_pi");
    EXPECT_EQ(d.collect_design_data(), RTNORM);
    EXPECT_EQ(d.row_count(), d.table_rows().size());
    return d.table_rows();
  }
};

}  // namespace

// One wind, one loading set with its five load rows and one snow row for two trusses whose loads
// differ in letter case and snow; in a drawing of inches the wind is in mph and the pressures in psf.
TEST_F(DesignSummary, DistinctInputsInBothUnits) {
  truss(0, "W41N-TILE@0.5");
  truss(600, "w41n-tile");
  EXPECT_EQ(collected(), (rows{{"System", "Generic"},
                               {"Wind Load (m/s)", "W41N"},
                               {"Roof Load (kPa)", "TILE"},
                               {"  TC Dead Load", "0.900"},
                               {"  TC Live Load", "0.250"},
                               {"  BC Dead Load", "0.150"},
                               {"  BC Live Load", "0.100"},
                               {"Snow Load (kpa)", "0.50"},
                               {"Truss Pitch", "25.000"},
                               {"End Batten Spacing", "900"},
                               {"Int Batten Spacing", "1200"},
                               {"Bottom Chord Restraints", "600"}}));
  set_sysvar_integer("lunits", 4);
  const rows imperial = collected();
  ASSERT_EQ(imperial.size(), 12u);
  EXPECT_EQ(imperial[1], (std::pair<std::string, std::string>{"Wind Load (mph)", "W92N"}));
  EXPECT_EQ(imperial[2].first, "Roof Load (psf)");
  EXPECT_EQ(imperial[3].second, "18.797");  // 0.9 kPa
  EXPECT_EQ(imperial[6].second, "2.089");   // 0.1 kPa
  EXPECT_EQ(imperial[7], (std::pair<std::string, std::string>{"Snow Load (psf)", "10.44"}));
}

// A wind class stays as it is in both kinds of drawing; a snow part of 0 adds no row; a loading set
// without settings shows zeros and the set after it keeps its own loads.
TEST_F(DesignSummary, ClassesAndSetsWithoutSettings) {
  truss(0, "N2-NOSET@0");
  truss(600, "N2-TILE", "22.5");
  truss(1200, "");
  for (int units : {2, 4}) {
    set_sysvar_integer("lunits", units);
    const rows r = collected();
    ASSERT_EQ(r.size(), 19u) << units;
    EXPECT_EQ(r[1], (std::pair<std::string, std::string>{"Wind Load (AS4055)", "N2"}));
    EXPECT_EQ(r[2].second, "NOSET");
    EXPECT_EQ(r[3].second, "0.000");
    EXPECT_EQ(r[7].second, "TILE");
    EXPECT_EQ(r[8].second, units == 2 ? "0.900" : "18.797");
    EXPECT_EQ(r[13], (std::pair<std::string, std::string>{"Truss Pitch", "22.5"}));
    EXPECT_EQ(r[14], (std::pair<std::string, std::string>{"End Batten Spacing", units == 2 ? "0" : "0\""}));
    EXPECT_EQ(r[18].first, "Bottom Chord Restraints");
  }
}

// A loading set the summary prints is read whole: a damaged copy on the drawing stands before the
// registry's and is refused naming the layer, the record and the field, never printed as its
// leading digits or as 0.
TEST_F(DesignSummary, ADamagedLoadingSetIsRefused) {
  const struct {
    std::vector<std::string> texts;
    std::string refused;
  } cases[] = {
      {{"LOAD TILE 0.25 0.1 0,9 0 0.15 600 20 20 0.9"}, "field 4 (roof dead load, \"0,9\") that is no number"},
      {{"LOAD TILE 0.25 0.1 0.9 0 nan 600 20 20 0.9"}, "field 6 (ceiling dead load, \"nan\") that is no number"},
      {{"LOAD TILE 0.25 0.1 0.9 0 0.15 6OO 20 20 0.9"}, "field 7 (bottom chord restraints, \"6OO\")"},
      {{"LOAD TILE 0.25 0.1 0.9"}, "is cut short"},
      {{"LOAD TILE 0.25 0.1 0.5 0 0.15 600 20 20 0.9", "LOAD TILE 0.25 0.1 0.9 0 0.15 600 20 20 0.9"},
       "is given twice"},
  };
  truss(0, "W41N-TILE@0.5");
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  for (const auto& c : cases) {
    set_xdata_texts(layer, "zt_load_TILE", c.texts);
    zt_onpage_design d;
    d.read_units();
    d.trusses.select("X", "LINE", "zt_pi");
    std::string said;
    try {
      d.collect_design_data();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_EQ(said.rfind("the drawing's layer \"0\": the \"zt_load_TILE\" record ", 0), 0u) << said;
    EXPECT_NE(said.find(c.refused), std::string::npos) << c.refused << "\n" << said;
  }
}

// Drawn on layer "Report": one frame for the title and twelve rows, one group.
TEST_F(DesignSummary, TableAsDrawn) {
  truss(0, "W41N-TILE@0.5");
  script("\n100,200\n");
  zt_onpage_design::run_tod();
  std::vector<std::string> texts;
  int frames = 0;
  double top = 0, bottom = 1e9;
  each_entity(sds_buildlist(8, "Report", 0), [&](const sds_name e) {
    sds_resbuf* list = sds_entget(e);
    std::string type;
    for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 0) type = rb->resval.rstring;
      if (rb->restype == 1) texts.push_back(rb->resval.rstring);
      if (rb->restype == 10 && type == "LWPOLYLINE") {
        top = std::max(top, rb->resval.rpoint[1]);
        bottom = std::min(bottom, rb->resval.rpoint[1]);
      }
    }
    frames += type == "LWPOLYLINE";
    sds_relrb(list);
  });
  EXPECT_EQ(frames, 1);
  EXPECT_NEAR(top - bottom, 13 * 1.75 * 2.5, 1e-9);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "%%uTruss Design Summary");
  EXPECT_EQ(texts[1], "System");
  EXPECT_EQ(texts[2], "Generic");
  EXPECT_NE(log().find("-group"), std::string::npos) << log();
}
