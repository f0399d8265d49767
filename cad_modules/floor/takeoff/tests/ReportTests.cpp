// The purlin punching data on purlins drawn in the test, and the floor framing report's layout of
// lines that would not fit its columns.
#include <gtest/gtest.h>

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"
#include "floor/takeoff/floor_report.h"
#include "floor/takeoff/zj_punch.h"

namespace {

class Punchings : public HostSession {
 protected:
  // A purlin from a to b, 40 wide, at the level, labelled (no label when empty).
  void purlin(double ax, double ay, double bx, double by, double level, const std::string& label = "P1",
              const std::string& shape = "Lipped Cee") {
    const double dx = bx - ax, dy = by - ay, run = std::hypot(dx, dy), nx = -dy / run * 20, ny = dx / run * 20;
    const sds_point c10 = {ax + nx, ay + ny, 0}, c11 = {ax - nx, ay - ny, 0}, c12 = {bx + nx, by + ny, 0},
                    c13 = {bx - nx, by - ny, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 10, c10, 11, c11, 12, c12, 13, c13, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    set_xdata_on_last_entity("zf_member", "MEMBER \"C15015\" \"" + shape +
                                              "\" 75 12000 0 0 0 0 0 2 150 J 0000 \"1234\" 4 40 1 x ENDMV zf_joist");
    set_xdata_on_last_entity("zf_rl", format_real(level, 2, 0));
    if (!label.empty()) set_xdata_on_last_entity("zf_label", label);
    add_last_entity_to_selection(members_);
  }
  std::vector<std::string> punchings() {
    std::vector<std::string> lines;
    zj_punch::collect_punchings(lines, members_);
    free_selection(members_);
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
    return lines;
  }
  sds_name members_ = {0, 0};
};

}  // namespace

// Crossings punch within 99 of the level (2400 and 2450) and not at 100 (2400 and 2500); a purlin
// stopping 80 short of another still punches it (lengthened by 100), one stopping 120 short does not;
// a shape written in mixed case counts, an open cee too, a boxspan does not.
TEST_F(Punchings, CrossingsAtOneLevelAndWithinReachPunch) {
  purlin(0, 0, 3000, 0, 2400);
  purlin(1500, -1000, 1500, 1000, 2450, "P2");
  EXPECT_EQ(punchings(), (std::vector<std::string>{"P1 \"C15015\" \"1234\" 3000 \"35 1500 2965\" 1",
                                                   "P2 \"C15015\" \"1234\" 2000 \"35 1000 1965\" 1"}));
  purlin(0, 0, 3000, 0, 2400);
  purlin(1500, -1000, 1500, 1000, 2500, "P2");
  EXPECT_EQ(punchings(), (std::vector<std::string>{"P1 \"C15015\" \"1234\" 3000 \"35 2965\" 1",
                                                   "P2 \"C15015\" \"1234\" 2000 \"35 1965\" 1"}));
  purlin(0, 0, 3000, 0, 2400);
  purlin(1000, 80, 1000, 1000, 2400, "P2", "OPEN CEE");  // stops 80 short of P1
  purlin(2000, 120, 2000, 1000, 2400, "P3", "Boxspan");  // not a purlin
  purlin(2500, 120, 2500, 1000, 2400, "P4", "purlin");   // stops 120 short
  EXPECT_EQ(punchings(), (std::vector<std::string>{"P1 \"C15015\" \"1234\" 3000 \"35 1000 2965\" 1",
                                                   "P2 \"C15015\" \"1234\" 920 \"35 885\" 1",
                                                   "P4 \"C15015\" \"1234\" 880 \"35 845\" 1"}));
}

// Crossings within 50 of an end are dropped; one at 52 passes that rule but lies within 18 of the
// hole at 35; one at 60 is listed. A 50 purlin keeps 35 alone (15 is not past 0 by 18). Equal
// purlins count into one line; one without a label keeps its fields in place with `""`.
TEST_F(Punchings, HolesNearTheEndsAndEachOtherAreDropped) {
  purlin(0, 0, 3000, 0, 2400);
  for (double x : {40.0, 52.0, 60.0}) purlin(x, -500, x, 500, 2400, "X");
  const std::vector<std::string> lines = punchings();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "P1 \"C15015\" \"1234\" 3000 \"35 60 2965\" 1");
  EXPECT_EQ(zj_punch::format_hole_positions({35, 15}), "35");
  EXPECT_EQ(zj_punch::format_hole_positions({35, 2965, 1200, 1210}), "35 1200 2965");
  purlin(0, 0, 50, 0, 2400);
  purlin(0, 500, 50, 500, 2400);
  purlin(0, 1000, 50, 1000, 2400, "");
  const std::vector<std::string> short_ones = punchings();
  EXPECT_EQ(short_ones,
            (std::vector<std::string>{"P1 \"C15015\" \"1234\" 50 \"35\" 2", "\"\" \"C15015\" \"1234\" 50 \"35\" 1"}));
  EXPECT_EQ(get_record_field(short_ones[1], 5), "1");
}

// The framing report never prints a cut number: a quantity too wide for the room before its column
// follows the line after one blank and moves the columns after it; a label longer than 8 is cut to
// 8 as the layout has it; an empty label (`""`, one blank) keeps the member's columns in place.
TEST(FloorReportLayout, WideQuantitiesAreNotCut) {
  floor_report_data d;
  d.sheeting_lines = {"\"Sheet\" \"PART-NUMBER-1\" \"sheet\" 0 123456789012"};
  d.member_lines = {"MEMBER \"C20015\" x x x x x x x x x x x x \"NA\" 4 x x x ENDMV zf_joist Label123456 4250 3",
                    "MEMBER \"C20015\" x x x x x x x x x x x x \"NA\" 4 x x x ENDMV zf_joist \"\" 4250 1"};
  const std::vector<std::string> out =
      floor_report::listing(d, "1010", {report_section::materials_usage, report_section::sheeting});
  const std::vector<std::string> body(out.begin() + 9, out.end());
  EXPECT_EQ(body, (std::vector<std::string>{
                      "Floor Materials Usage", "", "Label   Material         Part No.    Qty    Length   Units", "",
                      "Label123C20015           NA            3      4250      mm",
                      "        C20015           NA            1      4250      mm", "", "", "",
                      "Floor Sheeting Summary", "", "Material                 Part No.    Qty    Length   Units", "",
                      "Sheet                    PART-NUMBER-1 123456789012  sheet", "", "", ""}));
}
