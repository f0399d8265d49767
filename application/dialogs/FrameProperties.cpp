/*
 * Builds and runs the dialog for a frame's name, geometry, cloning, layer, configuration and
 * builder script. The constructor declares the controls, Get fills them from the object, and
 * FormActivate opens the script, which adds its own pages after the two fixed ones. User edits
 * mostly mark the dialog as changed and reach the frame in Apply, but layer changes, picks and
 * script changes act on the objects at once. FReading is shared by the handlers and is set while
 * code writes to controls, so that those writes are not taken for user edits. On closing, feature
 * positions are read before the script is closed.
 */
#include "FrameProperties.h"

#include "ConfigPanel.h"
#include "EditReal.h"
#include "GridSheet.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Layer.h"
#include "Plotwell/dialogs/LayerDialogs.h"
#include "Roof/Panel.h"
#include "ScriptDialogProcs.h"
#include "SelectTemplate.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "framing/Frame.h"
#include "framing/Script.h"
#include "framing/Stick.h"
#include "framing/WallObject.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "parser/MorvantaTypes.h"
#include "project/Plan.h"
#include "project/PlanEntities.h"
#include "scripting/ApplicationState.h"
#include "scripting/ScriptManager.h"
#include "utf8ini/Utf8Ini.h"

#include <algorithm>

using namespace gui;

namespace {

const char* const ConfigQuestion =
    "The configuration has been changed. This will invalidate any built frames. Accept change?";

TControl& AddLabel(TControl& Parent, const std::string& Name, const std::string& Text, int Left, int Top, int Width) {
  return Parent.Add(TControlKind::Label, Name).SetCaption(Text).SetBounds(Left, Top, Width, 18);
}

// Takes millimetres in both cases. In metric, 2500 becomes 2.5 and is shown with three decimals as
// "2.500 m".
std::string MaterialText(double Millimetres) {
  return UseImperial() ? MMToImpStr(Millimetres) : FixedText(Millimetres / 1000, 3) + " m";
}

// A feature's answer to "GetPosition": an array of its offset and its width.
std::optional<std::pair<double, double>> PositionOf(const automation::Variant& V) {
  // Any answer that is not a one-dimensional array of exactly two elements gives nullopt, as does
  // an element that cannot be converted to a number.
  automation::SafeArray* A = V.isArray() ? V.arrayValue() : nullptr;
  if (!A || A->dimensions() != 1 || A->size() != 2) return std::nullopt;
  // Script arrays need not start at 0, so the elements are addressed from the array's own lower
  // bound. With a lower bound of 1, the offset is element 1 and the width element 2.
  const std::int32_t Low = A->bound(0).lower;
  try {
    return std::make_pair(automation::toDouble(*A->element1(Low)), automation::toDouble(*A->element1(Low + 1)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

TdlgFrame::TdlgFrame() : TdlgTabbed("dlgFrame", "Frame Properties") {
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetClientSize(MinWidth, MinHeight);
  DeclareGeneralPage();
  TControl& Page = PageControl().Add(TControlKind::TabSheet, "tsConfiguration").SetCaption("Configuration");
  FPanel = std::make_unique<TConfigPanel>(Page, "", 0, "cbUsePlansConfig", "Use Plans Configuration");
  FPanel->OnChange = [this] { Change(*this); };
  // Options of a saved configuration can be looked at here but not edited.
  FPanel->OptionsReadOnly = [](const TConfiguration& C) { return C.ConfigType == TConfigType::ctSaved; };
  // Get, CloneClick and others tick this box from code, and the FReading test keeps that from
  // running UseOwnerClick and marking a change.
  FPanel->OwnerBox()->OnClick = [this](TControl&) {
    if (!FReading) UseOwnerClick();
  };
  DeclareBottom();
  PageControl().OnChange = [this](TControl&) { PageChange(); };
  OnActivate = [this](TControl&) { FormActivate(); };
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and destroying them needs the complete types.
TdlgFrame::~TdlgFrame() = default;

void TdlgFrame::DeclareGeneralPage() {
  TControl& Main = MainPage().SetLayout(TLayoutStyle::lsAbsolute);
  AddLabel(Main, "lblName", "Name:", 12, 15, 90);
  Main.Add(TControlKind::Edit, "ebName").SetBounds(104, 12, 236, 24);
  AddLabel(Main, "lblRef", "Ref:", 12, 45, 90);
  // The upper limit keeps the number within the 16-bit integer that Apply casts it to, whose
  // maximum is 32767.
  Main.Add(TControlKind::SpinEdit, "udRefnum").SetRange(1, 32000).SetBounds(104, 42, 90, 24);
  AddLabel(Main, "lblLength", "Length:", 12, 74, 90);
  AddLabel(Main, "lblLengthValue", "", 104, 74, 236);
  AddLabel(Main, "lblFrameTypeCaption", "Frame type:", 12, 98, 90);
  AddLabel(Main, "lblFrameType", "", 104, 98, 236);
  AddLabel(Main, "lblLayer", "Layer:", 12, 125, 90);
  AddLabel(Main, "lblLayerName", "", 104, 125, 130);
  Main.Add(TControlKind::Button, "btnChangeLayer").SetCaption("Change Layer").SetBounds(236, 121, 104, 26);
  Main.Add(TControlKind::CheckBox, "cbClone").SetCaption("Cloned to:").SetBounds(12, 156, 90, 20);
  AddLabel(Main, "lblClone", "", 104, 157, 236);
  Declare3DGroup(Main);
  TControl& Material = Main.Add(TControlKind::GroupBox, "gbMaterial")
                           .SetCaption("Material Usage")
                           .SetLayout(TLayoutStyle::lsAbsolute)
                           .SetBounds(12, 300, 328, 100);
  const char* Rows[][3] = {{"lblPlate", "Plate:", "lblMaterialPlateValue"},
                           {"lblStud", "Stud:", "lblMaterialStudValue"},
                           {"lblFasteners", "Fasteners:", "lblFastenersValue"}};
  int Top = 24;
  for (const auto& Row : Rows) {
    AddLabel(Material, Row[0], Row[1], 20, Top, 100);
    AddLabel(Material, Row[2], "", 130, Top, 180);
    Top += 24;
  }
  // Comes before the assignments below, so the handlers that cbClone and ebName receive there are
  // the ones that remain.
  WatchChanges(Main);
  Find("cbClone").OnClick = [this](TControl&) {
    if (!FReading) CloneClick();
  };
  // A typed name also proposes the next reference number for that name, replacing the number
  // shown. Text set by code under FReading leaves the number alone.
  Find("ebName").OnChange = [this](TControl& Sender) {
    if (FReading) return;
    if (TPlan* P = Plan()) Find("udRefnum").SetValue(P->Drawing().GetNextRefnum(Sender.Text()));
    Change(Sender);
  };
  Find("btnChangeLayer").OnClick = [this](TControl&) { ChangeLayerClick(); };
}

// Roof panels show their eave too, and panels a "Make default" button: both are placed when the
// dialog shows a panel.
void TdlgFrame::Declare3DGroup(TControl& Page) {
  TControl& Group = Page.Add(TControlKind::GroupBox, "gb3D")
                        .SetCaption("3D Setup")
                        .SetLayout(TLayoutStyle::lsAbsolute)
                        .SetBounds(12, 186, 328, 76);
  AddLabel(Group, "lblPitch", "Pitch:", 20, 24, 80);
  FPitch = std::make_unique<TEditReal>(Group.Add(TControlKind::Edit, "erPitch").SetBounds(104, 20, 80, 24));
  // These limits only bound what can be typed. For panels, ApplyPitchAndElevation narrows the
  // pitch further to the range of TFace.
  FPitch->Min = -180;
  FPitch->Max = 180;
  FPitch->NoImperial = true;
  AddLabel(Group, "lblElevation", "Elevation:", 20, 50, 80);
  FElevation = std::make_unique<TEditReal>(Group.Add(TControlKind::Edit, "erElevation").SetBounds(104, 46, 80, 24));
  FElevation->Min = -999999;
  FElevation->Max = 999999;
  // The eave controls exist for every object but stay hidden until ArrangeForPanel finds a roof
  // panel.
  AddLabel(Group, "lblEave", "Eave:", 20, 76, 120).SetVisible(false);
  TControl& Eave = Group.Add(TControlKind::Edit, "edtEave").SetBounds(144, 72, 80, 24);
  Eave.SetVisible(false);
  FEave = std::make_unique<TEditReal>(Eave);
  TControl& MakeDefault =
      Group.Add(TControlKind::Button, "btnMakeDefault").SetCaption("Make default").SetBounds(214, 46, 104, 24);
  MakeDefault.SetVisible(false);
  MakeDefault.OnClick = [this](TControl&) { MakeDefaultClick(); };
  for (TEditReal* E : {FPitch.get(), FElevation.get(), FEave.get()}) E->SigDP = 2;
}

void TdlgFrame::DeclareBottom() {
  TControl& Bottom = Add(TControlKind::Panel, "pnlFrameBottom").SetAlign(TAlign::alBottom).SetHeight(126);
  Bottom.SetLayout(TLayoutStyle::lsAbsolute);
  TControl& Auto = Bottom.Add(TControlKind::GroupBox, "gbAutoConfigure")
                       .SetCaption("Auto Configure")
                       .SetLayout(TLayoutStyle::lsAbsolute)
                       .SetBounds(8, 2, 168, 56);
  // Starts disabled, and OpenScript enables it once a script is open whose builder can configure
  // itself.
  Auto.Add(TControlKind::Button, "btnReConfigure")
      .SetCaption("Re Configure")
      .SetBounds(10, 22, 110, 26)
      .SetEnabled(false);
  TControl& Pick = Bottom.Add(TControlKind::GroupBox, "gbPickFeature")
                       .SetCaption("Pick Feature")
                       .SetLayout(TLayoutStyle::lsAbsolute)
                       .SetBounds(184, 2, 168, 56);
  Pick.Add(TControlKind::Button, "btnPick")
      .SetCaption("Pick")
      .SetHint("Pick feature position")
      .SetBounds(10, 22, 90, 26)
      .SetEnabled(false);
  TControl& Menu = Add(TControlKind::PopupMenu, "puPick");
  // The tag is what PickClick receives: 0 for the plan, 1 for the elevation. The DXF item has tag
  // 2, is disabled and gets no handler.
  Menu.Add(TControlKind::MenuItem, "miPickPlan").SetCaption("Pick from Plan").SetTag(0);
  Menu.Add(TControlKind::MenuItem, "miPickElevation").SetCaption("Pick from Elevation").SetTag(1);
  Menu.Add(TControlKind::MenuItem, "miPickDXF").SetCaption("Pick from DXF").SetTag(2).SetEnabled(false);
  for (const char* Item : {"miPickPlan", "miPickElevation"})
    Find(Item).OnClick = [this](TControl& Sender) { PickClick(int(Sender.Tag())); };
  Find("btnPick").OnMouseDown = [this](TControl& Sender, TMouseButton, TShiftState, int X, int Y) {
    // Mouse coordinates are relative to the button, while the menu is placed in screen
    // coordinates.
    Find("puPick").Popup(Sender.ClientToScreen({X, Y}));
  };
  TControl& Script = Bottom.Add(TControlKind::GroupBox, "gbFrameScript")
                         .SetCaption("Frame Script")
                         .SetLayout(TLayoutStyle::lsAbsolute)
                         .SetBounds(8, 62, 344, 60);
  Script.Add(TControlKind::ComboBox, "cbScript").SetComboStyle(TComboStyle::csDropDownList).SetBounds(10, 24, 160, 24);
  Script.Add(TControlKind::CheckBox, "cbMakeDefault")
      .SetCaption("Make default")
      .SetHint("Set script default|Check to set script as default")
      .SetBounds(178, 26, 100, 20);
  // Closes the dialog with mrYes, the result on which DoClose applies pending changes.
  Script.Add(TControlKind::Button, "btnBuild")
      .SetCaption("Build")
      .SetHint("Build frame")
      .SetBounds(280, 23, 56, 26)
      .SetModalResult(mrYes);
  Find("cbScript").OnChange = [this](TControl&) { ScriptChange(); };
  // Ticking the box only marks a change, and the default script is written in Apply.
  Find("cbMakeDefault").OnClick = [this](TControl& Sender) { Change(Sender); };
  Find("btnReConfigure").OnClick = [this](TControl&) { ReConfigureClick(); };
}

void TdlgFrame::FormCreate() {
  // The names are registered before the base FormCreate runs, so that they are already on the
  // ignore list when it does its work.
  for (const std::string& Name : FPanel->UntranslatedNames()) AddToIgnore(Name);
  AddToIgnore("cbScript");
  TdlgTabbed::FormCreate();
  PageControl().SetActivePageIndex(0);
}

void TdlgFrame::BuildList() {
  TdlgTabbed::BuildList();
  NameChanged = false;
  FPanel->FillConfigList();
}

void TdlgFrame::DoShow() {
  // Clearing this lets FormActivate do its work once more for the new showing.
  FActivated = false;
  // While the base class shows the dialog, CloneClick returns at once, so a click event raised by
  // filling the box cannot open the frame chooser.
  FShowing = true;
  TdlgTabbed::DoShow();
  FShowing = false;
  // Each dimension is raised on its own: a remembered 500 by 650 opens as 500 by 700, and the
  // initial 0 by 0 as 410 by 700.
  SetClientSize(std::max(RememberedWidth, MinWidth), std::max(RememberedHeight, MinHeight));
  SetPosition(TFormPosition::poScreenCenter);
}

// ---- the object -------------------------------------------------------------------------------------

IFrameDisplay* TdlgFrame::Display() const { return dynamic_cast<IFrameDisplay*>(&Object()); }
TPanelObject* TdlgFrame::Panel3D() const { return dynamic_cast<TPanelObject*>(&Object()); }
// Null without a frame, or when the frame's owner is not a plan, so callers test the result before
// using it.
TPlan* TdlgFrame::Plan() const { return Frame ? dynamic_cast<TPlan*>(Frame->Owner()) : nullptr; }

void TdlgFrame::Get() {
  IFrameDisplay* D = Display();
  // An object without a frame leaves the controls and the Frame member untouched, and the base Get
  // is skipped too.
  if (!D || !D->GetFrame()) return;
  Frame = D->GetFrame();
  FReading = true;
  const std::uint8_t Kind = Frame->Kind();
  // The flag selects the material: true tallies plate, false tallies stud.
  const double Plate = Frame->TallyMaterial(Kind, true), Stud = Frame->TallyMaterial(Kind, false);
  Find("ebName").SetText(Object().Name());
  Find("udRefnum").SetValue(Object().RefNum());
  Find("lblLengthValue").SetCaption(UseImperial() ? MMToImpStr(D->BaseLength()) : FixedText(D->BaseLength(), 1));
  Find("lblMaterialPlateValue").SetCaption(MaterialText(Plate));
  Find("lblMaterialStudValue").SetCaption(MaterialText(Stud));
  Find("lblFastenersValue").SetCaption(std::to_string(Frame->TallyFasteners(Kind)));
  // A panel holds its own pitch in degrees, which is shown in place of the frame's.
  FPitch->SetValue(float(Panel3D() ? Panel3D()->PitchInDegs() : Frame->Pitch));
  FElevation->SetValue(float(Frame->Elevation));
  TPlan* P = Plan();
  // Cloning needs another frame to copy from, so a plan with a single frame keeps the box
  // disabled.
  Find("cbClone").SetEnabled(P && P->PlanFrames().size() >= 2);
  Find("cbClone").SetChecked(Frame->Cloned());
  Find("lblClone").SetCaption(Frame->Cloned() ? Frame->GetCloner()->FullName() : std::string());
  Find("lblFrameType").SetCaption(Frame->KindString());
  Find("lblLayerName").SetCaption(Object().LayerName());
  FPanel->OwnerBox()->SetChecked(Frame->UsingPlansConfig());
  // Without a configuration the panel keeps what it showed before.
  if (const TConfiguration* C = Frame->GetConfiguration()) FPanel->Show(*C);
  UpdateEnabledComponents();
  // Only a click made after this point counts, so Apply leaves the cloning alone unless the user
  // has touched the box.
  CloneClicked = false;
  FReading = false;
  TdlgTabbed::Get();
}

// ---- activation -------------------------------------------------------------------------------------

// Once per showing: the choosers and the options dialog activate the dialog again when they close.
void TdlgFrame::FormActivate() {
  if (FActivated) return;
  FActivated = true;
  // A group has no single frame to name in the caption or script to open, so for it only the
  // visibility is set below.
  if (!ByGroup && Display()) {
    if (Panel3D()) ArrangeForPanel();
    Frame = Display()->GetFrame();
    if (Frame) {
      SetCaption(FormatText("%s - %s", {Caption(), Frame->FullName()}));
      FScriptProcs = std::make_unique<TScriptDialogProcs>(
          Frame->Script.get(), [this](TControl&) { PageChange(); }, [this]() -> TControl& { return PageControl(); },
          [this](bool Value) {
            Dirty = Value;
            Invalid = Value;
            if (Value) SetApplyEnabled(true);
          });
      BuildingFrameEntities() = nullptr;
      BuildingFrameDisplay() = nullptr;
      try {
        LoadScripts();
      } catch (...) {
        Find("cbScript").SetItemIndex(-1);
        HandleException();
      }
    }
  }
  SetVisibility();
}

void TdlgFrame::ArrangeForPanel() {
  TPanelObject& Panel = *Panel3D();
  // Runs first, before any of the panel's values are put into the controls.
  Panel.SetFramePitch();
  FReading = true;
  if (auto* Roof = dynamic_cast<TRoofPanel*>(&Panel)) {
    // The group grows from 76 to 104 to make room for the eave row, and the material group below
    // moves down by the same 28.
    Find("gb3D").SetCaption(Translate("Setup")).SetHeight(104);
    Find("lblElevation").SetCaption(Translate("Pitching Elevation:"));
    Find("lblPitch").SetWidth(120);
    Find("lblElevation").SetWidth(120);
    Find("erPitch").SetBounds(144, 20, 80, 24);
    Find("erElevation").SetBounds(144, 46, 80, 24);
    FElevation->SetValue(float(Roof->PitchingElevation()));
    Find("lblEave").SetVisible(true);
    Find("edtEave").SetVisible(true);
    FEave->SetValue(float(Roof->Eave()));
    Find("btnMakeDefault").SetBounds(234, 72, 84, 24);
    Find("btnMakeDefault").SetVisible(true);
    Find("gbMaterial").SetBounds(12, 300 + 28, 328, 100);
  } else {
    // Shows the panel's local offset, not the frame's elevation. ApplyPitchAndElevation adds the
    // vertical offset back when it stores the frame's value.
    FElevation->SetValue(float(Panel.LocalElevationOffset()));
    Find("btnMakeDefault").SetVisible(true);
  }
  FReading = false;
  // Assigned after the eave has been filled in, so that the initial value does not count as a
  // change.
  Find("edtEave").OnChange = [this](TControl& Sender) { Change(Sender); };
  TdlgTabbed::Get();
}

// Offers the scripts that match the plan's kind and the object's kind, then opens the frame's own
// script, or the default one for a frame that has none yet. The caller has already checked that
// Frame is set.
void TdlgFrame::LoadScripts() {
  TControl& List = Find("cbScript");
  std::vector<std::string> Names;
  TPlan* P = Plan();
  const std::uint8_t PlanKind = P ? P->Kind() : 0;
  const TProjectObjectKindSet Kinds = KindBit(PlanKind) | KindBit(Panel3D() ? pkPanel : pkWallObject);
  TScriptManager* M = FrameScriptManager();
  if (M) M->CopyScriptsTo(Names, Kinds);
  List.SetItems(Names);
  List.SetItemIndex(-1);
  TScript& Script = *Frame->Script;
  bool LoadDefaults = false;
  // "<new>" marks a frame whose script has not been chosen. Another name must be known to the
  // script manager, or the dialog reports it and opens no pages.
  if (Script.Name != "<new>") {
    if (!M || !M->HasScript(Script.Name)) return ShowScriptNotFound(Script.Name);
  } else {
    const std::string Default = Frame->GetDefaultScript();
    List.SetItemIndex(List.IndexOfItem(Default));
    if (List.ItemIndex() < 0) return ShowScriptNotFound(Default);
    // The name is stored before opening because OpenScript works from the script object, not from
    // the list.
    Script.Name = Default;
    LoadDefaults = true;
  }
  if (!OpenScript(Script, LoadDefaults)) return;
  List.SetItemIndex(List.IndexOfItem(Script.Name));
  // Defaults are fetched only for a script assigned just now. A frame that already had one keeps
  // its attributes.
  if (LoadDefaults && Script.Builder) Script.Builder->GetDefaults(Script);
}

// Returns false when the pages could not be opened, and then leaves the Re Configure button as it
// was.
bool TdlgFrame::OpenScript(TScript& Script, bool AutoConfigure) {
  if (!OpenScriptPages(Script, AutoConfigure, FScriptProcs.get(), *this)) return false;
  Find("btnReConfigure").SetEnabled(Script.Builder && Script.Builder->AutoConfigurable);
  return true;
}

void TdlgFrame::CloseScript() {
  if (TScriptManager* M = FrameScriptManager()) M->CloseScript();
}

// The pages after "General" and "Configuration" belong to the script's objects.
void TdlgFrame::RemoveInspectorPages() {
  // The new object has no script behind it. The assignment destroys the old one, with its
  // references to the script's objects, before the tab pages are removed below.
  if (FScriptProcs)
    FScriptProcs = std::make_unique<TScriptDialogProcs>(
        nullptr, [this](TControl&) { PageChange(); }, [this]() -> TControl& { return PageControl(); },
        [this](bool Value) {
          Dirty = Value;
          Invalid = Value;
          if (Value) SetApplyEnabled(true);
        });
  TControl& Pages = PageControl();
  // Moves off a script page before it is removed. With five pages, those at index 4, 3 and 2 then
  // go in that order, and the two fixed pages stay.
  if (Pages.ActivePageIndex() >= 2) Pages.SetActivePageIndex(0);
  while (Pages.ChildCount() > 2) Pages.Remove(Pages.Child(Pages.ChildCount() - 1));
  Find("btnPick").SetEnabled(false);
}

// The inspector's object shown on the active page, when the page is one of the script's.
TVBClass* TdlgFrame::CurrentObject() const {
  // A script page is recognised by the address of its tab control, so the two fixed pages give
  // null.
  if (!FScriptProcs) return nullptr;
  const TControl* Page = PageControl().ActivePage();
  for (const auto& Sheet : FScriptProcs->Sheets())
    if (&Sheet->Sheet() == Page) return static_cast<TVBClass*>(Sheet->GetCurrentObject());
  return nullptr;
}

void TdlgFrame::PageChange() {
  // The layer belongs to the "General" page, so the button shows only there.
  Find("btnChangeLayer").SetVisible(PageControl().ActivePageIndex() == 0);
  if (!FScriptProcs) return;
  const TControl* Page = PageControl().ActivePage();
  for (const auto& Sheet : FScriptProcs->Sheets()) {
    if (&Sheet->Sheet() != Page) continue;
    if (Sheet->UseCombo()) Sheet->FocusCombo();
    const TVBClass* Object = static_cast<TVBClass*>(Sheet->GetCurrentObject());
    // The button needs just a current object, while the two menu items follow that object's own
    // flags for plan and elevation.
    Find("btnPick").SetEnabled(Object != nullptr);
    Find("miPickPlan").SetEnabled(Object && (Object->Pickable || Object->PickableEx));
    Find("miPickElevation").SetEnabled(Object && Object->PickableElevation);
    if (Sheet->btnDefaults) Sheet->btnDefaults->SetEnabled(Object != nullptr);
  }
}

void TdlgFrame::PickClick(int Tag) {
  TVBClass* Object = CurrentObject();
  TScriptManager* M = FrameScriptManager();
  // Needs an object with a script side to call, and ignores tags other than the plan and elevation
  // ones.
  if (!Object || !Object->FDispatch || !M || Tag > 1) return;
  const TGridSheet* Sheet = nullptr;
  for (const auto& S : FScriptProcs->Sheets())
    if (&S->Sheet() == PageControl().ActivePage()) Sheet = S.get();
  std::vector<automation::Variant> Args;
  // PickElevationPoints and PickEx take the current cell's value as their one argument, while Pick
  // takes none. Tag 0 on an object with PickableEx therefore calls PickEx with the cell's text.
  if (Tag == 1 || Object->PickableEx)
    Args.push_back(automation::Variant::fromUtf8(Sheet ? Sheet->GetCurrentCellValue() : std::string()));
  const char* Routine = Tag == 1 ? "PickElevationPoints" : Object->PickableEx ? "PickEx" : "Pick";
  M->Call(*Object->FDispatch, Routine, Args);
  // The script may have changed the object, so its attributes are read again before the positions
  // are asked for and the grid is redrawn.
  Object->RefreshAttributes();
  UpdateFeaturePositions();
  Dirty = true;
  Invalid = true;
  SetApplyEnabled(true);
  if (Sheet) Sheet->GetGrid().Invalidate();
}

// Each shown feature's position along the frame, as its script reports it: offset and width.
void TdlgFrame::UpdateFeaturePositions() {
  TScriptManager* M = FrameScriptManager();
  if (!FScriptProcs || !M) return;
  for (const auto& Sheet : FScriptProcs->Sheets()) {
    TControl& Items = Sheet->GetItems();
    for (int I = 0; I < Items.ItemCount(); ++I) {
      auto* Object = static_cast<TVBClass*>(Items.Item(I).Data);
      // Hidden features, entries without a script object and the builder itself are not asked for
      // a position.
      if (!Object || !Object->FVisible || !Object->FDispatch || Object == Frame->Script->Builder.get()) continue;
      const automation::Variant Answer = M->Call(*Object->FDispatch, "GetPosition");
      // An empty answer is accepted and leaves the feature's position as it was. Any other
      // malformed answer throws, which also ends the loop for the features after it.
      if (Answer.isEmpty()) continue;
      const std::optional<std::pair<double, double>> Pair = PositionOf(Answer);
      if (!Pair) throw EVBScriptException("Bad position data");
      Object->SetPosition(Pair->first, Pair->second);
    }
  }
}

void TdlgFrame::SetVisibility() {
  // A clone takes its shape and script from its source, and a group has no single set of values,
  // so both hide these groups and the script pages.
  const bool Hide = Find("cbClone").Checked() || ByGroup;
  for (const char* Name : {"gbMaterial", "gb3D", "gbFrameScript"}) Find(Name).SetVisible(!Hide);
  TControl& Pages = PageControl();
  for (std::size_t I = 2; I < Pages.ChildCount(); ++I) Pages.Child(I).SetTabVisible(!Hide);
  // The length is hidden for panels as well as for groups.
  const bool NoLength = Panel3D() != nullptr || ByGroup;
  Find("lblLength").SetVisible(!NoLength);
  Find("lblLengthValue").SetVisible(!NoLength);
  for (const char* Name : {"lblRef", "udRefnum"}) Find(Name).SetVisible(!ByGroup);
}

void TdlgFrame::UpdateEnabledComponents() {
  TControl& Box = *FPanel->OwnerBox();
  // For a clone neither the choice of configuration nor its options can be edited here.
  if (Find("cbClone").Checked()) {
    Box.SetEnabled(false);
    FPanel->SetControlsEnabled(false);
    return;
  }
  // The frame stays cloned until ApplyClone runs, so after "Cloned to" is unticked this box
  // remains disabled while the frame still reports being cloned.
  Box.SetEnabled(!(Frame && Frame->Cloned()));
  // The options are editable only when the frame does not follow the plan's configuration.
  FPanel->SetControlsEnabled(!Box.Checked());
}

// ---- the user's changes -----------------------------------------------------------------------------

void TdlgFrame::CloneClick() {
  if (FShowing) return;
  TControl& Box = Find("cbClone");
  CloneClicked = true;
  if (Box.Checked()) {
    CloneFrame = TdlgSelectFrame::Execute(Plan(), Frame);
    // No frame was chosen, so the click is undone: the flag is cleared and the box unticked under
    // FReading, which keeps this handler from running again.
    if (!CloneFrame) {
      CloneClicked = false;
      FReading = true;
      Box.SetChecked(false);
      FReading = false;
    }
  }
  FReading = true;
  // CloneFrame is set when the box is ticked here, because the branch above unticks it otherwise.
  if (Box.Checked()) {
    Find("lblClone").SetCaption(CloneFrame->FullName());
    FPanel->OwnerBox()->SetChecked(CloneFrame->UsingPlansConfig());
  } else {
    Find("lblClone").SetCaption("");
    FPanel->OwnerBox()->SetChecked(Frame->UsingPlansConfig());
  }
  FReading = false;
  // Reads the owner box, so it has to follow the assignments above.
  UpdateConfiguration();
  SetVisibility();
  Change(*this);
  Invalid = true;
}

// The panel shows the plan's configuration, the template's, or the frame's own.
void TdlgFrame::UpdateConfiguration() {
  const TConfiguration* C = nullptr;
  if (FPanel->OwnerBox()->Checked()) {
    // External walls have a configuration of their own in the plan.
    if (TPlan* P = Plan()) C = Frame->ExternalWall() ? P->GetExtConfiguration() : P->GetConfiguration();
  } else if (Find("cbClone").Checked() && CloneClicked && CloneFrame) {
    C = CloneFrame->GetConfiguration();
  } else {
    C = Frame->GetConfiguration();
  }
  // When no configuration is found, for example with the box ticked but no plan, the panel keeps
  // its contents.
  if (C) FPanel->Show(*C);
  UpdateEnabledComponents();
}

void TdlgFrame::UseOwnerClick() {
  UpdateConfiguration();
  Change(*this);
}

void TdlgFrame::ScriptChange() {
  const std::string Name = Find("cbScript").Text();
  // Choosing the script already in use changes nothing, so its attributes are not reset to
  // defaults.
  if (!Frame || Name.empty() || Name == Frame->Script->Name) return;
  // The pages refer to objects of the old script, so they go first, then the script is closed, and
  // only then does the assignment below destroy the TScript.
  RemoveInspectorPages();
  CloseScript();
  Frame->Script = std::make_unique<TScript>(Name);
  Frame->Dirty = true;
  Invalid = true;
  if (OpenScript(*Frame->Script, true) && Frame->Script->Builder) Frame->Script->Builder->GetDefaults(*Frame->Script);
  Change(*this);
}

void TdlgFrame::ReConfigureClick() {
  if (!Frame) return;
  RemoveInspectorPages();
  CloseScript();
  Frame->Dirty = true;
  Invalid = true;
  // Keeps the same TScript and reopens it without automatic configuration, because the builder is
  // told to configure itself right after.
  if (OpenScript(*Frame->Script, false) && Frame->Script->Builder) Frame->Script->Builder->AutoConfigure();
  Change(*this);
}

void TdlgFrame::ChangeLayerClick() {
  TLayer* Target = nullptr;
  TfrmLayerDeletion::Execute(Layers(), Translate("Select layer to change to"), [&Target](TfrmLayerDeletion& D) {
    const TControl& List = D.Find("lbLayers");
    // With nothing selected in the list Target stays null, and only the layer label is refreshed.
    if (List.ItemIndex() >= 0) Target = static_cast<TLayer*>(List.Item(List.ItemIndex()).Data);
  });
  if (Target) {
    TCmdCADView* View = AppState().ActiveCADView;
    std::unique_ptr<TDCollectionView> Selected;
    if (View && View->Entities()) Selected = View->Entities()->BuildSelectedCollection();
    // The question appears only when at least two entities are selected. Answering no, or having
    // fewer selected, moves just the dialog's object.
    const bool All = Selected && Selected->Count() >= 2 &&
                     MessageDlg(WrapText(Translate("There is more than one entity selected. Do you want all of the "
                                                   "selected entities to change layer?")),
                                TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
    if (All) {
      for (TObject* O : *Selected)
        if (auto* E = dynamic_cast<TObject2D*>(O)) E->SetLayer(Target);
    } else {
      Object().SetLayer(Target);
    }
    if (View) View->UpdateStaticBMP();
  }
  Find("lblLayerName").SetCaption(Object().LayerName());
}

// New panels of the kind take the pitch and elevation (and a roof panel's eave) shown.
void TdlgFrame::MakeDefaultClick() {
  TPanelObject* Panel = Panel3D();
  if (!Panel) return;
  // The values written below are read from the panel, not from the edits, so pending edits have to
  // be applied first.
  if (Dirty) Apply();
  TUtf8Ini& Ini = SystemIni();
  const char* Section = "Panel Defaults";
  if (auto* Roof = dynamic_cast<TRoofPanel*>(Panel)) {
    Ini.WriteFloat(Section, "Roof - Pitch", Panel->PitchInDegs());
    Ini.WriteFloat(Section, "Roof - Pitching Elevation", Roof->PitchingElevation());
    Ini.WriteFloat(Section, "Roof - Eave", Roof->Eave());
  } else {
    // A panel that is neither roof nor ceiling is stored as a floor, giving keys such as "Floor -
    // Pitch".
    const std::string Kind = dynamic_cast<TCeilingPanel*>(Panel) ? "Ceiling" : "Floor";
    Ini.WriteFloat(Section, Kind + " - Pitch", Panel->PitchInDegs());
    Ini.WriteFloat(Section, Kind + " - Elevation", Panel->LocalElevationOffset());
  }
}

// ---- applying ----------------------------------------------------------------------------------------

void TdlgFrame::Apply() {
  if (!Frame) return;
  TControl& NameEdit = Find("ebName");
  std::string Name = NameEdit.Text();
  if (!EnvironmentOptions().UseUnicodeMachineFiles) {
    Name = EnforceAscii(Name, true);
    // Writing the converted name back must not look like typing, which would propose a new
    // reference number.
    FReading = true;
    NameEdit.SetText(Name);
    FReading = false;
  }
  if (!SameText(Name, Object().Name())) {
    Object().SetName(Name);
    Frame->Text = Name;
    NameChanged = true;
  }
  if (!FPitch->Valid() || !FElevation->Valid()) return;
  if (!ApplyPitchAndElevation()) return;
  if (!RefnumAccepted()) {
    Find("udRefnum").SetFocus();
    return;
  }
  Object().SetRefNum(std::int16_t(Find("udRefnum").Value()));
  // Cloning comes before the configuration, because ApplyConfiguration asks no question for a
  // frame that is cloned by then.
  if (CloneClicked) ApplyClone();
  // The default is kept per class of entity, and is written to the active plan.
  if (Find("cbMakeDefault").Checked() && AppState().ActivePlan && !Find("cbScript").Text().empty())
    AppState().ActivePlan->WriteDefaultScript(Find("cbScript").Text(), EntityClassName(Object()));
  if (ConfigurationChange() && !ApplyConfiguration()) return;
  TdlgTabbed::Apply();
}

bool TdlgFrame::ApplyPitchAndElevation() {
  Frame->Pitch = FPitch->Value();
  TPanelObject* Panel = Panel3D();
  if (!Panel) {
    Frame->Elevation = FElevation->Value();
    return true;
  }
  double Pitch = FPitch->Value();
  // The two ends differ: a pitch below the minimum becomes 0, while one above the maximum becomes
  // the maximum. The corrected value is put back into the edit.
  if (Pitch < TFace::MinPitch) Pitch = 0;
  if (Pitch > TFace::MaxPitch) Pitch = TFace::MaxPitch;
  FPitch->SetValue(float(Pitch));
  // Compared before the new pitch is stored, since afterwards the two would not differ and no
  // rebuild would be requested.
  if (Pitch != Panel->PitchInDegs()) Panel->SetRebuildFrameStatus();
  Panel->SetDegsPitch(Pitch);
  Panel->UpdateBoundedElevationView();
  if (auto* Roof = dynamic_cast<TRoofPanel*>(Panel)) {
    const std::optional<double> Eave = FEave->TextToValue(Find("edtEave").Text());
    // Text that gives no value, zero and negative values all store 0, so -50 ends up as no eave.
    Roof->SetEave(Eave && *Eave > 0 ? *Eave : 0);
    Roof->SetPitchingElevation(FElevation->Value());
  } else {
    Panel->SetLocalElevationOffset(FElevation->Value());
    // The frame's elevation is the sum of both parts: a vertical offset of 2400 and a local offset
    // of 100 give 2500.
    Frame->Elevation = Panel->VerticalOffsetDist() + Panel->LocalElevationOffset();
  }
  return true;
}

bool TdlgFrame::RefnumAccepted() {
  const TPlan* P = Plan();
  // Without a plan there is no drawing to check against, and every number is accepted.
  return !P || P->Drawing().CheckRefnum(Object(), int(Find("udRefnum").Value()));
}

void TdlgFrame::ApplyClone() {
  auto* Wall = dynamic_cast<TWallObject*>(&Object());
  TPanelObject* Panel = Panel3D();
  // Only walls and panels can be clones, so other objects have their link cleared. The link is a
  // pair, CloneID and the cloner pointer, which are set and cleared together.
  if (!Wall && !Panel) {
    Frame->CloneID = -1;
    Frame->SetCloner(nullptr);
    return;
  }
  if (Find("cbClone").Checked() && CloneFrame) {
    Frame->SetCloner(CloneFrame);
    Frame->CloneID = CloneFrame->ID;
    // A panel takes over the points of the source's entity, while a wall takes only its length,
    // and only when that entity is a stick.
    if (Panel && CloneFrame->Entity()) Panel->SetPoints(*CloneFrame->Entity());
    if (auto* Source = Wall ? dynamic_cast<TStick*>(CloneFrame->Entity()) : nullptr)
      Wall->SetNewLength(Source->Length());
    Frame->Drawing().FreeAll();
    // Takes back the true that CloneClick has set.
    Invalid = false;
  } else {
    Frame->CloneID = -1;
    Frame->SetCloner(nullptr);
  }
}

// With the box ticked, the only change is from an own configuration to the plan's. Unticked, it is
// the move away from the plan's, a missing configuration or a differing option.
bool TdlgFrame::ConfigurationChange() {
  if (FPanel->OwnerBox()->Checked()) return !Frame->UsingPlansConfig();
  const TConfiguration* Own = Frame->GetConfiguration();
  return Frame->UsingPlansConfig() || !Own || Own->IsDifferentTo(FPanel->Temp());
}

bool TdlgFrame::ApplyConfiguration() {
  const TConfiguration* Current = Frame->GetConfiguration();
  const bool UsePlans = FPanel->OwnerBox()->Checked();
  const TPlan* P = Plan();
  const TConfiguration* Target = UsePlans ? (P ? (Frame->ExternalWall() ? const_cast<TPlan*>(P)->GetExtConfiguration()
                                                                        : const_cast<TPlan*>(P)->GetConfiguration())
                                               : nullptr)
                                          : &FPanel->Temp();
  // Compares contents, not where they come from. Moving from the plan's configuration to an
  // identical own one asks nothing and rebuilds nothing, though the new source is still stored. A
  // missing configuration on either side counts as different.
  const bool Different = !Current || !Target || Current->IsDifferentTo(*Target);
  if (Different && !Frame->Cloned() &&
      MessageDlg(WrapText(Translate(ConfigQuestion)), TMsgDlgType::mtWarning, mbYesNo) != mrYes)
    return false;
  // Null makes the frame follow the plan's configuration. Otherwise it gets a copy, so later edits
  // in the panel do not reach it.
  Frame->SetConfiguration(UsePlans ? nullptr : TConfiguration::Clone(FPanel->Temp()));
  if (Different) {
    Frame->SetRebuildFrameStatus();
    Frame->ResetWidth();
    Frame->UpdateMappedExplicits();
    // Other walls may be clones of this frame, so each cloned wall in the plan gets its width
    // again from its cloner's configuration.
    if (dynamic_cast<TWallObject*>(&Object()) && P)
      const_cast<TPlan*>(P)->ForEachFrame([](TFrame& F) {
        if (TFrame* Cloner = F.GetCloner())
          if (auto* W = dynamic_cast<TWallObject*>(F.Entity())) W->ResetWidth(W->GetWidth(Cloner->GetConfiguration()));
      });
  }
  return true;
}

// ---- closing ------------------------------------------------------------------------------------------

bool TdlgFrame::CloseQuery() {
  FPanel->TakeEscapeReport();
  // Cancelling must work even with invalid values, so it comes before the checks.
  if (ModalResult() == mrCancel) return true;
  if (!FPitch->Valid() || !FElevation->Valid()) return false;
  if (!RefnumAccepted()) {
    Find("udRefnum").SetFocus();
    return false;
  }
  return TdlgTabbed::CloseQuery();
}

void TdlgFrame::DoClose(TCloseAction& action) {
  // The positions come from the script, so they are read while it is still open. An error is
  // reported but does not keep the dialog from closing.
  try {
    UpdateFeaturePositions();
  } catch (...) {
    HandleException();
  }
  CloseScript();
  // Only the Build result applies here, and only when something is still pending.
  if (ModalResult() == mrYes && Dirty) Apply();
  RememberedWidth = ClientWidth();
  RememberedHeight = ClientHeight();
  FScriptProcs.reset();
  TdlgTabbed::DoClose(action);
}
