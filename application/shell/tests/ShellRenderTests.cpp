// The shell's windows rendered by the Qt back-end offscreen, saved as PNGs for people to look at
// and checked for what a person sees.
#include "Plotwell/Layer.h"
#include "config/ConfigFiles.h"
#include "dialogs/tests/LookAtForm.h"
#include "gui/Backend.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "scripting/ApplicationState.h"
#include "shell/LayerBar.h"
#include "shell/MainWindow.h"
#include "shell/PlanTools.h"
#include "shell/ProgressBar.h"
#include "shell/Splash.h"
#include "tests/ScratchSettings.h"

using namespace gui;

namespace {

// How many pixels of the picture differ from its top-left one: a blank render has none.
int Drawn(const TRasterImage& Image) {
  int n = 0;
  for (std::uint32_t p : Image.Pixels) n += p != Image.Pixels.front();
  return n;
}

}  // namespace

TEST(ShellRender, SplashWithTheDrawnPicture) {
  qt::Initialise();
  auto S = CreateForm<TSplash>();
  LookAtForm(*S, "splash", {"lblName", "lblVersion"});
  const TRasterImage Shot = qt::GrabForm(*S);
  EXPECT_GT(Drawn(Shot), Shot.Width * Shot.Height / 20);
  EXPECT_TRUE(S->Find("lblVersion").Caption().starts_with("Version: "));
}

TEST(ShellRender, ProgressWindow) {
  qt::Initialise();
  auto P = CreateForm<TfrmProgressBar>();
  P->SetRange(4);
  P->Step("Building - Ground Floor.EW1", 2);
  EXPECT_EQ(P->Position(), 2);
  LookAtForm(*P, "progress");
  EXPECT_EQ(P->ClientWidth(), 256);
  EXPECT_EQ(P->ClientHeight(), 70);
}

// As a user first sees it: a new project with a floor plan current, its tools on the plan view's
// tool bars and the current layer on the main tool bar.
TEST(ShellRender, MainWindowWithItsMenusToolBarsAndCADView) {
  qt::Initialise();
  TScratchSettings Scratch("mainrender");
  Layers().OnLoadingDefaults = [](TLayers& L) { AddStandardLayers(L); };
  MachineSeriesNames() = {"Any", "F300"};
  {
    auto M = CreateForm<TfrmMain>();
    M->SetWindowBounds({0, 0, 1024, 720});
    M->SetCloseWithoutQuestions(true);
    M->Show();
    ASSERT_TRUE(M->Files().Project());
    TPlan* Plan = M->Files().Project()->AddPlan(pkWall);
    M->Find("tvProject").SetSelected(M->Tree().View().NodeOf(Plan));
    ASSERT_EQ(AppState().ActivePlan, Plan);
    Backend().ProcessMessages();
    LookAtForm(*M, "main_window");
    const TRasterImage Shot = qt::GrabForm(*M);
    EXPECT_GT(Drawn(Shot), 1000);
    EXPECT_TRUE(M->Find("pnlCAD").Visible());
    EXPECT_GE(M->Find("pnlTreeview").Width(), 200);
    // The floor plan's tools show; the roof's do not.
    EXPECT_TRUE(M->PlanTools().Button("tbPlaceWall")->Visible());
    EXPECT_FALSE(M->PlanTools().Button("tbPlaceTruss")->Visible());
    M->Close();
  }
  ClearMachineSeries();
  TLayers::ReleaseInstance();
  AppState().Reset();
}

// On a roof plan the roof layout tools are enabled: auto roof beside the view's tools, the panel
// owner button (its drop-down holds panel, auto panel, face and auto face) on the drawing tools.
TEST(ShellRender, MainWindowWithTheRoofPlansTools) {
  qt::Initialise();
  TScratchSettings Scratch("mainroofrender");
  Layers().OnLoadingDefaults = [](TLayers& L) { AddStandardLayers(L); };
  MachineSeriesNames() = {"Any", "F300"};
  {
    auto M = CreateForm<TfrmMain>();
    M->SetWindowBounds({0, 0, 1024, 720});
    M->SetCloseWithoutQuestions(true);
    M->Show();
    ASSERT_TRUE(M->Files().Project());
    TPlan* Plan = M->Files().Project()->AddPlan(pkRoof);
    M->Find("tvProject").SetSelected(M->Tree().View().NodeOf(Plan));
    Backend().ProcessMessages();
    LookAtForm(*M, "main_window_roof_plan");
    for (const char* B : {"tbAutoRoof", "tbPlacePanel"}) {
      gui::TControl* Button = M->PlanTools().Button(B);
      ASSERT_NE(Button, nullptr) << B;
      EXPECT_TRUE(Button->Visible()) << B;
      EXPECT_TRUE(Button->Action() && Button->Action()->Enabled()) << B;
    }
    for (const char* A : {"acPanel", "acAutoPanel", "acFace", "acAutoFace", "acAutoRoof"})
      EXPECT_TRUE(M->PlanTools().Action(A).Enabled()) << A;
    EXPECT_FALSE(M->PlanTools().Button("tbPlaceFloorPanel")->Visible());
    M->Close();
  }
  ClearMachineSeries();
  TLayers::ReleaseInstance();
  AppState().Reset();
}
