#include "PlanProperties.h"

#include "ConfigPanel.h"
#include "EditReal.h"
#include "Plotwell/Entities.h"
#include "ScriptDialogProcs.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "framing/Script.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "parser/MorvantaTypes.h"
#include "project/Plan.h"
#include "scripting/ApplicationState.h"
#include "scripting/ScriptManager.h"

using namespace gui;

namespace {

void AddLabel(TControl& Parent, const std::string& Name, const std::string& Text, int Left, int Top, int Width) {
  Parent.Add(TControlKind::Label, Name).SetCaption(Text).SetBounds(Left, Top, Width, 18);
}

std::string LengthText(double Millimetres) {
  return UseImperial() ? MMToImpStr(Millimetres) : FixedText(Millimetres / 1000, 3) + " m";
}

bool IsWallPlan(const TPlan& P) { return P.Kind() == pkWall || P.Kind() == pkWallExt; }

constexpr int kInspectorPages = 2;  // the script's pages follow "General" and "Configuration"

}  // namespace

TdlgPlan::TdlgPlan() : TdlgTabbed("dlgPlan", "Plan Properties") {
  SetClientSize(410, 600);
  DeclareGeneralPage();
  DeclareConfigurationPage();
  TControl& Bottom = Add(TControlKind::Panel, "pnlScript").SetAlign(TAlign::alBottom).SetHeight(62);
  Bottom.SetLayout(TLayoutStyle::lsAbsolute);
  TControl& Group =
      Bottom.Add(TControlKind::GroupBox, "gbPlanScript").SetCaption("Plan Script").SetBounds(8, 2, 344, 56);
  Group.SetLayout(TLayoutStyle::lsAbsolute);
  Group.Add(TControlKind::ComboBox, "cbScript")
      .SetComboStyle(TComboStyle::csDropDownList)
      .SetHint("Select frame script")
      .SetBounds(10, 22, 230, 24);
  Group.Add(TControlKind::Button, "btnExecute").SetCaption("Execute").SetHint("Build frame").SetBounds(250, 21, 84, 26);
  Find("cbScript").OnChange = [this](TControl&) { ScriptChange(); };
  Find("btnExecute").OnClick = [this](TControl&) { ExecuteClick(); };
  PageControl().OnChange = [this](TControl&) { PageChange(); };
  OnActivate = [this](TControl&) { FormActivate(); };
}

TdlgPlan::~TdlgPlan() = default;

void TdlgPlan::DeclareGeneralPage() {
  TControl& Main = MainPage().SetLayout(TLayoutStyle::lsAbsolute);
  AddLabel(Main, "lblName", "Name:", 12, 17, 60);
  Main.Add(TControlKind::Edit, "ebName").SetBounds(76, 14, 260, 24);
  TControl& Setup = Main.Add(TControlKind::GroupBox, "gbSetup")
                        .SetCaption("Setup")
                        .SetLayout(TLayoutStyle::lsAbsolute)
                        .SetBounds(12, 48, 324, 84);
  AddLabel(Setup, "lblElevation", "Elevation:", 10, 27, 90);
  FElevation = std::make_unique<TEditReal>(Setup.Add(TControlKind::Edit, "erElevation").SetBounds(104, 24, 120, 24));
  FElevation->Min = -50000;
  FElevation->Max = 50000;
  FElevation->SigDP = 2;
  Setup.Add(TControlKind::CheckBox, "cbSuppressID").SetCaption("Suppress ID #'s").SetBounds(10, 54, 200, 20);
  TControl& Summary = Main.Add(TControlKind::GroupBox, "gbMaterial")
                          .SetCaption("Material Summary")
                          .SetLayout(TLayoutStyle::lsAbsolute)
                          .SetBounds(12, 142, 324, 136);
  AddLabel(Summary, "lblMaterialUsage", "Material Usage:", 10, 22, 110);
  AddLabel(Summary, "lblInternal", "Internal", 124, 22, 90);
  AddLabel(Summary, "lblExternal", "External", 220, 22, 90);
  const char* Rows[][3] = {{"lblPlate", "Plate:", "MaterialPlate"},
                           {"lblStud", "Stud:", "MaterialStud"},
                           {"lblFastenersCaption", "Fasteners:", "Fasteners"}};
  int Top = 48;
  for (const auto& Row : Rows) {
    AddLabel(Summary, Row[0], Row[1], 10, Top, 110);
    AddLabel(Summary, std::string("lbl") + Row[2], "", 124, Top, 90);
    AddLabel(Summary, std::string("lblExt") + Row[2], "", 220, Top, 90);
    Top += 26;
  }
  WatchChanges(Main);
  Find("cbSuppressID").OnClick = [this](TControl& Sender) {
    if (FReading) return;
    SuppressIDClicked = true;
    Change(Sender);
  };
}

void TdlgPlan::DeclareConfigurationPage() {
  TControl& Page = PageControl()
                       .Add(TControlKind::TabSheet, "tsConfiguration")
                       .SetCaption("Configuration")
                       .SetLayout(TLayoutStyle::lsAbsolute);
  TControl& Inner = Page.Add(TControlKind::PageControl, "pcConfiguration")
                        .SetBounds(4, 4, TConfigPanel::PanelWidth + 12, TConfigPanel::PanelHeight + 56);
  TControl& Int = Inner.Add(TControlKind::TabSheet, "tsInternal").SetCaption("Internal Wall").SetTag(0);
  TControl& Ext = Inner.Add(TControlKind::TabSheet, "tsExternal").SetCaption("External Wall").SetTag(1);
  FPanel = std::make_unique<TConfigPanel>(Int, "", 0, "cbUseProjectsConfig", "Use Projects Configuration");
  FPanelExt = std::make_unique<TConfigPanel>(Ext, "Ext", 1, "cbUseProjectsExtConfig", "Use Projects Configuration");
  for (const bool External : {false, true}) {
    TConfigPanel& P = Panel(External);
    P.OnChange = [this] { Change(*this); };
    P.OnOptionsClosed = [this] {
      FPanel->RefillViewer();
      FPanelExt->RefillViewer();
    };
    P.OwnerBox()->OnClick = [this, External](TControl&) {
      if (!FReading) UseProjectsClick(External);
    };
  }
}

bool TdlgPlan::Execute(TPlan& Plan) {
  auto Dialog = CreateForm<TdlgPlan>();
  Dialog->RefObject = &Plan;
  Dialog->ShowModal();
  return Dialog->Changed;
}

void TdlgPlan::FormCreate() {
  for (const bool External : {false, true})
    for (const std::string& Name : Panel(External).UntranslatedNames()) AddToIgnore(Name);
  AddToIgnore("cbScript");
  TdlgTabbed::FormCreate();
  PageControl().SetActivePageIndex(0);
}

void TdlgPlan::BuildList() {
  TdlgTabbed::BuildList();
  FPanel->FillConfigList();
  FPanelExt->FillConfigList();
}

void TdlgPlan::DoShow() {
  if (FRunningScript) {  // back after the plan script ran: the same showing, edits kept
    TInternationalForm::DoShow();
    return;
  }
  FActivated = false;
  TdlgTabbed::DoShow();
  FElevation->Loaded();
}

// Once per showing (the choosers and the options dialog activate it again when they close).
void TdlgPlan::FormActivate() {
  if (FActivated) return;
  FActivated = true;
  if (!AppState().ActivePlan) throw EMorvantaException(Translate("No global current plan set"));
  FActivePlan = AppState().ActivePlan;
  TControl& List = Find("cbScript");
  const bool Any = !FActivePlan->Scripts().empty();
  List.SetEnabled(Any);
  Find("btnExecute").SetEnabled(Any);
  if (!Any) {
    List.SetItems({Translate("No plan scripts found")});
    List.SetItemIndex(0);
    return;
  }
  SetCaption(FormatText("%s - %s", {Caption(), Plan().Text}));
  try {
    LoadScripts();
  } catch (...) {
    List.SetItemIndex(-1);
    HandleException();
  }
}

std::unique_ptr<TScriptDialogProcs> TdlgPlan::NewScriptProcs(TScript* Script) {
  return std::make_unique<TScriptDialogProcs>(
      Script, [this](TControl&) { PageChange(); }, [this]() -> TControl& { return PageControl(); },
      [this](bool Value) {
        Dirty = Value;
        if (Value) SetApplyEnabled(true);
      });
}

void TdlgPlan::LoadScripts() {
  TControl& List = Find("cbScript");
  TPlan::TPlanScripts& Scripts = FActivePlan->Scripts();
  std::vector<std::string> Names;
  for (const auto& Entry : Scripts) Names.push_back(Entry.first);
  List.SetItems(Names);
  List.SetItemIndex(-1);
  if (!FActivePlan->ActiveScript) FActivePlan->ActiveScript = Scripts.front().second.get();
  TScript& Script = *FActivePlan->ActiveScript;
  FScriptProcs = NewScriptProcs(&Script);
  bool LoadDefaults = false;
  if (Script.Name != "<new>") {
    const TScriptManager* M = FrameScriptManager();
    if (!M || !M->HasScript(Script.Name)) return ShowScriptNotFound(Script.Name);
  } else {
    for (const auto& [Name, Record] : Scripts)
      if (Record.get() == &Script) Script.Name = Name;
    LoadDefaults = true;
  }
  if (!OpenScript(Script, LoadDefaults)) return;
  List.SetItemIndex(List.IndexOfItem(Script.Name));
  if (LoadDefaults && Script.Builder) Script.Builder->GetDefaults(Script);
}

bool TdlgPlan::OpenScript(TScript& Script, bool AutoConfigure) {
  return OpenScriptPages(Script, AutoConfigure, FScriptProcs.get(), *this);
}

void TdlgPlan::CloseScript() {
  if (TScriptManager* M = FrameScriptManager()) M->CloseScript();
}

void TdlgPlan::RemoveInspectorPages() {
  FScriptProcs.reset();
  TControl& Pages = PageControl();
  if (Pages.ActivePageIndex() >= kInspectorPages) Pages.SetActivePageIndex(0);
  while (Pages.ChildCount() > kInspectorPages) Pages.Remove(Pages.Child(Pages.ChildCount() - 1));
}

void TdlgPlan::ScriptChange() {
  const std::string Name = Find("cbScript").Text();
  if (!FActivePlan || Name.empty() || (FActivePlan->ActiveScript && Name == FActivePlan->ActiveScript->Name)) return;
  TScript* Chosen = nullptr;
  for (const auto& [Listed, Record] : FActivePlan->Scripts())
    if (Listed == Name) Chosen = Record.get();
  if (!Chosen) return;
  RemoveInspectorPages();
  CloseScript();
  FActivePlan->ActiveScript = Chosen;
  FActivePlan->Dirty = true;
  // A script chosen for the first time starts from its saved defaults; one chosen before keeps
  // the settings it was given.
  const bool First = Chosen->Name == "<new>";
  Chosen->Name = Name;
  FScriptProcs = NewScriptProcs(Chosen);
  if (OpenScript(*Chosen, First) && First && Chosen->Builder) Chosen->Builder->GetDefaults(*Chosen);
  Change(*this);
}

// The dialog steps aside while the plan script works on the plan, then comes back with the
// user's pending edits.
void TdlgPlan::ExecuteClick() {
  TScript* Script = FActivePlan ? FActivePlan->ActiveScript : nullptr;
  if (!Script) return;
  FRunningScript = true;
  Hide();
  std::exception_ptr Failure;
  try {
    Script->Run("Build");
  } catch (...) {
    Failure = std::current_exception();
  }
  // The plan's view shows what the script placed.
  if (TPlan* P = AppState().ActivePlan)
    if (IOwnsEntities* Owner = P->Drawing().Owner())
      if (IMessageWindow* Window = Owner->GetHandle()) Window->SendMessage(wmEntityInserted, 0, 0);
  Show();
  FRunningScript = false;
  if (Failure) HandleException(Failure);
}

void TdlgPlan::PageChange() {
  if (!FScriptProcs) return;
  const TControl* Page = PageControl().ActivePage();
  for (const auto& Sheet : FScriptProcs->Sheets()) {
    if (&Sheet->Sheet() != Page) continue;
    if (Sheet->UseCombo()) Sheet->FocusCombo();
    if (Sheet->btnDefaults) Sheet->btnDefaults->SetEnabled(Sheet->GetCurrentObject() != nullptr);
  }
}

void TdlgPlan::DoClose(TCloseAction& action) {
  CloseScript();
  FScriptProcs.reset();
  TdlgTabbed::DoClose(action);
}

void TdlgPlan::Get() {
  TPlan& P = Plan();
  FReading = true;
  Find("ebName").SetText(P.Text);
  OwnerBox(false).SetChecked(P.UsingProjectsConfig());
  OwnerBox(true).SetChecked(P.UsingProjectsExtConfig());
  FElevation->SetValue(float(P.Elevation));
  Find("cbSuppressID").SetChecked(P.GetSuppressID());
  ShowMaterial();
  const bool Wall = IsWallPlan(P);
  if (const TConfiguration* C = P.GetConfiguration()) FPanel->Show(*C);
  Find("pcConfiguration").SetActivePageIndex(0);
  Find("tsExternal").SetTabVisible(Wall);
  if (Wall) {
    if (const TConfiguration* C = P.GetExtConfiguration()) FPanelExt->Show(*C);
  }
  const char* MainCaption = P.Kind() == pkRoof       ? "Roof"
                            : P.Kind() == pkSubFloor ? "Subfloor"
                            : P.Kind() == pkMisc     ? "Miscellaneous"
                                                     : "Internal Wall";
  Find("tsInternal").SetCaption(Translate(MainCaption));
  UpdateEnabledComponents();
  FReading = false;
  SuppressIDClicked = false;
  TdlgTabbed::Get();
}

void TdlgPlan::ShowMaterial() {
  TPlan& P = Plan();
  const bool Wall = IsWallPlan(P);
  const auto Show = [&](const std::string& Prefix, std::uint8_t Kind) {
    Find("lbl" + Prefix + "MaterialPlate").SetCaption(LengthText(P.TallyMaterial(Kind, true)));
    Find("lbl" + Prefix + "MaterialStud").SetCaption(LengthText(P.TallyMaterial(Kind, false)));
    Find("lbl" + Prefix + "Fasteners").SetCaption(std::to_string(P.TallyFasteners(Kind)));
  };
  Show("", P.Kind() == pkWallExt ? std::uint8_t(pkWall) : P.Kind());
  if (Wall) Show("Ext", pkWallExt);
  for (const char* Name : {"lblMaterialUsage", "lblInternal", "lblExternal", "lblExtMaterialPlate",
                           "lblExtMaterialStud", "lblExtFasteners"})
    Find(Name).SetVisible(Wall);
}

TControl& TdlgPlan::OwnerBox(bool External) const { return *Panel(External).OwnerBox(); }

void TdlgPlan::UseProjectsClick(bool External) {
  if (OwnerBox(External).Checked())
    if (const TConfiguration* C = Plan().ProjectsConfiguration(External)) Panel(External).Show(*C);
  UpdateEnabledComponents();
  Change(*this);
}

void TdlgPlan::UpdateEnabledComponents() {
  FPanel->SetControlsEnabled(!OwnerBox(false).Checked());
  FPanelExt->SetControlsEnabled(!OwnerBox(true).Checked());
}

bool TdlgPlan::ConfigurationChanged() const {
  TPlan& P = Plan();
  const bool UseProjects = OwnerBox(false).Checked();
  const TConfiguration* Own = P.GetConfiguration();
  const bool Main =
      UseProjects ? !P.UsingProjectsConfig() : P.UsingProjectsConfig() || !Own || Own->IsDifferentTo(FPanel->Temp());
  if (!IsWallPlan(P)) return Main;
  const TConfiguration* OwnExt = P.GetExtConfiguration();
  if (OwnerBox(true).Checked()) return Main || !P.UsingProjectsExtConfig();
  return Main || P.UsingProjectsExtConfig() || !OwnExt || OwnExt->IsDifferentTo(FPanelExt->Temp());
}

bool TdlgPlan::ApplyConfiguration(bool External, bool& Asked, bool& Changes) {
  TPlan& P = Plan();
  const bool UseProjects = OwnerBox(External).Checked();
  const TConfiguration* Current = External ? P.GetExtConfiguration() : P.GetConfiguration();
  const TConfiguration* Target = UseProjects ? P.ProjectsConfiguration(External) : &Panel(External).Temp();
  Changes = !Current || !Target || Current->IsDifferentTo(*Target);
  if (Changes && !Asked) {
    Asked = true;
    if (MessageDlg(WrapText(Translate("The configuration has been changed. This will invalidate any built frames. "
                                      "Accept change?")),
                   TMsgDlgType::mtWarning, mbYesNo) != mrYes)
      return false;
  }
  const bool Using = External ? P.UsingProjectsExtConfig() : P.UsingProjectsConfig();
  // Setting a configuration tells the plan's frames to rebuild: only when it changes.
  std::unique_ptr<TConfiguration> Value;
  if (UseProjects) {
    if (Using) return true;
  } else {
    if (!Changes && !Using) return true;
    Value = TConfiguration::Clone(Panel(External).Temp());
  }
  if (External)
    P.SetExtConfiguration(std::move(Value));
  else
    P.SetConfiguration(std::move(Value));
  return true;
}

void TdlgPlan::Apply() {
  TPlan& P = Plan();
  std::string Name = Find("ebName").Text();
  if (!EnvironmentOptions().UseUnicodeMachineFiles) {
    Name = EnforceAscii(Name, true);
    Find("ebName").SetText(Name);
  }
  P.SetText(Name);
  if (!FElevation->Valid()) return;
  P.Elevation = FElevation->Value();
  if (SuppressIDClicked) P.SetSuppressID(Find("cbSuppressID").Checked());
  if (ConfigurationChanged()) {
    bool Asked = false, Internal = false, External = false;
    if (!ApplyConfiguration(false, Asked, Internal)) return;
    if (IsWallPlan(P) && !ApplyConfiguration(true, Asked, External)) return;
    if (Internal) P.ApplyPlanConfigToFrames(false);
    if (External) P.ApplyPlanConfigToFrames(true);
    P.UpdateMappedExplicits();
  }
  TdlgTabbed::Apply();
}

bool TdlgPlan::CloseQuery() {
  FPanel->TakeEscapeReport();
  FPanelExt->TakeEscapeReport();
  return TdlgTabbed::CloseQuery();
}
