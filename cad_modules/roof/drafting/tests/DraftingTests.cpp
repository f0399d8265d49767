// Standard texts and dimension runs on drawings made in the host in-process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/tests/CommonTestSupport.h"
#include "host/SysVars.h"
#include "roof/drafting/dimensions.h"
#include "roof/drafting/standard_texts.h"

using namespace zeltroof;

namespace {

class Drafting : public HostSession {
 protected:
  void set_real(const char* name, double value) { h().sysvars().set(name, host::Group::real(RTREAL, value)); }
  void set_short(const char* name, int value) { h().sysvars().set(name, host::Group::integer(RTSHORT, value)); }
  // The drawing's last entity's list as group code -> the first value's text.
  struct last_entity {
    std::string type, layer, text;
    int h72 = -1, v73 = -1, colour = -1;
    double height = 0, rotation = 0;
    sds_point p10 = {0, 0, 0}, p13 = {0, 0, 0}, p14 = {0, 0, 0};
  };
  last_entity last() {
    last_entity l;
    sds_name e;
    if (sds_entlast(e) != RTNORM) return l;
    get_entity_string(e, l.type, 0);
    get_entity_string(e, l.layer, 8);
    get_entity_string(e, l.text, 1);
    get_entity_integer(e, l.h72, 72);
    get_entity_integer(e, l.v73, 73);
    get_entity_integer(e, l.colour, 62);
    get_entity_real(e, l.height, 40);
    get_entity_real(e, l.rotation, 50);
    get_entity_point(e, l.p10, 10);
    get_entity_point(e, l.p13, 13);
    get_entity_point(e, l.p14, 14);
    return l;
  }
  const std::vector<std::string> lines_{"[Catagory]", "Set_Roof romans.shx RoofText M 250 0 1 3 0",
                                        "TEXT Roof Gutter detail", "Set_Eave romans.shx RoofText BL 2 1 0 4 1"};
};

}  // namespace

TEST_F(Drafting, AStandardTextTakesItsCategorysStyleHeightAndJustification) {
  struct Case {
    int lunits;
    const char* layer;
    double height;
  };
  for (const Case& c : {Case{2, "Text_250", 250}, Case{4, "Text_10", 10}}) {
    SCOPED_TRACE(c.lunits);
    set_short("LUNITS", c.lunits);
    script("1000,1000\n");
    insert_standard_text(lines_, "Roof", "Gutter detail", c.lunits == 2 ? 1 : 1 / 25.4);
    last_entity t = last();
    EXPECT_EQ(t.type, "TEXT");
    EXPECT_EQ(t.layer, c.layer);
    EXPECT_EQ(t.text, "%%uGutter detail");
    EXPECT_EQ(t.h72, 1);
    EXPECT_EQ(t.v73, 2);
    EXPECT_EQ(t.colour, 3);
    EXPECT_DOUBLE_EQ(t.height, c.height);
    EXPECT_EQ(h().command_log.back().find("change"), std::string::npos);
  }
  // The height mode: field 4 times DIMTXT.
  set_short("LUNITS", 2);
  set_real("DIMTXT", 2.5);
  EXPECT_EQ(text_height(read_text_settings(lines_, "Eave"), 1), "5");
  // A height that is no number is refused naming it, never drawn as its leading digits.
  for (const char* height : {"2,5", "25mm", ""}) {
    text_settings damaged = read_text_settings(lines_, "Eave");
    damaged.height = height;
    EXPECT_THROW(text_height(damaged, 1), record_error) << height;
  }
  EXPECT_EQ(category_texts(lines_, "Roof"), std::vector<std::string>{"Gutter detail"});
}

TEST_F(Drafting, ATextOnADimensionTurnsWithItToReadUpright) {
  set_short("LUNITS", 2);
  sds_point a = {0, 0, 0}, b = {1000, 0, 0}, loc = {500, 800, 0};
  ASSERT_EQ(sds_command(RTSTR, "dim1", RTSTR, "hor", RTPOINT, a, RTPOINT, b, RTPOINT, loc, RTSTR, "", 0), RTNORM);
  last_entity dim = last();
  ASSERT_EQ(dim.type, "DIMENSION");
  ASSERT_GT(dim.p14[0], dim.p13[0]);  // 14 right of 13: the direction from 14 to 13 is 180 degrees
  sds_name e;
  sds_entlast(e);
  sds_point text_at;
  get_entity_point(e, text_at, 11);
  text_settings s = read_text_settings(lines_, "Roof");
  text_placement p;
  p.point[0] = text_at[0];
  p.point[1] = text_at[1];
  place_under_dimension(p, s, 250);
  EXPECT_DOUBLE_EQ(std::atof(p.rotation.c_str()), 360);  // turned by 180 to read
  EXPECT_EQ(s.justification, "M");
  EXPECT_EQ(s.edit, "0");
}

TEST_F(Drafting, DeletingATextRemovesThoseLinesOnlyAndKeepsAFileNotReadWhole) {
  const std::string path = ::testing::TempDir() + "/vd_0002-delete-" + std::to_string(::getpid()) + ".da1";
  std::ofstream(path, std::ios::binary)
      << "TEXT Roof Wall\r\nTEXT Roof Wall plan\r\nTEXT Roof Wall\r\nTEXT Eave Wall\r\n";
  ASSERT_TRUE(delete_standard_text(path, "Roof", "Wall"));
  ASSERT_TRUE(add_standard_text(path, "Roof", "Ridge"));
  auto bytes = [&] {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  EXPECT_EQ(bytes(), "TEXT Roof Wall plan\r\nTEXT Eave Wall\r\nTEXT Roof Ridge\r\n");
  const std::string long_file = "TEXT Roof " + std::string(1600, 'x') + "\r\nTEXT Roof Wall\r\nTEXT Roof after\r\n";
  std::ofstream(path, std::ios::binary) << long_file;
  EXPECT_FALSE(delete_standard_text(path, "Roof", "Wall"));
  EXPECT_FALSE(add_standard_text(path, "Roof", "more"));
  EXPECT_EQ(bytes(), long_file);
  std::filesystem::remove(path);
}

TEST_F(Drafting, DimensionPointsLieTheOffsetOffTheDimensionLine) {
  dimension_settings s;
  s.txt = 2.5;
  s.exo = 1.0;
  EXPECT_DOUBLE_EQ(s.offset(), 6.0);
  sds_point l = {0, 100, 0}, p = {0, 0, 0}, q = {1000, 0, 0}, a, b;
  dimension_points(dimension_run::horizontal, s, l, p, q, 0, a, b);
  EXPECT_DOUBLE_EQ(a[1], 94);
  EXPECT_DOUBLE_EQ(b[1], 94);
  EXPECT_DOUBLE_EQ(b[0], 1000);
  sds_point lv = {-50, 0, 0}, qv = {0, 700, 0};
  dimension_points(dimension_run::vertical, s, lv, q, qv, 0, a, b);
  EXPECT_DOUBLE_EQ(a[0], -44);
  // Aligned: the first pair's direction holds; the points are the offset off the line toward
  // the measured points.
  sds_point la = {0, 100, 0}, qa = {1000, 300, 0};
  dimension_points(dimension_run::aligned, s, la, p, qa, 0, a, b);
  EXPECT_NEAR(a[0], 0, 1e-9);
  EXPECT_NEAR(a[1], 94, 1e-9);
  EXPECT_NEAR(b[0], 1000, 1e-9);
  EXPECT_NEAR(b[1], 106, 1e-9);
}

TEST_F(Drafting, AHorizontalRunChainsDimensionsOnLayerDim) {
  set_real("DIMTXT", 2.5);
  set_real("DIMEXO", 1.0);
  script("500,100\n0,0\n1000,0\n1000,300\n2500,0\n\n");
  run_dh();
  std::vector<std::string> seen;
  sds_name ss;
  sds_resbuf* f = sds_buildlist(RTDXF0, "DIMENSION", 0);
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, f, ss), RTNORM);
  sds_relrb(f);
  long n = 0;
  sds_sslength(ss, &n);
  EXPECT_EQ(n, 2);  // 1000,300 lies straight above 1000,0: no dimension, the chain goes on
  for (long i = 0; i < n; ++i) {
    sds_name e;
    sds_ssname(ss, i, e);
    std::string layer;
    sds_point p13, p14;
    get_entity_string(e, layer, 8);
    get_entity_point(e, p13, 13);
    get_entity_point(e, p14, 14);
    EXPECT_EQ(layer, "dim");
    EXPECT_DOUBLE_EQ(p13[1], 94);
    EXPECT_DOUBLE_EQ(p14[1], 94);
  }
  sds_ssfree(ss);
}

TEST_F(Drafting, ALengthLabelIsTheLengthTimesTheFactor) {
  dimension_settings s;
  s.lfac = 0.5;
  EXPECT_EQ(length_label(1200, s), "600");
  set_short("LUNITS", 2);
  set_short("LUPREC", 0);
  set_real("DIMTXT", 2.5);
  set_real("DIMLFAC", 0.5);
  sds_point a = {0, 0, 0}, b = {1200, 0, 0};
  ASSERT_EQ(sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0), RTNORM);
  script("l\n\n");
  run_dl();
  last_entity t = last();
  EXPECT_EQ(t.type, "TEXT");
  EXPECT_EQ(t.text, "600");
  EXPECT_EQ(t.layer, "dim");
  EXPECT_DOUBLE_EQ(t.height, 2.5);
}
