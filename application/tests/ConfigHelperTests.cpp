/*
 * Runs the TConfigHelper list functions against a headless combo box and compares the resulting
 * captions, ItemIndex and Text. Section lists take two steps: a populate call fills the combo,
 * then SetCorrectSectionIndex or UpdateSectionIndex selects in it, while thickness, grade and tool
 * action lists are filled and selected in one call. Where a call ends in a bool, true means the
 * stud side of the configuration and false the plate side.
 */
#include "ConfigFixture.h"
#include "dialogs/ConfigHelper.h"
#include "gui/Controls.h"

namespace {

using CT = TConfigType;

class ConfigHelperTest : public ConfigTest {
 protected:
  static std::vector<std::string> Captions(const gui::TControl& combo) {
    std::vector<std::string> result;
    for (const gui::TItem& item : combo.Items()) result.push_back(item.Caption);
    return result;
  }
  // GoogleTest builds a new fixture for each test, so this starts empty; within a test it is
  // refilled repeatedly, which also shows that populating replaces the earlier items.
  gui::TControl combo{gui::TControlKind::ComboBox, "cb"};
};

}  // namespace

TEST_F(ConfigHelperTest, SectionLists) {
  TConfiguration c("Unassigned", CT::ctDefault);
  c.AllowedStudTypes = {"TCSection"};
  TConfigHelper::PopulateSectionCombo(c, combo, true);
  EXPECT_EQ(Captions(combo), (std::vector<std::string>{"92 S 41", "150 S 35"}));
  // Data carries the section object itself, so the cast must name the type that was stored there.
  EXPECT_EQ(static_cast<TSection*>(combo.Item(1).Data)->ID(), 8u);
  c.DualSection = true;
  TConfigHelper::PopulateSectionCombo(c, combo, true);
  EXPECT_EQ(Captions(combo), std::vector<std::string>{"75 S 38"});
  // No dual section matches this type, so the list falls back to one placeholder entry instead of
  // staying empty.
  c.AllowedStudTypes = {"TZSection"};
  TConfigHelper::PopulateSectionCombo(c, combo, true);
  EXPECT_EQ(Captions(combo), std::vector<std::string>{"Unassigned"});

  // The plate list: "TCSection" then "TUSection", each class in file order.
  c.DualSection = false;
  TConfigHelper::PopulateSectionCombo(c, combo, false);
  EXPECT_EQ(Captions(combo), (std::vector<std::string>{"92 S 41", "150 S 35", "89 U 41"}));
  // The default section is not among the three plate entries, so selecting it puts its caption in
  // front and gives index 0.
  TConfigHelper::SetCorrectSectionIndex(c, combo, false);  // the default section
  EXPECT_EQ(Captions(combo).front(), "Unassigned");
  EXPECT_EQ(combo.ItemIndex(), 0);
  // The first ID goes to the plate and the second to the stud: 8 is found as "150 S 35", while
  // 4242 matches nothing and is shown as a message entry at index 0.
  c.UpdateSectionProfiles(8, 4242);
  TConfigHelper::PopulateSectionCombo(c, combo, false);
  TConfigHelper::SetCorrectSectionIndex(c, combo, false);
  EXPECT_EQ(combo.Text(), "150 S 35");
  TConfigHelper::PopulateSectionCombo(c, combo, true);
  TConfigHelper::SetCorrectSectionIndex(c, combo, true);
  EXPECT_EQ(combo.ItemIndex(), 0);
  EXPECT_EQ(combo.Text(), "Unable to find Section ID 4242");
}

TEST_F(ConfigHelperTest, CarryingTheSectionOverToAnotherMachine) {
  TConfiguration c("Unassigned", CT::ctDefault);
  c.UpdateSectionProfiles(5, 5);
  gui::TControl studs{gui::TControlKind::ComboBox, "studs"};
  TConfigHelper::PopulateSectionCombo(c, studs, true);
  TConfigHelper::PopulateSectionCombo(c, combo, false);
  const TUSection* previous = TSectionInfo::SectionByID(7);
  // Unlike SetCorrectSectionIndex, this also writes the passed section into the configuration.
  TConfigHelper::UpdateSectionIndex(c, combo, previous, false);
  EXPECT_EQ(c.Plate->SectionProfile, previous);
  EXPECT_EQ(combo.Text(), "89 U 41");
  EXPECT_EQ(c.Stud->SectionProfile->ID(), 5u);  // the plate list changes the plate only
  TConfigHelper::UpdateSectionIndex(c, studs, TSectionInfo::DefaultSection(), true);
  EXPECT_EQ(c.Stud->SectionProfile->Caption(), studs.Item(0).Caption);
  EXPECT_EQ(studs.ItemIndex(), 0);
  EXPECT_EQ(c.Plate->SectionProfile, previous);
}

TEST_F(ConfigHelperTest, ThicknessAndGradeLists) {
  TConfiguration c("Unassigned", CT::ctDefault);
  c.Stud->BaseMetal.Update("1.15mm", false);
  c.Plate->Strength.Update("G550", false);
  TConfigHelper::PopulateAndSetBMTCombo(c, combo, false, true);
  EXPECT_EQ(combo.ItemCount(), 7);
  EXPECT_EQ(combo.Text(), "1.15mm");
  TConfigHelper::PopulateAndSetBMTCombo(c, combo, true, true);  // a metric label in imperial units
  EXPECT_EQ(Captions(combo), (std::vector<std::string>{"33 mil", "43 mil", "54 mil"}));
  // "1.15mm" matches none of the mil captions, so the selection falls back to the first entry
  // rather than to -1.
  EXPECT_EQ(combo.ItemIndex(), 0);
  TConfigHelper::PopulateAndSetStrengthCombo(c, combo, false, false);
  EXPECT_EQ(combo.Text(), "G550");
  // Only the plate grade was set above, so the stud list shows a different one.
  TConfigHelper::PopulateAndSetStrengthCombo(c, combo, false, true);
  EXPECT_EQ(combo.Text(), "G250");
}

TEST_F(ConfigHelperTest, SeriesAndToolActionLists) {
  WriteScrambled(UserConfigDir() + "M.mcfgx", std::string(MachineText));
  WriteScrambled(ToolActionsDir() + "Standard.tax", TaxText);
  const TConfiguration m("M", CT::ctSaved);
  const TConfiguration d("Unassigned", CT::ctDefault);
  // The series names are read after this refresh, so the machine file has to be written before it.
  UpdateMachineFiles();
  gui::TControl series{gui::TControlKind::ComboBox, "series"};
  for (const std::string& name : MachineSeriesNames()) series.AddItem(name);
  EXPECT_EQ(TConfigHelper::ObtainSeriesIndex(m, series), 1);
  EXPECT_EQ(TConfigHelper::ObtainSeriesIndex(d, series), 0);
  TConfiguration other("M", CT::ctSaved);
  other.FMachineSeries = "Nowhere";
  EXPECT_EQ(TConfigHelper::ObtainSeriesIndex(other, series), -1);

  TConfigHelper::UpdateToolActionsCB(m, combo);
  EXPECT_EQ(Captions(combo), (std::vector<std::string>{"Standard", "Other - Unable to find"}));
  EXPECT_EQ(combo.ItemIndex(), 0);
  TConfigHelper::UpdateToolActionsCB(d, combo);
  EXPECT_EQ(Captions(combo), std::vector<std::string>{"Unassigned"});
  EXPECT_EQ(combo.ItemIndex(), 0);
  other.ToolActionFiles = {"../Tool Actions/Standard", "standard"};  // found whatever the letter case
  // This name matches neither list entry, which leaves the combo without a selection.
  other.FCurrentToolActions = "None";
  TConfigHelper::UpdateToolActionsCB(other, combo);
  EXPECT_EQ(Captions(combo), (std::vector<std::string>{"../Tool Actions/Standard - Unable to find", "standard"}));
  EXPECT_EQ(combo.ItemIndex(), -1);
}
