/*
 * Fills combo boxes from a configuration and selects the item that fits its current state. The
 * functions keep no state of their own, and UpdateSectionIndex is the one that changes the
 * configuration. PopulateSectionCombo has to run before SetCorrectSectionIndex or
 * UpdateSectionIndex, because both look for a caption among the items it added.
 */
#include "ConfigHelper.h"

#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "gui/Controls.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "sections/Sections.h"
#include "system/Folders.h"

namespace {

int IndexOfCaption(const gui::TControl& Combo, const std::string& Text) {
  for (int I = 0; I < Combo.ItemCount(); ++I)
    if (SameText(Combo.Item(I).Caption, Text)) return I;
  return -1;
}

template <class TTable>
void PopulateLabels(gui::TControl& Combo, const TTable& Table, const std::string& Selected) {
  Combo.ClearItems();
  for (const auto& Row : Table) Combo.AddItem(Row.FaLabel);
  // A label missing from the table falls back to row 0, so a filled combo still shows a choice.
  const int I = Combo.IndexOfItem(Selected);
  Combo.SetItemIndex(I < 0 ? 0 : I);
}

const TSectionInfo& Info(const TConfiguration& Config, bool AsStud) { return AsStud ? *Config.Stud : *Config.Plate; }

}  // namespace

int TConfigHelper::ObtainSeriesIndex(const TConfiguration& aConfig, const gui::TControl& aSeriesCombo) {
  const bool Any = aConfig.Name() == "Unassigned" || aConfig.IsDefault() || aConfig.OldConfigFile();
  // "Any" is looked up in its translated form, so the combo must have been filled with the
  // translated word.
  return IndexOfCaption(aSeriesCombo, Any ? gui::Translate("Any") : aConfig.GetMachineSeries());
}

void TConfigHelper::PopulateAndSetBMTCombo(const TConfiguration& aConfig, gui::TControl& aCombo, bool UseImperial,
                                           bool AsStud) {
  PopulateLabels(aCombo, AvailableThicknesses(UseImperial), Info(aConfig, AsStud).BaseMetal.FaLabel);
}

void TConfigHelper::PopulateAndSetStrengthCombo(const TConfiguration& aConfig, gui::TControl& aCombo, bool UseImperial,
                                                bool AsStud) {
  PopulateLabels(aCombo, AvailableStrengths(UseImperial), Info(aConfig, AsStud).Strength.FaLabel);
}

void TConfigHelper::PopulateSectionCombo(const TConfiguration& aConfig, gui::TControl& aCombo, bool AsStud) {
  aCombo.ClearItems();
  // The items follow the order of the allowed classes. Each one carries a pointer to its section,
  // which must outlive the item.
  for (const std::string& ClassName : AsStud ? aConfig.AllowedStudTypes : aConfig.AllowedPlateTypes)
    for (const TSectionTypeList& List : SectionTypeLists())
      if (List.ClassName == ClassName)
        for (const auto& [Caption, Section] : List.Sections)
          if (Section->DualSection() == aConfig.DualSection) aCombo.AddItem(Caption, Section);
  if (aCombo.ItemCount() == 0) aCombo.AddItem("Unassigned");
}

void TConfigHelper::SetCorrectSectionIndex(const TConfiguration& aConfig, gui::TControl& aCombo, bool AsStud) {
  const TSectionInfo& Section = Info(aConfig, AsStud);
  // Tested first, so an ID that could not be resolved is reported whatever profile is set; -1
  // means there is no such ID.
  if (Section.InvalidSectionID != -1) {
    gui::TItem Item;
    Item.Caption =
        FormatText(gui::Translate("Unable to find Section ID %d"), {std::to_string(Section.InvalidSectionID)});
    aCombo.InsertItem(0, std::move(Item));
    aCombo.SetItemIndex(0);
  } else if (Section.SectionProfile && Section.SectionProfile->IsDefault()) {
    if (aCombo.IndexOfItem("Unassigned") < 0) {
      gui::TItem Item;
      Item.Caption = "Unassigned";
      aCombo.InsertItem(0, std::move(Item));
    }
    aCombo.SetItemIndex(aCombo.IndexOfItem("Unassigned"));
  } else {
    // Without a profile nothing is selected.
    aCombo.SetItemIndex(Section.SectionProfile ? aCombo.IndexOfItem(Section.SectionProfile->Caption()) : -1);
  }
}

void TConfigHelper::UpdateSectionIndex(TConfiguration& aConfig, gui::TControl& aCombo, const TUSection* aPrevSection,
                                       bool AsStud) {
  // With no real section to carry over, the first item of the new list is taken, or no caption at
  // all when the list is empty.
  if (!aPrevSection || aPrevSection->IsDefault()) {
    const std::optional<std::string> First =
        aCombo.ItemCount() > 0 ? std::optional<std::string>(aCombo.Item(0).Caption) : std::nullopt;
    if (AsStud)
      aConfig.UpdateSectionProfiles(std::nullopt, First);
    else
      aConfig.UpdateSectionProfiles(First, std::nullopt);
    aCombo.SetItemIndex(0);
    return;
  }
  // The plate's argument comes first and the stud's second; -1 stands in for the one not being
  // changed.
  const auto ID = std::int32_t(aPrevSection->ID());
  if (AsStud)
    aConfig.UpdateSectionProfiles(-1, ID);
  else
    aConfig.UpdateSectionProfiles(ID, -1);
  aCombo.SetItemIndex(aCombo.IndexOfItem(aPrevSection->Caption()));
}

void TConfigHelper::UpdateToolActionsCB(const TConfiguration& aConfig, gui::TControl& ToolActnsCB) {
  ToolActnsCB.ClearItems();
  const bool CheckFiles = !aConfig.IsDefault() && !aConfig.OldConfigFile();
  for (const std::string& Entry : aConfig.ToolActionFiles) {
    std::string Text = gui::Translate(Entry);
    if (CheckFiles) {
      if (ToolActionFileName(Entry).empty()) Text += gui::Translate(" - Unable to find");
    }
    ToolActnsCB.AddItem(Text);
  }
  // The index is searched in the file list, not in the captions, which may be translated or carry
  // the suffix. It fits the combo because each file adds exactly one item, in order.
  ToolActnsCB.SetItemIndex(IndexOfText(aConfig.ToolActionFiles, aConfig.FCurrentToolActions));
}
