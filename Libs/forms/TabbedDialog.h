#pragma once
// The tabbed settings dialog: pages, OK, Cancel and Apply, with change
// tracking. Subclasses load the edited values into the controls in Get,
// write them back in Apply, and route every edit control's change to Change.
#include <functional>
#include <string>
#include <vector>

#include "InternationalForm.h"

class TdlgTabbed : public TInternationalForm {
 public:
  explicit TdlgTabbed(std::string name = "dlgTabbed", std::string caption = {});
  ~TdlgTabbed() override;

  bool ApplyEnabled() const { return FApplyEnabled; }
  void SetApplyEnabled(bool value);

  bool AllowApplyEnabledChange = true;  // when false, ApplyEnabled cannot change
  bool Dirty = false;                   // something was edited since the last Get or Apply
  bool Changed = false;                 // Apply ran at least once
  std::function<void(TdlgTabbed& sender)> OnApplyEnabledChanged;
  std::vector<void*> VarList;  // built by subclasses in BuildList
  void* RefObject = nullptr;   // the object being edited, set by the caller

  // The common change handler of the edit controls: marks the dialog edited.
  void Change(gui::TControl& sender);
  // Routes the change events of every edit control under root (text, check,
  // choice and value changes) to Change.
  void WatchChanges(gui::TControl& root);

  virtual void Apply();
  virtual void BuildList();
  virtual void Get();

  gui::TControl& PageControl() const { return Find("pcPage"); }
  gui::TControl& MainPage() const { return Find("tsMain"); }
  gui::TControl& ButtonRow() const { return Find("pnlButtons"); }

 protected:
  void FormCreate() override;
  void DoShow() override;
  void DoClose(gui::TCloseAction& action) override;

 private:
  bool FApplyEnabled = false;
};
