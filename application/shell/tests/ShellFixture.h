// A main window's stand-in for the shell's units: a project tree on a form, a settings folder of
// the test's own, the framing model's layers and configuration, and the headless driver. The
// window's requests are recorded.
#pragma once

#include "Plotwell/Layer.h"
#include "dialogs/ProjectTreeView.h"
#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "gui/Forms.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "shell/ProjectFiles.h"
#include "testing/RunCommand.h"
#include "tests/FramingFixture.h"
#include "tests/ScratchSettings.h"

#include <filesystem>
#include <string>
#include <vector>

class ShellTest : public FramingTest, public IProjectFilesWindow {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("shelltest");
    Dir = Scratch->Dir();
    FramingTest::SetUp();
    NewProjectDefaults().Clear();
    NewProjectDefaults().ConfigFiles.assign(5, "Unassigned");
    // As the main window's layer bar does: the standard layers come back with the defaults.
    Layers().OnLoadingDefaults = [](TLayers& L) {
      for (const char* name : {"0", "Text", "FrameID", "Plates", "Studs", "NoExport", "WallsTrusses", "PlanID"})
        if (!L.LayerByName(name))
          L.AddLayer(name, gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false, true);
    };
    Form = std::make_unique<gui::TForm>("frmMain", "Morvanta");
    Tree = &Form->Add(gui::TControlKind::TreeView, "tvProject");
    TreeView = std::make_unique<TProjectTreeView>(*Tree);
    Files = std::make_unique<TProjectFiles>(*this);
  }
  void TearDown() override {
    Files.reset();
    TreeView.reset();
    Form.reset();
    NewProjectDefaults().Clear();
    ProjectConfigs().Clear();
    FramingTest::TearDown();
    Scratch.reset();
  }

  // ---- IProjectFilesWindow ------------------------------------------------------------------------
  IProjectTreeObserver* ProjectTree() override { return TreeView.get(); }
  void ProjectClosing() override { Calls.push_back("closing"); }
  void ProjectOpened(TProject& P) override {
    Calls.push_back("opened");
    Tree->SetSelected(TreeView->NodeOf(&P));
  }
  void EnableSave(bool E) override { SaveEnabled = E; }
  void EnableExports(bool E) override { ExportsEnabled = E; }
  void SetLoading(bool L) override { LoadingSeen |= L; }
  void SetCaption() override { Captions.push_back(Files->FileName()); }

  // ---- the model --------------------------------------------------------------------------------------
  TProject& Project() const { return *Files->Project(); }
  // Every configuration of the project is the test machine.
  void UseTestMachine() {
    for (auto& c : Project().Configurations) c = TConfiguration::Clone(*Config);
  }
  TWallObject* Wall(TPlan& P, const RPoint2D& S, const RPoint2D& E, const char* Name) {
    return static_cast<TWallObject*>(
        InsertEntity(P.Drawing(), std::make_unique<TWallObject>(Name, 1, Config.get(), nullptr, E, S)));
  }
  // A plan "Ground" with two walls; the first wall's frame built with a plate and a stud.
  TPlan& Populate() {
    TPlan* p = Project().AddPlan(pkWallExt);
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
  std::unique_ptr<TProjectTreeView> TreeView;
  std::unique_ptr<TProjectFiles> Files;
  std::vector<std::string> Calls, Captions;
  bool SaveEnabled = true, ExportsEnabled = true, LoadingSeen = false;
};
