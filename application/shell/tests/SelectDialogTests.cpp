// The selection dialog and its tree: which nodes it keeps, what "Export" refuses, what it hands a
// plug-in's walk (through the plug-in interface, so that the walk runs in the plug-in's library),
// right clicks, cancelling and the export order setting.
#include "PluginFixture.h"

#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "dialogs/SelectDlg.h"
#include "framing/Frame.h"
#include "project/Plan.h"
#include "utf8ini/Utf8Ini.h"

using gui::TFormDriver;

namespace {

// The tree as text: "new(Ground(EW1,EW2))".
std::string Shape(const gui::TTreeNode& Node) {
  std::string r;
  for (std::size_t i = 0; i < Node.Count(); ++i) {
    const gui::TTreeNode& c = Node.Child(i);
    r += (i ? "," : "") + c.Text + (c.Count() ? "(" + Shape(c) + ")" : "");
  }
  return r;
}

std::vector<std::string> Texts(const std::vector<gui::TTreeNode*>& Nodes) {
  std::vector<std::string> r;
  for (const gui::TTreeNode* n : Nodes) r.push_back(n->Text);
  return r;
}

}  // namespace

class SelectDialogTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    State = &LoadTestPlugin();
    Files->FirstShow();
    Populate();  // "new": plan "Ground" with EW1 (built: plate P, stud S) and EW2 (unbuilt)
    // EW2 holds a plate drawn by hand: a frame with no stick would be refused (the last test).
    InsertEntity(EW2().Drawing(),
                 std::make_unique<TPlate>("Q", RPoint2D{0, 0}, RPoint2D{3000, 0}, nullptr, Config.get()));
  }
  TFrame& EW2() { return *Job().Plans().at(0)->PlanFrames().at(1); }
  // The plug-in's selection dialog, shown once with the user's script; its modal result.
  int Export(TValidSelection Valid, bool Ancestors, gui::THeadlessDriver::TScript Script,
             const char* Message = nullptr) {
    std::shared_ptr<gui::TForm> dlg = State->Plugin->GetSelectDlg(Walker(), Valid, Ancestors, true);
    gui.OnModal("SelectDlg", std::move(Script));
    if (Message) gui.AnswerMessage(Message, gui::mrOk);
    return dlg->ShowModal();
  }
  // The frame's node and its plan's exported: each refused with the error, nothing reaching the
  // plug-in.
  void ExpectRefused(const char* Refusal, const char* FrameNode) {
    for (const char* node : {FrameNode, "new\\Ground"}) {
      SCOPED_TRACE(node);
      EXPECT_EQ(Export(
                    {vsPlan, vsAnyFrame}, true,
                    [node](TFormDriver& u) { u.SelectNode("tvSelectionTree", node).Click("btnExport"); }, Refusal),
                gui::mrCancel);
      EXPECT_TRUE(State->Walk.empty());
    }
  }
  TTestPluginState* State = nullptr;
};

TEST_F(SelectDialogTest, TreeKeepsTheProjectAndTheKindsAsked) {
  const struct {
    TValidSelection Valid;
    const char* Shape;
  } cases[] = {
      {{vsPlan, vsAnyFrame}, "new(Ground(EW1,EW2))"},
      {{vsPlan}, "new(Ground)"},
      {{vsPlan, vsBuiltFrame}, "new(Ground(EW1))"},
      {{vsPlan, vsUnbuiltFrame}, "new(Ground(EW2))"},
      {{vsAnyFrame}, "new"},  // a plan that goes takes its frames with it; the project is never examined
  };
  for (const auto& c : cases) {
    auto dlg = gui::CreateForm<TSelectDlg>(*Tree, c.Valid, false, Walker());
    EXPECT_EQ(Shape(dlg->SelectionTree().Tree().Root()), c.Shape);
    EXPECT_TRUE(dlg->SelectionTree().SelectedNodes().empty());
  }
}

TEST_F(SelectDialogTest, ExportRefusesSelectionsWithoutItemsOrFrames) {
  EXPECT_EQ(
      Export(
          {vsPlan, vsAnyFrame}, true, [](TFormDriver& u) { u.SelectNode("tvSelectionTree", "new").Click("btnExport"); },
          TSelectDlg::NoItemsMessage),
      gui::mrRetry);
  EXPECT_EQ(Export(
                {vsPlan, vsAnyFrame, vsAtLeastOneFrame}, false,
                [](TFormDriver& u) { u.SelectNode("tvSelectionTree", "new\\Ground").Click("btnExport"); },
                TSelectDlg::NoFramesMessage),
            gui::mrRetry);
  EXPECT_TRUE(State->Walk.empty());
  // Without the frame rule a plan alone is exported; a plan answers IPlanData and not IProject.
  EXPECT_EQ(Export({vsPlan, vsAnyFrame}, false,
                   [](TFormDriver& u) { u.SelectNode("tvSelectionTree", "new\\Ground").Click("btnExport"); }),
            gui::mrOk);
  EXPECT_EQ(State->Walk, std::vector<std::string>{"plan Ground of 2 frames"});
  EXPECT_EQ(gui.Report(), "");
}

// A frame whose old plain machine could not be used stands on the default machine under the old
// name: the roll-former gets nothing of the selection, and the error names the frame and the
// machine. Chosen through its plan, the frame is refused as well; the other frame goes.
TEST_F(SelectDialogTest, FramesOnAnOldMachineThatCannotBeUsedAreKeptFromThePlugIn) {
  TFrame& ew1 = *Job().Plans().at(0)->PlanFrames().at(0);
  ew1.SetConfiguration(TConfiguration::CreateFromOldFormat("Gone.cfg"));
  ExpectRefused("is tooled by the old machine \"Gone\", which cannot be used", "new\\Ground\\EW1");
  EXPECT_EQ(Export({vsPlan, vsAnyFrame}, false,
                   [](TFormDriver& u) { u.SelectNode("tvSelectionTree", "new\\Ground\\EW2").Click("btnExport"); }),
            gui::mrOk);
  EXPECT_EQ(State->Walk, std::vector<std::string>{"frame EW2 Q0:Plate"});
  EXPECT_EQ(gui.Report(), "");
}

// A frame that holds no stick (its script placed none) would reach the roll-former as a frame
// that cuts nothing: the selection is refused naming it, whether it is chosen or comes with its
// plan.
TEST_F(SelectDialogTest, FramesWithoutAStickAreKeptFromThePlugIn) {
  for (int i = EW2().Drawing().Count() - 1; i >= 0; --i) EW2().Drawing().AtFree(i);
  EW2().SetStatus(TBuildStatus::bsPreProcessed);
  ExpectRefused("The frame \"EW2\" on plan \"Ground\" holds no stick to cut", "new\\Ground\\EW2");
  EXPECT_EQ(gui.Report(), "");
}

TEST_F(SelectDialogTest, OneFramePassesItsAncestorsAndItsSticksInTheChosenOrder) {
  const auto pick = [](const char* Order) {
    return [Order](TFormDriver& u) {
      u.SelectNode("tvSelectionTree", "new\\Ground\\EW1").Choose("rgExportOrder", Order).Click("btnExport");
    };
  };
  EXPECT_EQ(Export({vsPlan, vsAnyFrame}, true, pick("Studs First")), gui::mrOk);
  EXPECT_EQ(State->Walk,
            (std::vector<std::string>{"project new", "plan Ground of 2 frames", "frame EW1 S0:Stud P0:Plate"}));
  State->Walk.clear();
  EXPECT_EQ(Export({vsPlan, vsAnyFrame}, false, pick("Plates First")), gui::mrOk);
  EXPECT_EQ(State->Walk, std::vector<std::string>{"frame EW1 P0:Plate S0:Stud"});
}

TEST_F(SelectDialogTest, AskIsSetWhileMoreThanOneIsSelectedAndMoreNodesFollow) {
  Export({vsPlan, vsAnyFrame}, false, [](TFormDriver& u) {
    u.SelectNode("tvSelectionTree", "new\\Ground\\EW1")
        .SelectNode("tvSelectionTree", "new\\Ground\\EW2", gui::ssCtrl)
        .Click("btnExport");
  });
  // EW2 is the tree's last node.
  EXPECT_EQ(State->Walk, (std::vector<std::string>{"ask frame EW1 P0:Plate S0:Stud", "frame EW2 Q0:Plate"}));
}

TEST_F(SelectDialogTest, RightClickOnASelectedPlanDeselectsItWithItsFrames) {
  EXPECT_EQ(Export({vsPlan, vsAnyFrame}, true,
                   [](TFormDriver& u) {
                     u.Click("btnSelectAll");
                     auto& dlg = static_cast<TSelectDlg&>(u.Form());
                     EXPECT_EQ(Texts(dlg.SelectionTree().SelectedNodes()),
                               (std::vector<std::string>{"new", "Ground", "EW1", "EW2"}));
                     u.HoverNode("tvSelectionTree", "new\\Ground")
                         .Mouse("tvSelectionTree", gui::TMouseButton::mbRight, false, 5, 5);
                     EXPECT_EQ(Texts(dlg.SelectionTree().SelectedNodes()), std::vector<std::string>{"new"});
                     u.Mouse("tvSelectionTree", gui::TMouseButton::mbRight, false, 5, 5);  // and back
                     EXPECT_EQ(Texts(dlg.SelectionTree().SelectedNodes()),
                               (std::vector<std::string>{"new", "Ground", "EW1", "EW2"}));
                     u.Click("btnDeselectAll");
                     EXPECT_TRUE(dlg.SelectionTree().SelectedNodes().empty());
                     u.Click("btnClose");
                   }),
            gui::mrCancel);
  EXPECT_TRUE(State->Walk.empty());
}

TEST_F(SelectDialogTest, HandlerModeGetsTheSelectedNodesBelowTheProject) {
  std::vector<std::string> handed;
  auto dlg = gui::CreateForm<TSelectDlg>(*Tree, TValidSelection{vsPlan, vsAnyFrame},
                                         [&](const std::vector<gui::TTreeNode*>& Nodes) { handed = Texts(Nodes); });
  gui.OnModal("SelectDlg", [](TFormDriver& u) { u.Click("btnSelectAll").Click("btnExport"); });
  EXPECT_EQ(dlg->ShowModal(), gui::mrOk);
  EXPECT_EQ(handed, (std::vector<std::string>{"Ground", "EW1", "EW2"}));
}

// Cancel pressed once stays set for the dialog's life: an export run again from the same dialog
// finds it set from the start.
TEST_F(SelectDialogTest, CancelStaysSetForTheDialogsLife) {
  std::vector<bool> cancelAtStart;
  TSelectDlg* self = nullptr;
  auto dlg = gui::CreateForm<TSelectDlg>(*Tree, TValidSelection{vsPlan, vsAnyFrame}, false,
                                         [&](IPluginItem*, bool, TExportOrder) {
                                           cancelAtStart.push_back(self->Cancel);
                                           gui.Drive(*self).Click("btnCancel");  // the user stops it
                                           return !self->Cancel;
                                         });
  self = dlg.get();
  for (int run = 0; run < 2; ++run) {
    gui.OnModal("SelectDlg", [](TFormDriver& u) { u.SelectNode("tvSelectionTree", "new\\Ground").Click("btnExport"); });
    dlg->ShowModal();
    EXPECT_TRUE(dlg->Cancel);
  }
  EXPECT_EQ(cancelAtStart, (std::vector<bool>{false, true}));
}

TEST_F(SelectDialogTest, TheLastExportOrderComesBackEvenWhenHidden) {
  Export({vsPlan, vsAnyFrame}, false,
         [](TFormDriver& u) { u.Choose("rgExportOrder", "Plates First").Click("btnClose"); });
  EXPECT_EQ(SystemIni().ReadInteger("SelectDlg", "Export Order", 0), 1);
  std::shared_ptr<gui::TForm> dlg = State->Plugin->GetSelectDlg(Walker(), {vsPlan}, false, false);
  EXPECT_FALSE(dlg->Find("rgExportOrder").Visible());
  EXPECT_EQ(dlg->Find("rgExportOrder").ItemIndex(), 1);
}
