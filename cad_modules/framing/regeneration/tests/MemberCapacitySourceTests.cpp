// The module's own capacity sources: the section calculator's properties and its capacities under
// the code the name chooses, for one real stud, against an independent thin-walled working of the
// same member (the centre line cut into short chords, exact integrals, the sectorial coordinate
// for the shear centre and warping constant), run at test time.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framing/regeneration/member_capacity.h"
#include "testing/RunCommand.h"

namespace {

std::vector<double> thin_wall(const std::string& args) {
  std::istringstream out(testing_support::CommandOutput(
      "/usr/bin/python3 " MV_SOURCE_DIR "/cad_modules/framing/engineering/sections/tests/data/thin_wall_check.py " +
      args));
  std::vector<double> values;
  for (double v; out >> v;) values.push_back(v);
  return values;
}

// A 90 x 41 x 11 lipped channel stud, 1.0 thick, G450 (fy 450, fu 500), 2400 high with a noggin
// row at mid-height, as the stud spacing update hands it over.
const char* const kStud = "LC 90 41 11 1 1.0 450 500";
const char* const kLengths = "2400 1200 1 1";

}  // namespace

TEST(DesignCodeSources, AStudsPropertiesAndCapacitiesAgainstTheIndependentWorking) {
  const member_capacity_sources sources = design_code_sources();
  const section_properties p = sources.properties_of(kStud);
  const std::vector<double> words = thin_wall("props LC 90 41 11 1 1.0");
  // The calculator takes the warping constant on the square-corner centre line, as the design
  // manuals' formulas do: here 3 % over the rounded-corner value, and the member compression
  // capacity, which buckles flexural-torsionally, 1.3 % over.
  ASSERT_EQ(words.size(), 25u);
  struct Word {
    const char* name;
    double got;
    int word;
    double tolerance;  // relative
  } checks[] = {{"area", p.area, 1, 2e-3},
                {"Ix", p.ix, 6, 2e-3},
                {"Iy", p.iy, 7, 5e-3},
                {"x0", p.shear_centre_x0, 10, 5e-3},
                {"r01", p.r01, 12, 5e-3},
                {"J", p.torsion_j, 13, 2e-3},
                {"Iw", p.warping_iw, 14, 4e-2},
                {"extreme fibre", p.centroid_y, 4, 1e-9},
                {"flat web", p.flat_web, 21, 1e-9},
                {"flat flange", p.flat_flange, 22, 1e-9},
                {"flat lip", p.flat_lip, 23, 1e-9},
                {"corner radius", p.centreline_radius, 24, 1e-9}};
  for (const Word& w : checks) EXPECT_NEAR(w.got, words[w.word], words[w.word] * w.tolerance) << w.name;

  // Ze(fy) Ms Mb Ze(fc) Ns Nc Ae(fn) fn, the moments with phi 0.9
  const std::vector<double> want = thin_wall("member 90 41 11 1 1.0 450 500 2400 1200 1");
  ASSERT_EQ(want.size(), 8u);
  const capacity_result c = sources.capacities_of(kStud, kLengths, p, "AS/NZS 4600:2005-S");
  // A compression flange stiffened by its lip takes phi b 0.95: 0.95 x 4395.0 x 450 = 1878941.
  EXPECT_NEAR(c.section_moment, 0.95 * want[0] * 450, want[0] * 450 * 2e-3);
  // The member moment is the lateral buckling moment (1508850 / 0.9 x 0.95 = 1592675) or less: the
  // flanges' distortional buckling between the noggins lowers it.
  EXPECT_GT(c.member_moment, 0);
  EXPECT_LE(c.member_moment, want[2] / 0.9 * 0.95 * 1.01);
  EXPECT_NEAR(c.section_compression, want[4], want[4] * 2e-3);
  EXPECT_NEAR(c.member_compression, want[5], want[5] * 2e-2);
  EXPECT_NEAR(c.effective_area, want[6], want[6] * 1e-2);
}

// The loading set's code runs in its own code and edition: BS 5950 for "BS5950", AS/NZS 4600 for its
// editions (and the South African and Russian sets, as they always were), AISI S100 for the
// walls' "AISI S100-2007 LRFD" (whose load combinations take AISI factors), CSA S136, ENV
// 1993-1-3. A code the calculator does not hold gives no capacity and fails every check: it ran
// as AS/NZS 4600:2005 before. By hand under AISI S100 (E 203395.3, fy 450): flats 86, 37 and 9;
// web k 4: 36.243; S = 27.213, Ia = 161.36 mm4 (115 w/t/S + 5), Is = 60.75, RI 0.37649, n 0.333,
// D/w = 11/37: k = (4.82 - 5 x 0.29730) 0.37649^0.333 + 0.43 = 2.8378, flange 27.155, lip 9 ->
// 3.3732 x RI; Ae = 106.725 mm2 with the four bends, phi Ns = 0.85 x 106.725 x 450 = 40822 N
// (AS/NZS 4600:2005: 40539).
TEST(DesignCodeSources, TheLoadingSetsCodeRunsInItsOwnCodeAndEdition) {
  const member_capacity_sources sources = design_code_sources();
  const section_properties p = sources.properties_of(kStud);
  const struct {
    const char* code;
    const char* label;
  } known[] = {{"BS5950-5:1998-D", "BS-LC"},     {"BS5950", "BS-LC"},
               {"AS/NZS 4600:2005-S", "AS-LC"},  {"AS/NZS 4600:2005-N", "AS-LC"},
               {"AS/NZS 4600:1996", "AS-LC"},    {"SASFA:2007", "AS-LC"},
               {"AISI S100-2007 LRFD", "US-LC"}, {"AISI S100-2007 ASD", "US-LC"},
               {"CSA S136-2007", "US-LC"},       {"ENV 1993-1-3:2006", "EU-LC"}};
  for (const auto& k : known) EXPECT_EQ(sources.capacities_of(kStud, kLengths, p, k.code).label, k.label) << k.code;
  const capacity_result lrfd = sources.capacities_of(kStud, kLengths, p, "AISI S100-2007 LRFD");
  EXPECT_NEAR(lrfd.section_compression, 40822, 1);
  EXPECT_EQ(lrfd.text(), sources.capacities_of(kStud, kLengths, p, "AISI S100-07 LRFD").text());
  EXPECT_NE(lrfd.text(), sources.capacities_of(kStud, kLengths, p, "AISI S100-2007 ASD").text());
  EXPECT_NEAR(sources.capacities_of(kStud, kLengths, p, "AS/NZS 4600:2005-S").section_compression, 40539, 1);
  for (const char* code : {"bs5950", "", "NZS", "AISI S100-2007 LRFD/LSD", "AISI S100-2007", "AS/NZS 4600:2018-N",
                           "EN 1993-1-3:2006-D", "ANSI S100-07 LRFD"}) {
    const capacity_result none = sources.capacities_of(kStud, kLengths, p, code);
    EXPECT_EQ(none.label, "None") << code;
    EXPECT_EQ(none.member_moment, 0) << code;
    EXPECT_FALSE(section_compliance(code, lrfd.text(), "0 0 1000 0 0 0 0 0").passed_to_end) << code;
  }
  EXPECT_TRUE(section_compliance("AISI S100-2007 LRFD", lrfd.text(), "0 0 1000 0 0 0 0 0").passed_to_end);
  // A member the calculator refuses (Cb outside 1 to 3) has no capacity at all.
  EXPECT_EQ(sources.capacities_of(kStud, "2400 1200 0.5 1", p, "AS/NZS 4600:2005-S").member_moment, 0);
}

// A shape the calculator does not know, and dimensions of no real section, give no properties:
// nothing is designed on them.
TEST(DesignCodeSources, NoPropertiesForAnUnknownShapeOrAnUnsoundSection) {
  const member_capacity_sources sources = design_code_sources();
  for (const char* d : {"QQ 90 41 11 1 1.0 450 500", "LC 90 41 11 1 0 450 500", "LC 90", ""})
    EXPECT_EQ(sources.properties_of(d).text(), section_properties{}.text()) << d;
}
