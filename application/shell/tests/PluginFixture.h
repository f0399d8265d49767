// The shell's stand-in main window as plug-ins see it: a main menu "&File" (with "Import" and
// "Export") and "&Help", a popup "puExport" with one item and an empty popup "puEmpty", the
// project tree, and a program folder of the test's own for plug-in libraries.
#pragma once

#include "ShellFixture.h"
#include "TestPlugin.h"
#include "shell/PluginManager.h"

// A control's rectangle on the screen, for checks of what a rendered dialog shows.
inline gui::TRect ScreenRect(const gui::TControl& c) {
  const gui::TPoint p = c.ClientToScreen({0, 0});
  const gui::TRect r = c.ClientRect();
  return gui::TRect{p.X, p.Y, p.X + r.Width(), p.Y + r.Height()};
}

class PluginTest : public ShellTest, public IPluginHost {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    using gui::TControlKind;
    auto& menu = Form->Add(TControlKind::MainMenu, "mmMain");
    auto& file = menu.Add(TControlKind::MenuItem, "miFile").SetCaption("&File");
    file.Add(TControlKind::MenuItem, "miImport").SetCaption("Import");
    file.Add(TControlKind::MenuItem, "miExport").SetCaption("Export");
    menu.Add(TControlKind::MenuItem, "miHelp").SetCaption("&Help");
    Form->SetMainMenu(&menu);
    Form->Add(TControlKind::PopupMenu, "puExport").Add(TControlKind::MenuItem, "miData").SetCaption("Export Data");
    Form->Add(TControlKind::PopupMenu, "puEmpty");
    ProgramDir = Dir / "program";
    std::filesystem::create_directories(ProgramDir);
    PluginManager().SetHost(this);
  }
  void TearDown() override {
    PluginManager().SetHost(nullptr);
    ShellTest::TearDown();
    // After the window, whose menus may hold the plug-ins' handlers.
    PluginManager().FreePlugins();
  }

  // ---- IPluginHost
  gui::TForm& PluginMenuForm() override { return *Form; }
  gui::TControl& PluginProjectTree() override { return *Tree; }
  void ZoomPlanExtents() override { ++Zooms; }
  // As the main window does: every new or opened project goes to the plug-ins.
  void ProjectOpened(TProject& P) override {
    ShellTest::ProjectOpened(P);
    PluginManager().SetProject(&P);
  }

  // "New" from the File menu.
  void NewProject() { Files->FileAction(TFileManager::cmdNew); }
  // Copies a library into the program folder under the name.
  void Install(const char* Library, const char* Name) {
    std::filesystem::copy_file(Library, ProgramDir / Name, std::filesystem::copy_options::overwrite_existing);
  }
  // The test plug-in installed and loaded; its state.
  TTestPluginState& LoadTestPlugin() {
    Install(TEST_PLUGIN, "test.mvl");
    PluginManager().LoadPlugins(ProgramDir.string());
    auto state = reinterpret_cast<TTestPluginStateProc>(PluginManager().FindExport("TestPluginState"));
    if (!state) throw std::runtime_error("the test plug-in did not load");
    return *state();
  }
  TTestPluginWalkProc Walker() const {
    return reinterpret_cast<TTestPluginWalkProc>(PluginManager().FindExport("TestPluginWalk"));
  }

  std::filesystem::path ProgramDir;
  int Zooms = 0;
};
