// The drawing viewer wired into the main window and the build window, on the headless back-end:
// "DXF to Lines" places what was picked in the current plan, "DXF to Frame" makes a frame of the
// polygon picked, and the build window's "Import DXF" places entities in that frame, all through
// the main window's automation object. The drawing is the viewer's test drawing made by ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "DXFViewer.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Circle.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Line2D.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "framing/Frame.h"
#include "gui/Headless.h"
#include "gui/Timers.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "scripting/ApplicationState.h"
#include "shell/BuildWindow.h"
#include "shell/DrawingImport.h"
#include "shell/LayerBar.h"
#include "shell/MainWindow.h"
#include "tests/SavedMachine.h"
#include "tests/ScratchSettings.h"

using namespace gui;

namespace {

const std::string Drawing = MV_SOURCE_DIR "/DXFViewer/tests/data/entities.dxf";

class DrawingImportTest : public ::testing::Test {
 protected:
  // A saved machine of a series besides "Any", so that no configuration wizard starts.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SaveMachineOfSeries("F300"));
    Layers().OnLoadingDefaults = [](TLayers& L) { AddStandardLayers(L); };
    ProgramSettings().DXFViewerDir = Drawing;
  }
  void TearDown() override {
    RemoveDrawingImport();
    ClearMachineSeries();
    TLayers::ReleaseInstance();
    AppState().Reset();
    NewProjectDefaults().Clear();
    ProjectConfigs().Clear();
  }
  // The mouse moves onto the drawing point and clicks there.
  static void ClickOn(TFormDriver& U, const TDXFPoint& P) {
    const TPoint s = static_cast<TDXFViewer&>(U.Form()).Picture().ToScreen(P);
    U["pbImage"].InputMouseMove(0, s.X, s.Y);
    U.ClickAt("pbImage", s.X, s.Y);
  }
  static std::vector<const TObject2D*> OnImportLayer(const TEntities& D) {
    std::vector<const TObject2D*> out;
    for (int i = 0; i < D.Count(); ++i)
      if (D.Entity(i)->Layer() && D.Entity(i)->Layer()->GetName() == "DXFImport") out.push_back(D.Entity(i));
    return out;
  }

  TScratchSettings Scratch{"drawingimport"};
  THeadlessDriver Driver;
};

}  // namespace

TEST_F(DrawingImportTest, TheActionsStayOffUntilTheViewerIsHandedIn) {
  auto M = CreateForm<TfrmMain>();
  M->SetCloseWithoutQuestions(true);
  M->Show();
  M->Project()->AddPlan(1);
  EXPECT_FALSE(M->Action("acDXFIn").Enabled());
  EXPECT_FALSE(M->Action("acDXFToFrame").Enabled());
  InstallDrawingImport(*M);
  M->Project()->AddPlan(1);
  EXPECT_TRUE(M->Action("acDXFIn").Enabled());
  EXPECT_TRUE(M->Action("acDXFToFrame").Enabled());
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(DrawingImportTest, LinesFramesAndFrameEntitiesLandWhereTheyWereAskedFor) {
  auto M = CreateForm<TfrmMain>();
  M->SetCloseWithoutQuestions(true);
  M->Show();
  InstallDrawingImport(*M);
  TPlan* Plan = M->Project()->AddPlan(1);
  ASSERT_EQ(AppState().ActivePlan, Plan);

  // "DXF to Lines": the circle picked becomes a circle of the plan; the remembered drawing opened
  // before the window showed.
  Driver.OnModal("DXFViewer", [this](TFormDriver& U) {
    EXPECT_TRUE(static_cast<TDXFViewer&>(U.Form()).Loaded());
    U.Click("sbPick");
    ClickOn(U, {24, 30, 7});
    Driver.AnswerMessage("Use selected entities?", mrYes);
    U.Click("btnDone2D");
  });
  Driver.Drive(*M).Click("tbDXFIn");
  const auto placed = OnImportLayer(Plan->Drawing());
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_NE(dynamic_cast<const TCircle*>(placed[0]), nullptr);

  // "DXF to Frame": a triangle picked on snapped points becomes a frame of the plan.
  const std::size_t frames = Plan->PlanFrames().size();
  Driver.OnModal("DXFViewer", [this](TFormDriver& U) {
    for (const TDXFPoint& p : {TDXFPoint{10, 10, 0}, {40, 20, 0}, {40, 0, 0}, {10, 10, 0}}) ClickOn(U, p);
    Driver.AnswerMessage("Use selected polygons?", mrYes);
    U.Click("btnDone3D");
  });
  Driver.Drive(*M).Click("tbDXFToFrame");
  ASSERT_EQ(Plan->PlanFrames().size(), frames + 1);
  TFrame& Frame = *Plan->PlanFrames().back();

  // The build window's "Import DXF" into that frame.
  ASSERT_TRUE(BuildWindowDrawingImport());
  const std::size_t before = OnImportLayer(Frame.Drawing()).size();
  Driver.OnModal("DXFViewer", [this](TFormDriver& U) {
    U.Click("sbPick");
    ClickOn(U, {24, 30, 7});
    Driver.AnswerMessage("Use selected entities?", mrYes);
    U.Click("btnDone2D");
  });
  BuildWindowDrawingImport()(Frame);
  EXPECT_EQ(OnImportLayer(Frame.Drawing()).size(), before + 1);
  EXPECT_EQ(OnImportLayer(Plan->Drawing()).size(), 1u);  // nothing more in the plan
  EXPECT_EQ(Driver.Report(), "");
}

// A DWG remembered by the viewer comes in with "DXF to Lines" as a DXF does: a fence round the
// whole drawing and its lines and circles become those of the plan.
TEST_F(DrawingImportTest, ADwgComesInAsADxfDoes) {
  const std::string dwg = MV_DWG_DATA_DIR "/example_2010.dwg";
  if (!std::filesystem::exists(dwg)) {
    if (std::getenv("CI")) ADD_FAILURE() << "the shared DWG drawings are missing";
    GTEST_SKIP() << "no shared DWG drawings at " MV_DWG_DATA_DIR;
  }
  ProgramSettings().DXFViewerDir = dwg;
  auto M = CreateForm<TfrmMain>();
  M->SetCloseWithoutQuestions(true);
  M->Show();
  InstallDrawingImport(*M);
  TPlan* Plan = M->Project()->AddPlan(1);
  std::size_t chosen = 0;
  auto fenceAll = [&](TFormDriver& U) {
    auto& v = static_cast<TDXFViewer&>(U.Form());
    EXPECT_EQ(v.FileName(), dwg);
    U.Click("sbFence");
    U.Mouse("pbImage", TMouseButton::mbLeft, true, 1, 1);
    U.Mouse("pbImage", TMouseButton::mbLeft, false, 639, 479);
    chosen = v.Selection().size();
    Driver.AnswerMessage("Use selected entities?", mrYes);
    U.Click("btnDone2D");
  };
  Driver.OnModal("DXFViewer", fenceAll);
  Driver.Drive(*M).Click("tbDXFIn");
  EXPECT_GE(chosen, 24u);
  int lines = 0, circles = 0;
  for (const TObject2D* o : OnImportLayer(Plan->Drawing())) {
    lines += dynamic_cast<const TLine2D*>(o) != nullptr;
    circles += dynamic_cast<const TCircle*>(o) != nullptr;
  }
  // The drawing's 8 lines and the 8 of its inserted blocks; the 8 circles of one block's insertions.
  EXPECT_EQ(lines, 16);
  EXPECT_EQ(circles, 8);

  // "DXF to Frame" shows the same drawing for picking polygons.
  Driver.OnModal("DXFViewer", [&](TFormDriver& U) {
    EXPECT_EQ(static_cast<TDXFViewer&>(U.Form()).FileName(), dwg);
    U.CloseWindow();
  });
  Driver.Drive(*M).Click("tbDXFToFrame");
  EXPECT_EQ(Driver.Report(), "");
}

// The roof road: a 10 m x 6 m outline of lines comes in with "DXF to Lines", the plan's view zooms to
// it, and "Auto Roof" on one of its edges lays the straight skeleton's five lines: the hips
// (0,6)-(3,3), (0,0)-(3,3), (10,6)-(7,3), the ridge (3,3)-(7,3) and the hip (10,0)-(7,3), in metres.
TEST_F(DrawingImportTest, AnOutlineBroughtInAsLinesGetsItsRoof) {
  ProgramSettings().DXFViewerDir = MV_SOURCE_DIR "/DXFViewer/tests/data/rectangle.dxf";
  auto M = CreateForm<TfrmMain>();
  M->SetCloseWithoutQuestions(true);
  M->Show();
  InstallDrawingImport(*M);
  TPlan* Plan = M->Project()->AddPlan(pkRoof);
  TCmdCADView& View = M->CADView();
  View.DrawAreaControl().InputResized(800, 600);
  Driver.OnModal("DXFViewer", [this](TFormDriver& U) {
    U.Click("sbFence");
    U.Mouse("pbImage", TMouseButton::mbLeft, true, 1, 1);
    U.Mouse("pbImage", TMouseButton::mbLeft, false, 639, 479);
    EXPECT_EQ(static_cast<TDXFViewer&>(U.Form()).Selection().size(), 4u);
    Driver.AnswerMessage("Use selected entities?", mrYes);
    U.Click("btnDone2D");
  });
  Driver.Drive(*M).Click("tbDXFIn");
  ASSERT_EQ(OnImportLayer(Plan->Drawing()).size(), 4u);
  DoIdle();  // the converter's zoom to the extents reaches the plan's view
  for (const RPoint2D& corner : {RPoint2D{0, 0}, RPoint2D{10000, 6000}}) {
    const TPoint s = View.Drawer->WorldToScreen(corner);
    EXPECT_TRUE(s.X >= 0 && s.X <= 800 && s.Y >= 0 && s.Y <= 600) << s.X << "," << s.Y;
  }

  const int before = Plan->Drawing().Count();
  ASSERT_TRUE(M->Action("acAutoRoof").Execute());
  TControl& Area = View.DrawAreaControl();
  Area.InputKeyPress(U'\r');
  const TPoint edge = View.Drawer->WorldToScreen({5000, 30});  // on the lower edge, from inside
  Area.InputMouseMove(0, edge.X, edge.Y);
  Area.InputMouseDown(TMouseButton::mbLeft, ssLeft, edge.X, edge.Y);
  Area.InputMouseUp(TMouseButton::mbLeft, 0, edge.X, edge.Y);
  Area.InputKeyPress(U'\r');
  // The drawing keeps entities in an order of its own: the new lines are those not imported.
  EXPECT_EQ(Plan->Drawing().Count(), before + 5);
  const auto imported = OnImportLayer(Plan->Drawing());
  std::vector<std::string> lines;
  for (int i = 0; i < Plan->Drawing().Count(); ++i)
    if (const auto* l = dynamic_cast<const TLine2D*>(Plan->Drawing().Entity(i));
        l && std::find(imported.begin(), imported.end(), l) == imported.end()) {
      const RPoint2D a = l->StartPoint()->CoordToPoint(), b = l->EndPoint()->CoordToPoint();
      auto metres = [](const RPoint2D& P) {
        return std::to_string(std::lround(P.X / 1000)) + "," + std::to_string(std::lround(P.Y / 1000));
      };
      // Either way along: the outline picked from lines need not start where the example does.
      lines.push_back(std::min(metres(a), metres(b)) + "-" + std::max(metres(a), metres(b)));
    }
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"0,0-3,3", "0,6-3,3", "10,0-7,3", "10,6-7,3", "3,3-7,3"}));
  EXPECT_EQ(Driver.Report(), "");
}
