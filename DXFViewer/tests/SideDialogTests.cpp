// The font options, where they are kept, and the folder list dialog, played headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FontOptions.h"
#include "fmFonts.h"
#include "fmPaths.h"
#include "gui/Headless.h"
#include "gui/canvas/RecordingCanvas.h"
#include "utf8ini/Utf8Ini.h"

namespace fs = std::filesystem;
using gui::TFormDriver;

namespace {

// Plays the font options and folder list dialogs and checks what ends up in the options and the
// ini files. The options are shared by the whole program, so the fixture resets them before and
// after each test. Its folder is emptied and made again first, so files from an earlier run cannot
// supply values.
class SideDialogs : public ::testing::Test {
 protected:
  SideDialogs() {
    ResetSHXFontOptions();
    fs::remove_all(Dir);
    fs::create_directories(Dir + "/fonts");
  }
  ~SideDialogs() override { ResetSHXFontOptions(); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before anything reads it.
  static void Write(const std::string& Path, const std::string& Text) { std::ofstream(Path) << Text; }
  // One folder per test: ctest runs the tests of this suite side by side.
  const std::string Dir = std::string(MV_BINARY_DIR) + "/dxfviewer_side_dialogs/" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
  gui::THeadlessDriver Driver;
};

TEST_F(SideDialogs, FontOptionsComeFromTheUsersFileOverTheProgramsDefaults) {
  Write(Dir + "/program.ini", "[General]\nUse SHX=1\nSHX default font=romans.shx\nSHX default path=/opt/shx\n");
  Write(Dir + "/user.ini", "[General]\nSHX default path=/home/u/shx\n");
  const TUtf8Ini program(Dir + "/program.ini");
  const TUtf8Ini user(Dir + "/user.ini");
  // A key is looked up in the user's file, then in the program's, and otherwise keeps its present
  // value. Here the path is in both and the user's wins, while the font is only in the program's.
  LoadOptions(user, &program);
  EXPECT_TRUE(SHXFontOptions().UseSHX);
  EXPECT_EQ(SHXFontOptions().DefaultFont, "romans.shx");
  EXPECT_EQ(SHXFontOptions().DefaultPath, "/home/u/shx");
  EXPECT_EQ(SHXFontOptions().SearchPaths, "");  // missing everywhere: as it was

  // Needed because loading leaves missing keys alone: without it UseSHX and romans.shx would
  // remain from the first load.
  ResetSHXFontOptions();
  LoadOptions(user, nullptr);  // no file beside the program
  EXPECT_FALSE(SHXFontOptions().UseSHX);
  EXPECT_EQ(SHXFontOptions().DefaultFont, "simplex.shx");
}

TEST_F(SideDialogs, OKInTheFontsDialogSavesIntoTheUsersFileOnly) {
  Write(Dir + "/program.ini", "[General]\nSHX default font=romans.shx\n");
  TUtf8Ini user(Dir + "/user.ini");
  Driver.OnModal("fmFonts", [](TFormDriver& u) {
    EXPECT_FALSE(u["edFont"].Enabled());  // only with SHX fonts on
    u.Check("cbUseSHX", true).Type("edFont", "txt.shx").Type("edSearch", "/a;/b;").Click("btnOK");
  });
  EXPECT_TRUE(TfmFonts::FontsOptionsExecute(user));
  // Opened afresh from disk, so this proves that OK wrote the file and did not just change the
  // object in memory.
  const TUtf8Ini saved(Dir + "/user.ini");
  EXPECT_TRUE(saved.ReadBool("General", "Use SHX", false));
  EXPECT_EQ(saved.ReadString("General", "SHX default font", ""), "txt.shx");
  EXPECT_EQ(saved.ReadString("General", "SHX search paths", ""), "/a;/b;");
  EXPECT_EQ(TUtf8Ini(Dir + "/program.ini").ReadString("General", "SHX default font", ""), "romans.shx");

  Driver.OnModal("fmFonts", [](TFormDriver& u) { u.Type("edFont", "x.shx").Click("btnCancel"); });
  EXPECT_FALSE(TfmFonts::FontsOptionsExecute(user));
  // Still the font saved by the first run, as Cancel drops the typed x.shx.
  EXPECT_EQ(SHXFontOptions().DefaultFont, "txt.shx");
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(SideDialogs, TheSearchPathButtonEditsTheListInTheFolderDialog) {
  TUtf8Ini user(Dir + "/user.ini");
  SHXFontOptions().UseSHX = true;
  SHXFontOptions().SearchPaths = "/x;/y;";
  // The click on sbSearch opens the folder dialog inside this one. The script for that dialog is
  // set up below, before Execute starts either.
  Driver.OnModal("fmFonts", [](TFormDriver& u) {
    u.Click("sbSearch");
    EXPECT_EQ(u["edSearch"].Text(), "/y;/x;");
    u.Click("btnOK");
  });
  // Moves the first entry down one place, turning /x, /y into /y, /x.
  Driver.OnModal("fmPaths", [](TFormDriver& u) { u.Choose("lbPaths", 0).Click("btnDown").Click("btnOK"); });
  EXPECT_TRUE(TfmFonts::FontsOptionsExecute(user));
  EXPECT_EQ(SHXFontOptions().SearchPaths, "/y;/x;");
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(SideDialogs, FolderListEditsEntriesInOrder) {
  const std::string good = Dir + "/fonts";
  std::string paths = "/nowhere;;" + good;  // no final ";", an empty entry kept
  Driver.OnModal("fmPaths", [&](TFormDriver& u) {
    gui::TControl& lb = u["lbPaths"];
    // Splitting gives "/nowhere", an empty entry and the real folder.
    ASSERT_EQ(lb.ItemCount(), 3);
    EXPECT_EQ(lb.ItemIndex(), 0);
    // A missing folder is grey, an existing one black (the selected entry is highlighted).
    u.Choose("lbPaths", 1);
    for (const auto& [i, color] : {std::pair{0, gui::clGray}, std::pair{2, gui::clBlack}}) {
      gui::TRecordingCanvas c;
      u.DrawItem("lbPaths", i, c);
      ASSERT_EQ(c.OpsOf(gui::TCanvasOpKind::Text).size(), 1u);
      EXPECT_EQ(c.OpsOf(gui::TCanvasOpKind::Text)[0].Font.Color, color) << i;
    }
    EXPECT_FALSE(u["btnAdd"].Enabled());
    u.Type("edPath", "/new");
    EXPECT_TRUE(u["btnAdd"].Enabled());
    u.Click("btnAdd");
    EXPECT_FALSE(u["btnAdd"].Enabled());
    // A new entry goes to the end and becomes the selected one.
    EXPECT_EQ(lb.ItemIndex(), 3);
    // The click copies the chosen entry into the edit box, and Replace then writes the box back
    // over that entry.
    u.Choose("lbPaths", 0).Click("lbPaths");
    EXPECT_EQ(u["edPath"].Text(), "/nowhere");
    u.Type("edPath", "/other").Click("btnReplace");
    u.Choose("lbPaths", 3).Click("btnDown");  // the last stays last
    // Removes the empty entry, leaving /other, the real folder and /new.
    u.Choose("lbPaths", 1).Click("btnDelete");
    u.Click("btnAutoCAD");
    u.Click("btnOK");
  });
  // Answers the message that btnAutoCAD brings up; the list is unchanged by it.
  Driver.AnswerMessage("There are no AutoCAD SHX fonts paths", gui::mrOk);
  EXPECT_TRUE(TfmPaths::GetPathsExcute(paths, true));
  // The list is written back with a ";" after every entry, including the last, which the text
  // passed in did not have.
  EXPECT_EQ(paths, "/other;" + good + ";/new;");

  // Neither /other nor /new exists on disk, so only the folder made by the fixture is left.
  Driver.OnModal("fmPaths", [](TFormDriver& u) { u.Click("btnDeleteInvalid").Click("btnOK"); });
  EXPECT_TRUE(TfmPaths::GetPathsExcute(paths, true));
  EXPECT_EQ(paths, good + ";");

  // The entry is deleted in the dialog only; after Cancel the caller's string is as before.
  Driver.OnModal("fmPaths", [](TFormDriver& u) { u.Click("btnDelete").Click("btnCancel"); });
  EXPECT_FALSE(TfmPaths::GetPathsExcute(paths, true));
  EXPECT_EQ(paths, good + ";");
  EXPECT_EQ(Driver.Report(), "");
}

}  // namespace
