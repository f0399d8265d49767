// Fills and selects the choice lists (combo boxes) of the dialogs that choose a machine
// configuration and its stud and plate details: machine series, tool action file, sections,
// base-metal thicknesses and material grades. The section lists keep each item's section as
// the item's data.
#pragma once

class TConfiguration;
class TUSection;

namespace gui {
class TControl;
}

class TConfigHelper {
 public:
  // The index of the configuration's series in a list filled with MachineSeriesNames: "Any"
  // for "Unassigned", default and old configurations; -1 when the list lacks it.
  static int ObtainSeriesIndex(const TConfiguration& aConfig, const gui::TControl& aSeriesCombo);
  // The thickness (grade) labels of the table UseImperial selects, the stud's or plate's row
  // selected, item 0 when the table lacks it.
  static void PopulateAndSetBMTCombo(const TConfiguration& aConfig, gui::TControl& aCombo, bool UseImperial,
                                     bool AsStud);
  static void PopulateAndSetStrengthCombo(const TConfiguration& aConfig, gui::TControl& aCombo, bool UseImperial,
                                          bool AsStud);
  // The sections of the allowed stud (plate) classes whose dual-section flag is the
  // configuration's; "Unassigned" alone when there are none.
  static void PopulateSectionCombo(const TConfiguration& aConfig, gui::TControl& aCombo, bool AsStud);
  // Selects "Unable to find Section ID <ID>" (inserted first) for a section that was not found,
  // "Unassigned" (inserted first when missing) for the default section, else the caption.
  static void SetCorrectSectionIndex(const TConfiguration& aConfig, gui::TControl& aCombo, bool AsStud);
  // Carries the section the user had (aPrevSection) over to a newly made configuration.
  static void UpdateSectionIndex(TConfiguration& aConfig, gui::TControl& aCombo, const TUSection* aPrevSection,
                                 bool AsStud);
  // One item per tool action file, " - Unable to find" added for a file that is missing;
  // selects the current one.
  static void UpdateToolActionsCB(const TConfiguration& aConfig, gui::TControl& ToolActnsCB);
};
