// Ceiling panels laid out over picked areas, read back as traces with their records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "LayoutTestSupport.h"
#include "common/host_sysvars.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/layout/zf_ceiling.h"
#include "framing/settings/zf_qset6.h"

namespace {

class Ceiling : public LayoutSession {
 protected:
  // The default record with a layout code, side offset, noggin spacing and maximum length.
  void settings(const std::string& code, const std::string& offset = "0", const std::string& noggins = "1350",
                const std::string& length = "7500") {
    std::string record = zf_qset6::kDefaultCeiling;
    set_record_field(record, code, 10);
    set_record_field(record, offset, 11);
    set_record_field(record, noggins, 4);
    set_record_field(record, length, 2);
    set_layer_zero_text("Panel Ceiling", record);
  }
  // Each panel's length (10-12) and depth (10-11), in drawing order.
  std::vector<std::pair<double, double>> panels() {
    std::vector<std::pair<double, double>> out;
    for (const ent& e : all("TRACE")) {
      sds_point c10, c11, c12;
      get_entity_point(e.name, c10, 10);
      get_entity_point(e.name, c11, 11);
      get_entity_point(e.name, c12, 12);
      auto r = [](double v) { return std::round(v * 1000) / 1000; };
      out.emplace_back(r(sds_distance(c10, c12)), r(sds_distance(c10, c11)));
    }
    return out;
  }
  void clear() {
    for (const char* type : {"TRACE", "LWPOLYLINE", "TEXT"})
      for (const ent& e : all(type)) sds_entdel(e.name);
  }
};

TEST_F(Ceiling, AreaIsDividedIntoPanelsByLayoutCode) {
  using sizes = std::vector<std::pair<double, double>>;
  struct Case {
    const char* code;
    const char* offset;
    const char* answers;  // corners and the direction answer
    sizes expected;
  };
  const Case cases[] = {
      {"0", "0", "0,0\n9000,0\n4500,2700\n\n", {{7500, 2700}, {1500, 2700}}},
      {"1", "0", "0,0\n9000,0\n4500,2700\n\n", {{4500, 2700}, {4500, 2700}}},
      {"1", "0", "0,0\n9000,0\n4500,-2700\n\n", {{4500, 2700}, {4500, 2700}}},
      {"1", "0", "0,0\n7500,0\n0,2700\n\n", {{7500, 2700}}},
      {"1", "0", "0,0\n7507,0\n0,2700\n\n", {{7507, 2700}}},
      {"0", "0", "0,0\n7507,0\n0,2700\n\n", {{7500, 2700}}},
      {"1", "0", "0,0\n7600,0\n0,2700\n\n", {{3800, 2700}, {3800, 2700}}},
      {"1", "0", "0,0\n9000,0\n0,2700\nN\n", {{2700, 2250}, {2700, 2250}, {2700, 2250}, {2700, 2250}}},
      {"1", "50", "0,0\n9000,0\n0,2700\n\n", {{4450, 2600}, {4450, 2600}}},
      {"1", "0", "0,0\n9000,0\n0,0\n\n", {}},
      {"1", "0", "0,0\n9000,0\n0,2700\n<esc>\n", {}},
  };
  for (const Case& c : cases) {
    clear();
    settings(c.code, c.offset);
    script(c.answers);
    zf_ceiling::run_pdc();
    EXPECT_EQ(panels(), c.expected) << c.code << " " << c.offset << " " << c.answers;
  }
}

TEST_F(Ceiling, NogginPositionsAreEvenlySpacedMillimetres) {
  EXPECT_EQ(zf_ceiling::noggin_positions(2700, 1350), "1350 ");
  EXPECT_EQ(zf_ceiling::noggin_positions(1200, 1350), "0");
  EXPECT_EQ(zf_ceiling::noggin_positions(2700, 1200), "900 1800 ");
  EXPECT_EQ(zf_ceiling::noggin_positions(2700.00001, 1350), "1350 ");
  EXPECT_EQ(zf_ceiling::noggin_positions(2701, 1350), "900 1801 ");
}

TEST_F(Ceiling, PanelsCarryTheirRecordsAndTheSystemsNogginAndStudData) {
  write_file("Generic",
             "NOGGIN_SETTING 1 X 2 1200 1 X X X X 300\r\n"
             "STUD_DATA XXXX XXXX XXXX 4 5 6 7 \"10g screws\" 9\r\n");
  set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
  settings("0");
  script("0,0\n9000,0\n0,3900\n\n");  // rows of 2700 and 1200
  zf_ceiling::run_pdc();
  std::vector<ent> traces = all("TRACE");
  ASSERT_EQ(traces.size(), 4u);
  const std::string deep = traces[0].record("panel ceiling"), shallow = traces[2].record("panel ceiling");
  EXPECT_EQ(get_record_field(deep, 4), "1350 ");
  EXPECT_EQ(get_record_field(shallow, 4), "0");
  EXPECT_EQ(get_record_field(deep, 18), "2");
  EXPECT_EQ(get_record_field(deep, 19), "300");
  EXPECT_EQ(get_record_field(deep, 20), "10g screws");
  EXPECT_EQ(get_record_field(deep, 24), "Ceiling Panel");
  EXPECT_EQ(get_record_field(deep, 25), "EOL");
  EXPECT_EQ(traces[0].record("panel material"),
            "Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto 0 EOL");
  EXPECT_EQ(traces[0].record("panel material b"), "     X");
  EXPECT_EQ(traces[0].text(8), "Ceiling_panel");
  EXPECT_EQ(traces[0].integer(62), 50);
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "0 1 1 1 1 1 1 EOL");
}

TEST_F(Ceiling, DeepEnoughPanelsGetTheStudDirectionMarker) {
  set_sysvar_real("DIMTXT", 100);  // text height 80
  settings("1");
  script("0,0\n7500,0\n0,2700\n\n");
  zf_ceiling::run_pdc();
  std::vector<ent> arrows = all("LWPOLYLINE");
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0].points(),
            (std::vector<std::pair<double, double>>{
                {88, 240}, {120, 120}, {152, 240}, {120, 120}, {120, 2580}, {88, 2460}, {120, 2580}, {152, 2460}}));
  EXPECT_EQ(arrows[0].text(8), "Ceiling");
  EXPECT_EQ(arrows[0].record("panel marker"), "1");
  std::vector<ent> texts = all("TEXT");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text(1), "Studs");
  EXPECT_EQ(texts[0].text(8), "Ceiling");
  EXPECT_EQ(texts[0].integer(62), 3);
  EXPECT_EQ(texts[0].record("panel marker"), "1");
  double rotation = 0;
  get_entity_real(texts[0].name, rotation, 50);
  EXPECT_DOUBLE_EQ(rotation, std::numbers::pi / 2);  // radians in the entity list

  clear();
  script("0,0\n7500,0\n0,240\n\n");  // 3 text heights deep: no marker
  zf_ceiling::run_pdc();
  EXPECT_EQ(all("TRACE").size(), 1u);
  EXPECT_TRUE(all("LWPOLYLINE").empty());
  EXPECT_TRUE(all("TEXT").empty());
}

TEST_F(Ceiling, ImperialAreaKeepsNogginPositionsInMillimetres) {
  set_sysvar_integer("LUNITS", 4);
  settings("1");
  script("0,0\n" + std::to_string(9000 / 25.4) + ",0\n0," + std::to_string(2700 / 25.4) + "\n\n");
  zf_ceiling::run_pdc();
  std::vector<ent> traces = all("TRACE");
  ASSERT_EQ(traces.size(), 2u);
  EXPECT_EQ(get_record_field(traces[0].record("panel ceiling"), 4), "1350 ");
}

TEST_F(Ceiling, SpacingsOfNothingAreRefusedWithAnAlert) {
  settings("1", "0", "0");
  script("0,0\n9000,0\n0,2700\n");
  zf_ceiling::run_pdc();
  EXPECT_NE(log().find("alert Sorry...The Noggin Spacing Must Be Greater Than 0..."), std::string::npos);
  settings("1", "0", "1350", "0");
  script("0,0\n9000,0\n0,2700\n");
  zf_ceiling::run_pdc();
  EXPECT_NE(log().find("alert Sorry...The Maximum Panel Length and Depth Must Be Greater Than 0..."),
            std::string::npos);
  EXPECT_TRUE(all("TRACE").empty());
}

}  // namespace
