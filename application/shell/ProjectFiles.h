// The main window's project files: the one open project, made new, opened from a file, reopened
// from the recent-files menu, the command line or a dropped file, and saved; the project and
// drawing-template file managers with their last files, and the recent-files list, all kept in
// the settings file. The main window attaches its File actions, its Reopen menus and its close
// path to it, and answers the few requests of IProjectFilesWindow.
#pragma once

#include "FileManager.h"
#include "RecentFiles.h"

#include <memory>
#include <string>
#include <vector>

class IProjectTreeObserver;
class TProject;

// What the project files ask of the main window.
class IProjectFilesWindow {
 public:
  // The tree the project shows itself in.
  virtual IProjectTreeObserver* ProjectTree() = 0;
  // The open project is about to be freed: no tree object stays current.
  virtual void ProjectClosing() = 0;
  // A new or opened project is in place: hand it to the plug-ins, select its root node and make
  // it current.
  virtual void ProjectOpened(TProject& Project) = 0;
  // Save, and the exports a project without a file may not run (Export Data, Export as 3D).
  virtual void EnableSave(bool Enabled) = 0;
  virtual void EnableExports(bool Enabled) = 0;
  // While a project is made or read, tree selections do not change the current plan.
  virtual void SetLoading(bool Loading) = 0;
  // The window title shows the project file's name (ProjectFiles().FileName()).
  virtual void SetCaption() = 0;

 protected:
  ~IProjectFilesWindow() = default;
};

// What opening a file that is not a readable project says when the reading stopped without a
// reason of its own (the file ends early, a size or position lies past its data).
std::string DamagedProjectMessage(const std::string& FileName);

class TProjectFiles {
 public:
  explicit TProjectFiles(IProjectFilesWindow& Window);
  ~TProjectFiles();
  TProjectFiles(const TProjectFiles&) = delete;
  TProjectFiles& operator=(const TProjectFiles&) = delete;

  TFileManager& ProjectManager() { return FProject; }    // "mvp" files, new name "untitled.mvp"
  TFileManager& TemplateManager() { return FTemplate; }  // "dxf" drawing templates; only remembered
  TRecentFiles& RecentFiles() { return FRecent; }
  TProject* Project() const { return FOpen.get(); }
  bool Loading() const { return FLoading; }

  // ---- start and stop ---------------------------------------------------------------------------
  // At creation: the last files of both managers; then the files named on the command line (the
  // arguments that are not switches), the last one winning over the stored last file.
  void LoadSettings(const std::vector<std::string>& CommandLineFiles);
  // At the first showing: the recent-files list from the settings file, then the project file
  // reopened (a new project when there is none).
  void FirstShow();
  // At close: both last files and the recent-files list.
  void StoreSettings() const;

  // ---- the File actions and other ways in -------------------------------------------------------
  // New (1), Open (2), Save (3), Save As (4), Save with question (5), with the dialogs starting
  // in the folder last opened from or saved to. A failure is shown; the project stays as it was.
  void FileAction(int Tag);
  // Opens a file again (recent-files menu), after asking to save the open project's changes.
  void LoadJob(const std::string& FileName);
  // Files dropped on the window: exactly one is opened, more are ignored.
  void DropFiles(const std::vector<std::string>& Files);

  // ---- for the close path -----------------------------------------------------------------------
  // The open project has changes that are not saved.
  bool Dirty() const;
  const std::string& FileName() const { return FProject.FileName(); }
  // Saves the open project (Save As for a project without a file); false when the user cancelled
  // or the save failed (the failure is shown).
  bool Save();
  // Frees the open project as the window closes (the window is told first).
  void CloseProject();
  // Saves the open project as FileName without asking (automation clients): the project file
  // takes that name; a failure is raised, not shown.
  void SaveProjectAs(const std::string& FileName);

 private:
  void NewProject();
  void OpenProject(const std::string& FileName);
  void SaveProject(const std::string& FileName);
  void ReplaceProject(std::unique_ptr<TProject> Project);
  void DirtyToManager();
  void DirtyToProject();
  void SetLoading(bool Value);

  IProjectFilesWindow& FWindow;
  TFileManager FProject, FTemplate;
  TRecentFiles FRecent;
  std::unique_ptr<TProject> FOpen;
  bool FLoading = false;
};
