/*
 * Runs the machine configuration dialog, as a wizard or as a plain tabbed dialog. Its first page
 * passes new or chosen configurations to the options dialog; the second sets default
 * configurations for the job categories. LoadDefaultConfigs turns the stored settings into one
 * temporary configuration per category, Get fills the controls from them, and the change handlers
 * write each choice back and set Dirty. Nothing of the defaults is stored until DoClose sees OK
 * with Dirty set and calls Apply. The category number ties together the captions, controls,
 * viewers, temporary configurations and stored rows.
 */
#include "ConfigWizard.h"

#include "ConfigHelper.h"
#include "ConfigOptionsDialog.h"
#include "ConfigTreeView.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "config/DefaultConfigs.h"
#include "config/StarterData.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "system/Folders.h"
#include "system/Process.h"
#include "utf8ini/Utf8Ini.h"

#include <chrono>
#include <filesystem>
#include <functional>

using namespace gui;

namespace {

// Indexed by the category number, which also picks the row of DefaultConfigs, so reordering the
// captions alone would put them above other categories' settings.
constexpr const char* CategoryCaptions[] = {"External Wall", "Internal Wall", "Roof", "Subfloor", "Miscellaneous"};

// FormCreate translates each line by itself and joins the results with line breaks, so every line
// is a text of its own for translation.
constexpr const char* HintLines[] = {
    "- Please read the Configuration Quick Start Guide before proceeding.",
    "- At least one configuration is required for each machine being operated.",
    "- Configurations are required to initiate the available tools installed on your machine(s).",
    "- Please ensure you are familiar with these tools prior to setting up your configuration(s).",
    "- Please do not adjust any tooling values unless you fully understand the consequences of doing so."};

const char* const GuideFile = "Plandry Configurations - Quick Start Guide.pdf";

std::string GuidePath() { return AppDir() + "Manuals/" + GuideFile; }

void ShowError(const std::string& Text) { MessageDlg(WrapText(Text), TMsgDlgType::mtError, mbOK); }

// A path is shown whole, on its own line below the wrapped text.
std::string WithPath(const std::string& Text, const std::string& Path) { return WrapText(Text) + "\r\n" + Path; }

// Runs a user action; a failure (a configuration file that cannot be read...) is shown to the
// user instead of escaping into the window system.
void Guarded(const std::function<void()>& Action) {
  // Only exceptions derived from std::exception are caught. The action is not undone: what it
  // changed before it failed stays changed.
  try {
    Action();
  } catch (const std::exception& E) {
    ShowError(E.what());
  }
}

// The length is tested first, because substr would otherwise be given a wrapped-around position
// for a text shorter than the tail.
bool EndsWithText(const std::string& Text, std::string_view Tail) {
  return Text.size() >= Tail.size() && SameText(std::string_view(Text).substr(Text.size() - Tail.size()), Tail);
}

// Every configuration name: the "Any" list of the machine series.
std::vector<std::string> AllNames() {
  // Before any series is known the list is empty, and front() would then have no element to
  // return.
  return MachineSeriesFiles().empty() ? std::vector<std::string>() : MachineSeriesFiles().front().Names;
}

// A name that matches no series gives an empty list, which leaves a viewer with its default node
// only.
std::vector<std::string> SeriesNames(const std::string& Series) {
  for (const TMachineSeriesEntry& E : MachineSeriesFiles())
    if (SameText(E.Series, Series)) return E.Names;
  return {};
}

// The list style allows only entries of the list, so handlers can work with the item index instead
// of typed text.
TControl& Combo(TControl& Parent, const std::string& Name, int Left, int Top, int Width) {
  return Parent.Add(TControlKind::ComboBox, Name)
      .SetComboStyle(TComboStyle::csDropDownList)
      .SetBounds(Left, Top, Width, 24);
}

void AddCaption(TControl& Parent, const std::string& Name, const char* Text, int Left, int Top, int Width) {
  Parent.Add(TControlKind::Label, Name).SetCaption(Text).SetBounds(Left, Top, Width, 18);
}

}  // namespace

// ---- the template picker -----------------------------------------------------------------------

TdlgSelectConfigTemplate::TdlgSelectConfigTemplate()
    : TInternationalForm("dlgSelectConfigTemplate", "Select Configuration Template") {
  SetBorderStyle(TBorderStyle::bsDialog);
  SetClientSize(380, 110);
  Add(TControlKind::Label, "lblSelect").SetCaption("Select Template to create Machine Configuration from:");
  TControl& List = Add(TControlKind::ComboBox, "cbTemplates").SetComboStyle(TComboStyle::csDropDownList);
  TControl& Row = Add(TControlKind::ButtonRow, "pnlButtons");
  Row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault();
  Row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(mrCancel).SetCancel();
  // The entries are names of template files, which must come back from Execute exactly as they
  // were found.
  AddToIgnore("cbTemplates");
  for (const std::string& Name : FindConfigFiles(TemplateMachinesDir(), ".tmcfgx")) List.AddItem(Name);
  // The second template is the usual start; a single template is offered as the choice, so
  // that OK always adds something.
  List.SetItemIndex(List.ItemCount() >= 2 ? 1 : List.ItemCount() - 1);
  // Zero templates give the index -1, one gives 0 and three give 1. Only the first case leaves OK
  // disabled.
  List.OnChange = [this](TControl&) { UpdateOk(); };
  UpdateOk();
}

void TdlgSelectConfigTemplate::UpdateOk() { Find("btnOK").SetEnabled(Find("cbTemplates").ItemIndex() >= 0); }

// An empty result stands for both Cancel and no choice; AddClick then does nothing.
std::string TdlgSelectConfigTemplate::Execute() {
  auto Dialog = CreateForm<TdlgSelectConfigTemplate>();
  const TControl& List = Dialog->Find("cbTemplates");
  if (Dialog->ShowModal() != mrOk || List.ItemIndex() < 0) return {};
  return List.Item(List.ItemIndex()).Caption;
}

// ---- declaring the wizard ----------------------------------------------------------------------

TdlgConfigWizard::TdlgConfigWizard() : TdlgWizard("dlgConfigWizard", "Machine Configurations") {
  // Both button rows are declared here; the plain one stays hidden unless Execute is called for
  // the tabbed form.
  SetClientSize(590, 420);
  DeclareConfigurationsPage();
  DeclareDefaultsPage();
  TControl& Plain = Add(TControlKind::ButtonRow, "pnlPlainButtons");
  Plain.Add(TControlKind::Button, "btnPlainOK").SetCaption("OK").SetModalResult(mrOk);
  Plain.Add(TControlKind::Button, "btnPlainCancel").SetCaption("Cancel").SetModalResult(mrCancel);
  Plain.SetVisible(false);
  // The defaults page is filled whenever it is shown: through its tab, or with Next and Back.
  Pages().OnChange = [this](TControl&) { PageChanged(); };
}

// Acts only when the page really differs from the last one seen, so a repeated report does not
// refill the controls. Get reads the temporary configurations, which already hold the user's
// changes, so leaving the page and coming back loses none.
void TdlgConfigWizard::PageChanged() {
  const TControl* Shown = Pages().ActivePage();
  if (Shown == FShownPage) return;
  FShownPage = Shown;
  if (Shown == &Find("tsDefaultConfigurations")) Guarded([this] { Get(); });
}

TdlgConfigWizard::~TdlgConfigWizard() = default;

void TdlgConfigWizard::DeclareConfigurationsPage() {
  TControl& Page = AddPage("tsMachineConfigurations", "Machine Configurations").SetLayout(TLayoutStyle::lsAbsolute);
  Page.Add(TControlKind::Button, "btnAdd").SetCaption("Add").SetBounds(262, 10, 100, 26);
  Page.Add(TControlKind::Button, "btnEdit").SetCaption("Edit").SetBounds(370, 10, 100, 26).SetEnabled(false);
  TControl& Hints = Page.Add(TControlKind::Memo, "memHints").SetBounds(262, 46, 300, 250);
  Hints.SetReadOnly(true);
  Hints.SetColor(clBtnFace);
  // Offered only where the guide is installed (the build writes it beside the program).
  Page.Add(TControlKind::Button, "btnGuide")
      .SetCaption("Configuration Guide")
      .SetBounds(262, 306, 160, 26)
      .SetVisible(sys::FileExists(GuidePath()));
  FConfigViewer = std::make_unique<TMachineConfigViewer>(Page, "mcvConfiguration", 10, 10, 240, 322);
  AddToIgnore("mcvConfiguration");
  Find("btnAdd").OnClick = [this](TControl&) { Guarded([this] { AddClick(); }); };
  Find("btnEdit").OnClick = [this](TControl&) { Guarded([this] { EditClick(); }); };
  Find("btnGuide").OnClick = [this](TControl&) { GuideClick(); };
  // The viewer also reports a click that removes the selection, so Edit is disabled again after a
  // click on a group heading.
  FConfigViewer->OnSelectionChange = [this](TMachineConfigViewer& V) {
    Find("btnEdit").SetEnabled(V.SelectedNode() != nullptr);
  };
  // A double click on a heading finds no selected node and does nothing.
  FConfigViewer->Tree().OnDblClick = [this](TControl&) {
    if (FConfigViewer->SelectedNode()) Guarded([this] { EditClick(); });
  };
}

void TdlgConfigWizard::DeclareDefaultsPage() {
  TControl& Page = AddPage("tsDefaultConfigurations", "Default Configurations").SetLayout(TLayoutStyle::lsAbsolute);
  TControl& Intro = Page.Add(TControlKind::Memo, "memDefaultsIntro").SetBounds(10, 8, 440, 40);
  Intro.SetText(
      "Set up your most frequently used parameters within this section. These default settings will be "
      "applied to all new jobs.");
  Intro.SetReadOnly(true);
  Intro.SetColor(clBtnFace);
  Intro.SetTabStop(false);
  Page.Add(TControlKind::Button, "btnCopyToAll").SetCaption("Copy To All").SetBounds(462, 14, 100, 26);
  TControl& Categories = Page.Add(TControlKind::PageControl, "pcCategories").SetBounds(10, 56, 552, 280);
  for (int I = 0; I < CategoryCount; ++I) DeclareCategory(Categories, I);
  Find("btnCopyToAll").OnClick = [this](TControl&) { Guarded([this] { CopyToAllClick(); }); };
}

// Each control name ends in the category number, as in "cbSeries0", which keeps the names distinct
// across the pages.
void TdlgConfigWizard::DeclareCategory(TControl& Pages, int Category) {
  const std::string Tag = std::to_string(Category);
  TControl& Page = Pages.Add(TControlKind::TabSheet, "tsCategory" + Tag)
                       .SetCaption(CategoryCaptions[Category])
                       .SetLayout(TLayoutStyle::lsAbsolute)
                       .SetTag(Category);
  TCategoryControls& C = FCategories[std::size_t(Category)];
  AddCaption(Page, "lblMachine" + Tag, "Machine:", 10, 14, 110);
  C.Details = &Page.Add(TControlKind::Button, "btnDetails" + Tag).SetCaption("...").SetBounds(364, 11, 28, 22);
  C.Details->SetEnabled(false);
  AddCaption(Page, "lblToolActions" + Tag, "Tool Actions:", 10, 44, 110);
  C.ToolActions = &Combo(Page, "cbToolActions" + Tag, 124, 40, 268);
  AddCaption(Page, "lblSeries" + Tag, "Machine Series:", 10, 74, 110);
  C.Series = &Combo(Page, "cbSeries" + Tag, 124, 70, 268);
  // These two calls store the pointers to the section, thickness and grade lists, which the loop
  // and WireCategory below dereference, so they have to come first.
  DeclarePropertyGroup(Page, "gbStud" + Tag, "Stud Properties", 10, Category, true);
  DeclarePropertyGroup(Page, "gbPlate" + Tag, "Plate Properties", 276, Category, false);
  // Declared last, so that its open tree lies above the other controls of the page.
  FViewers[std::size_t(Category)] = std::make_unique<TMachineConfigViewer>(Page, "mcvMachine" + Tag, 124, 11, 236, 200);
  // The lists hold data such as section names and grades, so they are kept out of translation
  // along with the viewer.
  for (TControl* Data :
       {C.ToolActions, C.Series, C.StudSection, C.PlateSection, C.StudBMT, C.PlateBMT, C.StudGrade, C.PlateGrade})
    AddToIgnore(Data->Name());
  AddToIgnore("mcvMachine" + Tag);
  FViewers[std::size_t(Category)]->Frame().SetTag(Category);
  WireCategory(Category);
}

// Puts the three lists into the stud or the plate members of the category's controls, so the
// handlers can choose between them with the same flag.
TControl& TdlgConfigWizard::DeclarePropertyGroup(TControl& Page, const std::string& Name, const char* Text, int Left,
                                                 int Category, bool Stud) {
  const std::string Tag = std::to_string(Category);
  const std::string Kind = Stud ? "Stud" : "Plate";
  TControl& Group = Page.Add(TControlKind::GroupBox, Name)
                        .SetCaption(Text)
                        .SetLayout(TLayoutStyle::lsAbsolute)
                        .SetBounds(Left, 104, 258, 136);
  AddCaption(Group, "lbl" + Kind + "Section" + Tag, "Section:", 10, 30, 96);
  AddCaption(Group, "lbl" + Kind + "BMT" + Tag, "BMT:", 10, 64, 96);
  AddCaption(Group, "lbl" + Kind + "Grade" + Tag, "Material Grade:", 10, 98, 96);
  TCategoryControls& C = FCategories[std::size_t(Category)];
  (Stud ? C.StudSection : C.PlateSection) = &Combo(Group, "cb" + Kind + "Section" + Tag, 108, 26, 140);
  (Stud ? C.StudBMT : C.PlateBMT) = &Combo(Group, "cb" + Kind + "BMT" + Tag, 108, 60, 140);
  (Stud ? C.StudGrade : C.PlateGrade) = &Combo(Group, "cb" + Kind + "Grade" + Tag, 108, 94, 140);
  return Group;
}

void TdlgConfigWizard::WireCategory(int Category) {
  TCategoryControls& C = FCategories[std::size_t(Category)];
  for (TControl* Control : {C.Series, C.ToolActions, C.StudSection, C.PlateSection, C.StudBMT, C.PlateBMT, C.StudGrade,
                            C.PlateGrade, C.Details})
    Control->SetTag(Category);
  // Binds a member function to this category and runs it guarded. The inner lambda may capture by
  // reference because Guarded calls it before returning; the outer one outlives this method and
  // copies.
  const auto On = [this, Category](void (TdlgConfigWizard::*Handler)(int)) {
    return [this, Category, Handler](TControl&) { Guarded([&] { (this->*Handler)(Category); }); };
  };
  C.Series->OnChange = On(&TdlgConfigWizard::SeriesChange);
  C.ToolActions->OnChange = On(&TdlgConfigWizard::ToolActionsChange);
  C.Details->OnClick = On(&TdlgConfigWizard::DetailsClick);
  for (const bool Stud : {true, false}) {
    (Stud ? C.StudSection : C.PlateSection)->OnChange = [this, Category, Stud](TControl&) {
      Guarded([&] { SectionChange(Category, Stud); });
    };
    (Stud ? C.StudBMT : C.PlateBMT)->OnChange = [this, Category, Stud](TControl&) { ThicknessChange(Category, Stud); };
    (Stud ? C.StudGrade : C.PlateGrade)->OnChange = [this, Category, Stud](TControl&) { GradeChange(Category, Stud); };
  }
}

// ---- creating and showing ----------------------------------------------------------------------

void TdlgConfigWizard::FormCreate() {
  TMachineConfigViewer& Configs = *FConfigViewer;
  Configs.AddNodes(AllNames(), true);
  // Set before the tree is opened, so that opening it does not move the focus into it. Hiding the
  // list afterwards gives the tree the whole frame.
  Configs.TreeViewAlwaysVisible = true;
  Configs.SetTreeViewVisible(true);
  Configs.SetListVisible(false);
  // Here a saved configuration can be edited even when the project has one of the same name.
  Configs.UniqueNodeNames = false;
  Configs.AddNodes(AllNames(), true);
  for (int I = 0; I < CategoryCount; ++I) {
    TMachineConfigViewer& Viewer = CategoryViewer(I);
    // A default is stored as a file name, and LoadDefaultConfigs accepts only "Unassigned" or an
    // .mcfgx file, so project configurations are not offered. The default row added next lets the
    // user go back to "Unassigned".
    Viewer.SetDisplayProjectNodes(false);
    Viewer.SetShowDefaultNode(true);
    Viewer.AddNodes(AllNames(), true);
    FCategories[std::size_t(I)].Series->SetItems(MachineSeriesNames());
    // Connected after the viewer is filled. It fires only for a pick in the tree, not for
    // SetActiveNode, so showing a configuration does not run MachineChange.
    Viewer.OnConfigChange = [this, I](TMachineConfigViewer&) { Guarded([&] { MachineChange(I); }); };
  }
  Dirty = false;
  Changed = false;
  std::string Hints;
  for (const char* Line : HintLines) Hints += (Hints.empty() ? "" : "\n") + Translate(Line);
  Find("memHints").SetText(Hints);
  // The text was translated line by line above, so the memo is excluded before the base class
  // continues.
  AddToIgnore("memHints");
  TdlgWizard::FormCreate();
}

// The plain form shows the tabs and swaps the button rows. The default and cancel roles move too,
// so that Enter and Escape act on the visible buttons.
int TdlgConfigWizard::Execute(bool AsWizard) {
  auto Dialog = CreateForm<TdlgConfigWizard>();
  if (!AsWizard) {
    Dialog->Pages().SetTabsVisible(true);
    Dialog->Find("pnlButtons").SetVisible(false);
    Dialog->Find("btnFinish").SetDefault(false);
    Dialog->Find("btnCancel").SetCancel(false);
    Dialog->Find("pnlPlainButtons").SetVisible(true);
    Dialog->Find("btnPlainOK").SetDefault(true);
    Dialog->Find("btnPlainCancel").SetCancel(true);
  }
  Dialog->Pages().SetActivePageIndex(0);
  return Dialog->ShowModal();
}

// The first page lets the user go on only when there are at least two series names; the "Any"
// entry by itself is not enough.
bool TdlgConfigWizard::EnableNext() {
  if (Pages().ActivePage() == &Find("tsMachineConfigurations"))
    return TdlgWizard::EnableNext() && MachineSeriesNames().size() > 1;
  return TdlgWizard::EnableNext();
}

// Get dereferences every temporary configuration, so all of them are created before the base class
// shows the dialog.
void TdlgConfigWizard::DoShow() {
  LoadDefaultConfigs();
  TdlgWizard::DoShow();
}

void TdlgConfigWizard::LoadDefaultConfigs() {
  for (int I = 0; I < CategoryCount; ++I) {
    const TDefaultConfigRow& Row = DefaultConfigs()[std::size_t(I)];
    TConfigType Type = TConfigType::ctDefault;
    // Any other name must end in .mcfgx; a row that does not raises an exception, and the
    // categories after it are not loaded.
    if (Row.MachineFile != "Unassigned") {
      if (!EndsWithText(Row.MachineFile, ".mcfgx"))
        throw std::runtime_error("Error in TdlgConfigWizard.LoadDefaultConfigs");
      Type = TConfigType::ctSaved;
    }
    // The plate's section comes before the stud's in this call; both are plain identifiers, so an
    // exchange would go unnoticed by the compiler.
    auto Config = std::make_unique<TConfiguration>(Row.MachineFile, Type, Row.PlateSectionID, Row.StudSectionID);
    Config->SetCurrentToolActions(Row.ToolActionFile);
    // A category given no thickness or grade yet offers the shipped system's steel.
    const auto orShipped = [](const std::string& Label, const char* Shipped) {
      return Label.empty() && !UseImperial() ? std::string(Shipped) : Label;
    };
    Config->Plate->BaseMetal.Update(orShipped(Row.PlateBMT, StarterThickness), UseImperial());
    Config->Plate->Strength.Update(orShipped(Row.PlateStrength, StarterGrade), UseImperial());
    Config->Stud->BaseMetal.Update(orShipped(Row.StudBMT, StarterThickness), UseImperial());
    Config->Stud->Strength.Update(orShipped(Row.StudStrength, StarterGrade), UseImperial());
    FCategories[std::size_t(I)].Details->SetEnabled(!Config->IsDefault());
    // The pointer is empty after the move, so whatever needs Config, such as the state of the
    // details button, is done before.
    TempConfigs[std::size_t(I)] = std::move(Config);
  }
  // The values just loaded, including starter values filled in for empty labels, do not count as a
  // change by the user.
  Dirty = false;
}

// The page "Default Configurations" shows each category's configuration.
void TdlgConfigWizard::Get() {
  for (int I = 0; I < CategoryCount; ++I) ShowCategory(I);
}

// Works from the series down: the series decides which nodes the viewer offers, and only then can
// the configuration's node be looked up. It changes only controls and leaves Dirty alone.
void TdlgConfigWizard::ShowCategory(int Category) {
  TCategoryControls& C = FCategories[std::size_t(Category)];
  const TConfiguration& Config = *TempConfigs[std::size_t(Category)];
  // A series the user chose is kept as long as its index fits the new list. With -1, as on first
  // showing or after CopyToAllClick, the series is worked out from the configuration.
  const int Previous = C.Series->ItemIndex();
  C.Series->SetItems(MachineSeriesNames());
  C.Series->SetItemIndex(Previous >= 0 && Previous < C.Series->ItemCount()
                             ? Previous
                             : TConfigHelper::ObtainSeriesIndex(Config, *C.Series));
  CategoryViewer(Category).AddNodes(SeriesNames(C.Series->Text()), true);
  ShowActiveNode(Category);
  for (const bool Stud : {true, false}) {
    TControl& Sections = Stud ? *C.StudSection : *C.PlateSection;
    TConfigHelper::PopulateSectionCombo(Config, Sections, Stud);
    // The index can be found only after the list has been filled by the line before.
    TConfigHelper::SetCorrectSectionIndex(Config, Sections, Stud);
    TConfigHelper::PopulateAndSetBMTCombo(Config, Stud ? *C.StudBMT : *C.PlateBMT, UseImperial(), Stud);
    TConfigHelper::PopulateAndSetStrengthCombo(Config, Stud ? *C.StudGrade : *C.PlateGrade, UseImperial(), Stud);
  }
  TConfigHelper::UpdateToolActionsCB(Config, *C.ToolActions);
  // With one entry or none there is nothing to choose.
  C.ToolActions->SetEnabled(C.ToolActions->ItemCount() > 1);
  C.Details->SetEnabled(!Config.IsDefault());
}

// Expects the viewer to have been filled just before, which resets the default node's text to
// "Unassigned".
void TdlgConfigWizard::ShowActiveNode(int Category) {
  TMachineConfigViewer& Viewer = CategoryViewer(Category);
  const TConfiguration& Config = *TempConfigs[std::size_t(Category)];
  const std::string Missing = Translate(" - Unable to find");
  if (Config.Name() == "Unassigned") {
    // Reached only by the exact name "Unassigned"; a default configuration under any other name is
    // shown as missing.
    Viewer.SetActiveNode(&Viewer.DefaultNode());
  } else if (Config.IsDefault()) {
    // For a configuration named "Shed" the list reads "Shed - Unable to find". The text is set
    // before SetActiveNode, which copies it into the list.
    Viewer.DefaultNode().Text = Config.Name() + Missing;
    Viewer.SetActiveNode(&Viewer.DefaultNode());
  } else if (gui::TTreeNode* Node = Viewer.FindNode(Config.ConfigType, Config.Name())) {
    Viewer.SetActiveNode(Node);
  } else {
    // Not among the configurations of the series shown.
    Viewer.DefaultNode().Text = Config.Name() + Missing;
    Viewer.SetActiveNode(&Viewer.DefaultNode());
  }
}

// Refills a category's viewer from its series and shows again the node it showed.
void TdlgConfigWizard::RefillViewer(int Category) {
  TMachineConfigViewer& Viewer = CategoryViewer(Category);
  // Read before the refill, because AddNodes resets the default node's text, which may carry the
  // note about a missing configuration. That text is then put back.
  const std::string Text = Viewer.SelectedText();
  const TConfigType Type = Viewer.SelectedConfigType();
  Viewer.AddNodes(SeriesNames(FCategories[std::size_t(Category)].Series->Text()), true);
  if (Type == TConfigType::ctDefault) Viewer.DefaultNode().Text = Text;
  // If the node is gone, FindNode gives null and the viewer shows the default node.
  Viewer.SetActiveNode(Viewer.FindNode(Type, Text));
}

// ---- category changes --------------------------------------------------------------------------

void TdlgConfigWizard::SeriesChange(int Category) {
  if (AllNames().empty()) return;
  TMachineConfigViewer& Viewer = CategoryViewer(Category);
  const std::string Text = Viewer.SelectedText();
  const TConfigType Type = Viewer.SelectedConfigType();
  Viewer.AddNodes(SeriesNames(FCategories[std::size_t(Category)].Series->Text()), true);
  if (Type == TConfigType::ctDefault) Viewer.DefaultNode().Text = Text;  // always offered
  // When the new series still offers the chosen machine, the temporary configuration stays as it
  // is and Dirty is not set.
  if (gui::TTreeNode* Node = Viewer.FindNode(Type, Text)) {
    Viewer.SetActiveNode(Node);
    return;
  }
  Viewer.SetActiveNode(&Viewer.FirstValidNode());
  // SetActiveNode calls no callback, so the newly chosen machine has to be loaded explicitly.
  MachineChange(Category);
}

// Replaces the category's configuration by the one picked in the viewer and carries over the
// user's sections, thicknesses, grades and tool actions where they apply. The old values are read
// first, because the old object is destroyed when the slot is assigned.
void TdlgConfigWizard::MachineChange(int Category) {
  if (AllNames().empty()) return;
  TCategoryControls& C = FCategories[std::size_t(Category)];
  TMachineConfigViewer& Viewer = CategoryViewer(Category);
  std::unique_ptr<TConfiguration>& Slot = TempConfigs[std::size_t(Category)];
  const TUSection* StudSection = Slot->Stud->SectionProfile;
  const TUSection* PlateSection = Slot->Plate->SectionProfile;
  const RThicknessInfo StudBMT = Slot->Stud->BaseMetal, PlateBMT = Slot->Plate->BaseMetal;
  const RStrengthInfo StudGrade = Slot->Stud->Strength, PlateGrade = Slot->Plate->Strength;
  const std::string ToolActions = Slot->CurrentToolActions();
  // The default node's text may be "Shed - Unable to find", which is no configuration name, so the
  // type decides and "Unassigned" is passed instead.
  const std::string Name = Viewer.SelectedConfigType() == TConfigType::ctDefault ? "Unassigned" : Viewer.SelectedText();
  auto Config = std::make_unique<TConfiguration>(Name, Viewer.SelectedConfigType(), 0, 0);
  // The previous tool actions are kept only if the new machine lists that file; otherwise the new
  // configuration's own choice stands.
  if (IndexOfText(Config->ToolActionFiles, ToolActions) >= 0) Config->SetCurrentToolActions(ToolActions);
  Slot = std::move(Config);
  TConfigHelper::UpdateToolActionsCB(*Slot, *C.ToolActions);
  C.ToolActions->SetEnabled(C.ToolActions->ItemCount() > 1);
  TConfigHelper::PopulateSectionCombo(*Slot, *C.StudSection, true);
  TConfigHelper::PopulateSectionCombo(*Slot, *C.PlateSection, false);
  // The lists now hold the new machine's sections, so the former profiles are passed along to
  // choose the entries.
  TConfigHelper::UpdateSectionIndex(*Slot, *C.StudSection, StudSection, true);
  TConfigHelper::UpdateSectionIndex(*Slot, *C.PlateSection, PlateSection, false);
  // The thickness and grade lists are not refilled here; they go on showing the values that are
  // copied into the new configuration.
  Slot->Stud->BaseMetal = StudBMT;
  Slot->Plate->BaseMetal = PlateBMT;
  Slot->Stud->Strength = StudGrade;
  Slot->Plate->Strength = PlateGrade;
  C.Details->SetEnabled(!Slot->IsDefault());
  Dirty = true;
}

void TdlgConfigWizard::ToolActionsChange(int Category) {
  TConfiguration& Config = *TempConfigs[std::size_t(Category)];
  // The list shows the files' translated names, some with a note: the entry's own name counts.
  const int I = FCategories[std::size_t(Category)].ToolActions->ItemIndex();
  // An empty selection gives -1. The upper limit guards the lookup, since the list's rows are
  // taken as positions in ToolActionFiles.
  if (I < 0 || I >= static_cast<int>(Config.ToolActionFiles.size())) return;
  Config.SetCurrentToolActions(Config.ToolActionFiles[std::size_t(I)]);
  Dirty = true;
}

void TdlgConfigWizard::SectionChange(int Category, bool Stud) {
  if (AllNames().empty()) return;
  TCategoryControls& C = FCategories[std::size_t(Category)];
  TConfiguration& Config = *TempConfigs[std::size_t(Category)];
  const std::string Name = (Stud ? C.StudSection : C.PlateSection)->Text();
  // Only the changed side gets a name; the other is passed as nullopt. The plate is the first
  // argument and the stud the second.
  if (Stud)
    Config.UpdateSectionProfiles(std::nullopt, Name);
  else
    Config.UpdateSectionProfiles(Name, std::nullopt);
  Dirty = true;
}

void TdlgConfigWizard::ThicknessChange(int Category, bool Stud) {
  TCategoryControls& C = FCategories[std::size_t(Category)];
  // The row of the list is used as the row of the table, so the list must hold the thicknesses in
  // table order and in the same units.
  const int I = (Stud ? C.StudBMT : C.PlateBMT)->ItemIndex();
  const TThicknessTable& Table = AvailableThicknesses(UseImperial());
  if (I < 0 || I >= Table.Count()) return;
  TConfiguration& Config = *TempConfigs[std::size_t(Category)];
  (Stud ? Config.Stud : Config.Plate)->BaseMetal = Table[I];
  Dirty = true;
}

void TdlgConfigWizard::GradeChange(int Category, bool Stud) {
  TCategoryControls& C = FCategories[std::size_t(Category)];
  // As with thicknesses, the position and not the shown text selects the grade; no selection
  // leaves the configuration unchanged.
  const int I = (Stud ? C.StudGrade : C.PlateGrade)->ItemIndex();
  const TStrengthTable& Table = AvailableStrengths(UseImperial());
  if (I < 0 || I >= Table.Count()) return;
  TConfiguration& Config = *TempConfigs[std::size_t(Category)];
  (Stud ? Config.Stud : Config.Plate)->Strength = Table[I];
  Dirty = true;
}

void TdlgConfigWizard::DetailsClick(int Category) {
  // The slot itself is passed, so the options dialog works on this category's own pointer and not
  // on a copy.
  TdlgConfigurationOptions::Execute(TempConfigs[std::size_t(Category)], true, false);
  // The names available may differ once the options dialog has closed, so every category's viewer
  // is refilled, not just this one.
  for (int I = 0; I < CategoryCount; ++I) RefillViewer(I);
}

void TdlgConfigWizard::CopyToAllClick() {
  const int Shown = Find("pcCategories").ActivePageIndex();
  // The index is used to pick the source configuration, so a page control without an active page
  // ends the action here.
  if (Shown < 0 || Shown >= CategoryCount) return;
  for (int I = 0; I < CategoryCount; ++I)
    if (I != Shown) TempConfigs[std::size_t(I)] = TConfiguration::Clone(*TempConfigs[std::size_t(Shown)]);
  // Clears each series choice, also that of the page shown, so that Get derives it from the copied
  // configuration instead of keeping the earlier one.
  for (TCategoryControls& C : FCategories) C.Series->SetItemIndex(-1);
  Dirty = true;
  Get();
}

// ---- the configurations page -------------------------------------------------------------------

void TdlgConfigWizard::AddClick() {
  const std::string Template = TdlgSelectConfigTemplate::Execute();
  if (Template.empty()) return;
  // The template is loaded as a configuration of type ctTemplate, and HandleNewConfig later uses
  // that type to see whether anything came of it.
  HandleNewConfig(std::make_unique<TConfiguration>(Template, TConfigType::ctTemplate, 0, 0));
  UpdateButtonVisibility();
}

void TdlgConfigWizard::EditClick() {
  const TMachineConfigViewer& Viewer = *FConfigViewer;
  const std::string Name = Viewer.SelectedText();
  const TConfigType Type = Viewer.SelectedConfigType();
  // A project configuration is cloned from the project's list, so the options dialog does not edit
  // the original object. A saved one, or a project one that is not found, is created from its name
  // and type.
  const TConfiguration* Project = Type == TConfigType::ctProject ? ProjectConfigs().Find(Name) : nullptr;
  HandleNewConfig(Project ? TConfiguration::Clone(*Project) : std::make_unique<TConfiguration>(Name, Type, 0, 0));
  UpdateButtonVisibility();
}

void TdlgConfigWizard::HandleNewConfig(std::unique_ptr<TConfiguration> Config) {
  TdlgConfigurationOptions::Execute(Config, false, true);
  // Still a template after the options dialog: no configuration was made of it, so the list and
  // its selection stay as they were.
  if (Config->ConfigType == TConfigType::ctTemplate) return;
  TMachineConfigViewer& Viewer = *FConfigViewer;
  Viewer.AddNodes(AllNames(), true);
  // Name and type are taken from Config after the dialog, so a configuration renamed there is the
  // one selected.
  Viewer.SetActiveNode(Viewer.FindNode(Config->ConfigType, Config->Name()));
  // Choosing a node in code does not raise OnSelectionChange, so the Edit button is updated by
  // hand.
  Find("btnEdit").SetEnabled(Viewer.SelectedNode() != nullptr);
}

void TdlgConfigWizard::GuideClick() {
  const std::string Path = GuidePath();
  // Tested again at the click, since the button's visibility was decided when the page was
  // declared.
  if (!sys::FileExists(Path)) {
    MessageDlg(WithPath(Translate("Unable to find the Configuration Guide:"), Path), TMsgDlgType::mtError, mbOK);
    return;
  }
  sys::ProcessRequest Request;
  Request.Program = "xdg-open";
  Request.Arguments = {Path};
  // xdg-open ends at once when it finds no program for the file; one that shows it may keep
  // xdg-open waiting, which is let go after a moment (the viewer stays).
  sys::ProcessWatch Watch;
  // The steady clock is not affected by changes of the system time, so the wait ends after three
  // seconds in any case.
  const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  Watch.KeepWaiting = [Until] { return std::chrono::steady_clock::now() < Until; };
  // If the wait ran out, Stopped is set and the exit code is ignored, which counts as success. An
  // error at the start, or a nonzero exit code within the three seconds, leads to the message.
  const sys::ProcessResult Result = sys::RunProcess(Request, Watch);
  // Without a desktop program to show it, the user still learns where the guide is.
  if (Result.Error != 0 || (!Result.Stopped && Result.ExitCode != 0))
    MessageDlg(GuideNotShownMessage(Path), TMsgDlgType::mtError, mbOK);
}

std::string GuideNotShownMessage(const std::string& Path) {
  // The file and its folder on lines of their own, each short enough for the message box to keep.
  const std::filesystem::path File(Path);
  // For "/opt/app/Manuals/Guide.pdf" the message shows "Guide.pdf" on one line and
  // "/opt/app/Manuals" on another.
  return WithPath(Translate("No program could be started to show the Configuration Guide (xdg-open). The guide is "
                            "the file:"),
                  File.filename().string()) +
         "\r\n" + WithPath(Translate("in the folder:"), File.parent_path().string());
}

// ---- closing -----------------------------------------------------------------------------------

void TdlgConfigWizard::Apply() {
  // Writes every category, not only changed ones, since Dirty is one flag for all of them.
  for (int I = 0; I < CategoryCount; ++I) {
    const TConfiguration& Config = *TempConfigs[std::size_t(I)];
    // A configuration whose file is missing keeps the settings that name it.
    if (Config.IsDefault() && Config.Name() != "Unassigned") continue;
    TDefaultConfigRow Row;
    // An unassigned category is stored without tool actions, though its sections, thicknesses and
    // grades are still kept.
    Row.MachineFile = Config.IsDefault() ? std::string("Unassigned") : Config.FileName(false);
    Row.ToolActionFile = Config.IsDefault() ? std::string() : Config.CurrentToolActions();
    // An InvalidSectionID other than -1 takes precedence over the identifier of the current
    // section.
    const auto SectionID = [](const TSectionInfo& Info) {
      return Info.InvalidSectionID != -1 ? Info.InvalidSectionID : Info.SectionID();
    };
    Row.PlateSectionID = SectionID(*Config.Plate);
    Row.StudSectionID = SectionID(*Config.Stud);
    // Thickness and grade are stored as labels, the same form that LoadDefaultConfigs passes to
    // Update.
    Row.PlateStrength = Config.Plate->Strength.FaLabel;
    Row.StudStrength = Config.Stud->Strength.FaLabel;
    Row.PlateBMT = Config.Plate->BaseMetal.FaLabel;
    Row.StudBMT = Config.Stud->BaseMetal.FaLabel;
    // The settings file is written before the copy in memory. If writing throws, that row in
    // memory keeps its old values, but categories already handled stay written.
    WriteDefaultConfig(SystemIni(), I, Row);
    DefaultConfigs()[std::size_t(I)] = Row;
  }
  Changed = true;
  // Reached only when all rows went through; after a failure Dirty stays set, so the next OK
  // writes them again.
  Dirty = false;
}

// Closing with anything but OK drops the temporary configurations without storing them.
void TdlgConfigWizard::DoClose(TCloseAction& action) {
  if (ModalResult() == mrOk && Dirty) {
    try {
      Apply();
    } catch (const std::exception& E) {
      ShowError(E.what());
      // Keeps the dialog open after a failed save, with the user's choices intact; the base class
      // is not told of the close.
      action = TCloseAction::caNone;
      return;
    }
  }
  TdlgWizard::DoClose(action);
}
