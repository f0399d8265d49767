/*
 * Builds, loads, edits and draws a framing stick and derives its machine operations from the
 * entities it meets. CreateOperations is the centre: it discards the old pieces, operations and
 * automatic chamfer flags, classifies the stick against the overlapping entities of its drawing,
 * tidies the result and makes the pieces again. Drawing, label placing, fastening counts and
 * plug-in records then read that result. Which side is web or lip follows from one flip rule that
 * depends on the configuration reached through the owner, so many calls need a stick whose drawing
 * has an owner frame.
 */
#include "FrameObject.h"

#include "FrameEntities.h"
#include "FrameStream.h"
#include "IdTextPositioning.h"
#include "PlatesStuds.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Object2D.h"
#include "Plotwell/PolyLine.h"
#include "Plotwell/Text.h"
#include "ToolOperations.h"
#include "ToolingCalculator.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "config/SectionInfo.h"
#include "gui/Translation.h"
#include "gui/canvas/Canvas.h"
#include "output/RFMObject.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "project/FileVersion.h"
#include "version/Version.h"

#include <cmath>

namespace {

// Pieces hold no pieces of their own; a stream that nests them deeper than this is damaged.
constexpr int MaxPieceDepth = 4;
// Nesting runs through constructors (LoadPiece, the piece's stream constructor, LoadFields,
// LoadPiece again), so the depth is counted here instead of being passed along. Each thread counts
// its own loads.
thread_local int PieceDepth = 0;

struct TPieceDepth {
  TPieceDepth() {
    if (++PieceDepth > MaxPieceDepth) {
      // A constructor that throws gets no destructor call, so the count is taken back by hand;
      // otherwise one damaged stream would lower the limit for later loads on this thread.
      --PieceDepth;
      throw EGetPutError("Stick pieces nested too deeply");
    }
  }
  ~TPieceDepth() { --PieceDepth; }
};

// Reflects P about the infinite line through the segment.
RPoint2D MirroredAbout(const RSeg& L, const RPoint2D& P) {
  // The line is held as aX + bY + c = 0, and d is the scaled distance of P from it. For the line
  // (0,0)-(10,0) and P (3,4): a = 0, b = -10, n = 100, d = -0.4, which gives (3,-4).
  const double a = L.E.Y - L.S.Y, b = L.S.X - L.E.X, c = L.S.Y * L.E.X - L.E.Y * L.S.X;
  const double n = a * a + b * b;
  // A segment without length has no direction to mirror about; P comes back unchanged and the
  // division by zero is avoided.
  if (n == 0) return P;
  const double d = (a * P.X + b * P.Y + c) / n;
  return {P.X - 2 * a * d, P.Y - 2 * b * d};
}

}  // namespace

// ---- construction ---------------------------------------------------------------------------------

double TFrameObject::WidthFor(TSectionType aKind, const TConfiguration* aConfig) {
  if (!aConfig) return 0;
  return aConfig->OnFlat() ? aConfig->Flange(aKind) : aConfig->Web(aKind);
}

TFrameObject::TFrameObject(TSectionType aKind, std::string_view aName, const RPoint2D& sP, const RPoint2D& eP,
                           const RSnapResult* snapData, const TConfiguration* aConfig, bool IsFlipped)
    : TStick(sP, eP, WidthFor(aKind, aConfig), snapData, EnvironmentOptions().FrameFontSize), FKind(aKind) {
  FFlipped = IsFlipped;
  // A new stick draws no ID label until EndSnap clears the mark. One made already flipped does not
  // count as new.
  FIsNewObject = !IsFlipped;
  SetName(aName);
  CreateLists();
}

TFrameObject::TFrameObject(TSectionType aKind, std::string_view aName, const TLine2D& aLine, const TCoord2D* P,
                           const TConfiguration* aConfig, bool IsFlipped)
    : TStick(TFromLine{}, aLine, WidthFor(aKind, aConfig), P, EnvironmentOptions().FrameFontSize), FKind(aKind) {
  FFlipped = IsFlipped;
  SetName(aName);
  CreateLists();
}

TFrameObject::TFrameObject(TSectionType aKind, TDStream& S)
    : TStick(S, EnvironmentOptions().FrameFontSize), FKind(aKind) {
  // The list must exist before LoadFields, which replaces it only for files older than 4.3; for
  // later files this empty one stays in use.
  CreateLists();
  LoadFields(S);
}

TFrameObject::TFrameObject(TSectionType aKind, TEmpty) : TStick(TEmpty{}), FKind(aKind) { CreateLists(); }

TFrameObject::~TFrameObject() = default;

void TFrameObject::CreateLists() {
  FOperations = std::make_unique<TDCollection>(10, 10);
  FMatingConnections.clear();
}

// ---- stream ------------------------------------------------------------------------------------------

void TFrameObject::LoadFields(TDStream& S) {
  // Fields are read in the order Store writes them, so a change in one needs the same change in
  // the other. A field that the file's version does not have keeps its default from the class,
  // such as a reinforcing length of 100.
  const TVersionEx& v = FileVersion();
  FFlipped = S.ReadBool();
  // The mask keeps only the three known flag bits: a stored 15 becomes 7.
  if (v.GreaterThan_Equal("4.1.?.?"))
    FFlags = S.ReadValue<std::uint8_t>() & (flgChamferStart | flgChamferEnd | flgBoxedEnds);
  if (v.GreaterThan_Equal("1.1.?.?")) FBoxed = S.ReadBool();
  if (v.GreaterThan_Equal("1.7.?.?")) {
    FReinforced = S.ReadBool();
    FRForceTight = S.ReadBool();
    FRForceOffset = ReadReal(S);
    FRForceLength = ReadReal(S);
    FHasAltFlange = S.ReadBool();
  }
  if (v.GreaterThan_Equal("1.10.?.?")) {
    FNoExport = S.ReadBool();
    FDoubleDimple = S.ReadBool();
  } else {
    // Older files have no double dimple field; it is derived instead, as true for a reinforced
    // stick whose piece is not a tight fit.
    FDoubleDimple = FReinforced && !FRForceTight;
  }
  if (v.LessThan("4.3.0.0")) {
    // Stored operations are made anew from the frame: read and dropped.
    if (auto ops = S.GetOwnedAs<TDCollection>()) {
      // Forget takes the operation's pointer, so it has to come before FreeAll ends that object's
      // life.
      for (TObject* op : *ops) S.Forget(op);
      ops->FreeAll();
      FOperations = std::move(ops);
    }
  }
  // The two flags alone tell whether a piece follows in the stream. A boxed stick from a file
  // before 4.1 has none stored and keeps a null FBoxing until CreateOperations makes it.
  if (FReinforced) FReinforcing = LoadPiece(S);
  if (FBoxed && v.GreaterThan_Equal("4.1.?.?")) FBoxing = LoadPiece(S);
  if (v.GreaterThan_Equal("4.8.2.0")) {
    FExplicitChamferEnd = S.ReadBool();
    FExplicitChamferStart = S.ReadBool();
  }
}

std::unique_ptr<TFrameObject> TFrameObject::LoadPiece(TDStream& S) const {
  // Stays alive while the piece's constructor runs below, so pieces inside the piece are counted
  // as deeper levels.
  const TPieceDepth depth;
  std::unique_ptr<TFrameObject> piece;
  if (IsPlate())
    piece = std::make_unique<TPlate>(S);
  else
    piece = std::make_unique<TStud>(S);
  // Set for reinforcing pieces too. It makes the flip come from the stored value, so the sides of
  // a piece can be found without a configuration or an owner frame.
  piece->FIsBoxing = true;
  return piece;
}

// Returns the piece to write, making it first if there is none. Piece refers to the stick's own
// field, so whatever is made here stays with the stick after the save.
const TFrameObject& TFrameObject::PieceForStore(std::unique_ptr<TFrameObject>& Piece, bool IsReinforcing) const {
  if (Piece) return *Piece;
  auto* self = const_cast<TFrameObject*>(this);
  try {
    Piece = IsReinforcing ? self->MakeReinforcingSection(true) : self->MakeBoxingStick(true);
  } catch (const EMorvantaException&) {
    // No configuration to make it with: the plain body below keeps the record complete.
  }
  if (!Piece) {
    // A record that says "reinforced" must be followed by a piece, or the reader loses its way.
    Piece.reset(static_cast<TFrameObject*>(Clone().release()));
    Piece->FIsBoxing = true;
    // The clone has copied these marks. Left set, storing the copy would ask for a piece of its
    // own, and that one for another, without end.
    Piece->FBoxed = Piece->FReinforced = false;
    Piece->FFlags &= ~flgBoxedEnds;
    Piece->SetRefNum(-1);
  }
  return *Piece;
}

void TFrameObject::Store(TDStream& S) const {
  TStick::Store(S);
  S.WriteBool(FFlipped);
  S.WriteValue(FFlags);
  S.WriteBool(FBoxed);
  S.WriteBool(FReinforced);
  S.WriteBool(FRForceTight);
  S.WriteValue(FRForceOffset);
  S.WriteValue(FRForceLength);
  S.WriteBool(FHasAltFlange);
  S.WriteBool(FNoExport);
  S.WriteBool(FDoubleDimple);
  // The same version limit as in LoadFields, which expects the collection at exactly this place.
  if (FileVersion().LessThan("4.3.0.0")) S.Put(FOperations.get());
  auto* self = const_cast<TFrameObject*>(this);
  // A set flag always brings a piece with it, made on the spot if necessary, because the reader
  // decides by the flag.
  if (FReinforced) PieceForStore(self->FReinforcing, true).Store(S);
  if (FBoxed) PieceForStore(self->FBoxing, false).Store(S);
  S.WriteBool(FExplicitChamferEnd);
  S.WriteBool(FExplicitChamferStart);
}

std::unique_ptr<TObject2D> TFrameObject::Clone() const {
  auto r = TStick::Clone();
  // The cast relies on TStick::Clone giving back an object of this stick's class. Operations and
  // pieces are not copied: the clone holds an empty list and no pieces until its own
  // CreateOperations runs.
  auto& f = static_cast<TFrameObject&>(*r);
  f.FFlipped = FFlipped;
  f.FBoxed = FBoxed;
  f.SetReinforced(FReinforced);
  f.FRForceLength = FRForceLength;
  f.FRForceOffset = FRForceOffset;
  f.FRForceTight = FRForceTight;
  f.FFlags = FFlags;
  f.FDoubleDimple = FDoubleDimple;
  f.FHasAltFlange = FHasAltFlange;
  f.FNoExport = FNoExport;
  f.FExplicitChamferEnd = FExplicitChamferEnd;
  f.FExplicitChamferStart = FExplicitChamferStart;
  f.SetOwner(FOwner);
  return r;
}

// ---- configuration and sides ----------------------------------------------------------------------

TFrameEntities* TFrameObject::GetOwner() const { return dynamic_cast<TFrameEntities*>(FOwner); }

TConfiguration* TFrameObject::Configuration() const {
  const TFrameEntities* owner = GetOwner();
  if (!owner || !owner->OwnerFrame) throw EMorvantaException(TranslateText("*** No configuration found ***"));
  return owner->OwnerFrame->GetConfiguration();
}

TConfiguration* TFrameObject::ConfigurationOrNull() const {
  const TFrameEntities* owner = GetOwner();
  return owner && owner->OwnerFrame ? owner->OwnerFrame->GetConfiguration() : nullptr;
}

// The stored flip counts only for pieces, without a configuration, or when the configuration is
// OnFlat. Otherwise a stick is flipped whatever FFlipped holds.
bool TFrameObject::FlippedWith(const TConfiguration* Config) const {
  if (FIsBoxing || !Config || Config->OnFlat()) return FFlipped;
  return true;
}

bool TFrameObject::GetFlipped() const {
  // Answered before Configuration() is asked, since that raises for a piece that has no owner
  // frame.
  if (FIsBoxing) return FFlipped;
  return FlippedWith(Configuration());
}

TLine2D* TFrameObject::WebSideWith(const TConfiguration* Config) const {
  // Flipped means the web is Side2 and the lip Side1. LipSideWith is the exact reverse, and the
  // two must stay so.
  return FlippedWith(Config) ? Side2() : Side1();
}

TLine2D* TFrameObject::LipSideWith(const TConfiguration* Config) const {
  return FlippedWith(Config) ? Side1() : Side2();
}

// A null configuration makes FlippedWith use the stored flip, which is the rule for pieces, and
// spares them the raising Configuration() call.
TLine2D* TFrameObject::GetWebSide() const { return WebSideWith(FIsBoxing ? nullptr : Configuration()); }

TLine2D* TFrameObject::GetLipSide() const { return LipSideWith(FIsBoxing ? nullptr : Configuration()); }

TLine2D* TFrameObject::GetSide(TCoordType t) const {
  switch (t) {
    case TCoordType::ctLip: return GetLipSide();
    case TCoordType::ctWeb: return GetWebSide();
    default: return nullptr;
  }
}

RSeg TFrameObject::WebLine(const TConfiguration* Config, double D) const {
  return RSeg::Of(*WebSideWith(Config)).Offset(SignOf(FlippedWith(Config)) * D);
}

double TFrameObject::GetWidth(const TConfiguration* aConfig) const {
  return aConfig ? WidthFor(FKind, aConfig) : Width();
}

int TFrameObject::IDSize() const { return EnvironmentOptions().FrameFontSize; }

int TFrameObject::GetFontSize() const { return EnvironmentOptions().FrameFontSize; }

// ---- properties ------------------------------------------------------------------------------------------

void TFrameObject::SetBoxed(bool Value) {
  // Boxed, boxed ends and reinforced exclude one another: each of the three setters clears the
  // other two when it turns its own on. Turning one off leaves the others as they are.
  FBoxed = Value;
  if (Value) {
    FReinforced = false;
    FFlags &= ~flgBoxedEnds;
  }
}

void TFrameObject::SetBoxedEnds(bool Value) {
  if (!Value) {
    FFlags &= ~flgBoxedEnds;
    return;
  }
  FFlags |= flgBoxedEnds;
  FReinforced = false;
  FBoxed = false;
}

void TFrameObject::SetReinforced(bool Value) {
  FReinforced = Value;
  if (Value) {
    FBoxed = false;
    FFlags &= ~flgBoxedEnds;
  }
}

void TFrameObject::SetNoExport(bool Value) {
  FNoExport = Value;
  // Clearing the mark puts the stick back on the layer of its kind. If the drawing has no layer of
  // that name, the stick keeps its present one.
  const char* layer = Value ? "NoExport" : IsPlate() ? "Plates" : "Studs";
  if (TLayer* l = Layers().LayerByName(layer)) SetLayer(l);
}

bool TFrameObject::GetChamferStart() const {
  const TConfiguration* c = Configuration();
  return c && ChamferStartWith(c->ToolList_Active.Contains("Chamfer"));
}

bool TFrameObject::GetChamferEnd() const {
  const TConfiguration* c = Configuration();
  return c && ChamferEndWith(c->ToolList_Active.Contains("Chamfer"));
}

void TFrameObject::SetChamferStart(bool Value) { Value ? FFlags |= flgChamferStart : FFlags &= ~flgChamferStart; }

void TFrameObject::SetChamferEnd(bool Value) { Value ? FFlags |= flgChamferEnd : FFlags &= ~flgChamferEnd; }

void TFrameObject::SetExplicitChamferStart(bool Value) {
  // While the automatic flag is set the explicit choice is locked and the call does nothing. The
  // explicit value is kept apart because CreateOperations clears the automatic flag on each run.
  if (!(FFlags & flgChamferStart)) FExplicitChamferStart = Value;
}

void TFrameObject::SetExplicitChamferEnd(bool Value) {
  if (!(FFlags & flgChamferEnd)) FExplicitChamferEnd = Value;
}

double TFrameObject::GetMaterial() const {
  // Both the mark and the piece are tested, because a setter can clear the mark while the old
  // piece is still there. A 3000 stick with a 1200 piece gives 4200.
  if (FBoxed && FBoxing) return Length() + FBoxing->Length();
  if (FReinforced && FReinforcing) return Length() + FReinforcing->Length();
  return Length();
}

int TFrameObject::GetFastenings() {
  // An empty list is taken as not yet made. Making it also replaces the pieces, so pointers to
  // them taken earlier are no longer valid.
  if (FOperations->Count() == 0) CreateOperations();
  const TConfiguration* c = Configuration();
  // On edge or back to back the web holes are counted, with bolt holes added under
  // TripleWebHoleWithBolt; in other configurations the dimples are.
  const bool holes = c && (c->OnEdge() || c->BackToBack());
  int n = 0;
  for (TObject* item : *FOperations) {
    const auto* op = static_cast<const TOperation*>(item);
    if (holes ? (op->IsWebHole() || (c->TripleWebHoleWithBolt && op->IsBoltHole())) : op->IsDimple()) ++n;
  }
  if (FBoxing && holes) {
    // The box's count enters twice: 6 holes in the stick and 4 in its box give 14.
    n += 2 * FBoxing->GetFastenings();
  } else if (FReinforcing) {
    // The piece asks for its own configuration, which raises without an owner, so the owner is
    // handed on first.
    FReinforcing->SetOwner(FOwner);
    n += FReinforcing->GetFastenings();
  }
  return n;
}

double TFrameObject::DistToNearestDimple(const RPoint2D& aPoint) {
  // This value comes back when the list holds no dimple. The list is read as it stands and not
  // made here.
  double best = MaxDistance;
  for (TObject* item : *FOperations) {
    const auto* op = static_cast<const TOperation*>(item);
    if (op->IsDimple()) best = std::min(best, aPoint.DistanceTo(op->Start_Position.Coord));
  }
  return best;
}

bool TFrameObject::ReinforcedAt(double aDist) const {
  // Distances run from the stick's start and the limits are inclusive. On a 3000 stick an end box
  // of 400 covers 2600 to 3000; a reinforcing piece with offset 500 and length 1000 covers 500 to
  // 1500.
  if (aDist < 0 || aDist > Length()) return false;
  if (FBoxed) return true;
  if (FEndBox && aDist >= Length() - FEndBox->Length()) return true;
  if (FStartBox && aDist <= FStartBox->Length()) return true;
  if (FReinforced) return aDist >= FRForceOffset && aDist <= FRForceOffset + FRForceLength;
  return false;
}

// ---- changes ----------------------------------------------------------------------------------------------

void TFrameObject::SetOwner(TDCollection* Value) {
  // Framing sticks live in entity containers only.
  if (Value && !dynamic_cast<TEntities*>(Value)) throw std::runtime_error("Invalid class typecast");
  TStick::SetOwner(Value);
  // The pieces need the same owner to reach the configuration through it.
  if (FReinforced && FReinforcing) FReinforcing->SetOwner(Value);
  if (FBoxed && FBoxing) FBoxing->SetOwner(Value);
}

void TFrameObject::CalculateParameters() {
  TStick::CalculateParameters();
  // The cached end outlines are built from the corners, so they are dropped whenever the
  // parameters are worked out again. The polyline goes too, as it was made from the old segments.
  for (TOutlineCache& e : FEnds) {
    e.Valid = false;
    e.Line.reset();
  }
}

void TFrameObject::Mirror(const TLine2D& Axis) {
  TStick::Mirror(Axis);
  const TConfiguration* c = ConfigurationOrNull();
  // Mirroring exchanges the sides, so the flip is turned over to match. Only OnFlat uses the
  // stored flip for an ordinary stick; elsewhere there is nothing to keep in step.
  if (c && c->OnFlat()) FFlipped = !FlippedWith(c);
  CalculateParameters();
}

bool TFrameObject::TrimExtend(const TLine2D& Axis, const TCoord2D* P, bool Ray, TExtendCode ExtendCode,
                              TOwnedEntities*) {
  const bool r = TStick::TrimExtend(Axis, P, Ray, ExtendCode, nullptr);
  // Trimming can leave the stick too short for its reinforcing piece.
  CheckReinforcing();
  return r;
}

bool TFrameObject::EndSnap(const RSnapResult& SnapData, bool isNew) {
  TStick::EndSnap(SnapData, isNew);
  // Cleared once the stick has been placed, which lets DrawID show its label.
  FIsNewObject = false;
  if (AutoExtendEnabled()) {
    AutoSnap(TWhichEnd::etStart);
    AutoSnap(TWhichEnd::etEnd);
  }
  // Comes after the automatic snaps because the fit must be judged by the final length.
  CheckReinforcing();
  return true;
}

void TFrameObject::CheckReinforcing() {
  // An offset of 500 and a length of 1000 need a stick of 1500: exactly 1500 still fits, 1400 does
  // not.
  if (!FReinforced || Length() >= FRForceOffset + FRForceLength) return;
  ShowUserMessage(FormatText(gui::Translate("The reinforcing for \"%s\" has been disabled, as it no longer fits "
                                            "inside the original stick."),
                             {FIDLabel ? FIDLabel->Text() : GetText()}),
                  TMessageKind::Information);
  // Only the mark is cleared. Offset and length keep their values, and the piece itself stays
  // until the next FreePieces.
  FReinforced = false;
}

// ---- plug-in records --------------------------------------------------------------------------------------

RStickData TFrameObject::GetStickData(TFrameObject* Piece, std::string_view Suffix) {
  RStickData d;
  if (!Piece) {
    d.Fail = true;
    return d;
  }
  try {
    TFrameObject& s = *Piece;
    d.Name = s.GetText() + std::string(Suffix);
    d.Length = s.Length();
    d.Flipped = s.GetFlipped();
    d.Flags = s.FFlags;
    d.NoExport = s.FNoExport;
    d.StickType = s.IsPlate() ? "Plate" : "Stud";
    THoleCollection punches(20, 20);
    for (TObject* item : *s.FOperations) static_cast<const TOperation*>(item)->MakePunchOPs(s, punches);
    for (int i = 0; i < punches.Count(); ++i) {
      const TPunchOP& p = *punches.Punch(i);
      d.Operations += std::to_string(p.Punch()) + "@" + FormatFixed(p.Position(), 2) + ";";
    }
    d.Boxed = s.FBoxed;
    d.Reinforced = s.FReinforced;
    d.BoxedEnds = s.BoxedEnds();
    d.ForceLength = s.FRForceLength;
    d.ForceOffset = s.FRForceOffset;
    d.ForceTight = s.FRForceTight;
    d.Plan.P1 = s.Point(0)->CoordToPoint();
    d.Plan.P2 = s.Point(1)->CoordToPoint();
    d.Plan.P3 = s.Point(2)->CoordToPoint();
    d.Plan.P4 = s.Point(3)->CoordToPoint();
    d.Plan.TextPosition = s.Grip(2)->CoordToPoint();
    d.Plan.TextAngle = s.IDLabel() ? s.IDLabel()->Angle() : 0;
    d.StartMid = s.End1()->Middle();
    d.EndMid = s.End2()->Middle();
    d.SectionID = s.SectionInfo().SectionID();
  } catch (const std::exception&) {
    // The half-filled record is thrown away, so one marked Fail carries no partial data and no
    // exception reaches the plug-in.
    d = RStickData();
    d.Fail = true;
  }
  return d;
}

namespace {
std::string PieceSuffix(const char* Which) {
  // The translated word is used only if machine files may hold Unicode; otherwise the English key
  // itself is written.
  const std::string text = EnvironmentOptions().UseUnicodeMachineFiles ? gui::Translate(Which) : std::string(Which);
  return " (" + text + ")";
}
}  // namespace

RStickData TFrameObject::RForceStickData() { return GetStickData(FReinforcing.get(), PieceSuffix("Reinforcing")); }
RStickData TFrameObject::StickData() { return GetStickData(this, ""); }
RStickData TFrameObject::BoxingStickData() { return GetStickData(FBoxing.get(), PieceSuffix("Box")); }
RStickData TFrameObject::StartBoxData() { return GetStickData(FStartBox.get(), PieceSuffix("StartBox")); }
RStickData TFrameObject::EndBoxData() { return GetStickData(FEndBox.get(), PieceSuffix("EndBox")); }

// ---- operations -------------------------------------------------------------------------------------------

RClassification TFrameObject::ClassifyIntersection(TObject2D& Item) {
  TConfiguration* c = Configuration();
  if (!c) return {};
  return TToolingCalculator::ClassifyIntersection(*this, Item, *c);
}

void TFrameObject::AddOperation(std::unique_ptr<TOperation> Op) {
  if (Op) FOperations->Insert(std::move(Op));
}

void TFrameObject::InvalidateOperations() {
  FOperationsValid = false;
  // The requests are cleared here and deliberately not in CreateOperations: during a frame pass an
  // earlier stick may already have left some for this one, and clearing them then would lose them.
  FMatingConnections.clear();
}

void TFrameObject::FreePieces() {
  FReinforcing.reset();
  FBoxing.reset();
  FStartBox.reset();
  FEndBox.reset();
}

void TFrameObject::CreateOperations() { CreateOperations(nullptr); }

void TFrameObject::CreateOperations(TFrameShapes* Shapes) {
  // Old results go before the configuration is looked at, so a stick with no configuration or a
  // default one ends up without operations or pieces and is not marked valid.
  FreePieces();
  FOperations->FreeAll();
  // Automatic chamfers belong to the previous geometry and must not linger. The user's explicit
  // ones are separate fields and survive.
  FFlags &= ~(flgChamferStart | flgChamferEnd);
  TConfiguration* config = Configuration();
  if (!config || config->IsDefault()) return;
  // Not null here: Configuration() has already raised if there was no owner.
  TFrameEntities* owner = GetOwner();
  const TBox& extent = Extent();
  for (int i = 0; i < owner->Count(); ++i) {
    auto* e = static_cast<TObject2D*>(owner->At(i));
    // An entity whose extent misses this stick's (or is not valid: Overlaps tests that too) is
    // classified as nothing and makes no operation: passed over without building its classification.
    // Most pairs lie apart, which four comparisons show (false for a missing coordinate).
    const TBox& b = e->Extent();
    if (b.Left > extent.Right || extent.Left > b.Right || b.Bottom > extent.Top || extent.Bottom > b.Top) continue;
    if (e == this || !b.Overlaps(extent)) continue;
    const RClassification c = TToolingCalculator::ClassifyIntersection(*this, *e, *config, Shapes);
    TToolingClassifier::MakeOperations(*config, c, *FOperations);
  }
  // Runs after the loop because it joins cuts that may come from different entities.
  EliminateTags(*config);
  if (BoxedEnds()) MakeBoxedEndSticks(true);
  if (FReinforced)
    FReinforcing = MakeReinforcingSection(true);
  else if (FBoxed)
    FBoxing = MakeBoxingStick(true);
  FOperationsValid = true;
  // A label that was moved or set stays where it is. Others are placed last, since their position
  // depends on the operations just made.
  if (!FIDMoved && !FIDSet) SetLabelGrip();
}

void TFrameObject::EliminateTags(const TConfiguration& Config) {
  // Closes gaps shorter than this minimum between two cuts of the same tool, or between a cut and
  // an end of the stick. Only truss operations and web or lip cuts are treated.
  const double minimum = EnvironmentOptions().Minimum_Tag_Length;
  TDCollection& ops = *FOperations;
  for (int i = 0; i < ops.Count(); ++i) {
    auto* op = static_cast<TOperation*>(ops.At(i));
    // The range is tested before the cast, as 256 would otherwise wrap round to tool 0.
    const TToolData* tool = op->Punch >= 0 && op->Punch <= 255 ? Config.ToolByID(std::uint8_t(op->Punch)) : nullptr;
    if (!tool || !(tool->IsTrussOp() || tool->IsWebLipCut())) continue;
    if (op->StartOffset < minimum) {
      // With a minimum of 10, a cut starting at 6 is moved back by 6 against its own direction, so
      // it begins at the stick's start.
      op->Start_Position.Coord = Along(op->Start_Position.Coord, op->Angle - std::numbers::pi, op->StartOffset);
      op->Start_Position.AtEnd = true;
      op->StartOffset = 0;
    }
    const double toEnd = PointFromEnd(TWhichEnd::etEnd, op->End_Position.Coord);
    if (toEnd < minimum) {
      op->End_Position.Coord = Along(op->End_Position.Coord, op->Angle, toEnd);
      op->End_Position.AtEnd = true;
    }
    for (int j = i + 1; j < ops.Count();) {
      auto* other = static_cast<TOperation*>(ops.At(j));
      if (other->Punch != op->Punch) {
        ++j;
        continue;
      }
      // With a minimum of 10, cuts at 100-200 and 205-300 become one at 100-300. A gap of exactly
      // 10 stays, and so do cuts that overlap.
      if (op->EndOffset < other->StartOffset && other->StartOffset - op->EndOffset < minimum) {
        op->End_Position = other->End_Position;
        op->EndOffset = other->EndOffset;
      } else if (other->EndOffset < op->StartOffset && op->StartOffset - other->EndOffset < minimum) {
        op->Start_Position = other->Start_Position;
        op->StartOffset = other->StartOffset;
      } else {
        ++j;
        continue;
      }
      // The next operation moves into place j, so j is not advanced after a removal.
      ops.AtFree(j);
    }
  }
}

// ---- the label ------------------------------------------------------------------------------------------------

void TFrameObject::SetLabelGrip() {
  // Beyond TStick's, this stick's parameters are only its cached end outlines: they hold while
  // the corners have not moved, so a label on an unmoved stick is placed on its own.
  if (!FOperations || FOperations->Count() == 0) {
    // Without operations there is nothing for the label to avoid, so it takes the plain place.
    RPoint2D at;
    double angle = 0;
    PlainLabelPlace(at, angle);
    if (!PutLabelOnly(at, angle)) PutLabel(at, angle);
    return;
  }
  const double textLength = LabelTextLength();
  const double p = TIDPositioner::GetTextPosition(*this, *FOperations, textLength);
  bool turned = false;
  const double a = Side1()->Angle();
  const double angle = ConfineAngle(a, turned);
  const double grow = 0.3 * IDSize();
  const RPoint2D across{std::sin(a), -std::cos(a)};
  // A turned label reads from its other end, so its start lies one text length further on:
  // position 500 with a text of 120 gives 620.
  const double along = p + (turned ? textLength : 0);
  // The two candidates start from opposite corners and are moved by 0.3 of the font size in
  // opposite directions across the stick. The turned label takes the second one.
  const RPoint2D s = Along(Point(0)->CoordToPoint() - across * grow, a, along);
  const RPoint2D e = Along(Point(3)->CoordToPoint() + across * grow, a, along);
  if (!PutLabelOnly(turned ? e : s, angle)) PutLabel(turned ? e : s, angle);
}

// ---- drawing -------------------------------------------------------------------------------------------------

void TFrameObject::Draw(TCADDraw& aCAD) {
  // The form that does not raise is used below, so a stick without an owner frame still gets its
  // outline.
  if (!FOwner || !aCAD.Canvas) return;
  const TConfiguration* config = ConfigurationOrNull();
  if (!Dragging())
    for (TFrameObject* piece : {FReinforcing.get(), FBoxing.get(), FStartBox.get(), FEndBox.get()})
      if (piece) {
        piece->SetSelected(Selected());  // through the setter, so the piece's own handling runs
        piece->Draw(aCAD);
      }
  if (config) {
    const bool flipped = FlippedWith(config);
    const int sign = SignOf(flipped);
    auto useLayer = [&](const char* Name) { Layers().UseLayer(Name, *aCAD.Canvas); };
    if (config->OnFlat()) {
      FSelected ? useLayer("Selected") : Layers().UseLayer(FLayer, *aCAD.Canvas);
      // This line, 2 in from the web side, shows which side is the web.
      const RSeg l = WebLine(config, 2);
      aCAD.DrawLine({l.S, l.E});
    }
    if (config->Lipped(FKind) && config->BackToBack() && !flipped) {
      useLayer("Template");
      const RSeg w = WebLine(config, 11);
      // The opposite sign moves this line from the lip towards the web, while the one above moves
      // from the web towards the lip.
      const RSeg l = RSeg::Of(*LipSideWith(config)).Offset(-sign * 11);
      aCAD.DrawLine({w.S, w.E});
      aCAD.DrawLine({l.S, l.E});
    }
  }
  TStick::Draw(aCAD);
  // While dragging, pieces, chamfers and operations are left out and only the stick's own lines
  // follow the pointer.
  if (Dragging()) return;
  if (config) {
    const bool hasTool = config->ToolList_Active.Contains("Chamfer");
    if (ChamferStartWith(hasTool)) EndWithChamfers(TWhichEnd::etStart).Draw(aCAD);
    if (ChamferEndWith(hasTool)) EndWithChamfers(TWhichEnd::etEnd).Draw(aCAD);
  }
  for (TObject* op : *FOperations) static_cast<TOperation*>(op)->Draw(aCAD);
}

void TFrameObject::DrawID(TCADDraw& aCAD) {
  if (FIsNewObject || FRefNum == -1 || NoLabels()) return;
  TStick::DrawID(aCAD);
}

// ---- end outlines ---------------------------------------------------------------------------------------------

const std::vector<RSeg>& TFrameObject::EndOutline(TWhichEnd w, bool Chamfered, const TConfiguration* Config) const {
  TOutlineCache& cache = FEnds[w == TWhichEnd::etStart ? 0 : 1];
  // Only the chamfer state is compared here. A change of geometry reaches the cache through
  // CalculateParameters, which clears Valid.
  if (cache.Valid && cache.Chamfered == Chamfered) return cache.Segs;
  cache.Valid = true;
  cache.Chamfered = Chamfered;
  cache.Line.reset();
  cache.Segs.clear();
  const RSeg end = RSeg::Of(EndLine(w));
  const std::vector<RPoint2D>* detail = Config ? &Config->ChamferDetail : nullptr;
  // Fewer than two detail points make no segment, so the end stays one straight line.
  if (!Chamfered || !detail || detail->size() < 2) {
    cache.Segs.push_back(end);
    return cache.Segs;
  }
  const RSeg side1 = RSeg::Of(*Side1());
  const double a = Side1()->Angle();
  const std::size_t n = detail->size();
  auto placed = [&](const RPoint2D& About, const RPoint2D& D) {
    // Detail points are offsets from a corner, drawn for an unturned stick, and are turned about
    // that corner by the stick's angle.
    RPoint2D p = About + D;
    p.RotateAbout(About, a);
    return p;
  };
  std::vector<RSeg> first, second;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    RSeg f{placed(end.S, (*detail)[i]), placed(end.S, (*detail)[i + 1])};
    f = {MirroredAbout(side1, f.S), MirroredAbout(side1, f.E)};
    // The points are taken in reverse so that this half, appended backwards below, leads from the
    // last detail point to the corner. Two detail points give one segment at each corner and one
    // joining them, three in all.
    RSeg s{placed(end.E, (*detail)[i + 1]), placed(end.E, (*detail)[i])};
    // The detail is laid out for the start of a stick; mirroring about the end line turns it round
    // for the other end.
    if (w == TWhichEnd::etEnd) {
      f = {MirroredAbout(end, f.S), MirroredAbout(end, f.E)};
      s = {MirroredAbout(end, s.S), MirroredAbout(end, s.E)};
    }
    first.push_back(f);
    second.push_back(s);
  }
  cache.Segs = first;
  cache.Segs.push_back({first.front().E, second.back().S});
  for (auto it = second.rbegin(); it != second.rend(); ++it) cache.Segs.push_back(*it);
  return cache.Segs;
}

TPolyLine& TFrameObject::EndWithChamfers(TWhichEnd w) const {
  const TConfiguration* c = Configuration();
  const bool chamfered = w == TWhichEnd::etStart ? ChamferStartWith(c && c->ToolList_Active.Contains("Chamfer"))
                                                 : ChamferEndWith(c && c->ToolList_Active.Contains("Chamfer"));
  // Must come before the polyline is looked at: rebuilding the outline resets Line, so a polyline
  // that is still there matches these segments.
  const std::vector<RSeg>& segs = EndOutline(w, chamfered, c);
  TOutlineCache& cache = FEnds[w == TWhichEnd::etStart ? 0 : 1];
  if (!cache.Line) {
    cache.Line = std::make_unique<TPolyLine>(false);
    for (const RSeg& s : segs) cache.Line->AddLine(std::make_unique<TLine2D>(s.S, s.E));
    cache.Line->SetLayer(FLayer);
  }
  return *cache.Line;
}
