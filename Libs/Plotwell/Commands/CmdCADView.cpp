// The CAD view: its controls, actions and tool bars, set-up and tear-down,
// the shown drawing and its messages, the active command and the view's
// cancel, the picture, zooming and the clipboard.
#include "CmdCADView.h"

#include "AddCommand.h"
#include "ArrayCommand.h"
#include "AutoPolygonCommand.h"
#include "CmdToolList.h"
#include "DeleteCommands.h"
#include "DimensionCommand.h"
#include "DrawCommands.h"
#include "DrawingAids.h"
#include "EditTextCommand.h"
#include "FenceCommand.h"
#include "GripCommands.h"
#include "MeasureCommands.h"
#include "MirrorCommand.h"
#include "MoveCommands.h"
#include "OffsetCommand.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/PlotwellTypes.h"
#include "TrimExtendCommand.h"
#include "UndoCommands.h"
#include "UndoRedo.h"
#include "ZoomCommands.h"
#include "forms/DropDownToolbar.h"
#include "gui/Actions.h"
#include "gui/Clipboard.h"
#include "gui/Forms.h"
#include "gui/Timers.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"

#include "system/ByteStream.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

using namespace gui;

namespace {

// Sets up and runs a CAD view on a host control. The constructor turns the tables below into
// actions and tool bars, and Initialise then creates the drawing area, drawer, cross hairs,
// command line and registered commands, so much of the view does nothing until it has run. Changes
// to the drawing arrive as messages, sent or queued for idle time, and mark a cached picture
// dirty; RenderStaticPicture redraws it when it is next asked for. Mode, the active command and
// the cross hairs' mode together say what the user is doing, and Cancel unwinds them. Copy and Cut
// stream the selected objects to the clipboard.
struct RActionDecl {
  const char* Name;
  const char* Caption;
  // Empty for no shortcut; DeclareActions then leaves the action's shortcut unset.
  const char* ShortCut;
  // Becomes the action's auto-check; Use45Aid and UseOrthagonalAid read the checked state it
  // keeps.
  bool Toggle;
  bool Hidden;
  // Puts the action into the "DrawTools" category, whose visibility SetAllowDraw switches.
  bool DrawTool;
};

// The view's actions in the order of its action list.
constexpr RActionDecl ActionDecls[] = {
    {"acLine", "Line", "", false, false, true},
    {"acCancel", "Cancel Active Command", "", false, false, false},
    {"acSnapEnd", "Snap End", "", true, false, false},
    {"acSnapInter", "Snap Intersection", "", true, false, false},
    {"acSnapMidd", "Snap Middle", "", true, false, false},
    {"acSnapNear", "Snap Near", "", true, false, false},
    {"acSnapGrid", "Snap Grid", "", true, false, false},
    {"ac45Aid", "45 Aid", "", true, false, false},
    {"acOrthoAid", "Orthogonal Aid", "", true, false, false},
    {"acRect", "Rectangle", "", false, false, true},
    {"acZoomAll", "Zoom All", "", false, false, false},
    {"acZoomIn", "Zoom In", "", false, false, false},
    {"acZoomOut", "Zoom Out", "", false, false, false},
    {"acZoomWindow", "Zoom Window", "", false, false, false},
    {"acText", "Text", "", false, false, true},
    {"acDatum", "Change Datum", "", false, false, false},
    {"acTrimExtend", "Trim/Extend", "", false, false, true},
    {"acMirror", "Mirror", "", false, false, true},
    {"acOffset", "Offset", "", false, false, true},
    {"acMeasureDistance", "Measure Distance", "", false, false, false},
    {"acMeasureAngle", "Measure Angle", "", false, false, false},
    {"acDimension", "Dimension", "", false, false, true},
    {"acAutoPolygon", "Auto Polygon", "", false, false, true},
    {"acPolygon", "Polygon", "", false, false, true},
    {"acCircle", "Circle", "", false, false, true},
    {"acArray", "Create Array", "", false, false, false},
    {"acErase", "Erase Objects", "", false, false, false},
    {"acPolyLine", "Poly Line", "", false, false, true},
    {"acLayerClear", "Layer Clear", "", false, false, false},
    {"acCut", "Cu&t", "Ctrl+X", false, false, false},
    {"acCopy", "&Copy", "Ctrl+C", false, false, false},
    {"acPaste", "&Paste", "Ctrl+V", false, false, false},
    {"acUndo", "&Undo", "Ctrl+Z", false, false, false},
    {"acRedo", "&Redo", "Ctrl+Y", false, false, false},
    {"acDelete", "&Delete", "Del", false, true, false},
    {"acDrag", "Drag", "", false, true, false},
    {"acMove", "Move", "", false, true, false},
    {"acEditText", "Edit Text", "", false, true, false},
    {"acFence", "Fence", "", false, true, false},
    {"acAddGrip", "Add Grip", "", false, true, false},
    {"acDeleteGrip", "Delete Grip", "", false, true, false},
};

// One button of a tool bar, in display order. A non-empty Action must be listed in ActionDecls,
// because ToolAction throws on an unknown name and the view's constructor would fail.
struct RButtonDecl {
  const char* Name;    // empty: a separator
  const char* Action;  // empty: a button of its own (the drop-down owners)
  bool Check;
};

// The button tbOwner has no action of its own: AttachDropDownBars finds it by this name and makes
// it the owner of the distance bar.
constexpr RButtonDecl ViewToolButtons[] = {
    {"btnCancel", "acCancel", false},
    {"btnErase", "acErase", false},
    {"", "", false},
    {"btnZoomWindow", "acZoomWindow", false},
    {"btnZoomAll", "acZoomAll", false},
    {"btnZoomIn", "acZoomIn", false},
    {"btnZoomOut", "acZoomOut", false},
    {"", "", false},
    {"btnTrimExtend", "acTrimExtend", false},
    {"btnOffset", "acOffset", false},
    {"btnMirror", "acMirror", false},
    {"btnArray", "acArray", false},
    {"", "", false},
    {"tbOwner", "", false},
    {"btnLayerClear", "acLayerClear", false},
    {"", "", false},
    {"btnUndo", "acUndo", false},
    {"btnRedo", "acRedo", false},
};

// The button tbPolygonOwner is found by name as the owner of the polygon bar. The snap and aid
// buttons are check buttons tied to toggling actions, and SaveSnaps stores their state under these
// same names.
constexpr RButtonDecl DrawToolButtons[] = {
    {"btnLine", "acLine", false},
    {"btnPolyLine", "acPolyLine", false},
    {"btnCircle", "acCircle", false},
    {"btnRect", "acRect", false},
    {"tbPolygonOwner", "", true},
    {"btnText", "acText", false},
    {"", "", false},
    {"btnSnapEnd", "acSnapEnd", true},
    {"btnSnapIntersection", "acSnapInter", true},
    {"btnSnapMiddle", "acSnapMidd", true},
    {"btnSnapNearest", "acSnapNear", true},
    {"", "", false},
    {"btnDatum", "acDatum", false},
    {"btnSnapGrid", "acSnapGrid", true},
    {"btnOrtho", "acOrthoAid", true},
    {"btn45", "ac45Aid", true},
};

// The order must match the pictures added by AddToolPictures: button 0 gets image 0, and so on.
constexpr RButtonDecl DistanceButtons[] = {
    {"btnDimension", "acDimension", false},
    {"btnMeasureDistance", "acMeasureDistance", false},
    {"btnMeasureAngle", "acMeasureAngle", false},
};

// Two buttons for the two polygon pictures, matched by position as in the distance bar.
constexpr RButtonDecl PolygonButtons[] = {
    {"btnPolygon", "acPolygon", false},
    {"btnAutoPolygon", "acAutoPolygon", false},
};

// The settings keys of the snap buttons (SaveSnaps, RestoreSnaps).
constexpr const char* SnapButtonKeys[] = {"btn45",         "btnOrtho",      "btnRect",
                                          "btnSnapEnd",    "btnSnapGrid",   "btnSnapIntersection",
                                          "btnSnapMiddle", "btnSnapNearest"};

// A 16 x 16 tool picture drawn from line segments (in a 0..15 grid).
TRasterImage ToolPicture(std::initializer_list<std::array<int, 4>> Segments, std::uint32_t Argb) {
  TRasterImage image(16, 16, 0x00FFFFFFu);
  for (const auto& s : Segments) {
    // The longer of the two distances sets the number of steps, so x and y each move by at most
    // one pixel per step and the line has no gaps. For {1, 12, 14, 3} that is max(13, 9) = 13
    // steps.
    const int steps = std::max(std::abs(s[2] - s[0]), std::abs(s[3] - s[1]));
    for (int i = 0; i <= steps; ++i) {
      // Multiplying before dividing keeps the integer slope: with dy = -9 and 13 steps, i = 2
      // gives -18 / 13 = -1, so y = 11, and i = 13 lands exactly on the end point. A segment with
      // equal ends has 0 steps; the loop then runs once and the test avoids a division by zero.
      const int x = s[0] + (steps ? (s[2] - s[0]) * i / steps : 0);
      const int y = s[1] + (steps ? (s[3] - s[1]) * i / steps : 0);
      image.Set(x, y, Argb);
    }
  }
  return image;
}

// The tools' images; only the drop-down bars need them to work.
void AddToolPictures(TImageList& Images, bool Distance) {
  // The order of the Add calls fixes the image indexes that DeclareToolBars hands to the buttons.
  constexpr std::uint32_t ink = 0xFF000080u;
  if (Distance) {
    Images.Add(ToolPicture({{{1, 8, 14, 8}}, {{1, 5, 1, 11}}, {{14, 5, 14, 11}}}, ink));
    Images.Add(ToolPicture({{{1, 12, 14, 3}}, {{1, 12, 1, 9}}, {{14, 3, 11, 3}}}, ink));
    Images.Add(ToolPicture({{{2, 13, 14, 13}}, {{2, 13, 12, 3}}, {{8, 13, 8, 8}}}, ink));
  } else {
    Images.Add(
        ToolPicture({{{8, 1, 14, 6}}, {{14, 6, 12, 14}}, {{12, 14, 4, 14}}, {{4, 14, 2, 6}}, {{2, 6, 8, 1}}}, ink));
    Images.Add(
        ToolPicture({{{2, 2, 13, 2}}, {{13, 2, 13, 13}}, {{13, 13, 2, 13}}, {{2, 13, 2, 2}}, {{5, 8, 10, 8}}}, ink));
  }
}

}  // namespace

// The name is registered on the first call, and later calls return the same number. The
// constructor uses it as the default format, which Initialise may replace.
unsigned Object2DClipboardFormat() {
  static const unsigned format = RegisterClipboardFormat("Object2D");
  return format;
}

// ---- creation -------------------------------------------------------------------------

TCmdCADView::TCmdCADView(TControl& Parent) : FParent(Parent), FSnapLocator(*this) {
  RegisterPlotwellTypes();
  InstallUndoRedoManager();
  FClipboardFormat = Object2DClipboardFormat();
  // The order matters from here: the action list must exist before DeclareActions fills it, and
  // DeclareToolBars needs both the bars and the actions.
  FToolActions = std::make_unique<TActionList>();
  DeclareControls();
  DeclareActions();
  DeclareToolBars();
  // Posted messages are delivered from here. The handler captures this, so the destructor has to
  // remove it.
  FIdleHandler = AddIdleHandler([this] { ProcessPostedMessages(); });
}

TCmdCADView::~TCmdCADView() {
  // Set first: from now on HandleMessage and RenderStaticPicture return at once and
  // UpdateStaticBMP no longer asks for a repaint, so cancelling the command below cannot start new
  // drawing.
  FDestroying = true;
  RemoveIdleHandler(FIdleHandler);
  // The command is cancelled while the tool list still exists, since Cancel may look up the fence
  // or move command there.
  if (FActiveCommand && ToolList) {
    try {
      Cancel(false);
    } catch (...) {
      // Tearing down goes on whatever the command did.
    }
  }
  // References to commands and drawing objects are dropped before the tool list goes.
  DragLine.reset();
  DragObject = nullptr;
  FActiveCommand = nullptr;
  LastCADCommand = nullptr;
  ToolList.reset();
  // The drawing is released only if it still names this view as owner; another owner set in the
  // meantime is left alone.
  if (FEntities && FEntities->Owner() == this) FEntities->SetOwner(nullptr);
  FEntities = nullptr;
  DetachControls();
}

void TCmdCADView::DetachControls() {
  // The host's controls may outlive the view: none may call back into it.
  TControl& area = *FDrawAreaControl;
  area.OnPaint = nullptr;
  area.OnMouseDown = nullptr;
  area.OnMouseUp = nullptr;
  area.OnMouseMove = nullptr;
  area.OnDblClick = nullptr;
  area.OnMouseWheel = nullptr;
  area.OnKeyDown = nullptr;
  area.OnKeyPress = nullptr;
  area.OnResize = nullptr;
  for (TControl* bar : {tbViewTools, tbDrawTools, ddDistance, ddPolygon}) {
    // The image lists belong to the view and are destroyed with it, while the bars belong to the
    // host.
    bar->SetImages(nullptr);
    for (std::size_t i = 0; i < bar->ChildCount(); ++i) {
      TControl& b = bar->Child(i);
      b.OnClick = nullptr;
      b.OnMouseDown = nullptr;
      b.OnMouseMove = nullptr;
      b.OnMouseUp = nullptr;
    }
  }
}

void TCmdCADView::DeclareControls() {
  tbViewTools = &FParent.Add(TControlKind::ToolBar, "tbViewTools").SetAlign(TAlign::alTop);
  tbDrawTools = &FParent.Add(TControlKind::ToolBar, "tbDrawTools").SetAlign(TAlign::alTop);
  // The two drop-down bars get no alignment here; AttachDropDownBars later wraps each in a
  // TDropDownToolbar.
  ddDistance = &FParent.Add(TControlKind::ToolBar, "ddDistance");
  ddPolygon = &FParent.Add(TControlKind::ToolBar, "ddPolygon");
  FStatusLine = &FParent.Add(TControlKind::StatusBar, "StatusLine").SetAlign(TAlign::alBottom);
  // Two panes: SetActiveCommand writes the active command's text into the first, which is given a
  // fixed width below.
  FStatusLine->AddItem("");
  FStatusLine->AddItem("");
  FStatusLine->Item(0).Width = 250;
  TControl& panel = FParent.Add(TControlKind::Panel, "Panel").SetAlign(TAlign::alBottom).SetHeight(96);
  stCommandLine = &panel.Add(TControlKind::Label, "stCommandLine").SetCaption("Command:").SetAlign(TAlign::alTop);
  lboxHistory = &panel.Add(TControlKind::ListBox, "lboxHistory").SetAlign(TAlign::alClient);
  FParent.Add(TControlKind::Splitter, "Splitter").SetAlign(TAlign::alBottom);
  FDrawAreaControl = &FParent.Add(TControlKind::PaintBox, "DrawArea").SetAlign(TAlign::alClient);
  FDrawAreaControl->SetColor(clWhite);
}

// Creates one action for each table row, then keeps direct pointers to those the view uses often.
// They point into FToolActions and are valid as long as that list is.
void TCmdCADView::DeclareActions() {
  for (const RActionDecl& decl : ActionDecls) {
    TAction& a = FToolActions->Add(decl.Name);
    a.SetCaption(Translate(decl.Caption));
    if (*decl.ShortCut) a.SetShortCut(TextToShortCut(decl.ShortCut));
    a.SetAutoCheck(decl.Toggle);
    a.SetVisible(!decl.Hidden);
    if (decl.DrawTool) a.SetCategory("DrawTools");
  }
  // Looked up after the loop, when the rows have been added; a name missing from the table throws
  // here.
  acCancel = &ToolAction("acCancel");
  acUndo = &ToolAction("acUndo");
  acRedo = &ToolAction("acRedo");
  acPaste = &ToolAction("acPaste");
  acZoomAll = &ToolAction("acZoomAll");
  acZoomWindow = &ToolAction("acZoomWindow");
  // There is no active command yet, so nothing to cancel; SetActiveCommand switches acCancel on
  // and off from then on.
  for (TAction* a : {acCancel, acUndo, acRedo, acPaste}) a->SetEnabled(false);
}

void TCmdCADView::DeclareToolBars() {
  // Shared by the four bars; auto& lets it take tables of different lengths.
  auto fill = [this](TControl& bar, auto& decls) {
    for (const RButtonDecl& decl : decls) {
      TControl& b = bar.Add(TControlKind::ToolButton, decl.Name);
      // An empty name marks a separator, which gets neither check style nor action.
      if (!*decl.Name) {
        b.SetButtonStyle(TToolButtonStyle::tbsSeparator);
        continue;
      }
      if (decl.Check) b.SetButtonStyle(TToolButtonStyle::tbsCheck);
      // Drop-down owners have an empty action and skip this; they are wired up in
      // AttachDropDownBars.
      if (*decl.Action) b.SetAction(&ToolAction(decl.Action));
    }
  };
  fill(*tbViewTools, ViewToolButtons);
  fill(*tbDrawTools, DrawToolButtons);
  fill(*ddDistance, DistanceButtons);
  fill(*ddPolygon, PolygonButtons);
  FToolImages = std::make_unique<TImageList>();
  FDistanceImages = std::make_unique<TImageList>();
  FPolygonImages = std::make_unique<TImageList>();
  AddToolPictures(*FDistanceImages, true);
  AddToolPictures(*FPolygonImages, false);
  tbViewTools->SetImages(FToolImages.get());
  tbDrawTools->SetImages(FToolImages.get());
  ddDistance->SetImages(FDistanceImages.get());
  ddPolygon->SetImages(FPolygonImages.get());
  // Child i gets image i. The loop is bounded by the number of images, so a bar needs at least as
  // many buttons as pictures: three for distances, two for polygons. Adding a picture without a
  // button would index past the children.
  for (int i = 0; i < FDistanceImages->Count(); ++i) ddDistance->Child(std::size_t(i)).SetImageIndex(i);
  for (int i = 0; i < FPolygonImages->Count(); ++i) ddPolygon->Child(std::size_t(i)).SetImageIndex(i);
}

// Turns the two plain bars into drop-downs hung on buttons of the main bars. Each bar is given its
// owner button before Loaded is called.
void TCmdCADView::AttachDropDownBars() {
  FDistanceBar = std::make_unique<TDropDownToolbar>(*ddDistance);
  FDistanceBar->SetOwnerButton(FindToolButton("tbOwner"));
  FDistanceBar->Loaded();
  FPolygonBar = std::make_unique<TDropDownToolbar>(*ddPolygon);
  FPolygonBar->SetOwnerButton(FindToolButton("tbPolygonOwner"));
  FPolygonBar->Loaded();
}

// For names that have to exist: an unknown one throws instead of returning null, so callers use
// the result without a test. FindToolButton, by contrast, returns null.
TAction& TCmdCADView::ToolAction(std::string_view Name) const {
  if (TAction* a = FToolActions->Find(Name)) return *a;
  throw std::out_of_range("The CAD view has no action " + std::string(Name));
}

// Searches the four bars in a fixed order and returns the first match, or null. A button taken out
// by RemoveToolButton is no longer found, so callers must test the result.
TControl* TCmdCADView::FindToolButton(std::string_view Name) const {
  for (TControl* bar : {tbViewTools, tbDrawTools, ddDistance, ddPolygon})
    for (std::size_t i = 0; i < bar->ChildCount(); ++i)
      if (bar->Child(i).Name() == Name) return &bar->Child(i);
  return nullptr;
}

// Compares action addresses, not names. Null is a normal result: acDrag, for one, has no row in
// the button tables.
TControl* TCmdCADView::ToolButtonOf(const TAction& anAction) const {
  for (TControl* bar : {tbViewTools, tbDrawTools, ddDistance, ddPolygon})
    for (std::size_t i = 0; i < bar->ChildCount(); ++i)
      if (bar->Child(i).Action() == &anAction) return &bar->Child(i);
  return nullptr;
}

// Second stage of set-up, after the constructor. The order matters: the cross hairs take the
// drawer, SetTools fills the tool list created here, and Resize does nothing until the drawer
// exists.
void TCmdCADView::Initialise(TSettingsAccessor aIniFile, unsigned ClipboardFormat) {
  FIniFile = std::move(aIniFile);
  ToolList = std::make_unique<TCmdToolList>();
  TUtf8Ini* ini = IniFile();
  double snap = 100;
  // Without settings, or if the text is not a number, SnapValue keeps the value it had.
  if (ini && TextToFloat(ini->ReadString("Misc", "SnapValue", "100"), snap)) SnapValue = snap;
  FEntities = nullptr;
  GridSize = 0;
  DrawArea = std::make_unique<TDrawArea>(*FDrawAreaControl, *this);
  if (ini) {
    // value_or covers text that does not name a colour; the default passed to ReadString covers a
    // missing entry.
    DrawArea->AllInFenceColor = StringToColor(ini->ReadString("Fence", "All in color", "clBlue")).value_or(clBlue);
    DrawArea->AnyInFenceColor = StringToColor(ini->ReadString("Fence", "Any in color", "clGreen")).value_or(clGreen);
    DrawArea->FenceTransparency = ini->ReadInteger("Fence", "Transparency", 50);
  }
  // The drawer starts on the measuring canvas; RenderStaticPicture swaps in the bitmap only while
  // it draws.
  Drawer = std::make_unique<TCADDraw>(&MeasuringCanvas);
  CrossHairs = std::make_unique<TCrossHairs>(*Drawer, *this, ini);
  HookDrawArea();
  FCommandLine = std::make_unique<TCommandLine>(*this, *stCommandLine, *lboxHistory);
  SetTools();
  AttachDropDownBars();
  Datum = RPoint2D{0, 0};
  // Zero means no choice by the caller and keeps the format registered in the constructor.
  if (ClipboardFormat != 0) FClipboardFormat = ClipboardFormat;
  // Comes last, because it sizes the drawer and the measuring canvas created above and marks the
  // picture dirty.
  Resize();
}

void TCmdCADView::HookDrawArea() {
  FDrawAreaControl->OnMouseWheel = [this](TControl&, TShiftState s, int delta, TPoint pos) {
    return CADMouseWheel(s, pos, delta);
  };
  FDrawAreaControl->OnKeyDown = [this](TControl&, int& key, TShiftState shift) {
    // Zeroing the key marks it as handled, so it is not processed further.
    if (KeyDown(key, shift)) key = 0;
  };
  FDrawAreaControl->OnKeyPress = [this](TControl&, char32_t& key) { KeyPress(key); };
  FDrawAreaControl->OnResize = [this](TControl&) { Resize(); };
}

void TCmdCADView::RegisterCommand(ICADCommand* Command) {
  // Holds the command while Add runs. In SetTools the reference returned by MakeCommand also ends
  // with the statement, so from then on the command lives through the list's hold on it.
  ICADCommandRef keep(Command);
  ToolList->Add(Command);
}

// Creates one command per action and adds it to the tool list, where Command finds it by key, such
// as "MOVE" or "FENCE". ToolAction throws if an action is not in ActionDecls, which would stop
// Initialise here.
void TCmdCADView::SetTools() {
  // In the order of the tool table; the drawing and editing commands take
  // their places between these as they are registered.
  RegisterCommand(MakeCommand<TLineCommand>(ToolAction("acLine"), *this).Get());
  RegisterCommand(MakeCommand<TPolyLineCommand>(ToolAction("acPolyLine"), *this).Get());
  RegisterCommand(MakeCommand<TRectCommand>(ToolAction("acRect"), *this).Get());
  RegisterCommand(MakeCommand<TZoomWindowCommand>(ToolAction("acZoomWindow"), *this).Get());
  RegisterCommand(MakeCommand<TTextCommand>(ToolAction("acText"), *this).Get());
  RegisterCommand(MakeCommand<TDatumCommand>(ToolAction("acDatum"), *this).Get());
  RegisterCommand(MakeCommand<TTrimExtendCommand>(ToolAction("acTrimExtend"), *this).Get());
  RegisterCommand(MakeCommand<TMirrorCommand>(ToolAction("acMirror"), *this).Get());
  RegisterCommand(MakeCommand<TOffsetCommand>(ToolAction("acOffset"), *this).Get());
  RegisterCommand(MakeCommand<TMeasureDistanceCommand>(ToolAction("acMeasureDistance"), *this).Get());
  RegisterCommand(MakeCommand<TMeasureAngleCommand>(ToolAction("acMeasureAngle"), *this).Get());
  RegisterCommand(MakeCommand<TDimensionCommand>(ToolAction("acDimension"), *this).Get());
  RegisterCommand(MakeCommand<TAutoPolygonCommand>(ToolAction("acAutoPolygon"), *this).Get());
  RegisterCommand(MakeCommand<TPolygonCommand>(ToolAction("acPolygon"), *this).Get());
  RegisterCommand(MakeCommand<TCircleCommand>(ToolAction("acCircle"), *this).Get());
  RegisterCommand(MakeCommand<TZoomInCommand>(ToolAction("acZoomIn"), *this).Get());
  RegisterCommand(MakeCommand<TZoomOutCommand>(ToolAction("acZoomOut"), *this).Get());
  RegisterCommand(MakeCommand<TZoomAllCommand>(ToolAction("acZoomAll"), *this).Get());
  RegisterCommand(MakeCommand<TCancelCommand>(&ToolAction("acCancel"), this).Get());
  RegisterCommand(MakeCommand<TSnapEndCommand>(ToolAction("acSnapEnd"), *this).Get());
  RegisterCommand(MakeCommand<TSnapInterCommand>(ToolAction("acSnapInter"), *this).Get());
  RegisterCommand(MakeCommand<TSnapMiddCommand>(ToolAction("acSnapMidd"), *this).Get());
  RegisterCommand(MakeCommand<TSnapNearCommand>(ToolAction("acSnapNear"), *this).Get());
  RegisterCommand(MakeCommand<TSnapGridCommand>(ToolAction("acSnapGrid"), *this).Get());
  RegisterCommand(MakeCommand<T45Command>(ToolAction("ac45Aid"), *this).Get());
  RegisterCommand(MakeCommand<TOthoCommand>(ToolAction("acOrthoAid"), *this).Get());
  RegisterCommand(MakeCommand<TArrayCommand>(ToolAction("acArray"), *this).Get());
  RegisterCommand(MakeCommand<TEraseCommand>(ToolAction("acErase"), *this).Get());
  RegisterCommand(MakeCommand<TLayerClearCommand>(ToolAction("acLayerClear"), *this).Get());
  RegisterCommand(MakeCommand<TUndoCommand>(ToolAction("acUndo"), *this).Get());
  RegisterCommand(MakeCommand<TRedoCommand>(ToolAction("acRedo"), *this).Get());
  RegisterCommand(MakeCommand<TDeleteCommand>(ToolAction("acDelete"), *this).Get());
  RegisterCommand(MakeCommand<TDragCommand>(ToolAction("acDrag"), *this).Get());
  RegisterCommand(MakeCommand<TMoveCommand>(ToolAction("acMove"), *this).Get());
  RegisterCommand(MakeCommand<TCutCommand>(ToolAction("acCut"), *this).Get());
  RegisterCommand(MakeCommand<TCopyCommand>(ToolAction("acCopy"), *this).Get());
  RegisterCommand(MakeCommand<TPasteCommand>(ToolAction("acPaste"), *this).Get());
  RegisterCommand(MakeCommand<TEditTextCommand>(ToolAction("acEditText"), *this).Get());
  RegisterCommand(MakeCommand<TFenceCommand>(ToolAction("acFence"), *this).Get());
  RegisterCommand(MakeCommand<TAddGripCommand>(ToolAction("acAddGrip"), *this).Get());
  RegisterCommand(MakeCommand<TDeleteGripCommand>(ToolAction("acDeleteGrip"), *this).Get());
}

// An empty accessor gives null, which callers take as "use the defaults". The accessor is called
// anew each time, so the pointer is not kept across calls.
TUtf8Ini* TCmdCADView::IniFile() const { return FIniFile ? &FIniFile() : nullptr; }

// ---- the drawing and its messages ----------------------------------------------------------

void TCmdCADView::SetEntities(TEntities* Value) {
  // Runs while the old drawing is still attached, because Cancel resets its selection handler and
  // dragging state.
  if (ToolList) Cancel(false);
  // Detaches the old drawing unless another owner has already taken it over.
  if (FEntities && FEntities->Owner() == this) FEntities->SetOwner(nullptr);
  FEntities = Value;
  // Null is allowed: it detaches the view from its drawing, and the update below leads to a
  // picture with only the background.
  if (FEntities) {
    FEntities->SetOwner(this);
    ZoomAll();
  }
  UpdateStaticBMP();
}

// Handled at once, before the call returns. Both message parameters are ignored, here and in
// PostMessage.
void TCmdCADView::SendMessage(std::uint32_t Msg, std::intptr_t, std::intptr_t) { HandleMessage(Msg); }

// Queued until the next idle pass, so the sender finishes its own work before the view reacts.
void TCmdCADView::PostMessage(std::uint32_t Msg, std::intptr_t, std::intptr_t) { FPosted.push_back(Msg); }

void TCmdCADView::ProcessPostedMessages() {
  // The flag is tested on every turn, because a handler may run code outside the view. Messages
  // posted by a handler are delivered in this same pass.
  while (!FPosted.empty() && !FDestroying) {
    const std::uint32_t msg = FPosted.front();
    // Removed before it is handled, so a handler that throws or re-enters this loop does not meet
    // the same message again.
    FPosted.pop_front();
    HandleMessage(msg);
  }
}

void TCmdCADView::HandleMessage(std::uint32_t Msg) {
  if (FDestroying) return;
  switch (Msg) {
    case wmEntityChanged:
      if (OnChange) OnChange(*this);
      break;
    // Goes through the action, so the zoom runs the same way as from the tool bar.
    case wmZoomExtents:
      if (acZoomAll) acZoomAll->Execute();
      break;
    case wmSelectionChanged:
    case wmEntitiesDeleted:
    case wmEntityInserted: UpdateStaticBMP(); break;
    // A highlight change repaints the draw area from the cached picture; the three messages above
    // also mark that picture for redrawing.
    case wmHighlightChanged:
      if (DrawArea) DrawArea->Invalidate();
      break;
    default: break;
  }
}

// ---- the active command and the view's cancel -------------------------------------------------

void TCmdCADView::SetActiveCommand(ICADCommand* Value) {
  // Null means no active command: it disables acCancel and empties the first status pane.
  FActiveCommand = Value;
  if (acCancel) acCancel->SetEnabled(Value != nullptr);
  if (FStatusLine->ItemCount() > 0) {
    FStatusLine->Item(0).Caption = Value ? CommandText(*Value) : std::string();
    FStatusLine->ItemChanged(0);
  }
}

std::string TCmdCADView::CommandText(ICADCommand& aCommand) const {
  return FormatText(Translate("Command: %s"), {aCommand.GetName()});
}

bool TCmdCADView::ToolActionsExecute(TAction& anAction) {
  // True if the active command belongs to this action. It starts nothing and is false when no
  // command is active.
  return FActiveCommand && FActiveCommand->GetAction() == &anAction;
}

// Null before Initialise has created the tool list.
ICADCommand* TCmdCADView::Command(std::string_view Key) const { return ToolList ? ToolList->GetItem(Key) : nullptr; }

IMoveCommand* TCmdCADView::MoveCommand() const {
  ICADCommand* c = Command("MOVE");
  // The cast starts from the command's object, since the move interface is reached through the
  // concrete class and not through ICADCommand. The result is null if no such command is
  // registered or its class lacks the interface.
  return c ? dynamic_cast<IMoveCommand*>(&c->AsObject()) : nullptr;
}

IFenceCommand* TCmdCADView::FenceCommand() const {
  ICADCommand* c = Command("FENCE");
  return c ? dynamic_cast<IFenceCommand*>(&c->AsObject()) : nullptr;
}

void TCmdCADView::ActiveCommandCancelled(ICADCommand& Command) {
  // Keeps the command alive while its own Cancel runs, even if the view lets go of it midway.
  ICADCommandRef keep(&Command);
  if (CrossHairs) CrossHairs->Mode = TCrossHairMode::cmPick;
  Inserting = false;
  CommandLine().SetFixedText(Translate("Command:"));
  CommandLine().SetHistoryTop(Translate("Command:") + " " + Translate("CANCEL ACTIVE COMMAND"));
  // Called last, so the command finds the view already back in pick mode for the cross hairs, with
  // Inserting off and the prompt reset.
  Command.Cancel();
}

// Undoes one level of what the user is doing, chosen by Mode. The result is false only when no
// command is active in the default case and no selection is dropped. With three objects selected
// and nothing active, Cancel(false) deselects them and returns true; a second call finds none and
// returns false.
bool TCmdCADView::Cancel(bool KeepSelected) {
  // A reference of its own, because the steps below can change FActiveCommand.
  ICADCommandRef active = FActiveCommand;
  bool result = true;
  bool cancelActive = false;
  switch (Mode) {
    case TDrawMode::dmFence:
      // A fence not used by the active command is cancelled alone. The early return skips OnCancel
      // and the common clean-up, so the active command carries on.
      if (!(active && active->GetUsingFence())) {
        if (ICADCommand* fence = Command("FENCE")) {
          ICADCommandRef keep(fence);
          fence->Cancel();
        } else {
          Mode = TDrawMode::dmPick;
        }
        return true;
      }
      cancelActive = true;
      break;
    case TDrawMode::dmDrag: cancelActive = active && active->GetUsingDrag(); break;
    case TDrawMode::dmMove:
      // If the active command is not using the move, only the move command is cancelled and the
      // active one stays.
      if (active && active->GetUsingMove()) {
        cancelActive = true;
      } else if (ICADCommand* move = Command("MOVE")) {
        ICADCommandRef keep(move);
        move->Cancel();
      }
      break;
    case TDrawMode::dmGetPoint:
    case TDrawMode::dmGetEntity:
      if (active && active->GetUsingGetPoint())
        cancelActive = true;
      else
        Mode = TDrawMode::dmCancelled;
      break;
    default:
      if (active) {
        cancelActive = true;
      } else {
        bool any = false;
        if (FEntities) {
          // The collection is needed only for its count and is emptied before it is destroyed.
          auto selected = FEntities->BuildSelectedCollection();
          any = selected->Count() > 0;
          selected->DeleteAll();
        }
        // any can be true only when FEntities is set, so DeSelect needs no null test. KeepSelected
        // leaves the selection as it is and makes the result false.
        if (!KeepSelected && any)
          FEntities->DeSelect();
        else
          result = false;
        Mode = TDrawMode::dmPick;
      }
      break;
  }
  // Done after the switch, so each case only decides whether the active command goes too.
  if (cancelActive && active) ActiveCommandCancelled(*active);
  if (OnCancel) OnCancel(*this);
  if (DrawArea) DrawArea->Invalidate();
  if (FEntities) {
    // A selection handler left on the drawing would still be called after the cancel.
    FEntities->OnSelect = nullptr;
    FEntities->SetDragging(false);
  }
  Inserting = false;
  return result;
}

void TCmdCADView::SetSnap() {
  // Derives the cross hairs' mode from Inserting and Aids: pick when not inserting, snap when
  // inserting with at least one of the four snaps below on, otherwise normal. Other aids alone do
  // not bring up the snap mode.
  if (!CrossHairs) return;
  constexpr TAidsSet snaps = AidBit(TAids::daSnapEnd) | AidBit(TAids::daSnapMiddle) |
                             AidBit(TAids::daSnapIntersection) | AidBit(TAids::daSnapNearest);
  if (!Inserting)
    CrossHairs->Mode = TCrossHairMode::cmPick;
  else
    CrossHairs->Mode = (Aids & snaps) ? TCrossHairMode::cmSnap : TCrossHairMode::cmNormal;
}

void TCmdCADView::SaveModes() {
  // There is one slot only: a second SaveModes before RestoreModes overwrites the first, so the
  // pairs must not be nested.
  OldMode = Mode;
  if (CrossHairs) oldCrossMode = CrossHairs->Mode;
}

void TCmdCADView::RestoreModes() {
  Mode = OldMode;
  if (CrossHairs) CrossHairs->Mode = oldCrossMode;
}

RSnapResult TCmdCADView::LocateSnap(const TCoord2D& P, const std::vector<TObject2D*>* ExemptCollection, double aDist) {
  // A typed point wins over the mouse: P, the distance and the exempt objects are then ignored.
  if (FUseEntered) return FSnapLocator.LocateSnap(Entered);
  return FSnapLocator.LocateSnap(P, aDist, ExemptCollection);
}

void TCmdCADView::SetLastPoint(const RPoint2D& Value) {
  // The locator reports the point relative to the datum; the view keeps the
  // last point in world coordinates, as relative typed points use it.
  LastPoint = Value + Datum;
}

bool TCmdCADView::SpaceCharIsActionInput() { return FActiveCommand && FActiveCommand->GetNeedSpaceChar(); }

// ---- picture and zoom ---------------------------------------------------------------------------

void TCmdCADView::UpdateStaticBMP() {
  // Only marks the picture and asks for a repaint; the redrawing is left to RenderStaticPicture,
  // so several changes in a row can share one redraw.
  FStaticDirty = true;
  if (DrawArea && !FDestroying) DrawArea->Invalidate();
}

gui::TColor TCmdCADView::BackgroundColor() const {
  const TUtf8Ini* ini = IniFile();
  // White is used in three cases: no settings, no entry, or text that is not a colour.
  return StringToColor(ini ? ini->ReadString("Colors", "CAD Background", "clWhite") : "clWhite").value_or(clWhite);
}

void TCmdCADView::RenderStaticPicture() {
  if (FDestroying || !Drawer) return;
  const TRect area = FDrawAreaControl->ClientRect();
  // The cached picture is reused unless it is marked dirty or the draw area has changed its
  // bounds.
  if (!FStaticDirty && StaticBMP.Bounds() == area) return;
  StaticBMP.ResetClip();
  StaticBMP.Clear();
  StaticBMP.SetBounds(area);
  StaticBMP.Pen = TPen{};
  StaticBMP.Brush = TBrush{BackgroundColor(), TBrushStyle::bsSolid};
  StaticBMP.FillRect(area);
  // With drawing not allowed, or no drawing attached, the picture is just the background.
  if (FEntities && FAllowDraw) {
    TCanvas* previous = Drawer->Canvas;
    Drawer->Canvas = &StaticBMP;
    // Highlighted objects are kept out of the cached picture. This flag and the drawer's canvas
    // are borrowed for the draw and must be put back on both the normal and the failing path.
    FEntities->DontDrawHighlighted = true;
    try {
      FEntities->Draw();
    } catch (...) {
      FEntities->DontDrawHighlighted = false;
      Drawer->Canvas = previous;
      throw;
    }
    FEntities->DontDrawHighlighted = false;
    Drawer->Canvas = previous;
  }
  // Cleared only at the end: if Draw throws, the picture stays dirty and the next call tries
  // again.
  FStaticDirty = false;
}

namespace {

// A world window with no width and no height gives the drawer no scale.
TBox UsableWorld(TBox Box) {
  // Only a box that is flat both ways is widened, as for a single point. A horizontal line has a
  // width and passes unchanged.
  if (Box.Width() == 0 && Box.Height() == 0) Box.Grow(1);
  return Box;
}

}  // namespace

void TCmdCADView::ZoomAll() {
  if (!CrossHairs || !Drawer) return;
  if (MouseInDrawArea) MouseToCrossHairs();
  // The cross hairs are hidden while the scale changes and shown again at the end, even when there
  // is no drawing.
  CrossHairs->Visible = false;
  if (FEntities) {
    TBox extents = FEntities->Extents();
    // Leaves a margin round the drawing. A percentage of a zero size is still zero, so UsableWorld
    // has to come after this step.
    extents.GrowPercent(10);
    Drawer->SetWorld(UsableWorld(extents));
    UpdateStaticBMP();
  }
  CrossHairs->Visible = true;
}

void TCmdCADView::ZoomEntity(TObject2D& anEntity) {
  if (!Drawer) return;
  // The object's extent becomes the whole world window first, and ZoomBy then works from that
  // window.
  Drawer->SetWorld(UsableWorld(anEntity.Extent()));
  Drawer->ZoomBy(0.1);
  UpdateStaticBMP();
}

void TCmdCADView::ZoomWindow() {
  if (acZoomWindow) acZoomWindow->Execute();
}

void TCmdCADView::SetCursorToCoord(const RPoint2D& Coord) {
  if (!Drawer) return;
  TPoint p = Drawer->WorldToScreen(Coord);
  const TRect area = FDrawAreaControl->ClientRect();
  // Keeps the pointer inside the draw area: a width of 400 allows 0 to 399. The inner max keeps
  // the upper limit from falling below 0 for an empty area, which std::clamp does not permit.
  p.X = std::clamp(p.X, 0, std::max(0, area.Width() - 1));
  p.Y = std::clamp(p.Y, 0, std::max(0, area.Height() - 1));
  // Kept in client coordinates, while SetCursorPos takes screen ones. It must be set before
  // MouseToCrossHairs, which reads it.
  CursorPosition = p;
  SetCursorPos(FDrawAreaControl->ClientToScreen(p));
  MouseToCrossHairs();
}

// Moves the mouse pointer to the cross hairs; MouseToCrossHairs goes the other way. Unlike
// SetCursorToCoord, it does not clamp the point to the draw area.
void TCmdCADView::CrossHairsToMouse() {
  if (!Drawer || !CrossHairs) return;
  CursorPosition = Drawer->WorldToScreen(CrossHairs->Position);
  SetCursorPos(FDrawAreaControl->ClientToScreen(CursorPosition));
}

void TCmdCADView::MouseToCrossHairs() {
  if (CrossHairs) CrossHairs->Move(CursorPosition, Datum, GridSize);
}

void TCmdCADView::Resize() {
  if (!Drawer) return;
  const TRect area = FDrawAreaControl->ClientRect();
  // An empty area, as when the host is collapsed, would give the drawer no usable scale, so the
  // last one is kept.
  if (area.IsEmpty()) return;
  Drawer->SetViewPort(area);
  // Setting the same world again is deliberate work: it fits the unchanged window to the new view
  // port.
  Drawer->SetWorld(Drawer->World);
  MeasuringCanvas.FBounds = area;
  UpdateStaticBMP();
}

void TCmdCADView::SplitterMoved() {
  Resize();
  // The move is also passed on as right-click input.
  OnActionInput(TActionInput::aiRightClick);
  if (Drawer) Drawer->SetViewPort(FDrawAreaControl->ClientRect());
}

// ---- actions, buttons and snap settings ---------------------------------------------------------

void TCmdCADView::HideAllToolActions() {
  // Everything is hidden first, then the cancel, zoom and snap actions named below are shown
  // again.
  for (std::size_t i = 0; i < FToolActions->Count(); ++i) FToolActions->At(i).SetVisible(false);
  for (const char* name : {"acCancel", "acZoomWindow", "acZoomAll", "acZoomIn", "acZoomOut", "acSnapEnd", "acSnapGrid",
                           "acSnapInter", "acSnapMidd", "acSnapNear"})
    ToolAction(name).SetVisible(true);
}

void TCmdCADView::ShowAllToolActions() {
  for (std::size_t i = 0; i < FToolActions->Count(); ++i) FToolActions->At(i).SetVisible(true);
}

void TCmdCADView::SetAllowDraw(bool Value) {
  // Also read by RenderStaticPicture, which leaves out the drawing while this is false; hence the
  // update at the end.
  FAllowDraw = Value;
  for (std::size_t i = 0; i < FToolActions->Count(); ++i)
    if (FToolActions->At(i).Category() == "DrawTools") FToolActions->At(i).SetVisible(Value);
  UpdateStaticBMP();
}

// The drawer is created in Initialise, so the font name and size may be read or set only after it.
const std::string& TCmdCADView::Font() const { return Drawer->FontName; }

void TCmdCADView::SetFont(std::string_view Name) {
  Drawer->FontName = Name;
  UpdateStaticBMP();
}

double TCmdCADView::FontSize() const { return Drawer->FontSize; }

void TCmdCADView::SetFontSize(double Value) {
  Drawer->FontSize = Value;
  UpdateStaticBMP();
}

bool TCmdCADView::Use45Aid() const { return ToolAction("ac45Aid").Checked(); }

void TCmdCADView::SetUse45Aid(bool Value) { ToolAction("ac45Aid").SetChecked(Value); }

bool TCmdCADView::UseOrthagonalAid() const { return ToolAction("acOrthoAid").Checked(); }

void TCmdCADView::SetUseOrthagonalAid(bool Value) { ToolAction("acOrthoAid").SetChecked(Value); }

void TCmdCADView::SaveSnaps(TUtf8Ini& Reg, std::string_view Section) {
  // Each name serves both as button name and as settings key, so renaming a button loses its saved
  // state. Buttons that are not found are skipped.
  for (const char* key : SnapButtonKeys)
    if (TControl* b = FindToolButton(key)) Reg.WriteBool(Section, key, b->Down());
}

void TCmdCADView::RestoreSnaps(const TUtf8Ini& Reg, std::string_view Section) {
  for (const char* key : SnapButtonKeys) {
    TControl* b = FindToolButton(key);
    // A click toggles, so a button that is already down must not be clicked or it would go up.
    // Only buttons saved as down are acted on; a missing entry counts as up.
    if (!b || !Reg.ReadBool(Section, key, false) || b->Down()) continue;
    // Pressing the button runs its action, as a user's click would.
    b->InputClick();
  }
}

void TCmdCADView::RemoveToolButton(TControl& Control, TControl& ToolBar) {
  // A control that sits in another bar is left where it is.
  if (Control.Parent() == &ToolBar) ToolBar.Remove(Control);
}

// ---- clipboard --------------------------------------------------------------------------------

int TCmdCADView::Copy(unsigned Format) { return CopyToClipboard(Format, true, nullptr); }

// cutItems is passed on to DeleteSelected, which is given it as the list for the removed objects.
int TCmdCADView::Cut(unsigned Format, TRemovedEntities* cutItems) { return CopyToClipboard(Format, false, cutItems); }

// Returns the number of selected objects, or 0 with no drawing or no selection; in both those
// cases the clipboard is not touched.
int TCmdCADView::CopyToClipboard(unsigned Format, bool CopyOnly, TRemovedEntities* List) {
  if (!FEntities) return 0;
  std::unique_ptr<TDCollectionView> selected = FEntities->BuildSelectedCollection();
  // Taken now because the collection is emptied before the return.
  const int count = selected->Count();
  if (count == 0) return 0;
  try {
    TDStream stream(std::make_unique<TMemoryStream>(), true);
    // The whole collection is written as one object into a memory stream, which then goes to the
    // clipboard under Format.
    stream.Put(selected.get());
    gui::Clipboard().SetStream(stream.Stream(), Format);
  } catch (...) {
    // The collection is emptied on the failing path as well, before it is destroyed.
    selected->DeleteAll();
    throw;
  }
  selected->DeleteAll();
  // Objects are deleted only after the clipboard has taken them: if streaming throws, a cut leaves
  // the drawing as it was.
  if (!CopyOnly) {
    FEntities->DeleteSelected(List);
    UpdateStaticBMP();
  }
  return count;
}
