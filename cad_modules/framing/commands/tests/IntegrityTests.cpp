// The integrity check on panels made in the host: its report, its icon and its markers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PanelEditSupport.h"
#include "common/registry_key.h"
#include "framing/commands/zf_integrity.h"

namespace {

const PanelEdit::records kPanel = {{"panel trace", "S89 S89 89 89 6000 0 EOL"},
                                   {"panel code", "0 2700 2700 0 0 L 1 E EOL"}};

class Integrity : public PanelEdit {
 protected:
  void SetUp() override {
    PanelEdit::SetUp();
    view("A", 5000, 5000, 10000);
    view("AA", 25000, 5000, 10000);
    view("X", 45000, 5000, 10000);
    centre_view(5000, 5000);
  }
  void mark(const char* app, double x, double y) {
    sds_point p = {x, y, 0}, q = {x + 100, y, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 2, 10, p, 10, q, 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_name last;
    sds_entlast(last);
    set_xdata_text(last, app, "R1");
  }
  // Runs the check with the flags and answers OK to the report; answers the report's text.
  std::string check(const std::string& flags, const std::string& answer = "\n") {
    write_setting("Zeltwall", "Panel Integrity", flags);
    boxes_.boxes.clear();
    script(answer);
    zf_integrity::run_pic();
    EXPECT_LE(boxes_.boxes.size(), 1u);
    return boxes_.boxes.empty() ? std::string() : boxes_.boxes[0].Text;
  }
  gui::TMsgDlgType icon() const { return boxes_.boxes.at(0).Type; }
  RecordingDriver boxes_;
};

}  // namespace

TEST_F(Integrity, ReferenceMarksAreCountedByWholeViewNames) {
  const char* refs = "100000000000";
  panel(1000, 1000, 4000, 1000, 89, kPanel);
  EXPECT_EQ(check(refs), "Warning Only...No reference points in current drawing...\n");
  EXPECT_EQ(icon(), gui::TMsgDlgType::mtConfirmation);
  mark("vd_ref_a", 2000, 2000);
  EXPECT_EQ(check(refs), "Critical Error...Only one reference points in current drawing...\n");
  EXPECT_EQ(icon(), gui::TMsgDlgType::mtError);
  // A mark in "AA" and one in "A", and one in "X": three views, no repeat.
  mark("vd_ref_b", 21000, 2000);
  mark("vd_ref_b", 41000, 2000);
  EXPECT_EQ(check(refs), "");
  EXPECT_NE(said().find("\nIntegrity Check Found No Faults...\n"), std::string::npos);
  mark("vd_ref_b", 3000, 3000);
  mark("vd_ref_b", 70000, 3000);  // outside every view
  EXPECT_EQ(check(refs),
            "Critical Error...Two reference points found within the one view...\n"
            "Critical Error...1 reference points found outside every view...\n");
}

TEST_F(Integrity, EndsOverlapsAndJointsBetweenPanels) {
  // Two panels end to end, with an opening across their joint, and a free-standing one.
  panel(1000, 1000, 3000, 1000, 89, kPanel);
  panel(3000, 1000, 5000, 1000, 89, kPanel);
  sds_point o1 = {2500, 1040, 0}, o2 = {2500, 960, 0}, o3 = {3500, 1040, 0}, o4 = {3500, 960, 0};
  trace(o1, o2, o3, o4, {{"panel opening", "W 1 2100 2100 EOL"}});
  EXPECT_EQ(check("000110010000"),
            "Warning Only...2 walls found not touching others...\n"
            "Warning Only...1 openings found across two panels...\n");
  EXPECT_EQ(icon(), gui::TMsgDlgType::mtConfirmation);
  // A panel crossing the first one.
  panel(2000, 500, 2000, 1500, 89, kPanel);
  EXPECT_EQ(check("000010000000"), "Warning Only...1 walls found overlapping others...\n");
  bool crossing_marked = false;
  for (const auto& m : h().markers) crossing_marked |= m.colour == 2;
  EXPECT_TRUE(crossing_marked);
}

TEST_F(Integrity, RaisedFlatAndFailedItemsAreCheckedWithEveryFlagOff) {
  ent raised = panel(1000, 1000, 3000, 1000, 89, kPanel);
  sds_point up = {1000, 1044.5, 100};
  set_entity_point(raised.name, up, 10);
  panel(1000, 3000, 1010, 3000, 89, kPanel);  // 10 long
  panel(1000, 5000, 4000, 5000, 89, {{"panel failed", "1"}});
  EXPECT_EQ(check("000000000000"),
            "Critical Error...1 items found with 'Z' coordinate...\n"
            "Critical Error...1 items found of zero length...\n"
            "Warning Only...1 engineering failures found...\n");
  EXPECT_EQ(icon(), gui::TMsgDlgType::mtError);
}

TEST_F(Integrity, TheTransportLimitComesFromTheWallSystemFile) {
  std::string library = ::testing::TempDir() + "/integrity-library/";
  std::filesystem::remove_all(library);
  std::filesystem::create_directories(library);
  write_setting("Zeltseries", "library path", library);
  panel(1000, 1000, 5000, 1000, 89, {{"panel trace", "S89 S89 89 89 6000 0 EOL"}, {"panel code", "0 3500 2700 EOL"}});
  panel(1000, 3000, 2000, 3000, 89, {{"panel trace", "S89 S89 89 89 6000 0 EOL"}, {"panel code", "0 3500 2700 EOL"}});
  const char* transport = "000000100000";
  EXPECT_EQ(check(transport),
            "Warning Only...Transport limit unknown...no build settings in the wall system file of S89...\n");
  std::ofstream(library + "S89.wal") << "SNX 1 2 3\nBUILD_SETTING 1 2 3 4 5 6 7 8 9 10 11 12 13 3000 15 EOL\n";
  EXPECT_EQ(check(transport), "Warning Only...1 walls found over trucking limits...\n");
  // A damaged file gives no limit (a cut line would read as 0, over which every panel is): the
  // report names the file, the line and the record.
  const struct {
    const char* bytes;
    const char* said;
  } damaged[] = {
      {"SNX 1 2 3\nBUILD_SETTING 1 2 3 4 5 6 7 8 9 10 11 12 13 30",
       ": the last line (line 2) has no line end: the file was cut short"},
      {"SNX 1 2 3\nBUILD_SETTING 1 2 3 4 5 6 7 8 9 10\n", ", line 2: field 14 of the BUILD_SETTING record is missing"},
      {"BUILD_SETTING 1 2 3 4 5 6 7 8 9 10 11 12 13 3k 15 EOL\n",
       ", line 1: field 14 of the BUILD_SETTING record (\"3k\") is no number"},
      {"BUILD_SETTING 1 2 3 4 5 6 7 8 9 10 11 12 13 1e308 15 EOL\n",
       ", line 1: field 14 of the BUILD_SETTING record (\"1e308\") is more than 100000"},
      {"BUILD_SETTING 1 2 3 4 5 6 7 8 9 10 11 12 13 3000 15 EOL\nSNX 1 2 3\n"
       "BUILD_SETTING 1 2 3 4 5 6 7 8 9 10 11 12 13 6000 15 EOL\n",
       ", lines 1 and 3: the BUILD_SETTING record is given twice"},
  };
  for (const auto& d : damaged) {
    std::ofstream(library + "S89.wal", std::ios::binary | std::ios::trunc) << d.bytes;
    EXPECT_EQ(check(transport), "Warning Only...Transport limit unknown..." + library + "S89.wal" + d.said + "...\n");
  }
}

TEST_F(Integrity, EscapeEndsAtOnceAndOptionsOpenTheSettingsPage) {
  panel(1000, 1000, 4000, 1000, 89, kPanel);
  EXPECT_EQ(check("100000000000", "<esc>\n"), "");
  std::string t = said();
  EXPECT_EQ(t.find("Runnings Integrity Check"), std::string::npos);
  EXPECT_EQ(t.substr(t.size() - 29), "\nIntegrity Check Complete...\n");
  int page = -1;
  boxes_.OnModal("zf_qset", [&](gui::TFormDriver& u) {
    page = u.Form().Item(1040).ActivePageIndex();
    u.Click(2);
  });
  EXPECT_EQ(check("100000000000", "S\n"), "Warning Only...No reference points in current drawing...\n");
  EXPECT_EQ(page, 4);
}
