// The print dialog: caption and buttons by kind, what "Preview" and "Print" hand the print
// manager's callback with the run's state, the printer set-up and the DXF export of the picks.
#include "PluginFixture.h"

#include "dialogs/PrintDlg.h"
#include "framing/Frame.h"
#include "gui/Dialogs.h"
#include "gui/PrintDialogs.h"

#include <filesystem>

using gui::TFormDriver;

// PrintRun() is state shared by the whole process, so it is cleared before and after each test;
// otherwise flags set in one test would reach the next.
class PrintDialogTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    // The order matters: FirstShow opens the project that Populate then fills.
    Files->FirstShow();
    Populate();  // "new": plan "Ground" with EW1 and EW2
    PrintRun() = {};
  }
  void TearDown() override {
    PrintRun() = {};
    PluginTest::TearDown();
  }
};

TEST_F(PrintDialogTest, CaptionAndPreviewFollowTheKind) {
  const struct {
    TPrintSetup Kind;
    const char* Caption;
    bool Preview;
  } cases[] = {{psReports, "Print Reports", true},
               {psDrawings, "Print Drawings", false},
               {psThumbnails, "Print Thumbnails", true}};
  for (const auto& c : cases) {
    // No callback is needed, because the dialog is only built and inspected, never shown or
    // clicked.
    auto dlg = gui::CreateForm<TPrintDlg>(*Tree, c.Kind, nullptr, TValidSelection{vsPlan, vsAnyFrame});
    EXPECT_EQ(dlg->Caption(), c.Caption);
    EXPECT_EQ(dlg->Find("btnPreview").Enabled(), c.Preview) << c.Caption;
  }
}

TEST_F(PrintDialogTest, PrintAndPreviewRunTheSelectionWithTheirState) {
  // The callback writes to both vectors by reference, so they are declared before the dialog and
  // outlive it.
  std::vector<std::pair<std::string, bool>> seen;
  std::vector<TPrintRunState> states;
  auto dlg = gui::CreateForm<TPrintDlg>(
      *Tree, psReports,
      [&](TProject_Object* o, bool Ask) {
        auto* f = dynamic_cast<TFrame*>(o);
        seen.push_back({f ? f->FullName() : o->Text, Ask});
        // A copy of the state at the moment of the call; reading PrintRun() after the dialog
        // closes would show only what the last run left.
        states.push_back(PrintRun());
        return true;
      },
      TValidSelection{vsPlan, vsAnyFrame});
  // Set as a cancelled earlier run might leave them, so that the checks below can tell whether a
  // new run clears them.
  PrintRun().PrintCancelled = true;
  PrintRun().PrintDialogShown = true;
  PrintRun().DontAskAgain = true;
  // Only registered here: the script runs inside ShowModal, and its click on CancelBtn lets that
  // call return.
  gui.OnModal("PrintDlg", [](TFormDriver& u) {
    // With ssCtrl the second node joins the selection; without it, EW2 would replace EW1.
    u.SelectNode("tvSelectionTree", "new\\Ground\\EW1")
        .SelectNode("tvSelectionTree", "new\\Ground\\EW2", gui::ssCtrl)
        .Click("btnPrint");
    u.Click("btnPreview").Click("CancelBtn");
  });
  dlg->ShowModal();
  ASSERT_EQ(states.size(), seen.size());
  // The same two frames twice; only the last selected node is not asked about.
  const std::vector<std::pair<std::string, bool>> expected{
      {"EW1", true}, {"EW2", false}, {"EW1", true}, {"EW2", false}};
  ASSERT_EQ(seen, expected);
  // Entries 0 and 1 come from "Print", 2 and 3 from "Preview". The assertion on seen has already
  // proved that there are four.
  const std::size_t half = 2;
  // Each run starts with the printer dialog's flags clear; "Print" prints, "Preview" shows on the
  // screen and asks again.
  EXPECT_EQ(states[0].DisplayType, 1);
  EXPECT_FALSE(states[0].PrintCancelled);
  EXPECT_FALSE(states[0].PrintDialogShown);
  EXPECT_EQ(states[half].DisplayType, 0);
  EXPECT_FALSE(states[half].DontAskAgain);
  EXPECT_TRUE(gui.Pending().empty()) << gui.Report();
}

TEST_F(PrintDialogTest, SetupRunsThePrinterSetUpOfTheKind) {
  std::vector<std::string> titles;
  // Records each request in place of a real set-up dialog; " +tiles" marks a request that brings a
  // panel, which only the drawings' does.
  gui::SetPrinterSetupRoutine([&](const gui::TPrinterSetupRequest& r) {
    titles.push_back(r.Title + (r.Panel ? " +tiles" : ""));
    return false;
  });
  for (TPrintSetup kind : {psReports, psDrawings, psThumbnails}) {
    auto dlg = gui::CreateForm<TPrintDlg>(*Tree, kind, nullptr, TValidSelection{vsPlan, vsAnyFrame});
    gui.OnModal("PrintDlg", [](TFormDriver& u) { u.Click("btnSetup").Click("CancelBtn"); });
    dlg->ShowModal();
  }
  // The routine refers to the local titles, so it is removed before they go out of scope.
  gui::SetPrinterSetupRoutine(nullptr);
  EXPECT_EQ(titles, (std::vector<std::string>{"Report Printer Settings", "Drawing Printer Settings +tiles",
                                              "Report Printer Settings"}));
}

TEST_F(PrintDialogTest, DXFExportWritesThePickedDrawingsIntoAFolderItMayCreate) {
  // Two levels that do not exist yet, so the export has to create the parent folder as well.
  const std::filesystem::path folder = Dir / "dxf out" / "ground";
  auto dlg = gui::CreateForm<TPrintDlg>(*Tree, psDrawings, nullptr, TValidSelection{vsPlan, vsAnyFrame});
  EXPECT_TRUE(dlg->DXFDir.empty());
  gui.OnModal("PrintDlg", [&](TFormDriver& u) {
    u.SelectNode("tvSelectionTree", "new\\Ground\\EW1")
        .SelectNode("tvSelectionTree", "new\\Ground\\EW2", gui::ssCtrl)
        .Click("btnDXFExport");
    // After the first press, which is answered with No: not even the parent folder may appear.
    EXPECT_FALSE(std::filesystem::exists(Dir / "dxf out"));
    u.Click("btnDXFExport");
    EXPECT_TRUE(std::filesystem::exists(folder / "new - Ground - EW1.DXF"));
    EXPECT_TRUE(std::filesystem::exists(folder / "new - Ground - EW2.DXF"));
    // Removed so that a file written by the third press would show up again.
    std::filesystem::remove(folder / "new - Ground - EW1.DXF");
    u.Click("btnDXFExport").Click("CancelBtn");
  });
  // Used up in order, one folder choice per press, and queued before ShowModal runs the script
  // above.
  gui.AnswerFolder(folder.string()).AnswerMessage("does not exist", gui::mrNo);  // declined: nothing made
  gui.AnswerFolder(folder.string()).AnswerMessage("does not exist", gui::mrYes);
  gui.AnswerFolder(std::nullopt);  // the third press is cancelled
  dlg->ShowModal();
  EXPECT_EQ(dlg->DXFDir, folder.string());
  EXPECT_FALSE(std::filesystem::exists(folder / "new - Ground - EW1.DXF"));  // a cancelled choice writes nothing
  // Each folder choice opens where the last one ended.
  std::vector<std::string> starts;
  for (const auto& s : gui.Shown())
    if (s.Kind == "folder") starts.push_back(s.Text);
  // The declined folder is not remembered, so the second choice opens at "" like the first; only
  // the accepted one becomes the third's start.
  EXPECT_EQ(starts, (std::vector<std::string>{"", "", folder.string()}));
  EXPECT_TRUE(gui.Pending().empty()) << gui.Report();
}

// Opened from the main window, the DXF export's folder choice starts in the project's folder.
TEST_F(PrintDialogTest, DXFExportStartsInTheProjectsFolder) {
  // Execute builds and shows the dialog itself, so the script and the folder answer must both be
  // waiting beforehand.
  gui.OnModal("PrintDlg", [](TFormDriver& u) { u.Click("btnDXFExport").Click("CancelBtn"); });
  gui.AnswerFolder(std::nullopt);
  TPrintDlg::Execute(*Tree, psDrawings, nullptr, TValidSelection{vsPlan, vsAnyFrame}, Dir.string());
  std::vector<std::string> starts;
  for (const auto& s : gui.Shown())
    if (s.Kind == "folder") starts.push_back(s.Text);
  EXPECT_EQ(starts, (std::vector<std::string>{Dir.string()}));
  EXPECT_TRUE(gui.Pending().empty()) << gui.Report();
}

TEST_F(PrintDialogTest, CancelledPrinterDialogDoesNotStopTheNextPreview) {
  TPrintManager manager;
  // Sends the manager's question to the gui print dialog, where the queued std::nullopt stands for
  // the user cancelling.
  SetReportPrinterQuestion([] {
    gui::TPrintRequest request;
    return gui::ExecutePrintDialog(request);
  });
  int previews = 0;
  gui::SetPrintPreviewRoutine([&](const gui::TPreviewRequest&) { ++previews; });
  // A real print manager is the callback here, so the flags it leaves after a cancelled print are
  // the ones the next run meets.
  auto dlg = gui::CreateForm<TPrintDlg>(
      *Tree, psReports, [&](TProject_Object* o, bool Ask) { return manager.PrintReport(o, Ask); },
      TValidSelection{vsProject, vsPlan});
  // Both buttons are pressed in one showing of the dialog: a cancellation left over from "Print"
  // would suppress the preview.
  gui.OnModal("PrintDlg", [](TFormDriver& u) {
    u.SelectNode("tvSelectionTree", "new\\Ground").Click("btnPrint").Click("btnPreview").Click("CancelBtn");
  });
  gui.AnswerPrint(std::nullopt);
  dlg->ShowModal();
  // Both routines are taken out again; the preview one holds a reference to the local counter.
  SetReportPrinterQuestion(nullptr);
  gui::SetPrintPreviewRoutine(nullptr);
  // The one preview comes from the "Preview" button, as the cancelled print shows none.
  EXPECT_EQ(previews, 1);
  EXPECT_TRUE(gui.Pending().empty()) << gui.Report();
}
