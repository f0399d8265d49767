/*
 * Breaks a wall through a small state machine driven by StateExecute. The options are settled
 * first; then either the cursor path (Preview on each mouse move, then a click) or the reference
 * path (PickFrame, then PickReference) fills Frame2Break and FBreakLine. Both paths end in
 * BreakFrame, which relies on those two fields and clears them when it is done. The Need flags set
 * along the way tell which kind of input the current state waits for. Undo and Redo move the
 * broken wall in and out of the drawing and leave the two halves to the base class.
 */
#include "FrameBreakCommand.h"

#include "Plotwell/CADDraw.h"
#include "Plotwell/Circle.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/DrawArea.h"
#include "Plotwell/Commands/DrawCommands.h"
#include "Plotwell/Commands/PromptText.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Dimension.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "config/EnvironmentOptions.h"
#include "framing/WallObject.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"

#include <limits>
#include <typeinfo>

namespace {

// Used for both reading and writing the setting, so a changed text here would lose the mode users
// have stored.
constexpr const char* kModeKey = "FrameBreak - Cursor Mode";
constexpr double kMarkerRadius = 15;
// A break closer than this to an end of the wall would leave a sliver of a frame.
constexpr double kEndClearance = 10;

// Switches automatic extension off while a wall is broken, so that neither half extends the walls
// it touches, and back to what it was however the break ends.
class TAutoExtendOff {
 public:
  // The old value is taken in the initialiser, which runs before the body switches the setting
  // off.
  TAutoExtendOff() : FWas(AutoExtendEnabled()) { SetAutoExtendEnabled(false); }
  ~TAutoExtendOff() { SetAutoExtendEnabled(FWas); }
  // A copy would write the saved value back a second time, at the end of its own life.
  TAutoExtendOff(const TAutoExtendOff&) = delete;
  TAutoExtendOff& operator=(const TAutoExtendOff&) = delete;

 private:
  bool FWas;
};

// Copies just the two end points, so the result can be offset or kept without touching the wall's
// side or the picked entity.
std::unique_ptr<TLine2D> CopyOf(const TLine2D& L) {
  return std::make_unique<TLine2D>(L.StartPoint()->CoordToPoint(), L.EndPoint()->CoordToPoint());
}

bool CrossingOfInfinite(const TLine2D& A, const TLine2D& B, RPoint2D& At) {
  return A.AsInfiniteLine().TryGetIntersection(B.AsInfiniteLine(), At);
}

// The crossing of the infinite lines of A and of side S, when it lies within S.
bool CrossesSide(const TLine2D& A, const TLine2D& S, RPoint2D& At) {
  // Only the yes or no of PointDistance counts here; the distance it writes to d is dropped.
  double d = 0;
  return CrossingOfInfinite(A, S, At) && S.PointDistance(At, d);
}

}  // namespace

// ---- TFrameBreakMemento -------------------------------------------------------------------------

TFrameBreakMemento::TFrameBreakMemento(std::string_view CommandKey, std::unique_ptr<TObject2D> BrokenFrame)
    : TMultiObjMemento(CommandKey), FBrokenFrame(std::move(BrokenFrame)) {}

// ---- TFrameBreakCommand -------------------------------------------------------------------------

TFrameBreakCommand::TFrameBreakCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAddCommand(gui::TranslatableText("FRAME_BREAK|FB|Frame Break"), &View, &anAction, false) {
  FMultiObject = true;
  // The order of the options fixes their indexes: Reference is 0 and Cursor is 1. ActionExecute,
  // WriteMode and TakeOption all depend on that.
  AddParameter(gui::Translate("Mode|M"), gui::Translate("Reference|R;Cursor|C"));
}

// Defined here because the header only forward declares TLine2D and TCircle, and the unique_ptr
// members need the complete types to delete them.
TFrameBreakCommand::~TFrameBreakCommand() = default;

void TFrameBreakCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TAddCommand::ActionExecute(Sender);
  // A missing key gives reference mode; with no settings file at all, the mode of the previous run
  // stays.
  if (TUtf8Ini* ini = CmdCAD->IniFile()) CursorMode = ini->ReadBool(ParameterDefaultsSection, kModeKey, false);
  Parameters[0].ParamData = Parameters[0].Options[CursorMode ? 1 : 0];
  ShowParameters();
  // At first only typed input is wanted, for the options. CheckParameters turns clicks on once the
  // options are accepted.
  NeedChars = true;
  NeedClick = false;
  NeedCursorPos = false;
  NeedPaint = false;
  FrameBreakState = TFrameBreakStates::fbsCheckParameters;
}

// Keeps the displayed parameter and the stored setting in step with CursorMode, so call it after
// each change of the mode and before ShowParameters.
void TFrameBreakCommand::WriteMode() {
  Parameters[0].ParamData = Parameters[0].Options[CursorMode ? 1 : 0];
  if (TUtf8Ini* ini = CmdCAD->IniFile()) ini->WriteBool(ParameterDefaultsSection, kModeKey, CursorMode);
}

void TFrameBreakCommand::AskForFrame() {
  CmdCAD->CommandLine().SetFixedText(FilledPrompt("Select frame to break: %s", ""));
}

void TFrameBreakCommand::StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                                      TInfoType Info) {
  ICADCommandRef keep(this);
  // The two option states come first because action input means "accept" there, while in the
  // pointing states below it cancels the command.
  switch (FrameBreakState) {
    case TFrameBreakStates::fbsCheckParameters: CheckParameters(Chars, Info); return;
    case TFrameBreakStates::fbsCheckOptions: TakeOption(Chars, Info); return;
    default: break;
  }
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  // Preview, PickFrame, PickReference and BreakFrame use the drawing without testing it again.
  if (!CmdCAD->Entities()) return;
  switch (FrameBreakState) {
    case TFrameBreakStates::fbsCursorMode:
      if (Info == TInfoType::itMouseMove) {
        Preview(Data.Where);
      } else if (Info == TInfoType::itMouseClick) {
        // A snapped point can differ from the last mouse position, so the line is rebuilt through
        // it. Without a snap the line from the last move is used. The test of FBreakLine has to
        // follow, since Preview may have cleared it.
        if (Data.Snapped) Preview(Data.Where);
        if (FBreakLine) BreakFrame(Data.Where);
      }
      return;
    case TFrameBreakStates::fbsRefMode:
      if (Info == TInfoType::itMouseClick) PickFrame(CursorPos);
      return;
    case TFrameBreakStates::fbsGetRef:
      if (Info == TInfoType::itMouseClick) PickReference(CursorPos);
      return;
    default: return;
  }
}

// Typed text selects a parameter to change; action input accepts the options and moves on to
// pointing, in the state that CursorMode selects.
void TFrameBreakCommand::CheckParameters(std::string_view Chars, TInfoType Info) {
  if (Info == TInfoType::itKeyboard) {
    if (ChooseParameter(Chars)) FrameBreakState = TFrameBreakStates::fbsCheckOptions;
    return;
  }
  if (Info != TInfoType::itActionInput) return;
  if (CursorMode) {
    FrameBreakState = TFrameBreakStates::fbsCursorMode;
    // Painting and cursor tracking are needed in cursor mode alone, where the line follows the
    // mouse.
    NeedPaint = true;
    CmdCAD->CommandLine().SetFixedText(gui::Translate("Break Location:"));
    NeedCursorPos = true;
  } else {
    FrameBreakState = TFrameBreakStates::fbsRefMode;
    AskForFrame();
    CmdCAD->Inserting = true;
    if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmPick;
  }
  NeedClick = true;
  NeedChars = false;
}

void TFrameBreakCommand::TakeOption(std::string_view Chars, TInfoType Info) {
  if (Info == TInfoType::itKeyboard) {
    const int option = TCADCommand::CheckOptions(TrimText(Chars));
    // Any other answer leaves the state as it is, so the user can type again. Action input without
    // an answer skips this block and keeps the current mode.
    if (option != 0 && option != 1) {
      CmdCAD->CommandLine().DisplayInputError(Chars);
      return;
    }
    CursorMode = option == 1;
    WriteMode();
  } else if (Info != TInfoType::itActionInput) {
    return;
  }
  FrameBreakState = TFrameBreakStates::fbsCheckParameters;
  ShowParameters();
}

// The line and its two markers are dropped together, so that no marker is left without a line.
void TFrameBreakCommand::ClearBreakLine() {
  FBreakLine.reset();
  FSide1Circ.reset();
  FSide2Circ.reset();
}

// Rebuilds the preview from scratch at each call: finds the wall, builds a band around it, and
// lays a line across the band through P if P is inside.
void TFrameBreakCommand::Preview(const RPoint2D& P) {
  Frame2Break = CmdCAD->Entities()->ClosestToType<TWallObject>(TCoord2D(P));
  if (!Frame2Break) return;
  TWallObject& wall = *Frame2Break;
  // Each side pushed outwards by four wall widths bounds where the cursor breaks this wall.
  std::unique_ptr<TLine2D> copies[2] = {CopyOf(*wall.Side1()), CopyOf(*wall.Side2())};
  // The copy must move away from the wall, so the point on its negative side is tried first; if
  // that lies inside the wall, the positive side is the outer one. For a wall 90 wide each copy
  // moves 360.
  for (auto& c : copies) {
    const std::unique_ptr<TCoord2D> away = c->CreateSideCoord(TPointSide::psNegative);
    if (!wall.PointInPolygon(*away, false)) {
      c->Offset(4 * wall.Width(), away.get());
    } else {
      c->Offset(4 * wall.Width(), c->CreateSideCoord(TPointSide::psPositive).get());
    }
  }
  // The corners run along the first copy and back along the second, which keeps the outline from
  // crossing itself as long as both sides run the same way.
  TPolygon band("", false, std::make_unique<TCoord2D>(*copies[0]->StartPoint()));
  band.AddVertex(std::make_unique<TCoord2D>(*copies[0]->EndPoint()));
  band.AddVertex(std::make_unique<TCoord2D>(*copies[1]->EndPoint()));
  band.AddVertex(std::make_unique<TCoord2D>(*copies[1]->StartPoint()));
  // Too far from the wall there is no break line, so a click does nothing, and the cross hairs
  // hidden by an earlier preview come back.
  if (!band.PointInPolygon(P)) {
    ClearBreakLine();
    if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Visible = true;
    return;
  }
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Visible = false;
  // Projecting P on both copies gives a line square to the wall that reaches past both of its
  // sides.
  auto line = std::make_unique<TLine2D>(copies[0]->ProjectedPoint(P), copies[1]->ProjectedPoint(P));
  TLayer* layer = Layers().LayerByName("FrameBreak");
  line->SetLayer(layer);
  line->SetOnGrip(0);
  RPoint2D x1, x2;
  // The sides count as infinite, so a crossing beyond the end of a shorter side still gets its
  // marker. FBreakLine is replaced only once both crossings are known.
  if (!CrossingOfInfinite(*line, *wall.Side1(), x1) || !CrossingOfInfinite(*line, *wall.Side2(), x2)) {
    ClearBreakLine();
    return;
  }
  FBreakLine = std::move(line);
  FSide1Circ = std::make_unique<TCircle>(x1, kMarkerRadius);
  FSide2Circ = std::make_unique<TCircle>(x2, kMarkerRadius);
  FSide1Circ->SetLayer(layer);
  FSide2Circ->SetLayer(layer);
}

// Anything but a wall, or no hit at all, leaves the state unchanged and the user picks again.
// Without cross hairs the pick distance is 0.
void TFrameBreakCommand::PickFrame(const TCoord2D& CursorPos) {
  const double pick = CmdCAD->CrossHairs ? CmdCAD->CrossHairs->Target() : 0;
  HitObject = CmdCAD->Entities()->EntityHit(CursorPos, pick, nullptr);
  auto* wall = dynamic_cast<TWallObject*>(HitObject);
  if (!wall) {
    CmdCAD->CommandLine().SetHistoryTop(
        FilledPrompt("Select frame to break: %s", gui::Translate("No object selected")));
    return;
  }
  Frame2Break = wall;
  const std::string selected =
      FormatText(gui::Translate("Frame \"%0:s%1:d\" selected"), {wall->Name(), std::to_string(wall->RefNum())});
  CmdCAD->CommandLine().SetHistoryTop(FilledPrompt("Select frame to break: %s", selected));
  CmdCAD->CommandLine().SetFixedText(FilledPrompt("Select break reference line: %s", ""));
  FrameBreakState = TFrameBreakStates::fbsGetRef;
}

void TFrameBreakCommand::PickReference(const TCoord2D& CursorPos) {
  const double pick = CmdCAD->CrossHairs ? CmdCAD->CrossHairs->Target() : 0;
  HitObject = CmdCAD->Entities()->EntityHit(CursorPos, pick, nullptr);
  // The null test must come first, as typeid on a null pointer's target throws. The typeid
  // comparison refuses exactly TDimension, not classes derived from it.
  if (!HitObject || HitObject == Frame2Break || typeid(*HitObject) == typeid(TDimension) || !Frame2Break) {
    CmdCAD->CommandLine().SetHistoryTop(
        FilledPrompt("Select break reference line: %s", gui::Translate("No object selected")));
    return;
  }
  TWallObject& wall = *Frame2Break;
  ClearBreakLine();
  double best = std::numeric_limits<double>::max();
  for (auto l = HitObject->GetFirstLine(); l; l = HitObject->GetNextLine()) {
    const double d = l->DistanceTo(CursorPos);
    RPoint2D x;
    if (d < best && CrossesSide(*l, *wall.Side1(), x) && CrossesSide(*l, *wall.Side2(), x)) {
      FBreakLine = CopyOf(*l);
      best = d;
    }
  }
  // Both end grips must be more than 10 away from the line: 10 exactly is refused, 10.5 passes.
  // After a refusal the wall stays chosen and another reference can be picked.
  const bool clear = FBreakLine && FBreakLine->PointToLineDistance(wall.Grip(0)->CoordToPoint()) > kEndClearance &&
                     FBreakLine->PointToLineDistance(wall.Grip(1)->CoordToPoint()) > kEndClearance;
  if (!clear) {
    ClearBreakLine();
    CmdCAD->CommandLine().SetHistoryTop(
        FilledPrompt("Select break reference line: %s", gui::Translate("Couldn't obtain break reference line")));
    return;
  }
  BreakFrame(CursorPos.CoordToPoint());
  // Back to picking a wall, so several walls can be broken in one run.
  FrameBreakState = TFrameBreakStates::fbsRefMode;
  AskForFrame();
}

// Needs a drawing, Frame2Break and FBreakLine, none of which is tested here.
void TFrameBreakCommand::BreakFrame(const RPoint2D& Where) {
  TEntities& drawing = *CmdCAD->Entities();
  TWallObject& wall = *Frame2Break;
  CmdCAD->CommandLine().DisplayLocation(Where);
  {
    // Covers inserting and trimming both halves; the setting returns at the end of this block.
    TAutoExtendOff noExtension;
    TWallObject* halves[2];
    // Both copies are taken while the wall is still whole and in the drawing, which then owns
    // them; halves holds plain pointers.
    for (auto*& h : halves) h = static_cast<TWallObject*>(InsertEntity(drawing, wall.Clone()));
    const TPointSide sides[2] = {TPointSide::psNegative, TPointSide::psPositive};
    for (int i = 0; i < 2; ++i) {
      // The first half keeps the negative side of the line and the second the positive side, so
      // together they cover the wall.
      const std::unique_ptr<TCoord2D> keep = FBreakLine->CreateSideCoord(sides[i]);
      halves[i]->TrimExtendWithFrame(*FBreakLine, keep.get(), true, TExtendCode::ecNull, nullptr);
    }
    // DeleteItem hands the wall over to the record. With no undo manager the record ends with this
    // block and takes the wall with it.
    auto step = std::make_unique<TFrameBreakMemento>(GetKey(), drawing.DeleteItem(&wall));
    for (TWallObject* h : halves) step->Add(std::make_unique<TAddDeleteMemento>(GetKey(), h));
    if (TUndoRedoManager* manager = UndoRedoManagerOf(&drawing)) manager->Add(std::move(step));
  }
  // Both may still point at the wall that has just left the drawing.
  Frame2Break = nullptr;
  HitObject = nullptr;
  ClearBreakLine();
  CmdCAD->UpdateStaticBMP();
}

void TFrameBreakCommand::Paint() {
  if (!FBreakLine || !FSide1Circ || !FSide2Circ || !CmdCAD->Drawer) return;
  FBreakLine->Draw(*CmdCAD->Drawer);
  FSide1Circ->Draw(*CmdCAD->Drawer);
  FSide2Circ->Draw(*CmdCAD->Drawer);
}

// The wall is put back here and the base class then deals with the records of the two halves. A
// record of another type goes straight to the base class.
void TFrameBreakCommand::Undo(TUndoRedoMementoBase& Info) {
  if (auto* m = dynamic_cast<TFrameBreakMemento*>(&Info)) m->Broken().PutBack();
  TAddCommand::Undo(Info);
}

void TFrameBreakCommand::Redo(TUndoRedoMementoBase& Info) {
  if (auto* m = dynamic_cast<TFrameBreakMemento*>(&Info)) m->Broken().TakeOut();
  TAddCommand::Redo(Info);
}

void TFrameBreakCommand::Cancel() {
  // Members are still written after EndCommand, so the command must outlive that call.
  ICADCommandRef keep(this);
  EndCommand();
  UsingDrag = false;
  NeedCursorPos = false;
  NeedChars = false;
  ClearBreakLine();
  Frame2Break = nullptr;
  HitObject = nullptr;
  FrameBreakState = TFrameBreakStates::fbsCheckParameters;
  // Preview may have hidden the cross hairs.
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Visible = true;
}
