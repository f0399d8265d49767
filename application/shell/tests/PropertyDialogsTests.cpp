// The frame, plan and project property dialogs opened from the project tree on a project made
// here, driven headlessly as a user would: what each applies, asks and shows.
#include "PropertyScripts.h"
#include "ShellFixture.h"

#include "Roof/Panel.h"
#include "config/Configuration.h"
#include "dialogs/ConfigPanel.h"
#include "dialogs/FrameProperties.h"
#include "dialogs/PlanProperties.h"
#include "dialogs/ProjectPropertiesDlg.h"
#include "dialogs/ScriptDialogProcs.h"
#include "framing/Script.h"
#include "scripting/ActiveScriptSite.h"
#include "scripting/ScriptManager.h"
#include "server/PlanScript.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

namespace {

const char* const Question = "The configuration has been changed";

// The tree's routines open the real dialogs, as the main window does; the shipped scripts are
// offered.
class PropertyDialogsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Files->FirstShow();
    UseTestMachine();
    Ground = &Populate();
    WritePropertyScripts(Dir / "scripts");
    AppState().ScriptManager =
        std::make_unique<TScriptManager>(TScriptManager::DefaultProgramFolder(), (Dir / "scripts/").string());
  }
  void TearDown() override {
    AppState().ScriptManager.reset();
    ShellTest::TearDown();
  }

  bool EditProject(TProject& P) override { return TdlgProject::Execute(P); }
  bool EditPlan(TPlan& P) override { return TdlgPlan::Execute(P); }
  RFrameDialogResult EditFrame(TObject2D& Reference, bool ByGroup) override {
    Calls.push_back(std::string(ByGroup ? "group" : "frame") + " dialog " + Reference.Name());
    auto Dialog = CreateForm<TdlgFrame>();
    Dialog->RefObject = &Reference;
    Dialog->ByGroup = ByGroup;
    const int Result = Dialog->ShowModal();
    return {Result, Dialog->Changed, Dialog->Invalid, Dialog->NameChanged, Dialog->CloneClicked};
  }

  TFrame& FrameAt(TPlan& P, int I) { return *P.PlanFrames()[std::size_t(I)]; }
  TFrame& FrameAt(int I) { return FrameAt(*Ground, I); }
  void Select(TProject_Object& O) { gui.Drive(*Form).SelectNode("tvProject", Routes->View().NodeOf(&O)->Path()); }
  // The frame's dialog through the tree, the user's part played by Script.
  // Answers: the user's answers to the messages the dialog shows, in order.
  void EditFrameOf(TFrame& F, std::function<void(TFormDriver&, TdlgFrame&)> Script,
                   const std::vector<std::pair<std::string, int>>& Answers = {}) {
    Select(F);
    gui.OnModal("dlgFrame", [Script](TFormDriver& u) { Script(u, static_cast<TdlgFrame&>(u.Form())); });
    for (const auto& [Text, Answer] : Answers) gui.AnswerMessage(Text, Answer);
    Routes->Action("acProperties").Execute();
  }
  // Another base metal thickness for the studs, chosen on the panel.
  static void OtherStudBMT(TFormDriver& u, const std::string& Suffix) {
    const TControl& List = u.Form().Find("cbStudBMT" + Suffix);
    u.Choose("cbStudBMT" + Suffix, List.ItemIndex() == 0 ? 1 : 0);
  }
  TPlan* Ground = nullptr;
};

// ---- the frame dialog -------------------------------------------------------------------------------------

TEST_F(PropertyDialogsTest, FrameNameReferenceAndTheDefaultScript) {
  TFrame& F = FrameAt(0);
  auto& Wall = *F.Entity();
  EditFrameOf(F, [&](TFormDriver& u, TdlgFrame& D) {
    EXPECT_EQ(D.Caption(), "Frame Properties - " + F.FullName());
    EXPECT_EQ(u.Form().Find("cbScript").Text(), "Manual");  // the plan's default for walls
    EXPECT_EQ(u.Form().Find("lblLengthValue").Caption(), "3000.0");
    EXPECT_EQ(u.Form().Find("lblFrameType").Caption(), F.KindString());
    u.Type("ebName", "ew").Click("btnOK");  // the same name in other letters
  });
  EXPECT_EQ(Wall.Name(), "EW");
  EXPECT_EQ(F.Script->Name, "Manual");

  EditFrameOf(F, [&](TFormDriver& u, TdlgFrame&) {
    u.Type("ebName", "XW");
    EXPECT_EQ(u.Form().Find("udRefnum").Value(), 1);  // the next free number of that name
    u.Click("btnOK");
  });
  EXPECT_EQ(Wall.Name(), "XW");
  EXPECT_EQ(F.Text, "XW");
  EXPECT_EQ(Tree->Selected()->Text, F.FullName());
}

TEST_F(PropertyDialogsTest, CancelPutsTheFrameBackScriptIncluded) {
  TFrame& F = FrameAt(0);
  const std::string Before = F.Script->Name;
  EditFrameOf(F, [](TFormDriver& u, TdlgFrame& D) {
    u.Choose("cbScript", "Plain");
    EXPECT_EQ(D.Frame->Script->Name, "Plain");
    EXPECT_TRUE(D.Invalid);
    u.Type("ebName", "Changed").Click("btnCancel");
  });
  EXPECT_EQ(F.Script->Name, Before);
  EXPECT_EQ(F.Entity()->Name(), "EW");
  EXPECT_EQ(F.Status(), TBuildStatus::bsBuilt);
  EXPECT_EQ(F.Drawing().Count(), 2);
  EXPECT_EQ(Changes, 0);
}

TEST_F(PropertyDialogsTest, ScriptPagesEditTheScriptAndCancelPutsItsSettingsBack) {
  TFrame& F = FrameAt(0);
  F.Script = std::make_unique<TScript>("Inspected");
  EditFrameOf(F, [](TFormDriver& u, TdlgFrame& D) {
    ASSERT_EQ(D.PageControl().ChildCount(), 4u);  // the builder's page and the doors' page
    u.ActivatePage("pcPage", 3).Click("btnAddTDoor");
    EXPECT_TRUE(D.Find("btnPick").Enabled());
    EXPECT_FALSE(D.Find("miPickPlan").Enabled());  // doors cannot be picked
    u.Click("btnOK");
  });
  ASSERT_NE(F.Script->Builder, nullptr);
  EXPECT_EQ(F.Script->Builder->Attribute("Height")->Value, "2400.5");
  ASSERT_EQ(F.Script->Features->Count(), 1);
  EXPECT_DOUBLE_EQ(F.Script->Feature(0)->FOffset, 300);  // its place, asked when the dialog closed
  EXPECT_DOUBLE_EQ(F.Script->Feature(0)->FWidth, 820);
  EXPECT_EQ(F.Status(), TBuildStatus::bsRebuild);  // a door more
  F.SetStatus(TBuildStatus::bsBuilt);

  EditFrameOf(F, [](TFormDriver& u, TdlgFrame& D) {
    u.ActivatePage("pcPage", 2).EditCell("IGridMain", 1, 0, "3000");
    EXPECT_EQ(D.Frame->Script->Builder->Attribute("Height")->Value, "3000");
    EXPECT_TRUE(D.Invalid);
    u.Click("btnCancel");
  });
  EXPECT_EQ(F.Script->Builder->Attribute("Height")->Value, "2400.5");
  EXPECT_EQ(F.Status(), TBuildStatus::bsBuilt);
}

TEST_F(PropertyDialogsTest, AConfigurationChangeAsksUnlessTheFrameIsAClone) {
  TFrame& F = FrameAt(0);
  const auto EditStuds = [](TFormDriver& u, TdlgFrame&) {
    u.ActivatePage("pcPage", 1).Check("cbUsePlansConfig", false);
    OtherStudBMT(u, "");
    u.Click("btnOK");
  };
  EditFrameOf(F, EditStuds, {{Question, mrNo}});
  EXPECT_TRUE(F.UsingPlansConfig());
  EXPECT_EQ(F.Status(), TBuildStatus::bsBuilt);

  EditFrameOf(F, EditStuds, {{Question, mrYes}});
  ASSERT_FALSE(F.UsingPlansConfig());
  EXPECT_NE(F.OwnConfiguration()->Stud->BaseMetal.FaLabel, Ground->GetConfiguration()->Stud->BaseMetal.FaLabel);
  EXPECT_EQ(F.Status(), TBuildStatus::bsRebuild);

  // A frame that becomes a clone takes its template's configuration without the question.
  TFrame& Clone = FrameAt(1);
  EditFrameOf(Clone, [this](TFormDriver& u, TdlgFrame&) {
    gui.OnModal("dlgSelectFrame", [](TFormDriver& c) { c.Click("btnOK"); });
    u.Check("cbClone", true).Click("btnOK");
  });
  EXPECT_EQ(Clone.GetCloner(), &F);
  EXPECT_EQ(Clone.GetConfiguration(), F.OwnConfiguration());
}

TEST_F(PropertyDialogsTest, ChoosingATemplateHidesTheFramesOwnSettings) {
  TFrame& F = FrameAt(0);
  TFrame& Template = FrameAt(1);
  EditFrameOf(F, [&](TFormDriver& u, TdlgFrame& D) {
    // Cancel in the chooser leaves the box clear.
    gui.OnModal("dlgSelectFrame", [](TFormDriver& c) { c.Click("btnCancel"); });
    u.Check("cbClone", true);
    // The chooser closing activates the dialog again: its caption and script stay as they were.
    EXPECT_EQ(D.Caption(), "Frame Properties - " + F.FullName());
    EXPECT_FALSE(D.Find("cbClone").Checked());
    EXPECT_FALSE(D.CloneClicked);
    EXPECT_TRUE(D.Find("gb3D").Visible());
    gui.OnModal("dlgSelectFrame", [](TFormDriver& c) { c.Click("btnOK"); });
    u.Check("cbClone", true);
    EXPECT_TRUE(D.Find("cbClone").Checked());
    EXPECT_EQ(D.CloneFrame, &Template);
    EXPECT_EQ(D.Find("lblClone").Caption(), Template.FullName());
    for (const char* Hidden : {"gbMaterial", "gb3D", "gbFrameScript"}) EXPECT_FALSE(D.Find(Hidden).Visible()) << Hidden;
    EXPECT_FALSE(D.Find("cbUsePlansConfig").Enabled());
    EXPECT_FALSE(D.Panel().Series().Enabled());
    u.Click("btnOK");
  });
  EXPECT_EQ(F.GetCloner(), &Template);
  EXPECT_EQ(F.CloneID, Template.ID);
  EXPECT_EQ(F.Drawing().Count(), 0);  // a clone draws its template's sticks
}

TEST_F(PropertyDialogsTest, BuildAppliesThePendingChangesAndOpensTheBuildWindow) {
  TFrame& F = FrameAt(0);
  EditFrameOf(F,
              [](TFormDriver& u, TdlgFrame&) { u.Type("ebName", "BW").Type("erElevation", "250").Click("btnBuild"); });
  EXPECT_EQ(F.Entity()->Name(), "BW");
  EXPECT_DOUBLE_EQ(F.Elevation, 250);
  EXPECT_EQ(Calls.back(), "build " + F.FullName());
}

TEST_F(PropertyDialogsTest, AGroupShowsOnlyWhatAppliesToAll) {
  auto* First = static_cast<TWallObject*>(FrameAt(0).Entity());
  auto* Second = static_cast<TWallObject*>(FrameAt(1).Entity());
  First->SetSelected(true);
  Second->SetSelected(true);
  CurrentFrameDisplay() = First;
  gui.OnModal("dlgFrame", [](TFormDriver& u) {
    TForm& D = u.Form();
    for (const char* Hidden : {"gbFrameScript", "gbMaterial", "gb3D", "lblLength", "lblLengthValue", "udRefnum"})
      EXPECT_FALSE(D.Find(Hidden).Visible()) << Hidden;
    EXPECT_EQ(D.Caption(), "Frame Properties");
    u.Type("ebName", "GW").Click("btnOK");
  });
  Routes->FrameProperties(FrameAt(0));
  EXPECT_EQ(Second->Name(), "GW");
  CurrentFrameDisplay() = nullptr;
}

TEST_F(PropertyDialogsTest, ARoofPanelsPitchEaveAndDefaults) {
  TPlan* Roof = Job().AddPlan(pkRoof);
  Roof->SetText("Roof");
  auto Outline = std::make_unique<TPolygon>("Outline", false, std::make_unique<TCoord2D>(RPoint2D{0, 0}));
  for (const RPoint2D& P : {RPoint2D{4000, 0}, RPoint2D{4000, 3000}, RPoint2D{0, 3000}})
    Outline->AddVertex(std::make_unique<TCoord2D>(P));
  Outline->CalculateParameters();
  auto* Panel =
      static_cast<TRoofPanel*>(InsertEntity(Roof->Drawing(), std::make_unique<TRoofPanel>(*Outline, 20, 300, 2400)));
  TFrame& F = *Panel->GetFrame();
  // Roof panels are offered the shipped scripts that frame panels: the plan's default, "Manual",
  // is among them, and the dialog opens without a word.
  const auto Edit = [&](const char* Pitch, const char* Eave) {
    EditFrameOf(F, [&](TFormDriver& u, TdlgFrame& D) {
      std::vector<std::string> Scripts;
      for (const TItem& I : D.Find("cbScript").Items()) Scripts.push_back(I.Caption);
      EXPECT_EQ(Scripts, (std::vector<std::string>{"Manual", "Truss"}));
      EXPECT_EQ(D.Find("gb3D").Caption(), "Setup");
      EXPECT_EQ(D.Find("lblElevation").Caption(), "Pitching Elevation:");
      EXPECT_FALSE(D.Find("lblLength").Visible());
      EXPECT_EQ(D.Find("edtEave").Text(), "300.00");
      u.Type("erPitch", Pitch).Type("edtEave", Eave).Click("btnOK");
    });
  };
  Edit("95", "-5");
  EXPECT_DOUBLE_EQ(Panel->PitchInDegs(), 89);
  EXPECT_DOUBLE_EQ(Panel->Eave(), 0);
  Panel->SetEave(300);
  Edit("0.05", "300");
  EXPECT_DOUBLE_EQ(Panel->PitchInDegs(), 0);

  // "Make default" keeps the values shown for new roof panels.
  EditFrameOf(F,
              [](TFormDriver& u, TdlgFrame&) { u.Type("erPitch", "30").Click("btnMakeDefault").Click("btnCancel"); });
  EXPECT_EQ(SystemIni().ReadString("Panel Defaults", "Roof - Pitch", ""), "30");
  EXPECT_EQ(SystemIni().ReadString("Panel Defaults", "Roof - Eave", ""), "300");
}

// ---- the plan dialog ----------------------------------------------------------------------------------------

TEST_F(PropertyDialogsTest, ARoofPlanHasNoExternalWallPage) {
  TPlan* Roof = Job().AddPlan(pkRoof);
  Select(*Roof);
  gui.OnModal("dlgPlan", [](TFormDriver& u) {
    TForm& D = u.Form();
    EXPECT_EQ(D.Find("tsInternal").Caption(), "Roof");
    EXPECT_FALSE(D.Find("tsExternal").TabVisible());
    EXPECT_FALSE(D.Find("lblExternal").Visible());
    EXPECT_FALSE(D.Find("btnExecute").Enabled());
    EXPECT_EQ(D.Find("cbScript").Text(), "No plan scripts found");
    u.Click("btnCancel");
  });
  Routes->Action("acProperties").Execute();
}

TEST_F(PropertyDialogsTest, BothConfigurationsOfAWallPlanAskOnce) {
  TPlan* Plan = Job().AddPlan(pkWall);
  Plan->SetText("Upper");
  const auto AddWall = [&](std::uint8_t Kind, double Y, const char* Name) -> TFrame& {
    return *static_cast<TWallObject*>(
                InsertEntity(Plan->Drawing(), std::make_unique<TWallObject>(Name, Kind, Config.get(), nullptr,
                                                                            RPoint2D{3000, Y}, RPoint2D{0, Y})))
                ->GetFrame();
  };
  TFrame& Ext = AddWall(0, 0, "EW");
  TFrame& Int = AddWall(1, 2000, "IW");
  ASSERT_TRUE(Ext.ExternalWall());
  ASSERT_FALSE(Int.ExternalWall());
  for (TFrame* F : {&Ext, &Int}) F->SetStatus(TBuildStatus::bsBuilt);
  Select(*Plan);
  gui.OnModal("dlgPlan", [](TFormDriver& u) {
    TForm& D = u.Form();
    EXPECT_EQ(D.Find("tsInternal").Caption(), "Internal Wall");
    EXPECT_TRUE(D.Find("tsExternal").TabVisible());
    u.Type("ebName", "Upper Floor").ActivatePage("pcPage", 1).Check("cbUseProjectsConfig", false);
    OtherStudBMT(u, "");
    u.ActivatePage("pcConfiguration", 1).Check("cbUseProjectsExtConfig", false);
    OtherStudBMT(u, "Ext");
    u.Click("btnOK");
  });
  gui.AnswerMessage(Question, mrYes);  // once only
  Routes->Action("acProperties").Execute();
  EXPECT_EQ(Plan->Text, "Upper Floor");
  ASSERT_FALSE(Plan->UsingProjectsConfig());
  ASSERT_FALSE(Plan->UsingProjectsExtConfig());
  EXPECT_EQ(Ext.Status(), TBuildStatus::bsRebuild);
  EXPECT_EQ(Int.Status(), TBuildStatus::bsRebuild);
  EXPECT_EQ(Tree->Selected()->Text, "Upper Floor");

  // "Use Projects Configuration" fills the panel from the project and disables it.
  gui.OnModal("dlgPlan", [this](TFormDriver& u) {
    auto& D = static_cast<TdlgPlan&>(u.Form());
    u.ActivatePage("pcPage", 1).Check("cbUseProjectsConfig", true);
    EXPECT_FALSE(D.Panel(false).Section(true).Enabled());
    EXPECT_FALSE(D.Panel(false).Temp().IsDifferentTo(*Job().Configurations[pkWall]));
    u.Click("btnOK");
  });
  gui.AnswerMessage(Question, mrYes);
  Routes->Action("acProperties").Execute();
  EXPECT_TRUE(Plan->UsingProjectsConfig());
  EXPECT_FALSE(Plan->UsingProjectsExtConfig());
}

TEST_F(PropertyDialogsTest, ExecuteRunsThePlanScriptWhileTheDialogStandsAside) {
  std::ofstream(Dir / "scripts/Layout.vbs") << Layout;
  AppState().ScriptManager =
      std::make_unique<TScriptManager>(TScriptManager::DefaultProgramFolder(), (Dir / "scripts/").string());
  RegisterNamedItem("PlanInterface", NewPlanScriptObject);
  TPlan* Plan = Job().AddPlan(pkWall);
  Plan->SetText("Upper");
  Select(*Plan);
  std::vector<std::string> Seen;
  gui.OnModal("dlgPlan", [&](TFormDriver& u) {
    TForm& D = u.Form();
    EXPECT_EQ(D.Caption(), "Plan Properties - Upper");
    EXPECT_EQ(D.Find("cbScript").Items().size(), 1u);
    EXPECT_EQ(D.Find("cbScript").Text(), "Layout");
    ASSERT_EQ(D.Find("pcPage").ChildCount(), 3);  // General, Configuration, the builder's page
    const auto Count = [Plan] { return std::to_string(Plan->PlanFrames().size()); };
    D.OnHide = [&](TControl&) { Seen.push_back("hidden with " + Count() + " frames"); };
    D.OnShow = [&](TControl&) { Seen.push_back("back with " + Count() + " frames"); };
    u.Type("ebName", "Pending").Click("btnExecute");
    EXPECT_TRUE(D.Visible());
    // The same showing goes on: the pending edit stays and the script's pages are not added again.
    EXPECT_EQ(D.Find("ebName").Text(), "Pending");
    EXPECT_EQ(D.Find("pcPage").ChildCount(), 3);
    D.OnHide = D.OnShow = nullptr;
    u.Click("btnCancel");
  });
  Routes->Action("acProperties").Execute();
  EXPECT_EQ(Seen, (std::vector<std::string>{"hidden with 0 frames", "back with 1 frames"}));
  EXPECT_EQ(Plan->PlanFrames().size(), 1u);
  EXPECT_EQ(Plan->Text, "Upper");
  ASSERT_NE(Plan->ActiveScript, nullptr);
  EXPECT_EQ(Plan->ActiveScript->Name, "Layout");

  // A script that fails: the error is shown once the dialog is back, and the dialog goes on.
  std::string Failing = Layout;
  Failing.replace(Failing.find("PlanInterface.PlaceFrame"), 0, "Err.Raise 1000, \"Layout\", \"No room\"\n  ");
  std::ofstream(Dir / "scripts/Layout.vbs") << Failing;
  gui.OnModal("dlgPlan", [&](TFormDriver& u) {
    u.Click("btnExecute");
    EXPECT_TRUE(u.Form().Visible());
    u.Click("btnCancel");
  });
  services.Expect("No room");  // the script's own error report
  gui.AnswerMessage("Error while running script \"Layout\"", mrOk);
  Routes->Action("acProperties").Execute();
  EXPECT_EQ(Plan->PlanFrames().size(), 1u);
  RegisterNamedItem("PlanInterface", nullptr);
}

TEST_F(PropertyDialogsTest, PlanScriptsMissingOrChosenAnew) {
  std::ofstream(Dir / "scripts/Layout.vbs") << Layout;
  std::string Rows = Layout;
  Rows.replace(Rows.find("Spacing"), 7, "Rows");
  Rows.replace(Rows.find("Spacing"), 7, "Rows");
  std::ofstream(Dir / "scripts/Rows.vbs") << Rows;
  AppState().ScriptManager =
      std::make_unique<TScriptManager>(TScriptManager::DefaultProgramFolder(), (Dir / "scripts/").string());
  RegisterNamedItem("PlanInterface", NewPlanScriptObject);
  TPlan* Plan = Job().AddPlan(pkWall);
  ASSERT_EQ(Plan->Scripts().size(), 2u);
  // The plan's script was chosen before, but its file has gone since.
  Plan->ActiveScript = Plan->Scripts()[0].second.get();
  Plan->ActiveScript->Name = "Gone";
  Select(*Plan);
  gui.AnswerMessage("The script file \"Gone\" could not be found. Check the scripts directory.", mrOk);
  gui.OnModal("dlgPlan", [Plan](TFormDriver& u) {
    auto& D = static_cast<TdlgPlan&>(u.Form());
    EXPECT_EQ(D.Find("cbScript").ItemIndex(), -1);
    EXPECT_EQ(D.PageControl().ChildCount(), 2);
    u.Choose("cbScript", "Rows");
    ASSERT_EQ(D.PageControl().ChildCount(), 3);
    EXPECT_EQ(D.ScriptProcs()->Sheets()[0]->GetGrid().InspectorRows()[0].Name, "Rows");
    EXPECT_TRUE(Plan->Dirty);
    u.ActivatePage("pcPage", 2).EditCell("IGridMain", 1, 0, "4");
    // Back and forth: each script keeps the settings it was given.
    u.Choose("cbScript", "Layout").Choose("cbScript", "Rows");
    ASSERT_EQ(D.PageControl().ChildCount(), 3);
    EXPECT_EQ(D.ScriptProcs()->Sheets()[0]->GetGrid().InspectorRows()[0].Value, "4");
    u.Click("btnCancel");
  });
  Routes->Action("acProperties").Execute();
  EXPECT_EQ(Plan->ActiveScript->Name, "Rows");
  RegisterNamedItem("PlanInterface", nullptr);
}

// ---- the project dialog -------------------------------------------------------------------------------------

TEST_F(PropertyDialogsTest, TheRoofConfigurationReachesOnlyTheRoofPlansThatUseIt) {
  TPlan* Shared = Job().AddPlan(pkRoof);
  TPlan* Own = Job().AddPlan(pkRoof);
  Own->SetConfiguration(TConfiguration::Clone(*Config));
  const auto AddPanel = [](TPlan& P) -> TFrame& {
    auto Outline = std::make_unique<TPolygon>("Outline", false, std::make_unique<TCoord2D>(RPoint2D{0, 0}));
    for (const RPoint2D& Pt : {RPoint2D{4000, 0}, RPoint2D{4000, 3000}, RPoint2D{0, 3000}})
      Outline->AddVertex(std::make_unique<TCoord2D>(Pt));
    Outline->CalculateParameters();
    TFrame& F =
        *static_cast<TRoofPanel*>(InsertEntity(P.Drawing(), std::make_unique<TRoofPanel>(*Outline, 20, 0, 2400)))
             ->GetFrame();
    F.SetStatus(TBuildStatus::bsBuilt);
    return F;
  };
  TFrame& SharedPanel = AddPanel(*Shared);
  TFrame& OwnPanel = AddPanel(*Own);
  Select(Job());
  gui.OnModal("dlgProject", [](TFormDriver& u) {
    EXPECT_EQ(u.Form().Caption(), "Project Properties - new");
    u.ActivatePage("pcPage", 1).ActivatePage("pcConfiguration", 2);
    OtherStudBMT(u, "2");
    u.ActivatePage("pcPage", 0).Type("ebClient", "Client").Click("btnOK");
  });
  gui.AnswerMessage(Question, mrYes);
  Routes->Action("acProperties").Execute();
  EXPECT_EQ(Job().Client, "Client");
  EXPECT_EQ(SharedPanel.Status(), TBuildStatus::bsRebuild);
  EXPECT_EQ(OwnPanel.Status(), TBuildStatus::bsBuilt);
  EXPECT_EQ(FrameAt(0).Status(), TBuildStatus::bsBuilt);  // the wall plan's configuration did not change
  EXPECT_TRUE(Job().Configurations[pkRoof]->IsDifferentTo(*Job().Configurations[pkWall]));
}

TEST_F(PropertyDialogsTest, CopyToAllShowsOneConfigurationOnEveryPageAndCancelKeepsTheProject) {
  Job().Configurations[pkRoof]->Stud->BaseMetal = AvailableThicknesses(false)[0];
  Job().Configurations[pkWall]->Stud->BaseMetal = AvailableThicknesses(false)[1];
  const std::string Roof = Job().Configurations[pkRoof]->Stud->BaseMetal.FaLabel;
  Select(Job());
  gui.OnModal("dlgProject", [&](TFormDriver& u) {
    auto& D = static_cast<TdlgProject&>(u.Form());
    u.ActivatePage("pcPage", 1).ActivatePage("pcConfiguration", 2).Click("btnCopyToAll");
    for (int I = 0; I < TdlgProject::ConfigCount; ++I) {
      EXPECT_EQ(D.Panel(I).BMT(true).Text(), Roof) << I;
      EXPECT_EQ(D.Panel(I).Temp().Stud->BaseMetal.FaLabel, Roof) << I;
    }
    EXPECT_TRUE(D.Find("btnApply").Enabled());
    // Escape in the machine tree closes the tree, not the dialog; Cancel then closes at once.
    u.Click("mcvMachine2_btnDropDown").Key(VK_ESCAPE);
    EXPECT_FALSE(D.Panel(2).Viewer().TreeViewVisible());
    EXPECT_TRUE(D.IsShowing());
    u.Click("btnCancel");
  });
  Routes->Action("acProperties").Execute();
  EXPECT_NE(Job().Configurations[pkWall]->Stud->BaseMetal.FaLabel, Roof);
  EXPECT_EQ(Changes, 0);
}

}  // namespace
