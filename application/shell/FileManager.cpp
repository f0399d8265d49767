#include "FileManager.h"

#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"

#include <filesystem>

namespace {
constexpr const char* FileCompSection = "FileComp";

std::string WithoutFolder(const std::string& Path) { return std::filesystem::path(Path).filename().string(); }
}  // namespace

TFileManager::TFileManager() {
  FSaveDlg.Save = true;
  FSaveDlg.OverwritePrompt = true;
  FSaveDlg.FileMustExist = false;
  FOpenDlg.Save = false;
  FOpenDlg.FileMustExist = false;  // a name that is not there gets our own message
}

void TFileManager::SetDefaultExt(std::string Value) {
  FDefaultExt = std::move(Value);
  FSaveDlg.DefaultExt = FOpenDlg.DefaultExt = FDefaultExt;
}

void TFileManager::SetFileName(std::string Value) {
  FFileName = std::move(Value);
  FSaveDlg.FileName = FOpenDlg.FileName = FFileName;
}

void TFileManager::SetFilter(std::string Value) {
  FFilter = std::move(Value);
  FSaveDlg.Filter = FOpenDlg.Filter = FFilter;
}

void TFileManager::SetInitialDir(std::string Value) {
  FInitialDir = std::move(Value);
  FSaveDlg.InitialDir = FOpenDlg.InitialDir = FInitialDir;
}

void TFileManager::Fire(const TFileEvent& Event, const std::string& Name) {
  if (Event) Event(*this, Name);
}

void TFileManager::Command(int aCmd) {
  switch (aCmd) {
    case cmdNew: New(); break;
    case cmdOpen: Open(); break;
    case cmdSave: Save(false); break;
    case cmdSaveAs: SaveAs(); break;
    case cmdSaveAsk: Save(true); break;
    default: break;
  }
}

bool TFileManager::CheckDirectory() const {
  const std::string folder = std::filesystem::path(FFileName).parent_path().string();
  return folder.empty() || sys::DirectoryExists(folder);
}

bool TFileManager::Save(bool Ask) {
  if (!FDirty) return true;
  if (Ask) {
    // Cancel (or closing the box) keeps the file open as it is: the caller stops, as at Exit.
    const std::string q = FormatText(gui::Translate("Save file \"%s\"?"), {WithoutFolder(FFileName)});
    const int answer = gui::MessageDlg(q, gui::TMsgDlgType::mtConfirmation, gui::mbYesNoCancel);
    if (answer == gui::mrNo) return true;
    if (answer != gui::mrYes) return false;
  }
  // A file whose folder has gone is saved elsewhere rather than not at all.
  if (Untitled() || !CheckDirectory()) return SaveAs();
  Fire(OnSave, FFileName);
  FDirty = false;
  return true;
}

bool TFileManager::SaveAs() {
  FSaveDlg.FileName = FFileName;
  if (!gui::ExecuteFileDialog(FSaveDlg)) return false;
  // The handler sees the new name already (the title shows it); a failed save keeps the old one.
  const std::string previous = FFileName;
  SetFileName(FSaveDlg.FileName);
  try {
    Fire(OnSave, FFileName);
  } catch (...) {
    SetFileName(previous);
    throw;
  }
  FDirty = false;
  return true;
}

void TFileManager::New() {
  if (!Save(true)) return;
  FDirty = false;
  SetFileName(FNewName);
  Fire(OnNew, FNewName);
}

void TFileManager::Open() {
  if (!Save(true)) return;
  // Changes the user chose not to save stay marked until another file replaces them.
  if (!gui::ExecuteFileDialog(FOpenDlg)) return;
  const std::string chosen = FOpenDlg.FileName;
  if (!sys::FileExists(chosen)) {
    gui::MessageDlg(FormatText(gui::Translate("File \"%s\" does not exist"), {chosen}), gui::TMsgDlgType::mtError,
                    gui::mbOK);
    return;
  }
  FDirty = false;
  SetFileName(chosen);
  Fire(OnOpen, chosen);
}

void TFileManager::ReOpen() {
  const std::string wanted = FOpenDlg.FileName;
  if (!Save(true)) return;
  FDirty = false;
  SetFileName(wanted);
  if (!CheckDirectory() || !sys::FileExists(wanted)) {
    gui::MessageDlg(
        FormatText(gui::Translate("Unable to reopen file \"%s\". The program will start a new project."), {wanted}),
        gui::TMsgDlgType::mtError, gui::mbOK);
    New();
    return;
  }
  Fire(OnOpen, wanted);
}

void TFileManager::LoadFromReg(const TUtf8Ini& Ini, const std::string& Key) {
  SetFileName(Ini.ReadString(FileCompSection, Key, FNewName));
}

void TFileManager::SaveToReg(TUtf8Ini& Ini, const std::string& Key) const {
  Ini.WriteString(FileCompSection, Key, FFileName);
}
