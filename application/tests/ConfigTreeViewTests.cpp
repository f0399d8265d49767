// The machine configuration chooser on a small host form, driven headlessly: which nodes can be
// picked, and what opens and closes its tree.
#include "dialogs/ConfigTreeView.h"
#include "gui/Forms.h"
#include "gui/Headless.h"

#include <gtest/gtest.h>

using namespace gui;
using CT = TConfigType;

namespace {

class ConfigTreeViewTest : public ::testing::Test {
 protected:
  ConfigTreeViewTest() {
    Viewer = std::make_unique<TMachineConfigViewer>(Host, "mcv", 8, 8);
    Host.Add(TControlKind::Label, "lblOther").SetCaption("Other").OnMouseDown =
        [this](TControl&, TMouseButton, TShiftState, int, int) { ++LabelPresses; };
    Host.Add(TControlKind::Edit, "ebOther");
    TControl& Row = Host.Add(TControlKind::ButtonRow, "pnlButtons");
    Row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetCancel().OnClick = [this](TControl&) {
      ++Cancelled;
    };
    Host.Create();
    Viewer->OnConfigChange = [this](TMachineConfigViewer&) { ++Changes; };
  }
  ~ConfigTreeViewTest() override { Viewer.reset(); }

  std::vector<std::string> Rows() const {
    std::vector<std::string> Result;
    for (const TItem& Item : Viewer->Tree().Items()) Result.push_back(Item.Caption);
    return Result;
  }
  void Pick(TFormDriver& u, const TTreeNode* Node) { u.Choose("mcv_tvMachineConfigTreeView", Viewer->RowOf(Node)); }

  THeadlessDriver Driver;
  TForm Host{"frmHost", "Host"};
  std::unique_ptr<TMachineConfigViewer> Viewer;
  int Changes = 0, Cancelled = 0, LabelPresses = 0;
};

}  // namespace

TEST_F(ConfigTreeViewTest, NodesGroupsAndWhatCanBePicked) {
  TMachineConfigViewer& V = *Viewer;
  V.AddNodes({"Shared", "Shared.mcfgx", "Solo.mcfgx", "Job Only", "Solo.mcfgx"}, true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Project Configurations", "Shared", "Job Only", "Saved Configurations",
                                              "Shared", "Solo"}));
  TTreeNode* SavedShared = V.FindNode(CT::ctSaved, "Shared");
  TTreeNode* ProjectShared = V.FindNode(CT::ctProject, "Shared");
  TTreeNode* Solo = V.FindNode(CT::ctSaved, "Solo");
  ASSERT_TRUE(SavedShared && ProjectShared && Solo);
  EXPECT_NE(SavedShared, ProjectShared);
  EXPECT_EQ(V.FindNode("Shared"), ProjectShared);
  EXPECT_EQ(V.FindNode("Unassigned"), &V.DefaultNode());
  EXPECT_EQ(V.FindNode(CT::ctDefault, "anything"), &V.DefaultNode());
  EXPECT_EQ(V.FindNode(CT::ctSaved, "solo"), nullptr);  // letter case counts
  EXPECT_EQ(V.AddNode(CT::ctProject, "Shared"), nullptr);
  EXPECT_EQ(SavedShared->ImageIndex, TMachineConfigViewer::SavedImage);
  EXPECT_EQ(ProjectShared->ImageIndex, TMachineConfigViewer::ProjectImage);
  // A saved configuration named like a project configuration cannot be picked.
  EXPECT_FALSE(V.AllowedToSelect(*SavedShared));
  EXPECT_TRUE(V.AllowedToSelect(*Solo));
  EXPECT_EQ(&V.FirstValidNode(), ProjectShared);

  TFormDriver u = Driver.Drive(Host);
  u.Click("mcv_btnDropDown");
  ASSERT_TRUE(V.TreeViewVisible());
  for (const TTreeNode* Refused : std::vector<const TTreeNode*>{SavedShared, V.SavedNode(), V.ProjectNode()}) {
    Pick(u, Refused);
    EXPECT_EQ(V.SelectedNode(), nullptr);
    EXPECT_TRUE(V.TreeViewVisible());
  }
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(V.SelectedText(), "Unassigned");
  EXPECT_EQ(V.SelectedConfigType(), CT::ctDefault);

  Pick(u, Solo);
  EXPECT_EQ(Changes, 1);
  EXPECT_FALSE(V.TreeViewVisible());
  EXPECT_EQ(V.SelectedText(), "Solo");
  EXPECT_EQ(V.SelectedConfigType(), CT::ctSaved);
  EXPECT_EQ(V.SelectedImageIndex, TMachineConfigViewer::SavedImage);
  EXPECT_EQ(V.SelectedNode(), Solo);

  V.UniqueNodeNames = false;
  EXPECT_TRUE(V.AllowedToSelect(*SavedShared));
  V.SetActiveNode(&V.DefaultNode());
  EXPECT_EQ(V.SelectedConfigType(), CT::ctDefault);
  EXPECT_EQ(V.SelectedImageIndex, -1);
  V.SetActiveNode(ProjectShared);
  EXPECT_EQ(V.SelectedConfigType(), CT::ctProject);

  // Without the project group its configurations are gone, and nothing shadows a saved one.
  V.UniqueNodeNames = true;
  V.SetDisplayProjectNodes(false);
  EXPECT_EQ(V.ProjectNode(), nullptr);
  EXPECT_EQ(V.FindNode(CT::ctProject, "Shared"), nullptr);
  EXPECT_EQ(V.AddNode(CT::ctProject, "New"), nullptr);
  EXPECT_TRUE(V.AllowedToSelect(*SavedShared));
  EXPECT_EQ(&V.FirstValidNode(), SavedShared);
  EXPECT_EQ(V.SelectedText(), "Shared");  // the list keeps showing what was chosen
  V.SetDisplayProjectNodes(true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Project Configurations", "Saved Configurations", "Shared", "Solo"}));

  // Refilling empties both groups and names the default node afresh.
  V.DefaultNode().Text = "Gone - Unable to find";
  V.AddNodes({"Other.mcfgx"}, true);
  EXPECT_EQ(V.DefaultNode().Text, "Unassigned");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Project Configurations", "Saved Configurations", "Other"}));
  EXPECT_EQ(&V.FirstValidNode(), V.FindNode(CT::ctSaved, "Other"));
  V.AddNodes({}, true);
  EXPECT_EQ(&V.FirstValidNode(), &V.DefaultNode());
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(ConfigTreeViewTest, DefaultRowOffersUnassigned) {
  TMachineConfigViewer& V = *Viewer;
  V.AddNodes({"Solo.mcfgx"}, true);
  V.SetActiveNode(V.FindNode(CT::ctSaved, "Solo"));
  V.SetShowDefaultNode(true);
  EXPECT_EQ(Rows().front(), "Unassigned");
  TFormDriver u = Driver.Drive(Host);
  u.Click("mcv_btnDropDown");
  Pick(u, &V.DefaultNode());
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(V.SelectedConfigType(), CT::ctDefault);
  EXPECT_EQ(V.SelectedText(), "Unassigned");
  // A missing configuration shows in the default row too.
  V.DefaultNode().Text = "Gone - Unable to find";
  V.SetActiveNode(&V.DefaultNode());
  EXPECT_EQ(Rows().front(), "Gone - Unable to find");
}

TEST_F(ConfigTreeViewTest, TreeClosesOnEscapeOnAClickOutsideAndWhenFocusLeaves) {
  TMachineConfigViewer& V = *Viewer;
  V.AddNodes({"Solo.mcfgx"}, true);
  TFormDriver u = Driver.Drive(Host);
  EXPECT_EQ(V.Frame().Height(), TMachineConfigViewer::ListHeight);
  EXPECT_FALSE(V.Tree().Visible());

  u.Click("mcv_btnDropDown");
  EXPECT_TRUE(V.TreeViewVisible());
  EXPECT_EQ(TMachineConfigViewer::OpenViewer(), &V);
  EXPECT_EQ(V.Frame().Height(), TMachineConfigViewer::DesignedHeight);
  EXPECT_TRUE(V.Tree().Focused());
  // Escape closes the tree and nothing else: the form's Cancel does not run.
  u.Key(VK_ESCAPE);
  EXPECT_FALSE(V.TreeViewVisible());
  EXPECT_TRUE(V.EscapeKeyJustPressed);
  EXPECT_EQ(Cancelled, 0);
  EXPECT_EQ(TMachineConfigViewer::OpenViewer(), nullptr);
  EXPECT_EQ(V.Frame().Height(), TMachineConfigViewer::ListHeight);

  // A click on the list toggles; another key clears the Escape mark.
  u.Choose("mcv_lbCurrentConfig", 0);
  EXPECT_TRUE(V.TreeViewVisible());
  u.Key(VK_DOWN);
  EXPECT_FALSE(V.EscapeKeyJustPressed);
  u.Choose("mcv_lbCurrentConfig", 0);
  EXPECT_FALSE(V.TreeViewVisible());

  // A press on another control closes the tree; that control still gets its press.
  u.Click("mcv_btnDropDown").ClickAt("lblOther", 2, 2);
  EXPECT_FALSE(V.TreeViewVisible());
  EXPECT_EQ(LabelPresses, 1);
  u.ClickAt("lblOther", 2, 2);
  EXPECT_EQ(LabelPresses, 2);

  // Focus moving to another control closes it.
  u.Click("mcv_btnDropDown").Focus("ebOther");
  EXPECT_FALSE(V.TreeViewVisible());

  // A click in the tree on no configuration leaves it open.
  u.Click("mcv_btnDropDown").ClickAt("mcv_tvMachineConfigTreeView", 3, 3);
  EXPECT_TRUE(V.TreeViewVisible());
  u.Key(VK_ESCAPE);
  EXPECT_EQ(Cancelled, 0);
  // With the tree closed Escape belongs to the form again.
  u.Focus("ebOther").Key(VK_ESCAPE);
  EXPECT_EQ(Cancelled, 1);
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(ConfigTreeViewTest, AlwaysVisibleTreeStaysOpen) {
  TMachineConfigViewer& V = *Viewer;
  V.AddNodes({"Solo.mcfgx", "Duo.mcfgx"}, true);
  V.TreeViewAlwaysVisible = true;
  V.SetTreeViewVisible(true);
  V.SetListVisible(false);
  EXPECT_EQ(V.Tree().Top(), 0);
  V.SetTreeViewVisible(false);
  EXPECT_TRUE(V.TreeViewVisible());
  TFormDriver u = Driver.Drive(Host);
  u.ClickAt("lblOther", 1, 1);
  EXPECT_TRUE(V.TreeViewVisible());
  Pick(u, V.FindNode(CT::ctSaved, "Duo"));
  EXPECT_TRUE(V.TreeViewVisible());
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(V.SelectedNode(), V.FindNode(CT::ctSaved, "Duo"));
  // Escape is marked but does not close it, and the form's Cancel still works.
  u.Focus("mcv_tvMachineConfigTreeView").Key(VK_ESCAPE);
  EXPECT_TRUE(V.TreeViewVisible());
  EXPECT_TRUE(V.EscapeKeyJustPressed);
  EXPECT_EQ(Cancelled, 1);
  EXPECT_EQ(Driver.Report(), "");
}
