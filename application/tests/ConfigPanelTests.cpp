// The machine configuration panel of the property dialogs on a small host form, driven headlessly
// over machine files of two series: what another machine or series keeps of the user's choices.
#include "ConfigDialogsFixture.h"
#include "dialogs/ConfigPanel.h"
#include "gui/Forms.h"
#include "sections/Sections.h"

using namespace gui;
using CT = TConfigType;

namespace {

// F300 has the tool actions "Standard" and "Other", F450 only "Standard"; each allows channels.
class ConfigPanelTest : public ConfigDialogTest {
 protected:
  void SetUp() override {
    ConfigDialogTest::SetUp();
    WriteSaved("F300 Line");
    WriteSaved("F300 Two");
    WriteSaved("F450 Line", OtherMachineText);
  }
  void TearDown() override {
    Panel.reset();
    Host.reset();
    ConfigDialogTest::TearDown();
  }
  // The host form with the panel, its lists filled as a dialog fills them.
  void MakePanel() {
    UpdateMachineFiles();
    Panel.reset();  // before the form whose controls its viewer holds
    Host = std::make_unique<TForm>("frmHost", "Host");
    TControl& Page = Host->Add(TControlKind::Panel, "pnlPage");
    Panel = std::make_unique<TConfigPanel>(Page, "X", 3, "cbOwner", "Use Plans Configuration");
    Panel->OnChange = [this] { ++Changes; };
    Host->Create();
    Panel->FillConfigList();
  }
  // F300 Line with the tool actions "Other", stud 150 S 35 1.15mm G550, plate 92 S 41 0.75mm G300.
  std::unique_ptr<TConfiguration> Chosen() {
    auto C = std::make_unique<TConfiguration>("F300 Line", CT::ctSaved, 5, 8);
    C->SetCurrentToolActions("Other");
    C->Stud->BaseMetal.Update("1.15mm", false);
    C->Stud->Strength.Update("G550", false);
    C->Plate->BaseMetal.Update("0.75mm", false);
    C->Plate->Strength.Update("G300", false);
    return C;
  }
  void PickMachine(CT Type, const std::string& Name) {
    Panel->Viewer().SetActiveNode(Panel->Viewer().FindNode(Type, Name));
    Panel->MachineChange();
  }

  std::unique_ptr<TForm> Host;
  std::unique_ptr<TConfigPanel> Panel;
  int Changes = 0;
};

TEST_F(ConfigPanelTest, ShowsTheConfigurationAndItsSeries) {
  MakePanel();
  Panel->Show(*Chosen());
  EXPECT_EQ(Panel->Series().Text(), "F300");
  EXPECT_EQ(Panel->Viewer().SelectedText(), "F300 Line");
  EXPECT_EQ(Panel->ToolActions().Text(), "Other");
  EXPECT_TRUE(Panel->ToolActions().Enabled());
  EXPECT_EQ(Panel->Section(true).Text(), "150 S 35");
  EXPECT_EQ(Panel->Section(false).Text(), "92 S 41");
  EXPECT_EQ(Panel->BMT(true).Text(), "1.15mm");
  EXPECT_EQ(Panel->Grade(false).Text(), "G300");
  // The temporary configuration is a copy.
  EXPECT_EQ(Panel->Temp().Name(), "F300 Line");
  EXPECT_EQ(Changes, 0);

  // A configuration whose file went shows by name on the default node.
  TConfiguration Gone("Gone", CT::ctSaved);
  Panel->Show(Gone);
  EXPECT_EQ(Panel->Series().Text(), "Any");
  EXPECT_EQ(Panel->Viewer().SelectedText(), "Gone - Unable to find");
}

TEST_F(ConfigPanelTest, AnotherMachineKeepsEachMembersChoicesAndTheToolActions) {
  MakePanel();
  Panel->Show(*Chosen());
  Panel->Series().SetItemIndex(0);  // "Any": every machine
  Panel->SeriesChange();
  PickMachine(CT::ctSaved, "F300 Two");
  EXPECT_EQ(Changes, 1);
  const TConfiguration& T = Panel->Temp();
  EXPECT_EQ(T.Name(), "F300 Two");
  EXPECT_EQ(T.CurrentToolActions(), "Other");  // the new machine has that file too
  EXPECT_EQ(T.Stud->SectionProfile->Caption(), "150 S 35");
  EXPECT_EQ(T.Plate->SectionProfile->Caption(), "92 S 41");
  EXPECT_EQ(Panel->Section(true).Text(), "150 S 35");
  EXPECT_EQ(Panel->Section(false).Text(), "92 S 41");
  EXPECT_EQ(T.Stud->BaseMetal.FaLabel, "1.15mm");
  EXPECT_EQ(T.Stud->Strength.FaLabel, "G550");
  EXPECT_EQ(T.Plate->BaseMetal.FaLabel, "0.75mm");
  EXPECT_EQ(T.Plate->Strength.FaLabel, "G300");

  // A machine with one tool-action file: its own set, and the list cannot be opened.
  PickMachine(CT::ctSaved, "F450 Line");
  EXPECT_EQ(Panel->Temp().CurrentToolActions(), "Standard");
  EXPECT_EQ(Panel->ToolActions().ItemCount(), 1);
  EXPECT_FALSE(Panel->ToolActions().Enabled());
  EXPECT_EQ(Panel->Temp().Stud->SectionProfile->Caption(), "150 S 35");
}

TEST_F(ConfigPanelTest, ASeriesWithoutTheMachineTakesItsFirstProjectConfigurationElseItsFirstFile) {
  MakePanel();
  Panel->Show(*Chosen());
  Panel->Series().SetItemIndex(Panel->Series().IndexOfItem("F450"));
  Panel->SeriesChange();
  EXPECT_EQ(Panel->Viewer().SelectedText(), "F450 Line");
  EXPECT_EQ(Panel->Temp().Name(), "F450 Line");
  EXPECT_EQ(Changes, 1);

  // With a project configuration of that series, it comes first, as a copy of the project's.
  auto Job = std::make_unique<TConfiguration>("F450 Line", CT::ctSaved);
  Job->ConfigType = CT::ctProject;
  Job->SetCurrentToolActions("Standard");
  ProjectConfigs().Add("Job F450", std::move(Job));
  MakePanel();
  Panel->Show(*Chosen());
  Panel->Series().SetItemIndex(Panel->Series().IndexOfItem("F450"));
  Panel->SeriesChange();
  EXPECT_EQ(Panel->Viewer().SelectedConfigType(), CT::ctProject);
  EXPECT_EQ(Panel->Viewer().SelectedText(), "Job F450");
  EXPECT_EQ(Panel->Temp().ConfigType, CT::ctProject);

  // A series that lists the machine keeps it.
  Panel->Show(*Chosen());
  Panel->Series().SetItemIndex(0);
  Panel->SeriesChange();
  EXPECT_EQ(Panel->Viewer().SelectedText(), "F300 Line");
}

TEST_F(ConfigPanelTest, ListChangesReachTheTemporaryConfigurationOnly) {
  MakePanel();
  const std::unique_ptr<TConfiguration> Original = Chosen();
  Panel->Show(*Original);
  TFormDriver u = gui.Drive(*Host);
  u.Choose("cbStudSectionX", "92 S 41").Choose("cbPlateBMTX", "1.15mm").Choose("cbToolActionsX", 0);
  EXPECT_EQ(Changes, 3);
  EXPECT_EQ(Panel->Temp().Stud->SectionProfile->Caption(), "92 S 41");
  EXPECT_EQ(Panel->Temp().Plate->BaseMetal.FaLabel, "1.15mm");
  EXPECT_EQ(Panel->Temp().CurrentToolActions(), "Standard");
  EXPECT_EQ(Original->Stud->SectionProfile->Caption(), "150 S 35");
  EXPECT_TRUE(Original->IsDifferentTo(Panel->Temp()));

  // Nothing known at all: series, machine and section changes are ignored.
  ClearMachineSeries();
  Panel->SeriesChange();
  Panel->MachineChange();
  u.Choose("cbStudSectionX", "150 S 35");
  EXPECT_EQ(Changes, 3);

  // Disabled, the tool-action list stays off even with two entries.
  Panel->SetControlsEnabled(false);
  EXPECT_FALSE(Panel->ToolActions().Enabled());
  EXPECT_FALSE(Panel->Viewer().CurrentList().Enabled());
  Panel->SetControlsEnabled(true);
  EXPECT_TRUE(Panel->ToolActions().Enabled());
}

}  // namespace
