// The printer set-up of the print actions: the tiling panel of the drawings' set-up and the
// choice it keeps even when the dialog is cancelled, the titles and printer setting files of
// both kinds, and where those files are read from.
#include "ScratchSettings.h"

#include "config/AppSettings.h"
#include "dialogs/PrinterSettings.h"
#include "gui/Headless.h"
#include "gui/PrintDialogs.h"
#include "output/PrintManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class PrintSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gui.AddPrinter({"Plotter", "HP", "lpt1"}, {1});
    gui.AddPrinter({"Laser", "Brother", "lpt2"}, {2});
  }
  void TearDown() override {
    gui::SetPrinterSetupRoutine(nullptr);
    CloseSystemIni();
    EXPECT_TRUE(gui.Pending().empty()) << gui.Report();
  }
  int CurrentPrinter() { return gui.Printers().Current(); }
  void SelectPrinter(int i) { ASSERT_TRUE(gui.Printers().Select(i, {std::uint8_t(i + 1)})); }

  TScratchSettings Scratch{"printsetup"};
  gui::THeadlessDriver gui;
};

TEST_F(PrintSetupTest, CancelledDrawingSetUpStillStoresTheTilingChoice) {
  StoreTileOption(to1x2);
  CloseSystemIni();
  gui.OnModal("TileOptionsPanel", [](gui::TFormDriver& u) {
    EXPECT_EQ(u["rgTileOptions"].ItemIndex(), to1x2);  // starts at the stored choice
    u.Choose("rgTileOptions", "Tiled 2 x 2").CloseWindow();
  });
  gui.AnswerPrint(std::nullopt);
  TPrintManager manager;
  manager.Setup(psDrawings);
  EXPECT_EQ(manager.TileOption, to2x2);
  EXPECT_EQ(StoredTileOption(), to2x2);
  EXPECT_FALSE(fs::exists(DrawingsPrinterFile()));  // the printer choice is not kept

  // Confirmed: the printer is kept in the per-user file, the tiling choice as before.
  SelectPrinter(1);
  gui.OnModal("TileOptionsPanel", [](gui::TFormDriver& u) { u.Choose("rgTileOptions", 0).CloseWindow(); });
  gui.AnswerPrint(1);
  manager.Setup(psDrawings);
  EXPECT_EQ(StoredTileOption(), toNone);
  EXPECT_EQ(fs::path(DrawingsPrinterFile()).parent_path(), fs::path(UserDataDir()).parent_path());
  EXPECT_TRUE(fs::exists(DrawingsPrinterFile()));
  EXPECT_FALSE(fs::exists(ReportsPrinterFile()));
}

TEST_F(PrintSetupTest, EachKindHasItsTitlePanelAndFile) {
  const struct {
    TPrintSetup Kind;
    const char* Title;
    bool Panel;
    std::string (*File)();
  } cases[] = {{psReports, "Report Printer Settings", false, &ReportsPrinterFile},
               {psThumbnails, "Report Printer Settings", false, &ReportsPrinterFile},
               {psDrawings, "Drawing Printer Settings", true, &DrawingsPrinterFile}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    fs::remove(ReportsPrinterFile());
    fs::remove(DrawingsPrinterFile());
    StoreTileOption(to2x1);
    CloseSystemIni();
    gui::TPrinterSetupRequest seen;
    gui::SetPrinterSetupRoutine([&](const gui::TPrinterSetupRequest& r) {
      seen = r;
      if (r.Panel) r.Panel->Find("rgTileOptions").SetItemIndex(to1x2);
      return true;
    });
    TPrintManager manager;
    manager.Setup(c.Kind);
    EXPECT_EQ(seen.Title, c.Title);
    EXPECT_EQ(seen.Panel != nullptr, c.Panel);
    EXPECT_TRUE(fs::exists(c.File()));
    EXPECT_EQ(fs::exists(ReportsPrinterFile()) + fs::exists(DrawingsPrinterFile()), 1);
    // Only the drawings' set-up touches the tiling choice.
    EXPECT_EQ(StoredTileOption(), c.Panel ? to1x2 : to2x1);
  }
}

TEST_F(PrintSetupTest, PrinterFileOfTheUserElseTheProgramFolderDefault) {
  const std::string programFile = AppDir() + fs::path(ReportsPrinterFile()).filename().string();
  ASSERT_FALSE(fs::exists(programFile)) << "left over by an earlier run";
  struct TRemove {
    std::string File;
    ~TRemove() { fs::remove(File); }
  } remove{programFile};

  SelectPrinter(1);
  SavePrinterFile(programFile);  // the default shipped beside the program
  SelectPrinter(0);
  LoadPrinterFile(ReportsPrinterFile());
  EXPECT_EQ(CurrentPrinter(), 1);

  SelectPrinter(0);
  SavePrinterFile(ReportsPrinterFile());  // the user's own choice wins from now on
  SelectPrinter(1);
  LoadPrinterFile(ReportsPrinterFile());
  EXPECT_EQ(CurrentPrinter(), 0);

  // A damaged file of the user's leaves the printer as it is.
  { std::ofstream(ReportsPrinterFile(), std::ios::trunc) << "junk"; }
  SelectPrinter(1);
  LoadPrinterFile(ReportsPrinterFile());
  EXPECT_EQ(CurrentPrinter(), 1);
}
