// The program options: tooling distances, the CAD view's look, the user folders, fonts, units,
// VRML colours and frame name prefixes. Edits the program-wide values and the settings file;
// OK and Apply write both and push the CAD values into the main CAD view.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/InternationalForm.h"
#include "gui/StandardBoxes.h"

class TCmdCADView;
class TEditReal;

class TOptionsDialog : public TInternationalForm {
 public:
  // MainView: the main window's CAD view (null when there is none).
  explicit TOptionsDialog(TCmdCADView* MainView = nullptr);
  ~TOptionsDialog() override;

  // Runs the dialog modally; true when anything was applied.
  static bool Execute(TCmdCADView* MainView, std::function<void()> RefreshProjectProperties = {});

  // Fills every page with the current values, or with the restore defaults.
  void Get(bool RestoreDefaults);
  void GetSettingsWithUnits(bool RestoreDefaults);
  void Apply();

  bool Dirty = false;
  bool OldUseImperial = false;
  bool Changed = false;
  // Asked to repaint the project's property page after a change of units.
  std::function<void()> OnRefreshProjectProperties;

  TEditReal& Real(const std::string& Name) const;
  gui::TColorBox& ColorBox(const std::string& Name) const;
  gui::TFontBox& FontBox(const std::string& Name) const;

 protected:
  void FormCreate() override;
  void DoShow() override;
  void DoClose(gui::TCloseAction& Action) override;

 private:
  void DeclareGlobalPage();
  void DeclareCADPage();
  void DeclareDirectoriesPage();
  void DeclareFontsPage();
  void DeclareGeneralPage();
  gui::TControl& Page(const char* Name, const char* Caption);
  void RestoreButton(gui::TControl& Page, const char* Name, std::function<void()> Restore);
  TEditReal& AddReal(gui::TControl& Parent, const std::string& Name, const std::string& Caption);
  gui::TColorBox& AddColor(gui::TControl& Parent, const std::string& Name, const std::string& Caption);
  void WatchChanges();
  void Change();
  void SetApplyEnabled(bool Value);
  // Fills controls without counting it as an edit.
  void Loading(const std::function<void()>& Fill);

  void GetToolingSettings(bool Restore);
  void GetFontSizes(bool Restore);
  void GetGridSnap(bool Restore);
  void GetCAD(bool Restore);
  void GetDirectories(bool Restore);
  void GetFonts(bool Restore);
  void GetMorvanta(bool Restore);

  void ApplyMorvanta();
  void ApplySettingsWithUnits();
  // True with the field's value when the user changed the field and it is valid.
  bool Edited(const std::string& Name, double Stored, double& Value) const;
  void ApplyCAD();
  void ApplyDirectories();
  void ApplyFonts();
  // A folder edit: true when its folder exists; otherwise the error box and the edit reverts.
  bool CheckFolder(const char* Edit, const std::string& Current);

  void BrowseFolder(const char* Edit, const char* Title, const std::string& Start);
  void BrowseTemplate();

  TCmdCADView* FMainView;
  int FLoading = 0;
  std::vector<std::pair<std::string, std::unique_ptr<TEditReal>>> FReals;
  std::vector<std::pair<std::string, std::unique_ptr<gui::TColorBox>>> FColors;
  std::vector<std::pair<std::string, std::unique_ptr<gui::TFontBox>>> FFonts;
};
