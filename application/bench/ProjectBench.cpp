// Times saving and reopening a large project (plans of framed walls, each frame holding studs and
// plates) against copying the saved file, the least any save or open could take. Prints one row
// for the save and one for the reopen: work, our median, the copy's median in seconds (the reopen's
// note adds its median processor time). With --write the project is only saved there, for the
// program itself to open (timed as a whole process: /usr/bin/time Morvanta -Offscreen
// -CloseWhenIdle FILE).
//
//   project_bench [--frames N] [--sticks N] [--plans N] [--runs N] [--write FILE]
#include "BenchTiming.h"
#include "Plotwell/Layer.h"
#include "compound/CompDoc.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "framing/Frame.h"
#include "framing/PlatesStuds.h"
#include "framing/WallObject.h"
#include "gui/Controls.h"
#include "gui/Headless.h"
#include "parser/FlagManager.h"
#include "project/FileVersion.h"
#include "project/MainWindowServices.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "system/OptionNumber.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The main window the project talks to: nothing to show here.
class TNoMainWindow : public IMainWindowServices {
 public:
  void ShowProjectProperties(const TProject&) override {}
  void HideProjectProperties() override {}
  void ClearCurrentCADView() override {}
  void ShowPlanTools(std::uint8_t) override {}
  void ShowCAD(TEntities&, std::function<void()>) override {}
  void ReleaseCAD() override {}
  void OnGenerateIDs(TPlanEntities&) override {}
  void FocusCAD() override {}
  void PostMessage(std::uint32_t, std::intptr_t, std::intptr_t) override {}
};

using bench::Median;
using bench::Time;

// Processor time of the whole program (it runs on one thread), in seconds: on a busy machine the
// wall time of a run also holds the time other programs had the processor.
double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The settings, layers and sections of a fresh installation, with the per-user folder in Dir.
void SetUpProgram(const fs::path& Dir) {
  setenv("XDG_CONFIG_HOME", (Dir / "config").c_str(), 1);
  ResetAppSettings();
  TFlagManager::Reset();
  ResetFileVersion();
  ResetEnvironmentOptions();
  RegisterFramingTypes();
  TLayers& l = Layers();
  for (const char* name : {"0", "Text", "FrameID", "Plates", "Studs", "NoExport", "Selected", "Template", "Service",
                           "BoltHole", "Explicit", "Manual"})
    l.AddLayer(name, gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false, true);
  l.SetCurrent(l.LayerByName("0"));
  l.OnLoadingDefaults = [](TLayers& L) {
    for (int i = 0; i < L.Count(); ++i)
      L.AddStandardLayer(L.LayerName(i), gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                         true);
  };
  LoadSectionCollection((Dir / "no-sections-here/").string());
  NewProjectDefaults().ConfigFiles.assign(5, "Unassigned");
}

// Frames walls of Plans plans, each wall's frame with two plates and Sticks - 2 studs.
void Populate(TProject& P, int Frames, int Sticks, int Plans) {
  auto config = std::make_unique<TConfiguration>("Unassigned", TConfigType::ctDefault);
  config->ConfigType = TConfigType::ctProject;
  config->FName = "Bench machine";
  for (auto& c : P.Configurations) c = TConfiguration::Clone(*config);
  TConfiguration* c = P.Configurations[0].get();
  std::vector<TPlan*> plans;
  for (int i = 0; i < Plans; ++i) plans.push_back(P.AddPlan(pkWallExt));
  for (int k = 0; k < Frames; ++k) {
    TPlan& plan = *plans[std::size_t(k % Plans)];
    const double y = 3000.0 * (k / Plans);
    auto* wall = static_cast<TWallObject*>(InsertEntity(
        plan.Drawing(), std::make_unique<TWallObject>("W", 1, c, nullptr, RPoint2D{0, y}, RPoint2D{6000, y})));
    TFrame& f = *wall->GetFrame();
    InsertEntity(f.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{6000, 0}, nullptr, c));
    InsertEntity(f.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 2400}, RPoint2D{6000, 2400}, nullptr, c));
    for (int s = 0; s < Sticks - 2; ++s) {
      const double x = 20 + s * (5960.0 / (Sticks - 3));
      InsertEntity(f.Drawing(), std::make_unique<TStud>("S", RPoint2D{x, 0}, RPoint2D{x, 2400}, nullptr, c));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 2000, sticks = 30, runs = 5, plans = 4;
  std::string written;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--frames"))
      frames = static_cast<int>(sys::WholeOption("--frames", argv[i + 1], 4, 10000000));
    if (!std::strcmp(argv[i], "--sticks"))
      sticks = static_cast<int>(sys::WholeOption("--sticks", argv[i + 1], 4, 100000));
    if (!std::strcmp(argv[i], "--plans")) plans = static_cast<int>(sys::WholeOption("--plans", argv[i + 1], 1, 100000));
    if (!std::strcmp(argv[i], "--runs")) runs = static_cast<int>(sys::WholeOption("--runs", argv[i + 1], 1, 1000000));
    if (!std::strcmp(argv[i], "--write")) written = argv[i + 1];
  }
  std::string tmp = (fs::temp_directory_path() / "project_bench-XXXXXX").string();
  if (!mkdtemp(tmp.data())) return 1;
  const fs::path dir = tmp, file = dir / "bench.mvp", copy = dir / "copy.mvp";
  gui::THeadlessDriver gui;
  TNoMainWindow main;
  SetMainWindowServices(&main);
  SetUpProgram(dir);
  int status = 0;
  try {
    // The model alone: no project tree watches it.
    auto project = std::make_unique<TProject>();
    project->Build(nullptr, nullptr);
    Populate(*project, frames, sticks, plans);
    if (!written.empty()) {
      project->SaveAll(written);
      project.reset();
      SetMainWindowServices(nullptr);
      fs::remove_all(dir);
      return 0;
    }
    const double save = Time(runs, [&] { project->SaveAll(file.string()); });
    project.reset();
    const double copyTime = Time(runs, [&] { fs::copy_file(file, copy, fs::copy_options::overwrite_existing); });
    // Only the opening is timed: each project read is closed before the next is opened.
    int frameCount = 0;
    std::vector<double> opens, openCpu;
    for (int i = 0; i < runs; ++i) {
      auto p = std::make_unique<TProject>();
      const double cpu = ProcessorSeconds();
      opens.push_back(Time(1, [&] {
        TRootStorage source(file.string(), amRead, smExclusive, tmDirect, false);
        p->Build(&source, nullptr);
      }));
      openCpu.push_back(ProcessorSeconds() - cpu);
      frameCount = 0;
      for (TPlan* plan : p->Plans()) frameCount += int(plan->PlanFrames().size());
    }
    const double open = Median(opens);
    const std::string what = std::to_string(frames) + " frames of " + std::to_string(sticks) + " sticks, " +
                             std::to_string(fs::file_size(file) / 1024) + " KiB";
    std::printf("row\tproject save, %s\t%.6f\t%.6f\tpeer: copying the file\n", what.c_str(), save, copyTime);
    std::printf("row\tproject reopen, %s\t%.6f\t%.6f\tpeer: copying the file; %d frames read; processor %.3f s\n",
                what.c_str(), open, copyTime, frameCount, Median(openCpu));
    if (frameCount != frames) status = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "project_bench: %s\n", e.what());
    status = 1;
  }
  SetMainWindowServices(nullptr);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return status;
}
