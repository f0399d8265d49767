// The dialog "Configuration Options": shows one machine configuration and lets the user change
// the values its file marks as changeable, switch optional tools on and off, set tool lengths,
// map the project's explicit tools to machine tools, and apply the changes or save the
// configuration as a file. It works on a copy; the caller's configuration is replaced only when
// changes were applied.
#pragma once

#include "forms/TabbedDialog.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TConfiguration;
class TToolData;

// The open project as the configuration dialogs reach it. The shell sets these whenever it opens
// or makes a project; while they are empty no project is open.
struct TOpenProjectLink {
  // The distinct explicit tool names the project's plans use, in first-seen order.
  std::function<std::vector<std::string>()> ExplicitToolNames;
  // Spreads an edited configuration through the project.
  std::function<void(const TConfiguration&)> UpdateConfigs;
  std::function<void()> MarkChanged;
};
TOpenProjectLink& OpenProjectLink();

class TdlgConfigurationOptions : public TdlgTabbed {
 public:
  TdlgConfigurationOptions(const TConfiguration& aConfig, bool ReadOnly, bool AllowSave);
  ~TdlgConfigurationOptions() override;

  // Shows the dialog on a copy of aPrevConfig. When changes were applied the open project takes
  // the copy and aPrevConfig is replaced by another copy of it; returns whether that happened.
  static bool Execute(std::unique_ptr<TConfiguration>& aPrevConfig, bool ReadOnly, bool AllowSave);

  bool ConfigChanged = false;
  TConfiguration& CurrentConfig() const { return *FCurrentConfig; }

  void Get() override;
  void Apply() override;
  // Applies the changes and writes the configuration file; false (after telling the user) when
  // a value does not convert or the file cannot be written.
  bool SaveTo(const std::string& aFileName);

 protected:
  void DoClose(gui::TCloseAction& action) override;

 private:
  void DeclareHeader();
  void DeclareGeneralPage();
  void DeclareStickPage(const std::string& Page, const std::string& Caption, const std::string& Prefix);
  void DeclareToolsPage();
  void DeclareToolLengthsPage();
  void DeclareButtons();
  void WatchLengthEdits();

  void UpdateVisible();
  void ShowNames();
  void GetGeneral();
  void GetStick(const std::string& Prefix);
  void GetToolLengths();
  void GetTools();
  void GetExplicitMapping();
  void UpdateEnabling();
  void UpdateBoxingOffset();
  void UpdateStickEnabling(const std::string& Prefix);
  void UpdateToolLengthFields();
  void ClearFlagWhenDisabled(gui::TControl& Box, bool& Flag);

  bool Listed(const std::vector<std::string>& Options, const char* Key) const;
  bool HasTool(const char* Name) const;
  std::string LengthText(double Value) const;
  // The first edit field whose text is not a length, or null.
  gui::TControl* InvalidLengthField();
  double ReadLength(const char* Field);

  void AvailableClick();
  void UsedClick();
  void AddToUsedClick();
  void AddToAvailableClick();
  void SaveAsClick();
  void SaveClick();
  void DrawUsedTool(int Index, gui::TCanvas& Canvas, const gui::TRect& Rect, bool Selected);

  std::unique_ptr<TConfiguration> FCurrentConfig;
  bool FAllowSave = false;
  bool FReadOnly = false;
  std::map<std::string, gui::TControl*> MappedToolingDict;  // explicit tool name -> its list
  std::string PrevLabelEditText;
  std::vector<std::unique_ptr<TToolData>> FUsedToolCopies;  // the tools held by "Used Tools"
};
