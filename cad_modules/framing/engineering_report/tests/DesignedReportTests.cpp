// The stud design report over a wall panel designed by the stud design itself (fixture sections
// and capacities, a hand-written wall system file): every tab shows the design's own numbers.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/data_records.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"
#include "framing/engineering_report/zf_stud_eng.h"
#include "framing/regeneration/tests/fixture_sections.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/tests/SettingsTestSupport.h"
#include "gui/Headless.h"

namespace {

const char* const kStud75 = "LC 75 35 10 2 1.0 550 550";  // the stud "C15"

class DesignedReport : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    std::filesystem::copy_file(REGENERATION_DATA "/Stud.wal", library_ + "Stud.wal");
    set_layer_zero_text("panel Status", "1 1 0 1 1 1 1 EOL");
    set_layer_zero_text("zt_load_SHEET", "\"AS/NZS 4600:2005-S\" SHEET 0.5 0 0.7 0 0 2000 20 20 1 1 0 1 1 0 0 1 EOL");
  }
  // A 1000 long wall L3 whose load group holds G 2 and Q2 1 kN/m, with the stud C15.
  void add_wall() {
    sds_name ent;
    add_trace(90, ent);
    set_xdata_text(ent, panel_records::kTrace, "Stud X 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL");
    set_xdata_text(ent, panel_records::kCode, "0 2400 2400 2400 0 L 3 E C X X 0 0 1 X X 20 EOL");
    set_xdata_text(ent, panel_records::kLoad,
                   "SHEET L N2 0 \"0 0 0 2 1 0 0 0 0 0 0 0 0 0 0 0\" X 450 X 450 \"NONE\" X 0.11 0.22 0 EOL");
    set_panel_material(ent,
                       "\"BP\" \"TP\" \"HD\" \"SL\" \"NG\" \"SN\" \"C15\" \"KB\" \"SB\" \"WB\" \"BK\" \"BT\" "
                       "\"Lintel Head\" 0 \"JN\" EOL");
  }
  member_capacity_sources sources() {
    return {[this](const std::string& d) { return sections_.calculate(d); },
            [](const section_text&, const member_data&, const section_properties&, const std::string&) {
              // The section calculator's for ST75 at 2400 / 1200.
              capacity_result c{"AS-LC"};
              c.shear = 5133;
              c.tension = 43356;
              c.section_compression = 29843;
              c.member_compression = 11411;
              c.section_moment = c.section_moment_neg = 1193304;
              c.member_moment = c.member_moment_neg = 635589;
              return c;
            }};
  }
  static std::vector<std::string> row(const gui::TControl& list, int r) {
    std::vector<std::string> cells{list.Item(r).Caption};
    for (const std::string& s : list.Item(r).SubItems) cells.push_back(s);
    return cells;
  }
  fixture_sections sections_{REGENERATION_DATA "/sections.txt"};
  gui::THeadlessDriver driver_;
};

}  // namespace

// The design's spacings (worked by hand in the stud update's own tests): 725 governs, combinations
// 2925 4075 4754 4067 746 803 1810 9000; the wind 0.96 kPa over the 2400 wall, 0.6 of it for
// serviceability, at 40 m/s.
TEST_F(DesignedReport, EveryTabShowsTheDesignsOwnNumbers) {
  add_wall();
  zf_stud_eng report;
  report.capacity_sources = [this] { return sources(); };
  script("\n");  // Return at the panel prompt: every panel
  ASSERT_EQ(report.select_panels(), RTNORM);
  report.OnInitDialog();
  const gui::TControl& list = report.control(zf_stud_eng::kList);
  auto tab = [&](int i) {
    report.control(zf_stud_eng::kTabs).SetActivePageIndex(i);
    return row(list, 0);
  };
  EXPECT_EQ(tab(0), (std::vector<std::string>{"L3", "C15", "Single", "2400", "2400", "725", "600", "3", "No"}));
  EXPECT_EQ(tab(1), (std::vector<std::string>{"L3", "2.00", "1.00", "0.00", "0.00", "0.00", "0.96", "0.58", "40.00"}));
  EXPECT_EQ(tab(2), (std::vector<std::string>{"L3", "C15", "Lipped Cee", "75", "35", "10", "2.0", "1.00", "550"}));
  EXPECT_EQ(tab(3)[2], reformat_number(get_record_field(sections_.text(kStud75), 1), 2, 1));
  EXPECT_EQ(tab(4)[4], "29843");
  EXPECT_EQ(tab(5), (std::vector<std::string>{"L3", "2925", "4075", "4754", "4067", "746", "803", "1810", "9000"}));
  // What sheet E prints: the check line of the stud at 600.
  ASSERT_EQ(report.stud_checks.size(), 1u);
  EXPECT_EQ(get_record_field(report.stud_checks[0], 24), "Pass");
  EXPECT_EQ(list.ListColumns().size(), 9u);
  EXPECT_EQ(tab(6)[3], "AS/NZS 4600:2005-S");
  EXPECT_EQ(driver_.Report(), "");
}
