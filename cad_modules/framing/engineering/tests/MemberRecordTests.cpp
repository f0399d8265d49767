#include <gtest/gtest.h>

#include "common/record_error.h"
#include "common/tests/CommonTestSupport.h"
#include "framing/engineering/member_records.h"

using MemberRecords = HostSession;

// Yield stress comes before tensile strength, as the section calculator writes them; a G450
// member (fy 450, fu 500) tells a swapped reader apart.
TEST_F(MemberRecords, DimensionsReadTheStrengthsAsNamed) {
  section_dimensions d = section_dimensions::read("75 35 10 2 1 450 500");
  EXPECT_EQ(d.depth, 75);
  EXPECT_EQ(d.width, 35);
  EXPECT_EQ(d.lip, 10);
  EXPECT_EQ(d.inside_radius, 2);
  EXPECT_EQ(d.thickness, 1);
  EXPECT_EQ(d.steel.fy, 450);
  EXPECT_EQ(d.steel.fu, 500);

  section_text s = section_text::read("LC 75 35 10 2 1 450 500");
  EXPECT_EQ(s.shape, "LC");
  EXPECT_EQ(s.dimensions.thickness, 1);
  EXPECT_EQ(s.dimensions.steel.fy, 450);
  EXPECT_EQ(s.dimensions.steel.fu, 500);

  section_dimensions bare = section_dimensions::read("75 35");
  EXPECT_EQ(bare.thickness, 0);
  EXPECT_EQ(bare.steel.fu, 0);
}

TEST_F(MemberRecords, MemberDataWords) {
  member_data m = member_data::read("2400 1200 1.32 1");
  EXPECT_EQ(m.lex, 2400);
  EXPECT_EQ(m.ley, 1200);
  EXPECT_DOUBLE_EQ(m.cb, 1.32);
  EXPECT_EQ(m.ctf, 1);
}

TEST_F(MemberRecords, PropertiesKeepTheirPositions) {
  std::string record;
  for (int n = 0; n < 25; ++n) record += std::to_string(n + 1) + " ";
  section_properties p = section_properties::read(record);
  EXPECT_EQ(p.length, 1);
  EXPECT_EQ(p.centroid_y, 5);
  EXPECT_EQ(p.ix, 7);
  EXPECT_EQ(p.r01, 13);
  EXPECT_EQ(p.monosymmetry, 16);
  EXPECT_EQ(p.flat_web, 22);
  EXPECT_EQ(p.centreline_radius, 25);
  for (int n = 0; n < 25; ++n) EXPECT_EQ(p.word(n), n + 1) << n;
  EXPECT_EQ(p.word(25), 0);

  section_properties q;
  q.area = 200;
  q.iy = 16.666666666;
  std::string text = q.text();
  EXPECT_EQ(text.substr(0, 44), "0.00000000 200.00000000 0.00000000 0.0000000");
  EXPECT_EQ(section_properties::read(text).area, 200);
  EXPECT_EQ(section_properties::read(text).word(7), 16.66666667);
  EXPECT_EQ(text.back(), ' ');
}

TEST_F(MemberRecords, CapacityResultWritesAndReadsByName) {
  capacity_result c;
  c.label = "None";
  c.shear = 1, c.tension = 2, c.section_compression = 3, c.member_compression = 4;
  c.section_moment = 5, c.member_moment = 6, c.section_moment_neg = 7, c.member_moment_neg = 8;
  c.bearing_end = 9, c.bearing_interior = 10, c.effective_area = 11, c.effective_modulus = 12;
  c.effective_modulus_neg = 13.4;
  EXPECT_EQ(c.text(), "None 1 2 3 4 5 6 7 8 9 10 11 12 13 ");

  capacity_result r = capacity_result::read("LC 10 20 30 40 50 60 70 80 90 100 110 120 130 ");
  EXPECT_EQ(r.label, "LC");
  EXPECT_EQ(r.section_compression, 30);
  EXPECT_EQ(r.member_compression, 40);
  EXPECT_EQ(r.member_moment_neg, 80);
  EXPECT_EQ(r.effective_modulus_neg, 130);
  for (int n = 1; n <= 13; ++n) EXPECT_EQ(r.value(n), 10 * n) << n;
  EXPECT_EQ(r.value(0), 0);
  EXPECT_EQ(r.value(14), 0);
}

// A member record's words are read whole: the record may end before its last words (read as 0,
// the older short records), but a word that is there and is no number is refused naming the
// record and the word, never read as its leading digits.
TEST_F(MemberRecords, AWordThatIsNoNumberIsRefusedNamingTheRecord) {
  struct Case {
    const char* record;
    double thickness;     // as read, when read
    const char* refused;  // the refusal's end, when refused
  } cases[] = {
      {"75 35 10 2 1.15 450 500", 1.15, ""},
      {"75 35 10 2", 0, ""},  // cut before the thickness: a record the calculator wrote short
      {"75 35 10 2 1,15 450 500", 0, "word 4 \"1,15\" is no number"},
      {"75 35 10 2 1.15x 450 500", 0, "word 4 \"1.15x\" is no number"},
      {"75 35 10 2 nan 450 500", 0, "word 4 \"nan\" is no number"},
      {"75 35 10 2 1 45O 500", 0, "word 5 \"45O\" is no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    try {
      const section_dimensions d = section_dimensions::read(c.record);
      EXPECT_EQ(*c.refused, '\0');
      EXPECT_DOUBLE_EQ(d.thickness, c.thickness);
    } catch (const record_error& e) {
      const std::string said = e.what();
      EXPECT_EQ(said.rfind("the member record \"" + std::string(c.record) + "\"", 0), 0u) << said;
      EXPECT_NE(*c.refused, '\0') << said;
      EXPECT_NE(said.find(c.refused), std::string::npos) << said;
    }
  }
  EXPECT_THROW(capacity_result::read("LC 10 20 3O 40"), record_error);
  EXPECT_THROW(section_properties::read("1 2 3 inf"), record_error);
}
