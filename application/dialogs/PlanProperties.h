// The dialog "Plan Properties": the plan's name and elevation, whether frame identification
// numbers are suppressed, its material totals, the plan's machine configuration (for wall plans
// separately for internal and external walls) and the plan script, which "Execute" runs.
#pragma once

#include <memory>

#include "forms/TabbedDialog.h"

class TConfigPanel;
class TEditReal;
class TPlan;
class TScript;
class TScriptDialogProcs;

class TdlgPlan : public TdlgTabbed {
 public:
  TdlgPlan();
  ~TdlgPlan() override;

  // Shows the dialog modally on the plan; true when something was applied.
  static bool Execute(TPlan& Plan);

  TPlan& Plan() const { return *static_cast<TPlan*>(RefObject); }
  // The main panel (internal walls, or the plan's kind) and the external-wall panel.
  TConfigPanel& Panel(bool External) const { return External ? *FPanelExt : *FPanel; }
  bool SuppressIDClicked = false;

  void Get() override;
  void Apply() override;
  void BuildList() override;
  bool CloseQuery() override;

  // The inspector of the plan script's builder and features (none while the plan has no scripts).
  TScriptDialogProcs* ScriptProcs() const { return FScriptProcs.get(); }

 protected:
  void FormCreate() override;
  void DoShow() override;
  void DoClose(gui::TCloseAction& action) override;

 private:
  void DeclareGeneralPage();
  void DeclareConfigurationPage();
  void FormActivate();
  void ShowMaterial();
  void UseProjectsClick(bool External);
  void UpdateEnabledComponents();
  bool ConfigurationChanged() const;
  // Asks before a configuration that differs replaces the plan's; false when the user said No.
  bool ApplyConfiguration(bool External, bool& Asked, bool& Changes);
  gui::TControl& OwnerBox(bool External) const;
  // ---- the plan script ----
  void LoadScripts();
  bool OpenScript(TScript& Script, bool AutoConfigure);
  void CloseScript();
  void RemoveInspectorPages();
  void ScriptChange();
  void ExecuteClick();
  void PageChange();
  std::unique_ptr<TScriptDialogProcs> NewScriptProcs(TScript* Script);

  std::unique_ptr<TConfigPanel> FPanel, FPanelExt;
  std::unique_ptr<TEditReal> FElevation;
  std::unique_ptr<TScriptDialogProcs> FScriptProcs;
  TPlan* FActivePlan = nullptr;
  bool FReading = false;
  bool FActivated = false;
  bool FRunningScript = false;  // hidden while "Execute" runs the plan script
};
