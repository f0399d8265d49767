// The stud array on a 6000 wall with its studs' C outlines read back from the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LayoutTestSupport.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "framing/layout/zf_stud_array.h"
#include "framing/settings/panel_records.h"

namespace pr = panel_records;

namespace {

// A 41 wide stud with lips of 11, colour code "B" (60).
const char* const kStudLine = "MATERIAL M1 STUD 90 41 1 2 3 B C9041 X X X \"90 41 11 0.75\" END";
const char* const kBoxedLine = "MATERIAL M2 STUD 90 41 1 2 3 4 C9041BX X X BX \"90 41 11 0.75\" END";

class StudArray : public LayoutSession {
 protected:
  void SetUp() override {
    LayoutSession::SetUp();
    write_file("Sys", std::string("BUILD_SETTINGS x\r\n") + kStudLine + "\r\n" + kBoxedLine + "\r\n");
  }
  // A 6000 wall along x, 90 wide: its face 11-13 on y = 0, corner 10 above corner 11.
  ent wall(const std::string& stud = "C9041") {
    std::string trace = pr::kDefaultTrace, material = pr::kDefaultShortMaterial;
    set_record_field(trace, "Sys", 0);
    set_record_field(material, stud, 6);
    return LayoutSession::trace({0, 90, 0, 0, 6000, 90, 6000, 0},
                                {{pr::kTrace, trace}, {pr::kLoad, pr::kDefaultLoad}, {pr::kMaterial, material}});
  }
  void settings(const std::string& type, const std::string& arrangement = "Single Stud",
                const std::string& spacing = "600", const std::string& start = "0") {
    set_layer_zero_text("Panel Array", "Auto " + start + " " + spacing + " \"" + arrangement + "\" 0 " + type + " EOL");
  }
  // The web's first corner (vertex 3) of every stud, sorted by x then y.
  std::vector<std::pair<double, double>> webs() {
    std::vector<std::pair<double, double>> out;
    for (const ent& e : all("LWPOLYLINE"))
      if (e.text(8) == "Panel_array") {
        auto p = e.points();
        out.emplace_back(std::round(p.at(2).first * 1000) / 1000, std::round(p.at(2).second * 1000) / 1000);
      }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<double> web_xs() {
    std::vector<double> xs;
    for (auto [x, y] : webs()) xs.push_back(x);
    return xs;
  }
};

TEST_F(StudArray, GridFromSetoutKeepsClearOfWallEndsAndOpeningSides) {
  settings("0");
  ent w = wall();
  // An opening whose sides stand at 2620 and 3790, and an old stud outline inside the face.
  trace({2620, 110, 2620, -20, 3790, 110, 3790, -20}, {{"panel opening", "1"}});
  sds_point o1 = {3000, 2, 0}, o2 = {3000, 80, 0}, o3 = {3041, 2, 0};
  sds_resbuf* old = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 3, 10, o1, 10, o2, 10, o3, 70, 0, 0);
  ASSERT_EQ(sds_entmake(old), RTNORM);
  sds_relrb(old);
  sds_name last;
  sds_entlast(last);
  set_xdata_text(last, "panel stud", "1");
  sds_command(RTSTR, "layer", RTSTR, "n", RTSTR, "opening_window", RTSTR, "f", RTSTR, "opening_window", RTSTR, "", 0);
  set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");

  script(pick(w) + "\n-1000,0\n");
  zf_stud_array::run_psa();

  // 1200, 1800 ... 6600 from the setout point; none at 3600 and 4800, beside the opening's sides.
  EXPECT_EQ(web_xs(), (std::vector<double>{200, 800, 1400, 2000, 3200, 4400, 5000, 5600}));
  std::vector<ent> studs = all("LWPOLYLINE");
  ASSERT_EQ(studs.size(), 8u) << "the old outline is erased";
  const ent& first = studs.front();
  EXPECT_EQ(first.points(),
            (std::vector<std::pair<double, double>>{{241, 11}, {241, 0}, {200, 0}, {200, 90}, {241, 90}, {241, 79}}));
  EXPECT_EQ(first.integer(62), 60);
  EXPECT_EQ(first.integer(70), 0);
  EXPECT_EQ(first.record("Panel Array"), "STUD 90 41 1 2 3 B C9041 X X X \"90 41 11 0.75\" END C");
  int flags = 0;
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "opening_window", layer), RTNORM);
  get_entity_integer(layer, flags, 70);
  EXPECT_EQ(flags & 1, 1) << "frozen again afterwards";
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "1 1 1 0 1 1 1 EOL");
}

TEST_F(StudArray, SetoutNearerTheFarEndWalksBackWithSpacingPlusStudWidth) {
  settings("0");
  ent w = wall();
  script(pick(w) + "\n6500,0\n");
  zf_stud_array::run_psa();
  std::vector<double> xs = web_xs();
  ASSERT_EQ(xs.size(), 10u);  // 641, 1282 ... 6410 back from 6500
  EXPECT_DOUBLE_EQ(xs.front(), 90);
  EXPECT_DOUBLE_EQ(xs.back(), 5859);
}

// Between two points, a single stud, and the arrangements: boxed studs close a second C over the
// first unless the section is boxed itself; back to back needs a stud width from the start corner.
TEST_F(StudArray, InsertTypesAndArrangements) {
  struct Case {
    const char* type;
    const char* arrangement;
    const char* stud;
    const char* answers;  // after the wall pick (type 0) or alone
    std::vector<std::pair<double, double>> webs;
  };
  const Case cases[] = {
      {"1", "Single Stud", "C9041", "0,0\n3000,0\n", {{600, 0}, {1200, 0}, {1800, 0}, {2400, 0}}},
      {"2", "Single Stud", "C9041", "1000,45\n", {{979.5, 90}}},
      {"2", "Boxed Studs", "C9041", "1000,45\n", {{979.5, 90}, {1020.5, 90}}},
      {"2", "Boxed Studs", "C9041BX", "1000,45\n", {{979.5, 90}}},
      {"2", "Back to Back", "C9041", "1000,45\n", {{1000, 90}, {1000, 90}}},
      {"2", "Back to Back", "C9041", "30,45\n", {{30, 90}}},
  };
  for (const Case& c : cases) {
    for (const ent& e : all("LWPOLYLINE")) sds_entdel(e.name);
    for (const ent& e : all("TRACE")) sds_entdel(e.name);
    settings(c.type, c.arrangement);
    wall(c.stud);
    script(c.answers);
    zf_stud_array::run_psa();
    EXPECT_EQ(webs(), c.webs) << c.type << " " << c.arrangement << " " << c.stud;
  }
}

TEST_F(StudArray, SpacingOfNothingIsRefusedWithAnAlert) {
  for (const char* spacing : {"0", "-600"}) {
    settings("1", "Single Stud", spacing);
    wall();
    script("0,0\n3000,0\n");
    zf_stud_array::run_psa();
    EXPECT_TRUE(all("LWPOLYLINE").empty());
    EXPECT_NE(log().find("alert Sorry...The Stud Spacing Must Be Greater Than 0..."), std::string::npos);
  }
  ent w = wall();
  settings("0", "Single Stud", "0");
  script(pick(w) + "\n-1000,0\n");
  zf_stud_array::run_psa();
  EXPECT_TRUE(all("LWPOLYLINE").empty());
}

}  // namespace

// The array's spacing and start offset are read whole: "6OO", "1,5" or "nan" is refused naming
// the settings record and the field, and no stud is drawn, never laid out at its leading digits.
TEST_F(StudArray, ADamagedSpacingOrStartIsRefusedAndDrawsNoStud) {
  const struct {
    const char *spacing, *start, *said;
  } cases[] = {
      {"6OO", "0", "the \"Panel Array\" record has a field 2 (spacing, \"6OO\") that is no number"},
      {"600", "1,5", "the \"Panel Array\" record has a field 1 (start offset, \"1,5\") that is no number"},
      {"nan", "0", "the \"Panel Array\" record has a field 2 (spacing, \"nan\") that is no number"},
  };
  for (const auto& c : cases) {
    settings("0", "Single Stud", c.spacing, c.start);
    ent w = wall();
    script(pick(w) + "\n-1000,0\n");
    std::string said;
    try {
      zf_stud_array::run_psa();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << c.spacing << ": " << said;
    EXPECT_TRUE(webs().empty()) << c.spacing;
  }
}
