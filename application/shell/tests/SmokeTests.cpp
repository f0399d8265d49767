// A whole job through the main window on the headless driver, as a user does it: the first start
// with its configuration wizard (a machine made from the starter template), a floor plan, two
// walls placed with clicks in the plan view, both built by the shipped wall script, one
// confirmed, the other confirmed in its elevation view, changed there and rebuilt, the frames
// exported, the project saved, a new one started, and the saved one reopened from the
// recent-files menu. The saved file is read by another compound-file reader too.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <typeindex>

#include "Commands/BracingCommand.h"
#include "Commands/MorvantaDragCommand.h"
#include "Commands/StickPlacementCommands.h"
#include "Commands/StickReinforceCommands.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CmdToolList.h"
#include "Plotwell/Commands/CommandLine.h"
#include "Plotwell/Commands/UndoRedo.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/DefaultConfigs.h"
#include "config/EnvironmentOptions.h"
#include "dialogs/ConfigTreeView.h"
#include "dialogs/ConfigWizard.h"
#include "framing/Frame.h"
#include "framing/Script.h"
#include "framing/WallObject.h"
#include "gui/canvas/RecordingCanvas.h"
#include "output/PrintManager.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "scripting/tests/ScriptHostFixture.h"
#include "shell/BuildWindow.h"
#include "shell/LayerBar.h"
#include "shell/MainWindow.h"
#include "shell/PlanTools.h"
#include "system/Folders.h"
#include "testing/RunCommand.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

namespace {

class SmokeTest : public ScriptHostTest {
 protected:
  static constexpr int Width = 800, Height = 600;  // pixels of the plan view, 5 mm each

  void SetUp() override {
    ScriptHostTest::SetUp();
    InstallUndoRedoManager();
    ASSERT_TRUE(std::filesystem::is_regular_file(TemplateMachinesDir() + "Standard 89.tmcfgx"));
    // No saved machine yet (a new user: start-up has made the empty machine folder); new projects
    // get the standard layers.
    std::filesystem::create_directories(UserConfigDir());
    Layers().OnLoadingDefaults = [](TLayers& L) { AddStandardLayers(L); };
    Main = CreateForm<TfrmMain>();
  }
  void TearDown() override {
    Main.reset();
    ClearMachineSeries();
    NewProjectDefaults().Clear();
    ResetDefaultConfigs();
    EXPECT_EQ(Driver.Report(), "");
    ScriptHostTest::TearDown();
  }

  // The first start's wizard: a machine "Line 1" made from the starter template, the default
  // machine of every frame category (a job exports only when none is left unassigned).
  void AnswerTheWizard() {
    Driver.OnModal("dlgConfigWizard", [this](TFormDriver& W) {
      Driver.OnModal("dlgSelectConfigTemplate", [](TFormDriver& T) {
        EXPECT_EQ(T["cbTemplates"].Text(), "Standard 89");
        T.Click("btnOK");
      });
      Driver.OnModal("dlgConfigurationOptions", [this](TFormDriver& O) {
        Driver.AnswerFile(UserConfigDir() + "Line 1.mcfgx");
        O.Click("btnSaveAs").Click("btnClose");
      });
      W.Click("btnAdd").Click("btnNext");
      auto& Wizard = static_cast<TdlgConfigWizard&>(W.Form());
      for (int Category = 0; Category < TdlgConfigWizard::CategoryCount; ++Category) {
        const std::string Tag = std::to_string(Category);
        TMachineConfigViewer& Viewer = Wizard.CategoryViewer(Category);
        W.ActivatePage("pcCategories", Category)
            .Click("mcvMachine" + Tag + "_btnDropDown")
            .Choose("mcvMachine" + Tag + "_tvMachineConfigTreeView",
                    Viewer.RowOf(Viewer.FindNode(TConfigType::ctSaved, "Line 1")));
      }
      W.Click("btnFinish");
    });
  }

  TProject& Job() const { return *Main->Files().Project(); }
  TCmdCADView& View() const { return Main->CADView(); }
  TControl& Area() const { return View().DrawAreaControl(); }
  // The plan view shows the world (0, 0)-(4000, 3000).
  void FixView() {
    Area().InputResized(Width, Height);
    View().Drawer->SetWorld(TBox::Create(0, 3000, 4000, 0));
    View().UpdateStaticBMP();
  }
  static TPoint Px(double X, double Y) { return {int(X / 5), Height - int(Y / 5)}; }
  void ClickAt(double X, double Y) {
    const TPoint p = Px(X, Y);
    Area().InputMouseMove(0, p.X, p.Y);
    Area().InputMouseDown(TMouseButton::mbLeft, ssLeft, p.X, p.Y);
    Area().InputMouseUp(TMouseButton::mbLeft, 0, p.X, p.Y);
  }
  void Enter() { Area().InputKeyPress(U'\r'); }
  std::vector<TWallObject*> Walls(TPlan& P) const {
    std::vector<TWallObject*> r;
    for (int i = 0; i < P.Drawing().Count(); ++i)
      if (auto* w = dynamic_cast<TWallObject*>(P.Drawing().Entity(i))) r.push_back(w);
    return r;
  }
  static int Sticks(TFrame& F) {
    int n = 0;
    for (int i = 0; i < F.Drawing().Count(); ++i) n += dynamic_cast<TFrameObject*>(F.Drawing().Entity(i)) != nullptr;
    return n;
  }

  THeadlessDriver Driver;
  std::unique_ptr<TfrmMain> Main;
};

}  // namespace

TEST_F(SmokeTest, PlaceBuildConfirmSaveAndReopenAJob) {
  // The first start: the release notes, then the wizard makes the machine, and the new project
  // takes it.
  Driver.OnModal("dlgWhatsNew", [](TFormDriver& W) { W.Click("btnOK"); });
  AnswerTheWizard();
  Main->Show();
  DoIdle();
  ASSERT_EQ(Main->Files().FileName(), "untitled.mvp");
  ASSERT_EQ(Job().Configurations.size(), 5u);
  for (const auto& c : Job().Configurations) {
    EXPECT_EQ(c->Name(), "Line 1");
    EXPECT_EQ(c->CurrentToolActions(), "Standard");
  }
  // A floor plan, made current in the tree.
  Driver.Drive(*Main).Click("tbNewPlanFloor");
  ASSERT_EQ(Job().Plans().size(), 1u);
  TPlan& Plan = *Job().Plans()[0];
  Main->Find("tvProject").SetSelected(Main->Tree().View().NodeOf(&Plan));
  ASSERT_EQ(AppState().ActivePlan, &Plan);
  ASSERT_EQ(View().Entities(), &Plan.Drawing());
  FixView();

  // WALL with two clicks (3000 mm), then a second wall ending on the first one's end: the first
  // is extended through to the second's outer face, and undo and redo take both.
  Main->PlanTools().Action("acWall").Execute();
  ClickAt(500, 500);
  ClickAt(3500, 500);
  ASSERT_EQ(Walls(Plan).size(), 1u);
  EXPECT_NEAR(Walls(Plan)[0]->Length(), 3000, 1e-6);
  Main->PlanTools().Action("acWall").Execute();
  ClickAt(3500, 2500);
  ClickAt(3500, 520);
  std::vector<TWallObject*> W = Walls(Plan);
  ASSERT_EQ(W.size(), 2u);
  EXPECT_NEAR(W[0]->Length(), 3044.5, 1e-6);
  EXPECT_NEAR(W[1]->Grip(1)->Y, 544.5, 1e-6);
  View().ToolAction("acUndo").Execute();
  ASSERT_EQ(Walls(Plan).size(), 1u);
  EXPECT_NEAR(W[0]->Length(), 3000, 1e-6);
  View().ToolAction("acRedo").Execute();
  W = Walls(Plan);
  ASSERT_EQ(W.size(), 2u);
  EXPECT_NEAR(W[0]->Length(), 3044.5, 1e-6);
  DoIdle();
  EXPECT_TRUE(Main->Files().Dirty());

  // Auto build of both with the plan's default script, the shipped wall script.
  Plan.WriteDefaultScript("Wall", "TWallObject");
  Main->PlanTools().Action("acAutoBuild").Execute();
  for (TWallObject* w : W) w->SetSelected(true);
  Enter();
  for (TWallObject* w : W) {
    EXPECT_EQ(w->GetFrame()->Status(), TBuildStatus::bsPreProcessed) << w->Name();
    EXPECT_GT(Sticks(*w->GetFrame()), 2) << w->Name();
  }
  // FRAME_OK on the first.
  Main->PlanTools().Action("acConfirmFrameOK").Execute();
  W[0]->SetSelected(true);
  Enter();
  EXPECT_EQ(W[0]->GetFrame()->Status(), TBuildStatus::bsBuilt);
  // The second in its elevation view, docked in place of the plan view: "Frame OK" there; then a
  // stick deleted by hand and the frame rebuilt without keeping the change.
  TFrame& Second = *W[1]->GetFrame();
  const int Built = Sticks(Second);
  Driver.OnModal("frmBuild", [&](TFormDriver& u) {
    EXPECT_EQ(TForm::DockedIn(Main->Find("pnlCAD")), &u.Form());
    auto& Build = static_cast<TfrmBuild&>(u.Form());
    EXPECT_EQ(Build.Frame(), &Second);
    // The framing drag is the build window's DRAG.
    EXPECT_NE(dynamic_cast<TMorvantaDragCommand*>(Build.CAD().Tools().GetItem("DRAG")), nullptr);
    // The stick commands sit under their keys; their typed names start them.
    const std::pair<const char*, std::type_index> StickCommands[] = {
        {"PLATE", typeid(TPlacePlateCommand)},         {"STUD", typeid(TPlaceStudCommand)},
        {"EXPLICIT_TOOL", typeid(TPlaceExplicitTool)}, {"SERVICE_ROUTE", typeid(TPlaceServiceRouteCommand)},
        {"LINE_2_PLATE", typeid(TLine2PlateCommand)},  {"LINE_2_STUD", typeid(TLine2StudCommand)},
        {"BRACING", typeid(TPlaceBracingCommand)},     {"FACE_2_FACE", typeid(TFace2FaceCommand)},
        {"BACK_2_BACK", typeid(TBack2BackCommand)},    {"FLIP_STICK", typeid(TFlipStickCommand)}};
    for (const auto& [Key, Class] : StickCommands) {
      ICADCommand* Command = Build.CAD().Tools().GetItem(Key);
      ASSERT_NE(Command, nullptr) << Key;
      EXPECT_EQ(std::type_index(typeid(*Command)), Class) << Key;
    }
    for (const char* Typed : {"P", "PLATE", "L2P"}) {
      Build.CAD().CheckCommands(Typed);
      ASSERT_NE(Build.CAD().ActiveCommand(), nullptr) << Typed;
      EXPECT_TRUE(Build.CAD().ActiveCommand()->Matches(Typed)) << Typed;
      Build.CAD().Cancel(false);
    }
    TFormDriver Docked = Driver.Docked(*Main, "pnlCAD");
    Docked.Click("btnFrameOK");
    EXPECT_EQ(Second.Status(), TBuildStatus::bsBuilt);
    EXPECT_TRUE(u["btnBuild"].Enabled());
    Second.Drawing().DeSelect();
    for (int i = Second.Drawing().Count() - 1; i >= 0; --i)
      if (auto* Stick = dynamic_cast<TFrameObject*>(Second.Drawing().Entity(i))) {
        Stick->SetSelected(true);
        break;
      }
    Build.CAD().MouseInDrawArea = true;
    Build.CAD().ToolAction("acDelete").Execute();
    EXPECT_EQ(Sticks(Second), Built - 1);
    EXPECT_TRUE(Second.Drawing().Flags & flgModified);
    Driver.AnswerMessage("This frame has been manually altered. Do you wish to keep the changes?", mrNo);
    Docked.Click("btnBuild");
    EXPECT_EQ(Sticks(Second), Built);
    EXPECT_EQ(Second.Status(), TBuildStatus::bsBuilt);
    EXPECT_FALSE(Second.Drawing().Flags & flgModified);
    auto* History = dynamic_cast<TUndoRedoManager*>(Second.Drawing().UndoRedoManager());
    EXPECT_TRUE(History && History->UndoCount() == 0);
    Docked.Click("tbDone");
  });
  Main->OpenBuildWindow(Second);
  EXPECT_EQ(Second.Status(), TBuildStatus::bsBuilt);
  EXPECT_TRUE(Main->Find("pnlCAD").Visible());
  const int SticksA = Sticks(*W[0]->GetFrame()), SticksB = Sticks(Second);
  const std::int32_t PlanID = Plan.ID;
  std::vector<std::int32_t> FrameIDs;
  for (TFrame* f : Plan.PlanFrames()) FrameIDs.push_back(f->ID);

  // Export Data: a machine output file per frame, read back by another reader.
  const std::filesystem::path Out = Scratch.Dir() / "export";
  DoIdle();
  ASSERT_TRUE(Main->Action("acExportRFM").Enabled());
  Driver.AnswerFolder(Out.string()).AnswerMessage("2 frame files were written", mrOk);
  Driver.Drive(*Main).Click("tbExportRFM");
  std::vector<std::filesystem::path> Outputs;
  for (const auto& e : std::filesystem::recursive_directory_iterator(Out))
    if (e.path().extension() == ".rfm") Outputs.push_back(e.path());
  ASSERT_EQ(Outputs.size(), 2u);
  const std::string Read = testing_support::CommandOutput(
      "/usr/bin/python3 '" MV_TEST_DATA_DIR "/read_machine_output.py' '" + Outputs[0].string() + "' 2>&1");
  // The job line, then a line per stick of the frame.
  const int Lines = int(std::count(Read.begin(), Read.end(), '\n'));
  EXPECT_TRUE(Lines == 1 + SticksA || Lines == 1 + SticksB) << Read;
  EXPECT_TRUE(Read.starts_with("job ")) << Read;

  // Print > Drawings: the plan picked in the print dialog prints on one sheet whose job names the
  // project and the plan, with the plan's walls drawn.
  std::vector<std::string> PrintJobs;
  std::vector<std::unique_ptr<gui::TRecordingCanvas>> Sheets;
  struct TSheetJob : IPrintJob {
    gui::TRecordingCanvas* C;
    explicit TSheetJob(gui::TRecordingCanvas* c) : C(c) {}
    bool Active() const override { return true; }
    gui::TCanvas& Canvas() override { return *C; }
    int PixelsPerInch() const override { return 100; }
    void NewPage() override {}
  };
  SetPrintJobFactory([&](const std::string& Title) -> std::unique_ptr<IPrintJob> {
    PrintJobs.push_back(Title);
    Sheets.push_back(std::make_unique<gui::TRecordingCanvas>(gui::TRect{0, 0, 850, 1100}));
    return std::make_unique<TSheetJob>(Sheets.back().get());
  });
  Driver.OnModal("PrintDlg", [&](TFormDriver& u) {
    u.SelectNode("tvSelectionTree", Job().Text + "\\" + Plan.Text).Click("btnPrint").Click("CancelBtn");
  });
  ASSERT_TRUE(Main->Action("acPrintDrawings").Execute());
  SetPrintJobFactory(nullptr);
  ASSERT_EQ(PrintJobs, std::vector<std::string>{Job().Text + " - " + Plan.Text});
  EXPECT_GT(Sheets[0]->OpsOf(gui::TCanvasOpKind::Line).size(), 20u);

  // Save As, then New: nothing to ask, the saved project is not changed.
  const std::string File = (Scratch.Dir() / "house.mvp").string();
  Driver.AnswerFile(File);
  Driver.Drive(*Main).Click("tbSaveAs");
  EXPECT_FALSE(Main->Files().Dirty());
  EXPECT_TRUE(Main->Caption().ends_with(" - " + File)) << Main->Caption();
  Driver.Drive(*Main).Click("tbNew");
  EXPECT_TRUE(Job().Plans().empty());
  EXPECT_EQ(AppState().ActivePlan, nullptr);

  // Reopened from the recent-files menu: the frames with their sticks and statuses as saved. A
  // project made with New counts as unsaved, so its save is offered first.
  Driver.AnswerMessage("Save file \"untitled.mvp\"?", mrNo);
  Driver.Drive(*Main).ClickMenu("miReopenMru0");
  EXPECT_EQ(Main->Files().FileName(), File);
  ASSERT_EQ(Job().Plans().size(), 1u);
  TPlan& Back = *Job().Plans()[0];
  ASSERT_EQ(Back.PlanFrames().size(), 2u);
  std::vector<TWallObject*> BackWalls = Walls(Back);
  ASSERT_EQ(BackWalls.size(), 2u);
  EXPECT_EQ(BackWalls[0]->GetFrame()->Status(), TBuildStatus::bsBuilt);
  EXPECT_EQ(BackWalls[1]->GetFrame()->Status(), TBuildStatus::bsBuilt);
  EXPECT_EQ(Sticks(*BackWalls[0]->GetFrame()), SticksA);
  EXPECT_EQ(Sticks(*BackWalls[1]->GetFrame()), SticksB);
  EXPECT_EQ(BackWalls[0]->GetFrame()->Script->Name, "Wall");

  // Another reader sees the plan's storage with a stream per frame.
  const std::string Listing = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
      "print(sorted('/'.join(e) for e in o.listdir(streams=True,storages=True)))\" '" +
      File + "' 2>&1");
  std::string Want = "['" + std::to_string(PlanID) + "'";
  std::sort(FrameIDs.begin(), FrameIDs.end(),
            [](std::int32_t A, std::int32_t B) { return std::to_string(A) < std::to_string(B); });
  for (std::int32_t id : FrameIDs) Want += ", '" + std::to_string(PlanID) + "/" + std::to_string(id) + "'";
  Want += ", '" + std::to_string(PlanID) + "/Info', 'Info']\n";
  EXPECT_EQ(Listing, Want);

  // A project read from its file may be exported at once.
  EXPECT_TRUE(Main->Action("acExportRFM").Enabled());

  // Closing asks only whether to close.
  Driver.AnswerMessage("Close Morvanta?", mrYes);
  Driver.Drive(*Main).CloseWindow();
  EXPECT_FALSE(Main->IsShowing());
  EXPECT_EQ(TUtf8Ini(UserDataDir() + "Settings.ini").ReadString("MRU", "0", ""), File);
}
