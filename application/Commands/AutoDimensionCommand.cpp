/*
 * Runs as a state machine that StateExecute advances: the parameters are settled first, then
 * objects are selected, the reference line is drawn with two clicks and a third click gives the
 * location, after which the state returns to selecting. While the second click is awaited the
 * reference line belongs to the drawing, so that it can be dragged; afterwards the command owns it
 * and reads its geometry. CreateDims makes everything in one go, and its steps build on each
 * other: the chain is made, lined up, moved to the location and, in baseline mode, stacked, each
 * step reading the grips that the one before left. An option that is accepted along the way is
 * written to the settings at once.
 */
#include "AutoDimensionCommand.h"

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/DrawArea.h"
#include "Plotwell/Commands/DrawCommands.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Rect2D.h"
#include "framing/PlatesStuds.h"
#include "framing/WallObject.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace {

// Both limits fit std::int8_t, so a value tested against them can be cast to DimPrecision without
// wrapping.
constexpr int kMinPrecision = -37, kMaxPrecision = 37;
// The order is that of the AddParameter calls in CreateParameters: these values index Parameters,
// and TakeOption turns a position in Parameters back into one of them.
enum TParam { pStyle, pRule, pSize, pBaseLine, pPrecision };

// Matches the exact class only: an object of a class derived from T is not taken for a T, as it
// would be with dynamic_cast.
template <class T>
bool Is(const TObject2D& E) {
  return typeid(E) == typeid(T);
}

double Distance(const RPoint2D& A, const RPoint2D& B) { return std::hypot(A.X - B.X, A.Y - B.Y); }

// Half away from zero at five decimals.
double Round5(double V) { return std::round(V * 1e5) / 1e5; }

// SetGrip moves whichever grip SetOnGrip chose last, so the two calls belong together in this
// order. Grips 0 and 1 are the measured ends; grip 2 places the dimension line.
void MoveGrip(TDimension& D, std::int16_t Grip, const RPoint2D& To) {
  D.SetOnGrip(Grip);
  D.SetGrip(To.X, To.Y);
}

// The vector from start to end, not scaled to unit length: added to a start point it gives an end
// as far away as the line is long.
RPoint2D Along(const TLine2D& L) { return {L.EndPoint()->X - L.StartPoint()->X, L.EndPoint()->Y - L.StartPoint()->Y}; }

}  // namespace

// Only the distance counts, not the direction: two points 5 away on opposite sides of RefStart
// compare as equal.
int TCoordComparer::Compare(const RPoint2D& Left, const RPoint2D& Right) const {
  const double l = Distance(Left, RefStart), r = Distance(Right, RefStart);
  return l > r ? 1 : l < r ? -1 : 0;
}

TAutoDimensionCommand::TAutoDimensionCommand(gui::TAction& anAction, TCmdCADView& View)
    : TPlaceEntityCommand(gui::TranslatableText("AUTO_DIMENSION|AD|Automatically create dimensions"), &View,
                          &anAction) {
  LayerName = "Dimensions";
  FMultiObject = true;
  CreateParameters();
}

TAutoDimensionCommand::~TAutoDimensionCommand() = default;

// An option's position in its list is later cast to the enum, so the lists must keep the
// enumerators' order; "Back", for example, is option 2 and adirBack is 2.
void TAutoDimensionCommand::CreateParameters() {
  AddParameter("Style|S", gui::Translate("Aligned|A;Vertical|V;Horizontal|H"));
  AddParameter("Intersection Rule|I", gui::Translate("Front|F;Middle|M;Back|B;Front and Back|Fr"));
  const int size = AddParameter("Dimension Size|D");
  Parameters[std::size_t(size)].NeedFloat = true;
  Parameters[std::size_t(size)].ParamData = "100";
  AddParameter("BaseLine|B", gui::Translate("False|F;True|T"));
  const int precision = AddParameter("Precision|P");
  Parameters[std::size_t(precision)].NeedInt = true;
  Parameters[std::size_t(precision)].ParamData = "-2";
}

void TAutoDimensionCommand::OnActionExecute(TObject*) {
  StartInserting();
  int style = 0, rule = 0;
  std::string size = "200", precision = "-2";
  // Without a settings file the local defaults hold, and UseBaseLine keeps the value it had from
  // the run before.
  if (TUtf8Ini* ini = CmdCAD->IniFile()) {
    style = ini->ReadInteger(ParameterDefaultsSection, "AutoDimension - Style", 0);
    rule = ini->ReadInteger(ParameterDefaultsSection, "AutoDimension - Intersection Rule", 0);
    size = ini->ReadString(ParameterDefaultsSection, "AutoDimension - Size", "200");
    UseBaseLine = ini->ReadBool(ParameterDefaultsSection, "AutoDimension - BaseLine", false);
    precision = ini->ReadString(ParameterDefaultsSection, "AutoDimension - Precision", "-2");
  }
  // A hand-edited settings file cannot choose an option that does not exist.
  if (style < 0 || style > 2) style = 0;
  // The numbers also index the option lists below, where one out of range would read past the end.
  if (rule < 0 || rule > 3) rule = 0;
  DimStyle = TDimensionStyle(style);
  IntersectionRule = TAutoDimensionIntersectionRule(rule);
  double s = 0;
  // Text that is not a finite number leaves DimSize as it was.
  if (TextToFloat(TrimText(size), s) && std::isfinite(s)) DimSize = s;
  int p = 0;
  // The range is tested before the cast: 300 would otherwise wrap to 44 in an std::int8_t.
  if (TextToInt(TrimText(precision), p) && p >= kMinPrecision && p <= kMaxPrecision) DimPrecision = std::int8_t(p);
  // The values are listed in the order of TParam.
  OpenTypedParameters({Parameters[pStyle].Options[std::size_t(style)], Parameters[pRule].Options[std::size_t(rule)],
                       size, Parameters[pBaseLine].Options[UseBaseLine ? 1 : 0], precision});
  AutoDimensionState = TAutoDimensionStates::adsCheckParameters;
}

// The keys and value types must stay those that OnActionExecute reads. Without a settings file the
// choices last only as long as this command object.
void TAutoDimensionCommand::StoreParameters() {
  TUtf8Ini* ini = CmdCAD->IniFile();
  if (!ini) return;
  ini->WriteInteger(ParameterDefaultsSection, "AutoDimension - Style", int(DimStyle));
  ini->WriteInteger(ParameterDefaultsSection, "AutoDimension - Intersection Rule", int(IntersectionRule));
  ini->WriteString(ParameterDefaultsSection, "AutoDimension - Size", FloatToStr(DimSize));
  ini->WriteBool(ParameterDefaultsSection, "AutoDimension - BaseLine", UseBaseLine);
  ini->WriteString(ParameterDefaultsSection, "AutoDimension - Precision", std::to_string(DimPrecision));
}

// Checks the typed text against the parameter being edited and, when it is valid, stores it and
// returns to the parameter list. Refused input leaves both the state and the value in use
// unchanged, so the user can type again.
void TAutoDimensionCommand::TakeOption(std::string_view Chars) {
  RCommandParameter* p = CurrentParameter();
  const int checked = CheckOptions(TrimText(Chars));
  // The index of the current parameter, from its address within Parameters; -1 when there is none,
  // which the test below refuses.
  const int which = p ? int(p - Parameters.data()) : -1;
  double number = 0;
  int whole = 0;
  // CheckOptions must answer -4 for the size and -3 for the precision, whose text is then parsed
  // from ParamData. For the other parameters its answer is the index of the chosen option, so a
  // negative one is refused.
  const bool ok = which == pSize        ? checked == -4 && TextToFloat(p->ParamData, number) && std::isfinite(number)
                  : which == pPrecision ? checked == -3 && TextToInt(p->ParamData, whole)
                                        : which >= 0 && checked >= 0;
  if (!ok) {
    CmdCAD->CommandLine().DisplayInputError(Chars);
    CmdCAD->CommandLine().SetFixedText(ParameterOptionsString());
    return;
  }
  if (which == pPrecision && (whole < kMinPrecision || whole > kMaxPrecision)) {
    CmdCAD->CommandLine().DisplayError(FormatText(gui::Translate("Value must be an integer between %d and %d:"),
                                                  {std::to_string(kMinPrecision), std::to_string(kMaxPrecision)}));
    // ParamData already holds the refused text, so the value in use is put back: after typing 40
    // with a precision of -2, the prompt shows -2 again.
    p->ParamData = std::to_string(DimPrecision);
    CmdCAD->CommandLine().SetFixedText(ParameterOptionsString());
    return;
  }
  switch (which) {
    case pStyle: DimStyle = TDimensionStyle(checked); break;
    case pRule: IntersectionRule = TAutoDimensionIntersectionRule(checked); break;
    case pSize: DimSize = number; break;
    case pBaseLine: UseBaseLine = checked == 1; break;
    // Only pPrecision can arrive here, since -1 was refused above.
    default: DimPrecision = std::int8_t(whole); break;
  }
  StoreParameters();
  AutoDimensionState = TAutoDimensionStates::adsCheckParameters;
  ShowParameters();
}

void TAutoDimensionCommand::AskForObjects() {
  CmdCAD->CommandLine().SetFixedText(FormatText(gui::Translate("Select objects to dimension <Done>: %s"), {""}));
}

void TAutoDimensionCommand::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view Chars,
                                         TInfoType Info) {
  // Holds a reference for the length of the call, so that the command outlives it even if the view
  // lets go of its own during Cancel.
  ICADCommandRef keep(this);
  const bool enter = Info == TInfoType::itActionInput;
  switch (AutoDimensionState) {
    case TAutoDimensionStates::adsCheckParameters:
      if (enter) {
        AutoDimensionState = TAutoDimensionStates::adsSelectObjects;
        AskForObjects();
        // Selecting needs neither a point nor text from the user; TakeSelection asks for clicks
        // again.
        NeedClick = false;
        NeedChars = false;
      } else if (Info == TInfoType::itKeyboard && ChooseParameter(Chars)) {
        AutoDimensionState = TAutoDimensionStates::adsCheckOptions;
      } else if (Info == TInfoType::itKeyboard) {
        ShowParameters();
      }
      return;
    case TAutoDimensionStates::adsCheckOptions:
      if (enter) {
        AutoDimensionState = TAutoDimensionStates::adsCheckParameters;
        ShowParameters();
      } else if (Info == TInfoType::itKeyboard) {
        TakeOption(Chars);
      }
      return;
    // Input of any kind ends the selection here; TakeSelection decides from the number of objects
    // whether to go on.
    case TAutoDimensionStates::adsSelectObjects: TakeSelection(); return;
    default: break;
  }
  // Reached while a point is awaited: Enter then ends the command instead of accepting a point.
  if (enter) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  switch (AutoDimensionState) {
    case TAutoDimensionStates::adsGetRefStart: StartRefLine(Data); return;
    case TAutoDimensionStates::adsGetRefEnd: EndRefLine(Data); return;
    case TAutoDimensionStates::adsGetDimLocation:
      CmdCAD->CommandLine().DisplayLocation(Data.Where);
      DimLocation = Data.Where;
      // Lasts only during the call, as CreateDims sets adsSelectObjects before it returns.
      AutoDimensionState = TAutoDimensionStates::adsCreateDims;
      CreateDims();
      return;
    default: return;
  }
}

// Keeps the selected objects until CreateDims has crossed them with the reference line. An empty
// selection ends the command, which is how the user leaves the loop after the last chain.
void TAutoDimensionCommand::TakeSelection() {
  if (!CmdCAD->Entities()) return;
  SelectedItems = CmdCAD->Entities()->BuildSelectedCollection();
  const int n = SelectedItems->Count();
  const std::string count =
      FormatText(gui::TranslatePlural("1 object selected", "%d objects selected", static_cast<unsigned long>(n)),
                 {std::to_string(n)});
  CmdCAD->CommandLine().SetHistoryTop(FormatText(gui::Translate("Select objects to dimension <Done>: %s"), {count}));
  if (n == 0) {
    CmdCAD->Cancel(false);
    return;
  }
  CmdCAD->CommandLine().SetFixedText(gui::Translate("Start coordinate:"));
  NeedClick = true;
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmSnap;
  AutoDimensionState = TAutoDimensionStates::adsGetRefStart;
}

// The line starts with no length, both ends at the click, and its end grip is chosen so that the
// drag stretches it from there. The drawing takes ownership, and RefLine merely points to it.
void TAutoDimensionCommand::StartRefLine(const RSnapResult& Data) {
  CmdCAD->CommandLine().DisplayLocation(Data.Where);
  CmdCAD->CommandLine().SetFixedText(gui::Translate("End coordinate:"));
  auto line = std::make_unique<TLine2D>(Data.Where, Data.Where);
  line->SetOnGrip(1);
  RefLine = static_cast<TLine2D*>(InsertEntity(*CmdCAD->Entities(), std::move(line)));
  CmdCAD->DragObject = RefLine;
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Position = Data.Where;
  UsingDrag = true;
  CmdCAD->StartDrag();
  AutoDimensionState = TAutoDimensionStates::adsGetRefEnd;
}

void TAutoDimensionCommand::EndRefLine(const RSnapResult& Data) {
  UsingDrag = false;
  CmdCAD->DragObject = nullptr;
  CmdCAD->CommandLine().DisplayLocation(Data.Where);
  // DeleteItem hands the line back rather than destroying it: it leaves the drawing, but its
  // geometry is still needed for the crossings and for an aligned chain. RefLine now points to
  // what FOwnedRefLine owns.
  if (RefLine) FOwnedRefLine = CmdCAD->Entities()->DeleteItem(RefLine);
  CmdCAD->CommandLine().SetFixedText(gui::Translate("Choose dimension location:"));
  AutoDimensionState = TAutoDimensionStates::adsGetDimLocation;
}

// ---- crossings ----------------------------------------------------------------------------------

std::vector<RPoint2D> TAutoDimensionCommand::Crossings(const TObject2D& Object, const TLine2D& RefLine,
                                                       TAutoDimensionIntersectionRule Rule) {
  std::vector<RPoint2D> r;
  // Sticks and walls have thickness, so the rule chooses among their crossings; the other shapes
  // give every crossing.
  const bool stick = Is<TWallObject>(Object) || Is<TStud>(Object) || Is<TPlate>(Object);
  const bool lines = Is<TLine2D>(Object) || Is<TRect2D>(Object) || Is<TPolygon>(Object);
  if (!stick && !lines) return r;
  const RPoint2D start = RefLine.StartPoint()->CoordToPoint();
  std::optional<RPoint2D> front, back;
  double nearest = std::numeric_limits<double>::max();
  // GetNextLine continues from where GetFirstLine began, so the object itself holds the position
  // and must not be walked a second time within this loop.
  for (auto l = Object.GetFirstLine(); l; l = Object.GetNextLine()) {
    RPoint2D x;
    if (!l->TryGetIntersection(RefLine, x)) continue;
    if (lines) {
      r.push_back(x);
    } else if (Distance(x, start) < nearest) {
      // A nearer crossing takes over the front and the former front becomes the back. With
      // crossings found at 140 and then 100 from the start, 140 is front first, then 100 is front
      // and 140 back; found the other way round, 140 goes straight to back.
      nearest = Distance(x, start);
      if (front) back = front;
      front = x;
    } else {
      back = x;
    }
  }
  if (lines) return r;
  using R = TAutoDimensionIntersectionRule;
  // The last two rules need both faces, so a stick crossed once adds nothing under them, while
  // adirFront still gives its one point. Under adirMiddle, faces at (0, 10) and (0, 14) give (0,
  // 12).
  switch (Rule) {
    case R::adirFront:
      if (front) r.push_back(*front);
      break;
    case R::adirBack:
      if (back) r.push_back(*back);
      break;
    case R::adirFrontAndBack:
      if (front && back) r.insert(r.end(), {*front, *back});
      break;
    case R::adirMiddle:
      if (front && back) r.push_back({(front->X + back->X) / 2, (front->Y + back->Y) / 2});
      break;
  }
  return r;
}

// ---- the dimensions -----------------------------------------------------------------------------

void TAutoDimensionCommand::CreateDims() {
  if (FOwnedRefLine && SelectedItems) {
    const auto& ref = static_cast<const TLine2D&>(*FOwnedRefLine);
    for (TObject* o : *SelectedItems)
      for (const RPoint2D& x : Crossings(*static_cast<TObject2D*>(o), ref, IntersectionRule))
        IntersectionList.push_back(x);
    // The crossings arrive object by object, in selection order; sorted by distance from the
    // line's start, neighbours in the list become the two ends of one dimension. Equal distances
    // keep their order.
    std::stable_sort(IntersectionList.begin(), IntersectionList.end(),
                     TCoordComparer(ref.StartPoint()->CoordToPoint()));
  }
  SelectedItems.reset();
  // A dimension needs two points, so a single crossing makes none.
  if (IntersectionList.size() >= 2) {
    const std::vector<TDimension*> dims = MakeChain(IntersectionList);
    // Empty when every dimension was dropped for having no length; the steps below read the first
    // element and must not run then.
    if (!dims.empty()) {
      LineUp(dims);
      const RPoint2D moved = MoveToLocation(dims);
      if (UseBaseLine) StackBaseLines(dims, moved);
    }
    SaveMultiUndo();
  }
  IntersectionList.clear();
  AutoDimensionState = TAutoDimensionStates::adsSelectObjects;
  NeedClick = false;
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  AskForObjects();
  CmdCAD->Entities()->DeSelect();
  // Cleared along with the owned line, to which it still points.
  RefLine = nullptr;
  FOwnedRefLine.reset();
  CmdCAD->UpdateStaticBMP();
}

// Points at 0, 100 and 250 along the line give dimensions of 100 and 150. The result and
// EntityCollection hold just the dimensions that were kept, so neither points to a deleted one.
std::vector<TDimension*> TAutoDimensionCommand::MakeChain(const std::vector<RPoint2D>& Points) {
  std::vector<TDimension*> dims;
  TEntities& drawing = *CmdCAD->Entities();
  for (std::size_t i = 1; i < Points.size(); ++i) {
    auto* d = static_cast<TDimension*>(InsertEntity(
        drawing,
        std::make_unique<TDimension>(std::make_unique<TCoord2D>(Points[i - 1]), std::make_unique<TCoord2D>(Points[i]),
                                     DimStyle, DimPrecision, !UseBaseLine, DimSize)));
    MoveGrip(*d, 1, Points[i]);
    // Tests the dimension line's own length, not the distance between the points, at the precision
    // shown: one that would read 0, as where two objects meet, is taken out again.
    if (RoundToDigit(d->DimensionLine()->Length(), DimPrecision) == 0) {
      drawing.DeleteItem(d);
      continue;
    }
    d->SetLayer(GetLayer());
    dims.push_back(d);
    EntityCollection->Insert(d);
  }
  return dims;
}

// Each dimension starts where the one before ends and measures along its own dimension line, so
// that the chain reads as one string; each dimension line stands its text size off its points.
void TAutoDimensionCommand::LineUp(const std::vector<TDimension*>& Dims) {
  for (std::size_t k = 0; k < Dims.size(); ++k) {
    TDimension& d = *Dims[k];
    d.SetDimensionLineOffset(d.TextSize());
    // The end of the dimension before was already corrected in the previous turn, so the chain
    // must be walked from first to last.
    if (k >= 1) MoveGrip(d, 0, Dims[k - 1]->Grip(1)->CoordToPoint());
    const TLine2D& line = *d.DimensionLine();
    const RPoint2D dir = Along(line);
    const double length = line.Length();
    const RPoint2D start = d.Grip(0)->CoordToPoint();
    // The end is moved onto the direction of the dimension line: from a start at (0, 0) with a
    // line running (100, 0), an end at (100, 5) becomes (100, 0).
    const RPoint2D end = length > 0 ? RPoint2D{start.X + dir.X, start.Y + dir.Y} : start;
    MoveGrip(d, 1, end);
  }
}

// The move is worked out from the first dimension's middle and applied to all, which keeps the
// chain in line. Needs a non-empty chain and, for the aligned style, the owned reference line.
RPoint2D TAutoDimensionCommand::MoveToLocation(const std::vector<TDimension*>& Dims) {
  const TDimension& first = *Dims.front();
  const RPoint2D m = first.DimensionLine()->Middle();
  RPoint2D moved{0, 0};
  switch (DimStyle) {
    case TDimensionStyle::dsAligned: {
      // The middle slides along the extension lines until it meets the parallel to the reference
      // line through the location. With a reference line along X, a middle at (50, 10) and a
      // location of (80, 40), they meet at (50, 40), so the move is (0, 30). If the two lines do
      // not meet, the chain stays put.
      const RPoint2D along = Along(static_cast<const TLine2D&>(*FOwnedRefLine));
      const TLine2D through(DimLocation, {DimLocation.X + along.X, DimLocation.Y + along.Y});
      const RPoint2D across = Along(*first.Extension0());
      const TLine2D ext(m, {m.X + across.X, m.Y + across.Y});
      RPoint2D p;
      if (through.AsInfiniteLine().TryGetIntersection(ext.AsInfiniteLine(), p)) moved = {p.X - m.X, p.Y - m.Y};
      break;
    }
    // Only the coordinate across the dimension line follows the location: a middle at X 20 and a
    // location at X 60 move the chain by (40, 0).
    case TDimensionStyle::dsVertical: moved = {DimLocation.X - m.X, 0}; break;
    case TDimensionStyle::dsHorizontal: moved = {0, DimLocation.Y - m.Y}; break;
  }
  for (TDimension* d : Dims) d->Translate(moved.X, moved.Y);
  return moved;
}

// Each dimension measures from the first crossing; its dimension line stands twice the text size
// beyond the one before, in the direction the chain was moved to reach the location.
void TAutoDimensionCommand::StackBaseLines(const std::vector<TDimension*>& Dims, const RPoint2D& Moved) {
  const double h = Dims.front()->TextSize();
  RPoint2D step{2 * h, 0};
  // Rounding keeps a tiny remainder from tilting the stack. A chain that was not moved at all also
  // ends here and stacks towards positive X.
  if (Round5(Moved.Y) == 0) {
    if (Moved.X < 0) step.X = -step.X;
  } else if (Round5(Moved.X) == 0) {
    step = {0, Moved.Y < 0 ? -2 * h : 2 * h};
  } else {
    // Cannot be zero, since neither part rounded to 0. With h 100 and a move of (30, 40), n is 50
    // and the step (120, 160), which is 200 long.
    const double n = std::hypot(Moved.X, Moved.Y);
    step = {2 * h * Moved.X / n, 2 * h * Moved.Y / n};
  }
  const RPoint2D origin = Dims.front()->Grip(0)->CoordToPoint();
  for (std::size_t k = 1; k < Dims.size(); ++k) {
    MoveGrip(*Dims[k], 0, origin);
    // Read after the dimension before was placed, so the steps add up: the second line stands one
    // step beyond the first, the third two.
    const RPoint2D previous = Dims[k - 1]->Grip(2)->CoordToPoint();
    MoveGrip(*Dims[k], 2, {previous.X + step.X, previous.Y + step.Y});
  }
}

void TAutoDimensionCommand::Cancel() {
  ICADCommandRef keep(this);
  // Only in this state is the line still in the drawing; later it belongs to FOwnedRefLine, which
  // is released below.
  if (AutoDimensionState == TAutoDimensionStates::adsGetRefEnd) {
    // The view frees the reference line being drawn.
    CmdCAD->CancelDrag();
    UsingDrag = false;
  }
  RefLine = nullptr;
  FOwnedRefLine.reset();
  SelectedItems.reset();
  IntersectionList.clear();
  AutoDimensionState = TAutoDimensionStates::adsCheckParameters;
  if (CmdCAD->Entities()) CmdCAD->Entities()->DeSelect();
  TPlaceEntityCommand::Cancel();
}
