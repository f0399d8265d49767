/*
 * Places a brace between two sticks with two clicks, then waits for the next pair until Enter. The
 * first click stores the stick and the raw point; once the second stick is hit, BraceEnd turns
 * both points into the brace's true ends, from the fastening holes or the ends of the sticks.
 * MakeBrace builds the stud between them under temporary settings and gives it to the drawing, and
 * Reset readies the command for another. The state chooses both the prompt and the pick handler,
 * so it is set before Prompt is called.
 */
#include "BracingCommand.h"

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/DrawArea.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "StickPlacementCommands.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "framing/PlatesStuds.h"
#include "framing/ToolOperations.h"
#include "gui/Controls.h"
#include "gui/Translation.h"

#include <memory>

namespace {

// The brace is made in millimetres with automatic extension on; the user's imperial units and
// auto-extend switch come back however the making ends.
class TBraceSession {
 public:
  // The members below are initialised before this body runs, so they save the user's settings
  // before these calls change them.
  TBraceSession() {
    SetUseImperial(false);
    SetAutoExtendEnabled(true);
  }
  ~TBraceSession() {
    SetUseImperial(FImperial);
    SetAutoExtendEnabled(FAutoExtend);
  }
  // A copy would restore the settings a second time.
  TBraceSession(const TBraceSession&) = delete;
  TBraceSession& operator=(const TBraceSession&) = delete;

 private:
  const bool FImperial = UseImperial();
  const bool FAutoExtend = AutoExtendEnabled();
};

// The fastening hole of the stick nearest P: dimples on the flat, web holes otherwise.
const TOperation* NearestHole(const TFrameObject& S, const RPoint2D& P, bool OnFlat) {
  // Stays null when the stick has no hole of the wanted kind; BraceEnd then works from the stick's
  // ends.
  const TOperation* best = nullptr;
  double nearest = MaxDistance;
  for (TObject* o : S.Operations()) {
    const auto* op = static_cast<const TOperation*>(o);
    if (OnFlat ? !op->IsDimple() : !op->IsWebHole()) continue;
    const double d = op->Start_Position.Coord.DistanceTo(P);
    if (d < nearest) {
      nearest = d;
      best = op;
    }
  }
  return best;
}

// Offset and Assign change the line they are called on, so the stick's own lines are copied first.
TLine2D LineCopy(const TLine2D& L) { return TLine2D(L.StartPoint()->CoordToPoint(), L.EndPoint()->CoordToPoint()); }

}  // namespace

TPlaceBracingCommand::TPlaceBracingCommand(gui::TAction& anAction, gui::TControl& Flipped, TCmdCADView& View)
    : TPlaceEntityCommand(gui::TranslatableText("BRACING|B|Place Bracing"), &View, &anAction), cbFlipped(Flipped) {
  LayerName = "Studs";
}

void TPlaceBracingCommand::Prompt() {
  CmdCAD->CommandLine().SetFixedText(gui::Translate(
      PlaceBracingState == TPlaceBracingStates::pbsGetStart ? "Start bracing stick:" : "End bracing stick:"));
}

void TPlaceBracingCommand::OnActionExecute(TObject*) {
  PlaceBracingState = TPlaceBracingStates::pbsGetStart;
  Prompt();
  if (CmdCAD->DrawArea) CmdCAD->DrawArea->Invalidate();
  NeedClick = true;
  NeedChars = false;
  NeedCursorPos = false;
}

void TPlaceBracingCommand::StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view,
                                        TInfoType Info) {
  ICADCommandRef keep(this);
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick || !CmdCAD->Entities()) return;
  const double pick = CmdCAD->CrossHairs ? CmdCAD->CrossHairs->Target() : 0;
  // The hit test uses the raw cursor position; the snap result is passed on only for making the
  // brace.
  TObject2D* hit = CmdCAD->Entities()->EntityHit(CursorPos, pick, nullptr);
  if (PlaceBracingState == TPlaceBracingStates::pbsGetStart)
    PickStart(hit, CursorPos.CoordToPoint());
  else
    PickEnd(hit, CursorPos.CoordToPoint(), Data);
}

void TPlaceBracingCommand::PickStart(TObject2D* Hit, const RPoint2D& At) {
  // A click on nothing and one on another kind of object both give null here; the state stays, so
  // the user simply clicks again.
  if (!dynamic_cast<TFrameObject*>(Hit)) {
    CmdCAD->CommandLine().SetHistoryTop(gui::Translate("No object selected"));
    Prompt();
    return;
  }
  // Kept as a reference rather than a plain pointer, because the stick may be gone by the second
  // click; PickEnd looks it up again.
  startEntity = TEntityRef(Hit);
  Hit->SetHighLighted(true);
  sP = At;
  CmdCAD->CommandLine().DisplayLocation(At);
  PlaceBracingState = TPlaceBracingStates::pbsGetEnd;
  Prompt();
  CmdCAD->UpdateStaticBMP();
}

// A second click that misses keeps the first stick, so only the end has to be picked again.
void TPlaceBracingCommand::PickEnd(TObject2D* Hit, const RPoint2D& At, const RSnapResult& Snap) {
  auto* start = dynamic_cast<TFrameObject*>(startEntity.Get());
  auto* end = dynamic_cast<TFrameObject*>(Hit);
  if (!end || !start) {
    CmdCAD->CommandLine().SetHistoryTop(gui::Translate("No object selected"));
    // The first stick went away meanwhile: it must be picked again.
    if (!start) PlaceBracingState = TPlaceBracingStates::pbsGetStart;
    Prompt();
    return;
  }
  endEntity = TEntityRef(Hit);
  eP = At;
  CmdCAD->CommandLine().DisplayLocation(At);
  // Until here both points are the raw clicks; BraceEnd needs them to find the nearest hole and
  // the side on which the brace lies.
  sP = BraceEnd(*start, sP);
  eP = BraceEnd(*end, eP);
  MakeBrace(Snap);
  Reset();
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  Prompt();
  CmdCAD->Entities()->UnhighlightAll();
  CmdCAD->UpdateStaticBMP();
}

// Finds the brace's end on stick S for a click at P. A line across the stick is moved to the
// nearest hole, or to the nearer end when there is no hole, and then by the configured clearance
// towards P. With a hole 300 from the start, a clearance of 50 and a click at 350, it ends at 350;
// with a click at 250, at 250.
RPoint2D TPlaceBracingCommand::BraceEnd(const TFrameObject& S, const RPoint2D& P) {
  const TConfiguration* config = S.ConfigurationOrNull();
  // A stick without a configuration counts as not on the flat, so config is known to be set in the
  // flat case below.
  const bool onFlat = config && config->OnFlat();
  const TCoord2D at(P);
  TLine2D L = LineCopy(*S.End1());
  if (const TOperation* hole = NearestHole(S, P, onFlat)) {
    L.Offset(S.PointFromStart(hole->Start_Position.Coord), &at);
  } else if (S.PointFromEnd(TWhichEnd::etEnd, P) < S.PointFromStart(P)) {
    L.Assign(*S.End2()->StartPoint(), *S.End2()->EndPoint());
  }
  const TEnvironmentOptions& o = EnvironmentOptions();
  if (!onFlat) {
    L.Offset(o.Brace_To_Webhole, &at);
    // The middle of the line across the stick puts the brace's end on the stick's centre line.
    return L.Middle();
  }
  L.Offset(o.Brace_To_Dimple, &at);
  TLine2D W = LineCopy(*S.GetWebSide());
  const TCoord2D middle(S.End1()->Middle());
  // On the flat the end lies on the first dimple line instead: the web side moved inwards, towards
  // the stick's middle, by the dimple's distance.
  W.Offset(config->Dimple1(S), &middle);
  RPoint2D end;
  // Taken as infinite lines, since the two pieces themselves need not reach each other; parallel
  // lines fall back to the middle.
  if (!L.AsInfiniteLine().TryGetIntersection(W.AsInfiniteLine(), end)) return L.Middle();
  return end;
}

void TPlaceBracingCommand::MakeBrace(const RSnapResult& Snap) {
  TEntities& drawing = *CmdCAD->Entities();
  std::unique_ptr<TStud> brace;
  {
    // Lives to the end of this block, so the user's settings are back before the stud is inserted,
    // even if making it throws.
    const TBraceSession session;
    const TConfiguration* config = ViewFrameConfiguration(*CmdCAD);
    // The box is read for each brace, so a change takes effect with the next one.
    brace = cbFlipped.Checked() ? TStud::CreateFlipped(StickName("Br"), sP, eP, &Snap, config)
                                : std::make_unique<TStud>(StickName("Br"), sP, eP, &Snap, config);
    // Set before the grips are moved, so that sP and eP are taken as the middles of the brace's
    // ends.
    brace->SetEnd1DragRef(TDragRef::drMid);
    brace->SetEnd2DragRef(TDragRef::drMid);
    brace->SetOnGrip(0);
    brace->SetGrip(sP.X, sP.Y);
    brace->SetOnGrip(1);
    brace->SetGrip(eP.X, eP.Y);
    brace->SetOwner(&drawing);
    brace->SetBypassCleanConnection(true);
    if (const TConfiguration* own = brace->ConfigurationOrNull(); own && own->OnFlat()) {
      // Its first dimple line, not its middle, runs through the two ends.
      const double shift = brace->Width() / 2 - own->Dimple1(*brace);
      brace->Offset(brace->Flipped() ? shift : -shift, nullptr);
      // Trimming to its own ends lets it snap both ends to the sticks they meet.
      TLine2D first = LineCopy(*brace->End1()), second = LineCopy(*brace->End2());
      first.Offset(-1, nullptr);
      second.Offset(1, nullptr);
      brace->TrimExtend(first, nullptr, true, TExtendCode::ecStart, nullptr);
      brace->TrimExtend(second, nullptr, true, TExtendCode::ecEnd, nullptr);
    } else {
      // The bypass is lifted before snapping here; in the flat case it holds through both trims
      // and is lifted below.
      brace->SetBypassCleanConnection(false);
      brace->AutoSnap(TWhichEnd::etStart);
      brace->AutoSnap(TWhichEnd::etEnd);
    }
    brace->SetBypassCleanConnection(false);
  }
  NewStud = static_cast<TStud*>(InsertEntity(drawing, std::move(brace)));
  NewStud->SetIsNewObject(false);
  EntityCollection->Insert(NewStud);
}

// Drops the references without deleting anything. The points stay, as the next two picks overwrite
// them.
void TPlaceBracingCommand::Reset() {
  startEntity = TEntityRef();
  endEntity = TEntityRef();
  NewStud = nullptr;
  PlaceBracingState = TPlaceBracingStates::pbsGetStart;
}

void TPlaceBracingCommand::Cancel() {
  ICADCommandRef keep(this);
  Reset();
  if (CmdCAD->Entities()) CmdCAD->Entities()->UnhighlightAll();
  TPlaceEntityCommand::Cancel();
}
