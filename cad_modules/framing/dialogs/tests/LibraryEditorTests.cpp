// The library editors of the wall system file against the host in-process: what each stores in
// the file (to the byte), what it shows again, what it refuses, and the detail drawings written
// into the block folder, read back by an independent DXF reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/views/view_helpers.h"
#include "framing/dialogs/af_add_dwg.h"
#include "framing/dialogs/zf_add_beam.h"
#include "framing/dialogs/zf_add_member.h"
#include "framing/dialogs/zf_add_post.h"
#include "framing/dialogs/zf_add_snx.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/tests/SettingsTestSupport.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "testing/FileSizeLimit.h"
#include "testing/RunCommand.h"

namespace pr = panel_records;
using gui::TFormDriver;

namespace {

const std::string kSeeded =
    "[POST DATA]\r\n"
    "POST 90 3000 90 S \"90 x 90 x 2.5 SHS\" \"NA\" 6.704 RL HEIGHT LABEL BB TB ENDP\r\n"
    "POST 75 3000 75 S \"75 x 75 x 2.5 SHS\" \"NA\" 5.566 RL HEIGHT LABEL BB TB ENDP\r\n"
    "POST 65 3000 65 S \"65 x 65 x 2.5 SHS\" \"NA\" 4.780 RL HEIGHT LABEL BB TB ENDP\r\n";

// A hand-made system file of tests/data.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(MV_TEST_DATA_DIR "/") + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> items(const TFormDriver& u, const char* id) {
  std::vector<std::string> out;
  for (const gui::TItem& i : u[id].Items()) out.push_back(i.Caption);
  return out;
}

class LibraryEditor : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    set_layer_zero_text(pr::kTrace, "Sys Sys 75 75 7500 0 1 1 1 1 1 10 X 100 100 EOL");
    write_setting("Zeltseries", "block path", library_ + "blocks");
    set_sysvar_integer("luprec", 0);
  }
  std::string transcript() { return h().transcript.text(); }
  std::string block_file(const std::string& name) { return library_ + "blocks/zeltwall/" + name; }
  gui::THeadlessDriver driver_;
};

}  // namespace

TEST_F(LibraryEditor, PostLibrarySeedsItsDefaultsOnceAndShowsEach) {
  write_file("Sys", "BEAM \"B1\" x\r\n");
  std::vector<std::vector<std::string>> shown;
  for (int run = 0; run < 2; ++run) {
    driver_.OnModal("zf_add_post", [&](TFormDriver& u) {
      shown.push_back(items(u, "1033"));
      for (const char* post : {"65 x 65 x 2.5 SHS", "90 x 90 x 2.5 SHS"}) {
        u.Choose("1033", post);
        shown.push_back({u["1000"].Text(), u["1003"].Text(), u["1006"].Text(), u["1012"].Text(), u["1001"].Text(),
                         u["1007"].Text()});
      }
      u.Click(zf_add_post::kClose);
    });
    zf_add_post::run_paneladdpost();
  }
  EXPECT_EQ(file_bytes("Sys"), "BEAM \"B1\" x\r\n" + kSeeded);
  const std::vector<std::string> names{"65 x 65 x 2.5 SHS", "75 x 75 x 2.5 SHS", "90 x 90 x 2.5 SHS"};
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0], names);  // sorted, not in file order
  EXPECT_EQ(shown[1], (std::vector<std::string>{"65 x 65 x 2.5 SHS", "65", "65", "Square", "NA", "4.780"}));
  EXPECT_EQ(shown[2], (std::vector<std::string>{"90 x 90 x 2.5 SHS", "90", "90", "Square", "NA", "6.704"}));
  EXPECT_EQ(shown[3], names);
  EXPECT_EQ(driver_.Report(), "");
}

// Sizes typed in the drawing's units are stored in millimetres and kilograms; a stored name moves
// directly below the header; what a one-line record cannot hold is replaced.
TEST_F(LibraryEditor, PostLibraryStoresMetricRecordsBelowItsHeader) {
  write_file("Sys", kSeeded + "POST 1 3000 1 S \"Old Post\" \"X\" 1 0 3000 LABEL BB TB ENDP\r\nEND\r\n");
  struct Case {
    const char *what, *lunits, *name, *width, *weight, *shape, *record;
  };
  const Case cases[] = {
      {"imperial", "4", "Old Post", "3-1/2\"", "10", "Round",
       "POST 89 3000 89 R \"Old Post\" \"P'1\" 4.536 0 3000 LABEL BB TB ENDP"},
      {"decimal", "2", "New\r\nPost \"A\"", "100", "7.25", "Rectangular",
       "POST 100 3000 100 RE \"New  Post 'A'\" \"P'1\" 7.250 0 3000 LABEL BB TB ENDP"},
  };
  for (const Case& c : cases) {
    set_sysvar_integer("lunits", std::stoi(c.lunits));
    std::vector<std::string> after;
    driver_.OnModal("zf_add_post", [&](TFormDriver& u) {
      u.Type("1000", c.name).Type("1001", "P\"1").Type("1003", c.width).Type("1006", c.width).Type("1007", c.weight);
      u.Click(zf_add_post::kShapeButton);
      if (c.lunits[0] == '2')
        u.Focus("1007").Key(gui::VK_RETURN);  // Enter stores
      else
        u.Click(zf_add_post::kAdd);
      after = {u["1000"].Text(), u["1003"].Text()};
      u.Click(zf_add_post::kClose);
    });
    driver_.OnModal("zj_options", [&](TFormDriver& o) { o.Choose("1033", c.shape).Click(1); });
    zf_add_post::run_paneladdpost();
    const std::vector<std::string> lines = read_lines("Sys").lines;
    ASSERT_GE(lines.size(), 2u) << c.what;
    EXPECT_EQ(lines[1], c.record) << c.what;
    EXPECT_EQ(after, (std::vector<std::string>{"", ""})) << c.what;
  }
  EXPECT_EQ(read_lines("Sys").lines.size(), 7u);  // the old post was replaced, not doubled
  EXPECT_NE(transcript().find("\nItem added To Data File...\n"), std::string::npos);
}

TEST_F(LibraryEditor, PostLibraryRefusesIncompleteOrUnreadableEntriesAndDeletesByName) {
  write_file("Sys", kSeeded);
  driver_.OnModal("zf_add_post", [&](TFormDriver& u) {
    u.Type("1000", "P9").Type("1001", "N").Type("1003", "90").Type("1006", "90").Type("1007", "1");
    u.Click(zf_add_post::kAdd);                      // a name of two characters
    u.Type("1000", "P99").Click(zf_add_post::kAdd);  // no shape
    u.Click(zf_add_post::kShapeButton).Type("1003", "wide").Click(zf_add_post::kAdd);
    u.Choose("1033", "75 x 75 x 2.5 SHS").Click(zf_add_post::kDelete).Click(zf_add_post::kClose);
  });
  driver_.OnModal("zj_options", [&](TFormDriver& o) { o.Choose("1033", "Square").Click(1); });
  zf_add_post::run_paneladdpost();
  EXPECT_EQ(file_bytes("Sys"),
            "[POST DATA]\r\n"
            "POST 90 3000 90 S \"90 x 90 x 2.5 SHS\" \"NA\" 6.704 RL HEIGHT LABEL BB TB ENDP\r\n"
            "POST 65 3000 65 S \"65 x 65 x 2.5 SHS\" \"NA\" 4.780 RL HEIGHT LABEL BB TB ENDP\r\n");
  EXPECT_NE(transcript().find("\nItem Deleted From Data File...\n"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

// A file giving a post twice, which the settings page and the readers refuse, takes no post: the
// refusal names the file and both lines and the file keeps its bytes; the intact file takes it.
TEST_F(LibraryEditor, PostLibraryAddsNothingToAFileGivingARecordTwice) {
  const std::string twice =
      kSeeded + "POST 75 3000 75 S \"75 x 75 x 2.5 SHS\" \"NA\" 5.566 RL HEIGHT LABEL BB TB ENDP\r\n";
  for (const std::string& text : {kSeeded, twice}) {
    write_file("Sys", text);
    driver_.OnModal("zf_add_post", [&](TFormDriver& u) {
      u.Type("1000", "P100").Type("1001", "N").Type("1003", "100").Type("1006", "100").Type("1007", "7");
      u.Click(zf_add_post::kShapeButton).Click(zf_add_post::kAdd).Click(zf_add_post::kClose);
    });
    driver_.OnModal("zj_options", [&](TFormDriver& o) { o.Choose("1033", "Square").Click(1); });
    zf_add_post::run_paneladdpost();
    if (text == kSeeded) {
      EXPECT_NE(file_bytes("Sys").find("\"P100\""), std::string::npos) << file_bytes("Sys");
      continue;
    }
    EXPECT_EQ(file_bytes("Sys"), twice);
    EXPECT_NE(transcript().find("\"P100\" was not stored: "), std::string::npos) << transcript();
    EXPECT_NE(transcript().find(", lines 3 and 5: the POST record \"75 x 75 x 2.5 SHS\" is given twice..."),
              std::string::npos)
        << transcript();
  }
  EXPECT_EQ(driver_.Report(), "");
}

// On a disk that fills up the post is not stored: the cause is named and the file keeps its bytes.
TEST_F(LibraryEditor, PostLibraryOnAFullDiskNamesTheCauseAndKeepsTheFile) {
  std::string padded = kSeeded;
  for (int i = 0; padded.size() < 6000; ++i) padded += "BEAM \"B" + std::to_string(i) + "\" x\r\n";
  write_file("Sys", padded);
  // Files of this process may not grow beyond 4 KB while the post is stored: as a disk that fills
  // up while the file is written.
  driver_.OnModal("zf_add_post", [&](TFormDriver& u) {
    u.Type("1000", "P100").Type("1001", "N").Type("1003", "100").Type("1006", "100").Type("1007", "7");
    u.Click(zf_add_post::kShapeButton);
    {
      const testing_support::ScopedFileSizeLimit full(4096);
      ASSERT_TRUE(full.Set());
      u.Click(zf_add_post::kAdd);
    }
    u.Click(zf_add_post::kClose);
  });
  driver_.OnModal("zj_options", [&](TFormDriver& o) { o.Choose("1033", "Square").Click(1); });
  zf_add_post::run_paneladdpost();
  EXPECT_EQ(file_bytes("Sys"), padded);
  EXPECT_NE(transcript().find("\"P100\" was not stored: the wall system file \"Sys\" cannot be rewritten ("),
            std::string::npos)
      << transcript();
  EXPECT_NE(transcript().find("Sys.wal: File too large)"), std::string::npos) << transcript();
}

// The library's first use on a full disk: the header and the default posts cannot be written, which
// is told with its cause as the library opens, and a post added is refused for that cause, never
// for a header the file "has no" line of.
TEST_F(LibraryEditor, PostLibraryFirstUsedOnAFullDiskNamesTheCause) {
  std::string padded;
  for (int i = 0; padded.size() < 6000; ++i) padded += "BEAM \"B" + std::to_string(i) + "\" x\r\n";
  write_file("Sys", padded);
  driver_.OnModal("zf_add_post", [&](TFormDriver& u) {
    u.Type("1000", "P100").Type("1001", "N").Type("1003", "100").Type("1006", "100").Type("1007", "7");
    u.Click(zf_add_post::kShapeButton);
    u.Click(zf_add_post::kAdd);
    u.Click(zf_add_post::kClose);
  });
  driver_.OnModal("zj_options", [&](TFormDriver& o) { o.Choose("1033", "Square").Click(1); });
  {
    const testing_support::ScopedFileSizeLimit full(4096);
    ASSERT_TRUE(full.Set());
    zf_add_post::run_paneladdpost();
  }
  EXPECT_EQ(file_bytes("Sys"), padded);
  EXPECT_NE(transcript().find("The wall system file \"Sys\" cannot be rewritten ("), std::string::npos) << transcript();
  EXPECT_NE(transcript().find("\"P100\" was not stored: the wall system file \"Sys\" cannot be rewritten ("),
            std::string::npos)
      << transcript();
  EXPECT_EQ(transcript().find("has no [POST DATA] line"), std::string::npos) << transcript();
}

// The detail is cut out at the command line after the dialog closes: scaled to millimetres, written
// below the block folder, and recorded below the header that opening the library added.
TEST_F(LibraryEditor, DetailFromAnImperialDrawingIsStoredInMillimetres) {
  write_file("Sys", "BUILD_SETTINGS x\r\nCON_DWG \"d1\" \"old\"\r\n");
  set_sysvar_integer("lunits", 4);
  const sds_point a = {0, 0, 0}, b = {10, 0, 0};
  sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
  driver_.OnModal("af_add_dwg", [&](TFormDriver& u) {
    EXPECT_EQ(items(u, "1015"), std::vector<std::string>{"d1"});
    u.Type("1002", "D1").Type("1001", "Two\r\nlines \"quoted\"").Click("1004").Click(af_add_dwg::kAdd);
  });
  script("all\n\n5,5\n");
  af_add_dwg::run_paneladddetail();
  EXPECT_EQ(file_bytes("Sys"), "BUILD_SETTINGS x\r\n[DETAIL DWG]\r\nFAB_DWG \"D1\" \"Two  lines 'quoted'\"\r\n");
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_lines.py '" +
                                           block_file("D1.dxf") + "' 2>&1"),
            "line 254.000\n");
  EXPECT_NE(transcript().find("\nDetail Added to Library...\n"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

// Names that could leave the drawing folder are refused when typed and never reach a file when
// they come from a shared file; Delete takes every record of the name in any letter case.
TEST_F(LibraryEditor, DetailNamesStayInsideTheDrawingFolder) {
  const std::string header = "[DETAIL DWG]\r\n";
  write_file("Sys", header + "CON_DWG \"../evil\" \"x\"\r\nCON_DWG \"Good\" \"g\"\r\nFAB_DWG \"GOOD\" \"g2\"\r\n");
  std::filesystem::create_directories(block_file(""));
  for (const std::string& f : {library_ + "blocks/evil.dxf", block_file("GOOD.dxf"), block_file("Good.dxf")})
    std::ofstream(f) << "0\nEOF\n";
  const sds_point a = {0, 0, 0}, b = {10, 0, 0};
  sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
  const struct {
    const char *name, *description, *message;
  } refused[] = {{"../x", "Up a folder", "Sorry...Drawing name \"../x\" refused"},
                 {"D", "One letter", "\nSorry Data Incomplete..."}};
  for (const auto& c : refused) {
    driver_.OnModal("af_add_dwg", [&](TFormDriver& u) {
      u.Type("1002", c.name).Type("1001", c.description).Click(af_add_dwg::kAdd);
    });
    script("all\n\n0,0\n");
    af_add_dwg::run_paneladddetail();
    EXPECT_NE(transcript().find(c.message), std::string::npos) << c.name;
  }
  driver_.OnModal("af_add_dwg", [&](TFormDriver& u) {
    u.Choose("1015", "../evil").Click(af_add_dwg::kDelete);
    u.Type("1002", "Other").Choose("1015", "GOOD").Click(af_add_dwg::kDelete);
    EXPECT_TRUE(items(u, "1015").empty());
    EXPECT_EQ(u["1002"].Text(), "");
    u.Click(af_add_dwg::kClose);
  });
  af_add_dwg::run_paneladddetail();
  EXPECT_EQ(file_bytes("Sys"), header);
  EXPECT_TRUE(std::filesystem::exists(library_ + "blocks/evil.dxf"));
  EXPECT_FALSE(std::filesystem::exists(block_file("GOOD.dxf")));
  EXPECT_TRUE(std::filesystem::exists(block_file("Good.dxf")));  // another name's drawing
  EXPECT_FALSE(std::filesystem::exists(library_ + "x.dxf"));
  EXPECT_EQ(driver_.Report(), "");
}

// The first record of a name is shown; a store replaces every record of the name (not of another
// letter case) directly below the first beam header; the defaults fill empty fields.
TEST_F(LibraryEditor, BeamLibraryShowsStoresAndDeletesBeams) {
  write_file("Sys", fixture("beams.wal"));
  std::vector<std::string> listed, shown;
  bool add_at_start = true, delete_at_start = true;
  gui::TColor text = 0, ground = 0;
  driver_.OnModal("zf_add_beam", [&](TFormDriver& u) {
    auto& d = static_cast<zf_add_beam&>(u.Form());
    listed = items(u, "1033");
    add_at_start = u["1"].Enabled();
    delete_at_start = u["1031"].Enabled();
    u.Choose("1033", "LB 200").DblClick("1033");
    shown = {u["1002"].Text(), u["1003"].Text(), u["1004"].Text(), u["1005"].Text(),
             u["1051"].Text(), u["1008"].Text(), u["1007"].Text()};
    u.Type("1003", "300").Click("1107");  // the colour dialog answers 3
    text = d.coloured(zf_add_beam::kHeight).text_colour();
    ground = static_cast<const CHMXEdit&>(d.coloured(zf_add_beam::kColour)).back_colour();
    u.Click(zf_add_beam::kAdd);
    u.Type("1001", "New \"Big\"").Type("1002", "ab").Type("1003", "400").Type("1004", "90");
    u.Type("1008", "Two\r\nlines").Choose("1051", "Webbed").Click(zf_add_beam::kAdd);
    u.Choose("1033", "lb 200").DblClick("1033").Click(zf_add_beam::kDelete);
    EXPECT_EQ(u["1001"].Text(), "");
    u.Click(zf_add_beam::kClose);
  });
  script("3\n");
  zf_add_beam::show_editor();
  EXPECT_EQ(listed, (std::vector<std::string>{"LB 200", "LB 200", "lb 200"}));
  EXPECT_FALSE(add_at_start);
  EXPECT_FALSE(delete_at_start);
  EXPECT_EQ(shown, (std::vector<std::string>{"P-1", "200", "75", "10", "Lipped Cee", "Old note", "5"}));
  EXPECT_EQ(text, gui::RGB(0, 0, 255));
  EXPECT_EQ(ground, colour_index_to_rgb("3"));
  EXPECT_EQ(file_bytes("Sys"), fixture("beams_stored.wal"));
  EXPECT_NE(transcript().find("\nItem Added to Data File...\n"), std::string::npos);
  EXPECT_NE(transcript().find("\nItem Deleted From Data File...\n"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

// Lengths typed in feet and inches are stored in millimetres with the drawing's decimals and shown
// again in feet and inches; another system shows its own beams.
TEST_F(LibraryEditor, BeamLibraryConvertsImperialLengthsAndSwitchesSystems) {
  set_sysvar_integer("lunits", 4);
  set_sysvar_integer("luprec", 1);
  write_file("Sys", "[BEAM LIST]\r\n");
  write_file("Other",
             "[BEAM LIST]\r\nBEAM \"Other beam\" \"None\" 100 50 0 \"RHS\" \"None\" \"None\" 0 \"Other\" 2440 1\r\n");
  std::vector<std::string> shown, other;
  driver_.OnModal("zf_add_beam", [&](TFormDriver& u) {
    u.Type("1001", "Imperial").Type("1003", "1'2\"").Type("1004", "3-1/2\"").Type("1005", "1/2\"");
    u.Choose("1051", "Zed").Click(zf_add_beam::kAdd);
    u.Choose("1033", "Imperial").DblClick("1033");
    shown = {u["1003"].Text(), u["1004"].Text(), u["1005"].Text()};
    u.Choose("1050", "Other");
    other = items(u, "1033");
    other.push_back(u["1001"].Text());
    u.Click(zf_add_beam::kClose);
  });
  zf_add_beam::show_editor();
  EXPECT_EQ(read_lines("Sys").lines.at(1),
            "BEAM \"Imperial\" \"None\" 355.6 88.9 12.7 \"Zed\" \"None\" \"None\" 0 \"Sys\" 2440 122");
  EXPECT_EQ(shown, (std::vector<std::string>{"1'-2\"", "3 1/2\"", "1/2\""}));
  EXPECT_EQ(other, (std::vector<std::string>{"Other beam", ""}));
  EXPECT_EQ(driver_.Report(), "");
}

// The System and Type lists are made as they open: a system file added while the dialog is open
// is listed then, the box keeps its system, and opening the types marks the type as changed.
TEST_F(LibraryEditor, BeamAndNogginSystemListsAreMadeAsTheyOpen) {
  write_file("Sys", fixture("beams.wal"));
  std::vector<std::string> before, after, types;
  std::string system;
  bool add_before = true, add_after = false;
  gui::TColor type_colour = 0;
  driver_.OnModal("zf_add_beam", [&](TFormDriver& u) {
    auto& d = static_cast<zf_add_beam&>(u.Form());
    write_file("Later", "[BEAM LIST]\r\n");
    before = items(u, "1050");
    u.DropDown("1050");
    after = items(u, "1050");
    system = u["1050"].Text();
    add_before = u["1"].Enabled();
    u.DropDown("1051");
    types = items(u, "1051");
    type_colour = d.coloured(zf_add_beam::kType).text_colour();
    add_after = u["1"].Enabled();
    u.Click(zf_add_beam::kClose);
  });
  zf_add_beam::show_editor();
  EXPECT_EQ(std::count(before.begin(), before.end(), "Later"), 0);
  EXPECT_EQ(std::count(after.begin(), after.end(), "Later"), 1);
  EXPECT_EQ(system, "Sys");
  EXPECT_FALSE(add_before);
  EXPECT_EQ(types, (std::vector<std::string>{"Lipped Cee", "Open Cee", "RHS", "Boxspan", "Universal Beam", "Zed",
                                             "Channel", "Webbed"}));
  EXPECT_EQ(type_colour, gui::RGB(0, 0, 255));
  EXPECT_TRUE(add_after);

  std::vector<std::string> noggin_systems;
  driver_.OnModal("zf_add_snx", [&](TFormDriver& u) {
    write_file("Latest", "[SPECIAL DWG]\r\n");
    u.DropDown("1050");
    noggin_systems = items(u, "1050");
    system = u["1050"].Text();
    u.Click(zf_add_snx::kClose);
  });
  zf_add_snx::show_editor();
  EXPECT_EQ(std::count(noggin_systems.begin(), noggin_systems.end(), "Latest"), 1);
  EXPECT_EQ(system, "Sys");
  EXPECT_EQ(driver_.Report(), "");
}

// Nothing is lost to a refused store: a file without a beam header keeps its record of the name,
// incomplete entries and lengths that do not read store nothing.
TEST_F(LibraryEditor, BeamLibraryRefusalsLeaveTheFileAsItWas) {
  const std::string file = "BEAM \"Keep me\" \"None\" 100 50 0 \"RHS\" \"None\" \"None\" 0 \"Sys\" 2440 1\r\n";
  write_file("Sys", file);
  const struct {
    const char *name, *height, *message;
  } cases[] = {{"Keep me", "200", "has no [BEAM LIST] line"},
               {"AB", "200", "\nSorry...Data Incomplete..."},
               {"Keep me", "tall", "\nSorry...Height, width and clearance must be lengths..."}};
  for (const auto& c : cases) {
    std::string clearance;
    driver_.OnModal("zf_add_beam", [&](TFormDriver& u) {
      u.Type("1001", c.name).Type("1003", c.height).Type("1004", "50").Choose("1051", "RHS").Click(zf_add_beam::kAdd);
      clearance = u["1005"].Text();
      u.Click(zf_add_beam::kClose);
    });
    zf_add_beam::show_editor();
    EXPECT_EQ(file_bytes("Sys"), file) << c.message;
    EXPECT_NE(transcript().find(c.message), std::string::npos) << c.message;
    EXPECT_EQ(clearance, "0") << c.message;  // the defaults are shown whether or not the check passed
  }
  EXPECT_EQ(transcript().find("Item Added"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

// Every store and delete gathers the materials below the header, the stored one last; sizes stay
// as typed, a colour letter is shown and stored as its number, and a profile code of the record's
// own is kept.
TEST_F(LibraryEditor, MemberLibraryGathersItsRecordsBelowTheHeader) {
  write_setting("Zeltwall", "zf_frame", "Sys 1 2 EOL");
  write_file("Sys", fixture("materials.wal"));
  std::vector<std::string> listed, shown, track;
  driver_.OnModal("zf_add_member", [&](TFormDriver& u) {
    listed = items(u, "1033");
    u.Choose("1033", "Stud 89").DblClick("1033");
    shown = {u["1014"].Text(), u["1000"].Text(), u["1001"].Text(), u["1012"].Text(),
             u["1003"].Text(), u["1006"].Text(), u["1007"].Text(), u["1008"].Text()};
    u.Click(zf_add_member::kAdd);
    u.Choose("1033", "Track").DblClick("1033");
    track = {u["1012"].Text(), u["1003"].Text()};
    u.Click(zf_add_member::kAdd);
    u.Type("1000", "Plate").Type("1003", "92").Type("1006", "32").Click(zf_add_member::kProfileButton);
    u.Click(zf_add_member::kColourButton).Click(zf_add_member::kAdd);
    u.Choose("1033", "Old").Click(zf_add_member::kDelete).Click(zf_add_member::kClose);
  });
  driver_.OnModal("zj_options", [&](TFormDriver& o) { o.Choose("1033", "Open Cee").Click(1); });
  script("5\n");
  zf_add_member::run_paneladdmaterial();
  EXPECT_EQ(listed, (std::vector<std::string>{"Old", "Stud 89", "Track"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"Sys", "Stud 89", "S89", "Lipped Cee", "89", "41", "0.95", "140"}));
  EXPECT_EQ(track, (std::vector<std::string>{"12", "3-1/2\""}));
  EXPECT_EQ(file_bytes("Sys"), fixture("materials_stored.wal"));
  EXPECT_EQ(transcript().find("Item"), std::string::npos);  // no prompts
  EXPECT_EQ(driver_.Report(), "");
}

// Refused entries and a file that cannot be read whole store nothing; with two headers the block
// is written once; a system without a file gets one holding the header.
TEST_F(LibraryEditor, MemberLibraryRefusalsAndDamagedFiles) {
  const std::string header = "[AVAILABLE MATERIALS]\r\n", stud = "AVAILABLE_MATERIAL 89 41 \"None\" A \"Stud\" 1 1\r\n";
  const struct {
    const char *file, *height, *width, *message, *after;
  } cases[] = {
      {"one", "89", "4", "\nSorry...Data Incomplete...", nullptr},
      {"blank", "3 1/2\"", "41", "\nSorry...Sizes and weight must be written without blanks...", nullptr},
      {"long", "89", "41", "cannot be rewritten", nullptr},
      // Cut inside its record: the editor says so on opening and lists nothing from it.
      {"cut", "89", "41", "cut.wal: the last line (line 2) has no line end", nullptr},
      {"two", "89", "41", "",
       "[AVAILABLE MATERIALS]\r\nAVAILABLE_MATERIAL 89 41 \"None\" A \"Stud\" 9 1\r\n"
       "[AVAILABLE MATERIALS]\r\n"},
  };
  for (const auto& c : cases) {
    const std::string name = c.file;
    const std::string before = name == "long"  ? header + stud + std::string(2000, 'x') + "\r\n"
                               : name == "two" ? header + stud + header
                               : name == "cut" ? header + stud.substr(0, 20)
                                               : header + stud;
    write_setting("Zeltwall", "zf_frame", name);
    write_file(name, before);
    std::string kept;
    driver_.OnModal("zf_add_member", [&](TFormDriver& u) {
      u.Type("1000", "Stud").Type("1003", c.height).Type("1006", c.width).Click(zf_add_member::kAdd);
      kept = u["1000"].Text();
      u.Click(zf_add_member::kClose);
    });
    zf_add_member::show_editor();
    EXPECT_EQ(file_bytes(name), c.after ? c.after : before) << name;
    EXPECT_NE(transcript().find(c.message), std::string::npos) << name;
    EXPECT_EQ(kept, c.after ? "" : "Stud") << name;  // a refused store keeps what was typed
  }
  write_setting("Zeltwall", "zf_frame", "");
  driver_.OnModal("zf_add_member", [&](TFormDriver& u) {
    EXPECT_EQ(u["1014"].Text(), "Generic");
    u.Click(zf_add_member::kClose);
  });
  zf_add_member::show_editor();
  EXPECT_EQ(file_bytes("Generic"), header);
  EXPECT_EQ(driver_.Report(), "");
}

// The system is the first wall trace's, else the stored frame settings', else "Generic".
TEST_F(LibraryEditor, MemberLibraryFindsTheSystemInTheDrawing) {
  EXPECT_EQ(zf_add_member::find_system(), "Generic");
  write_setting("Zeltwall", "zf_frame", "Stored 1 2 EOL");
  EXPECT_EQ(zf_add_member::find_system(), "Stored");
  sds_name trace;
  add_trace(90, trace);
  set_xdata_text(trace, "vd_sy", "Drawn");
  EXPECT_EQ(zf_add_member::find_system(), "Drawn");
}

// A noggin shows on a single click (its heights end at the first short one); Delete removes the
// drawing its record names; an imperial Add stores millimetres, the drawing included, below the
// header, and shows the heights again in feet and inches.
TEST_F(LibraryEditor, SpecialNogginLibraryShowsDeletesAndStoresImperialNoggins) {
  write_file("Sys", fixture("noggins.wal"));
  std::filesystem::create_directories(block_file(""));
  for (const char* f : {"old_dwg.dxf", "CN1.dxf"}) std::ofstream(block_file(f)) << "0\nEOF\n";
  std::vector<std::string> shown, after;
  driver_.OnModal("zf_add_snx", [&](TFormDriver& u) {
    u.Choose("1015", "Corner nog");
    shown = {u["1002"].Text(), u["1003"].Text(), u["1004"].Text(), u["1018"].Checked() ? "strong" : "",
             u["1017"].Checked() ? "weak" : ""};
    u.Choose("1015", "Old nog").Type("1002", "CN1").Click(zf_add_snx::kDelete);
    after = items(u, "1015");
    after.push_back(u["1002"].Text());
    u.Click(zf_add_snx::kClose);
  });
  zf_add_snx::run_paneladdsnx();
  EXPECT_EQ(shown, (std::vector<std::string>{"CN1", "300", "2400", "strong", "weak"}));
  EXPECT_EQ(after, (std::vector<std::string>{"Corner nog", ""}));
  EXPECT_FALSE(std::filesystem::exists(block_file("old_dwg.dxf")));
  EXPECT_TRUE(std::filesystem::exists(block_file("CN1.dxf")));

  set_sysvar_integer("lunits", 4);
  const sds_point a = {0, 0, 0}, b = {10, 0, 0};
  sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
  driver_.OnModal("zf_add_snx", [&](TFormDriver& u) {
    u.Type("1002", "HN1").Type("1001", "Head\r\nnog").Type("1003", "12\"").Type("1004", "7'6\"\r\n8'0\" lost");
    u.Click(zf_add_snx::kAdd);
  });
  script("all\n\n5,5\n");
  zf_add_snx::run_paneladdsnx();
  EXPECT_EQ(file_bytes("Sys"), fixture("noggins_stored.wal"));
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_lines.py '" +
                                           block_file("HN1.dxf") + "' 2>&1"),
            "line 254.000\n");
  EXPECT_NE(transcript().find("\nDetail Added to Library...\n"), std::string::npos);
  std::string heights;
  driver_.OnModal("zf_add_snx", [&](TFormDriver& u) {
    heights = u.Choose("1015", "Head  nog")["1004"].Text();
    u.Click(zf_add_snx::kClose);
  });
  zf_add_snx::run_paneladdsnx();
  EXPECT_EQ(heights, "7'-6\"   7'-11 63/64\"");  // 2438 mm, whole millimetres
  EXPECT_EQ(driver_.Report(), "");
}

// What cannot be stored is refused after the picks, and neither the file nor the block folder
// changes.
TEST_F(LibraryEditor, SpecialNogginRefusalsWriteNothing) {
  write_file("Sys", fixture("noggins.wal"));
  const sds_point a = {0, 0, 0}, b = {10, 0, 0};
  sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
  const struct {
    const char *name, *minimum, *heights, *message;
  } cases[] = {{"../up", "300", "2400", "Sorry...Drawing name \"../up\" refused"},
               {"N", "300", "2400", "\nSorry Data Incomplete..."},
               {"N2", "300", "", "\nSorry Data Incomplete..."},
               {"N3", "1 200", "2400", "\nSorry...Minimum length and heights must be lengths..."},
               {"N4", "300", "2400 high", "\nSorry...Minimum length and heights must be lengths..."}};
  for (const auto& c : cases) {
    driver_.OnModal("zf_add_snx", [&](TFormDriver& u) {
      u.Type("1002", c.name).Type("1001", "Refused").Type("1003", c.minimum).Type("1004", c.heights);
      u.Click(zf_add_snx::kAdd);
    });
    script("all\n\n0,0\n");
    zf_add_snx::run_paneladdsnx();
    EXPECT_EQ(file_bytes("Sys"), fixture("noggins.wal")) << c.name;
    EXPECT_NE(transcript().find(c.message), std::string::npos) << c.name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(block_file("")));
  EXPECT_FALSE(std::filesystem::exists(library_ + "blocks/up.dxf"));
  // A shared file's record naming a drawing outside the folder is deleted, that drawing is not.
  write_file("Sys", "[SPECIAL DWG]\r\nSNX \"Evil\" \"../evil\" S 200 \" 1200\" EOL\r\n");
  std::ofstream(library_ + "blocks/evil.dxf") << "0\nEOF\n";
  driver_.OnModal("zf_add_snx", [&](TFormDriver& u) { u.Choose("1015", "Evil").Click(zf_add_snx::kDelete).Click(2); });
  zf_add_snx::run_paneladdsnx();
  EXPECT_EQ(file_bytes("Sys"), "[SPECIAL DWG]\r\n");
  EXPECT_TRUE(std::filesystem::exists(library_ + "blocks/evil.dxf"));
  EXPECT_EQ(driver_.Report(), "");
}

// As a person sees them: every control inside the window, none over another, and each button's
// caption fitting its button.
TEST_F(LibraryEditor, RenderedLayouts) {
  write_file("Sys", kSeeded + "[DETAIL DWG]\r\nCON_DWG \"Corner\" \"A corner\"\r\n" + fixture("beams.wal") +
                        fixture("materials.wal") + fixture("noggins.wal"));
  write_setting("Zeltwall", "zf_frame", "Sys");
  gui::qt::Initialise();
  const auto screen = [](const gui::TControl& c) {
    const gui::TPoint p = c.ClientToScreen({0, 0});
    const gui::TRect r = c.ClientRect();
    return gui::TRect{p.X, p.Y, p.X + r.Width(), p.Y + r.Height()};
  };
  const auto check = [&](library_editor& d, const char* png, const std::vector<int>& ids,
                         const std::vector<int>& buttons, int list) {
    d.OnInitDialog();
    ASSERT_TRUE(gui::qt::SaveFormImage(d, std::string(MV_BINARY_DIR) + "/" + png));
    const gui::TRect window = screen(d);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const gui::TRect r = screen(d.control(ids[i]));
      EXPECT_EQ(r.Intersect(window), r) << png << " " << ids[i];
      EXPECT_FALSE(r.IsEmpty()) << png << " " << ids[i];
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_TRUE(r.Intersect(screen(d.control(ids[j]))).IsEmpty()) << png << " " << ids[i] << " " << ids[j];
    }
    gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
    for (int id : buttons)
      EXPECT_LT(m.Extent(d.control(id).Font(), d.control(id).Caption()).cx + 8, screen(d.control(id)).Width())
          << png << " " << id;
    EXPECT_FALSE(d.control(list).Items().empty()) << png;
  };
  auto post = gui::CreateForm<zf_add_post>();
  check(*post, "zeltseries_post_library.png", {1014, 1015, 1000, 1001, 1012, 1011, 1003, 1006, 1007, 1033, 6, 7, 2},
        {6, 7, 2}, zf_add_post::kList);
  auto detail = gui::CreateForm<af_add_dwg>();
  check(*detail, "zeltseries_detail_library.png", {1015, 1000, 1031, 1002, 1001, 1003, 1004, 1, 3, 2}, {1, 3, 2},
        af_add_dwg::kList);
  auto beam = gui::CreateForm<zf_add_beam>();
  check(*beam, "zeltseries_beam_library.png",
        {1050, 1001, 1002, 1003, 1004, 1005, 1051, 1107, 1007, 1008, 1033, 1, 1031, 2}, {1, 1031, 2},
        zf_add_beam::kList);
  auto member = gui::CreateForm<zf_add_member>();
  check(*member, "zeltseries_member_library.png",
        {1014, 1015, 1000, 1001, 1012, 1011, 1003, 1006, 1007, 1008, 1013, 1033, 6, 7, 2}, {6, 7, 2},
        zf_add_member::kList);
  auto noggin = gui::CreateForm<zf_add_snx>();
  check(*noggin, "zeltseries_noggin_library.png", {1050, 1015, 1002, 1001, 1003, 1004, 1018, 1017, 1, 3, 2}, {1, 3, 2},
        zf_add_snx::kList);
}
