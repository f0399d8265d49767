// Head candidates by head type: lintel build-ups of flat plates (whose properties are worked by
// hand: a plate d deep and 1 thick has area d and I = d^3 / 12), purlins and webbed heads from
// section and capacity doubles, and the choice of the first candidate that meets every demand.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "common/data_records.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"
#include "framing/regeneration/head_candidates.h"
#include "host/sds.h"

using HeadCandidates = HostSession;  // numbers are written by the host's formatter

namespace {

const char* const kPlateLintel = "LINTEL 35 200 3 0 XXX 3 \"Plate Lintel\" X 2.765 LP \"200 0 0 0 1 450 450\" Single";
const char* const kSmallLintel = "LINTEL 35 100 3 0 XXX 3 \"Small\" X 2.765 LP \"100 0 0 0 1 450 450\" Single";

// Members whose shapes are no lintel piece, so a lintel build-up is the plates alone; thickness
// 0.75 and fu 550 for the joint capacity.
head_context context(const std::string& settings,
                     const std::string& web = "WEB 1 2 3 4 5 6 WB X X LC \"75 35 10 2 0.75 550 550\" EOL") {
  head_context c;
  c.code = "AS/NZS 4600:2005-S";
  c.settings = settings;
  c.top_plate = "T_PLATE 1 35 3 4 5 6 TP X X XX \"75 35 0 2 0.75 550 550\" EOL";
  c.head_member = "HEAD 1 40 3 4 5 6 HD X X XX \"90 40 12 2 0.75 550 550\" EOL";
  c.stud = "STUD 1 2 3 4 5 6 ST X X XX \"75 35 10 2 0.75 550 550\" EOL";
  c.web = web;
  return c;
}

// Demands: I, M* down, M* up, V*, and the point load's moment and shear at mid-span.
head_actions demands(double i, double down, double up, double shear, double point_moment = 0, double point_shear = 0) {
  head_actions d;
  d.second_moment = i, d.moment = down, d.moment_up = up, d.shear = shear;
  d.point_moment = point_moment, d.point_shear = point_shear;
  return d;
}

std::vector<std::string> field_of(const std::vector<std::string>& records, int n) {
  std::vector<std::string> out;
  for (const std::string& r : records) out.push_back(get_record_field(r, n));
  return out;
}

}  // namespace

TEST_F(HeadCandidates, LintelBuildUpsOfPlates) {
  const member_capacity_sources calculator = design_code_sources();
  head_candidates list(calculator);
  head_context c = context("HEAD_SETTINGS 20 0 0 X X X SC12 EOL");
  c.lines = {kPlateLintel};
  ASSERT_EQ(list.bring_up_to_date("Lintel Head", c), RTNORM);
  // One plate: area 200, I = 200^3 / 12 = 666666.67; the section calculator's capacities of the
  // plate held along its top (worked by hand in its own tests): 0.9 x 6666.7 x 450 = 2700000 down,
  // 858290 up (the free edge compressed), and in shear a web of d/t 200, beyond 1.415 (E kv /
  // fy)^0.5 = 68.9: Vv = 0.905 E kv t^3 / d = 0.905 x 200000 x 5.34 / 200 = 4832.7, phi 0.9: 4349.4.
  // Two plates: twice each.
  EXPECT_EQ(list.records(), (std::vector<std::string>{
                                "00000200 \"Lintel Type 1\" 1 \"Plate Lintel\" 666667 2700000 200 4349 858290",
                                "00000400 \"Lintel Type 2\" 2 \"Plate Lintel\" 1333333 5400000 200 8698 1716580"}));
  // Shear alone: 4349 carries, 4350 does not (the calculator writes whole newtons: two plates
  // 8698), and the message says so in kN.
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(0, 1e6, 0, 4349)), 1), "Lintel Type 1");
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(0, 1e6, 0, 4350)), 1), "Lintel Type 2");
  EXPECT_EQ(list.choose_head(200, demands(0, 1e6, 0, 8699)), "");
  EXPECT_EQ(list.shortfall(200, demands(0, 1e6, 0, 8710)),
            "the shear needs 8.71 kN, the strongest head carries 8.70 kN");
  // Bending and shear together at mid-span, sqrt((M / phi Ms)^2 + (V / phi Vv)^2) <= 1 with the values
  // the records print (the compliance check's ratio of the actions to those on the circle): M 2.0 kNm
  // and V 3000 pass each alone on one plate but not together, sqrt((2 / 2.7)^2 + (3000 / 4349)^2) =
  // 1.0122: the two plates are chosen; with V 2800, 0.9814: one plate.
  const auto together = [](double m, double v, double ms, double vv) {
    return std::sqrt((m / ms) * (m / ms) + (v / vv) * (v / vv));
  };
  EXPECT_GT(together(2e6, 3000, 2.7e6, 4349), 1);
  EXPECT_LT(together(2e6, 2800, 2.7e6, 4349), 1);
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(0, 2e6, 0, 3000, 2e6, 3000)), 1), "Lintel Type 2");
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(0, 2e6, 0, 3000, 2e6, 2800)), 1), "Lintel Type 1");
  // A plate is an unstiffened web: the circle holds where the moment passes half of phi Ms and the
  // shear 0.7 of phi Vv too (the linear rule of a stiffened web, (0.6 m + v) / 1.3, would pass 0.65
  // and 0.8 at 0.92): sqrt((1.755 / 2.7)^2 + (3479 / 4349)^2) = 1.0307, two plates.
  EXPECT_GT(together(1.755e6, 3479, 2.7e6, 4349), 1);
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(0, 1.755e6, 0, 3479, 1.755e6, 3479)), 1), "Lintel Type 2");
  // At 5.2 kNm with 6000 N even two plates fail together: sqrt((5.2 / 5.4)^2 + (6000 / 8698)^2) = 1.1845.
  EXPECT_EQ(list.choose_head(200, demands(0, 5.2e6, 0, 6000, 5.2e6, 6000)), "");
  EXPECT_EQ(list.shortfall(200, demands(0, 5.2e6, 0, 6000, 5.2e6, 6000)),
            "bending and shear together at mid-span under the point load (5.20 kNm, 6.00 kN) reach " +
                format_real(100 * together(5.2e6, 6000, 5.4e6, 8698), 2, 0) +
                " % of the best head that meets each alone");
  // The calculator has no BS 5950 check of a plate: such lintels carry nothing and are never
  // chosen. The same head type keeps its list until the type changes.
  c.code = "BS5950";
  head_candidates bs(calculator);
  bs.bring_up_to_date("Lintel Head", c);
  EXPECT_EQ(field_of(bs.records(), 5), (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(bs.choose_head(1000, demands(0, 1, 0, 0)), "");
  EXPECT_EQ(bs.shortfall(1000, demands(0, 1e6, 0, 0)),
            "the bending down needs 1.00 kNm, the strongest head carries 0.00 kNm");
  // Two lintels merge by key, not file order; the head member and webbed build-ups join by setting.
  c.lines = {kPlateLintel, kSmallLintel};
  c.settings = "HEAD_SETTINGS 20 1 1 X X X SC12 EOL";
  ASSERT_EQ(bs.bring_up_to_date("Lintel Head", c), RTNORM);
  EXPECT_EQ(bs.records().size(), 2u);  // kept: built for this type already
  bs.forget_type();
  bs.bring_up_to_date("Lintel Head", c);
  EXPECT_EQ(field_of(bs.records(), 0),
            (std::vector<std::string>{"00000100", "00000100", "00000200", "00000200", "00000200", "00000200",
                                      "00000400", "00000400", "00002100", "00002200", "00002200", "00002400"}));
  EXPECT_EQ(field_of(bs.records(), 1)[8], "Lintel Type 5");
  // A web entry of 5 characters builds no webbed lintels.
  c.web = "WEB 1";
  bs.forget_type();
  bs.bring_up_to_date("Lintel Head", c);
  EXPECT_EQ(bs.records().size(), 8u);
}

TEST_F(HeadCandidates, WebbedHeadsTakeTheirPlatesCapacitiesAndWebType1None) {
  const member_capacity_sources calculator = design_code_sources();
  head_candidates list(calculator);
  head_context c = context("HEAD_SETTINGS 21 0 0 X X X SC12 EOL");
  c.lines = {kPlateLintel};
  ASSERT_EQ(list.bring_up_to_date("Webbed Head", c), RTNORM);
  ASSERT_EQ(list.records().size(), 1u);
  // Web Type 1 has no plate and carries no bending either way; its shear value is the joint's:
  // SC12 into 0.75 G550, at the code's 0.75 fu = 412.5 MPa: 0.5 x 4.2 sqrt(0.75^3 x 5.5) 412.5 =
  // 1319.5 N (1759.4 at 550), the weakest of the four members alike; depth 35 + 2
  // x 40. It is never chosen for a loaded head, and the message says what the strongest carries.
  EXPECT_EQ(list.records()[0], "00000550 \"Web Type 1\" X \"X\" 0 0 115 1320 0");
  EXPECT_EQ(list.choose_head(200, demands(0, 1, 0, 0)), "");
  EXPECT_EQ(list.shortfall(200, demands(0, 1e6, 0, 0)),
            "the bending down needs 1.00 kNm, the strongest head carries 0.00 kNm");
  // With webbed build-ups: Types 2 and 3 of each lintel rate their plates as the lintel heads do:
  // down 2.70 / 5.40 kNm, up at the free edge 0.858 / 1.72 (not the full section's 2.70 / 5.40),
  // shear 4349 / 8698; I of the build-up (the plates alone, the members being no lintel piece);
  // keyed by area + the least yield stress.
  c.settings = "HEAD_SETTINGS 21 0 1 X X X SC12 EOL";
  list.forget_type();
  list.bring_up_to_date("Webbed Head", c);
  EXPECT_EQ(list.records(),
            (std::vector<std::string>{"00000550 \"Web Type 1\" X \"X\" 0 0 115 1320 0",
                                      "00000650 \"Web Type 2\" 1 \"Plate Lintel\" 666667 2700000 200 4349 858290",
                                      "00000850 \"Web Type 3\" 2 \"Plate Lintel\" 1333333 5400000 200 8698 1716580"}));
  // The N4 1000 webbed head's uplift of 0.99 kNm is beyond one plate's free edge: two plates.
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(0, 1e6, 0.99e6, 0)), 1), "Web Type 3");
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(0, 1e6, 0.858e6, 0)), 1), "Web Type 2");
  EXPECT_EQ(list.shortfall(200, demands(0, 0, 1.97e6, 0)),
            "the uplift bends it 1.97 kNm, the strongest head carries 1.72 kNm that way");
  // Its shear of 7.48 kN is beyond one plate's 4.35 too.
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(0, 1e6, 0, 7480)), 1), "Web Type 3");
  // A webbed panel whose web entry is too short builds nothing; a type without lines fails.
  head_candidates other(calculator);
  EXPECT_EQ(other.bring_up_to_date("Webbed Head", context("HEAD_SETTINGS 21 0 0", "WEB 1")), RTNORM);
  EXPECT_EQ(other.type(), "");
  EXPECT_EQ(other.bring_up_to_date("Beamed Head", c), -5002);
}

TEST_F(HeadCandidates, PurlinsAndTheChoiceOfTheFirstThatMeetsEveryDemand) {
  // Sections by their depth: purlin P1 I 1000, P2 I 5000; moment capacities 100/200 and 500/600
  // sagging, 70/70 and 470/350 hogging; shear 10 and 12, each purlin's own.
  std::map<std::string, double> second_moment = {{"LC 100", 1000}, {"LC 200", 5000}};
  member_capacity_sources sources{
      [&](const std::string& d) {
        section_properties p;
        p.ix = second_moment[d.substr(0, 6)];
        return p;
      },
      [](const section_text& s, const member_data& m, const section_properties&, const std::string& code) {
        EXPECT_EQ(code, "AS/NZS 4600:2005");  // purlins are checked by the AS/NZS rules under every code
        EXPECT_EQ(m.lex + m.ley + m.cb + m.ctf, 2400 + 1200 + 1 + 1);
        capacity_result c{"None"};
        c.section_moment = s.dimensions.depth == 100 ? 100 : 500;
        c.member_moment = c.section_moment + 100;
        c.section_moment_neg = c.section_moment - 30, c.member_moment_neg = 0.7 * c.section_moment;
        c.shear = s.dimensions.depth == 100 ? 10 : 12;
        return c;
      }};
  head_candidates list(sources);
  head_context c = context("HEAD_SETTINGS 22 0 0 X X X SC12 EOL");
  c.code = "BS5950";
  c.lines = {"PHEAD b 200 X X X X \"P2\" X 2 LC \"200 50 15 2 1.5 450 450\" EOL",
             "PHEAD a 150 X X X X \"P1\" X 1 LC \"100 50 15 2 1.5 450 450\" EOL"};
  ASSERT_EQ(list.bring_up_to_date("Beamed Head", c), RTNORM);
  EXPECT_EQ(list.records(), (std::vector<std::string>{"00000001 Purlin 1 \"P1\" 1000 100 150 10 a 70 ",
                                                      "00000002 Purlin 1 \"P2\" 5000 500 200 12 b 350 "}));
  EXPECT_EQ(get_record_field(list.choose_head(150, demands(1000, 100, 70, 10)), 3), "P1");  // equal to every demand
  EXPECT_EQ(list.choose_head(150, demands(1001, 100, 0, 10)), "");                          // 1 mm4 short; P2 too deep
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(999, 100, 0, 10)), 3), "P1");  // first, though P2 is stiffer
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(1001, 100, 0, 10)), 3), "P2");
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(0, 0, 71, 0)), 3),
            "P2");  // the uplift needs P2's other face
  EXPECT_EQ(get_record_field(list.choose_head(200, demands(0, 0, 0, 11)), 3), "P2");  // the shear P2's own section
  EXPECT_EQ(list.choose_head(200, demands(0, 0, 0, 13)), "");
}
