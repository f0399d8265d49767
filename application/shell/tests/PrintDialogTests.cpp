// The print dialog: caption and buttons by kind, and what "Preview" and "Print" hand the print
// manager's callback with the run's state.
#include "PluginFixture.h"

#include "dialogs/PrintDlg.h"
#include "framing/Frame.h"

using gui::TFormDriver;

class PrintDialogTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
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
    auto dlg = gui::CreateForm<TPrintDlg>(*Tree, c.Kind, nullptr, TValidSelection{vsPlan, vsAnyFrame});
    EXPECT_EQ(dlg->Caption(), c.Caption);
    EXPECT_EQ(dlg->Find("btnPreview").Enabled(), c.Preview) << c.Caption;
  }
}

TEST_F(PrintDialogTest, PrintAndPreviewRunTheSelectionWithTheirState) {
  std::vector<std::pair<std::string, bool>> seen;
  std::vector<TPrintRunState> states;
  auto dlg = gui::CreateForm<TPrintDlg>(
      *Tree, psReports,
      [&](TProject_Object* o, bool Ask) {
        auto* f = dynamic_cast<TFrame*>(o);
        seen.push_back({f ? f->FullName() : o->Text, Ask});
        states.push_back(PrintRun());
        return true;
      },
      TValidSelection{vsPlan, vsAnyFrame});
  PrintRun().PrintCancelled = true;
  PrintRun().PrintDialogShown = true;
  PrintRun().DontAskAgain = true;
  gui.OnModal("PrintDlg", [](TFormDriver& u) {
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
  const std::size_t half = 2;
  // "Print" clears the run's dialog flags and prints; "Preview" shows on the screen and asks again,
  // leaving the dialog flags as they are.
  EXPECT_EQ(states[0].DisplayType, 1);
  EXPECT_FALSE(states[0].PrintCancelled);
  EXPECT_FALSE(states[0].PrintDialogShown);
  EXPECT_EQ(states[half].DisplayType, 0);
  EXPECT_FALSE(states[half].DontAskAgain);
  EXPECT_TRUE(gui.Pending().empty()) << gui.Report();
}
