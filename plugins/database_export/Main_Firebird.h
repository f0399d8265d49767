// The roll-former export plug-in's handler: the menu items, the export driver and the selection
// dialog's enumeration callback that writes each chosen item's rows.
//
// The export folder: an export started from the menu writes into the folder kept in the
// application's settings (section "Strata Export", key "ExportDir"); when that setting is empty
// or names no folder, the user picks one once and it is kept. An export started through
// Function_1 is blind: its data names the folder (a C string), and it replaces an existing file
// without asking and without the dialog's progress bar or cancel flag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Firebird_Generate.h"
#include "interface/PluginInterface.h"

class THandler {
 public:
  bool DBOK = false;
  std::unique_ptr<TFirebirdGenerate> Generator;
  bool NeedDB = false;
  std::shared_ptr<gui::TForm> SelectDialog;
  TProgressData ProgressData;
  bool Blind = false;
  std::string ExportDir;
  std::string ExportFile;
  PPluginInterface PluginInterface;

  void Execute(void* Sender);
  // The export driver: Data null exports from the menu, else Data is the export folder of a blind
  // export. True when the export file was written.
  bool ExportAll(void* Data);
  bool EnumProc(IPluginItem* aSelection, bool Ask, TExportOrder Order);

 private:
  std::string ChooseExportDir();
  bool Cancelled() const;
  bool MakeDatabase();
  void WriteItem(IPluginItem* Item, TExportOrder Order, bool& Result);
  void ExportStickList(const std::vector<IStick*>& Sticks, bool& Result);
  void ExportStick(IStick& Stick, bool& Result);
  void Publish();
  RProjectData FProject;
  bool FFailed = false;  // a row could not be written: nothing of this export is kept
};

THandler& Handler();
void FreeStrataExport();
void InitStrataExport(const PPluginInterface& Plugin);
