// The machine configuration panel of the frame, plan and project property dialogs: machine series,
// machine, the options button "...", tool actions, and the section, base metal thickness and
// grade of studs and of plates, with an optional box that makes the object use its owner's
// configuration. The panel edits a temporary copy of a configuration; the dialog's Apply decides
// whether and how the copy reaches the object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/ConfigTreeView.h"

class TConfiguration;

namespace gui {
class TControl;
}

class TConfigPanel {
 public:
  // The room the controls take without the use-owner box, which adds 30 pixels at the top.
  static constexpr int PanelWidth = 354;
  static constexpr int PanelHeight = 340;

  // Declares the controls on Page (which takes an absolute layout). Suffix ends every control's
  // name; Tag is given to each control; OwnerBoxCaption, when not empty, adds the use-owner box
  // named OwnerBoxName above the lists.
  TConfigPanel(gui::TControl& Page, const std::string& Suffix, int Tag, const std::string& OwnerBoxName = {},
               const std::string& OwnerBoxCaption = {});
  ~TConfigPanel();
  TConfigPanel(const TConfigPanel&) = delete;
  TConfigPanel& operator=(const TConfigPanel&) = delete;

  // Any change the user made (the dialog marks itself changed).
  std::function<void()> OnChange;
  // "..." was pressed and the options dialog closed: the dialog refills every panel's viewer.
  std::function<void()> OnOptionsClosed;
  // Whether "..." opens the options read-only for the temporary configuration.
  std::function<bool(const TConfiguration&)> OptionsReadOnly;

  // The viewer with the names of the "Any" entry, the series list with the series names.
  void FillConfigList();
  // Shows Config and makes the temporary configuration a copy of it.
  void Show(const TConfiguration& Config);
  TConfiguration& Temp() const { return *FTemp; }
  std::unique_ptr<TConfiguration>& TempSlot() { return FTemp; }

  // Every control enabled or not; the tool-action list also needs more than one entry.
  void SetControlsEnabled(bool Value);
  // Refills the viewer with the names of its series and chooses its previous node again.
  void RefillViewer();
  // Whether Escape closed the viewer's tree since the last call; the report is cleared. The viewer
  // keeps that key from the dialog, so a dialog closing only clears it: refusing would swallow
  // the user's next Cancel or OK.
  bool TakeEscapeReport();

  // The names the dialog keeps out of translation (the viewer and the series list).
  std::vector<std::string> UntranslatedNames() const;

  gui::TControl* OwnerBox() const { return FOwnerBox; }
  gui::TControl& Series() const { return *FSeries; }
  gui::TControl& ToolActions() const { return *FToolActions; }
  gui::TControl& OptionsButton() const { return *FOptions; }
  gui::TControl& Section(bool Stud) const { return *(Stud ? FStudSection : FPlateSection); }
  gui::TControl& BMT(bool Stud) const { return *(Stud ? FStudBMT : FPlateBMT); }
  gui::TControl& Grade(bool Stud) const { return *(Stud ? FStudGrade : FPlateGrade); }
  TMachineConfigViewer& Viewer() const { return *FViewer; }

  // The handlers of the controls (also run by tests as the user would).
  void SeriesChange();
  void MachineChange();

 private:
  void DeclareGroup(gui::TControl& Page, bool Stud, int Top, int Tag);
  void ShowNode(const TConfiguration& Config);
  void ShowToolActions();
  void ToolActionsChange();
  void SectionChange(bool Stud);
  void ThicknessChange(bool Stud);
  void GradeChange(bool Stud);
  void OptionsClick();
  void Changed() {
    if (OnChange) OnChange();
  }

  std::string FSuffix;
  gui::TControl* FOwnerBox = nullptr;
  gui::TControl* FSeries = nullptr;
  gui::TControl* FOptions = nullptr;
  gui::TControl* FToolActions = nullptr;
  gui::TControl *FStudSection = nullptr, *FStudBMT = nullptr, *FStudGrade = nullptr;
  gui::TControl *FPlateSection = nullptr, *FPlateBMT = nullptr, *FPlateGrade = nullptr;
  std::unique_ptr<TMachineConfigViewer> FViewer;
  std::unique_ptr<TConfiguration> FTemp;
  bool FEnabled = true;
};
