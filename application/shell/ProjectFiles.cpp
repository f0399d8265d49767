#include "ProjectFiles.h"

#include "Plotwell/Layer.h"
#include "collections/Collections.h"
#include "compound/CompDoc.h"
#include "config/AppSettings.h"
#include "config/DefaultConfigs.h"
#include "gui/Cursors.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "project/Project.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <stdexcept>

namespace {

constexpr const char* DirectoriesSection = "Directories";

std::string FolderOf(const std::string& FileName) {
  const std::string folder = std::filesystem::path(FileName).parent_path().string();
  return folder.empty() ? folder : sys::IncludeTrailingPathDelimiter(folder);
}

// A new job gets one configuration per frame category: the default machines the configuration
// wizard keeps (read from the settings at start, changed by the wizard while the program runs).
void TakeDefaultConfigsForNewProjects() {
  TNewProjectDefaults& d = NewProjectDefaults();
  d.Clear();
  for (const TDefaultConfigRow& r : DefaultConfigs()) {
    d.ConfigFiles.push_back(r.MachineFile);
    d.StudSectionIDs.push_back(r.StudSectionID);
    d.PlateSectionIDs.push_back(r.PlateSectionID);
    d.ToolActionFiles.push_back(r.ToolActionFile);
    d.StudBMT.push_back(r.StudBMT);
    d.PlateBMT.push_back(r.PlateBMT);
    d.StudStrength.push_back(r.StudStrength);
    d.PlateStrength.push_back(r.PlateStrength);
  }
}

}  // namespace

std::string DamagedProjectMessage(const std::string& FileName) {
  return FormatText(gui::Translate("The project \"%s\" cannot be opened: the file is damaged or is not a project."),
                    {FileName});
}

TProjectFiles::TProjectFiles(IProjectFilesWindow& Window) : FWindow(Window) {
  FProject.SetDefaultExt("mvp");
  FProject.SetFilter("Morvanta Project(*.mvp)|*.mvp");
  FProject.SetNewName("untitled.mvp");
  FProject.SetFileName("untitled.mvp");
  FProject.OnNew = [this](TFileManager&, const std::string&) { NewProject(); };
  FProject.OnOpen = [this](TFileManager&, const std::string& F) { OpenProject(F); };
  FProject.OnSave = [this](TFileManager&, const std::string& F) { SaveProject(F); };
  FTemplate.SetDefaultExt("dxf");
  FTemplate.SetFilter("DXF template (*.dxf)|*.dxf");
  FTemplate.SetNewName("untitled.dxf");
  FTemplate.SetFileName("untitled.dxf");
  FRecent.OnClick = [this](const std::string& F) { LoadJob(F); };
}

TProjectFiles::~TProjectFiles() = default;

void TProjectFiles::SetLoading(bool Value) {
  FLoading = Value;
  FWindow.SetLoading(Value);
}

void TProjectFiles::DirtyToManager() {
  if (FOpen) FProject.SetDirty(FOpen->Dirty);
}

void TProjectFiles::DirtyToProject() {
  if (FOpen) FOpen->Dirty = FProject.Dirty();
}

bool TProjectFiles::Dirty() const { return FOpen && FOpen->Dirty; }

// ---- start and stop ----------------------------------------------------------------------------------

void TProjectFiles::LoadSettings(const std::vector<std::string>& CommandLineFiles) {
  TUtf8Ini& ini = SystemIni();
  FProject.LoadFromReg(ini, "LastFile");
  FTemplate.LoadFromReg(ini, "LastTemplate");
  for (const std::string& f : CommandLineFiles) FProject.SetFileName(f);
}

void TProjectFiles::FirstShow() {
  FRecent.Load(SystemIni());
  if (!FProject.Untitled()) FRecent.AddOnTop(FProject.FileName());
  SetLoading(true);
  try {
    if (!FProject.Untitled()) {
      FProject.OpenDialog().FileName = FProject.FileName();
      FProject.ReOpen();
    } else {
      FProject.New();
    }
  } catch (...) {
    SetLoading(false);
    throw;
  }
  SetLoading(false);
}

void TProjectFiles::StoreSettings() const {
  TUtf8Ini& ini = SystemIni();
  FProject.SaveToReg(ini, "LastFile");
  FTemplate.SaveToReg(ini, "LastTemplate");
  FRecent.Store(ini);
}

// ---- actions ----------------------------------------------------------------------------------------

void TProjectFiles::FileAction(int Tag) {
  TUtf8Ini& ini = SystemIni();
  SetLoading(true);
  DirtyToManager();
  const bool opening = Tag == TFileManager::cmdOpen;
  const bool saving = Tag == TFileManager::cmdSaveAs || Tag == TFileManager::cmdSaveAsk;
  const char* key = opening ? "PrevOpenDir" : saving ? "PrevSaveDir" : nullptr;
  if (key) FProject.SetInitialDir(ini.ReadString(DirectoriesSection, key, FProject.InitialDir()));
  try {
    FProject.Command(Tag);
    if (key && !FProject.Untitled()) ini.WriteString(DirectoriesSection, key, FolderOf(FProject.FileName()));
  } catch (...) {
    gui::HandleException();
  }
  DirtyToProject();
  FWindow.SetCaption();
  SetLoading(false);
}

void TProjectFiles::LoadJob(const std::string& FileName) {
  DirtyToManager();
  FProject.OpenDialog().FileName = FileName;
  SetLoading(true);
  try {
    FProject.ReOpen();
  } catch (...) {
    gui::HandleException();
  }
  DirtyToProject();
  SetLoading(false);
  FWindow.SetCaption();
}

void TProjectFiles::DropFiles(const std::vector<std::string>& Files) {
  if (Files.size() == 1) LoadJob(Files.front());
}

bool TProjectFiles::Save() {
  DirtyToManager();
  if (!FOpen) return true;
  FProject.SetDirty(true);  // the close path asks for a save: make it happen
  bool saved = false;
  try {
    saved = FProject.Save(false);
  } catch (...) {
    gui::HandleException();
  }
  DirtyToProject();
  FWindow.SetCaption();
  return saved && !FProject.Dirty();
}

void TProjectFiles::CloseProject() {
  if (FOpen) ReplaceProject(nullptr);
}

void TProjectFiles::SaveProjectAs(const std::string& FileName) {
  if (!FOpen) return;
  FOpen->SaveAll(FileName);
  FOpen->Dirty = false;
  FProject.SetFileName(FileName);
  FProject.SetDirty(false);
  FRecent.AddOnTop(FileName);
  FWindow.EnableSave(false);
  FWindow.SetCaption();
}

// ---- the file manager's handlers --------------------------------------------------------------------

void TProjectFiles::ReplaceProject(std::unique_ptr<TProject> Project) {
  FWindow.ProjectClosing();
  FOpen.reset();
  FOpen = std::move(Project);
}

void TProjectFiles::NewProject() {
  ReplaceProject(nullptr);
  TakeDefaultConfigsForNewProjects();
  auto p = std::make_unique<TProject>();
  TProject& project = *p;
  FOpen = std::move(p);
  project.Build(nullptr, FWindow.ProjectTree());
  FWindow.EnableSave(false);
  FWindow.EnableExports(false);
  FProject.SetDirty(true);  // a new project counts as unsaved
  FWindow.ProjectOpened(project);
  TLayers& layers = Layers();
  layers.FreeAll();
  layers.LoadDefaults(SystemIni(), true);
  layers.SetCurrent(layers.LayerByName("0"));
}

void TProjectFiles::OpenProject(const std::string& FileName) {
  const bool wasLoading = FLoading;
  SetLoading(true);
  try {
    ReplaceProject(nullptr);
    const gui::TScreenCursorScope hourGlass(gui::crHourGlass);
    // Read-only, sharing the file with other readers: a project another program holds open to
    // read (a copy, a backup) opens all the same; only one being written is refused.
    TRootStorage source(FileName, amRead, smDenyWrite, tmDirect, false);
    auto p = std::make_unique<TProject>();
    p->Build(&source, FWindow.ProjectTree());
    FOpen = std::move(p);
    if (FOpen->UsingOldConfigs())
      FOpen->Changed();
    else
      FWindow.EnableSave(false);
    FWindow.ProjectOpened(*FOpen);
    FRecent.AddOnTop(FileName);
  } catch (...) {
    // The readers' errors name the stream or record at fault; the message names the file too. A
    // damaged file can also trip the standard library (a position or size past the data read):
    // its own words mean nothing to the user, who learns that the file is damaged.
    std::exception_ptr error = std::current_exception();
    try {
      throw;
    } catch (const std::logic_error&) {
      error = std::make_exception_ptr(std::runtime_error(DamagedProjectMessage(FileName)));
    } catch (const std::bad_alloc&) {
      error = std::make_exception_ptr(std::runtime_error(DamagedProjectMessage(FileName)));
    } catch (const EGetPutError& e) {
      // The objects' reader ran past what the stream holds or met a record it does not know: the
      // file is damaged, whatever the reader's words for it.
      std::fprintf(stderr, "Morvanta: %s: %s\n", FileName.c_str(), e.what());
      error = std::make_exception_ptr(std::runtime_error(DamagedProjectMessage(FileName)));
    } catch (const ECompDocError& e) {
      // Damage is told as damage; a file that cannot be reached at all (locked, not allowed) by
      // its cause. Inside a file that opened, any failure of its storages is damage.
      const bool damaged = !dynamic_cast<const ECDRootOpenError*>(&e) || e.Damaged();
      if (damaged) std::fprintf(stderr, "Morvanta: %s: %s\n", FileName.c_str(), e.what());
      error = std::make_exception_ptr(std::runtime_error(
          damaged ? DamagedProjectMessage(FileName)
                  : FormatText(gui::Translate("The project \"%s\" cannot be opened: %s"), {FileName, e.Reason()})));
    } catch (const std::exception& e) {
      error = std::make_exception_ptr(std::runtime_error(FileName + ": " + e.what()));
    } catch (...) {
    }
    // A project that failed while it was being opened may already be current (its showing read
    // the damaged part): the window lets go of it before it is freed, as of any project.
    try {
      if (FOpen) ReplaceProject(nullptr);
    } catch (...) {
      FOpen.reset();
    }
    gui::HandleException(error);
    FProject.SetFileName(FProject.NewName());
    NewProject();
    // The blank project in its place holds nothing of the user's: nothing to ask to save.
    FProject.SetDirty(false);
    DirtyToProject();
  }
  SetLoading(wasLoading);
  FWindow.SetCaption();
}

void TProjectFiles::SaveProject(const std::string& FileName) {
  if (!FOpen) return;
  FOpen->SaveAll(FileName);
  FOpen->Dirty = false;
  FRecent.AddOnTop(FileName);
  FWindow.SetCaption();
}
