// Baths marked in the layout: the height setting, the outline and its label.
#include <gtest/gtest.h>

#include <cmath>

#include "LayoutTestSupport.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "framing/layout/zf_bath.h"

namespace {

class Bath : public LayoutSession {
 protected:
  static std::vector<double> corner(const ent& e, int code) {
    sds_point p = {0, 0, 0};
    get_entity_point(e.name, p, code);
    return {std::round(p[0] * 1e6) / 1e6, std::round(p[1] * 1e6) / 1e6};
  }
  static std::string registry() {
    std::string text;
    read_setting("Zeltwall", "panel bath", text);
    return text;
  }
};

TEST_F(Bath, RectangleCarriesTheHeightAndIsLabelledInTheMiddle) {
  set_sysvar_integer("OSMODE", 7);
  set_sysvar_integer("LUPREC", 0);
  script("0,0\n1600,700\n");
  zf_bath::run_pbi();
  EXPECT_NE(said().find("\nEnter New Height or Select First Corner...< 500 >..."), std::string::npos);
  std::vector<ent> outline = all("TRACE");
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(corner(outline[0], 10), (std::vector<double>{0, 0}));
  EXPECT_EQ(corner(outline[0], 12), (std::vector<double>{1600, 0}));
  EXPECT_EQ(corner(outline[0], 11), (std::vector<double>{0, 700}));
  EXPECT_EQ(corner(outline[0], 13), (std::vector<double>{1600, 700}));
  EXPECT_EQ(outline[0].record("panel bath"), "500");
  EXPECT_EQ(outline[0].text(8), "insert");
  EXPECT_EQ(outline[0].integer(62), 151);
  std::vector<ent> label = all("TEXT");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].text(1), "Bath");
  EXPECT_EQ(label[0].text(8), "insert");
  EXPECT_EQ(label[0].integer(62), 151);
  EXPECT_EQ(corner(label[0], 11), (std::vector<double>{800, 350}));
  EXPECT_EQ(layer_zero_text("panel bath"), "500");
  int osmode = 0;
  get_sysvar_integer("OSMODE", osmode);
  EXPECT_EQ(osmode, 7);
}

// A typed height is stored at once, also when the outline is then cancelled.
TEST_F(Bath, TypedHeightIsStoredAndUsedNextTime) {
  set_sysvar_integer("LUPREC", 0);
  script("450\n<esc>\n");
  zf_bath::run_pbi();
  EXPECT_EQ(layer_zero_text("panel bath"), "450");
  EXPECT_EQ(registry(), "450");
  EXPECT_TRUE(all("TRACE").empty());
  script("0,0\n1600,700\n");
  zf_bath::run_pbi();
  EXPECT_NE(said().find("< 450 >..."), std::string::npos);
  EXPECT_EQ(all("TRACE").at(0).record("panel bath"), "450");
}

TEST_F(Bath, ImperialHeightIsTypedInInchesAndStoredInMillimetres) {
  set_sysvar_integer("LUNITS", 4);
  script("10\"\n0,0\n60,30\n");
  zf_bath::run_pbi();
  EXPECT_EQ(layer_zero_text("panel bath"), "254");
  EXPECT_EQ(all("TRACE").at(0).record("panel bath"), "254");
}

TEST_F(Bath, SecondEdgeGivesAParallelogram) {
  script("0,0\ns\n1600,0\n300,700\n");
  zf_bath::run_pbi();
  ent outline = all("TRACE").at(0);
  EXPECT_EQ(corner(outline, 12), (std::vector<double>{1600, 0}));
  EXPECT_EQ(corner(outline, 11), (std::vector<double>{300, 700}));
  EXPECT_EQ(corner(outline, 13), (std::vector<double>{1900, 700}));
}

TEST_F(Bath, CoincidingCornersAreRefused) {
  script("0,0\n0,700\n");
  zf_bath::run_pbi();
  EXPECT_TRUE(all("TRACE").empty());
  EXPECT_NE(log().find("alert Sorry Points Do Not Appear Correct?"), std::string::npos);
}

}  // namespace

// The bath height kept on the drawing, or the user's default, is read whole: "5OO" or "4,5" is
// refused naming the record and no bath is marked, never at its leading digits.
TEST_F(Bath, ADamagedHeightIsRefusedAndMarksNoBath) {
  for (const char* height : {"5OO", "4,5", "nan"}) {
    set_layer_zero_text("panel bath", height);
    script("0,0\n1600,700\n");
    std::string said;
    try {
      zf_bath::run_pbi();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(std::string("the height \"") + height + "\" is no number"), std::string::npos)
        << height << ": " << said;
    EXPECT_TRUE(all("TRACE").empty()) << height;
  }
}
