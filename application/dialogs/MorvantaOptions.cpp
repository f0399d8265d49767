// The program options dialog.
#include "MorvantaOptions.h"

#include <cmath>
#include <filesystem>

#include "Commands/FrameFactory.h"
#include "EditReal.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/DrawArea.h"
#include "Plotwell/Layer.h"
#include "Roof/Panel.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/EnvironmentOptions.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "scripting/ApplicationState.h"
#include "scripting/ScriptManager.h"
#include "system/CodePage.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

namespace {

// One row drives an edit's whole life: DeclareGlobalPage creates it, GetToolingSettings loads it
// and ApplySettingsWithUnits stores it through the member pointer. Group has to match a name in
// kToolingGroups and Control one in kToolingOrder. Otherwise no edit is created, and the first
// load throws EControlNotFound from Real.
struct TToolingField {
  const char* Group;
  const char* Control;
  const char* Caption;
  double TEnvironmentOptions::*Value;
  double Default;
  const char* Hint;
};

// In the order they are applied.
constexpr TToolingField kTooling[] = {
    {"gbFastnerToEnd", "erBoltHoleToEnd", "Bolt Hole To End:", &TEnvironmentOptions::BoltHoleToEnd, 20,
     "Minimum distance a bolt hole is allowed from an end (only used with autoextend)"},
    {"gbMorvantaDefault", "erToolClearance", "Tool Clearance:", &TEnvironmentOptions::Tool_Clearance, 2,
     "Clearance added to each side of tooling punches"},
    {"gbMorvantaDefault", "erEndClearance", "End Clearance:", &TEnvironmentOptions::End_Clearance, 2,
     "Distance to pull sticks back from web when 90° to each other"},
    {"gbMorvantaDefault", "erBraceToDimple", "Brace To Dimple:", &TEnvironmentOptions::Brace_To_Dimple, 50,
     "Brace to dimple disance (not applicable to back to back)"},
    {"gbMorvantaDefault", "erBraceToWebHole", "Brace To Web Hole:", &TEnvironmentOptions::Brace_To_Webhole, 100,
     "Brace to web hole distance (applicable to back to back)"},
    {"gbFastnerToEnd", "erDimpleToEnd", "Dimple To End:", &TEnvironmentOptions::DimpleToEnd, 10,
     "Minimum distance a dimple is allowed from an end (only used with autoextend)"},
    {"gbFastnerToEnd", "erWebholeToEnd", "Web Hole To End:", &TEnvironmentOptions::WebHoleToEnd, 16,
     "End to web hole distance (applicable to back to back)"},
    {"gbMorvantaDefault", "erMinTagLength", "Minimum Tag Length:", &TEnvironmentOptions::Minimum_Tag_Length, 20,
     "Minimum amount of steel allowed between punches (if less they will be chopped out)"},
    {"gbRX700", "erEndToTabDist", "End To Tab Distance:", &TEnvironmentOptions::EndToTabDist, 400,
     "Minimum distance allowed between a end of a stick and a tab"},
    {"gbRX700", "erTabToTabDist", "Max Tab To Tab Distance:", &TEnvironmentOptions::TabToTabDist, 295,
     "Maximum distance allowed between two tabs"},
    {"gbBoxingReinforcing", "erBoxedEndLength", "Boxed End Length:", &TEnvironmentOptions::Boxed_End_Length, 200,
     "The length of boxing to use with the boxed end option"},
    {"gbBoxingReinforcing", "erBoxDimpleSpacing", "Boxing Dimple Spacing:", &TEnvironmentOptions::Box_Dimple_Spacing,
     500, "Spacing between dimples for boxed members"},
    {"gbBoxingReinforcing", "erReinforcingDimpleSpacing", "Reinforcing Dimple Spacing:",
     &TEnvironmentOptions::Reinforcing_Dimple_Spacing, 300, "Dimple spacing for any reinfoced pieces"},
    {"gbRX700", "erMaxBoxToBoxHoleDelta", "Max Box To Box Hole Delta:", &TEnvironmentOptions::MaxBoxToBoxHoleDelta, 2,
     "Defines the maximum distance allowed between the holes of the boxed piece and its parent piece, if this "
     "value is exceeded only the top holes are inserted"},
};

// The page's groups in the order they show, with the fields of each in that order.
constexpr std::pair<const char*, const char*> kToolingGroups[] = {
    {"gbMorvantaDefault", "Defaults"},
    {"gbRX700", "RX700 Settings"},
    {"gbBoxingReinforcing", "Boxing / Reinforcing"},
    {"gbFastnerToEnd", "Minimum Fastner To End Distance"}};
// One list serves all the groups, so just the relative order of names within the same group has an
// effect. A new row in kTooling needs its name here too.
constexpr const char* kToolingOrder[] = {"erMinTagLength",
                                         "erToolClearance",
                                         "erEndClearance",
                                         "erBraceToDimple",
                                         "erBraceToWebHole",
                                         "erEndToTabDist",
                                         "erMaxBoxToBoxHoleDelta",
                                         "erTabToTabDist",
                                         "erBoxedEndLength",
                                         "erBoxDimpleSpacing",
                                         "erReinforcingDimpleSpacing",
                                         "erDimpleToEnd",
                                         "erBoltHoleToEnd",
                                         "erWebholeToEnd"};

// Key has two uses: it is the key in the "FrameNames" section of the ini file, and it tells
// PrefixTargets which program-wide strings the edit stands for.
struct TFrameNameField {
  const char* Control;
  const char* Caption;
  const char* Key;
  const char* Default;
};
constexpr TFrameNameField kFrameNames[] = {{"ebExternalWall", "External wall:", "External", "Ex"},
                                           {"ebInternalWall", "Internal wall:", "Internal", "In"},
                                           {"ebSubFloor", "Subfloor:", "Subfloor", "Sf"},
                                           {"ebMisc", "Miscellaneous:", "Misc", "Ms"},
                                           {"ebTruss", "Truss:", "Truss", "Ts"},
                                           {"ebRoofPanel", "Roof Panel:", "RoofPanel", "RPanel"},
                                           {"ebCeilingPanel", "Ceiling Panel:", "CeilingPanel", "CPanel"},
                                           {"ebFloorPanel", "Floor Panel:", "FloorPanel", "FPanel"}};

// The program-wide prefix a frame name edit stands for; ProgramSettings keeps the wall kinds too,
// and writes them back at stop, so both are set.
std::vector<std::string*> PrefixTargets(std::string_view Key) {
  TProgramSettings& P = ProgramSettings();
  TFrameNames& F = FrameNames();
  TPanelFrameNames& N = PanelFrameNames();
  if (Key == "External") return {&F.External, &P.ExternalFrameName};
  if (Key == "Internal") return {&F.Internal, &P.InternalFrameName};
  if (Key == "Subfloor") return {&F.Subfloor, &P.SubfloorFrameName};
  if (Key == "Misc") return {&F.Misc, &P.MiscFrameName};
  if (Key == "Truss") return {&F.Truss, &P.TrussFrameName};
  if (Key == "RoofPanel") return {&N.RoofPanel};
  if (Key == "CeilingPanel") return {&N.CeilingPanel};
  // This is also where an unknown key ends up, so a new row in kFrameNames needs its own branch
  // above or it would overwrite the floor panel prefix. The list has at least one entry in every
  // case, which GetMorvanta relies on when it takes the front.
  return {&N.FloorPanel};
}

// Name is built into the control names: "Plan" leads to "gbPlanFont", "cbPlanFont",
// "lblPlanPreview" and "erPlanFontSize". It is also the name FontBox looks up. A null Size means
// that the group has no size edit, so code walking the table tests it before use.
struct TFontGroup {
  const char* Name;  // "Plan", "Build", "Feature", "Application"
  std::string TProgramSettings::*Font;
  int TEnvironmentOptions::*Size;  // none for the application font
  double RestoreSize;
};
const TFontGroup kFontGroups[] = {
    {"Plan", &TProgramSettings::PlanFont, &TEnvironmentOptions::PlanFontSize, 200},
    {"Build", &TProgramSettings::FrameFont, &TEnvironmentOptions::FrameFontSize, 60},
    {"Feature", &TProgramSettings::FeatureFont, &TEnvironmentOptions::FeatureFontSize, 60},
    {"Application", &TProgramSettings::ApplicationFont, nullptr, 0}};

// There are two fallbacks. Stored text that is no colour gives way to Default, and a Default that
// cannot be read gives clBlack. With Restore set the ini file is not consulted.
TColor ReadColor(const char* Section, const char* Key, const char* Default, bool Restore) {
  const std::string Text = Restore ? Default : SystemIni().ReadString(Section, Key, Default);
  return StringToColor(Text).value_or(StringToColor(Default).value_or(clBlack));
}

constexpr int kFieldWidth = 110;
constexpr int kPageWidth = 690;

}  // namespace

// The page control has to exist before the Declare methods run, because Page finds it by name.
// WatchChanges goes last: it wraps the handlers of controls that already exist, so an edit added
// after it would not mark the dialog changed.
TOptionsDialog::TOptionsDialog(TCmdCADView* MainView)
    : TInternationalForm("OptionsDialog", "MORVANTA Options"), FMainView(MainView) {
  SetBorderStyle(TBorderStyle::bsDialog);
  SetPosition(TFormPosition::poOwnerFormCenter);
  SetClientSize(kPageWidth, 530);
  auto& Pages = Add(TControlKind::PageControl, "pcPage").SetAlign(TAlign::alClient);
  (void)Pages;
  DeclareGlobalPage();
  DeclareCADPage();
  DeclareDirectoriesPage();
  DeclareFontsPage();
  DeclareGeneralPage();
  auto& Row = Add(TControlKind::ButtonRow, "pnlButtons");
  Row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault();
  Row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(mrCancel).SetCancel();
  // Unlike OK and Cancel this button has no modal result, so applying leaves the dialog open.
  Row.Add(TControlKind::Button, "btnApply").SetCaption("Apply").SetEnabled(false);
  Find("btnApply").OnClick = [this](TControl&) {
    if (Dirty) Apply();
  };
  WatchChanges();
}

TOptionsDialog::~TOptionsDialog() = default;

// Returns whether something was applied while the dialog was open, not how it was closed: Apply
// followed by Cancel still gives true. The callback is set before ShowModal because Apply calls it
// from inside the modal loop.
bool TOptionsDialog::Execute(TCmdCADView* MainView, std::function<void()> RefreshProjectProperties) {
  auto Dialog = CreateForm<TOptionsDialog>(MainView);
  Dialog->OnRefreshProjectProperties = std::move(RefreshProjectProperties);
  Dialog->ShowModal();
  return Dialog->Changed;
}

// ---- declaring the pages ----------------------------------------------------------------------

TControl& TOptionsDialog::Page(const char* Name, const char* Caption) {
  return Find("pcPage").Add(TControlKind::TabSheet, Name).SetCaption(Caption);
}

// The defaults go into the controls and not into the settings, which wait for Apply. Filling runs
// under Loading to keep the controls' own events quiet. Change must therefore follow after Loading
// has returned, since it does nothing while a load is under way.
void TOptionsDialog::RestoreButton(TControl& Page, const char* Name, std::function<void()> Restore) {
  auto& Row = Page.Add(TControlKind::ButtonRow, std::string("pnl") + Name);
  Row.Add(TControlKind::Button, Name).SetCaption("Restore defaults").SetWidth(130).OnClick =
      [this, Restore = std::move(Restore)](TControl&) {
        Loading(Restore);
        Change();
      };
}

// Runs Fill with change tracking switched off. FLoading is a counter, so an inner call that ends
// brings it from 2 to 1 and the outer load stays protected. An exception lowers it as well before
// travelling on; otherwise later edits by the user would go unnoticed.
void TOptionsDialog::Loading(const std::function<void()>& Fill) {
  ++FLoading;
  try {
    Fill();
  } catch (...) {
    --FLoading;
    throw;
  }
  --FLoading;
}

TEditReal& TOptionsDialog::AddReal(TControl& Parent, const std::string& Name, const std::string& Caption) {
  auto& Edit = Parent.Add(TControlKind::Edit, Name).SetLabel(Caption).SetWidth(kFieldWidth);
  // The wrapper sits behind a unique_ptr, so the returned reference stays good when FReals grows.
  auto& R = *FReals.emplace_back(Name, std::make_unique<TEditReal>(Edit)).second;
  R.SigDP = 2;
  return R;
}

TColorBox& TOptionsDialog::AddColor(TControl& Parent, const std::string& Name, const std::string& Caption) {
  auto& Combo = Parent.Add(TControlKind::ComboBox, Name).SetLabel(Caption).SetWidth(150);
  auto& Box = *FColors.emplace_back(Name, std::make_unique<TColorBox>(Combo)).second;
  // WatchChanges passes over combo boxes, so a colour box has to report its changes here.
  Box.OnChange = [this](TControl&) { Change(); };
  return Box;
}

void TOptionsDialog::DeclareGlobalPage() {
  TControl& P = Page("tsMorvanta", "Global Settings");
  P.SetLayout(TLayoutStyle::lsGrid, 2);
  for (const auto& [Group, Caption] : kToolingGroups) {
    auto& G = P.Add(TControlKind::GroupBox, Group).SetCaption(Caption);
    // The outer two loops fix the order on the page, the inner one finds the row. The RX700 group
    // thus shows erEndToTabDist, erMaxBoxToBoxHoleDelta and erTabToTabDist in that order, although
    // kTooling lists the last two the other way round.
    for (const char* Name : kToolingOrder)
      for (const TToolingField& F : kTooling)
        if (std::string_view(F.Control) == Name && std::string_view(F.Group) == Group)
          AddReal(G, F.Control, F.Caption).Control().SetHint(F.Hint);
  }
  RestoreButton(P, "btnRestoreMorvanta", [this] { GetToolingSettings(true); });
}

void TOptionsDialog::DeclareCADPage() {
  TControl& P = Page("tsCAD", "CAD");
  auto& Top = P.Add(TControlKind::Panel, "pnlCADGroups").SetLayout(TLayoutStyle::lsHorizontal);
  auto& Cross = Top.Add(TControlKind::GroupBox, "gbCrosshairs").SetCaption("Crosshairs");
  // WatchChanges later wraps this handler and calls it before marking the change, so the length
  // edit is still switched on and off.
  Cross.Add(TControlKind::CheckBox, "cbFixedLength").SetCaption("Use Fixed Length").OnClick = [this](TControl& S) {
    Find("seCrosshairsLength").SetEnabled(S.Checked());
  };
  Cross.Add(TControlKind::SpinEdit, "seCrosshairsLength").SetLabel("Pixels:").SetWidth(80).SetRange(0, 9999);
  AddColor(Cross, "cbCrosshairs", "Color:");
  // Kept in one byte each: the edits offer no more than that holds.
  Cross.Add(TControlKind::SpinEdit, "seApertureSize").SetLabel("Aperture Size (Pixels):").SetWidth(80).SetRange(0, 255);
  Cross.Add(TControlKind::SpinEdit, "seTargetSize").SetLabel("Target Size (Pixels):").SetWidth(80).SetRange(0, 255);
  auto& Fence = Top.Add(TControlKind::GroupBox, "gbFence").SetCaption("Fence");
  Fence.Add(TControlKind::SpinEdit, "seFenceTrans").SetLabel("Transparency %:").SetWidth(80).SetRange(0, 100);
  AddColor(Fence, "cbFenceAllIn", "All In Color:");
  AddColor(Fence, "cbFenceAnyIn", "Any In Color:");
  AddColor(P, "cbCADBackground", "Background:");
  AddReal(P, "erGridSnap", "Grid Snap:");
  P.Add(TControlKind::CheckBox, "cbUseCurrentLayer").SetCaption("Place objects on current layer");
  // A click on the bare page takes the focus, so the edit that had it is left and its exit
  // handling can run.
  P.OnMouseDown = [&P](TControl&, TMouseButton, TShiftState, int, int) { P.SetFocus(); };
  // The grid snap needs its own call, because it is loaded with the values that depend on units
  // and not by GetCAD.
  RestoreButton(P, "btnRestoreCAD", [this] {
    GetCAD(true);
    GetGridSnap(true);
  });
}

void TOptionsDialog::DeclareDirectoriesPage() {
  TControl& P = Page("tsDirectories", "Directories");
  const struct {
    const char* Panel;
    const char* Edit;
    const char* Button;
    const char* Caption;
  } Rows[] = {{"pnlConfigurationsDir", "ebConfigurationsDir", "btnConfigurationsDir", "User Configurations:"},
              {"pnlExcelTemplate", "ebExcelTemplate", "btnExcelTemplate", "Excel Template:"},
              {"pnlScriptsDir", "ebScriptsDir", "btnScriptsDir", "User Scripts:"}};
  for (const auto& R : Rows) {
    auto& Row = P.Add(TControlKind::Panel, R.Panel).SetLayout(TLayoutStyle::lsHorizontal).SetLabel(R.Caption);
    Row.Add(TControlKind::Edit, R.Edit).SetWidth(340);
    Row.Add(TControlKind::Button, R.Button).SetCaption("...").SetWidth(30);
  }
  // The folder is asked for at the click, so browsing starts from the one in force then, not from
  // text typed into the edit and not yet applied.
  Find("btnConfigurationsDir").OnClick = [this](TControl&) {
    BrowseFolder("ebConfigurationsDir", "Configuration Browser", UserConfigDir());
  };
  Find("btnScriptsDir").OnClick = [this](TControl&) {
    BrowseFolder("ebScriptsDir", "Scripts Browser", UserScriptsDir());
  };
  Find("btnExcelTemplate").OnClick = [this](TControl&) { BrowseTemplate(); };
  RestoreButton(P, "btnRestoreDirectories", [this] { GetDirectories(true); });
}

void TOptionsDialog::DeclareFontsPage() {
  TControl& P = Page("tsFonts", "Fonts");
  P.SetLayout(TLayoutStyle::lsGrid, 2);
  for (const TFontGroup& G : kFontGroups) {
    const std::string Name = G.Name;
    auto& Box = P.Add(TControlKind::GroupBox, "gb" + Name + "Font").SetCaption(Name);
    auto& Combo = Box.Add(TControlKind::ComboBox, "cb" + Name + "Font").SetLabel("Font:").SetWidth(170);
    auto& Preview = Box.Add(TControlKind::Label, "lbl" + Name + "Preview").SetWidth(220).SetHeight(28);
    Preview.SetColor(clWindow);
    AddToIgnore("lbl" + Name + "Preview");
    auto& Font = *FFonts.emplace_back(Name, std::make_unique<TFontBox>(Combo, &Preview)).second;
    Font.OnChange = [this](TControl&) { Change(); };
    // The application font has no size member and gets no size edit. GetFontSizes and
    // ApplySettingsWithUnits make the same test, and without it they would look up an edit that
    // does not exist.
    if (G.Size) AddReal(Box, "er" + Name + "FontSize", "Size:");
  }
  RestoreButton(P, "btnRestoreFonts", [this] {
    GetFonts(true);
    GetFontSizes(true);
  });
}

void TOptionsDialog::DeclareGeneralPage() {
  TControl& P = Page("tsGeneral", "General");
  P.SetLayout(TLayoutStyle::lsGrid, 2);
  auto& Units = P.Add(TControlKind::RadioGroup, "rgUnits").SetCaption("Units");
  // The positions matter: loading, applying and the click handler below treat index 1 as imperial
  // and the rest as metric.
  Units.SetItems({"Metric", "Imperial"});
  Units.SetColumnsInGroup(2);
  // The unit is switched for the whole program at once, so that the length fields can be refilled
  // in it. They are refilled from the stored settings, which means that values typed but not
  // applied are replaced. DoClose takes the switch back if it was not applied. The test at the top
  // keeps a selection made by GetMorvanta from starting all this.
  Units.OnClick = [this](TControl& S) {
    if (FLoading) return;
    Change();
    SetUseImperial(S.ItemIndex() == 1);
    Loading([this] { GetSettingsWithUnits(false); });
  };
  auto& VRML = P.Add(TControlKind::GroupBox, "gbVRML").SetCaption("VRML");
  AddColor(VRML, "cbVRMLBackground", "Background:");
  VRML.Add(TControlKind::CheckBox, "cbGroundVisible").SetCaption("Ground Visible").OnClick = [this](TControl& S) {
    Find("cbGroundColor").SetEnabled(S.Checked());
  };
  AddColor(VRML, "cbGroundColor", "Ground:");
  auto& Names = P.Add(TControlKind::GroupBox, "gbFrameNames").SetCaption("Frame names");
  for (const TFrameNameField& F : kFrameNames)
    Names.Add(TControlKind::Edit, F.Control).SetLabel(F.Caption).SetWidth(kFieldWidth);
  auto& Other = P.Add(TControlKind::GroupBox, "gbOther").SetCaption("Other");
  Other.Add(TControlKind::CheckBox, "cbElevationViewRef").SetCaption("Draw elevation reference");
  Other.Add(TControlKind::CheckBox, "cbFrameViewRef").SetCaption("Draw frame view reference");
  Other.Add(TControlKind::CheckBox, "cbSuppressDimples").SetCaption("Suppress dimples");
  Other.Add(TControlKind::CheckBox, "cbUseUnicodeMachineFiles").SetCaption("Use unicode machine files");
  RestoreButton(P, "btnRestoreGeneral", [this] { GetMorvanta(true); });
}

// Every edit, spin edit and check box marks the dialog changed; colour and font boxes do so
// through their own events.
void TOptionsDialog::WatchChanges() {
  for (TControl* C : AllControls()) {
    // The unit group calls Change in its own click handler.
    if (C->Name() == "rgUnits") continue;
    switch (C->Kind()) {
      case TControlKind::Edit:
      case TControlKind::SpinEdit: {
        // The earlier handler is copied into the wrapper and runs first, so behaviour attached
        // while the pages were declared is kept. Assigning OnChange or OnClick on such a control
        // after this point would replace the wrapper and lose the change tracking.
        auto Previous = C->OnChange;
        C->OnChange = [this, Previous](TControl& S) {
          if (Previous) Previous(S);
          Change();
        };
        break;
      }
      case TControlKind::CheckBox: {
        auto Previous = C->OnClick;
        C->OnClick = [this, Previous](TControl& S) {
          if (Previous) Previous(S);
          Change();
        };
        break;
      }
      default: break;
    }
  }
  // Leaving the edit rounds it to a whole percent: 49.6 becomes 50, and 12.5 becomes 13 because
  // halves go away from zero.
  Find("seFenceTrans").OnExit = [](TControl& S) { S.SetValue(std::round(S.Value())); };
}

// Dirty and the Apply button move together: both are set here, and both are cleared by Get and
// Apply.
void TOptionsDialog::Change() {
  if (FLoading) return;  // values the dialog loads itself are no edits
  SetApplyEnabled(true);
  Dirty = true;
}

void TOptionsDialog::SetApplyEnabled(bool Value) { Find("btnApply").SetEnabled(Value); }

// Looks the wrapper up by its exact control name. A name without an entry throws, so a mismatch
// between the tables and the pages shows at the first load and not as a silently skipped value.
// ColorBox and FontBox work the same way.
TEditReal& TOptionsDialog::Real(const std::string& Name) const {
  for (const auto& [N, R] : FReals)
    if (N == Name) return *R;
  throw EControlNotFound(Name);
}

TColorBox& TOptionsDialog::ColorBox(const std::string& Name) const {
  for (const auto& [N, B] : FColors)
    if (N == Name) return *B;
  throw EControlNotFound(Name);
}

TFontBox& TOptionsDialog::FontBox(const std::string& Name) const {
  for (const auto& [N, B] : FFonts)
    if (N == Name) return *B;
  throw EControlNotFound(Name);
}

// ---- life of the dialog -----------------------------------------------------------------------

void TOptionsDialog::FormCreate() {
  Dirty = false;
  Changed = false;
  // Remembers the unit in force before the user can switch it; DoClose returns to this one.
  OldUseImperial = UseImperial();
  for (const auto& [N, R] : FReals) R->Loaded();
  TInternationalForm::FormCreate();
}

void TOptionsDialog::DoShow() {
  Find("pcPage").SetActivePageIndex(0);
  Get(false);
  TInternationalForm::DoShow();
}

// OK with nothing changed takes the second branch along with Cancel. That branch does no harm
// after an earlier Apply, because Apply moves OldUseImperial to the applied unit. Switching from
// metric to imperial and cancelling gives metric again; with Apply in between, imperial stays. The
// view's bitmap is refreshed in both cases.
void TOptionsDialog::DoClose(TCloseAction& Action) {
  if (Dirty && ModalResult() == mrOk)
    Apply();
  else
    SetUseImperial(OldUseImperial);  // a unit switch not applied is taken back
  if (FMainView) FMainView->UpdateStaticBMP();
  TInternationalForm::DoClose(Action);
}

// ---- loading the pages ------------------------------------------------------------------------

void TOptionsDialog::Get(bool RestoreDefaults) {
  Dirty = false;
  SetApplyEnabled(false);
  Loading([&] {
    GetCAD(RestoreDefaults);
    GetDirectories(RestoreDefaults);
    GetFonts(RestoreDefaults);
    GetMorvanta(RestoreDefaults);
    GetSettingsWithUnits(RestoreDefaults);
  });
}

// Gathers the loaders whose numbers appear in real-number edits, so that the unit switch can
// refresh these alone and leave colours, folders and names as the user has them.
void TOptionsDialog::GetSettingsWithUnits(bool RestoreDefaults) {
  GetToolingSettings(RestoreDefaults);
  GetFontSizes(RestoreDefaults);
  GetGridSnap(RestoreDefaults);
}

void TOptionsDialog::GetToolingSettings(bool Restore) {
  for (const TToolingField& F : kTooling)
    Real(F.Control).SetValue(static_cast<float>(Restore ? F.Default : EnvironmentOptions().*F.Value));
}

void TOptionsDialog::GetFontSizes(bool Restore) {
  for (const TFontGroup& G : kFontGroups)
    if (G.Size)
      Real(std::string("er") + G.Name + "FontSize")
          .SetValue(static_cast<float>(Restore ? G.RestoreSize : EnvironmentOptions().*G.Size));
}

void TOptionsDialog::GetGridSnap(bool Restore) {
  // Without a view there is no snap value to read, so the field shows 100, the same as the
  // default.
  Real("erGridSnap").SetValue(static_cast<float>(Restore || !FMainView ? 100 : FMainView->SnapValue));
}

void TOptionsDialog::GetCAD(bool Restore) {
  const TUtf8Ini& Ini = SystemIni();
  // Both helpers give the default back without reading the file when restoring, so each default is
  // written once, at its call.
  auto Bool = [&](const char* S, const char* K, bool D) { return Restore ? D : Ini.ReadBool(S, K, D); };
  auto Int = [&](const char* S, const char* K, int D) { return Restore ? D : Ini.ReadInteger(S, K, D); };
  Find("cbFixedLength").SetChecked(Bool("Crosshairs", "Short", true));
  // Set directly, so that the state is right whether or not SetChecked runs the click handler.
  Find("seCrosshairsLength").SetEnabled(Find("cbFixedLength").Checked());
  Find("seCrosshairsLength").SetValue(Int("Crosshairs", "Length", 50));
  ColorBox("cbCrosshairs").SetSelected(ReadColor("Crosshairs", "Color", "clBlack", Restore));
  Find("seApertureSize").SetValue(Int("Crosshairs", "Aperture", 10));
  Find("seTargetSize").SetValue(Int("Crosshairs", "Target", 3));
  Find("seFenceTrans").SetValue(Int("Fence", "Transparency", 50));
  ColorBox("cbFenceAllIn").SetSelected(ReadColor("Fence", "All in color", "clBlue", Restore));
  ColorBox("cbFenceAnyIn").SetSelected(ReadColor("Fence", "Any in color", "clGreen", Restore));
  ColorBox("cbCADBackground").SetSelected(ReadColor("Colors", "CAD Background", "clWhite", Restore));
  Find("cbUseCurrentLayer").SetChecked(Bool("LayerManagement", "UseCurrent", false));
}

void TOptionsDialog::GetDirectories(bool Restore) {
  if (Restore) {
    const std::string Configs = UserDataDir() + "User Defined Configurations/";
    // The default folder is created already at this point, before Apply, since CheckFolder turns
    // down a folder that does not exist.
    sys::ForceDirectories(Configs);
    Find("ebConfigurationsDir").SetText(Configs);
    Find("ebExcelTemplate").SetText(AppDir() + "Excel Templates/Sample.xlsx");
    Find("ebScriptsDir").SetText(UserDataDir() + "UserDefinedScripts/");
  } else {
    Find("ebConfigurationsDir").SetText(UserConfigDir());
    Find("ebExcelTemplate").SetText(ProgramSettings().ExcelTemplate);
    Find("ebScriptsDir").SetText(UserScriptsDir());
  }
}

void TOptionsDialog::GetFonts(bool Restore) {
  for (const TFontGroup& G : kFontGroups) {
    // The string_view compares the characters; comparing the bare pointer with the literal would
    // compare addresses.
    const std::string Restored = std::string_view(G.Name) == "Application" ? "Microsoft Sans Serif" : "Arial";
    FontBox(G.Name).SetFontName(Restore ? Restored : ProgramSettings().*G.Font);
  }
}

void TOptionsDialog::GetMorvanta(bool Restore) {
  const TUtf8Ini& Ini = SystemIni();
  auto Bool = [&](const char* S, const char* K, bool D) { return Restore ? D : Ini.ReadBool(S, K, D); };
  // Restoring defaults leaves the choice of units alone. Changing it would also have to switch the
  // program and refill the length fields.
  if (!Restore) Find("rgUnits").SetItemIndex(UseImperial() ? 1 : 0);
  ColorBox("cbVRMLBackground").SetSelected(ReadColor("Colors", "VRML Background", "$002a4d7d", Restore));
  Find("cbGroundVisible").SetChecked(Bool("Misc", "VRML Ground Visible", true));
  Find("cbGroundColor").SetEnabled(Find("cbGroundVisible").Checked());
  ColorBox("cbGroundColor").SetSelected(ReadColor("Colors", "VRML Ground", "clGray", Restore));
  for (const TFrameNameField& F : kFrameNames)
    Find(F.Control).SetText(Restore ? std::string(F.Default) : *PrefixTargets(F.Key).front());
  Find("cbElevationViewRef").SetChecked(Bool("Misc", "ElevationViewRef", true));
  Find("cbFrameViewRef").SetChecked(Restore ? true : EnvironmentOptions().FrameViewRef);
  Find("cbSuppressDimples").SetChecked(Restore ? false : EnvironmentOptions().SuppressDimples);
  Find("cbUseUnicodeMachineFiles").SetChecked(Restore ? true : EnvironmentOptions().UseUnicodeMachineFiles);
}

// ---- applying ---------------------------------------------------------------------------------

void TOptionsDialog::Apply() {
  Changed = true;
  Dirty = false;
  SetApplyEnabled(false);
  ApplyMorvanta();
  ApplySettingsWithUnits();
  ApplyCAD();
  ApplyDirectories();
  ApplyFonts();
  OldUseImperial = UseImperial();
}

void TOptionsDialog::ApplyMorvanta() {
  TUtf8Ini& Ini = SystemIni();
  TEnvironmentOptions& E = EnvironmentOptions();
  // Stored first, because the treatment of frame names further down depends on the new choice.
  E.UseUnicodeMachineFiles = Find("cbUseUnicodeMachineFiles").Checked();
  Ini.WriteBool("Misc", "UseUnicodeMachineFiles", E.UseUnicodeMachineFiles);
  const bool Imperial = Find("rgUnits").ItemIndex() == 1;
  Ini.WriteBool("Units", "Imperial", Imperial);
  SetUseImperial(Imperial);
  // Called after the unit is set, so the refresh already sees the new one.
  if (OnRefreshProjectProperties) OnRefreshProjectProperties();
  const TColor VRMLBackground = ColorBox("cbVRMLBackground").Selected();
  ProgramSettings().VRMLBackground = ColorToString(VRMLBackground);
  Ini.WriteString("Colors", "VRML Background", ColorToString(VRMLBackground));
  Ini.WriteString("Colors", "VRML Ground", ColorToString(ColorBox("cbGroundColor").Selected()));
  Ini.WriteBool("Misc", "VRML Ground Visible", Find("cbGroundVisible").Checked());
  // Writes back the value just read, or 10 when there is none, so the key is present in the file
  // afterwards and an existing value is kept.
  Ini.WriteFloat("frmMain", "AutoTripDist", Ini.ReadFloat("frmMain", "AutoTripDist", 10));
  E.FrameViewRef = Find("cbFrameViewRef").Checked();
  Ini.WriteBool("Misc", "FrameViewRef", E.FrameViewRef);
  E.SuppressDimples = Find("cbSuppressDimples").Checked();
  Ini.WriteBool("Misc", "Suppress Dimples", E.SuppressDimples);
  // Without unicode machine files the names are reduced to ASCII in the edits themselves. This has
  // to come before the next loop, which reads the edits, so that the user, the ini file and the
  // program-wide prefixes get the same text.
  if (!E.UseUnicodeMachineFiles)
    for (const TFrameNameField& F : kFrameNames) {
      TControl& Edit = Find(F.Control);
      Edit.SetText(AnsiToUtf8(EnforceAscii(Edit.Text(), true)));
    }
  for (const TFrameNameField& F : kFrameNames) {
    const std::string& Text = Find(F.Control).Text();
    Ini.WriteString("FrameNames", F.Key, Text);
    for (std::string* Target : PrefixTargets(F.Key)) *Target = Text;
  }
  Ini.WriteBool("Misc", "ElevationViewRef", Find("cbElevationViewRef").Checked());
}

// A field still showing the stored value keeps that value: feet and inches show lengths to a
// sixteenth of an inch, and reading the text back would move every distance by the rounding.
bool TOptionsDialog::Edited(const std::string& Name, double Stored, double& Value) const {
  TEditReal& R = Real(Name);
  // False means that Value was not touched, so a caller may use it just after true. Invalid text
  // also gives false, and the stored setting stays as it was.
  if (R.Control().Text() == R.ValueToStr(static_cast<float>(Stored))) return false;
  if (!R.Valid()) return false;
  Value = R.Value();
  return true;
}

void TOptionsDialog::ApplySettingsWithUnits() {
  TEnvironmentOptions& E = EnvironmentOptions();
  double V = 0;
  for (const TToolingField& F : kTooling)
    if (Edited(F.Control, E.*F.Value, V)) E.*F.Value = V;
  for (const TFontGroup& G : kFontGroups)
    if (G.Size && Edited(std::string("er") + G.Name + "FontSize", E.*G.Size, V))
      E.*G.Size = static_cast<int>(std::lround(V));
  if (FMainView && Edited("erGridSnap", FMainView->SnapValue, V)) FMainView->SnapValue = V;
}

void TOptionsDialog::ApplyCAD() {
  TUtf8Ini& Ini = SystemIni();
  // Null when there is no view or the view has no crosshairs. The ini file is written in either
  // case, and the live object is updated where there is one.
  TCrossHairs* Cross = FMainView ? FMainView->CrossHairs.get() : nullptr;
  const bool Short = Find("cbFixedLength").Checked();
  Ini.WriteBool("Crosshairs", "Short", Short);
  if (Cross) Cross->Short = Short;
  const int Length = static_cast<int>(Find("seCrosshairsLength").Value());
  // A negative length is not stored; the edit goes back to the length of the live crosshairs if
  // there are some.
  if (Length < 0) {
    if (Cross) Find("seCrosshairsLength").SetValue(Cross->Length);
  } else {
    Ini.WriteInteger("Crosshairs", "Length", Length);
    if (Cross) Cross->Length = Length;
  }
  // The range of 0 to 255 given to both edits in DeclareCADPage is what makes these casts to one
  // byte fit. Widening it there would need a wider type here.
  const auto Aperture = static_cast<std::uint8_t>(Find("seApertureSize").Value());
  const auto Target = static_cast<std::uint8_t>(Find("seTargetSize").Value());
  CrosshairSizes().Aperture = Aperture;
  CrosshairSizes().Target = Target;
  Ini.WriteInteger("Crosshairs", "Aperture", Aperture);
  Ini.WriteInteger("Crosshairs", "Target", Target);
  const TColor CrossColor = ColorBox("cbCrosshairs").Selected();
  Ini.WriteString("Crosshairs", "Color", ColorToString(CrossColor));
  if (Cross) {
    Cross->AperturePixels = Aperture;
    Cross->TargetSize = Target;
    Cross->Color = CrossColor;
  }
  // Rounded here too, since the exit handler acts when the edit is left and applying may come
  // before that.
  const int Transparency = static_cast<int>(std::lround(Find("seFenceTrans").Value()));
  Ini.WriteInteger("Fence", "Transparency", Transparency);
  Ini.WriteString("Fence", "All in color", ColorToString(ColorBox("cbFenceAllIn").Selected()));
  Ini.WriteString("Fence", "Any in color", ColorToString(ColorBox("cbFenceAnyIn").Selected()));
  if (FMainView && FMainView->DrawArea) {
    FMainView->DrawArea->FenceTransparency = Transparency;
    FMainView->DrawArea->AllInFenceColor = ColorBox("cbFenceAllIn").Selected();
    FMainView->DrawArea->AnyInFenceColor = ColorBox("cbFenceAnyIn").Selected();
  }
  const std::string Background = ColorToString(ColorBox("cbCADBackground").Selected());
  Ini.WriteString("Colors", "CAD Background", Background);
  ProgramSettings().CADBackground = Background;
  if (FMainView) {
    Ini.WriteFloat("Misc", "SnapValue", FMainView->SnapValue);
    // A grid size of 0 stays 0, while another size follows the snap value: with a snap of 50, a
    // grid of 100 becomes 50. ApplySettingsWithUnits has already brought the snap value up to
    // date.
    if (FMainView->GridSize != 0) FMainView->GridSize = FMainView->SnapValue;
  }
  Layers().UseCurrentLayer = Find("cbUseCurrentLayer").Checked();
  Ini.WriteBool("LayerManagement", "UseCurrent", Layers().UseCurrentLayer);
}

// On success the edit gets the path with a trailing delimiter, so callers can compare it with the
// folder in use. On failure the user is told, the edit goes back to Current and the result is
// false. The message is built before the text is replaced, as it quotes what was typed.
bool TOptionsDialog::CheckFolder(const char* Edit, const std::string& Current) {
  TControl& E = Find(Edit);
  const std::string Dir = sys::IncludeTrailingPathDelimiter(E.Text());
  // Empty text is refused by itself, whatever path adding a delimiter would make of it.
  if (!E.Text().empty() && sys::DirectoryExists(Dir)) {
    E.SetText(Dir);
    return true;
  }
  MessageDlg(FormatText(Translate("The directory \"%0:s\" does not exist. It has been reverted to \"%1:s\""),
                        {E.Text(), Current}),
             TMsgDlgType::mtError, mbOK);
  E.SetText(Current);
  return false;
}

void TOptionsDialog::ApplyDirectories() {
  TUtf8Ini& Ini = SystemIni();
  if (CheckFolder("ebConfigurationsDir", UserConfigDir())) {
    const std::string Dir = Find("ebConfigurationsDir").Text();
    // An unchanged folder skips the write and the update of the machine files. When it has
    // changed, SetUserConfigDir comes before UpdateMachineFiles, so the update runs with the new
    // folder in place.
    if (Dir != UserConfigDir()) {
      Ini.WriteString("Directories", "UserDefinedConfigurations", Dir);
      SetUserConfigDir(Dir);
      UpdateMachineFiles();
    }
  }
  // Copied before the write below, so the comparison is with the folder that was in use until now.
  const std::string Scripts = UserScriptsDir();
  if (CheckFolder("ebScriptsDir", Scripts) && Find("ebScriptsDir").Text() != Scripts) {
    Ini.WriteString("Directories", "Scripts", Find("ebScriptsDir").Text());
    // A new manager scans the new folder.
    AppState().ScriptManager.reset();
    // The reset above ends the old manager before this one is built; the assignment alone would
    // have both alive for a moment. UserScriptsDir() is asked again here, after the ini write,
    // since Scripts still holds the old folder.
    AppState().ScriptManager =
        std::make_unique<TScriptManager>(TScriptManager::DefaultProgramFolder(), UserScriptsDir());
  }
  TControl& Template = Find("ebExcelTemplate");
  // Unlike the two folders the template may be left empty, and that is stored as it is.
  if (Template.Text().empty() || sys::FileExists(Template.Text())) {
    Ini.WriteString("Directories", "Excel Template", Template.Text());
    ProgramSettings().ExcelTemplate = Template.Text();
  } else {
    MessageDlg(FormatText(Translate("The excel template \"%0:s\" does not exist. It has been reverted to \"%1:s\""),
                          {Template.Text(), ProgramSettings().ExcelTemplate}),
               TMsgDlgType::mtError, mbOK);
    Template.SetText(ProgramSettings().ExcelTemplate);
  }
}

void TOptionsDialog::ApplyFonts() {
  TProgramSettings& P = ProgramSettings();
  P.PlanFont = FontBox("Plan").FontName();
  P.FrameFont = FontBox("Build").FontName();
  P.FeatureFont = FontBox("Feature").FontName();
  // The size comes from the environment options, which ApplySettingsWithUnits has updated by now.
  if (FMainView) {
    FMainView->SetFont(P.PlanFont);
    FMainView->SetFontSize(EnvironmentOptions().PlanFontSize);
  }
  const std::string Application = FontBox("Application").FontName();
  // Compared first, so the restart message appears when the application font really differs and
  // not at each Apply.
  if (Application != P.ApplicationFont) {
    P.ApplicationFont = Application;
    SetApplicationFontName(Application);
    MessageDlg(Translate("You will need to restart the program before these changes will be applied"),
               TMsgDlgType::mtInformation, mbOK);
  }
}

// ---- browsing ---------------------------------------------------------------------------------

void TOptionsDialog::BrowseFolder(const char* Edit, const char* Title, const std::string& Start) {
  std::string Folder = Start;
  if (!SelectFolder(Translate(Title), Folder)) return;
  Find(Edit).SetText(sys::IncludeTrailingPathDelimiter(Folder));
  Change();
}

void TOptionsDialog::BrowseTemplate() {
  TFileRequest Request;
  Request.Title = Translate("Excel template browser");
  // The dialog opens in the folder of the stored template; with no template set the path is empty
  // and so is the starting folder.
  Request.InitialDir = std::filesystem::path(ProgramSettings().ExcelTemplate).parent_path().string();
  Request.Filter = "Excel (.xlsx)|*.xlsx";
  if (!ExecuteFileDialog(Request)) return;
  // The setting itself changes only when the dialog is applied.
  Find("ebExcelTemplate").SetText(Request.FileName);
  Change();
}
