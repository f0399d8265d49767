// The writer frame: position helpers, member orientation, drawing names, the keyword table and
// the dispatcher, the view walk and the marks of a second run.
#include <cmath>
#include <filesystem>

#include "OutputTestSupport.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "framing/output/cnc_kmsh.h"
#include "framing/output/position_helpers.h"
#include "framing/output/wall_cnc.h"
#include "framing/output/writer_registry.h"
#include "framing/output/zf_zeltseries_cnc.h"

using namespace machine_output;

namespace {

TEST(OutputHelpers, ThinningKeepsTheFirstOfEveryCloseRun) {
  struct Case {
    std::vector<double> in;
    double tolerance;
    std::vector<double> want;
  };
  const Case cases[] = {
      {{6, 0, 4, 2}, 3, {0}},               // each within 3 of the one before it
      {{20, 15, 10, 14}, 3, {10, 14, 20}},  // 15 is 1 above 14, which was kept
      {{-998}, 3, {}},                      // 2 above the start value -1000
      {{-996}, 3, {-996}},
      {{}, 3, {}},
  };
  for (const Case& c : cases) {
    std::vector<double> v = c.in;
    sort_drop_close(v, c.tolerance);
    EXPECT_EQ(v, c.want);
  }
  std::vector<double> v = {9, 5, 2};
  sort_drop_within_3(v);  // 2 is not more than 3 above 0; 5 is exactly 3 above 2
  EXPECT_EQ(v, std::vector<double>{9});
}

// The writers read a member's records by the one rule: a record cut before a field it takes is
// refused naming the record and the field, never written with the field as empty; a record the
// member does not keep (empty) holds no field; a shorter material's later fields are none only
// where the reader says so.
TEST(OutputHelpers, ARecordCutBeforeAFieldIsRefused) {
  EXPECT_EQ(field_of("STUD 1 89 \"75 41 11\" EOL", 3), "75 41 11");
  EXPECT_EQ(field_of("", 7), "");
  EXPECT_EQ(trailing_field_of("JSTUD 1 89 0 0 CNCS 0 C7510 EOL", 11), "");
  std::string said;
  try {
    field_of("JSTUD 1 89 0 0 CNCS 0 C7510 EOL", 11);
  } catch (const record_error& e) {
    said = e.what();
  }
  EXPECT_EQ(
      said,
      "the machine output: the record \"JSTUD 1 89 0 0 CNCS 0 C7510 EOL\" is cut short: its field 11 (field 11) is "
      "missing");
}

TEST(OutputHelpers, DividingASpanAndFillingGaps) {
  double low = 0, pitch = 0;
  int count = 0;
  zf_zeltseries_cnc::divide_span(544.5, 455.5, 21, low, count, pitch);  // 89 wide, given backwards
  EXPECT_EQ(count, 3);
  // 89 / ceil(89 / 42) = 29.667: the middles of three pieces.
  EXPECT_NEAR(low + pitch / 2 - 455.5, 14.83, 0.005);
  EXPECT_NEAR(low + pitch * 1.5 - 455.5, 44.5, 0.005);
  EXPECT_NEAR(low + pitch * 2.5 - 455.5, 74.17, 0.005);
  zf_zeltseries_cnc::divide_span(100, 104, 21, low, count, pitch);
  EXPECT_EQ(count, 0);  // narrower than 5
  zf_zeltseries_cnc::divide_span(100, 141, 21, low, count, pitch);
  EXPECT_EQ(count, 1);

  std::vector<double> list = {30, 80, 122, 185};  // gaps 50, 42, 63
  zf_zeltseries_cnc::fill_gaps(list, 21);
  EXPECT_EQ(list, (std::vector<double>{30, 80, 122, 185, 55}));
}

TEST(OutputHelpers, DrawingNamesLoseOnlyAnExtension) {
  const std::pair<const char*, const char*> cases[] = {{"Job7.dwg", "Job7"},
                                                       {"wall.plan.dwg", "wall.plan"},
                                                       {"Job7", "Job7"},
                                                       {"abc", "abc"},
                                                       {"", ""},
                                                       {"c:\\jobs.old\\Job7", "c:\\jobs.old\\Job7"}};
  for (const auto& [in, want] : cases) EXPECT_EQ(output_writer::name_without_extension(in), want) << in;
}

TEST(OutputHelpers, EveryKeywordFindsItsOwnWriterInTableOrder) {
  for (const writer_row& row : writer_table()) {
    EXPECT_EQ(writer_for(row.keyword), row.writer) << row.keyword;
    if (!row.whole) {
      EXPECT_EQ(writer_for(std::string(row.keyword) + "-X9"), row.writer) << row.keyword;
    }
  }
  const std::pair<const char*, const char*> cases[] = {
      {"PILO", "zf_pilo"},           {"PILOT", "zf_zeltseries_cnc"}, {"PILO-2", "zf_zeltseries_cnc"},
      {"KTL", "zf_wendo"},           {"KTL2-A", "zf_fallon"},        {"KTL-A", "zf_wendo"},
      {"KTLX", "zf_zeltseries_cnc"}, {"GWN-ROOF", "zf_morvanta"},    {"BRX-7", "zf_brx"},
      {"GORSEN", "cnc_gorsen"},      {"", "zf_zeltseries_cnc"},      {"LRVANE", "cnc_kmsh"}};
  for (const auto& [name, writer] : cases) EXPECT_EQ(writer_for(name), writer) << name;
}

class OutputFrame : public OutputSession {
 protected:
  void SetUp() override {
    OutputSession::SetUp();
    reset_writer_registry();
  }
  static std::vector<double> corners(const sds_name e) {
    sds_point c1, c2, c3, c4;
    get_entity_corners(e, c1, c2, c3, c4);
    return {c1[0], c1[1], c2[0], c2[1], c3[0], c3[1], c4[0], c4[1]};
  }
  // A frame in view n: a bottom plate and one stud, with its panel data text.
  static void small_frame(double x0, int n, const char* tool_plate, const char* tool_stud) {
    view(n, x0 - 100, -100, x0 + 1100, 2600, 40);
    trace(x0, 20.5, x0 + 1000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "20", tool_plate, "C8910")}});
    trace(x0 + 500, -5, x0 + 500, 2405, 89, {{"detail material", material("STUD", "89", "0", tool_stud, "C8912")}});
    panel_text(x0 + 100, 1500, std::to_string(n), "0", "000000", "LRVANE");
  }
};

TEST_F(OutputFrame, MembersTurnOnlyWhenDrawnBackwards) {
  sds_name level, back, up, down;
  trace(0, 0, 0, 100, 10, {}, level);  // c1 and c3 share x
  trace(100, 0, 0, 0, 10, {}, back);   // drawn right to left
  trace(0, 0, 0, 100, 10, {}, up);
  trace(0, 100, 0, 0, 10, {}, down);
  const std::vector<double> level_before = corners(level), up_before = corners(up);
  orient_member_right(level);
  EXPECT_EQ(corners(level), level_before);
  const std::vector<double> b = corners(back);
  orient_member_right(back);  // points 10..13 become the old 12, 13, 10, 11
  EXPECT_EQ(corners(back), (std::vector<double>{b[4], b[5], b[6], b[7], b[0], b[1], b[2], b[3]}));
  orient_member_up(up);
  EXPECT_EQ(corners(up), up_before);
  orient_member_up(down);
  EXPECT_LT(corners(down)[1], corners(down)[5]);
  // The top side: c2 above c1 swaps the long sides.
  sds_name side;
  trace(0, 0, 100, 0, 10, {}, side);  // c1 above c2 already
  const std::vector<double> s = corners(side);
  orient_member_top_side(side);
  EXPECT_EQ(corners(side), s);
  trace(100, 0, 0, 0, 10, {}, side);  // drawn leftward: c1 below c2
  const std::vector<double> t = corners(side);
  orient_member_top_side(side);
  EXPECT_EQ(corners(side), (std::vector<double>{t[2], t[3], t[0], t[1], t[6], t[7], t[4], t[5]}));
}

TEST_F(OutputFrame, TheFirstDetailTextAloneChoosesTheWriter) {
  std::vector<std::string> runs;
  for (const char* w : {"zf_zeltseries_cnc", "cnc_kmsh", "cnc_gorsen", "zf_morvanta"})
    register_writer(w, [&runs, w](const std::string& name) { runs.push_back(std::string(w) + " " + name); });
  text(0, 0, {{"detail tdata", "  Morvanta  12"}});
  text(0, 100, {{"detail tdata", "LRVANE x EOL"}});  // a later frame naming another system
  wall_cnc().dispatch_output();
  EXPECT_EQ(runs, std::vector<std::string>{"zf_morvanta MORVANTA"});
  EXPECT_TRUE(stand_in_runs().empty());

  struct Case {
    const char* record;
    const char* ran;
  };
  const Case cases[] = {{"pilo x", "zf_pilo PILO"},
                        {"PILOT x", "zf_zeltseries_cnc PILOT"},
                        {"", "zf_zeltseries_cnc "},
                        {"gorsen-2 x", "cnc_gorsen GORSEN-2"},
                        {"\"Plw one\" x", "cnc_kmsh PLW ONE"}};
  for (const Case& c : cases) {
    host::Host::reset();
    reset_writer_registry();
    runs.clear();
    for (const char* w : {"zf_zeltseries_cnc", "cnc_kmsh", "cnc_gorsen", "zf_morvanta", "zf_pilo"})
      register_writer(w, [&runs, w](const std::string& name) { runs.push_back(std::string(w) + " " + name); });
    text(0, 0, {{"detail tdata", c.record}});
    wall_cnc().dispatch_output();
    const std::string got = !runs.empty()             ? runs.front()
                            : stand_in_runs().empty() ? std::string("nothing")
                                                      : "stand-in " + stand_in_runs().front();
    EXPECT_EQ(got, c.ran) << c.record;
  }
  // No detail text at all: no writer runs.
  host::Host::reset();
  reset_writer_registry();
  runs.clear();
  wall_cnc().dispatch_output();
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(stand_in_runs().empty());
  EXPECT_NE(said().find("No Detailed Frames Found"), std::string::npos) << said();
  // A keyword whose writer has no runner says so: the BRX take-off is wired by the module, which
  // this library alone does not load.
  text(0, 0, {{"detail tdata", "Brx x"}});
  wall_cnc().dispatch_output();
  EXPECT_EQ(stand_in_runs(), std::vector<std::string>{"zf_brx BRX"});
  EXPECT_NE(said().find("\nThe output of zf_brx is not built yet...\n"), std::string::npos);
}

TEST_F(OutputFrame, AGapEndsTheViewWalkAndASecondRunLeavesOneSetOfMarks) {
  small_frame(0, 1, "P7510", "S7510");
  small_frame(2000, 2, "P7510", "S7510");
  small_frame(6000, 4, "P7510", "S7510");  // after the gap: never read
  for (int run = 0; run < 2; ++run) {
    cnc_kmsh writer;
    writer.write_output();
  }
  const std::string file = bytes(cnc("Job7.cnc"));
  EXPECT_NE(file.find(" WALL W1\r\n"), std::string::npos);
  EXPECT_NE(file.find(" WALL W2\r\n"), std::string::npos);
  EXPECT_EQ(file.find(" WALL W4"), std::string::npos);
  std::vector<std::string> m = marks();
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"Bp1", "Bp1", "St2", "St2"}));
}

TEST_F(OutputFrame, AFileThatCannotBeWrittenIsReported) {
  write_setting("Zeltseries", "cnc path", folder_ + "gone/deeper/");
  small_frame(0, 1, "P7510", "S7510");  // its system is LRVANE
  wall_cnc::run_pcnc();                 // makes only the last level of the folder: the parent is missing
  EXPECT_NE(said().find("Could not write " + folder_ + "gone/deeper/Job7.cnc"), std::string::npos) << said();
  EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos);
  EXPECT_EQ(said().find("Now Complete"), std::string::npos);
}

// The bottom plate's offset places every punch along it, so the machine file takes it whole: "2O"
// is refused naming the plate, the record and the field, as is a member record given twice, and
// no file is written (the intact frame's file is the earlier tests').
class DamagedOutputFrame : public OutputFrame {
 protected:
  std::string refusal(bool twice) {
    view(1, -100, -100, 1100, 2600, 40);
    const std::string plate = material("B_PLATE", "41", twice ? "20" : "2O", "P7510", "C8910");
    trace(0, 20.5, 1000, 20.5, 41, {{"detail material", plate}});
    sds_name bottom;
    sds_entlast(bottom);
    if (twice) set_xdata_texts(bottom, "detail material", {plate, plate});
    trace(500, -5, 500, 2405, 89, {{"detail material", material("STUD", "89", "0", "S7510", "C8912")}});
    panel_text(100, 1500, "1", "0", "000000", "LRVANE");
    try {
      cnc_kmsh writer;
      writer.write_output();
    } catch (const record_error& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(DamagedOutputFrame, APlateOffsetThatIsNoNumberWritesNoFile) {
  const std::string said = refusal(false);
  EXPECT_NE(said.find("the \"detail material\" record has a field 4 (plate offset, \"2O\") that is no number"),
            std::string::npos)
      << said;
  EXPECT_FALSE(std::filesystem::exists(cnc("Job7.cnc")));
}

TEST_F(DamagedOutputFrame, AMemberRecordGivenTwiceWritesNoFile) {
  const std::string said = refusal(true);
  EXPECT_NE(said.find("the \"detail material\" record is given twice"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(cnc("Job7.cnc")));
}

}  // namespace
