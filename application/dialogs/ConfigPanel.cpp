/*
 * Builds a page for choosing a machine configuration and edits a private copy of it, FTemp, so the
 * configuration given to Show is not changed by the user's choices. Show fills the controls from
 * that configuration, each list before the selection that depends on it. After that, control
 * events run the handlers at the end, which write the choice into FTemp and finish with Changed.
 * Picking another machine replaces FTemp as a whole and carries the earlier choices over. The
 * options dialog also works on FTemp and may replace it.
 */
#include "ConfigPanel.h"

#include "ConfigHelper.h"
#include "ConfigOptionsDialog.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/ConfigTypes.h"
#include "config/Configuration.h"
#include "gui/Controls.h"
#include "gui/Translation.h"

using namespace gui;

namespace {

// Every configuration name: the "Any" entry of the machine series.
std::vector<std::string> AllNames() {
  // The first entry is taken to be the one that covers all series. With no entries the result is
  // empty, which several handlers use as their sign to do nothing.
  return MachineSeriesFiles().empty() ? std::vector<std::string>() : MachineSeriesFiles().front().Names;
}

std::vector<std::string> SeriesNames(const std::string& Series) {
  for (const TMachineSeriesEntry& E : MachineSeriesFiles())
    if (SameText(E.Series, Series)) return E.Names;
  // An unknown series gives an empty list, so the viewer is then filled with no machine names.
  return {};
}

// The drop-down-list style allows picking but no typing, so the text of such a box comes from its
// entries.
TControl& Combo(TControl& Parent, const std::string& Name, int Left, int Top, int Width, int Tag) {
  return Parent.Add(TControlKind::ComboBox, Name)
      .SetComboStyle(TComboStyle::csDropDownList)
      .SetBounds(Left, Top, Width, 24)
      .SetTag(Tag);
}

void Caption(TControl& Parent, const std::string& Name, const char* Text, int Left, int Top, int Width) {
  Parent.Add(TControlKind::Label, Name).SetCaption(Text).SetBounds(Left, Top, Width, 18);
}

}  // namespace

TConfigPanel::TConfigPanel(TControl& Page, const std::string& Suffix, int Tag, const std::string& OwnerBoxName,
                           const std::string& OwnerBoxCaption)
    : FSuffix(Suffix) {
  Page.SetLayout(TLayoutStyle::lsAbsolute);
  // Top moves the whole layout. Without an owner box it stays 10 and the stud group starts at 104;
  // with one it becomes 40 and the group starts at 134. Groups are 112 high and start 118 apart,
  // which leaves a gap of 6.
  int Top = 10;
  if (!OwnerBoxCaption.empty()) {
    FOwnerBox = &Page.Add(TControlKind::CheckBox, OwnerBoxName).SetCaption(OwnerBoxCaption).SetBounds(10, Top, 260, 20);
    FOwnerBox->SetTag(Tag);
    Top += 30;
  }
  Caption(Page, "lblMachineSeries" + Suffix, "Machine Series:", 10, Top + 3, 110);
  FSeries = &Combo(Page, "cbMachineSeries" + Suffix, 122, Top, 222, Tag);
  Caption(Page, "lblMachine" + Suffix, "Machine:", 10, Top + 33, 110);
  FOptions = &Page.Add(TControlKind::Button, "btnConfigViewer" + Suffix)
                  .SetCaption("...")
                  .SetBounds(316, Top + 30, 28, 22)
                  .SetTag(Tag);
  Caption(Page, "lblToolActions" + Suffix, "Tool Actions:", 10, Top + 63, 110);
  FToolActions = &Combo(Page, "cbToolActions" + Suffix, 122, Top + 60, 222, Tag);
  DeclareGroup(Page, true, Top + 94, Tag);
  DeclareGroup(Page, false, Top + 212, Tag);
  // Declared last, so that its open tree lies above the other controls of the page.
  FViewer = std::make_unique<TMachineConfigViewer>(Page, "mcvMachine" + Suffix, 122, Top + 30, 190, 240);
  FViewer->Frame().SetTag(Tag);
  FViewer->OnConfigChange = [this](TMachineConfigViewer&) { MachineChange(); };
  FSeries->OnChange = [this](TControl&) { SeriesChange(); };
  FToolActions->OnChange = [this](TControl&) { ToolActionsChange(); };
  FOptions->OnClick = [this](TControl&) { OptionsClick(); };
  // The handlers capture this, so the panel must stay at its address and outlive any event the
  // page's controls can still raise. Stud is captured by value, because the loop variable is gone
  // when they run.
  for (const bool Stud : {true, false}) {
    Section(Stud).OnChange = [this, Stud](TControl&) { SectionChange(Stud); };
    BMT(Stud).OnChange = [this, Stud](TControl&) { ThicknessChange(Stud); };
    Grade(Stud).OnChange = [this, Stud](TControl&) { GradeChange(Stud); };
  }
}

TConfigPanel::~TConfigPanel() = default;

// One body serves both groups: the conditional left of each assignment selects the member that
// receives the new box. The grade box is named with "Strength", although its label and member say
// "Grade".
void TConfigPanel::DeclareGroup(TControl& Page, bool Stud, int Top, int Tag) {
  const std::string Kind = Stud ? "Stud" : "Plate";
  TControl& Group = Page.Add(TControlKind::GroupBox, "gb" + Kind + FSuffix)
                        .SetCaption(Stud ? "Stud Properties" : "Plate Properties")
                        .SetLayout(TLayoutStyle::lsAbsolute)
                        .SetBounds(10, Top, 334, 112);
  Caption(Group, "lbl" + Kind + "Section" + FSuffix, "Section:", 10, 25, 100);
  Caption(Group, "lbl" + Kind + "BMT" + FSuffix, "BMT:", 10, 55, 100);
  Caption(Group, "lbl" + Kind + "Grade" + FSuffix, "Material Grade:", 10, 85, 100);
  (Stud ? FStudSection : FPlateSection) = &Combo(Group, "cb" + Kind + "Section" + FSuffix, 112, 22, 212, Tag);
  (Stud ? FStudBMT : FPlateBMT) = &Combo(Group, "cb" + Kind + "BMT" + FSuffix, 112, 52, 212, Tag);
  (Stud ? FStudGrade : FPlateGrade) = &Combo(Group, "cb" + Kind + "Strength" + FSuffix, 112, 82, 212, Tag);
}

std::vector<std::string> TConfigPanel::UntranslatedNames() const {
  return {FViewer->Frame().Name(), FSeries->Name(), FToolActions->Name(), FStudSection->Name(), FPlateSection->Name()};
}

// Fills the lists without a configuration. FTemp is not touched, and the handlers that edit it
// return early while it is null.
void TConfigPanel::FillConfigList() {
  FViewer->AddNodes(AllNames(), true);
  FSeries->SetItems(MachineSeriesNames());
}

// ---- showing a configuration ----------------------------------------------------------------------

void TConfigPanel::Show(const TConfiguration& Config) {
  // The copy comes first because ShowToolActions reads FTemp. The series must be selected before
  // the viewer is filled, since its text decides which machines are listed, and ShowNode needs
  // those nodes to search.
  FTemp = TConfiguration::Clone(Config);
  FSeries->SetItems(MachineSeriesNames());
  FSeries->SetItemIndex(TConfigHelper::ObtainSeriesIndex(Config, *FSeries));
  FViewer->AddNodes(SeriesNames(FSeries->Text()), true);
  ShowNode(Config);
  ShowToolActions();
  for (const bool Stud : {true, false}) {
    TConfigHelper::PopulateSectionCombo(Config, Section(Stud), Stud);
    TConfigHelper::SetCorrectSectionIndex(Config, Section(Stud), Stud);
    TConfigHelper::PopulateAndSetBMTCombo(Config, BMT(Stud), UseImperial(), Stud);
    TConfigHelper::PopulateAndSetStrengthCombo(Config, Grade(Stud), UseImperial(), Stud);
  }
}

// Selects the node for the configuration. One that cannot be found is shown through the default
// node, so a missing "M1" reads "M1 - Unable to find" instead of leaving another machine selected.
void TConfigPanel::ShowNode(const TConfiguration& Config) {
  const std::string Missing = Translate(" - Unable to find");
  TMachineConfigViewer& V = *FViewer;
  if (Config.Name() == "Unassigned") {
    V.SetActiveNode(&V.DefaultNode());
  } else if (TTreeNode* Node = Config.IsDefault() ? nullptr : V.FindNode(Config.ConfigType, Config.Name())) {
    V.SetActiveNode(Node);
  } else {
    // A default configuration, or one its series does not list (its file went).
    V.DefaultNode().Text = Config.Name() + Missing;
    V.SetActiveNode(&V.DefaultNode());
  }
}

void TConfigPanel::ShowToolActions() {
  TConfigHelper::UpdateToolActionsCB(*FTemp, *FToolActions);
  // A list with one entry or none offers no choice and stays disabled. FEnabled is remembered
  // because the number of entries can change with the machine, long after SetControlsEnabled ran.
  FToolActions->SetEnabled(FEnabled && FToolActions->ItemCount() > 1);
}

// The owner box is not among these controls, so it keeps its own state when the rest is switched
// off.
void TConfigPanel::SetControlsEnabled(bool Value) {
  FEnabled = Value;
  for (TControl* C : {FSeries, FOptions, FStudSection, FStudBMT, FStudGrade, FPlateSection, FPlateBMT, FPlateGrade})
    C->SetEnabled(Value);
  FViewer->SetEnabled(Value);
  FToolActions->SetEnabled(Value && FToolActions->ItemCount() > 1);
}

void TConfigPanel::RefillViewer() {
  // Text and type are read before AddNodes rebuilds the tree. The default node's text is put back
  // before the search, which goes by type and text.
  const std::string Text = FViewer->SelectedText();
  const TConfigType Type = FViewer->SelectedConfigType();
  FViewer->AddNodes(SeriesNames(FSeries->Text()), true);
  if (Type == TConfigType::ctDefault) FViewer->DefaultNode().Text = Text;
  FViewer->SetActiveNode(FViewer->FindNode(Type, Text));
}

// Reading clears the flag, so one key press is reported once.
bool TConfigPanel::TakeEscapeReport() {
  const bool Pressed = FViewer->EscapeKeyJustPressed;
  FViewer->EscapeKeyJustPressed = false;
  return Pressed;
}

// ---- the user's changes ---------------------------------------------------------------------------

void TConfigPanel::SeriesChange() {
  if (AllNames().empty()) return;
  const std::string Text = FViewer->SelectedText();
  const TConfigType Type = FViewer->SelectedConfigType();
  FViewer->AddNodes(SeriesNames(FSeries->Text()), true);
  if (Type == TConfigType::ctDefault) FViewer->DefaultNode().Text = Text;  // always offered
  // When the new series also lists the selected machine, FTemp still fits: the method returns
  // without MachineChange, and no change is reported.
  if (TTreeNode* Node = FViewer->FindNode(Type, Text)) {
    FViewer->SetActiveNode(Node);
    return;
  }
  FViewer->SetActiveNode(&FViewer->FirstValidNode());
  MachineChange();
}

// Another machine: its configuration replaces the temporary one, keeping what the user chose for
// studs and plates and the tool-action set where the new machine offers them.
void TConfigPanel::MachineChange() {
  if (AllNames().empty() || !FTemp) return;
  // Everything to be kept is read before FTemp is replaced, which destroys the old configuration.
  // Thickness and strength are copied by value; the section pointers are used after that point, so
  // they must refer to profiles that a configuration does not own.
  const TUSection* StudSection = FTemp->Stud->SectionProfile;
  const TUSection* PlateSection = FTemp->Plate->SectionProfile;
  const RThicknessInfo StudBMT = FTemp->Stud->BaseMetal, PlateBMT = FTemp->Plate->BaseMetal;
  const RStrengthInfo StudGrade = FTemp->Stud->Strength, PlateGrade = FTemp->Plate->Strength;
  const std::string ToolActions = FTemp->CurrentToolActions();
  const TConfigType Type = FViewer->SelectedConfigType();
  // The default node may show a name with the "Unable to find" note, so its type decides here and
  // its text never becomes a configuration name.
  const std::string Name = Type == TConfigType::ctDefault ? "Unassigned" : FViewer->SelectedText();
  // A project configuration is cloned, so edits here leave the project's own one alone. Other
  // types, and a project name that is not found, are constructed from name and type.
  const TConfiguration* Project = Type == TConfigType::ctProject ? ProjectConfigs().Find(Name) : nullptr;
  std::unique_ptr<TConfiguration> Config =
      Project ? TConfiguration::Clone(*Project) : std::make_unique<TConfiguration>(Name, Type, 0, 0);
  // If the new machine does not list the earlier set, the one it came with stays current.
  if (IndexOfText(Config->ToolActionFiles, ToolActions) >= 0) Config->SetCurrentToolActions(ToolActions);
  FTemp = std::move(Config);
  ShowToolActions();
  for (const bool Stud : {true, false}) TConfigHelper::PopulateSectionCombo(*FTemp, Section(Stud), Stud);
  TConfigHelper::UpdateSectionIndex(*FTemp, Section(true), StudSection, true);
  TConfigHelper::UpdateSectionIndex(*FTemp, Section(false), PlateSection, false);
  // Written back after the section updates, so the user's values stand whatever those steps set.
  // The BMT and grade boxes already show them and need no refill.
  FTemp->Stud->Strength = StudGrade;
  FTemp->Stud->BaseMetal = StudBMT;
  FTemp->Plate->Strength = PlateGrade;
  FTemp->Plate->BaseMetal = PlateBMT;
  Changed();
}

void TConfigPanel::ToolActionsChange() {
  // The list shows the files' translated names, some with a note: the entry's own name counts.
  const int I = FToolActions->ItemIndex();
  // Relies on the box listing its entries in the order of ToolActionFiles: index 2 takes the third
  // file. With nothing selected the index is -1 and nothing changes.
  if (!FTemp || I < 0 || I >= static_cast<int>(FTemp->ToolActionFiles.size())) return;
  FTemp->SetCurrentToolActions(FTemp->ToolActionFiles[std::size_t(I)]);
  Changed();
}

void TConfigPanel::SectionChange(bool Stud) {
  if (AllNames().empty() || !FTemp) return;
  const std::string Name = Section(Stud).Text();
  // The first argument is the plate's section and the second the stud's; nullopt marks the one
  // that the user did not change.
  if (Stud)
    FTemp->UpdateSectionProfiles(std::nullopt, Name);
  else
    FTemp->UpdateSectionProfiles(Name, std::nullopt);
  Changed();
}

void TConfigPanel::ThicknessChange(bool Stud) {
  const int I = BMT(Stud).ItemIndex();
  // The box's index is used directly in the table for the current unit system. Show filled the box
  // by the same setting, so after a change of units it must run again before an index can be
  // trusted.
  const TThicknessTable& Table = AvailableThicknesses(UseImperial());
  if (!FTemp || I < 0 || I >= Table.Count()) return;
  (Stud ? FTemp->Stud : FTemp->Plate)->BaseMetal = Table[I];
  Changed();
}

void TConfigPanel::GradeChange(bool Stud) {
  const int I = Grade(Stud).ItemIndex();
  // As with thicknesses, the index only fits the table of the unit system the box was filled for.
  const TStrengthTable& Table = AvailableStrengths(UseImperial());
  if (!FTemp || I < 0 || I >= Table.Count()) return;
  (Stud ? FTemp->Stud : FTemp->Plate)->Strength = Table[I];
  Changed();
}

void TConfigPanel::OptionsClick() {
  if (!FTemp) return;
  const bool ReadOnly = OptionsReadOnly && OptionsReadOnly(*FTemp);
  // The dialog takes FTemp by reference and replaces the object when changes were applied, so no
  // pointer or reference into the old one may be used after this call.
  TdlgConfigurationOptions::Execute(FTemp, ReadOnly, false);
  // An owner that sets the callback takes over the refresh; otherwise the panel reloads its own
  // machine list.
  if (OnOptionsClosed)
    OnOptionsClosed();
  else
    RefillViewer();
}
