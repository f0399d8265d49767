// The frame, plan and project property dialogs on a project made here, rendered by the Qt back-end
// offscreen page by page, saved as PNGs for people to look at and checked for what a person sees.
#include "PropertyScripts.h"
#include "ShellFixture.h"

#include "Roof/Panel.h"
#include "dialogs/FrameProperties.h"
#include "dialogs/PlanProperties.h"
#include "dialogs/ProjectPropertiesDlg.h"
#include "dialogs/tests/LookAtForm.h"
#include "framing/Script.h"
#include "scripting/ActiveScriptSite.h"
#include "scripting/ScriptManager.h"
#include "server/PlanScript.h"

using namespace gui;

namespace {

class PropertyDialogsRender : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Files->FirstShow();
    UseTestMachine();
    Ground = &Populate();
    WritePropertyScripts(Dir / "scripts");
    std::ofstream(Dir / "scripts/Layout.vbs") << Layout;  // the plans' script
    RegisterNamedItem("PlanInterface", NewPlanScriptObject);
    AppState().ScriptManager =
        std::make_unique<TScriptManager>(TScriptManager::DefaultProgramFolder(), (Dir / "scripts/").string());
    AppState().ActivePlan = Ground;
    AppState().ActiveProject = &Job();
    qt::Initialise();  // in place of the fixture's headless driver
  }
  void TearDown() override {
    RegisterNamedItem("PlanInterface", nullptr);
    AppState().ScriptManager.reset();
    ShellTest::TearDown();
  }
  // Each page of the dialog's page control, as the dialog shows after it was activated.
  static void LookAtPages(TdlgTabbed& Dialog, const std::string& Name) {
    Dialog.Get();
    Dialog.OnActivate(Dialog);
    TControl& Pages = Dialog.PageControl();
    for (int I = 0; I < int(Pages.ChildCount()); ++I) {
      if (!Pages.Child(std::size_t(I)).TabVisible()) continue;
      Pages.SetActivePageIndex(I);
      LookAtForm(Dialog, Name + "_" + std::to_string(I));
    }
  }
  std::unique_ptr<TdlgFrame> FrameDialog(TObject2D& Reference, bool ByGroup = false, const char* Script = "Plain") {
    auto* Display = dynamic_cast<IFrameDisplay*>(&Reference);
    Display->GetFrame()->Script = std::make_unique<TScript>(Script);
    auto Dialog = CreateForm<TdlgFrame>();
    Dialog->RefObject = &Reference;
    Dialog->ByGroup = ByGroup;
    return Dialog;
  }
  TPlan* Ground = nullptr;
};

}  // namespace

TEST_F(PropertyDialogsRender, FrameDialogOfAWallAndOfAGroup) {
  auto Single = FrameDialog(*Ground->PlanFrames()[0]->Entity(), false, "Inspected");
  LookAtPages(*Single, "frame_properties");
  EXPECT_EQ(Single->Find("cbScript").Text(), "Inspected");
  EXPECT_EQ(Single->PageControl().ChildCount(), 4u);  // with the builder's and the doors' pages
  EXPECT_EQ(Single->Caption(), "Frame Properties - " + Ground->PlanFrames()[0]->FullName());
  auto Group = FrameDialog(*Ground->PlanFrames()[0]->Entity(), true);
  LookAtPages(*Group, "frame_properties_group");
}

TEST_F(PropertyDialogsRender, FrameDialogOfARoofPanel) {
  TPlan* Roof = Job().AddPlan(pkRoof);
  auto Outline = std::make_unique<TPolygon>("Outline", false, std::make_unique<TCoord2D>(RPoint2D{0, 0}));
  for (const RPoint2D& P : {RPoint2D{4000, 0}, RPoint2D{4000, 3000}, RPoint2D{0, 3000}})
    Outline->AddVertex(std::make_unique<TCoord2D>(P));
  Outline->CalculateParameters();
  TObject2D* Panel = InsertEntity(Roof->Drawing(), std::make_unique<TRoofPanel>(*Outline, 20, 300, 2400));
  auto Dialog = FrameDialog(*Panel);
  LookAtPages(*Dialog, "frame_properties_roof_panel");
  EXPECT_TRUE(Dialog->Find("edtEave").Visible());
  EXPECT_EQ(Dialog->Find("gb3D").Caption(), "Setup");
}

TEST_F(PropertyDialogsRender, PlanDialogsOfAWallAndARoofPlan) {
  auto Wall = CreateForm<TdlgPlan>();
  Wall->RefObject = Ground;
  Ground->SetText("Ground");
  LookAtPages(*Wall, "plan_properties_wall");
  EXPECT_EQ(Wall->PageControl().ChildCount(), 3);  // the plan script's builder page
  EXPECT_EQ(Wall->Find("cbScript").Text(), "Layout");
  Wall->PageControl().SetActivePageIndex(1);
  Wall->Find("pcConfiguration").SetActivePageIndex(1);
  LookAtForm(*Wall, "plan_properties_wall_external");

  TPlan* Roof = Job().AddPlan(pkRoof);
  auto RoofDialog = CreateForm<TdlgPlan>();
  RoofDialog->RefObject = Roof;
  LookAtPages(*RoofDialog, "plan_properties_roof");
  EXPECT_FALSE(RoofDialog->Find("tsExternal").TabVisible());
}

TEST_F(PropertyDialogsRender, ProjectDialogWithItsFiveConfigurations) {
  auto Dialog = CreateForm<TdlgProject>();
  Dialog->RefObject = &Job();
  LookAtPages(*Dialog, "project_properties");
  for (int I = 1; I < TdlgProject::ConfigCount; ++I) {
    Dialog->Find("pcConfiguration").SetActivePageIndex(I);
    LookAtForm(*Dialog, "project_properties_config_" + std::to_string(I));
  }
}
