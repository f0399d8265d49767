// The dialog "Project Properties": the project's name, client name and job number, and the five
// machine configurations the project holds for external walls, internal walls, roofs, subfloors
// and miscellaneous frames. Plans that use the project's configuration for their kind follow
// these, and their frames are told when one changes.
#pragma once

#include <array>
#include <memory>

#include "forms/TabbedDialog.h"

class TConfigPanel;
class TConfiguration;
class TProject;

class TdlgProject : public TdlgTabbed {
 public:
  // One panel per configuration of the project, by its index (external wall, internal wall,
  // roof, subfloor, miscellaneous).
  static constexpr int ConfigCount = 5;

  TdlgProject();
  ~TdlgProject() override;

  // Shows the dialog modally on the project; true when something was applied.
  static bool Execute(TProject& Project);

  TProject& Project() const { return *static_cast<TProject*>(RefObject); }
  TConfigPanel& Panel(int Index) const { return *FPanels[std::size_t(Index)]; }

  void Get() override;
  void Apply() override;
  void BuildList() override;
  bool CloseQuery() override;
  // Every page shows the configuration of the page shown; the project is untouched until Apply.
  void CopyToAllClick();

 protected:
  void FormCreate() override;
  void DoShow() override;

 private:
  void FormActivate();
  void OptionsClosed();

  std::array<std::unique_ptr<TConfigPanel>, ConfigCount> FPanels;
  TProject* FActiveProject = nullptr;
  bool FActivated = false;
};
