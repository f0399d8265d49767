// The support routines: text and list routines as tables, the host routines in an in-process host.
#include <gtest/gtest.h>

#include "common/record_error.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/job_data.h"
#include "common/settings/module_settings.h"
#include "common/tests/HelperTestSupport.h"
#include "common/text/record_texts.h"
#include "common/views/view_helpers.h"
#include "truss/support/screw_rules.h"
#include "truss/support/support_routines.h"

namespace {

class SupportHost : public HostSession {};

}  // namespace

TEST(SupportTexts, TextsAndListsAsTheReportsUseThem) {
  EXPECT_EQ(text_before_dash("W35N-SHEET"), "W35N");
  EXPECT_EQ(text_before_dash("SHEET"), "");

  const std::vector<std::string> list = {"C9010", "C7510", "C9010", "c9010"};
  EXPECT_EQ(count_in_list(list, "C9010"), 2);  // exact: letter case counts
  EXPECT_EQ(index_text_of(list, "C9010"), "0");
  EXPECT_EQ(index_text_of(list, "c9010"), "3");
  EXPECT_EQ(index_text_of(list, "Z"), "");
  EXPECT_EQ(contains_flag_text(list, "C7510"), "1");
  EXPECT_EQ(contains_flag_text(list, "C75"), "0");

  std::vector<std::string> sorted = {"B", "A", "C"};
  sort_text_list(sorted, 1);
  EXPECT_EQ(sorted, (std::vector<std::string>{"C", "B", "A"}));
  sort_text_list(sorted, 0);
  EXPECT_EQ(sorted, (std::vector<std::string>{"A", "B", "C"}));

  struct Pad {
    std::string text;
    int width;
    std::string expected;
  } pads[] = {
      {"C9010", 8, "C9010   |"},
      {"123456789012", 10, "123456789012"},  // too long: no suffix
      {"1234567890", 10, "1234567890"},      // exactly the width: no suffix either
      {"", 2, "  |"},
  };
  for (const Pad& p : pads) EXPECT_EQ(pad_to_width(p.text, p.width, "|"), p.expected) << p.text;

  std::string line = "Webs";
  EXPECT_EQ(append_right_aligned_integer(line, 42, 10), "Webs    42");
  line = "A long line already";
  EXPECT_EQ(append_right_aligned_integer(line, 42, 10), "A long line already");
}

TEST(SupportTexts, TalliesAndNumberLists) {
  std::vector<std::string> names;
  std::vector<double> totals;
  tally_real(names, totals, "C9010", 2.5);
  tally_integer(names, totals, "C7510", 3);
  tally_real(names, totals, "C9010", 1.25);  // listed: added to, no new row
  EXPECT_EQ(names, (std::vector<std::string>{"C9010", "C7510"}));
  EXPECT_EQ(totals, (std::vector<double>{3.75, 3}));

  struct Case {
    std::string text;
    std::vector<double> values;
  } cases[] = {
      {"1 22.5 -3 ", {1, 22.5, -3}},
      {"4  5 ", {4, 5}},           // an empty token between two blanks is skipped
      {"10 20 7", {10, 20}},       // a last one-character number without a blank is not read
      {"10 20 75", {10, 20, 75}},  // a longer last one is
      {"", {}},
  };
  std::vector<double> values = {99};
  for (const Case& c : cases) {
    parse_real_list(c.text, values, "the list");
    EXPECT_EQ(values, c.values) << c.text;
  }
}

TEST_F(SupportHost, WindCaptionAndNumbersThroughTheHost) {
  for (int mode : {2, 4}) EXPECT_EQ(wind_speed_caption("N2", mode), "Design Wind Speed (AS4055)");
  EXPECT_EQ(wind_speed_caption("W41N", 2), "Design Wind Speed (m/s)");
  EXPECT_EQ(wind_speed_caption("W41N", 4), "Design Wind Speed (mph)");
  std::string out = "old";
  format_real_into(out, 12.345, 2, 2);
  EXPECT_EQ(out, "12.35");
}

TEST_F(SupportHost, LispRealsByType) {
  set_lisp_real("zt_a", 2.5);
  set_lisp_string("zt_b", "17.5");
  set_lisp_integer("zt_d", 7);
  double v = -1;
  EXPECT_EQ(get_lisp_real("zt_a", v), RTNORM);
  EXPECT_EQ(v, 2.5);
  get_lisp_real("zt_b", v);
  EXPECT_EQ(v, 17.5);
  get_lisp_real("zt_d", v);
  EXPECT_EQ(v, 7);
  // A text that is no number as a whole is refused naming the symbol, never read as its leading
  // digits or as 0.
  for (const char* text : {"17.5kPa", "none", "1,5", "nan", ""}) {
    set_lisp_string("zt_c", text);
    v = -1;
    try {
      get_lisp_real("zt_c", v);
      ADD_FAILURE() << text;
    } catch (const record_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("the LISP symbol zt_c: its value \"") + text + "\" is no number");
    }
    EXPECT_EQ(v, -1) << text;
  }
}

TEST_F(SupportHost, LinesPointsAndSelections) {
  sds_point p = {300, 400, 0};
  EXPECT_EQ(draw_line_to_origin(p), RTNORM);
  sds_name last;
  ASSERT_EQ(sds_entlast(last), RTNORM);
  std::string layer, linetype;
  int colour = 0;
  get_entity_string(last, layer, 8);
  get_entity_string(last, linetype, 6);
  get_entity_integer(last, colour, 62);
  EXPECT_EQ(layer, "temp");
  EXPECT_EQ(linetype, "Continuous");
  EXPECT_EQ(colour, 1);
  sds_point start, end;
  get_entity_point(last, start, 10);
  get_entity_point(last, end, 11);
  EXPECT_EQ(start[0], 300);
  EXPECT_EQ(end[0], 0);
  EXPECT_EQ(end[1], 0);

  // The truss line's ends go under the names the plan reads them by.
  sds_point at = {10, 20, 0}, read = {0, 0, 0};
  set_xdata_point_on_last_entity("zt_p1", at);
  EXPECT_TRUE(get_xdata_point(last, read, 1011, "tstart"));
  EXPECT_EQ(read[1], 20);
  EXPECT_FALSE(has_xdata(last, "zt_p1"));

  // A loop over a set goes on at the same index after a removal.
  sds_name other, ss;
  add_line(0, 0, 5, 5, other);
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, ss), RTNORM);
  long count = 0;
  sds_sslength(ss, &count);
  ASSERT_EQ(count, 2);
  long index = 0;
  remove_from_selection(ss, last, index, count);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(count, 1);
  long left = 0;
  sds_sslength(ss, &left);
  EXPECT_EQ(left, 1);
  sds_ssfree(ss);
}

// The truss texts are wider: a line just clear of a ten-letter text's box at 0.5 its height per
// letter is inside the box at 0.55.
TEST_F(SupportHost, TrussTextsTakeWiderPlaces) {
  sds_name line;
  add_line(52, -1, 52, 1, line);
  sds_point narrow = {0, 0, 0}, wide = {0, 0, 0};
  find_free_text_position(narrow, "ABCDEFGHIJ", 0, 10, 1);
  find_free_text_position_wide(wide, "ABCDEFGHIJ", 0, 10, 1);
  EXPECT_NEAR(narrow[0], 0, 1e-9);
  EXPECT_NEAR(wide[0], -50, 1e-9);
}

TEST_F(SupportHost, TrussSheetBordersOnly) {
  sds_resbuf centre;
  ASSERT_EQ(sds_getvar("VIEWCTR", &centre), RTNORM);
  sds_point v0 = {centre.resval.rpoint[0], centre.resval.rpoint[1] - 10, 0}, v1 = {v0[0] + 100, v0[1], 0};
  sds_resbuf* outline = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 2, 70, 0, 10, v0, 10, v1, 0);
  ASSERT_EQ(sds_entmake(outline), RTNORM);
  sds_relrb(outline);
  sds_name last;
  sds_entlast(last);
  set_xdata_real(last, "border size", 840);
  sds_point ins = {7, 7, 7}, opp = {7, 7, 7};
  EXPECT_NE(find_border_corners_bor7_only(ins, opp), 1);  // a wall sheet's border
  EXPECT_EQ(ins[0], 7);
  EXPECT_EQ(find_border_corners(ins, opp), 1);
  set_xdata_real(last, "bor7_size", 840);
  ins[1] = 7;
  EXPECT_EQ(find_border_corners_bor7_only(ins, opp), 1);
  EXPECT_EQ(ins[1], v0[1]);
}

// A wind class is cyclonic when it begins or ends with "C"; the loading set's name does not count.
TEST(SupportTexts, CyclonicWindClasses) {
  const struct {
    const char* wind;
    bool cyclonic;
  } cases[] = {{"C2-SHEET", true},  {"C2", true},         {"W50C-TILE", true}, {"W35N-SHEET", false},
               {"N2-CTILE", false}, {"N3-SHEETC", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(is_cyclonic_wind(c.wind), c.cyclonic) << c.wind;
}

// The joints' screw clauses run in the loading set's code as the section calculator names it
// (the trusses' "ANSI S100-07 LSD" as its "AISI S100-07 LSD"); under a code it does not hold a sheet
// has no strength and a screw no capacity or edge distance: nothing is designed to it. G550 of
// 0.75 mm is designed at 0.75 x 550 = 412.5 MPa by AS/NZS 4600.
TEST(ScrewRules, TheLoadingSetsCodeAsTheCalculatorNamesItOrNone) {
  EXPECT_DOUBLE_EQ(calculator_sheet_strength("AS/NZS 4600:2005-N", 0.75, 550, 550), 412.5);
  EXPECT_DOUBLE_EQ(calculator_sheet_strength("ANSI S100-07 LSD", 0.75, 550, 550),
                   calculator_sheet_strength("AISI S100-07 LSD", 0.75, 550, 550));
  EXPECT_GT(calculator_screw("ANSI S100-07 LSD", 4.8, 1.0, 550), 0);
  EXPECT_DOUBLE_EQ(calculator_screw("ANSI S100-07 LSD", 4.8, 1.0, 550),
                   calculator_screw("AISI S100-07 LSD", 4.8, 1.0, 550));
  EXPECT_DOUBLE_EQ(calculator_screw_edge_distance("ANSI S100-07 LSD", 4.8),
                   calculator_screw_edge_distance("AISI S100-07 LSD", 4.8));
  for (const char* code : {"AS/NZS 4600:2018-N", "EN 1993-1-3:2006-D", ""}) {
    EXPECT_EQ(calculator_sheet_strength(code, 0.75, 550, 550), 0) << code;
    EXPECT_EQ(calculator_screw(code, 4.8, 1.0, 550), 0) << code;
    EXPECT_EQ(calculator_screw_joint_shear(code, 4.8, 1.0, 550, 1.0, 550), 0) << code;
    EXPECT_EQ(calculator_screw_edge_distance(code, 4.8), 0) << code;
  }
}

// The second piece of a doubled member takes the program's own label one up; a label edited by
// hand is shown as it stands with a question mark, never numbered from its leading digits.
TEST(SupportTexts, TheSecondPiecesLabelAndTheJobsDetails) {
  const struct {
    const char *label, *next;
  } cases[] = {{"W3", "W4"}, {"B12", "B13"}, {"W", "W1"}, {"W3a", "W3a?"}, {"W1,5", "W1,5?"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(next_piece_label(c.label), c.next) << c.label;
  // The job details by field; a record cut before a field is refused naming it, none at all reads empty.
  const std::string details = "\"ACME \" \"Oakdale \" \"J1 \" \"d\" 01-01-2026 \"WA\" \"x\" \"DR\"";
  EXPECT_EQ(job_detail(details, 1), "Oakdale ");
  EXPECT_EQ(job_detail(details, 7), "DR");
  EXPECT_EQ(job_detail("", 2), "");
  try {
    job_detail("\"ACME \" \"Oakdale \"", 2);
    ADD_FAILURE();
  } catch (const record_error& e) {
    EXPECT_NE(std::string(e.what()).find("its field 2 (job) is missing"), std::string::npos) << e.what();
  }
}
