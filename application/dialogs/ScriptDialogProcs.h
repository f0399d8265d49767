// The pages of a frame's or plan's property dialog that show the settings of its builder script:
// one page for the builder object and one per feature class, each an inspector of the selected
// object's settings. Every edit on them (values, arrays, feature names, added and deleted
// features, saved defaults) goes into the script record and the running script.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GridSheet.h"

class TScript;
class TVBClass;
class TdlgTabbed;

class TScriptDialogProcs {
 public:
  using TGetPage = std::function<gui::TControl&()>;
  using TSetDirty = std::function<void(bool)>;

  TScriptDialogProcs(TScript* Script, gui::TNotifyEvent OnPageChange, TGetPage GetPage, TSetDirty SetDirty);
  ~TScriptDialogProcs();
  TScriptDialogProcs(const TScriptDialogProcs&) = delete;
  TScriptDialogProcs& operator=(const TScriptDialogProcs&) = delete;

  // A page for the builder (only when it has settings), then one per feature class in the
  // record's order, each holding that class's features; every page shows its first item.
  void BuildInspector(TScript& Script, TdlgTabbed& Dialog);
  TGridSheet& CreateGridSheet(TdlgTabbed& Dialog, const std::string& Caption);

  // What the cell of an object's setting row shows: column 0 the translated name, column 1 the
  // value (Booleans as -1 or 0).
  void CellLoaded(const TVBClass& Sender, int Column, std::string& Value, int Row) const;
  // Writes a cell's value into the setting of the row and the running script, then reads every
  // setting back; marks the dialog dirty. Raises EVBScriptException "Bad data" for a length
  // that does not read in imperial units.
  void UpdateAttribute(TVBClass& Sender, int Column, const std::string& Value, bool& Cancel, int Row);
  // The same with the active page's current cell.
  void UpdateAttribute(TVBClass& Sender, int Column, bool& Cancel, int Row);
  void ChangeAttribute(TGridSheet& Sheet, int ItemIndex, const std::string& NewValue, const std::string& Name);
  void ChangeFeatureName(TGridSheet& Sheet);
  void HandleAdd(TGridSheet& Sheet);
  void HandleDelete(TGridSheet& Sheet);
  void InspectorButtonClick(TVBClass& Sender, int Column, int Row);
  // The first item's values of the active page become the script's saved defaults.
  void SetDefaults();

  const std::vector<std::unique_ptr<TGridSheet>>& Sheets() const { return FSheets; }
  TScript* Script() const { return FScript; }

 private:
  TGridSheet* ActiveSheet() const;
  // Rows of the sheet's grid for the object's settings, showing its values.
  void InitRowsFor(TGridSheet& Sheet, const TVBClass* Object) const;
  void ShowValues(TGridSheet& Sheet) const;
  void Dirty() const;

  TGetPage FGetPage;
  gui::TNotifyEvent FOnPageChange;
  TScript* FScript;  // not owned
  TSetDirty FSetDirty;
  std::vector<std::unique_ptr<TGridSheet>> FSheets;
};

// What the frame and plan property dialogs share about their script: the message for a script
// file that is not in the scripts folder, and opening the script with its pages built
// ("Unable to open script" when it will not open, false then). Procs may be null (no pages).
void ShowScriptNotFound(const std::string& Name);
bool OpenScriptPages(TScript& Script, bool AutoConfigure, TScriptDialogProcs* Procs, TdlgTabbed& Dialog);
