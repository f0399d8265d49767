// The opening library file, library windows and doors, and user-sized windows and doors.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "OpeningsTestSupport.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "framing/openings/da2_library.h"
#include "framing/openings/zf_awindow.h"
#include "framing/openings/zf_user_opening.h"

namespace {

class LibraryWindows : public OpeningSession {};

TEST_F(LibraryWindows, LibraryCodesAreFoundInTheirKindsSectionsOnly) {
  const da2_library library = read_da2_library("BORAL");
  ASSERT_TRUE(library.opened);
  const da2_sections aw = da2_kind_sections(library, "AW"), ad = da2_kind_sections(library, "AD");
  EXPECT_EQ(aw.heights.size(), 4u);
  EXPECT_EQ(aw.widths.size(), 2u);
  EXPECT_EQ(da2_entry_nominal(aw.heights[2]), "2113 (overall 2163)");
  struct Case {
    const da2_sections& sections;
    const char* code;
    bool found;
    double height, width;
  };
  const Case cases[] = {
      {aw, "1212", true, 1200, 1210}, {aw, "0906", true, 900, 610}, {ad, "2118", true, 2100, 1810},
      {aw, "1299", false, 0, 0},  // 99 is a door width only
      {aw, "2118", false, 0, 0},      {aw, "121", false, 0, 0},     {aw, "12120", false, 0, 0},
  };
  for (const Case& c : cases) {
    double h = 0, w = 0;
    EXPECT_EQ(da2_find_code(c.sections, c.code, h, w), c.found) << c.code;
    EXPECT_EQ(h, c.height) << c.code;
    EXPECT_EQ(w, c.width) << c.code;
  }
  EXPECT_FALSE(read_da2_library("../BORAL").opened);
  EXPECT_FALSE(read_da2_library("NONE").opened);
}

// A library cut inside its last entry ("06 610" left as "06 6": a width of 6 mm) is refused naming
// the file and the line; a line too long still ends the file, its entries before it kept.
TEST_F(LibraryWindows, ALibraryCutShortIsRefusedNamingItsFileAndLine) {
  std::ifstream in(library_ + "BORAL.da2", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(whole.substr(whole.size() - 7), "06 610\n");
  std::ofstream(library_ + "CUT.da2", std::ios::binary) << whole.substr(0, whole.size() - 3);
  const da2_library cut = read_da2_library("CUT");
  EXPECT_FALSE(cut.opened);
  EXPECT_TRUE(da2_kind_sections(cut, "TW").widths.empty());
  EXPECT_NE(said().find(library_ + "CUT.da2: the last line"), std::string::npos) << said();
  std::ofstream(library_ + "LONG.da2", std::ios::binary) << "H_AW\n12 1200\n" + std::string(3000, '1') + "\n";
  const da2_library long_line = read_da2_library("LONG");
  EXPECT_TRUE(long_line.opened);
  EXPECT_EQ(da2_kind_sections(long_line, "AW").heights, std::vector<std::string>{"12 1200"});
}

// A code given twice in one section would place the first copy's size whatever the second says;
// a section given twice would be read from both; two DEFAULT lines, one of them. Each is refused
// naming the file and both lines, and no code is found. One code in a kind's heights and widths,
// or in two kinds, is no copy.
TEST_F(LibraryWindows, ALibraryGivingAnEntryOrSectionTwiceIsRefusedNamingBothLines) {
  const std::string boral =
      "DEFAULT WINDOW \"BORAL\" 2160 25 25 25 25 0 25 2160 5 5 5 5 5 5 0 66\nH_AW\n09 900\n12 1200\n"
      "W_AW\n06 610\n12 1210\nH_AD\n21 2100\nW_AD\n12 1810\n";
  const struct {
    const char* added;  // after line 11 (the last)
    const char* said;   // empty: read
  } cases[] = {
      {"", ""},
      {"H_TW\n12 1200\n", ""},
      {"H_AW\n12 2400\n", "lines 2 and 12: the section H_AW is given twice"},
      {"W_TW\n12 610\n12 1210\n", "lines 13 and 14: the W_TW entry \"12\" is given twice"},
      {"12 2400\n", "lines 11 and 12: the W_AD entry \"12\" is given twice"},
      {"DEFAULT WINDOW \"BORAL\" 2400 25 25 25 25 0 25 2400 5 5 5 5 5 5 0 66\n",
       "lines 1 and 12: the DEFAULT line is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.added);
    h().transcript.clear();
    std::ofstream(library_ + "TWICE.da2", std::ios::binary) << boral + c.added;
    const da2_library library = read_da2_library("TWICE");
    double height = 0, width = 0;
    const bool found = da2_find_code(da2_kind_sections(library, "AW"), "1212", height, width);
    if (!*c.said) {
      EXPECT_TRUE(library.opened);
      EXPECT_TRUE(found);
      EXPECT_EQ(said().find("given twice"), std::string::npos) << said();
      continue;
    }
    EXPECT_FALSE(library.opened);
    EXPECT_FALSE(found);
    EXPECT_NE(said().find(library_ + "TWICE.da2, " + c.said), std::string::npos) << said();
  }
}

TEST_F(LibraryWindows, WindowAndDoorSizesFromTheLibraryAndTheReveals) {
  struct Case {
    zf_awindow::kind kind;
    const char* code;
    double width;
    const char* label;
    const char* head;
    const char* height;
    const char* clearance;
  };
  const Case cases[] = {
      {zf_awindow::kAluminiumWindow, "1212", 1260, "1212AW", "2160", "1250", "25"},
      {zf_awindow::kAluminiumDoor, "2118", 1860, "2118AD", "2125", "2125", "25"},
      {zf_awindow::kTimberWindow, "0906", 620, "0906TW", "2160", "910", "5"},
  };
  double y = 0;
  for (const Case& c : cases) {
    panel(0, 6000, y);
    script(std::string(c.code) + "\n1000," + std::to_string(y) + "\n5000," + std::to_string(y) + "\n<esc>\n");
    zf_awindow::run(c.kind);
    ASSERT_EQ(openings().size(), static_cast<std::size_t>(y / 1000 + 1)) << said();
    const placed_opening o = openings().back();
    EXPECT_EQ(o.width(), c.width) << c.label;
    EXPECT_EQ(o.field(0), "BORAL");
    EXPECT_EQ(o.field(1), c.label);
    EXPECT_EQ(o.field(2), c.head);
    EXPECT_EQ(o.field(3), c.height);
    EXPECT_EQ(o.field(4), c.clearance);
    y += 1000;
  }
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_EQ(registry("ASW Code"), "1212");
  EXPECT_EQ(registry("TSW Code"), "0906");
  // The window settings came from the default, with the auto insert offset added.
  EXPECT_EQ(get_record_field(layer_zero_text("window settings"), 17), "66");
}

TEST_F(LibraryWindows, SillMoreThanTwoBelowTheFloorAsksBeforePlacing) {
  panel(0, 6000);
  boxes_.answer = gui::mrNo;
  script("2106\n");  // 2113 + 50 = 2163 under the head 2160: sill -3
  zf_awindow::run(zf_awindow::kAluminiumWindow);
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0], "Sorry...The sill is below the bottom plate\nDo you wish to continue...");
  EXPECT_TRUE(openings().empty());

  boxes_.boxes.clear();
  script("2206\n1000,0\n5000,0\n<esc>\n");  // 2112 + 50 = 2162: sill -2
  zf_awindow::run(zf_awindow::kAluminiumWindow);
  EXPECT_TRUE(boxes_.boxes.empty());
  ASSERT_EQ(openings().size(), 1u);
  EXPECT_EQ(openings()[0].field(3), "2162");
}

TEST_F(LibraryWindows, CodeMissingFromItsSectionIsNotFound) {
  panel(0, 6000);
  script("1299\n");
  zf_awindow::run(zf_awindow::kAluminiumWindow);
  EXPECT_TRUE(openings().empty());
  EXPECT_NE(said().find("Sorry Opening Code Not Found or Incorrect..."), std::string::npos);
  EXPECT_EQ(registry("ASW Code"), "1299");  // stored as typed; the next pass proposes it again
}

TEST_F(LibraryWindows, MultipleFitGapInAnInchDrawing) {
  inch_drawing();
  panel(0, 200, 0, 3.5);
  // Two 1260 mm windows need 2520 + 3 x 30 = 2610 mm.
  script("1212\nM\n0,0\n" + std::to_string(2610.1 / 25.4) + ",0\n\n<esc>\n");
  zf_awindow::run(zf_awindow::kAluminiumWindow);
  ASSERT_EQ(openings().size(), 2u) << said();
  EXPECT_NEAR(openings()[0].width(), 1260 / 25.4, 1e-3);
}

class UserOpenings : public OpeningSession {};

TEST_F(UserOpenings, DoorOfTypedSize) {
  panel(0, 6000);
  script("2100\n820\n1000,0\n5000,0\n<esc>\n");
  zf_udoor::run();
  ASSERT_EQ(openings().size(), 1u) << said();
  const placed_opening o = openings()[0];
  EXPECT_EQ(o.width(), 820);
  const char* fields[] = {"User", "2100x820UD", "2100", "2100", "25", "0"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(o.field(i), fields[i]) << i;
  EXPECT_EQ(registry("UD Code"), "2100x820");
  EXPECT_EQ(registry("UD Width"), "820");
}

TEST_F(UserOpenings, WidthOutsideTheRangeIsRefused) {
  panel(0, 20000);
  script("2100\n12000\n<esc>\n");
  zf_udoor::run();
  EXPECT_TRUE(openings().empty());
  EXPECT_NE(said().find("Sorry...The Opening Width Must Be From 100 to 10000..."), std::string::npos);
  EXPECT_EQ(registry("UD Width"), "");
  EXPECT_EQ(registry("UD Code"), "");

  script("2100\n99\n900\n1000,0\n5000,0\n<esc>\n");
  zf_udoor::run();
  ASSERT_EQ(openings().size(), 1u);
  EXPECT_EQ(openings()[0].width(), 900);
  EXPECT_EQ(openings()[0].field(1), "2100x900UD");
  EXPECT_EQ(registry("UD Width"), "900");
}

TEST_F(UserOpenings, WindowSillQuestion) {
  panel(0, 6000);
  boxes_.answer = gui::mrNo;
  script("2200\n1260\n");  // sill 2160 - 2200 = -40
  zf_uwindow::run();
  EXPECT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_TRUE(openings().empty());
  boxes_.boxes.clear();
  script("2162\n1260\n1000,0\n5000,0\n<esc>\n");  // sill -2
  zf_uwindow::run();
  EXPECT_TRUE(boxes_.boxes.empty());
  ASSERT_EQ(openings().size(), 1u);
  EXPECT_EQ(openings()[0].field(1), "2162x1260UW");
  EXPECT_EQ(openings()[0].field(2), "2160");
  EXPECT_EQ(openings()[0].field(3), "2162");
}

}  // namespace
