#include "ZoomCommands.h"

#include "CmdCADView.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Rect2D.h"
#include "gui/Actions.h"
#include "gui/Translation.h"

namespace {

// The common part of zoom in and zoom out: the world window grown by Ratio.
void ZoomAboutCentre(TCADCommand& Command, TCmdCADView& View, double Ratio) {
  View.CommandLine().SetHistoryTop(View.CommandText(Command));
  if (View.MouseInDrawArea) View.CrossHairsToMouse();
  View.Drawer->ZoomBy(Ratio);
  View.UpdateStaticBMP();
}

}  // namespace

// ---- zoom in, out and all ---------------------------------------------------------------

TZoomInCommand::TZoomInCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("ZOOM_IN|ZI|Zoom In"), &View, &anAction, true) {}

void TZoomInCommand::ActionExecute(TObject*) { ZoomAboutCentre(*this, *CmdCAD, -0.5); }

TZoomOutCommand::TZoomOutCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("ZOOM_OUT|ZO|Zoom Out"), &View, &anAction, true) {}

void TZoomOutCommand::ActionExecute(TObject*) { ZoomAboutCentre(*this, *CmdCAD, 1.0); }

TZoomAllCommand::TZoomAllCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("ZOOM_ALL|ZA|Zooms to extents of entities"), &View, &anAction, true) {}

void TZoomAllCommand::ActionExecute(TObject*) {
  CmdCAD->CommandLine().SetHistoryTop(CmdCAD->CommandText(*this));
  CmdCAD->ZoomAll();
  CmdCAD->UpdateStaticBMP();
}

// ---- zoom window --------------------------------------------------------------------------

TZoomWindowCommand::TZoomWindowCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("ZOOM_WINDOW|ZW|Drag a window to zoom to"), &View, &anAction, false),
      ZoomWindowRect(std::make_unique<TRect2D>(RPoint2D{0, 0}, RPoint2D{0, 0})) {}

TZoomWindowCommand::~TZoomWindowCommand() = default;

void TZoomWindowCommand::SetCorners(const RPoint2D& First, const RPoint2D& Second) {
  TLayer* layer = ZoomWindowRect->Layer();
  ZoomWindowRect = std::make_unique<TRect2D>(First, Second);
  ZoomWindowRect->SetLayer(layer);
}

void TZoomWindowCommand::ActionExecute(TObject*) {
  TCmdCADView& view = *CmdCAD;
  DrawIt = false;
  if (view.ActiveCommand() == this) return;
  ICADCommandRef keep(this);
  if (view.Mode == TDrawMode::dmFence) view.CancelFencing();
  PrevGetPointMode = view.Mode == TDrawMode::dmGetPoint;
  if (PrevGetPointMode) view.Mode = TDrawMode::dmPick;
  PrevActiveCommand = view.ActiveCommand();
  PrevDragObject = nullptr;
  UsingDrag = false;
  if (PrevActiveCommand) {
    if (PrevActiveCommand->GetUsingDrag() || PrevActiveCommand->GetUsingMove()) {
      // The drag waits while the window is chosen; clicks now belong to the zoom.
      PrevDragObject = view.DragObject;
      UsingDrag = true;
      view.DragObject = nullptr;
      view.Mode = TDrawMode::dmPick;
    }
    PrevCommandFixedText = view.CommandLine().FixedText();
    PrevSnapMode = view.CrossHairs->Mode;
    PrevCrosshairsVisible = view.CrossHairs->Visible;
  }
  PrevInserting = view.Inserting;
  view.SetActiveCommand(this);
  view.CommandLine().SetHistoryTop(CommandText());
  view.CommandLine().SetFixedText(gui::Translate("Start coordinate:"));
  view.DrawArea->Invalidate();
  ZoomWinState = TZoomWinStates::zwsGetStartLocation;
  NeedClick = true;
  NeedPaint = true;
  NeedChars = false;
  NeedCursorPos = false;
}

void TZoomWindowCommand::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view, TInfoType Info) {
  TCmdCADView& view = *CmdCAD;
  ICADCommandRef keep(this);
  if (Info == TInfoType::itActionInput) {
    view.Cancel(false);
    return;
  }
  if (ZoomWinState == TZoomWinStates::zwsGetStartLocation) {
    if (Info != TInfoType::itMouseClick) return;
    view.CommandLine().DisplayLocation(Data.Where);
    view.CommandLine().SetFixedText(gui::Translate("End coordinate:"));
    FFirstCorner = Data.Where;
    SetCorners(Data.Where, Data.Where);
    ZoomWindowRect->SetLayer(Layers().LayerByName("ZoomWindow"));
    DrawIt = true;
    NeedCursorPos = true;
    view.CrossHairs->Visible = false;
    ZoomWinState = TZoomWinStates::zwsGetEndLocation;
    return;
  }
  if (Info == TInfoType::itMouseMove) {
    SetCorners(FFirstCorner, Data.Where);
    view.DrawArea->Invalidate();
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  DrawIt = false;
  view.CommandLine().DisplayLocation(Data.Where);
  view.CrossHairs->Visible = true;
  view.CrossHairs->Mode = TCrossHairMode::cmPick;
  view.CrossHairsToMouse();
  SetCorners(FFirstCorner, Data.Where);
  TBox box = ZoomWindowRect->RectToBox();
  if (box.Width() == 0 && box.Height() == 0) box.Grow(1);
  view.Drawer->SetWorld(box);
  // The view's cancel must end this command, not a suspended drag or move.
  const bool inserting = PrevInserting;
  UsingDrag = true;
  UsingMove = true;
  view.Cancel(false);
  view.Inserting = inserting;
  view.UpdateStaticBMP();
}

void TZoomWindowCommand::Cancel() {
  TCmdCADView& view = *CmdCAD;
  ICADCommandRef keep(this);
  DrawIt = false;
  view.CommandLine().ClearHistoryAt(0);
  view.SetActiveCommand(nullptr);
  ZoomWinState = TZoomWinStates::zwsGetStartLocation;
  if (Action) Action->SetChecked(false);
  view.CrossHairs->Mode = TCrossHairMode::cmPick;
  UsingDrag = false;
  UsingMove = false;
  NeedCursorPos = false;
  Resume();
}

void TZoomWindowCommand::Resume() {
  TCmdCADView& view = *CmdCAD;
  if (ICADCommandRef previous = std::exchange(PrevActiveCommand, nullptr)) {
    view.SetActiveCommand(previous.Get());
    if (previous->GetUsingDrag()) {
      view.DragLine.reset();
      view.DragObject = PrevDragObject;
      view.StartDrag();
    } else if (previous->GetUsingMove()) {
      view.DragLine.reset();
      view.DragObject = PrevDragObject;
      view.StartMove();
    }
    view.CommandLine().SetFixedText(PrevCommandFixedText);
    view.CrossHairs->Mode = PrevSnapMode;
    view.CrossHairs->Visible = PrevCrosshairsVisible;
  }
  PrevDragObject = nullptr;
  if (PrevGetPointMode) view.Mode = TDrawMode::dmGetPoint;
  PrevGetPointMode = false;
}

void TZoomWindowCommand::Paint() {
  if (DrawIt && CmdCAD->Drawer) ZoomWindowRect->Draw(*CmdCAD->Drawer);
}
