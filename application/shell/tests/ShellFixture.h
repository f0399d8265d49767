// A main window's stand-in for the shell's units: the project tree and a CAD view on a form, the
// project files, a settings folder of the test's own, the framing model's layers and
// configuration, and the headless driver. The window's requests and the dialogs opened are
// recorded; the frame dialog answers with FrameAnswer (and runs FrameEdit first).
#pragma once

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Layer.h"
#include "config/AppSettings.h"
#include "dialogs/ProjectTreeView.h"
#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "gui/Forms.h"
#include "project/MainWindowServices.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "scripting/ApplicationState.h"
#include "shell/ProjectFiles.h"
#include "shell/ProjectTree.h"
#include "testing/RunCommand.h"
#include "tests/FramingFixture.h"
#include "tests/ScratchSettings.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ShellTest : public FramingTest,
                  public IProjectFilesWindow,
                  public IProjectTreeWindow,
                  public IProjectDialogs,
                  public IMainWindowServices {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("shelltest");
    Dir = Scratch->Dir();
    FramingTest::SetUp();
    NewProjectDefaults().Clear();
    NewProjectDefaults().ConfigFiles.assign(5, "Unassigned");
    // As the main window's layer bar does: the standard layers come back with the defaults.
    Layers().OnLoadingDefaults = [](TLayers& L) {
      for (const char* name : {"0", "Text", "FrameID", "Plates", "Studs", "NoExport", "WallsTrusses", "PlanID",
                               "SnapMarker", "Highlighted", "Selected", "ZoomWindow"})
        if (!L.LayerByName(name))
          L.AddLayer(name, gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false, true);
    };
    Layers().OnLoadingDefaults(Layers());
    Form = std::make_unique<gui::TForm>("frmMain", "Morvanta");
    Form->SetClientSize(1000, 700);
    Tree = &Form->Add(gui::TControlKind::TreeView, "tvProject").SetAlign(gui::TAlign::alLeft).SetWidth(200);
    Popup = &Form->Add(gui::TControlKind::PopupMenu, "puProject");
    auto& panel = Form->Add(gui::TControlKind::Panel, "pnlCAD").SetAlign(gui::TAlign::alClient);
    View = std::make_unique<TCmdCADView>(panel);
    View->Initialise([]() -> TUtf8Ini& { return SystemIni(); });
    Routes = std::make_unique<TProjectTree>(*Tree, *this, *this);
    Routes->AttachPopup(*Popup);
    Form->AddActionList(Routes->Actions());
    Files = std::make_unique<TProjectFiles>(*this);
    SetMainWindowServices(this);
  }
  void TearDown() override {
    ProjectClosing();
    SetMainWindowServices(nullptr);
    Files.reset();
    Routes.reset();
    View.reset();
    Form.reset();
    AppState().Reset();
    NewProjectDefaults().Clear();
    ProjectConfigs().Clear();
    FramingTest::TearDown();
    Scratch.reset();
  }

  // ---- IProjectFilesWindow ------------------------------------------------------------------------
  IProjectTreeObserver* ProjectTree() override { return &Routes->View(); }
  void ProjectClosing() override {
    Calls.push_back("closing");
    if (Routes) Routes->SetCurrentPlan(nullptr);
  }
  void ProjectOpened(TProject& P) override {
    Calls.push_back("opened");
    Tree->SetSelected(Routes->View().NodeOf(&P));
    Routes->SetCurrentPlan(&P);
    if (auto showing = std::exchange(OnOpened, nullptr)) showing();  // once: what showing the project may raise
  }
  void EnableSave(bool E) override { SaveEnabled = E; }
  void EnableExports(bool E) override { ExportsEnabled = E; }
  void SetLoading(bool L) override { LoadingSeen |= L; }
  void SetCaption() override { Captions.push_back(Files->FileName()); }

  // ---- IProjectTreeWindow -------------------------------------------------------------------------------
  TProject* Project() override { return Files ? Files->Project() : nullptr; }
  bool Loading() override { return Files && Files->Loading(); }
  TCmdCADView& CADView() override { return *View; }
  void CurrentChanged(bool PlanMenus) override { PlanMenusVisible = PlanMenus; }
  void NodeLevelChanged(int Level) override { NodeLevel = Level; }
  void CADChange() override {
    ++Changes;
    if (Project()) Project()->Dirty = true;
  }
  void MouseOutsideDrawing() override { InDrawing = false; }
  bool MouseInDrawing() override { return InDrawing; }

  // ---- IProjectDialogs ---------------------------------------------------------------------------------
  bool EditProject(TProject& P) override {
    Calls.push_back("project dialog " + P.Text);
    return DialogChanges;
  }
  bool EditPlan(TPlan& P) override {
    Calls.push_back("plan dialog " + P.Text);
    if (DialogChanges) P.Text = "Renamed";
    return DialogChanges;
  }
  RFrameDialogResult EditFrame(TObject2D& Reference, bool ByGroup) override {
    Calls.push_back(std::string(ByGroup ? "group" : "frame") + " dialog " + Reference.Name());
    if (FrameEdit) FrameEdit(Reference);
    return FrameAnswer;
  }
  void OpenBuildWindow(TFrame& F) override { Calls.push_back("build " + F.FullName()); }

  // ---- IMainWindowServices: the plan's drawing in the CAD view --------------------------------------
  void ShowProjectProperties(const TProject&) override {}
  void HideProjectProperties() override {}
  void ClearCurrentCADView() override {}
  void ShowPlanTools(std::uint8_t) override {}
  void ShowCAD(TEntities& Drawing, std::function<void()>) override { View->SetEntities(&Drawing); }
  void ReleaseCAD() override { View->SetEntities(nullptr); }
  void OnGenerateIDs(TPlanEntities& Sender) override { Routes->GenerateIDs(Sender); }
  void FocusCAD() override {}
  void PostMessage(std::uint32_t, std::intptr_t, std::intptr_t) override {}

  // ---- the model --------------------------------------------------------------------------------------
  TProject& Job() const { return *Files->Project(); }
  // Every configuration of the project is the test machine.
  void UseTestMachine() {
    for (auto& c : Job().Configurations) c = TConfiguration::Clone(*Config);
  }
  TWallObject* Wall(TPlan& P, const RPoint2D& S, const RPoint2D& E, const char* Name) {
    return static_cast<TWallObject*>(
        InsertEntity(P.Drawing(), std::make_unique<TWallObject>(Name, 1, Config.get(), nullptr, E, S)));
  }
  // A plan "Ground" with two walls; the first wall's frame built with a plate and a stud.
  TPlan& Populate() {
    TPlan* p = Job().AddPlan(pkWallExt);
    p->SetText("Ground");
    TFrame& f = *Wall(*p, {0, 0}, {3000, 0}, "EW")->GetFrame();
    Wall(*p, {0, 2000}, {3000, 2000}, "EW");
    InsertEntity(f.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{3000, 0}, nullptr, Config.get()));
    InsertEntity(f.Drawing(),
                 std::make_unique<TStud>("S", RPoint2D{600, 0}, RPoint2D{600, 2400}, nullptr, Config.get()));
    f.SetStatus(TBuildStatus::bsBuilt);
    return *p;
  }
  std::string Path(const char* Name) const { return (Dir / Name).string(); }
  // What python3-olefile lists of a compound file: storages and streams, sorted.
  std::string OleListing(const std::string& File) const {
    return testing_support::CommandOutput(
        "/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
        "print(sorted('/'.join(e) for e in o.listdir(streams=True,storages=True)))\" '" +
        File + "' 2>&1");
  }

  std::unique_ptr<TScratchSettings> Scratch;
  std::filesystem::path Dir;
  std::unique_ptr<gui::TForm> Form;
  gui::TControl* Tree = nullptr;
  gui::TControl* Popup = nullptr;
  std::unique_ptr<TCmdCADView> View;
  std::unique_ptr<TProjectTree> Routes;
  std::unique_ptr<TProjectFiles> Files;
  std::vector<std::string> Calls, Captions;
  bool SaveEnabled = true, ExportsEnabled = true, LoadingSeen = false;
  bool PlanMenusVisible = false, InDrawing = false, DialogChanges = false;
  int NodeLevel = -1, Changes = 0;
  RFrameDialogResult FrameAnswer;
  std::function<void(TObject2D&)> FrameEdit;
  std::function<void()> OnOpened;
};
