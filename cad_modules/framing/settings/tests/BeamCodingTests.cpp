// Coding picked traces as beams: records, colour, layer and the width adjustment.
#include <gtest/gtest.h>

#include <cmath>

#include "SettingsTestSupport.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "framing/settings/beam_coding.h"
#include "framing/settings/panel_records.h"

using BeamCoding = LibrarySession;
namespace pr = panel_records;

namespace {

sds_resbuf* group(sds_resbuf* list, int code) {
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

}  // namespace

TEST_F(BeamCoding, PanelsAndBeamsAreCodedAndNarrowedOthersLeftAlone) {
  sds_name panel, beam, plain;
  add_trace(90, panel);
  set_xdata_text(panel, pr::kTrace, pr::kDefaultTrace);
  set_xdata_text(panel, pr::kLoad, pr::kDefaultLoad);
  add_trace(75, beam);
  set_xdata_text(beam, pr::kBeam, "B B 200 75 0 \"RHS\" X 7 \"Own\" X 0 3 a b c d X X X X X X EOL");
  add_trace(90, plain);
  sds_name all;
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, all), RTNORM);

  std::string record = "C15024 None 150 75 0 \"Webbed\" X 0 \"Sys\" X 2400 5 X X 0 X X M1 9 X X X EOL";
  EXPECT_TRUE(code_selection_as_beams(all, record, "75"));
  sds_ssfree(all);

  EXPECT_EQ(text_of(panel, pr::kBeam), record);
  EXPECT_EQ(text_of(panel, pr::kTrace), "");
  EXPECT_EQ(text_of(panel, pr::kLoad), "");
  EXPECT_EQ(text_of(panel, pr::kMaterial), pr::kDefaultLongMaterial);  // webbed beams carry materials
  EXPECT_EQ(text_of(panel, pr::kMaterialB), "     X");
  sds_resbuf* data = sds_entget(panel);
  EXPECT_STREQ(group(data, 8)->resval.rstring, "Beam");
  EXPECT_EQ(group(data, 62)->resval.rint, 5);
  const double* c10 = group(data, 10)->resval.rpoint;
  const double* c11 = group(data, 11)->resval.rpoint;
  const double* c12 = group(data, 12)->resval.rpoint;
  EXPECT_NEAR(std::hypot(c10[0] - c11[0], c10[1] - c11[1]), 75, 1e-9);
  EXPECT_NEAR(c10[1], 15, 1e-9);
  EXPECT_NEAR(c12[1], 15, 1e-9);
  sds_relrb(data);
  EXPECT_NE(h().transcript.text().find("\nBeam Width Adjusted...\n"), std::string::npos);

  // An existing beam keeps its own system and kept fields.
  std::string recoded = text_of(beam, pr::kBeam);
  EXPECT_EQ(get_record_field(recoded, 8), "Own");
  EXPECT_EQ(get_record_field(recoded, 7), "7");
  EXPECT_EQ(get_record_field(recoded, 12), "a");
  EXPECT_EQ(get_record_field(recoded, 2), "150");
  EXPECT_FALSE(has_xdata(plain, pr::kBeam));
}

TEST_F(BeamCoding, AFailingRecordCodesNothing) {
  sds_name panel;
  add_trace(90, panel);
  set_xdata_text(panel, pr::kTrace, pr::kDefaultTrace);
  sds_name all;
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, all), RTNORM);
  EXPECT_FALSE(code_selection_as_beams(all, "", "75"));
  EXPECT_FALSE(code_selection_as_beams(all, "C15024 None 150 75", "75"));
  sds_ssfree(all);
  EXPECT_EQ(text_of(panel, pr::kTrace), pr::kDefaultTrace);
  EXPECT_FALSE(has_xdata(panel, pr::kBeam));
  EXPECT_EQ(h().transcript.text().find("Beam Width Adjusted"), std::string::npos);
}

// The beam code's colour is read whole before any entity is coded: "5x" or "1,5" codes nothing and
// is refused naming the code, where the panel was stripped and coloured by the leading digits.
TEST_F(BeamCoding, AColourThatIsNoNumberCodesNothing) {
  for (const char* colour : {"5x", "1,5", "nan"}) {
    SCOPED_TRACE(colour);
    sds_name panel;
    add_trace(90, panel);
    set_xdata_text(panel, pr::kTrace, pr::kDefaultTrace);
    std::string record = "C15024 None 150 75 0 \"Webbed\" X 0 \"Sys\" X 2400 5 X X 0 X X M1 9 X X X EOL";
    set_record_field(record, colour, pr::beam::kColour);
    sds_name all;
    ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, all), RTNORM);
    std::string said;
    try {
      code_selection_as_beams(all, record, "75");
    } catch (const record_error& e) {
      said = e.what();
    }
    sds_ssfree(all);
    EXPECT_NE(said.find(std::string("colour \"") + colour + "\" is no number"), std::string::npos) << said;
    EXPECT_EQ(text_of(panel, pr::kTrace), pr::kDefaultTrace);
    EXPECT_FALSE(has_xdata(panel, pr::kBeam));
    sds_entdel(panel);
  }
}
