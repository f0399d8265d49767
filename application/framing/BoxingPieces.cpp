// The boxing and reinforcing pieces of a framing stick: a second section nested into it over its
// whole length, at its ends, or over a stretch, carrying copies of the stick's operations that fall
// on it and fixed to it by rows of dimples.
#include "Divide.h"
#include "FrameEntities.h"
#include "FrameObject.h"
#include "PlatesStuds.h"
#include "ToolOperations.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "config/SectionInfo.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "sections/Sections.h"

#include <cmath>

namespace {

// New sticks follow their centre line while a piece is made.
struct TMiddleReference {
  TMiddleReference() : Saved(StickyDragRef()) { StickyDragRef() = TDragRef::drMid; }
  // Saved is taken before the constructor's body overwrites the global, and the destructor puts it
  // back on every way out of the scope, exceptions included.
  ~TMiddleReference() { StickyDragRef() = Saved; }
  TDragRef Saved;
};

// Keeps automatic extension off while MakeReinforcingSection trims its piece. It restores the
// former setting instead of switching extension on, so a caller that had it off keeps it off.
struct TAutoExtendOff {
  TAutoExtendOff() : Saved(AutoExtendEnabled()) { SetAutoExtendEnabled(false); }
  ~TAutoExtendOff() { SetAutoExtendEnabled(Saved); }
  bool Saved;
};

// Moves S by D along the left-hand normal of its first side. For a stick running along +X the
// angle is 0, so D = 10 moves it by (0, 10) and D = -10 to the other side.
void MoveAcross(TFrameObject& S, double D) {
  const double a = S.Side1()->Angle();
  S.Translate(D * -std::sin(a), D * std::cos(a));
}

// Results of TryCreate are passed straight in, so a null one is dropped here. Otherwise the
// collection takes ownership.
void Insert(TDCollection& Ops, std::unique_ptr<TOperation> Op) {
  if (!Op) return;
  Ops.Insert(std::move(Op));
}

// Builds by hand the position that TryCreate wants, for points that were computed and not found by
// crossing two sticks.
RIntersection PointAt(const RPoint2D& P, bool AtEnd = false) {
  RIntersection I;
  I.Coord = P;
  I.Valid = true;
  I.AtEnd = AtEnd;
  return I;
}

}  // namespace

// For a stick S1 the plain names are "S1Box", "S1 (StartBox)", "S1(eb)" and, for any other Which,
// "S1(R)". With Unicode machine files the suffix is translated, and a reinforcing piece is called
// Box too.
std::string TFrameObject::PieceName(const char* Which) const {
  const std::string w = Which;
  if (EnvironmentOptions().UseUnicodeMachineFiles)
    return FName + " (" + gui::Translate(w == "Reinforcing" ? "Box" : Which) + ")";
  if (w == "Box") return FName + "Box";
  if (w == "StartBox") return FName + " (StartBox)";
  if (w == "EndBox") return FName + "(eb)";
  return FName + "(R)";
}

// The stick's flange less that of its piece, which differs from 0 only when the piece is of the
// other kind. With a plate flange of 41 and a stud flange of 38, a plate boxed with a stud gives 3
// and a stud boxed with a plate gives -3. The sign tells CreateBoxedSectionDimples which section
// is the wider.
double TFrameObject::FlangeDifference(const TConfiguration& Config) const {
  const TBoxingPieceType t = Config.SectionInfoFor(FKind).BoxingPieceType;
  const double plate = Config.Flange(TSectionType::stPlate), stud = Config.Flange(TSectionType::stStud);
  if (IsPlate() && t == TBoxingPieceType::bptStud) return plate - stud;
  if (!IsPlate() && t == TBoxingPieceType::bptPlate) return stud - plate;
  return 0;
}

// Makes the bare piece between the stick's two grips: a stud, a plate or a copy of the stick, as
// its section asks. It is flipped the opposite way to the stick, so that the two sections nest.
// The caller names it, moves it and adds the operations.
std::unique_ptr<TFrameObject> TFrameObject::MakeBodyPiece(const TConfiguration& Config) {
  const TMiddleReference middle;
  std::unique_ptr<TFrameObject> piece;
  const RPoint2D s = Grip(0)->CoordToPoint(), e = Grip(1)->CoordToPoint();
  switch (Config.SectionInfoFor(FKind).BoxingPieceType) {
    case TBoxingPieceType::bptStud: piece = std::make_unique<TStud>("", s, e, nullptr, &Config); break;
    case TBoxingPieceType::bptPlate: piece = std::make_unique<TPlate>("", s, e, nullptr, &Config); break;
    default: piece.reset(static_cast<TFrameObject*>(Clone().release())); break;
  }
  piece->FIsBoxing = true;
  piece->SetOwner(FOwner);
  piece->FFlipped = !FlippedWith(&Config);
  // A cloned piece brings the stick's own boxing flags. They are cleared so that the piece does
  // not count as boxed or reinforced itself.
  piece->FBoxed = piece->FReinforced = false;
  piece->FFlags &= ~flgBoxedEnds;
  piece->SetRefNum(-1);
  return piece;
}

// Returns a piece over the whole stick, owned by the caller, or null without a configuration. The
// shift is half the flange difference plus the offset: a difference of 3 and an offset of 1 move
// it by 2.5. It comes before the dimples, whose rows are measured from the piece where it then
// lies.
std::unique_ptr<TFrameObject> TFrameObject::MakeBoxingStick(bool MakeDimples) {
  const TConfiguration* config = Configuration();
  if (!config) return nullptr;
  auto piece = MakeBodyPiece(*config);
  piece->SetName(PieceName("Box"));
  const int sign = SignOf(FlippedWith(config));
  MoveAcross(*piece, sign * (std::fabs(FlangeDifference(*config)) / 2 + config->Boxing_Offset));
  for (TObject* op : *FOperations) CopyOperation(static_cast<TOperation*>(op), *piece);
  if (MakeDimples) {
    const double spacing = EnvironmentOptions().Box_Dimple_Spacing;
    // The d1 row must come first: it fills FOKArray, which the d2 row reads to decide where its
    // own holes go.
    CreateBoxedSectionDimples(piece.get(), true, 0, *config, spacing);
    if (config->DoubleDimples(*this)) CreateBoxedSectionDimples(piece.get(), false, 0, *config, spacing);
  }
  return piece;
}

std::unique_ptr<TFrameObject> TFrameObject::MakeReinforcingSection(bool MakeDimples) {
  if (FRForceLength < 100) return nullptr;
  const TConfiguration* config = Configuration();
  if (!config) return nullptr;
  auto piece = MakeBodyPiece(*config);
  piece->SetName(PieceName("Reinforcing"));
  {
    const TAutoExtendOff off;
    // The start is trimmed first, because the second call reads the length that is left. For a
    // piece of 3000, an offset of 500 and a length of 800, 2500 is left, and the end changes by
    // 800 - 2500 = -1700.
    piece->UpdateLength(TExtendCode::ecStart, -FRForceOffset);
    piece->UpdateLength(TExtendCode::ecEnd, FRForceLength - piece->Length());
  }
  for (TObject* item : *FOperations) {
    const auto* op = static_cast<const TOperation*>(item);
    // Only operations wholly inside the stretch are copied. With a stretch from 500 to 1300, one
    // from 1250 to 1320 is left out.
    if (op->StartOffset >= FRForceOffset && op->EndOffset <= FRForceOffset + FRForceLength) CopyOperation(op, *piece);
  }
  const double cl = config->ChamferLength();
  // An end that lies further in than the chamfer is a plain cut, so its chamfer is switched off.
  // The 0.001 keeps rounding from deciding when the two lengths are equal.
  if (FRForceOffset >= cl + 0.001) {
    piece->SetChamferStart(false);
    piece->FExplicitChamferStart = false;
  }
  if (FRForceOffset + FRForceLength <= Length() - cl - 0.001) {
    piece->SetChamferEnd(false);
    piece->FExplicitChamferEnd = false;
  }
  if (MakeDimples) {
    const int sign = SignOf(FlippedWith(config));
    const double spacing = EnvironmentOptions().Reinforcing_Dimple_Spacing;
    // A tight piece, or a stick with a single row, is placed like full boxing and gets the d1 row
    // alone. Otherwise the place follows from the second row: Dimple2 of 70 and a width of 90 give
    // 140 - 135 = 5, and both rows are made.
    if (FRForceTight || !FDoubleDimple) {
      MoveAcross(*piece, sign * (std::fabs(FlangeDifference(*config)) / 2 + config->Boxing_Offset));
      CreateBoxedSectionDimples(piece.get(), true, 0, *config, spacing);
    } else {
      MoveAcross(*piece, sign * (2 * config->Dimple2(FKind) - 1.5 * Width()));
      CreateBoxedSectionDimples(piece.get(), true, 0, *config, spacing);
      CreateBoxedSectionDimples(piece.get(), false, 0, *config, spacing);
    }
  }
  return piece;
}

// Boxes just the ends that carry a truss operation, and only for on-edge configurations. s and e
// are how far those operations reach in from the start and from the end.
void TFrameObject::MakeBoxedEndSticks(bool MakeDimples) {
  const TConfiguration* config = Configuration();
  if (!config || !config->OnEdge()) return;
  const double length = Length();
  double s = 0, e = 0;
  const TOperation *startRight = nullptr, *startOther = nullptr, *endRight = nullptr, *endOther = nullptr;
  for (TObject* item : *FOperations) {
    const auto* op = static_cast<const TOperation*>(item);
    if (!op->IsTrussOP()) continue;
    const TToolData* tool = config->ToolByID(std::uint8_t(op->Punch));
    const bool right = tool && SameText(tool->Name(), "RightFlange");
    if (op->Start_Position.AtEnd) {
      // The furthest reach counts, while for each hand the last operation found is the one copied.
      // A tool that is not found counts as the other hand.
      s = std::max(s, op->EndOffset);
      (right ? startRight : startOther) = op;
    }
    if (op->End_Position.AtEnd) {
      e = std::max(e, length - op->StartOffset);
      (right ? endRight : endOther) = op;
    }
  }
  const TEnvironmentOptions& o = EnvironmentOptions();
  // Boxes that would nearly meet become one over the whole stick. With length 1000, s = e = 150
  // and an end length of 350, 1000 exceeds 980 and the stick is boxed; an end length of 300 gives
  // 900 and two boxes.
  if (s + e + 2 * o.Boxed_End_Length > length - 20) {
    SetBoxed(true);
    return;
  }
  SetBoxed(false);
  const double a = Side1()->Angle();
  const int sign = SignOf(FlippedWith(config));
  // From is measured along the stick from the middle of End1. R or L may be null, which
  // CopyOperation skips. The box is moved before its dimples and notch are made, since both are
  // placed from its final position.
  auto makeBox = [&](double From, double BoxLength, const char* Which, const TOperation* R, const TOperation* L,
                     double DimpleOffset, bool Dimples) {
    const RPoint2D m = End1()->Middle();
    const RPoint2D p{m.X + From * std::cos(a), m.Y + From * std::sin(a)};
    const TLine2D line(p, RPoint2D{p.X + BoxLength * std::cos(a), p.Y + BoxLength * std::sin(a)});
    const TMiddleReference middle;
    auto box = CreateFromLineLike(PieceName(Which), line, nullptr, config, !FlippedWith(config));
    box->FIsBoxing = true;
    box->SetLayer(FLayer);
    box->SetRefNum(-1);
    MoveAcross(*box, sign * config->Boxing_Offset);
    box->SetOwner(FOwner);
    CopyOperation(R, *box);
    CopyOperation(L, *box);
    if (Dimples) CreateBoxedSectionDimples(box.get(), true, DimpleOffset, *config, 300);
    if (const TToolData* notch = config->ToolList_Active.Find("LipNotch")) {
      const TLine2D* lip = box->LipSideWith(config);
      Insert(*box->FOperations,
             TOperation::TryCreate(*notch, PointAt(lip->StartPoint()->CoordToPoint(), true),
                                   PointAt(lip->EndPoint()->CoordToPoint(), true), *box, *config, nullptr));
    }
    return box;
  };
  if (startRight || startOther)
    FStartBox = makeBox(0, s + o.Boxed_End_Length, "StartBox", startRight, startOther, s, MakeDimples);
  // The negative offset shortens the row by e but leaves its start alone, so the free space falls
  // at the far end, where the truss operation is. The start box passes +s and skips that much at
  // its start.
  if (endRight || endOther)
    FEndBox =
        makeBox(length - (e + o.Boxed_End_Length), e + o.Boxed_End_Length, "EndBox", endRight, endOther, -e, true);
}

// Lays one row of equally spaced holes along Box, measured along this stick, in the section A
// below and, where the holes are shared, in B too. A d2 row needs the d1 row of the same Box made
// just before it.
void TFrameObject::CreateBoxedSectionDimples(TFrameObject* Box, bool IsD1, double Offset, const TConfiguration& Config,
                                             double Spacing) {
  const TFastener* fastener = Config.FastenerByType(IsD1 ? TIntersectionType::d1d1 : TIntersectionType::d2d2);
  if (!fastener || !fastener->Action || !Box) return;
  const int sign = SignOf(FlippedWith(&Config));
  double k = sign * (IsD1 ? Config.Dimple1(FKind) : Config.Dimple2(FKind));
  // Holes punched through both sections when the two fastener rows lie close enough.
  const TSectionInfo& info = Config.SectionInfoFor(FKind);
  const double F = info.SectionProfile ? info.SectionProfile->GetFlange() : 0;
  double gap = 0;
  if (info.BoxingPieceType == TBoxingPieceType::bptStud)
    gap = F + Config.Boxing_Offset - info.Fastener1 - Config.Stud->Fastener1;
  else if (info.BoxingPieceType == TBoxingPieceType::bptPlate)
    gap = F + Config.Boxing_Offset - info.Fastener1 - Config.Plate->Fastener1;
  // A piece of the stick's own kind leaves the gap at 0.
  const bool shared = gap <= EnvironmentOptions().MaxBoxToBoxHoleDelta;
  const double toEnd = EnvironmentOptions().DimpleToEnd;
  // For a box of 1300, 50 to each end and no offset, 1200 is divided. A spacing of 500 gives 3
  // gaps of 400, so 4 holes, at 50, 450, 850 and 1250.
  const TDivideSpace div = DivideSpace(Spacing, Box->Length() - 2 * toEnd - std::fabs(Offset));
  int n = div.numGaps;
  const double g = div.GapLength;
  TFrameObject* A = this;
  TFrameObject* B = Box;
  // The section with the wider flange gets all the holes. Negating k along with the swap leaves
  // each section the offset it had from its own web.
  if (FlangeDifference(Config) < 0) {
    std::swap(A, B);
    k = -k;
  }
  const RLine2D LA = RSeg::Of(*A->WebSideWith(&Config)).Offset(k).Infinite();
  const RLine2D LB = RSeg::Of(*B->WebSideWith(&Config)).Offset(-k).Infinite();
  const double a = Side1()->Angle();
  double along = toEnd + PointFromStart(Box->Point(0)->CoordToPoint()) + (Offset >= 0 ? Offset : 0);
  // Two holes less than 100 apart become one halfway between them. This also covers a box too
  // short for the row: 80 long with 50 to each end gives a gap of -20, and the hole lands at 50 -
  // 10 = 40, the middle.
  if (n == 1 && g < 100) {
    n = 0;
    along += g / 2;
  }
  if (IsD1) FOKArray.assign(std::size_t(n) + 1, false);
  const RSeg end1 = RSeg::Of(*End1());
  for (int i = 0; i <= n; ++i, along += g) {
    const RLine2D X = end1.Translated(along * std::cos(a), along * std::sin(a)).Infinite();
    RPoint2D PA, PB;
    if (!LA.TryGetIntersection(X, PA)) continue;
    // A d1 hole within 20 of a dimple the stick already has is left out, and its entry in FOKArray
    // stays false, so the d2 hole beside it is left out as well.
    const bool make =
        IsD1 ? DistToNearestDimple(PA) > 20 : std::size_t(i) < FOKArray.size() && FOKArray[std::size_t(i)];
    if (!make) continue;
    Insert(*A->FOperations, TOperation::TryCreate(*fastener->Action, PointAt(PA), PointAt(PA), *A, Config, nullptr));
    if (shared && LB.TryGetIntersection(X, PB))
      Insert(*B->FOperations, TOperation::TryCreate(*fastener->Action, PointAt(PB), PointAt(PB), *B, Config, nullptr));
    if (IsD1) FOKArray[std::size_t(i)] = true;
  }
}

// Gives Target its own copy of an operation, turned to suit a section that faces the other way:
// truss and lip or web cuts change to their opposite tool, others have their points mirrored about
// the stick's centre line. A null Original is ignored.
void TFrameObject::CopyOperation(const TOperation* Original, TFrameObject& Target) const {
  if (!Original) return;
  auto op = std::make_unique<TOperation>(*Original, Target);
  const TConfiguration* config = Original->Config;
  // ToolByID takes an 8-bit ID. A Punch outside 0 to 255 is treated as having no tool, since 256
  // would wrap round to 0.
  const TToolData* tool = config && Original->Punch >= 0 && Original->Punch <= 255
                              ? config->ToolByID(std::uint8_t(Original->Punch))
                              : nullptr;
  auto swapTool = [&](const char* A, const char* B) {
    const char* other = SameText(tool->Name(), A) ? B : SameText(tool->Name(), B) ? A : nullptr;
    if (!other) return;
    // If the opposite tool is not in the active list, the copy keeps the tool it had.
    if (const TToolData* t = config->ToolList_Active.Find(other)) {
      op->Punch = t->ID;
      op->DrawStyle = t->DrawStyle;
    }
  };
  if (tool && tool->IsTrussOp()) {
    swapTool("RightFlange", "LeftFlange");
  } else if (tool && tool->IsWebLipCut()) {
    swapTool("LipNotch", "WebNotch");
  } else {
    const RSeg centre = RSeg::Of(*Side1()).Offset(-Width() / 2);
    auto mirror = [&](RPoint2D& P) {
      // Reflects P in the line A·x + Bc·y + C = 0. For a centre line from (0, 45) to (100, 45), A
      // = 0, Bc = -100, C = 4500 and n = 10000. The point (30, 20) gives d = 0.25, and Y becomes
      // 20 + 50 = 70, as far above the line as it was below.
      const double A = centre.E.Y - centre.S.Y, Bc = centre.S.X - centre.E.X;
      const double C = centre.S.Y * centre.E.X - centre.E.Y * centre.S.X, n = A * A + Bc * Bc;
      // A centre line of no length has no direction to mirror in, and the division below would
      // fail.
      if (n == 0) return;
      const double d = (A * P.X + Bc * P.Y + C) / n;
      P = {P.X - 2 * A * d, P.Y - 2 * Bc * d};
    };
    mirror(op->Start_Position.Coord);
    mirror(op->End_Position.Coord);
  }
  const double shift = SignOf(FlippedWith(config)) * (config ? config->Boxing_Offset : 0);
  for (RIntersection* p : {&op->Start_Position, &op->End_Position})
    p->Coord = {p->Coord.X + shift * std::cos(op->NormalAngle), p->Coord.Y + shift * std::sin(op->NormalAngle)};
  Insert(*Target.FOperations, std::move(op));
}
