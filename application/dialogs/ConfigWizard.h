// The dialog "Machine Configurations": on its first page the user creates saved machine
// configurations from templates and edits them; on the second the default configuration of each
// frame category for new jobs is chosen (written to the settings file and kept in
// DefaultConfigs). It runs as a two-page wizard the first time the program starts without a
// saved configuration, and as a plain two-page dialog from the menu.
#pragma once

#include "forms/WizardDialog.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TConfiguration;
class TMachineConfigViewer;

// What "Configuration Guide" says where no program could show the guide: the text wrapped as
// every message is, with the guide's file name and its folder each whole on a line of its own (a
// folder named with blanks or hyphens is not broken inside a name).
std::string GuideNotShownMessage(const std::string& Path);

// Picks the template a new configuration starts from.
class TdlgSelectConfigTemplate : public TInternationalForm {
 public:
  TdlgSelectConfigTemplate();
  // The chosen template's name, or "" on Cancel.
  static std::string Execute();

 private:
  void UpdateOk();
};

class TdlgConfigWizard : public TdlgWizard {
 public:
  static constexpr int CategoryCount = 5;

  TdlgConfigWizard();
  ~TdlgConfigWizard() override;

  // As a wizard the pages have no tabs and the user moves with Back, Next and Finish; otherwise
  // the tabs show and the dialog has OK and Cancel. Returns the modal result.
  static int Execute(bool AsWizard);

  bool EnableNext() override;

  bool Changed = false;  // defaults were applied
  bool Dirty = false;    // the defaults were changed since they were last loaded or applied
  std::array<std::unique_ptr<TConfiguration>, CategoryCount> TempConfigs;

  TMachineConfigViewer& ConfigViewer() const { return *FConfigViewer; }
  TMachineConfigViewer& CategoryViewer(int Category) const { return *FViewers.at(std::size_t(Category)); }

  void LoadDefaultConfigs();
  void Get();
  void Apply();

 protected:
  void FormCreate() override;
  void DoShow() override;
  void DoClose(gui::TCloseAction& action) override;

 private:
  struct TCategoryControls {
    gui::TControl* Series = nullptr;
    gui::TControl* ToolActions = nullptr;
    gui::TControl* StudSection = nullptr;
    gui::TControl* PlateSection = nullptr;
    gui::TControl* StudBMT = nullptr;
    gui::TControl* PlateBMT = nullptr;
    gui::TControl* StudGrade = nullptr;
    gui::TControl* PlateGrade = nullptr;
    gui::TControl* Details = nullptr;  // "..."
  };

  void DeclareConfigurationsPage();
  void DeclareDefaultsPage();
  void DeclareCategory(gui::TControl& Pages, int Category);
  gui::TControl& DeclarePropertyGroup(gui::TControl& Page, const std::string& Name, const char* Caption, int Left,
                                      int Category, bool Stud);
  void WireCategory(int Category);

  void PageChanged();
  void ShowCategory(int Category);
  void ShowActiveNode(int Category);
  void RefillViewer(int Category);
  void SeriesChange(int Category);
  void MachineChange(int Category);
  void ToolActionsChange(int Category);
  void SectionChange(int Category, bool Stud);
  void ThicknessChange(int Category, bool Stud);
  void GradeChange(int Category, bool Stud);
  void DetailsClick(int Category);
  void CopyToAllClick();

  void AddClick();
  void EditClick();
  void HandleNewConfig(std::unique_ptr<TConfiguration> Config);
  void GuideClick();

  std::unique_ptr<TMachineConfigViewer> FConfigViewer;
  std::array<std::unique_ptr<TMachineConfigViewer>, CategoryCount> FViewers;
  std::array<TCategoryControls, CategoryCount> FCategories;
  const gui::TControl* FShownPage = nullptr;
};
