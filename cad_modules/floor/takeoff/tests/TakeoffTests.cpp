// The floor take-off on members drawn in the test: the data file's items, the end conditions of
// the floor-layout mode and the points and client files, in the temporary folder TEMP names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"
#include "floor/takeoff/zj_takeoff.h"
#include "testing/ScopedEnvironment.h"

namespace {

class Takeoff : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    temp_ = ::testing::TempDir() + "/floor-takeoff-" + test->name() + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(temp_);
    std::filesystem::create_directories(temp_ + "/library");
    temp_env_.Set(temp_);
    write_setting("Zeltseries", "library path", temp_ + "/library/");
  }
  void TearDown() override {
    std::filesystem::remove_all(temp_);
    HostSession::TearDown();
  }
  // A member from a to b (drawing units), `width` wide, with its record of depth `depth`, level,
  // label and any further applications.
  void member(double ax, double ay, double bx, double by, double width, const std::string& name,
              const std::string& label, double depth, double level,
              std::vector<std::pair<std::string, std::string>> more = {}) {
    const double dx = bx - ax, dy = by - ay, run = std::hypot(dx, dy), nx = -dy / run * width / 2,
                 ny = dx / run * width / 2;
    const sds_point c10 = {ax + nx, ay + ny, 0}, c11 = {ax - nx, ay - ny, 0}, c12 = {bx + nx, by + ny, 0},
                    c13 = {bx - nx, by - ny, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 10, c10, 11, c11, 12, c12, 13, c13, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    set_xdata_on_last_entity("zeltfloor", "FLOOR_DEFAULT \"Generic\" x ENDDV");
    set_xdata_on_last_entity("zf_member", "MEMBER \"" + name + "\" \"" +
                                              (name == "WJ300" ? "Webbed Joist" : "Lipped Cee") +
                                              "\" 75 12000 0 0 0 0 0 2 " + format_real(depth, 2, 0) +
                                              " J 0000 \"NA\" 4.44 75 1 x ENDMV zf_joist");
    set_xdata_on_last_entity("zf_rl", format_real(level, 2, 0));
    if (!label.empty()) set_xdata_on_last_entity("zf_label", label);
    for (const auto& [app, text] : more) set_xdata_on_last_entity(app, text);
  }
  void support_line(double x, double y0, double y1) {
    const sds_point a = {x, y0, 0}, b = {x, y1, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    set_xdata_on_last_entity("support_line", "1");
  }
  // The take-off over the whole drawing (Return at the selection); the data file's lines.
  std::vector<std::string> take_off() {
    script("\n");
    zj_takeoff::run_jto();
    return lines_of("zeltfloor_data.txt");
  }
  std::vector<std::string> lines_of(const std::string& name) {
    std::vector<std::string> out;
    std::ifstream in(temp_ + "/" + name, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string bytes = read.str();
    std::size_t start = 0;
    for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
      out.push_back(bytes.substr(start, at - start));
    EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
    return out;
  }
  void layout_mode(const char* mode) {
    std::ofstream(temp_ + "/library/Generic.da7", std::ios::binary)
        << "[MEMBER]\r\nFLOOR_LAYOUT 200 " << mode << " 0 0\r\n";
  }
  std::string temp_;
  testing_support::ScopedEnvironmentVariable temp_env_{"TEMP"}, tmpdir_{"TMPDIR"};
};

}  // namespace

// Three WJ300 joists labelled J1 between the bearers B1 and B2, over support lines at 0, 2100 and
// 4200: one line of quantity 3, after the bearers' lines (sorted by label).
TEST_F(Takeoff, EqualJoistsGiveOneLineWithTheirCount) {
  member(-20, -200, -20, 1400, 40, "C20019", "B1", 250, 2450);
  member(4220, -200, 4220, 1400, 40, "C20019", "B2", 250, 2450);
  for (double y : {0.0, 500.0, 1000.0}) member(0, y, 4200, y, 75, "WJ300", y == 500 ? "j1" : "J1", 300, 2450);
  for (double x : {0.0, 2100.0, 4200.0}) support_line(x, -300, 1500);
  EXPECT_EQ(take_off(), (std::vector<std::string>{
                            "\"Generic\" \"Lipped Cee\" \"C20019\" 1600 B1 ?? ?? () () 0 0 0 0 0 x x x x x 600 1",
                            "\"Generic\" \"Lipped Cee\" \"C20019\" 1600 B2 ?? ?? () () 0 0 0 0 0 x x x x x 600 1",
                            "\"Generic\" \"Webbed Joist\" \"WJ300\" 4200 J1 B1 B2 (0 2100 4200) () 0 0 0 0 0 x x x x x "
                            "600 3"}));
  EXPECT_NE(h().transcript.text().find("\nTakeoff Complete...\n"), std::string::npos);
}

// Positions: support lines first in their order, then internal bearers crossing more than 100
// inside the ends; a crossing beyond the end is written as the length. The red line text of more
// than four characters is written in quotes after "RED". A member without a label keeps every
// item in its place (an empty label is written "").
TEST_F(Takeoff, SupportsBearersRedLinesAndMissingLabels) {
  member(0, 0, 3000, 0, 75, "C20015", "J2", 200, 2450, {{"r_line", "ABCDE"}});
  member(0, 500, 3000, 500, 75, "C20015", "J3", 200, 2450, {{"r_line", "ABCD"}});
  member(0, 1000, 3000, 1000, 75, "C20015", "", 200, 2450);
  member(1800, -100, 1800, 1100, 40, "C20019", "I1", 250, 2450, {{"zf_ibearer", "1"}});
  member(2950, -100, 2950, 1100, 40, "C20019", "I2", 250, 2450, {{"zf_ibearer", "1"}});
  support_line(2500, -100, 1100);
  support_line(600, -100, 1100);
  const std::vector<std::string> lines = take_off();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0],
            "\"Generic\" \"Lipped Cee\" \"C20015\" 3000 \"\" ?? ?? (2500 600 1800) () 0 0 0 0 0 x x x x x 600 1");
  EXPECT_EQ(get_record_field(lines[0], 4), " ");  // the label's place, read back as one field
  EXPECT_EQ(get_record_field(lines[0], 5), "??");
  EXPECT_EQ(get_record_field(lines[0], 7), "2500 600 1800");
  EXPECT_EQ(lines[3],
            "\"Generic\" \"Lipped Cee\" \"C20015\" 3000 J2 ?? ?? (2500 600 1800) () 0 0 0 0 0 \"REDABCDE\" x "
            "x x x 600 1");
  EXPECT_EQ(get_record_field(lines[4], 14), "x");
}

// The floor-layout mode "1": a joist level with a bearer covering its depth gets "1 0"; one on a
// bearer whose top is at its own bottom gets "3" and the bearer's width (40); when another
// member's end edge lies between half and twice the width beyond the end, half the width.
TEST_F(Takeoff, EndConditionsOfTheFloorLayoutMode) {
  layout_mode("1");
  member(-20, -200, -20, 1400, 40, "C20019", "B1", 250, 2450);    // covers the joists' depth
  member(3020, -200, 3020, 1400, 40, "C20019", "B2", 250, 2250);  // under the joists' bottom
  member(0, 0, 3000, 0, 75, "C20015", "J1", 200, 2450);
  member(0, 500, 3000, 500, 75, "C20015", "J2", 200, 2450);
  member(3040, 500, 6000, 500, 75, "C20015", "J3", 200, 2450);  // butts J2 across B2
  const std::vector<std::string> lines = take_off();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "\"Generic\" \"Lipped Cee\" \"C20015\" 3000 J1 B1 B2 () () 0 1 3 0 40 x x x x x 600 1");
  EXPECT_EQ(lines[3], "\"Generic\" \"Lipped Cee\" \"C20015\" 3000 J2 B1 B2 () () 0 1 3 0 20 x x x x x 600 1");

  layout_mode("0");
  const std::vector<std::string> off = take_off();
  EXPECT_EQ(get_record_field(off[2], 10) + get_record_field(off[2], 11) + get_record_field(off[2], 12) +
                get_record_field(off[2], 13),
            "0000");
}

// A member's level or a bearer's depth that is no number refuses the take-off naming the member and
// the record, and no exchange file is written: "245O" went into the files as it stood and a depth
// "25O" read as 25 made the bearer a different end condition.
TEST_F(Takeoff, ADamagedLevelOrDepthIsRefusedNamingTheMember) {
  layout_mode("1");
  struct row {
    std::string level_text;  // B1's level as the drawing holds it
    std::string depth_text;  // B1's height field
    const char* refusal;
  } rows[] = {
      {"245O", "250", "): the \"zf_rl\" record (\"245O\") is no number"},
      {"2450", "25O", "the \"zf_member\" record has a field 11 (height, \"25O\") that is no number"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.refusal);
    sds_name all;
    if (sds_ssget("X", nullptr, nullptr, nullptr, all) == RTNORM) {
      sds_name e;
      for (long i = 0; sds_ssname(all, i, e) == RTNORM; ++i) sds_entdel(e);
      sds_ssfree(all);
    }
    std::filesystem::remove(temp_ + "/zeltfloor_data.txt");
    member(-20, -200, -20, 1400, 40, "C20019", "B1", 250, 2450,
           {{"zf_member", "MEMBER \"C20019\" \"Lipped Cee\" 75 12000 0 0 0 0 0 2 " + r.depth_text +
                              " J 0000 \"NA\" 4.44 75 1 x ENDMV zf_joist"},
            {"zf_rl", r.level_text}});
    member(0, 0, 3000, 0, 75, "C20015", "J1", 200, 2450);
    std::string refusal;
    try {
      take_off();
    } catch (const record_error& e) {
      refusal = e.what();
    }
    EXPECT_NE(refusal.find(r.refusal), std::string::npos) << refusal;
    EXPECT_FALSE(std::filesystem::exists(temp_ + "/zeltfloor_data.txt"));
  }
}

// A drawing in inches writes millimetres: lengths, positions, widths and coordinates times 25.4.
TEST_F(Takeoff, AnInchDrawingWritesMillimetres) {
  set_sysvar_integer("LUNITS", 4);
  const double in = 1 / 25.4;
  member(0, 0, 4200 * in, 0, 76 * in, "WJ300", "J1", 300, 2450);
  support_line(2100 * in, -10, 10);
  EXPECT_EQ(take_off(),
            (std::vector<std::string>{
                "\"Generic\" \"Webbed Joist\" \"WJ300\" 4200 J1 ?? ?? (2100) () 0 0 0 0 0 x x x x x 600 1"}));
  EXPECT_EQ(lines_of("zeltfloor_points.txt"),
            (std::vector<std::string>{"J1 0 38 2450 0 -38 2450 4200 38 2450 4200 -38 2450 "}));
}

// The client file: company, client and job of the drawing's job data, without the blank the job
// record pads them with, so that a round trip through the title block update keeps them as they are.
TEST_F(Takeoff, TheClientFileHoldsTheJobData) {
  member(0, 0, 3000, 0, 75, "C20015", "J1", 200, 2450);
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  set_xdata_text(layer, "vd_company", "Acme Frames");
  take_off();
  EXPECT_EQ(lines_of("zeltfloor_client.txt"), (std::vector<std::string>{"Acme Frames", "Client Name", "???"}));
}

// A cancelled selection writes nothing and does not say the take-off is complete.
TEST_F(Takeoff, ACancelWritesNothing) {
  member(0, 0, 3000, 0, 75, "C20015", "J1", 200, 2450);
  script("<esc>\n");
  zj_takeoff::run_jto();
  EXPECT_FALSE(std::filesystem::exists(temp_ + "/zeltfloor_data.txt"));
  EXPECT_EQ(h().transcript.text().find("\nTakeoff Complete...\n"), std::string::npos);
}

// With TEMP unset the files go to the user's own temporary folder, never to the root.
TEST_F(Takeoff, WithoutTempTheFilesGoToTheUsersOwnFolder) {
  member(0, 0, 3000, 0, 75, "C20015", "J1", 200, 2450);
  temp_env_.Unset();
  tmpdir_.Set(temp_);
  script("\n");
  zj_takeoff::run_jto();
  const std::string own = temp_ + "/cadhost-" + std::to_string(::getuid()) + "/";
  for (const char* name : {"zeltfloor_data.txt", "zeltfloor_client.txt", "zeltfloor_points.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(own + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(std::string("/") + name)) << name;
  }
}

// A file that cannot be written is named; the take-off does not pass for complete in silence.
TEST_F(Takeoff, AFileThatCannotBeWrittenIsNamed) {
  member(0, 0, 3000, 0, 75, "C20015", "J1", 200, 2450);
  const std::string missing = temp_ + "/no such folder";
  temp_env_.Set(missing);
  script("\n");
  zj_takeoff::run_jto();
  EXPECT_NE(h().transcript.text().find("\nCould not write " + missing + "/zeltfloor_data.txt...\n"), std::string::npos)
      << h().transcript.text();
  EXPECT_EQ(h().transcript.text().find("Takeoff Complete"), std::string::npos);
}

// The three exchange files stay in step: when the data file cannot be written, the client and
// points files of the last take-off are kept as they were, not replaced beside an old data file.
TEST_F(Takeoff, TheExchangeFilesAreReplacedTogetherOrNotAtAll) {
  member(0, 0, 3000, 0, 75, "C20015", "J1", 200, 2450);
  for (const char* name : {"zeltfloor_data.txt", "zeltfloor_client.txt", "zeltfloor_points.txt"})
    std::ofstream(temp_ + "/" + name, std::ios::binary) << "earlier\r\n";
  std::filesystem::create_directories(temp_ + "/zeltfloor_data.txt.new/in the way");
  script("\n");
  zj_takeoff::run_jto();
  EXPECT_NE(h().transcript.text().find("\nCould not write " + temp_ + "/zeltfloor_data.txt...\n"), std::string::npos)
      << h().transcript.text();
  for (const char* name : {"zeltfloor_data.txt", "zeltfloor_client.txt", "zeltfloor_points.txt"})
    EXPECT_EQ(lines_of(name), std::vector<std::string>{"earlier"}) << name;
  EXPECT_FALSE(std::filesystem::exists(temp_ + "/zeltfloor_client.txt.new"));
  EXPECT_EQ(h().transcript.text().find("Takeoff Complete"), std::string::npos);
}
