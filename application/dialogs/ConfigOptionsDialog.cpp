/*
 * Shows a machine configuration on tabbed pages and edits a private clone of it. Get fills the
 * controls from the clone, UpdateEnabling matches the fields to the enabled options and active
 * tools, and Apply checks every length before it writes the controls back. Moving a tool between
 * the tool lists changes the clone at once. SaveTo applies first and then writes the file. After
 * an Apply, Execute passes the clone to the open project through the callbacks of OpenProjectLink
 * and replaces the caller's configuration.
 */
#include "ConfigOptionsDialog.h"

#include "Plotwell/Primitives.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "parser/MorvantaTypes.h"

#include <algorithm>
#include <cmath>

using namespace gui;

namespace {

// Ties an edit field to the tool whose length it shows and to its label. Declaring, filling,
// enabling, checking and applying all loop over the table below, so one more row is enough for one
// more tool.
struct TLengthTool {
  const char* Field;
  const char* Tool;
  const char* Caption;
};
// The tools whose lengths the dialog edits.
constexpr TLengthTool LengthTools[] = {{"ebSwage", "Swage", "Swage"},
                                       {"ebLipNotch", "LipNotch", "Lip Notch"},
                                       {"ebWebNotch", "WebNotch", "Web Notch"},
                                       {"ebLeftFlange", "LeftFlange", "Left Flange"},
                                       {"ebRightFlange", "RightFlange", "Right Flange"}};

// The length fields of the general, plate and stud pages.
constexpr const char* GeneralLengthFields[] = {"ebTripleHoleSpacing", "ebTabHeight",      "ebKerf",
                                               "ebBoxingOffset",      "ebBoltWeb2Center", "ebFlangeHoleHeight"};
// Used for watching and checking the fields. GetStick and Apply build the same names from "eb",
// the prefix and "Fastener1" or "Fastener2", so a renamed field has to change there too.
constexpr const char* StickLengthFields[] = {"ebPlateFastener1", "ebPlateFastener2", "ebStudFastener1",
                                             "ebStudFastener2"};

constexpr int LengthFieldWidth = 110;

// The size test comes first because the subtraction would wrap around for a text shorter than
// Tail.
bool EndsWithText(const std::string& Text, std::string_view Tail) {
  return Text.size() >= Tail.size() && SameText(std::string_view(Text).substr(Text.size() - Tail.size()), Tail);
}

// Keeps the final separator: "/cfg/a.mcfgx" gives "/cfg/", and a bare file name gives an empty
// string. SaveTo compares the result as a whole with UserConfigDir.
std::string FolderOf(const std::string& Path) {
  const auto Sep = Path.find_last_of("/\\");
  return Sep == std::string::npos ? std::string() : Path.substr(0, Sep + 1);
}

// Gives millimetres for feet-inch text (one inch becomes 25.4) and the number as typed otherwise.
// Value is meaningful only when the result is true.
bool ParseLength(const std::string& Text, double& Value) {
  if (UseImperial()) {
    bool Valid = false;
    Value = ImpStrToMM(Text, Valid);
    return Valid;
  }
  return TextToFloat(Text, Value);
}

void ShowError(const std::string& Text) { MessageDlg(WrapText(Text), TMsgDlgType::mtError, mbOK); }

}  // namespace

// One link for the whole program, made on the first call. Its callbacks may be unset, so each one
// is tested before it is called.
TOpenProjectLink& OpenProjectLink() {
  static TOpenProjectLink Link;
  return Link;
}

// ---- declaring the dialog ----------------------------------------------------------------------

TdlgConfigurationOptions::TdlgConfigurationOptions(const TConfiguration& aConfig, bool ReadOnly, bool AllowSave)
    : TdlgTabbed("dlgConfigurationOptions", "Configuration Options"),
      FCurrentConfig(TConfiguration::Clone(aConfig)),
      FAllowSave(AllowSave),
      FReadOnly(ReadOnly) {
  SetClientSize(500, 470);
  DeclareHeader();
  DeclareGeneralPage();
  DeclareStickPage("tsPlate", "Plate", "Plate");
  DeclareStickPage("tsStud", "Stud", "Stud");
  DeclareToolsPage();
  DeclareToolLengthsPage();
  // This page stays empty for now: its rows depend on the project, and GetExplicitMapping builds
  // them.
  PageControl()
      .Add(TControlKind::TabSheet, "tsExplicitToolMapping")
      .SetCaption("Explicit Tool Mapping")
      .SetLayout(TLayoutStyle::lsAbsolute);
  DeclareButtons();

  // Everything from here on finds controls by name, so it has to follow the Declare calls.
  WatchChanges(PageControl());
  WatchLengthEdits();
  // These handlers are assigned after WatchChanges so that they are the ones in force, and they
  // therefore report the change themselves. The boxing offset depends on both boxes and is worked
  // out again on each click.
  for (const char* Box : {"chkPlateBoxable", "chkStudBoxable"})
    Find(Box).OnClick = [this](TControl& Sender) {
      Change(Sender);
      UpdateBoxingOffset();
    };
  Find("lbAvailableTools").OnClick = [this](TControl&) { AvailableClick(); };
  Find("lbUsedTools").OnClick = [this](TControl&) { UsedClick(); };
  Find("lbUsedTools").OnDrawItem = [this](TControl&, int I, TCanvas& C, const TRect& R, bool S) {
    DrawUsedTool(I, C, R, S);
  };
  Find("btnAddToUsed").OnClick = [this](TControl&) { AddToUsedClick(); };
  Find("btnAddToAvailable").OnClick = [this](TControl&) { AddToAvailableClick(); };

  // Save stands in for Apply when a saved configuration is shown, so it is enabled and disabled
  // along with it.
  OnApplyEnabledChanged = [this](TdlgTabbed&) { Find("btnSave").SetEnabled(ApplyEnabled()); };
  if (FReadOnly) {
    Find("btnAddToUsed").SetVisible(false);
    Find("btnAddToAvailable").SetVisible(false);
    Find("lblWarning").SetVisible(false);
    Find("btnClose").SetVisible(true);
  }
}

// The tool copies and the configuration are members of this class and are destroyed before the
// base class with its controls. Emptying the lists first keeps their items from pointing at freed
// tools.
TdlgConfigurationOptions::~TdlgConfigurationOptions() {
  // The lists hold pointers to the tool copies.
  Find("lbUsedTools").ClearItems();
  Find("lbAvailableTools").ClearItems();
}

void TdlgConfigurationOptions::DeclareHeader() {
  TControl& Header = Add(TControlKind::Panel, "pnlHeader").SetAlign(TAlign::alTop).SetLayout(TLayoutStyle::lsAbsolute);
  Header.SetHeight(84);
  const char* Captions[] = {"Name:", "Machine Series:", "Type:"};
  const char* Values[] = {"lblNameValue", "lblMachineSeriesValue", "lblTypeValue"};
  // The rows are 20 apart, at 6, 26 and 46, which leaves 64 for the warning.
  for (int I = 0; I < 3; ++I) {
    Header.Add(TControlKind::Label, std::string("lblCaption") + std::to_string(I))
        .SetCaption(Captions[I])
        .SetBounds(8, 6 + 20 * I, 110, 18);
    TControl& Value = Header.Add(TControlKind::Label, Values[I]).SetBounds(122, 6 + 20 * I, 360, 18);
    // The font is copied, changed and set again, so the label keeps its other font settings.
    TFont Bold = Value.Font();
    Bold.Style |= fsBold;
    Value.SetFont(Bold);
  }
  TControl& Warning = Header.Add(TControlKind::Label, "lblWarning")
                          .SetCaption(
                              "Please do not adjust any tooling values unless you fully understand the "
                              "consequences of doing so.")
                          .SetBounds(8, 64, 480, 18);
  TFont Red = Warning.Font();
  Red.Color = clRed;
  Warning.SetFont(Red);
}

void TdlgConfigurationOptions::DeclareGeneralPage() {
  TControl& Page = MainPage();
  Page.Add(TControlKind::CheckBox, "chkOnFlySwage").SetCaption("On-Fly Swage");
  Page.Add(TControlKind::CheckBox, "chkTripleWebHoleWithBolt").SetCaption("Triple Web Hole With Bolt");
  Page.Add(TControlKind::CheckBox, "chkExtraChamfers").SetCaption("Place Extra Chamfers");
  // The names have to match GeneralLengthFields, through which the fields are later found, filled
  // and checked.
  const std::pair<const char*, const char*> Edits[] = {{"ebTripleHoleSpacing", "Triple Web Hole Spacing"},
                                                       {"ebTabHeight", "Tab Height"},
                                                       {"ebKerf", "Kerf"},
                                                       {"ebBoxingOffset", "Boxing Offset"},
                                                       {"ebBoltWeb2Center", "Bolt - Web To Flange Center"},
                                                       {"ebFlangeHoleHeight", "Flange Hole Height"}};
  for (const auto& [Name, Caption] : Edits)
    Page.Add(TControlKind::Edit, Name).SetLabel(Caption).SetWidth(LengthFieldWidth);
  Find("ebKerf").SetHint("Thickness of shear blade");
}

// Prefix becomes part of each control's name: "Plate" gives "ebPlateFastener1" and
// "rgPlateBoxingType". GetStick, UpdateStickEnabling and Apply put the same names together again,
// so one set of code serves both pages.
void TdlgConfigurationOptions::DeclareStickPage(const std::string& PageName, const std::string& Caption,
                                                const std::string& Prefix) {
  TControl& Page = PageControl().Add(TControlKind::TabSheet, PageName).SetCaption(Caption);
  Page.Add(TControlKind::Edit, "eb" + Prefix + "Fastener1")
      .SetLabel("Fastener 1")
      .SetWidth(LengthFieldWidth)
      .SetHint("Height of Fastener 1 from web, i.e. Dimple or Flange Bolt");
  Page.Add(TControlKind::Edit, "eb" + Prefix + "Fastener2")
      .SetLabel("Fastener 2")
      .SetWidth(LengthFieldWidth)
      .SetHint("Height of Fastener 2 from web, i.e. Dimple or Flange Bolt");
  TControl& Boxing = Page.Add(TControlKind::RadioGroup, "rg" + Prefix + "BoxingType").SetCaption("Boxing Type");
  // The order matters: GetStick and Apply cast between the item index and TBoxingPieceType without
  // a lookup.
  Boxing.SetItems({"Self", "Stud", "Plate"});
  Boxing.SetColumnsInGroup(3);
  Page.Add(TControlKind::CheckBox, "chk" + Prefix + "Boxable").SetCaption("Boxable");
  Page.Add(TControlKind::CheckBox, "chk" + Prefix + "UseCruciform").SetCaption("Use Cruciform");
  Page.Add(TControlKind::CheckBox, "chk" + Prefix + "UseChamfer").SetCaption("Use Chamfer");
  Page.Add(TControlKind::CheckBox, "chk" + Prefix + "DoubleDimples").SetCaption("Double Dimples");
}

void TdlgConfigurationOptions::DeclareToolsPage() {
  TControl& Page =
      PageControl().Add(TControlKind::TabSheet, "tsTools").SetCaption("Tools").SetLayout(TLayoutStyle::lsAbsolute);
  Page.Add(TControlKind::Label, "lblUsedTools").SetCaption("Used Tools").SetBounds(10, 8, 180, 18);
  // Drawn by DrawUsedTool, which greys out the fixed tools.
  Page.Add(TControlKind::ListBox, "lbUsedTools")
      .SetMultiSelect(true)
      .SetOwnerDraw(true)
      .SetItemHeight(18)
      .SetBounds(10, 28, 180, 250);
  // Both arrows start disabled; a click in one of the lists enables the one that leads away from
  // it.
  Page.Add(TControlKind::Button, "btnAddToUsed").SetCaption("<---").SetBounds(204, 110, 60, 26).SetEnabled(false);
  Page.Add(TControlKind::Button, "btnAddToAvailable").SetCaption("--->").SetBounds(204, 146, 60, 26).SetEnabled(false);
  Page.Add(TControlKind::Label, "lblAvailableTools").SetCaption("Available Tools").SetBounds(278, 8, 180, 18);
  Page.Add(TControlKind::ListBox, "lbAvailableTools").SetMultiSelect(true).SetBounds(278, 28, 180, 250);
}

void TdlgConfigurationOptions::DeclareToolLengthsPage() {
  TControl& Page = PageControl().Add(TControlKind::TabSheet, "tsToolLengths").SetCaption("Tool Lengths");
  for (const TLengthTool& T : LengthTools)
    Page.Add(TControlKind::Edit, T.Field).SetLabel(T.Caption).SetWidth(LengthFieldWidth);
}

void TdlgConfigurationOptions::DeclareButtons() {
  TControl& Row = ButtonRow();
  // There are two Save As buttons, one for project configurations and one for the others. Both run
  // SaveAsClick, and UpdateVisible decides which is shown.
  Row.Add(TControlKind::Button, "btnSaveAsProject").SetCaption("Save &As...").SetVisible(false);
  Row.Add(TControlKind::Button, "btnSave").SetCaption("&Save").SetVisible(false);
  Find("btnSave").SetEnabled(false);
  Row.Add(TControlKind::Button, "btnSaveAs").SetCaption("Save &As...").SetVisible(false);
  Row.Add(TControlKind::Button, "btnClose").SetCaption("Close").SetModalResult(mrClose).SetVisible(false);
  Find("btnSaveAsProject").OnClick = [this](TControl&) { SaveAsClick(); };
  Find("btnSaveAs").OnClick = [this](TControl&) { SaveAsClick(); };
  Find("btnSave").OnClick = [this](TControl&) { SaveClick(); };
}

// Every length field notes its text when entered and puts it back when left holding something
// that is not a length.
void TdlgConfigurationOptions::WatchLengthEdits() {
  // One shared PrevLabelEditText is enough for all these fields, since a single field has the
  // focus at a time and its text is noted on each entry.
  std::vector<const char*> Fields(std::begin(GeneralLengthFields), std::end(GeneralLengthFields));
  Fields.insert(Fields.end(), std::begin(StickLengthFields), std::end(StickLengthFields));
  for (const TLengthTool& T : LengthTools) Fields.push_back(T.Field);
  for (const char* Name : Fields) {
    TControl& Edit = Find(Name);
    Edit.OnEnter = [this](TControl& Sender) { PrevLabelEditText = Sender.Text(); };
    Edit.OnExit = [this](TControl& Sender) {
      double Value = 0;
      // Read-only fields are left alone: they may show "NA" for a missing tool, which does not
      // parse as a length.
      if (!Sender.ReadOnly() && !ParseLength(Sender.Text(), Value)) Sender.SetText(PrevLabelEditText);
    };
  }
}

// ---- showing -----------------------------------------------------------------------------------

bool TdlgConfigurationOptions::Execute(std::unique_ptr<TConfiguration>& aPrevConfig, bool ReadOnly, bool AllowSave) {
  if (!aPrevConfig) return false;
  auto Dialog = CreateForm<TdlgConfigurationOptions>(*aPrevConfig, ReadOnly, AllowSave);
  Dialog->ShowModal();
  // ConfigChanged is set by Apply, not by the button that closed the dialog, so Apply followed by
  // Cancel still hands over what was applied.
  if (!Dialog->ConfigChanged) return false;
  TOpenProjectLink& Project = OpenProjectLink();
  if (Project.UpdateConfigs) Project.UpdateConfigs(Dialog->CurrentConfig());
  if (Project.MarkChanged) Project.MarkChanged();
  // The dialog owns its configuration and goes away on return, so the caller receives a clone.
  aPrevConfig = TConfiguration::Clone(Dialog->CurrentConfig());
  return true;
}

void TdlgConfigurationOptions::Get() {
  ShowNames();
  UpdateVisible();
  GetGeneral();
  GetStick("Plate");
  GetStick("Stud");
  GetToolLengths();
  GetTools();
  GetExplicitMapping();
  // Has to follow the filling, because it reads the check boxes and length texts and may clear a
  // flag whose tool is missing.
  UpdateEnabling();
  TdlgTabbed::Get();
}

void TdlgConfigurationOptions::ShowNames() {
  const TConfiguration& C = *FCurrentConfig;
  Find("lblNameValue").SetCaption(C.Name());
  Find("lblMachineSeriesValue").SetCaption(C.GetMachineSeries());
  Find("lblTypeValue").SetCaption(C.ConfigTypeString());
}

void TdlgConfigurationOptions::UpdateVisible() {
  const TConfiguration& C = *FCurrentConfig;
  const auto Show = [this](std::initializer_list<const char*> Names, bool Visible) {
    for (const char* Name : Names) Find(Name).SetVisible(Visible);
  };
  // A default, old-format or read-only configuration cannot be applied. A project configuration
  // gets OK, Cancel and Apply; any other gets Save, Save As and Close.
  if (C.IsDefault() || C.OldConfigFile() || FReadOnly) {
    Find("btnOK").SetEnabled(false);
    Find("btnSaveAs").SetEnabled(false);
    SetApplyEnabled(false);
    // Set after Apply has been disabled, so that later changes do not enable it again.
    AllowApplyEnabledChange = false;
    // A read-only dialog can only be closed.
    if (FReadOnly) Show({"btnOK", "btnCancel", "btnApply"}, false);
  } else if (C.ConfigType == TConfigType::ctProject) {
    Show({"btnOK", "btnCancel", "btnApply"}, true);
    // Without FAllowSave a project configuration can be applied but not saved to a file from here.
    Find("btnSaveAsProject").SetVisible(FAllowSave);
    Show({"btnSave", "btnSaveAs", "btnClose"}, false);
  } else {
    Show({"btnOK", "btnCancel", "btnApply", "btnSaveAsProject"}, false);
    Show({"btnSave", "btnSaveAs", "btnClose"}, true);
  }
  // Escape works the visible one of Cancel and Close.
  Find("btnCancel").SetCancel(Find("btnCancel").Visible());
  Find("btnClose").SetCancel(Find("btnClose").Visible() && !Find("btnCancel").Visible());
}

// The counterpart of ParseLength, except that feet-inch text is rounded. Infinity and NaN have no
// feet-inch form and are written as plain numbers.
std::string TdlgConfigurationOptions::LengthText(double Value) const {
  if (UseImperial() && std::isfinite(Value)) return MMToImpStr(Value);
  return FloatToStr(Value);
}

void TdlgConfigurationOptions::GetGeneral() {
  const TConfiguration& C = *FCurrentConfig;
  Find("chkOnFlySwage").SetChecked(C.OnFlySwage);
  Find("chkTripleWebHoleWithBolt").SetChecked(C.TripleWebHoleWithBolt);
  Find("chkExtraChamfers").SetChecked(C.ExtraChamfers);
  // Paired by position with GeneralLengthFields: the fourth value, Boxing_Offset, goes to
  // "ebBoxingOffset". A new field has to be put at the same place in both.
  const double Values[] = {C.TripleHoleSpacing, C.TabHeight,       C.Kerf,
                           C.Boxing_Offset,     C.Bolt_Web2Center, C.FlangeHoleHeight};
  for (std::size_t I = 0; I < std::size(GeneralLengthFields); ++I) {
    TControl& Edit = Find(GeneralLengthFields[I]);
    Edit.SetText(LengthText(Values[I]));
    Edit.SetReadOnly(FReadOnly);
  }
}

void TdlgConfigurationOptions::GetStick(const std::string& Prefix) {
  // Any prefix other than "Plate" is taken as the stud.
  const TSectionInfo& Info = Prefix == "Plate" ? *FCurrentConfig->Plate : *FCurrentConfig->Stud;
  Find("eb" + Prefix + "Fastener1").SetText(LengthText(Info.Fastener1));
  Find("eb" + Prefix + "Fastener2").SetText(LengthText(Info.Fastener2));
  for (const char* Field : {"Fastener1", "Fastener2"}) Find("eb" + Prefix + Field).SetReadOnly(FReadOnly);
  Find("rg" + Prefix + "BoxingType").SetItemIndex(static_cast<int>(Info.BoxingPieceType));
  Find("chk" + Prefix + "Boxable").SetChecked(Info.Boxable);
  Find("chk" + Prefix + "UseCruciform").SetChecked(Info.UseCruciform);
  Find("chk" + Prefix + "UseChamfer").SetChecked(Info.UseChamfer);
  Find("chk" + Prefix + "DoubleDimples").SetChecked(Info.DoubleDimples);
}

void TdlgConfigurationOptions::GetToolLengths() {
  for (const TLengthTool& T : LengthTools) {
    const TToolData* Tool = FCurrentConfig->ToolList_Active.Find(T.Tool);
    TControl& Edit = Find(T.Field);
    // "NA" marks a tool that is not active. UpdateToolLengthFields looks for this exact text to
    // know when a length has to be filled in again.
    Edit.SetText(Tool ? LengthText(Tool->Length) : "NA");
    Edit.SetReadOnly(FReadOnly);
  }
}

void TdlgConfigurationOptions::GetTools() {
  const TConfiguration& C = *FCurrentConfig;
  TControl& Used = Find("lbUsedTools");
  TControl& Available = Find("lbAvailableTools");
  // The items are cleared before the copies they point to are freed.
  Used.ClearItems();
  Available.ClearItems();
  FUsedToolCopies.clear();
  for (const auto& E : C.ToolList_Active) {
    // These two entries stay in the active list but are not offered to the user.
    if (!E.Tool || SameText(E.Name, "Dummy") || SameText(E.Name, "Bad")) continue;
    // The item points to a copy owned by the dialog, not to the active list's own tool, so
    // removing that tool does not leave the item with a dead pointer.
    FUsedToolCopies.push_back(TToolData::Clone(*E.Tool));
    Used.AddItem(FUsedToolCopies.back()->DisplayName(), FUsedToolCopies.back().get());
  }
  // Offers the tools that are neither fixed nor active. The items point straight into
  // ToolList_All, from which this dialog removes nothing.
  for (const auto& E : C.ToolList_All)
    if (E.Tool && IndexOfText(C.ToolList_Fixed, E.Name) < 0 && !C.ToolList_Active.Contains(E.Name))
      Available.AddItem(E.Tool->DisplayName(), E.Tool.get());
}

// One row per explicit tool of the project, two to a line: the name and the machine tool it
// is punched with.
void TdlgConfigurationOptions::GetExplicitMapping() {
  TControl& Page = Find("tsExplicitToolMapping");
  // The page is rebuilt from nothing on each call. MappedToolingDict points to the combo boxes on
  // it, so it is emptied as well.
  Page.ClearChildren();
  MappedToolingDict.clear();
  const TOpenProjectLink& Project = OpenProjectLink();
  const std::vector<std::string> Names =
      Project.ExplicitToolNames ? Project.ExplicitToolNames() : std::vector<std::string>();
  if (Names.empty()) {
    constexpr int LabelHeight = 18;
    // A page that has no size yet counts as 300 high, which puts the label at 300 / 2 - 18 = 132.
    const int PageHeight = Page.ClientRect().Height() > 0 ? Page.ClientRect().Height() : 300;
    Page.Add(TControlKind::Label, "lblNoExplicitTools")
        .SetCaption(Translate("No explicit tools currently found within this project"))
        .SetAlignment(TAlignment::taCenter)
        .SetBounds(8, PageHeight / 2 - LabelHeight, 460, LabelHeight);
    return;
  }
  const TConfiguration& C = *FCurrentConfig;
  std::vector<const TToolData*> Tools;
  for (const auto& E : C.ToolList_All)
    if (E.Tool && E.Tool->ShouldDisplay()) Tools.push_back(E.Tool.get());
  // Tools with equal display names keep their order from ToolList_All.
  std::stable_sort(Tools.begin(), Tools.end(),
                   [](const TToolData* A, const TToolData* B) { return A->DisplayName() < B->DisplayName(); });
  int Top = 14;
  for (std::size_t I = 0; I < Names.size(); ++I) {
    // Even rows go left and odd ones right, and Top moves on after an odd one: rows 0 and 1 are at
    // 14, rows 2 and 3 at 49.
    const bool Even = I % 2 == 0;
    const std::string Tag = std::to_string(I);
    Page.Add(TControlKind::Label, "lblExplicit" + Tag)
        .SetCaption(Translate(Names[I]) + " --> ")
        .SetAlignment(TAlignment::taRightJustify)
        .SetBounds(Even ? 8 : 224, Top, 79, 18);
    TControl& List = Page.Add(TControlKind::ComboBox, "cbExplicit" + Tag).SetComboStyle(TComboStyle::csDropDownList);
    List.SetBounds(Even ? 89 : 310, Top - 3, 125, 24);
    // The cast is there because item data is not const; the tools are read back as const.
    for (const TToolData* Tool : Tools) List.AddItem(Tool->DisplayName(), const_cast<TToolData*>(Tool));
    TItem Unmapped;
    Unmapped.Caption = Translate("Unmapped");
    // Inserted in front of the tools without item data, so tools start at index 1. The search
    // below and Apply both rely on that.
    List.InsertItem(0, std::move(Unmapped));
    // A name without a mapping, or one mapped to a tool that is not in the list, shows as
    // "Unmapped".
    int Selected = 0;
    if (const auto M = C.ExplicitToolMapping.find(Names[I]); M != C.ExplicitToolMapping.end())
      for (int K = 1; K < List.ItemCount(); ++K)
        if (SameText(static_cast<const TToolData*>(List.Item(K).Data)->Name(), M->second)) Selected = K;
    List.SetItemIndex(Selected);
    List.SetEnabled(!FReadOnly);
    // These boxes are created after the constructor ran WatchChanges, so they report their changes
    // themselves.
    List.OnChange = [this](TControl& Sender) { Change(Sender); };
    MappedToolingDict[Names[I]] = &List;
    if (!Even) Top += 35;
  }
}

// ---- enabling ----------------------------------------------------------------------------------

bool TdlgConfigurationOptions::Listed(const std::vector<std::string>& Options, const char* Key) const {
  return IndexOfText(Options, Key) >= 0;
}

// Asks the clone's active list, so the answer changes as soon as a tool is moved, before Apply.
bool TdlgConfigurationOptions::HasTool(const char* Name) const {
  return FCurrentConfig->ToolList_Active.Contains(Name);
}

// In a read-only dialog the edits stay enabled, as they are already read-only and their text
// remains easy to read, while the check boxes are disabled to stop clicks. Otherwise a field needs
// its option listed, its tool active, or both: "chkTripleWebHoleWithBolt" needs its option and
// "BoltHole". This runs again after every move between the tool lists.
void TdlgConfigurationOptions::UpdateEnabling() {
  const bool R = FReadOnly;
  const auto& G = FCurrentConfig->GeneralEnabledOptions;
  Find("chkOnFlySwage").SetEnabled(!R && Listed(G, "OnFlySwage"));
  Find("chkTripleWebHoleWithBolt").SetEnabled(!R && Listed(G, "TripleWebHoleWithBolt") && HasTool("BoltHole"));
  Find("ebTripleHoleSpacing").SetEnabled(R || (Listed(G, "TripleHoleSpacing") && HasTool("WebHole")));
  Find("chkExtraChamfers").SetEnabled(!R && HasTool("Chamfer"));
  Find("ebFlangeHoleHeight").SetEnabled(R || Listed(G, "FlangeHoleHeight"));
  Find("ebTabHeight").SetEnabled(R || Listed(G, "TabHeight"));
  Find("ebBoltWeb2Center").SetEnabled(R || Listed(G, "Bolt_Web2Center"));
  Find("ebKerf").SetEnabled(R || Listed(G, "Kerf"));
  UpdateBoxingOffset();
  UpdateStickEnabling("Plate");
  UpdateStickEnabling("Stud");
  UpdateToolLengthFields();
}

void TdlgConfigurationOptions::UpdateBoxingOffset() {
  // Reads the check boxes rather than the configuration, so the field follows a click that has not
  // been applied yet.
  const bool AnyBoxable = Find("chkPlateBoxable").Checked() || Find("chkStudBoxable").Checked();
  Find("ebBoxingOffset")
      .SetEnabled(FReadOnly || (Listed(FCurrentConfig->GeneralEnabledOptions, "BoxingOffset") && AnyBoxable));
}

// Clears the flag in the configuration along with the box once its option or tool is gone.
// Removing "Chamfer" clears UseChamfer for plate and stud, and adding the tool back enables the
// boxes without checking them again.
void TdlgConfigurationOptions::ClearFlagWhenDisabled(TControl& Box, bool& Flag) {
  // A read-only dialog shows the configuration as it stands.
  if (Box.Enabled() || FReadOnly) return;
  Flag = false;
  Box.SetChecked(false);
}

void TdlgConfigurationOptions::UpdateStickEnabling(const std::string& Prefix) {
  const bool R = FReadOnly;
  const bool Plate = Prefix == "Plate";
  const auto& Options = Plate ? FCurrentConfig->PlateEnabledOptions : FCurrentConfig->StudEnabledOptions;
  TSectionInfo& Info = Plate ? *FCurrentConfig->Plate : *FCurrentConfig->Stud;
  // The options are called "Dimple1" and "Dimple2" although the fields they control are named
  // Fastener1 and Fastener2.
  Find("eb" + Prefix + "Fastener1").SetEnabled(R || Listed(Options, "Dimple1"));
  Find("eb" + Prefix + "Fastener2").SetEnabled(R || Listed(Options, "Dimple2"));
  Find("rg" + Prefix + "BoxingType").SetEnabled(!R && Listed(Options, "BoxingPieceType"));
  Find("chk" + Prefix + "Boxable").SetEnabled(!R && Listed(Options, "Boxable"));
  TControl& Cruciform = Find("chk" + Prefix + "UseCruciform");
  Cruciform.SetEnabled(!R && Listed(Options, "UseCruciform") && HasTool("Cruciform"));
  ClearFlagWhenDisabled(Cruciform, Info.UseCruciform);
  TControl& Chamfer = Find("chk" + Prefix + "UseChamfer");
  Chamfer.SetEnabled(!R && Listed(Options, "UseChamfer") && HasTool("Chamfer"));
  ClearFlagWhenDisabled(Chamfer, Info.UseChamfer);
  TControl& Double = Find("chk" + Prefix + "DoubleDimples");
  // Double dimples need both dimple tools, so removing either one disables and clears the box.
  Double.SetEnabled(!R && Listed(Options, "DoubleDimples") && HasTool("Dimple1") && HasTool("Dimple2"));
  ClearFlagWhenDisabled(Double, Info.DoubleDimples);
}

void TdlgConfigurationOptions::UpdateToolLengthFields() {
  const TConfiguration& C = *FCurrentConfig;
  const bool Editable = !C.OldConfigFile() && !C.IsDefault();
  for (const TLengthTool& T : LengthTools) {
    TControl& Edit = Find(T.Field);
    const TToolData* Tool = C.ToolList_Active.Find(T.Tool);
    Edit.SetEnabled(FReadOnly || (Tool && Editable));
    // Follows tools as they come and go. A length is filled in only over "NA", so a value typed
    // but not yet applied stays when other tools are moved.
    if (!Tool)
      Edit.SetText("NA");
    else if (Edit.Text() == "NA")
      Edit.SetText(LengthText(Tool->Length));
  }
}

// ---- tool lists --------------------------------------------------------------------------------

void TdlgConfigurationOptions::AvailableClick() {
  TControl& Available = Find("lbAvailableTools");
  // A selection lives in one list at a time, so at most one of the two arrows is enabled.
  Find("lbUsedTools").SetItemIndex(-1);
  Find("btnAddToAvailable").SetEnabled(false);
  Find("btnAddToUsed").SetEnabled(!FReadOnly && Available.SelCount() > 0);
}

void TdlgConfigurationOptions::UsedClick() {
  TControl& Used = Find("lbUsedTools");
  Find("lbAvailableTools").SetItemIndex(-1);
  Find("btnAddToUsed").SetEnabled(false);
  // Fixed tools cannot stay selected.
  for (int I = 0; I < Used.ItemCount(); ++I)
    if (Used.ItemSelected(I) &&
        IndexOfText(FCurrentConfig->ToolList_Fixed, static_cast<const TToolData*>(Used.Item(I).Data)->Name()) >= 0)
      Used.SetItemSelected(I, false);
  // Counted after the fixed tools have been deselected: a click on nothing but fixed tools leaves
  // the arrow disabled.
  Find("btnAddToAvailable").SetEnabled(!FReadOnly && Used.SelCount() > 0);
}

void TdlgConfigurationOptions::AddToUsedClick() {
  TControl& Available = Find("lbAvailableTools");
  TControl& Used = Find("lbUsedTools");
  // Runs backwards because DeleteItem shifts the items after it; going forwards would skip the one
  // that moves into the gap.
  for (int I = Available.ItemCount() - 1; I >= 0; --I) {
    if (!Available.ItemSelected(I)) continue;
    const auto* Tool = static_cast<const TToolData*>(Available.Item(I).Data);
    // A tool that is already active is not added twice, though its line still leaves the available
    // list.
    if (!FCurrentConfig->ToolList_Active.Contains(Tool->Name())) {
      // Two separate clones are made: this one is owned by the dialog for the list item, the one
      // below by the configuration's active list.
      FUsedToolCopies.push_back(TToolData::Clone(*Tool));
      Used.AddItem(FUsedToolCopies.back()->DisplayName(), FUsedToolCopies.back().get());
      FCurrentConfig->ToolList_Active.Add(Tool->Name(), TToolData::Clone(*Tool));
    }
    Available.DeleteItem(I);
  }
  Find("btnAddToUsed").SetEnabled(false);
  // The active tools decide which options and lengths can be edited, so the fields are updated
  // after each move.
  UpdateEnabling();
  Change(Find("btnAddToUsed"));
}

void TdlgConfigurationOptions::AddToAvailableClick() {
  TControl& Available = Find("lbAvailableTools");
  TControl& Used = Find("lbUsedTools");
  for (int I = Used.ItemCount() - 1; I >= 0; --I) {
    if (!Used.ItemSelected(I)) continue;
    const auto* Copy = static_cast<const TToolData*>(Used.Item(I).Data);
    // The new item points to the tool in ToolList_All, not to Copy, which is freed below. A tool
    // missing from ToolList_All is not offered again.
    if (TToolData* All = FCurrentConfig->ToolList_All.Find(Copy->Name())) Available.AddItem(All->DisplayName(), All);
    FCurrentConfig->ToolList_Active.Remove(Copy->Name());
    Used.DeleteItem(I);
    // Freed last, since the name is needed above and the list item pointed to this copy until it
    // was deleted.
    std::erase_if(FUsedToolCopies, [Copy](const std::unique_ptr<TToolData>& T) { return T.get() == Copy; });
  }
  Find("btnAddToAvailable").SetEnabled(false);
  UpdateEnabling();
  Change(Find("btnAddToAvailable"));
}

void TdlgConfigurationOptions::DrawUsedTool(int Index, TCanvas& Canvas, const TRect& Rect, bool) {
  TControl& Used = Find("lbUsedTools");
  if (Index < 0 || Index >= Used.ItemCount()) return;
  const auto* Tool = static_cast<const TToolData*>(Used.Item(Index).Data);
  Canvas.FillRect(Rect);
  if (IndexOfText(FCurrentConfig->ToolList_Fixed, Tool->Name()) >= 0) Canvas.Font.Color = clGrayText;
  // With a clear brush the text is drawn over the filled background without a box of its own.
  Canvas.Brush.Style = TBrushStyle::bsClear;
  const std::string& Text = Used.Item(Index).Caption;
  // Centres the text vertically: in a row 18 high, text 14 high starts 2 below the top.
  Canvas.TextRect(Rect, Rect.Left + 3, Rect.Top + (Rect.Height() - Canvas.TextHeight(Text)) / 2, Text);
}

// ---- applying ----------------------------------------------------------------------------------

TControl* TdlgConfigurationOptions::InvalidLengthField() {
  std::vector<const char*> Fields(std::begin(GeneralLengthFields), std::end(GeneralLengthFields));
  Fields.insert(Fields.end(), std::begin(StickLengthFields), std::end(StickLengthFields));
  // The field of an inactive tool shows "NA", which would fail the check, so it is left out.
  for (const TLengthTool& T : LengthTools)
    if (HasTool(T.Tool)) Fields.push_back(T.Field);
  // Gives the first field that does not parse, or null when all of them do. Apply, DoClose and
  // SaveTo use it before any value is taken over.
  for (const char* Name : Fields) {
    double Value = 0;
    if (!ParseLength(Find(Name).Text(), Value)) return &Find(Name);
  }
  return nullptr;
}

// Does not report a parse failure, so it relies on InvalidLengthField having found nothing first.
double TdlgConfigurationOptions::ReadLength(const char* Field) {
  double Value = 0;
  ParseLength(Find(Field).Text(), Value);
  return Value;
}

void TdlgConfigurationOptions::Apply() {
  // All lengths are checked before the first one is written, so a bad value leaves the
  // configuration and ConfigChanged untouched.
  if (TControl* Bad = InvalidLengthField()) {
    const char* Text =
        UseImperial() ? "'%s' is not a valid feet-inch length" : "'%s' is not a valid floating point value";
    ShowError(FormatText(Translate(Text), {Bad->Text()}));
    return;
  }
  ConfigChanged = true;
  TConfiguration& C = *FCurrentConfig;
  // A field that still shows what it was filled with keeps its exact value: feet-inch text is
  // rounded to 1/32 inch.
  const auto Read = [this](const char* Field, double& Target) {
    // In imperial units 100 mm shows as 3 15/16 inch, which reads back as 100.0125. Comparing the
    // texts keeps the 100 unless the user really changed the field.
    if (Find(Field).Text() != LengthText(Target)) Target = ReadLength(Field);
  };
  Read("ebKerf", C.Kerf);
  Read("ebTripleHoleSpacing", C.TripleHoleSpacing);
  Read("ebFlangeHoleHeight", C.FlangeHoleHeight);
  Read("ebTabHeight", C.TabHeight);
  Read("ebBoltWeb2Center", C.Bolt_Web2Center);
  Read("ebBoxingOffset", C.Boxing_Offset);
  C.OnFlySwage = Find("chkOnFlySwage").Checked();
  C.TripleWebHoleWithBolt = Find("chkTripleWebHoleWithBolt").Checked();
  C.ExtraChamfers = Find("chkExtraChamfers").Checked();
  for (const std::string Prefix : {"Plate", "Stud"}) {
    TSectionInfo& Info = Prefix == "Plate" ? *C.Plate : *C.Stud;
    // The temporary string lives until the end of the statement, so the pointer is valid for the
    // whole call.
    Read(("eb" + Prefix + "Fastener1").c_str(), Info.Fastener1);
    Read(("eb" + Prefix + "Fastener2").c_str(), Info.Fastener2);
    // With nothing selected the index is -1, which must not be cast; the old type then stays.
    if (const int Kind = Find("rg" + Prefix + "BoxingType").ItemIndex(); Kind >= 0)
      Info.BoxingPieceType = static_cast<TBoxingPieceType>(Kind);
    Info.Boxable = Find("chk" + Prefix + "Boxable").Checked();
    Info.UseCruciform = Find("chk" + Prefix + "UseCruciform").Checked();
    Info.UseChamfer = Find("chk" + Prefix + "UseChamfer").Checked();
    Info.DoubleDimples = Find("chk" + Prefix + "DoubleDimples").Checked();
  }
  // Rebuilt as a whole from the combo boxes, so it ends up with exactly the names that have a row
  // on the page.
  C.ExplicitToolMapping.clear();
  for (const auto& [Name, List] : MappedToolingDict) {
    // Covers both no selection (-1) and the "Unmapped" item (0), neither of which has a tool
    // behind it. The tool's Name is stored, not its caption, because GetExplicitMapping looks it
    // up by Name.
    const int I = List->ItemIndex();
    C.ExplicitToolMapping[Name] =
        I <= 0 ? std::string("Unmapped") : static_cast<const TToolData*>(List->Item(I).Data)->Name();
  }
  for (const TLengthTool& T : LengthTools) {
    TToolData* Active = C.ToolList_Active.Find(T.Tool);
    if (!Active) continue;
    double Length = Active->Length;
    Read(T.Field, Length);
    Active->Length = Length;
    // The length is stored in ToolList_All too. AddToUsedClick clones tools from there, so a tool
    // that is removed and added back keeps its applied length.
    if (TToolData* All = C.ToolList_All.Find(T.Tool)) All->Length = Length;
  }
  // Reached only when every length was valid.
  TdlgTabbed::Apply();
}

void TdlgConfigurationOptions::DoClose(TCloseAction& action) {
  // Holds the dialog open just for OK with unapplied changes and a bad length; closing any other
  // way is not stopped by a bad value.
  if (ModalResult() == mrOk && Dirty && InvalidLengthField()) {
    Apply();  // tells the user which value does not convert
    action = TCloseAction::caNone;
    return;
  }
  TdlgTabbed::DoClose(action);
}

// ---- saving ------------------------------------------------------------------------------------

bool TdlgConfigurationOptions::SaveTo(const std::string& aFileName) {
  // Saved configurations are found by their extension.
  const std::string FileName = EndsWithText(aFileName, ".mcfgx") ? aFileName : aFileName + ".mcfgx";
  // Apply returns nothing, so the check is made here first; calling it with a bad field then only
  // shows the message.
  if (InvalidLengthField()) {
    Apply();
    return false;
  }
  // Brings the values on screen into the clone, which is what gets written.
  Apply();
  TConfiguration& C = *FCurrentConfig;
  try {
    C.WriteToFile(FileName);
  } catch (const std::exception& E) {
    // The file failed but the values are applied, so the dialog stays usable and another name can
    // be tried.
    ShowError(E.what());
    return false;
  }
  // The labels and the set of buttons depend on the configuration's name and type, so both are
  // worked out again after the write.
  ShowNames();
  UpdateVisible();
  // Only a file in the user's configuration folder is entered for its machine series and passed to
  // the project; one saved elsewhere is simply written.
  if (FolderOf(FileName) == UserConfigDir()) {
    UpdateMachineFiles(C.MachineSeries(), ExtractFileName(FileName));
    TOpenProjectLink& Project = OpenProjectLink();
    if (Project.UpdateConfigs) Project.UpdateConfigs(C);
    if (Project.MarkChanged) Project.MarkChanged();
  }
  return true;
}

void TdlgConfigurationOptions::SaveAsClick() {
  TFileRequest Request;
  Request.Save = true;
  Request.Filter = Translate("Machine Configurations") + "|*.mcfgx";
  Request.DefaultExt = "mcfgx";
  Request.InitialDir = UserConfigDir();
  Request.FileName = FCurrentConfig->Name();
  // A new name has to be accepted here, since the request is for saving.
  Request.FileMustExist = false;
  // Cancelling the file dialog writes nothing and applies nothing.
  if (ExecuteFileDialog(Request)) SaveTo(Request.FileName);
}

void TdlgConfigurationOptions::SaveClick() {
  // Just a saved configuration is overwritten in place; any other type asks for a file name first.
  if (FCurrentConfig->ConfigType != TConfigType::ctSaved) {
    SaveAsClick();
    return;
  }
  const std::string Question = FormatText(Translate("Do you wish to overwrite the existing saved configuration '%s'?"),
                                          {FCurrentConfig->Name()});
  if (MessageDlg(WrapText(Question), TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) return;
  // After a failure Dirty stays as it is and Save is not disabled here, so the user can try again.
  if (!SaveTo(FCurrentConfig->FileName(true))) return;
  Dirty = false;
  SetApplyEnabled(false);
}
