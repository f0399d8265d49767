// The cutting lists of panel sheets against the host in-process: the sheets are written by ezdxf
// at test time (data/make_cut_sheets.py) and the lists are read back by ezdxf from the saved
// drawing (data/read_cut_lists.py). Positions and the weight are worked by hand from the fixture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "framing/panel_detailing/zf_panel_list.h"
#include "host/DrawingIo.h"
#include "testing/RunCommand.h"

namespace {

class CuttingList : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    dir_ = ::testing::TempDir() + "/cutting-list-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    HostSession::TearDown();
  }
  static std::string python(const std::string& script, const std::string& args) {
    return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
  }
  void open_sheets(const std::string& options = "") {
    const std::string path = dir_ + "sheets.dxf";
    ASSERT_EQ(python("make_cut_sheets.py", "'" + path + "' " + options), "");
    h().open_drawing(path);
  }
  void centre_on(const char* point) { sds_command(RTSTR, "zoom", RTSTR, "c", RTSTR, point, RTREAL, 10.0, 0); }
  std::string saved_lists() {
    const std::string path = dir_ + "saved.dxf";
    host::save_drawing(h().drawing(), path);
    return python("read_cut_lists.py", "'" + path + "'");
  }
  std::string said() { return h().transcript.text(); }
  std::string dir_;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// View 1, text height T = 50, window (0, 0)-(10000, 6000) less 25 on each side: R = 9975,
// Y = 5975. Lines (sorted): C89 2400 x3 (the "c89" joins the first), C89 900 x1, P89 3000 x1,
// then the parts Bolt 2 + 3 + 5 = 10 and Strap 4. Character 0.9 T = 45; widths: name 5 (Strap)
// = 225, length 4 = 180, count 1 = 45, total 225 + 180 + 45 + 6 x 45 = 720. H = (5 + 0.25) x 75
// = 393.75, so the box bottom is 5975 - 100 - 393.75 = 5481.25. Rows from 5825 down by 75;
// name at 9255 + 50, lengths right at 9975 - 50 - 225 = 9700, counts right at 9925.
// Weight: 3 x 2400 x 1.5 + 900 x 1.5 + 3000 x 2.0 = 18150 kg mm/m, x 0.001 = 18.15 -> 18 kg.
TEST_F(CuttingList, ListOfTheSheetUnderTheViewCentreReplacesItsOldOne) {
  open_sheets();
  zf_panel_list().build_parts_list();
  const std::string lists = saved_lists();
  const std::string expected =
      "box 61 0 9975.00,5975.00 9255.00,5975.00 9255.00,5481.25 9975.00,5481.25 9975.00,5975.00 9975.00,5875.00 "
      "9255.00,5875.00 1\n"
      "text 61 1 2 50.000 9615.00,5925.00 '%%uPanel Cutting List' 1\n"
      "text 61 0 2 50.000 9305.00,5825.00 'C89' 1\n"
      "text 61 2 2 50.000 9700.00,5825.00 '2400' 1\n"
      "text 61 2 2 50.000 9925.00,5825.00 '3' 1\n"
      "text 61 0 2 50.000 9305.00,5750.00 'C89' 1\n"
      "text 61 2 2 50.000 9700.00,5750.00 '900' 1\n"
      "text 61 2 2 50.000 9925.00,5750.00 '1' 1\n"
      "text 61 0 2 50.000 9305.00,5675.00 'P89' 1\n"
      "text 61 2 2 50.000 9700.00,5675.00 '3000' 1\n"
      "text 61 2 2 50.000 9925.00,5675.00 '1' 1\n"
      "text 61 0 2 50.000 9305.00,5600.00 'Bolt' 1\n"
      "text 61 2 2 50.000 9700.00,5600.00 '10' 1\n"
      "text 61 0 2 50.000 9305.00,5525.00 'Strap' 1\n"
      "text 61 2 2 50.000 9700.00,5525.00 '4' 1\n"
      "text 61 0 2 50.000 9305.00,5450.00 'Panel Weight 18kg' 1\n";
  // The old list of view 1 is gone; the note without the marker and view 3's list stay.
  EXPECT_TRUE(has(lists, expected)) << lists;
  EXPECT_FALSE(has(lists, "'old ")) << lists;
  EXPECT_TRUE(has(lists, "'note' -")) << lists;
  EXPECT_TRUE(has(lists, "'stale 3'")) << lists;
  EXPECT_TRUE(has(lists, "audit errors 0\n")) << lists;

  // Again: the list is replaced, not piled up.
  zf_panel_list().build_parts_list();
  const std::string again = saved_lists();
  EXPECT_EQ(again, lists);
}

// A sheet of parts only (view 3): box, heading, the part row and a weight of 0 kg; widths 225,
// 45 and 45, total 585, so the name stands at 9975 - 585 + 50 = 9440 and the quantity right at
// 9975 - 50 - 90 = 9835, on the row 15975 - 3 x 50. A centre outside every numbered view
// changes nothing, and so does one in view 3 while there is no view 2: the search for the view
// under the centre ends at the first missing number.
TEST_F(CuttingList, PartsOnlyAndNoSheetUnderTheCentre) {
  open_sheets();
  centre_on("5000,13000");
  zf_panel_list().build_parts_list();
  EXPECT_TRUE(has(saved_lists(), "'stale 3'"));
  open_sheets("view2");
  centre_on("40000,40000");
  zf_panel_list().build_parts_list();
  const std::string before = saved_lists();
  EXPECT_TRUE(has(before, "'old 0'") && has(before, "'stale 3'")) << before;
  EXPECT_FALSE(has(before, "Cutting List")) << before;

  centre_on("5000,13000");
  zf_panel_list().build_parts_list();
  const std::string lists = saved_lists();
  EXPECT_FALSE(has(lists, "'stale 3'")) << lists;
  EXPECT_TRUE(has(lists, "'old 0'")) << lists;
  for (const char* line :
       {"'%%uPanel Cutting List' 1\n", "'Strap' 1\n", "2 2 50.000 9835.00,15825.00 '1' 1\n", "'Panel Weight 0kg' 1\n"})
    EXPECT_TRUE(has(lists, line)) << line << "\n" << lists;
}

// Updating all lists walks the views from "1" up to the first missing number.
TEST_F(CuttingList, UpdateAllStopsAtTheFirstMissingViewNumber) {
  open_sheets();
  zf_panel_list().update_all_lists();
  const std::string lists = saved_lists();
  EXPECT_TRUE(has(lists, "'Panel Weight 18kg'")) << lists;
  EXPECT_TRUE(has(lists, "'stale 3'")) << lists;
  const std::string out = said();
  EXPECT_TRUE(
      has(out, "\nUpdating All Lists...Please Wait...\n\nUpdating View 1...\n\nUpdating Lists Now Complete...\n"))
      << out;
}

// A view whose members are all gone loses its old list and the walk goes on to the next view.
TEST_F(CuttingList, UpdateAllGoesOnPastAViewWithoutMembers) {
  open_sheets("view2");
  zf_panel_list().update_all_lists();
  const std::string lists = saved_lists();
  EXPECT_FALSE(has(lists, "'stale 2'")) << lists;
  EXPECT_FALSE(has(lists, "'stale 3'")) << lists;
  EXPECT_TRUE(has(lists, "9440.00,15825.00 'Strap' 1\n")) << lists;
  EXPECT_FALSE(has(lists, "25825.00")) << "no list for the empty view\n" << lists;
  const std::string out = said();
  EXPECT_TRUE(has(out, "\nUpdating View 1...\n\nUpdating View 3...\n\nUpdating Lists Now Complete...\n")) << out;
  EXPECT_FALSE(has(out, "Updating View 2")) << out;
}

// An inch drawing: the lengths are collected in millimetres and shown as inch lengths, the part
// quantities stay counts, and the weight is in pounds: 18.15 kg / 0.4535924 = 40.01 -> 40 lbs.
TEST_F(CuttingList, InchDrawingShowsInchLengthsAndPounds) {
  open_sheets("inch");
  zf_panel_list().build_parts_list();
  const std::string lists = saved_lists();
  // Inch lengths are shown to 1/64: 2400 mm = 94.488 in = 7 ft 10.488 in, 0.488 x 64 = 31.2.
  for (const char* line : {"'Panel Weight 40lbs'", "'Bolt' 1\n", "'10' 1\n", "'%%uPanel Cutting List'"})
    EXPECT_TRUE(has(lists, line)) << line << "\n" << lists;
  EXPECT_TRUE(has(lists, "'7\\'-10 31/64\"' 1\n")) << lists;
  EXPECT_FALSE(has(lists, "'old ")) << lists;
}

// A sheet's records are read whole: a part's quantity "4O" or "1,5", a part record given twice or
// a member's mass per metre "1.5kg" is refused naming the entity or the line, and no list is drawn
// (the old one stays); "X" for a mass the library does not set weighs nothing.
TEST_F(CuttingList, ADamagedSheetRecordIsRefusedAndDrawsNoList) {
  const struct {
    const char* damage;
    const char* said;
  } cases[] = {
      {"quantity=4O", "the \"detail part\" record has a field 5 (quantity, \"4O\") that is no number"},
      {"quantity=1,5", "the \"detail part\" record has a field 5 (quantity, \"1,5\") that is no number"},
      {"part-twice", "the \"detail part\" record is given twice"},
      {"mass=1.5kg", "field 3 (\"1.5kg\") is no number"},
      {"mass=X", nullptr},
  };
  for (const auto& c : cases) {
    open_sheets(c.damage);
    std::string said;
    try {
      zf_panel_list().build_parts_list();
    } catch (const record_error& e) {
      said = e.what();
    }
    const std::string lists = saved_lists();
    if (!c.said) {
      EXPECT_EQ(said, "") << c.damage;
      // 3 x 2400 x 1.5 + 3000 x 2.0 = 16800 kg mm/m, 16.8 -> 17 kg: the 900 stud weighs nothing.
      EXPECT_TRUE(has(lists, "'Panel Weight 17kg' 1\n")) << lists;
      continue;
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << c.damage << ": " << said;
    EXPECT_TRUE(has(lists, "'old 0'")) << c.damage << "\n" << lists;
    EXPECT_FALSE(has(lists, "Cutting List")) << c.damage << "\n" << lists;
  }
}
