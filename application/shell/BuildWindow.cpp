// The build window.
#include "BuildWindow.h"

#include <algorithm>
#include <vector>

#include "BuildTools.h"
#include "LayerDropDown.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CommandLine.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/dialogs/LayerDialogs.h"
#include "ToolPictures.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "dialogs/GraphicLight.h"
#include "dialogs/MenuItemHint.h"
#include "dialogs/StickDialog.h"
#include "forms/WindowPosition.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/FrameObject.h"
#include "framing/Routes.h"
#include "framing/Script.h"
#include "gui/Actions.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "project/JobInfo.h"
#include "project/MainWindowServices.h"
#include "scripting/ApplicationState.h"
#include "scripting/ScriptManager.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

namespace {

constexpr const char* kPlace = "Build Window";
constexpr const char* kRefLayer = "BuildRefLine";

// What the window changes of the application while it is open, put back when it closes.
class TOpenWindow {
 public:
  explicit TOpenWindow(TfrmBuild& W) {
    ActiveBuildWindow() = &W;
    AppState().ActiveCADView = &W.CAD();
  }
  ~TOpenWindow() {
    AppState().ActiveCADView = FView;
    ActiveBuildWindow() = nullptr;
    ActiveBuildFrame() = nullptr;
  }
  TOpenWindow(const TOpenWindow&) = delete;
  TOpenWindow& operator=(const TOpenWindow&) = delete;

 private:
  // Initialised before the constructor's body runs, so it holds the view that was active before
  // this window took over, and the destructor gives that one back.
  TCmdCADView* const FView = AppState().ActiveCADView;
};

// The switches and handlers the window takes over while it shows a frame.
class TShownFrame {
 public:
  // The members below have already stored the previous values when this body changes the switch.
  TShownFrame() { SetAutoExtendEnabled(SystemIni().ReadBool(kBuildWindowSection, "Auto Extend", true)); }
  ~TShownFrame() {
    // Has to come before the old switch is restored, or the setting made in this window would be
    // lost.
    SystemIni().WriteBool(kBuildWindowSection, "Auto Extend", AutoExtendEnabled());
    SetAutoExtendEnabled(FAutoExtend);
    Layers().OnCurrentChange = FLayerHandler;
    // The current layer may have changed while the window held the notification, so the restored
    // handler is called once to catch up.
    if (FLayerHandler) FLayerHandler(Layers());
    CurrentFrameDisplay() = FDisplay;
  }
  TShownFrame(const TShownFrame&) = delete;
  TShownFrame& operator=(const TShownFrame&) = delete;
  // The display picked before the window opened went with its project.
  void ForgetDisplay() { FDisplay = nullptr; }

 private:
  const bool FAutoExtend = AutoExtendEnabled();
  const TLayers::TNotify FLayerHandler = Layers().OnCurrentChange;
  IFrameDisplay* FDisplay = CurrentFrameDisplay();
};

// Null when the frame has no entity or the entity is not a frame display; callers have to allow
// for that.
IFrameDisplay* DisplayOf(TFrame& F) { return dynamic_cast<IFrameDisplay*>(F.Entity()); }

// Status colours of the frame list: unbuilt, built, to rebuild, pre-processed.
TColor StatusColor(TBuildStatus S) {
  static const TColor colors[] = {clGray, clGreen, clRed, clYellow};
  // The mask keeps the index inside the four colours: 2 gives clRed, and a value of 4 would wrap
  // round to clGray.
  return colors[std::size_t(S) & 3];
}

}  // namespace

// Gives a reference to the pointer itself, through which TOpenWindow sets it and clears it again.
// It does not own the window.
TfrmBuild*& ActiveBuildWindow() {
  static TfrmBuild* window = nullptr;
  return window;
}

// Execute, SetFrame and ShowFrame set this and TOpenWindow clears it. It does not own the frame
// and becomes null when SetFrame is given none.
TFrame*& ActiveBuildFrame() {
  static TFrame* frame = nullptr;
  return frame;
}

// Empty until an importer is assigned. DoShow enables acDXFIn by whether there is one, so an
// importer assigned later does not enable the action of a window already shown.
std::function<void(TFrame& Frame)>& BuildWindowDrawingImport() {
  static std::function<void(TFrame & Frame)> import;
  return import;
}

// The order of the steps matters. The bar needs the window's actions, FTools needs the view, and
// the frame list and menu need both, since SystemAction passes on names it does not know to FTools
// and from there to the view.
TfrmBuild::TfrmBuild() : TInternationalForm("frmBuild", "Elevation View") {
  SetKeyPreview(true);
  SetWindowState(TWindowState::wsMaximized);
  DeclareActions();
  DeclareMainBar();
  TControl& host = Add(TControlKind::Panel, "pnlCAD").SetAlign(TAlign::alClient);
  FCAD = std::make_unique<TCmdCADView>(host);
  FTools = std::make_unique<TBuildTools>(*FCAD, *this, SystemIni());
  // The main bar was built before FTools existed, so this button gets its action only now. It must
  // have one before the loop below, which picks each picture by the action's name.
  Find("tbFrameIn").SetAction(&FTools->Action("acFrameIn"));
  for (const char* button : {"tbDone", "tbDXFIn", "tbFrameIn", "tbLayerManagement"}) {
    TControl& b = Find(button);
    b.SetImageIndex(AddToolPicture(*FBarImages, b.Action()->Name()));
  }
  DeclareFrameList();
  DeclareMenu();
  AddActionList(*FSystemActions);
  AddActionList(*FBuildActions);
  AddActionList(FTools->Actions());
  AddActionList(FCAD->ToolActions());
  OnKeyPress = [this](TControl&, char32_t& Key) {
    FCAD->KeyPress(Key);
    // Zero marks the character as used, so that the focused control does not get it as well.
    Key = 0;
  };
  OnKeyDown = [this](TControl&, int& Key, TShiftState Shift) { KeyPressed(Key, Shift); };
  OnKeyUp = [this](TControl&, int& Key, TShiftState Shift) { KeyReleased(Key, Shift); };
  FMenuHint = std::make_unique<TMenuItemHint>();
  OnMenuHover = [this](TForm&, TControl* Item) { FMenuHint->DoActivateHint(Item); };
}

// Takes the window's traces out of things that outlive it. The reference line goes first, while
// the drawing that holds it is still known; the settings are written only for a window that was
// really created.
TfrmBuild::~TfrmBuild() {
  RemoveReferenceLine();
  if (IsCreated()) {
    SaveWindowToIni(*this, SystemIni(), kPlace);
    // Has to follow SaveWindowToIni, as it replaces the state for a window closed while minimized.
    if (WindowState() == TWindowState::wsMinimized) SystemIni().WriteInteger(kPlace, "State", 2);
    FCAD->SaveSnaps(SystemIni(), kBuildWindowSection);
    FTools->SaveGroups(SystemIni());
  }
  FTools->RemovePluginCommands();
  // The cancel handler uses FTools, so it is cut off before the members are destroyed. The view
  // also lets go of the last command and of the drawing, which belongs to the frame.
  FCAD->OnCancel = nullptr;
  FCAD->LastCADCommand = ICADCommandRef();
  FCAD->SetEntities(nullptr);
}

// Looks in the window's two lists, then in FTools, which in turn asks the view: "acDone" is found
// here, "acPlate" in FTools and "acUndo" at the view. Before FTools exists only names from the
// first two lists may be asked for.
TAction& TfrmBuild::SystemAction(const std::string& Name) const {
  for (TActionList* list : {FSystemActions.get(), FBuildActions.get()})
    if (TAction* a = list->Find(Name)) return *a;
  return FTools->Action(Name);
}

void TfrmBuild::DeclareActions() {
  FSystemActions = std::make_unique<TActionList>();
  FBuildActions = std::make_unique<TActionList>();
  auto add = [](TActionList& L, const char* Name, const char* Caption, const char* Hint) -> TAction& {
    TAction& a = L.Add(Name);
    a.SetCaption(Caption).SetHint(Hint);
    return a;
  };
  add(*FSystemActions, "acDone", "Exit", "Close build window").OnExecute = [this](TAction&) {
    // A running command is ended before the window closes under it.
    FCAD->Cancel(false);
    Close();
  };
  add(*FSystemActions, "acDXFIn", "Import DXF", "Import DXF template").OnExecute = [this](TAction&) {
    ImportDrawing();
  };
  // The stick properties come with their own dialog.

  add(*FSystemActions, "acProperties", "Properties", "View / Edit Properties").SetEnabled(false);
  add(*FBuildActions, "acLayerManagement", "Layer Management", "").OnExecute = [this](TAction&) {
    TLayerOptions::Execute([]() -> TUtf8Ini& { return SystemIni(); });
    // The dialog may have changed the layers, so both the layer list and the drawn picture are
    // brought up to date.
    CurrentLayerChanged();
    FCAD->UpdateStaticBMP();
  };
  add(*FBuildActions, "acNextFrame", "Next Frame", "Next Frame|Displays Elevation View of the next frame").OnExecute =
      [this](TAction&) { NextFrame(); };
  add(*FBuildActions, "acPreviousFrame", "Previous Frame",
      "Previous Frame|Displays Elevation View of the previous frame")
      .OnExecute = [this](TAction&) { PreviousFrame(); };
  TAction& build = add(*FBuildActions, "acBuild", "Rebuild", "");
  // Starts disabled; SetRebuildEnabled switches it afterwards.
  build.SetShortCut(TextToShortCut("Ctrl+B")).SetEnabled(false);
  build.SetCategory("Build");
  build.OnExecute = [this](TAction&) { RebuildClicked(); };
  add(*FBuildActions, "acConfirmFrameOK", "Frame OK", "Confirm that the Frame's status is OK").OnExecute =
      [this](TAction&) { ConfirmFrameOK(*this); };
}

void TfrmBuild::DeclareMainBar() {
  TControl& bar = Add(TControlKind::ToolBar, "tbMain").SetAlign(TAlign::alTop);
  FBarImages = std::make_unique<TImageList>();
  bar.SetImages(FBarImages.get());
  bar.Add(TControlKind::ToolButton, "tbDone").SetAction(&SystemAction("acDone"));
  bar.Add(TControlKind::ToolButton, "tbSep1").SetButtonStyle(TToolButtonStyle::tbsSeparator);
  bar.Add(TControlKind::ToolButton, "tbDXFIn").SetAction(&SystemAction("acDXFIn"));
  bar.Add(TControlKind::ToolButton, "tbFrameIn");
  bar.Add(TControlKind::ToolButton, "tbSep2").SetButtonStyle(TToolButtonStyle::tbsSeparator);
  TControl& panel = bar.Add(TControlKind::Panel, "pnlBuild").SetLayout(TLayoutStyle::lsHorizontal);
  panel.Add(TControlKind::Button, "btnBuild").SetAction(&SystemAction("acBuild"));
  panel.Add(TControlKind::Button, "btnFrameOK").SetAction(&SystemAction("acConfirmFrameOK"));
  FLamp = std::make_unique<TGraphicLight>(panel.Add(TControlKind::PaintBox, "ledModified").SetWidth(80));
  FLamp->SetActiveLight(TActiveLight::alYellow);
  FLamp->SetText("Modified");
  FLamp->SetDarkLite(true);
  bar.Add(TControlKind::ToolButton, "tbSep3").SetButtonStyle(TToolButtonStyle::tbsSeparator);
  bar.Add(TControlKind::ToolButton, "tbLayerManagement").SetAction(&SystemAction("acLayerManagement"));
  TControl& current = bar.Add(TControlKind::ListView, "lvCurrentLayer").SetWidth(470).SetHeight(26);
  TControl& dropDown = Add(TControlKind::ListView, "lvLayersDD");
  // The callback uses FCAD, which the constructor makes after this bar, so it must not run before
  // then.
  FLayers = std::make_unique<TLayerDropDown>(current, dropDown, [this] { FCAD->UpdateStaticBMP(); });
}

void TfrmBuild::DeclareMenu() {
  TControl& menu = Add(TControlKind::MainMenu, "mmBuild");
  SetMainMenu(&menu);
  auto sub = [&](const char* Name, const char* Caption) -> TControl& {
    return menu.Add(TControlKind::MenuItem, Name).SetCaption(Caption);
  };
  // One counter for all submenus keeps the separator names distinct: Edit gets miSep1, Tools
  // miSep2 and miSep3, View miSep4.
  int separators = 0;
  auto items = [this, &separators](TControl& Sub, std::initializer_list<const char*> Actions) {
    for (const char* a : Actions) {
      // Skips the "ac" of the action's name, so "acUndo" becomes "miUndo"; names in these lists
      // must therefore have a two-letter prefix. An empty string stands for a separator.
      TControl& item =
          Sub.Add(TControlKind::MenuItem, *a ? std::string("mi") + (a + 2) : "miSep" + std::to_string(++separators));
      if (*a)
        item.SetAction(&SystemAction(a));
      else
        item.SetCaption("-");
    }
  };
  TControl& file = sub("miFile", "File");
  items(file, {"acDXFIn"});
  // Added by hand because the helper would call it "miDone".
  file.Add(TControlKind::MenuItem, "miClose").SetCaption("Close").SetAction(&SystemAction("acDone"));
  items(sub("miEdit", "Edit"), {"acUndo", "acRedo", "", "acCut", "acCopy", "acPaste", "acCancel"});
  items(sub("miDraw", "Draw"), {"acLine", "acPolyLine", "acCircle", "acRect", "acPolygon", "acText", "acDimension",
                                "acExplicitTool", "acSeviceRoute", "acBrace", "acPlate", "acStud"});
  items(sub("miSnaps", "Snaps / Aids"), {"acSnapEnd", "acSnapInter", "acSnapMidd", "acSnapNear", "ac45Aid",
                                         "acOrthoAid", "acAutoExtend", "acSnapGrid"});
  items(sub("miTools", "Tools"), {"acErase",         "acLayerClear",      "",
                                  "acAutoDimension", "acAutoPolygon",     "acDatum",
                                  "acArray",         "acBack2Back",       "acFace2Face",
                                  "acLine2Plate",    "acLine2Stud",       "acFlipStick",
                                  "acFrameIn",       "acMeasureDistance", "acMirror",
                                  "acOffset",        "acTrimExtend",      "",
                                  "acBuild",         "acConfirmFrameOK"});
  items(sub("miView", "View"), {"acZoomWindow", "acZoomAll", "acZoomIn", "acZoomOut", "", "acPreviousFrame",
                                "acNextFrame", "acLayerManagement"});
}

void TfrmBuild::DeclareFrameList() {
  TControl& bar = FCAD->ViewToolBar();
  bar.Add(TControlKind::ToolButton, "tbPreviousFrame").SetAction(&SystemAction("acPreviousFrame"));
  cmbFrames = &bar.Add(TControlKind::ComboBox, "cmbFrames");
  cmbFrames->SetComboStyle(TComboStyle::csDropDownList).SetOwnerDraw(true).SetItemHeight(20).SetWidth(140);
  cmbFrames->OnDrawItem = [this](TControl&, int Index, TCanvas& Canvas, const TRect& Rect, bool Selected) {
    DrawFrameItem(Index, Canvas, Rect, Selected);
  };
  cmbFrames->OnSelect = [this](TControl& List) {
    // Data is the plain frame pointer stored by FillFrameList, so the list must be emptied before
    // the frames go, as ProjectClosing does.
    if (List.ItemIndex() >= 0) SetFrame(static_cast<TFrame*>(List.Item(List.ItemIndex()).Data));
  };
  bar.Add(TControlKind::ToolButton, "tbNextFrame").SetAction(&SystemAction("acNextFrame"));
}

void TfrmBuild::FormCreate() {
  TInternationalForm::FormCreate();
  FCAD->Initialise([]() -> TUtf8Ini& { return SystemIni(); });
  FCAD->CommandLine().OnCommandToHistory = [this](TCommandLine&, const std::string& C) { FCAD->CheckCommands(C); };
  FCAD->CommandLine().SetFixedText(FormatText(Translate("Command: %s"), {""}));
  FCAD->OnChange = [this](TCmdCADView&) { FrameChanged(); };
  FCAD->OnCancel = [this](TCmdCADView&) { FTools->RaiseButtons(); };
  FCAD->OnRightClick = [this](TCmdCADView&, TObject2D& Entity) { EntityProperties(Entity); };
  // Wraps the resize handler present at this moment; one assigned to the drawing area later would
  // replace the refitting.
  RefitOnResize();
  // Tool bars show pictures, their captions as tool tips: in captions they would not fit.
  for (TControl* bar : {&FCAD->DrawToolBar(), &FCAD->ViewToolBar()}) GiveToolButtonsPictures(*bar);
  if (TControl* dimension = FCAD->FindToolButton("btnDimension")) GiveToolButtonsPictures(*dimension->Parent());
}

// The frame is fitted to the view when it is shown, often before the window has its size (docked
// in the main window, laid out after showing): a new size fits the frame again until the user
// zooms or pans.
void TfrmBuild::RefitOnResize() {
  TControl& area = FCAD->DrawAreaControl();
  // The earlier handler moves into the new one, which goes on calling it, so its work on a resize
  // is kept.
  area.OnResize = [this, resized = std::move(area.OnResize)](TControl& Area) {
    const TBox world = FCAD->Drawer->World;
    // Compared before the earlier handler runs, since that may itself change World. Once a zoom or
    // pan has given other bounds than RememberFit stored, resizing leaves the view alone until the
    // next fit is remembered.
    const bool fitted = FFittedWorld && FFittedWorld->Left == world.Left && FFittedWorld->Top == world.Top &&
                        FFittedWorld->Right == world.Right && FFittedWorld->Bottom == world.Bottom;
    if (resized) resized(Area);
    // An area without size gives nothing to fit to; the remembered bounds stay as they were.
    if (!fitted || Area.ClientRect().IsEmpty()) return;
    FCAD->ZoomAll();
    RememberFit();
  };
}

// To be called only right after the drawing was fitted. At another moment it would record the
// user's own view as the fit, and the next resize would throw that view away.
void TfrmBuild::RememberFit() { FFittedWorld = FCAD->Drawer->World; }

// Runs the window modally for one frame. Locals are destroyed in reverse order: TShownFrame puts
// back the handlers and switches, TOpenWindow clears the global pointers, and the window itself
// goes last, so neither the layer handler nor the global pointers are left pointing at a destroyed
// window.
void TfrmBuild::Execute(TFrame* Frame, TControl* DockInPlaceOf) {
  auto window = CreateForm<TfrmBuild>();
  if (DockInPlaceOf) {
    window->SetWindowState(TWindowState::wsNormal);
    window->DockInPlaceOf(DockInPlaceOf);
  }
  const TOpenWindow open(*window);
  if (!Frame) return;
  // Made before the layer handler and the display are replaced below, because it stores their
  // present values to restore them later.
  TShownFrame shown;
  window->FFrame = Frame;
  ActiveBuildFrame() = Frame;
  CurrentFrameDisplay() = DisplayOf(*Frame);
  window->UpdateTitle();
  // Holds a plain pointer to the window, which is valid because TShownFrame takes this handler
  // away before the window is destroyed.
  Layers().OnCurrentChange = [w = window.get()](TLayers&) { w->CurrentLayerChanged(); };
  window->CurrentLayerChanged();
  window->ShowModal();
  if (window->FProjectGone) shown.ForgetDisplay();
}

// Prepares the tools before the frame is drawn. The explicit-tool list is filled before rows 5 and
// up are registered, so their makers find it ready, and ShowFrame follows registration because it
// disables again the flat-section tools that Register has just enabled.
void TfrmBuild::DoShow() {
  RestoreWindowFromIni(*this, SystemIni(), kPlace);
  const auto Properties = [this](TObject2D& Entity) { EntityProperties(Entity); };
  FTools->Register(0, 4, Properties);
  FTools->ResetExplicitTools(FFrame ? FFrame->GetConfiguration() : nullptr);
  FillFrameList();
  FTools->Register(5, int(BuildToolTable().size()) - 1, Properties);
  FCAD->RestoreSnaps(SystemIni(), kBuildWindowSection);
  // TShownFrame has already read the switch from the settings, so the button only has to follow
  // it.
  FTools->Action("acAutoExtend").SetChecked(AutoExtendEnabled());
  FCAD->CommandLine().ClearAllHistory();
  FTools->AddPluginCommands();
  SystemAction("acDXFIn").SetEnabled(bool(BuildWindowDrawingImport()));
  TInternationalForm::DoShow();
  if (FFrame) ShowFrame();
  FCAD->Resize();
}

void TfrmBuild::DoClose(TCloseAction& Action) {
  // Comes first, while the frame is still set; after ProjectClosing there is none and the call
  // does nothing.
  ReorderDrawing();
  if (TScriptManager* m = FrameScriptManager()) m->CloseScript();
  TInternationalForm::DoClose(Action);
}

// ---- the frame shown ---------------------------------------------------------------------------

void TfrmBuild::UpdateTitle() {
  // Needs a frame. Frame "F1" of plan "Ground" gives "Elevation View - Ground - F1" before
  // translation; without an owner the plan's part is empty.
  IFrameOwner* owner = FFrame->Owner();
  const std::string title = FormatText("%s - %s", {owner ? owner->PlanName() : std::string(), FFrame->FullName()});
  SetCaption(FormatText("%s - %s", {Translate("Elevation View"), title}));
}

// Shows FFrame, which must be set. The line is placed before the view gets the drawing, so that it
// is there for the first picture.
void TfrmBuild::ShowFrame() {
  PlaceReferenceLine();
  FCAD->SetEntities(&FFrame->Drawing());
  ActiveBuildFrame() = FFrame;
  OpenShownFrame(*this);
  PlaceReferenceLine();  // again when the build cleared the drawing
  RememberFit();
  const TConfiguration* config = FFrame->GetConfiguration();
  // A frame without a configuration counts as not on the flat.
  FTools->EnableFlatTools(config && config->OnFlat());
}

// Switches the window to another frame, or to none for null. The running command is cancelled and
// the reference line removed while the old drawing is still in the view; only then do the frame,
// the global pointers and the title change.
void TfrmBuild::SetFrame(TFrame* Frame) {
  if (Frame == FFrame) return;
  FCAD->Cancel(false);
  RemoveReferenceLine();
  FFrame = Frame;
  ActiveBuildFrame() = Frame;
  if (Frame) {
    CurrentFrameDisplay() = DisplayOf(*Frame);
    UpdateTitle();
    CurrentLayerChanged();
    ShowFrame();
  } else {
    // With no frame the view must let go of the old drawing, and both buttons are disabled because
    // their work needs a frame.
    FCAD->SetEntities(nullptr);
    SetRebuildEnabled(false);
    SetFrameOKEnabled(false);
  }
  // Brings the list in line when the change came from elsewhere, such as NextFrame. FFrame is
  // already the new frame here, so a selection event for it would end at the check at the top.
  for (int i = 0; i < cmbFrames->ItemCount(); ++i)
    if (cmbFrames->Item(i).Data == Frame) cmbFrames->SetItemIndex(i);
  FTools->ResetExplicitTools(Frame ? Frame->GetConfiguration() : nullptr);
}

// Lets go of everything that points into the project while its frames still exist:
// SetFrame(nullptr) releases the drawing, and the list drops its frame pointers. SetFrame leaves
// the current display alone when given null, so that is cleared separately.
void TfrmBuild::ProjectClosing() {
  SetFrame(nullptr);
  cmbFrames->ClearItems();
  SystemAction("acNextFrame").SetEnabled(false);
  SystemAction("acPreviousFrame").SetEnabled(false);
  CurrentFrameDisplay() = nullptr;
  // Tells Execute, once ShowModal returns, that the display stored at opening must not be
  // restored.
  FProjectGone = true;
  Close();
}

void TfrmBuild::FillFrameList() {
  cmbFrames->ClearItems();
  IFrameOwner* owner = FFrame ? FFrame->Owner() : nullptr;
  const std::vector<TFrame*> frames = owner ? owner->PlanFrames() : std::vector<TFrame*>{};
  std::vector<TFrame*> listed;
  for (TFrame* f : frames)
    if (!f->Cloned()) listed.push_back(f);
  TFrameSorter::Sort(listed);
  for (TFrame* f : listed) cmbFrames->AddListItem(f->Entity() ? f->Entity()->GetText() : f->FullName()).Data = f;
  for (int i = 0; i < cmbFrames->ItemCount(); ++i)
    if (cmbFrames->Item(i).Data == FFrame) cmbFrames->SetItemIndex(i);
  // Clones count: a plan with one frame and its clone can be stepped through (to the frame).
  const bool several = frames.size() >= 2;
  SystemAction("acNextFrame").SetEnabled(several);
  SystemAction("acPreviousFrame").SetEnabled(several);
}

void TfrmBuild::NextFrame() {
  const int n = cmbFrames->ItemCount();
  if (n < 2) return;
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (cmbFrames->Item(i).Data == FFrame) at = i;
  // The remainder leads from the last frame to the first: with 3 frames and at 2, (2 + 1) % 3 is
  // 0. A shown frame that is not listed, such as a clone, leaves at -1 and the step goes to the
  // first entry.
  SetFrame(static_cast<TFrame*>(cmbFrames->Item(at < 0 ? 0 : (at + 1) % n).Data));
}

void TfrmBuild::PreviousFrame() {
  const int n = cmbFrames->ItemCount();
  if (n < 2) return;
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (cmbFrames->Item(i).Data == FFrame) at = i;
  // Adding n before the remainder keeps the index from going negative: with 3 frames and at 0, (0
  // + 3 - 1) % 3 is 2. From a frame that is not listed the step goes to the last entry.
  SetFrame(static_cast<TFrame*>(cmbFrames->Item(at < 0 ? n - 1 : (at + n - 1) % n).Data));
}

void TfrmBuild::DrawFrameItem(int Index, TCanvas& Canvas, const TRect& Rect, bool Selected) {
  Canvas.Brush.Color = Selected ? clHighlight : clWindow;
  Canvas.FillRect(Rect);
  // The background is painted even for an index without an item, such as -1 when nothing is
  // selected.
  if (Index < 0 || Index >= cmbFrames->ItemCount()) return;
  const auto* f = static_cast<const TFrame*>(cmbFrames->Item(Index).Data);
  // The frame's status as a lamp at the left edge, the text 2 pixels right of it.
  const int d = std::min(16, Rect.Height() - 4);
  Canvas.Brush.Color = StatusColor(f->Status());
  Canvas.Pen.Color = clBlack;
  Canvas.Ellipse(Rect.Left + 2, Rect.Top + 2, Rect.Left + 2 + d, Rect.Top + 2 + d);
  // A clear brush keeps the text from painting a box in the lamp's colour behind itself.
  Canvas.Brush.Style = TBrushStyle::bsClear;
  Canvas.Font.Color = Selected ? clHighlightText : clWindowText;
  Canvas.TextOut(Rect.Left + 4 + d, Rect.Top + 2, cmbFrames->Item(Index).Caption);
}

// ---- the base reference line ----------------------------------------------------------------------

void TfrmBuild::PlaceReferenceLine() {
  // Can be called repeatedly: while FReferenceLine is set, that line is spared by the clean-up and
  // no second one is added.
  TFrameEntities& drawing = FFrame->Drawing();
  // The line is no edit of the frame: the drawing neither counts as changed by hand nor tells
  // its window.
  IOwnsEntities* owner = drawing.Owner();
  if (owner) drawing.SetOwner(nullptr);
  // Lines an earlier build window left in the drawing (and the project file) go.
  TLayer* layer = Layers().LayerByName(kRefLayer);
  // Runs from the end because AtFree moves the later entities down, which would make a rising
  // index skip some. If the layer does not exist, nothing is removed.
  for (int i = drawing.Count() - 1; i >= 0; --i)
    if (layer && drawing.Entity(i)->Layer() == layer && drawing.Entity(i) != FReferenceLine) drawing.AtFree(i);
  if (!FReferenceLine && SystemIni().ReadBool("Misc", "ElevationViewRef", true)) {
    IFrameDisplay* display = DisplayOf(*FFrame);
    // Runs along the base from the origin: a base length of 2400 gives (0, 0) to (2400, 0).
    // Without a display the length is 0.
    auto line = std::make_unique<TLine2D>(RPoint2D{0, 0}, RPoint2D{display ? display->BaseLength() : 0.0, 0});
    line->SetLayer(layer);
    // The drawing owns the line from here on. FReferenceLine is only a plain pointer for finding
    // it again, and FReferenceDrawing notes where it lies, since FFrame may change before it is
    // removed.
    FReferenceLine = static_cast<TLine2D*>(InsertEntity(drawing, std::move(line)));
    FReferenceDrawing = &drawing;
  }
  // The owner has to be put back on the way out, or later edits of the drawing would no longer
  // reach it.
  if (owner) drawing.SetOwner(owner);
}

void TfrmBuild::RemoveReferenceLine() {
  if (FReferenceLine && FReferenceDrawing) {
    // Looked up each time because other edits shift the position; a line no longer in the drawing
    // gives a negative index and is not freed again.
    const int at = FReferenceDrawing->IndexOf(FReferenceLine);
    if (at >= 0) FReferenceDrawing->AtFree(at);
  }
  FReferenceLine = nullptr;
  FReferenceDrawing = nullptr;
}

// ---- handlers ------------------------------------------------------------------------------------

void TfrmBuild::SetRebuildEnabled(bool Enabled) { SystemAction("acBuild").SetEnabled(Enabled); }

void TfrmBuild::SetFrameOKEnabled(bool Enabled) { SystemAction("acConfirmFrameOK").SetEnabled(Enabled); }

// The lamp's switch works the other way round: true means dark, as set in DeclareMainBar.
void TfrmBuild::ShowModified(bool Lit) { FLamp->SetDarkLite(!Lit); }

// Repainting is enough, because DrawFrameItem reads each frame's status while it draws.
void TfrmBuild::FrameStatusChanged() { cmbFrames->Invalidate(); }

// Needs a frame; SetFrame disables the action when there is none. A failure is shown and ends
// here, so the reference line is placed again either way, while the fit is remembered only after a
// successful rebuild.
void TfrmBuild::RebuildClicked() {
  try {
    RebuildFrame(*this);
    RememberFit();  // the rebuilt frame is zoomed to all
  } catch (...) {
    ShowBuildFailure(std::current_exception());
  }
  PlaceReferenceLine();
}

// The first matching type decides: a route only shows its tool's name, a stick opens its dialog,
// and other entities show their own properties. The picture is redrawn in all three cases.
void TfrmBuild::EntityProperties(TObject2D& Entity) {
  if (const auto* route = dynamic_cast<const TExplicitRoute*>(&Entity)) {
    const std::string text = FormatText(Translate("Explicit tool is a %s"), {Translate(route->ToolName())});
    MessageDlg(WrapText(text), TMsgDlgType::mtInformation, mbOK);
  } else if (auto* stick = dynamic_cast<TFrameObject*>(&Entity)) {
    StickProperties(*stick);
  } else {
    Entity.DisplayObjectProperties();
  }
  FCAD->UpdateStaticBMP();
}

void TfrmBuild::StickProperties(TFrameObject& Stick) {
  auto dialog = CreateForm<TdlgStick>(Stick);
  std::vector<TFrameObject*> group;
  if (auto* drawing = dynamic_cast<TEntities*>(Stick.Owner())) {
    const std::unique_ptr<TDCollectionView> selected = drawing->BuildSelectedCollection();
    for (TObject* o : *selected)
      if (auto* s = dynamic_cast<TFrameObject*>(o)) group.push_back(s);
  }
  // Alone means no sticks are selected, or just this one. With A clicked, a selection of {A} edits
  // A alone, while {A, B} and even {B} edit a group, so B then takes A's settings as well.
  const bool alone = group.empty() || (group.size() == 1 && group.front() == &Stick);
  dialog->ByGroup = !alone;
  const int result = dialog->ShowModal();
  // For a group, OK is enough without a change, since the other sticks may differ from the clicked
  // one and still have to take its settings.
  if (alone ? dialog->Changed : (result == mrOk || dialog->Changed)) {
    // The group takes the settings the dialog offered for all of them.
    if (!alone)
      for (TFrameObject* s : group) {
        if (s == &Stick) continue;
        s->SetName(Stick.Name());
        s->SetNoExport(Stick.NoExport());
        s->SetDoubleDimple(Stick.DoubleDimple());
        s->SetBoxed(Stick.Boxed());
        s->SetBoxedEnds(Stick.BoxedEnds());
        s->SetReinforced(Stick.Reinforced());
        s->SetExplicitChamferStart(Stick.ExplicitChamferStart());
        s->SetExplicitChamferEnd(Stick.ExplicitChamferEnd());
      }
    // The flag is set before FrameChanged, which reads it to light the lamp.
    if (FFrame) FFrame->Drawing().Flags |= flgModified;
    FrameChanged();
  }
}

// Shows the drawing's modified flag on the lamp and posts a message to the main window, if there
// is one, so that it is handled later and not inside this call.
void TfrmBuild::FrameChanged() {
  if (!FFrame) return;
  ShowModified(FFrame->Drawing().Flags & flgModified);
  if (IMainWindowServices* main = MainWindowServices()) main->PostMessage(wmEntityChanged, 0, 0);
}

void TfrmBuild::CurrentLayerChanged() { FLayers->Refresh(); }

// Takes all entities out and inserts them again one by one, so that Insert decides the place of
// each. No entity is freed: the local vector owns them in between.
void TfrmBuild::ReorderDrawing() {
  if (!FFrame) return;
  // Entities moved by hand are put back in the container's order.
  TFrameEntities& drawing = FFrame->Drawing();
  // Taking out and inserting may alter the flags, yet reordering is no edit, so they are put back
  // at the end.
  const TEntitiesFlags flags = drawing.Flags;
  // Keeps the view from painting the drawing while it is partly empty.
  FCAD->SetAllowDraw(false);
  std::vector<std::unique_ptr<TObject>> all(drawing.Count());
  // Removing from the end leaves the lower indices valid, and storing at the same index keeps the
  // old sequence for the insertion below.
  for (int i = drawing.Count() - 1; i >= 0; --i) all[i] = drawing.AtRemove(i);
  const bool allowed = drawing.AllowedToSendInsertMessage;
  // Silences the insert messages for these entities, which are not new; the earlier setting is
  // restored afterwards.
  drawing.AllowedToSendInsertMessage = false;
  for (std::unique_ptr<TObject>& e : all) drawing.Insert(std::move(e));
  drawing.AllowedToSendInsertMessage = allowed;
  drawing.Flags = flags;
  FCAD->SetAllowDraw(true);
}

void TfrmBuild::ImportDrawing() {
  // Checked again here, although DoShow sets the action's state, because the frame can go while
  // the window is open and calling an empty function would throw.
  if (!FFrame || !FCAD->Entities() || !BuildWindowDrawingImport()) return;
  BuildWindowDrawingImport()(*FFrame);
  FCAD->UpdateStaticBMP();
}

// Snap markers that depend on Ctrl, Shift or Alt are drawn again at once: the view gets a mouse
// move where the cross hairs are.
void TfrmBuild::KeyPressed(int Key, TShiftState Shift) {
  // Shift carries the new key state, and the position stays the same, so only the markers change
  // and not the cursor.
  if (Key == VK_CONTROL || Key == VK_SHIFT || Key == VK_MENU)
    FCAD->Move(Shift, FCAD->CursorPosition.X, FCAD->CursorPosition.Y);
}

void TfrmBuild::KeyReleased(int& Key, TShiftState Shift) {
  switch (Key) {
    case VK_CONTROL: FCAD->Move(Shift, FCAD->CursorPosition.X, FCAD->CursorPosition.Y); break;
    case VK_F9:
    case VK_F10:
      // F9 and F10 act like the mouse wheel turned by the same amount in opposite directions, at
      // the cursor's position.
      FCAD->CADMouseWheel(0, FCAD->CursorPosition, Key == VK_F9 ? 360 : -360);
      // Windows uses F10 for the menu bar, so the key is marked as used here. It is cleared only
      // after the comparison above has read it.
      if (Key == VK_F10) Key = 0;
      break;
    case VK_F11: FCAD->ZoomWindow(); break;
    case VK_F12: FCAD->ZoomAll(); break;
    default: break;
  }
}
