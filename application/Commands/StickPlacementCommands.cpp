/*
 * Places plates, studs, explicit operations and service routes with two clicks, and makes plates
 * and studs from a clicked line. For the two-click commands the base class runs the whole
 * exchange: the first click has a subclass create a zero-length piece, which goes straight into
 * the drawing and is dragged by the view, and the second click collects it for undo. FDragging
 * tells which click is awaited, and FNewPiece points at the piece without owning it. The line
 * commands need no such state: one click finds a line, builds the stick, inserts it and asks for
 * the next line.
 */
#include "StickPlacementCommands.h"

#include "LineConvertCommands.h"

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "config/ToolActions.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/FrameEntities.h"
#include "framing/PlatesStuds.h"
#include "framing/Routes.h"
#include "gui/Controls.h"
#include "gui/Translation.h"

// Null has two causes here: the view's drawing is not a frame drawing (a view with no drawing
// counts as that too, since the cast of null gives null), or the drawing has no owner frame.
// Callers pass the result on or test it, so null is an ordinary answer.
TConfiguration* ViewFrameConfiguration(TCmdCADView& View) {
  auto* drawing = dynamic_cast<TFrameEntities*>(View.Entities());
  return drawing && drawing->OwnerFrame ? drawing->OwnerFrame->GetConfiguration() : nullptr;
}

std::string StickName(const char* Name) {
  return EnvironmentOptions().UseUnicodeMachineFiles ? gui::Translate(Name) : std::string(Name);
}

namespace {

// Placed plates and studs are flipped only on frames whose sticks lie on the flat: the frame open
// in the build window decides, or without one the frame whose drawing the view shows.
bool PlaceFlipped(const gui::TControl& Flipped, TCmdCADView& View) {
  if (!Flipped.Checked()) return false;
  const TConfiguration* config = nullptr;
  // The view is consulted only when no frame display is open or the open one holds no frame. If
  // the open frame has a null configuration there is no second try through the view, and the piece
  // is placed unflipped.
  if (IFrameDisplay* shown = CurrentFrameDisplay(); shown && shown->GetFrame())
    config = shown->GetFrame()->GetConfiguration();
  else
    config = ViewFrameConfiguration(View);
  return config && config->OnFlat();
}

}  // namespace

// ---- TPlaceStickCommandBase -----------------------------------------------------------------------

TPlaceStickCommandBase::TPlaceStickCommandBase(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View,
                                               std::string_view Layer)
    : TPlaceEntityCommand(CommandText, &View, &anAction) {
  LayerName = Layer;
}

// Resets to the first-click state and asks for clicks alone, so typed text and cursor moves are
// not requested while a start point is awaited.
void TPlaceStickCommandBase::OnActionExecute(TObject*) {
  FDragging = false;
  CmdCAD->CommandLine().SetFixedText(gui::Translate("Start coordinate:"));
  StartInserting();
  NeedClick = true;
  NeedChars = false;
  NeedCursorPos = false;
}

void TPlaceStickCommandBase::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view, TInfoType Info) {
  // Cancel can end this command while the method is still running, so a reference is held until it
  // returns.
  ICADCommandRef keep(this);
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  // The drawing is checked at the first click only; the second click relies on the piece that the
  // first one inserted.
  if (!FDragging) {
    // Pieces belong to a frame drawing: without one there is nothing to place in.
    if (!dynamic_cast<TFrameEntities*>(CmdCAD->Entities())) {
      CmdCAD->Cancel(false);
      return;
    }
    StartPiece(Data.Where, Data);
    return;
  }
  FinishPiece(Data);
  // FinishPiece has to come first, because it clears the FNewPiece and FDragging that StartPiece
  // sets again. With Shift held, clicks at A, B and C give the pieces A-B and B-C, sharing the
  // point B.
  if (CmdCAD->ShiftState() & gui::ssShift) StartPiece(Data.Where, Data);
}

// Creates the piece with both ends at Where, puts it in the drawing and hands it to the view to
// drag. The piece is therefore part of the drawing before its end is known, which is why Cancel
// has to have it dropped again.
void TPlaceStickCommandBase::StartPiece(const RPoint2D& Where, const RSnapResult& Snap) {
  CmdCAD->CommandLine().DisplayLocation(Where);
  CmdCAD->CommandLine().SetFixedText(gui::Translate("End coordinate:"));
  std::unique_ptr<TObject2D> piece = CreatePiece(Where, Snap);
  // Both ends lie on the same point at this moment, so the grip must be named for the drag to move
  // the end and leave the start where it was clicked.
  piece->SetOnGrip(1);
  // Ownership passes to the drawing here; FNewPiece and DragObject are plain pointers to the same
  // entity.
  FNewPiece = InsertEntity(*CmdCAD->Entities(), std::move(piece));
  CmdCAD->DragObject = FNewPiece;
  CmdCAD->FIsNewEntity = true;
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Position = Where;
  UsingDrag = true;
  FDragging = true;
  CmdCAD->StartDrag();
}

// Closes the drag and returns to waiting for a start coordinate, so the command goes on placing
// pieces until it is cancelled.
void TPlaceStickCommandBase::FinishPiece(const RSnapResult& Data) {
  // The view has ended the drag: the piece is at its end, snapped to what it meets.
  TObject2D* piece = FNewPiece;
  FNewPiece = nullptr;
  if (piece) {
    // The piece has been in the drawing since the first click; the collection gathers it for the
    // undo steps made when the command ends. Placed runs after that, so an override sees a piece
    // that is both in the drawing and collected.
    EntityCollection->Insert(piece);
    Placed(*piece);
  }
  UsingDrag = false;
  CmdCAD->DragObject = nullptr;
  CmdCAD->CommandLine().DisplayLocation(Data.Where);
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  CmdCAD->CommandLine().SetFixedText(gui::Translate("Start coordinate:"));
  FDragging = false;
  CmdCAD->UpdateStaticBMP();
}

// Ends the command in either state. Pieces finished earlier in the run stay in EntityCollection
// and are left to the base class, while a piece still being dragged never reached the collection
// and is dropped by the view.
void TPlaceStickCommandBase::Cancel() {
  ICADCommandRef keep(this);
  if (FDragging) {
    // The view drops the half-placed piece.
    CmdCAD->CancelDrag();
    UsingDrag = false;
  }
  FDragging = false;
  // The view has just dropped the piece this pointed to, so the pointer must not outlive the drag.
  FNewPiece = nullptr;
  TPlaceEntityCommand::Cancel();
}

// ---- the four two-click commands ----------------------------------------------------------------

TPlacePlateCommand::TPlacePlateCommand(gui::TAction& anAction, gui::TControl& Flipped, TCmdCADView& View)
    : TPlaceStickCommandBase(gui::TranslatableText("PLATE|P|Place Plate section"), anAction, View, "Plates"),
      cbFlipped(Flipped) {}

// Two frames can be involved: the configuration given to the plate is that of the view's drawing,
// while the flip decision prefers the frame open in the build window. Start is passed twice
// because the end is set later by dragging.
std::unique_ptr<TObject2D> TPlacePlateCommand::CreatePiece(const RPoint2D& Start, const RSnapResult& Snap) {
  const TConfiguration* config = ViewFrameConfiguration(*CmdCAD);
  if (PlaceFlipped(cbFlipped, *CmdCAD)) return TPlate::CreateFlipped(StickName("Pl"), Start, Start, &Snap, config);
  return std::make_unique<TPlate>(StickName("Pl"), Start, Start, &Snap, config);
}

TPlaceStudCommand::TPlaceStudCommand(gui::TAction& anAction, gui::TControl& Flipped, TCmdCADView& View)
    : TPlaceStickCommandBase(gui::TranslatableText("STUD|S|Place Stud section"), anAction, View, "Studs"),
      cbFlipped(Flipped) {}

// Follows the plate's rules for flipping and configuration; the stick class and the name prefix
// "Sn" are what differ.
std::unique_ptr<TObject2D> TPlaceStudCommand::CreatePiece(const RPoint2D& Start, const RSnapResult& Snap) {
  const TConfiguration* config = ViewFrameConfiguration(*CmdCAD);
  if (PlaceFlipped(cbFlipped, *CmdCAD)) return TStud::CreateFlipped(StickName("Sn"), Start, Start, &Snap, config);
  return std::make_unique<TStud>(StickName("Sn"), Start, Start, &Snap, config);
}

TPlaceExplicitTool::TPlaceExplicitTool(gui::TAction& anAction, gui::TControl& ToolBox, TCmdCADView& View)
    : TPlaceStickCommandBase(gui::TranslatableText("EXPLICIT|EX|Place explicit operation"), anAction, View, "Explicit"),
      ToolComboBox(ToolBox) {}

std::unique_ptr<TObject2D> TPlaceExplicitTool::CreatePiece(const RPoint2D& Start, const RSnapResult&) {
  // The list shows the tools' display names; the operation carries the tool's own name.
  std::string name;
  // With nothing chosen the index is negative and the name stays empty, yet the operation is still
  // created. The cast relies on the list's items carrying TToolData pointers or null in Data.
  const int index = ToolComboBox.ItemIndex();
  if (index >= 0 && index < ToolComboBox.ItemCount())
    if (const auto* tool = static_cast<const TToolData*>(ToolComboBox.Item(index).Data)) name = tool->Name();
  return std::make_unique<TExplicitRoute>(name, Start, Start);
}

// Runs after each finished operation, not once at the end of the command, so the frame's mapping
// already includes the new operation when the next one is started. A drawing without a TFrame as
// owner is left alone.
void TPlaceExplicitTool::Placed(TObject2D&) {
  auto* drawing = dynamic_cast<TFrameEntities*>(CmdCAD->Entities());
  if (auto* frame = drawing ? dynamic_cast<TFrame*>(drawing->OwnerFrame) : nullptr) frame->UpdateMappedExplicits();
}

TPlaceServiceRouteCommand::TPlaceServiceRouteCommand(gui::TAction& anAction, TCmdCADView& View)
    : TPlaceStickCommandBase(gui::TranslatableText("SERVICE_ROUTE|SR|Place service route"), anAction, View, "Service") {
}

std::unique_ptr<TObject2D> TPlaceServiceRouteCommand::CreatePiece(const RPoint2D& Start, const RSnapResult&) {
  return std::make_unique<TServiceRoute>(Start, Start);
}

// ---- TLine2FrameObjectCommand -------------------------------------------------------------------

TLine2FrameObjectCommand::TLine2FrameObjectCommand(std::string_view CommandText, gui::TAction& anAction,
                                                   gui::TControl& Flipped, TCmdCADView& View)
    : TPlaceEntityCommand(CommandText, &View, &anAction), cbFlipped(Flipped) {
  LayerName = "WallsTrusses";
}

void TLine2FrameObjectCommand::AskForLine() {
  CmdCAD->CommandLine().SetFixedText(gui::Translate("Select line to convert:"));
}

void TLine2FrameObjectCommand::OnActionExecute(TObject*) {
  AskForLine();
  StartLinePick(*this);
}

// Each click is complete in itself: it either converts a line or, when it hits none, changes
// nothing and leaves the command waiting.
void TLine2FrameObjectCommand::StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view,
                                            TInfoType Info) {
  ICADCommandRef keep(this);
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  if (!dynamic_cast<TFrameEntities*>(CmdCAD->Entities())) {
    CmdCAD->Cancel(false);
    return;
  }
  // Without cross hairs the pick distance passed on is 0.
  const double pick = CmdCAD->CrossHairs ? CmdCAD->CrossHairs->Target() : 0;
  // When the click meets an edge of a rectangle or polygon, the returned line may live in this
  // holder, so it has to stay in scope until Convert is done.
  std::unique_ptr<TLine2D> edge;
  if (const TLine2D* line = ClickedLine(*CmdCAD->Entities(), CursorPos, pick, edge)) Convert(*line, CursorPos, Data);
}

// Inserts the stick, collects it for undo, then snaps its ends and asks for another line. The cast
// back to TFrameObject holds because CreateNewStickFromLine returns that type.
void TLine2FrameObjectCommand::Convert(const TLine2D& aLine, const TCoord2D& Where, const RSnapResult& Snap) {
  auto* stick =
      static_cast<TFrameObject*>(InsertEntity(*CmdCAD->Entities(), CreateNewStickFromLine(aLine, Where, Snap)));
  EntityCollection->Insert(stick);
  // Snapping waits until the stick is in the drawing, among the sticks its ends can meet.
  if (AutoExtendEnabled()) {
    stick->AutoSnap(TWhichEnd::etStart);
    stick->AutoSnap(TWhichEnd::etEnd);
  }
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  AskForLine();
  CmdCAD->UpdateStaticBMP();
}

TLine2PlateCommand::TLine2PlateCommand(gui::TAction& anAction, gui::TControl& Flipped, TCmdCADView& View)
    : TLine2FrameObjectCommand(gui::TranslatableText("LINE_TO_PLATE|L2P|Convert to Plate"), anAction, Flipped, View) {}

std::unique_ptr<TFrameObject> TLine2PlateCommand::CreateNewStickFromLine(const TLine2D& aLine, const TCoord2D& Where,
                                                                         const RSnapResult&) {
  // The check box alone decides here; unlike the two-click plate, no test is made whether the
  // frame's sticks lie on the flat.
  return TPlate::CreateFromLine(StickName("Pl"), aLine, &Where, ViewFrameConfiguration(*CmdCAD), cbFlipped.Checked());
}

TLine2StudCommand::TLine2StudCommand(gui::TAction& anAction, gui::TControl& Flipped, TCmdCADView& View)
    : TLine2FrameObjectCommand(gui::TranslatableText("LINE_TO_STUD|L2S|Convert to Stud"), anAction, Flipped, View) {}

std::unique_ptr<TFrameObject> TLine2StudCommand::CreateNewStickFromLine(const TLine2D& aLine, const TCoord2D& Where,
                                                                        const RSnapResult&) {
  return TStud::CreateFromLine(StickName("Sn"), aLine, &Where, ViewFrameConfiguration(*CmdCAD), cbFlipped.Checked());
}
