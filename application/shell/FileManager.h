// The file manager of a document kind: new, open, reopen, save and save-as with the question
// whether to save changes first, the open and save dialogs it owns, and the last file it
// remembers in the settings file. The owner does the work in its OnNew, OnOpen and OnSave events.
#pragma once

#include "gui/Backend.h"

#include <functional>
#include <string>

class TUtf8Ini;

class TFileManager {
 public:
  // The owner's handlers, with the file name. A handler that fails raises; the file manager
  // then keeps its dirty flag and lets the failure go on up.
  using TFileEvent = std::function<void(TFileManager& Sender, const std::string& FileName)>;

  // What Command runs.
  enum : int { cmdNew = 1, cmdOpen = 2, cmdSave = 3, cmdSaveAs = 4, cmdSaveAsk = 5 };

  TFileManager();

  const std::string& DefaultExt() const { return FDefaultExt; }
  const std::string& FileName() const { return FFileName; }
  const std::string& Filter() const { return FFilter; }
  const std::string& InitialDir() const { return FInitialDir; }
  const std::string& NewName() const { return FNewName; }
  bool Dirty() const { return FDirty; }
  // Each of the first four also sets the value in both dialogs.
  void SetDefaultExt(std::string Value);
  void SetFileName(std::string Value);
  void SetFilter(std::string Value);
  void SetInitialDir(std::string Value);
  void SetNewName(std::string Value) { FNewName = std::move(Value); }
  void SetDirty(bool Value) { FDirty = Value; }
  // The file has not been saved under a name of its own yet.
  bool Untitled() const { return FFileName == FNewName; }

  TFileEvent OnSave, OnOpen, OnNew;

  // 1 New, 2 Open, 3 Save without question, 4 Save As, 5 Save with question; others nothing.
  void Command(int aCmd);
  // True when the file name has no folder part or its folder exists.
  bool CheckDirectory() const;
  // Saves a changed file (with Ask, after the question "Save file ...?" with Yes, No and Cancel);
  // a file still under the new name, or whose folder has gone, goes through Save As. False when
  // the user cancelled the question, or chose to save and then cancelled the save dialog: the
  // changes are still unsaved and the caller stops.
  bool Save(bool Ask);
  // The save dialog, then OnSave with the chosen name; false when cancelled.
  bool SaveAs();
  void New();
  void Open();
  // Opens the file named by FileName again (set it first); a file or folder that is gone gives
  // a message and a new file instead.
  void ReOpen();

  // [FileComp] Key: the file name (default the new name) in, and out.
  void LoadFromReg(const TUtf8Ini& Ini, const std::string& Key);
  void SaveToReg(TUtf8Ini& Ini, const std::string& Key) const;

  gui::TFileRequest& OpenDialog() { return FOpenDlg; }
  gui::TFileRequest& SaveDialog() { return FSaveDlg; }

 private:
  void Fire(const TFileEvent& Event, const std::string& Name);

  std::string FFilter, FInitialDir, FDefaultExt, FFileName, FNewName;
  bool FDirty = false;
  gui::TFileRequest FSaveDlg, FOpenDlg;
};
