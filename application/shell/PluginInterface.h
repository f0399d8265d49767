// The object the application hands a plug-in for one project: menus of the main window, the
// application's settings, the automation object, the project's data, the selection dialog with
// its progress bar and cancel flag, and redraws. A new one is made for every project; a plug-in
// keeps it for as long as it holds the pointer.
#pragma once

#include "interface/PluginInterface.h"

#include <functional>
#include <memory>

class TProject;
class TSelectDlg;

// Makes the automation objects plug-ins ask for; unset, they get none.
std::function<std::shared_ptr<IMorvanta>()>& PluginAutomationFactory();

class TPluginInterface : public IPluginInterface {
 public:
  explicit TPluginInterface(TProject* AProject) : FProject(AProject) {}

  void AddToMenu(const TAddMenuData& R) override;
  void AddToPopupMenu(const std::string& PopupName, const TAddMenuData& R) override;
  std::shared_ptr<IMorvanta> GetCADInterface() override;
  std::string GetCurrentLanguage() override;
  IProject* GetProjectInterface() override;
  std::shared_ptr<gui::TForm> GetSelectDlg(TSelectionTreeInterfaceCallbackProc anEnumProc,
                                           TValidSelection aValidSelection, bool EnumAncestors,
                                           bool DisplayExportOrder) override;
  void GetSelectDlgProgressData(TProgressData& Data) override;
  bool UsingEncryptedTooling() override { return false; }
  RMachineData FrameMachine(int Category) override;
  void UpdateBuildFormDrawing() override;
  void ZoomPlanExtents() override;
  ICADAddons* GetCADAddOns() override;
  std::string ReadIniString(const std::string& Section, const std::string& Key, const std::string& Default) override;
  void WriteIniString(const std::string& Section, const std::string& Key, const std::string& Value) override;
  int ReadIniInt(const std::string& Section, const std::string& Key, int Default) override;
  void WriteIniInt(const std::string& Section, const std::string& Key, int Value) override;
  bool ReadIniBool(const std::string& Section, const std::string& Key, bool Default) override;
  void WriteIniBool(const std::string& Section, const std::string& Key, bool Value) override;

 private:
  // The dialog of the last GetSelectDlg while the plug-in keeps it; once freed it is forgotten.
  std::weak_ptr<TSelectDlg> SelectDialog;
  TProject* FProject;
};

// Splits menu-path comma text: items part at commas and at blanks outside double quotes.
std::vector<std::string> SplitCommaText(std::string_view Text);
// The item under Parent whose caption reads as Caption to the user (letter case and "&" marks do
// not count), or null.
gui::TControl* FindMenuItem(gui::TControl& Parent, std::string_view Caption);
