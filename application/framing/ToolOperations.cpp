/*
 * Makes, stores, draws and punches one tool use on one stick. TryCreate refuses tools and
 * stretches that give no operation, settles the two end points and ends in MeasureOn, which
 * derives the offsets, the signed width and the angles. MakePunchOPs then works from the offsets
 * along the stick, while DrawOP works mostly from the points and angles. An operation read from a
 * stream has its measurements but neither OwnerStick nor Config, so the later steps test both for
 * null. RegisterOperationTypes ties the class to its stream id.
 */
#include "ToolOperations.h"

#include "FrameObject.h"
#include "FrameStream.h"
#include "Plotwell/CADDraw.h"
#include "collections/StreamTypeIds.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "config/SectionInfo.h"
#include "gui/canvas/Canvas.h"
#include "output/RFMObject.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "project/FileVersion.h"
#include "version/Version.h"

#include <cmath>
#include <numbers>

namespace {

// The reads follow the order in the file, so none can be left out or swapped. Without
// WithCoordType the CoordType of P keeps the value it had.
void ReadPosition(TDStream& S, RIntersection& P, bool Singles, bool WithCoordType) {
  if (Singles) {
    P.Coord.X = LoadSingleAsDouble(S);
    P.Coord.Y = LoadSingleAsDouble(S);
  } else {
    P.Coord.X = S.ReadValue<double>();
    P.Coord.Y = S.ReadValue<double>();
  }
  P.Valid = S.ReadBool();
  P.AtEnd = S.ReadBool();
  if (WithCoordType) {
    const std::uint8_t t = S.ReadValue<std::uint8_t>();
    // A byte above ctWeb becomes ctDontCare instead of being cast to a value the enum does not
    // name.
    P.CoordType = t <= std::uint8_t(TCoordType::ctWeb) ? TCoordType(t) : TCoordType::ctDontCare;
  }
}

// Writes the fullest layout ReadPosition knows: doubles with the coordinate type. There is no
// single-precision counterpart.
void WritePosition(TDStream& S, const RIntersection& P) {
  S.WriteValue(P.Coord.X);
  S.WriteValue(P.Coord.Y);
  S.WriteBool(P.Valid);
  S.WriteBool(P.AtEnd);
  S.WriteValue(std::uint8_t(P.CoordType));
}

// More punches than any stick can take: a tool length that is not usable.
constexpr double MaxPunchesPerCut = 1e6;

}  // namespace

// ---- making -------------------------------------------------------------------------------------

std::unique_ptr<TOperation> TOperation::TryCreate(const TToolData& aPunch, const RIntersection& SPos,
                                                  const RIntersection& EPos, TFrameObject& aStick,
                                                  const TConfiguration& Configuration, const TObject2D* aConnectee) {
  if (aPunch.ID == 255 || !Configuration.ToolList_Active.Contains(aPunch.Name())) return nullptr;
  std::unique_ptr<TOperation> op(new TOperation());
  op->Start_Position = SPos;
  op->End_Position = EPos;
  // A tab against a stick whose lip side faces this stick's start sits one metal thickness in.
  if (aPunch.ID == 26)
    if (const auto* c = dynamic_cast<const TFrameObject*>(aConnectee)) {
      const RPoint2D e1 = aStick.End1()->StartPoint()->CoordToPoint();
      const RPoint2D lip = c->LipSideWith(&Configuration)->StartPoint()->CoordToPoint();
      const RPoint2D web = c->WebSideWith(&Configuration)->StartPoint()->CoordToPoint();
      // Both distances run from corner 0 of this stick to the start points of the other stick's
      // two sides; the lip being nearer decides the shift.
      if (lip.DistanceTo(e1) < web.DistanceTo(e1)) {
        const double t = Configuration.SectionInfoFor(aStick.Kind()).BaseMetal.FThickness;
        const RPoint2D e2 = aStick.End2()->StartPoint()->CoordToPoint();
        op->Start_Position.Coord = Along(op->Start_Position.Coord, DirectionAngle(e1.X, e1.Y, e2.X, e2.Y), t);
        // The tab collapses to one point here, whatever EPos was, so a tool with a length is
        // centred on it further down.
        op->End_Position.Coord = op->Start_Position.Coord;
      }
    }
  op->Punch = aPunch.ID;
  op->DrawStyle = aPunch.DrawStyle;
  op->ToolLength = aPunch.Length;
  op->OwnerStick = &aStick;
  op->Config = &Configuration;
  if (op->ToolLength > 0) {
    // Rounding lets two points that differ only by floating-point noise count as one. Unrounded
    // they would give a tiny d above 0 and be refused by the d < 1 branch.
    const double d = DecimalRounder(10, op->Start_Position.Coord.DistanceTo(op->End_Position.Coord));
    if (d == 0) {
      if (op->Start_Position.AtEnd || op->End_Position.AtEnd) return nullptr;
      // A point given to a tool with a length becomes a stretch centred on it along side 1. With
      // ToolLength 40 and a point 100 from the start, the operation runs from 80 to 120.
      const double a = aStick.Side1()->Angle();
      const RPoint2D p = op->Start_Position.Coord;
      op->End_Position.Coord = Along(p, a, op->ToolLength / 2);
      op->Start_Position.Coord = Along(p, a, -op->ToolLength / 2);
    } else if (d < 1) {
      return nullptr;
    }
  }
  op->MeasureOn(aStick);
  return op;
}

// The points keep their drawing coordinates; only what MeasureOn derives is new. Config is copied
// before that call because the flip is judged with it.
TOperation::TOperation(const TOperation& Original, TFrameObject& anOwnerStick)
    : DrawStyle(Original.DrawStyle),
      End_Position(Original.End_Position),
      Punch(Original.Punch),
      Start_Position(Original.Start_Position),
      ToolLength(Original.ToolLength),
      Config(Original.Config) {
  MeasureOn(anOwnerStick);
}

// Needs both positions and Config in place. It must run again whenever the points or the stick
// change, since the offsets, width and angles are stored values and do not follow.
void TOperation::MeasureOn(TFrameObject& aStick) {
  OwnerStick = &aStick;
  StartOffset = aStick.PointFromStart(Start_Position.Coord);
  EndOffset = aStick.PointFromStart(End_Position.Coord);
  // The sign carries the flip: a stick 90 wide gives 90 when flipped and -90 when not. The painter
  // and DrawOP read the side from this sign.
  NormalWidth = TFrameObject::SignOf(aStick.FlippedWith(Config)) * aStick.Width();
  Angle = aStick.Side1()->Angle();
  NormalAngle = IncrementAngle(Angle, 90);
}

// ---- stream -----------------------------------------------------------------------------------------

TOperation::TOperation(TDStream& S) {
  Punch = S.ReadValue<std::int32_t>();
  std::uint8_t style = 0;
  // The single-precision layout has neither coordinate types nor offsets, so StartOffset and
  // EndOffset stay 0 for such files.
  if (TFlagManager::UseSingles()) {
    ReadPosition(S, Start_Position, true, false);
    ReadPosition(S, End_Position, true, false);
    ToolLength = LoadSingleAsDouble(S);
    NormalWidth = LoadSingleAsDouble(S);
    Angle = LoadSingleAsDouble(S);
    NormalAngle = LoadSingleAsDouble(S);
    style = S.ReadValue<std::uint8_t>();
  } else {
    const bool coordType = !FileVersion().LessThan("4.2.0.105");
    ReadPosition(S, Start_Position, false, coordType);
    ReadPosition(S, End_Position, false, coordType);
    if (FileVersion().GreaterThan_Equal("4.1.0.60")) {
      StartOffset = S.ReadValue<double>();
      EndOffset = S.ReadValue<double>();
    }
    ToolLength = S.ReadValue<double>();
    NormalWidth = S.ReadValue<double>();
    Angle = S.ReadValue<double>();
    NormalAngle = S.ReadValue<double>();
    style = S.ReadValue<std::uint8_t>();
  }
  // A style byte outside the known range becomes dsUnknown, for which DrawOP has no shape.
  DrawStyle = style < ToolDrawStyleCount ? TToolDrawStyle(style) : TToolDrawStyle::dsUnknown;
}

void TOperation::Store(TDStream& S) const {
  // The order matches the double-precision branch of the stream constructor with both version
  // limits met. OwnerStick and Config are links and are not written.
  S.WriteValue(Punch);
  WritePosition(S, Start_Position);
  WritePosition(S, End_Position);
  S.WriteValue(StartOffset);
  S.WriteValue(EndOffset);
  S.WriteValue(ToolLength);
  S.WriteValue(NormalWidth);
  S.WriteValue(Angle);
  S.WriteValue(NormalAngle);
  S.WriteValue(std::uint8_t(DrawStyle));
}

// ---- kinds --------------------------------------------------------------------------------------------

TToolData* TOperation::Tool() const {
  // The range is tested before the cast to eight bits; otherwise a Punch of 256 would wrap to 0
  // and find a different tool. Without Config the answer is null, and the tests built on it give
  // false.
  if (!Config || Punch < 0 || Punch > 255) return nullptr;
  return Config->ToolByID(std::uint8_t(Punch));
}

// Judged by the draw style alone, so it also works for an operation that has no Config, unlike the
// tests that look up the tool.
bool TOperation::IsDimple() const {
  using enum TToolDrawStyle;
  return DrawStyle == dsDimpleHole || DrawStyle == dsCruciform || DrawStyle == dsScrewHoles;
}

bool TOperation::IsWebHole() const {
  using enum TToolDrawStyle;
  return DrawStyle == dsSmallHole || DrawStyle == dsTripleHole || DrawStyle == dsFiveHole;
}

bool TOperation::IsBoltHole() const { return DrawStyle == TToolDrawStyle::dsBoltLine; }

bool TOperation::IsWebLipCut() const {
  const TToolData* t = Tool();
  return t && t->IsWebLipCut();
}

bool TOperation::IsTab() const {
  const TToolData* t = Tool();
  return t && t->IsTab();
}

bool TOperation::IsTrussOP() const {
  const TToolData* t = Tool();
  return t && t->IsTrussOp();
}

// ---- punches ---------------------------------------------------------------------------------------------

void TOperation::MakePunchOPs(const TObject2D& Owner, THoleCollection& Holes) const {
  // Codes above 200 are not machine punches here and add nothing. The test also makes the cast to
  // eight bits below lossless.
  if (Punch > 200 || Punch < 0) return;
  const auto* stick = dynamic_cast<const TFrameObject*>(&Owner);
  // Owner supplies only the stud flag, which is false when Owner is no framing stick. The length
  // used below comes from OwnerStick.
  const bool isStud = stick && stick->Kind() == TSectionType::stStud;
  const std::uint8_t code = std::uint8_t(Punch);
  const double L = ToolLength;
  if (L == 0) {
    Holes.Add(code, StartOffset, isStud);
    return;
  }
  if (L < 0) return;
  // With OnFlySwage, tool 10 is sent as a start code 18 and an end code 19 at the bare offsets, in
  // place of a row of punches. Clearance plays no part.
  if (Punch == 10 && Config && Config->OnFlySwage) {
    Holes.Add(18, StartOffset, isStud);
    Holes.Add(19, EndOffset, isStud);
    return;
  }
  const double clearance = EnvironmentOptions().Tool_Clearance;
  const double length = OwnerStick ? OwnerStick->Length() : 0;
  // The stretch grows by the clearance at both ends, but its start is held at 0 so that it never
  // begins before the stick.
  const double s = StartOffset >= clearance ? StartOffset - clearance : 0;
  double e = EndOffset + clearance;
  // A stretch that reaches the stick's end runs past it by the kerf plus 1 instead of by the
  // clearance. With a length and EndOffset of 3000 and a kerf of 3, e is 3004.
  if (length <= e) e = (Config ? Config->Kerf : 0) + EndOffset + 1;
  // Enough punches to cover the stretch without a gap. For s 100, e 350 and L 100 the count is 2.5
  // rounded up to 3, with centres at 150, 250 and 300.
  const double count = std::ceil((e - s) / L);
  // Written as a negated comparison so that a count that is not a number is refused too. The upper
  // limit keeps the conversion to int in range.
  if (!(count >= 1) || count > MaxPunchesPerCut) return;
  const int n = int(count);
  if (n == 1) {
    // One punch is centred on the stretch unless it would overhang the stick. With length 1000, s
    // 980, e 1004 and L 50, the centre 992 would reach 1017, so it moves back to 979 and the punch
    // ends at e.
    double m = s + (e - s) / 2;
    if (m - L / 2 > 0) {
      if (m + L / 2 >= length) m = e - L / 2;
    } else {
      // The punch would start at or before 0, so it is set to begin at s. For s 0, e 30 and L 50
      // the centre moves from 15 to 25.
      m = s + L / 2;
    }
    Holes.Add(code, m, isStud);
    return;
  }
  for (int k = 0; k < n - 1; ++k) Holes.Add(code, s + L / 2 + k * L, isStud);
  // The last punch is aligned to the end of the stretch and overlaps the one before it rather than
  // running past e.
  Holes.Add(code, e - L / 2, isStud);
}

// ---- registration --------------------------------------------------------------------------------------------

void RegisterOperationTypes() {
  static bool Done = false;
  if (Done) return;
  // Set before the work, so that a further call made during registration returns at once.
  Done = true;
  RegisterCollectionsTypes();
  static const TStreamRec ROperation{StreamId::Operation, &typeid(TOperation), &LoadObject<TOperation>,
                                     &StoreObject<TOperation>};
  RegisterType(ROperation);
}

// ---- drawing ----------------------------------------------------------------------------------------------------

namespace {

// Draws the shapes of one operation in world units on the drawer's canvas and restores the
// canvas's pen and brush afterwards.
class TOpPainter {
 public:
  // Binds a reference to the canvas, so aCAD.Canvas must not be null; DrawOP tests it first. The
  // pen and brush are copied here because the shapes change them freely.
  TOpPainter(TCADDraw& aCAD, const TOperation& anOp)
      : CAD(aCAD), C(*aCAD.Canvas), Op(anOp), SavedPen(C.Pen), SavedBrush(C.Brush) {
    // Across is a unit vector that turns round with the sign of NormalWidth, so shapes given in
    // across distances swap sides with the flip. The angles go straight to cos and sin and are
    // therefore in radians.
    const double sign = Op.NormalWidth < 0 ? -1 : 1;
    Across = {sign * std::cos(Op.NormalAngle), sign * std::sin(Op.NormalAngle)};
    AlongDir = {std::cos(Op.Angle), std::sin(Op.Angle)};
    P = Op.Start_Position.Coord;
    E = Op.End_Position.Coord;
  }
  ~TOpPainter() {
    C.Pen = SavedPen;
    C.Brush = SavedBrush;
  }

  void Pen(gui::TColor Color, gui::TPenStyle Style = gui::TPenStyle::psSolid) {
    C.Pen.Color = Color;
    C.Pen.Style = Style;
  }
  void Brush(gui::TColor Color, gui::TBrushStyle Style) {
    C.Brush.Color = Color;
    C.Brush.Style = Style;
  }
  void Line(const RPoint2D& A, const RPoint2D& B) { CAD.DrawLine({A, B}); }
  // The cut line moved K across (negative: back across).
  void Cut(double K) { Line(P + Across * K, E + Across * K); }
  void Circle(const RPoint2D& At, double R) { CAD.DrawCircle(At, R); }
  void OpenCircle(const RPoint2D& At, double R) {
    // The clear style stays set after the circle, so a filled shape drawn later must call Brush
    // again.
    Brush(C.Brush.Color, gui::TBrushStyle::bsClear);
    Circle(At, R);
  }
  // A rectangle A across by B along, centred on the point.
  void CentredRect(const RPoint2D& At, double A, double B) {
    // The corners are listed going round the rectangle; in another order the outline would cross
    // itself.
    const RPoint2D a = Across * (A / 2), b = AlongDir * (B / 2);
    CAD.Polygon({At - a - b, At - a + b, At + a + b, At + a - b});
  }
  // Lines across the whole width at the given distances along from the point.
  void AcrossLines(const RPoint2D& From, std::initializer_list<double> Distances, double Direction) {
    // The width is taken without its sign because Across already carries it; using both would
    // cancel the flip.
    const double w = std::fabs(Op.NormalWidth);
    for (double d : Distances) {
      const RPoint2D s = From + AlongDir * d;
      Line(s, s + Across * (w * Direction));
    }
  }
  RPoint2D Middle() const { return {(P.X + E.X) / 2, (P.Y + E.Y) / 2}; }

  TCADDraw& CAD;
  gui::TCanvas& C;
  const TOperation& Op;
  gui::TPen SavedPen;
  gui::TBrush SavedBrush;
  RPoint2D Across, AlongDir, P, E;
};

void DrawTripleHole(TOpPainter& d, const TConfiguration* Config, bool OnFlat) {
  d.Pen(gui::clBlack);
  d.OpenCircle(d.P, 1.9);
  // The outer holes are left out when the bolt is punched with them, since the bolt line draws
  // them itself in that case.
  if (!Config || OnFlat || Config->TripleWebHoleWithBolt) return;
  d.OpenCircle(d.P + d.Across * Config->TripleHoleSpacing, 1.9);
  d.OpenCircle(d.P - d.Across * Config->TripleHoleSpacing, 1.9);
}

void DrawBolt(TOpPainter& d, const TConfiguration* Config, bool Flipped, gui::TColor Hatch, bool SolidWhenFlipped) {
  d.Brush(Hatch, gui::TBrushStyle::bsBDiagonal);
  const double k = Config ? Config->Bolt_Web2Center : 0;
  const bool solid = Flipped == SolidWhenFlipped;
  d.Pen(gui::clBlack, solid ? gui::TPenStyle::psSolid : gui::TPenStyle::psDash);
  // Across already turns with the flip, and changing the sign of k as well cancels that. For a
  // stick of nonzero width the circle thus lies k along NormalAngle, flipped or not.
  d.Circle(d.P + d.Across * (Flipped ? k : -k), 6.75);
}

void DrawTab(TOpPainter& d, const TOperation& Op, const TConfiguration* Config) {
  if (!Op.OwnerStick || !Config) return;
  const TLine2D* web = Op.OwnerStick->WebSideWith(Config);
  // Placed by StartOffset along the web side, so where Start_Position lies across the stick does
  // not matter.
  const RPoint2D at = web->StartPoint()->CoordToPoint() + d.AlongDir * Op.StartOffset;
  const double h = Config->TabHeight;
  const double t = Config->SectionInfoFor(Op.OwnerStick->Kind()).BaseMetal.FThickness;
  d.Pen(gui::clGray);
  d.Brush(gui::clGray, gui::TBrushStyle::bsDiagCross);
  d.CAD.Polygon({at, at + d.Across * h, at + d.Across * h - d.AlongDir * t, at - d.AlongDir * t});
  d.Pen(gui::clGray, gui::TPenStyle::psDot);
  d.Brush(gui::clGray, gui::TBrushStyle::bsClear);
  d.CAD.Polygon({at, at + d.Across * (h / 8), at + d.Across * (h / 8) - d.AlongDir * h, at - d.AlongDir * h});
}

}  // namespace

void TOperation::DrawOP(TCADDraw& aCAD, TToolDrawStyle D) const {
  if (!aCAD.Canvas) return;
  using enum TToolDrawStyle;
  TOpPainter d(aCAD, *this);
  // Without Config the operation is drawn as on flat, so the branches for the other case may rely
  // on Config being set.
  const bool onFlat = !Config || Config->OnFlat();
  const double web = Config && OwnerStick ? Config->Web(OwnerStick->Kind()) : 0;
  const bool flipped = NormalWidth > 0;
  d.Brush(gui::clWhite, gui::TBrushStyle::bsClear);
  switch (D) {
    case dsDimpleHole:
      if (onFlat) {
        d.Pen(gui::clBlack);
        // Detail grows with the zoom: a scale of 0.5 shows the outer ring only, 0.7 two rings and
        // 0.84 all three.
        if (aCAD.ScaleFactor > 0.15) d.OpenCircle(d.P, 5);
        if (aCAD.ScaleFactor >= 0.6) d.OpenCircle(d.P, 3.5);
        if (aCAD.ScaleFactor >= 0.84) d.OpenCircle(d.P, 2.5);
      } else {
        d.Pen(gui::clGray, gui::TPenStyle::psDot);
        d.Line(d.Middle() - d.Across * 20, d.Middle() + d.Across * 20);
      }
      break;
    case dsCenterLine:
      d.Pen(gui::clYellow);
      if (onFlat) {
        d.Brush(gui::clYellow, gui::TBrushStyle::bsSolid);
        d.CentredRect(d.P, 2, 34);
      } else {
        d.OpenCircle(d.P, 17);
      }
      break;
    case dsBoltLine: {
      const gui::TColor orange = gui::RGB(255, 165, 0);
      d.Pen(orange);
      if (onFlat) {
        d.Brush(orange, gui::TBrushStyle::bsSolid);
        d.CentredRect(d.P, 2, 13.5);
      } else {
        d.OpenCircle(d.P, 6.75);
        if (Config && Config->TripleWebHoleWithBolt) {
          d.OpenCircle(d.P + d.Across * Config->TripleHoleSpacing, 1.9);
          d.OpenCircle(d.P - d.Across * Config->TripleHoleSpacing, 1.9);
        }
      }
      break;
    }
    case dsCutout:
      d.Pen(gui::clRed);
      d.Cut(0);
      d.Cut(2);
      if (!onFlat) {
        // Seen on edge, the cut shows at both faces: with a web of 90 the lines lie at 0, 2, 90
        // and 88.
        d.Cut(web);
        d.Cut(web - 2);
      }
      break;
    case dsLipcut:
      d.Pen(gui::clLime);
      d.Cut(0);
      if (onFlat) {
        d.Cut(-2);
      } else {
        d.Cut(-11);
        d.Cut(-web);
        d.Cut(-(web - 11));
      }
      break;
    case dsSmallHole:
      d.Pen(gui::clBlack);
      d.OpenCircle(d.P, 3);
      break;
    case dsLargeHole:
      d.Pen(gui::clRed);
      d.OpenCircle(d.P, 6);
      break;
    case dsSwage: {
      d.Pen(gui::clGray);
      // An end of the swage that coincides with the stick's end gets no lines. A point on the lip
      // side draws them the opposite way across.
      if (!Start_Position.AtEnd) d.AcrossLines(d.P, {3, 6, 9}, Start_Position.CoordType == TCoordType::ctLip ? -1 : 1);
      if (!End_Position.AtEnd) d.AcrossLines(d.E, {-3, -6, -9}, End_Position.CoordType == TCoordType::ctLip ? -1 : 1);
      break;
    }
    case dsCruciform:
      d.Pen(gui::clBlack);
      for (double r : {5.0, 3.5, 2.5, 7.0}) d.OpenCircle(d.P, r);
      break;
    case dsLeftFlange:
      d.Pen(gui::clBlue);
      d.Cut(0);
      d.Cut(2);
      break;
    case dsRightFlange:
      d.Pen(gui::clFuchsia);
      d.Cut(0);
      d.Cut(onFlat ? 2 : -2);
      break;
    case dsShear:
      d.Pen(gui::clBlack);
      d.AcrossLines(d.P, {-3, 3}, 1);
      break;
    case dsTripleHole: DrawTripleHole(d, Config, onFlat); break;
    case dsBad: {
      // The red ring marks an operation whose tool the machine does not have.
      const gui::TPoint p = aCAD.WorldToScreen(d.P);
      d.Pen(gui::clRed);
      d.Brush(gui::clWhite, gui::TBrushStyle::bsClear);
      d.C.Ellipse(p.X - 14, p.Y - 7, p.X + 14, p.Y + 7);
      break;
    }
    case dsHole_13_5:
      d.Pen(gui::clBlack);
      d.OpenCircle(d.P, 6.75);
      break;
    case dsScrewHoles:
      d.Pen(gui::clBlack);
      d.OpenCircle(d.P, 2.75);
      break;
    case dsTab: DrawTab(d, *this, Config); break;
    case dsLeftBolt: DrawBolt(d, Config, flipped, gui::clBlue, true); break;
    case dsRightBolt: DrawBolt(d, Config, flipped, gui::clFuchsia, false); break;
    case dsLargeService:
      d.Pen(gui::clGray);
      d.CentredRect(d.Middle(), 15, 165);
      break;
    case dsFiveHole:
      if (onFlat) {
        d.Pen(gui::clBlack);
        const double h = Config ? Config->FlangeHoleHeight : 0;
        d.OpenCircle(d.P + d.Across * (flipped ? h : -h), 1.9);
      } else {
        DrawTripleHole(d, Config, onFlat);
      }
      break;
    case dsSmallService:
      d.Pen(gui::clYellow);
      d.Brush(gui::clYellow, gui::TBrushStyle::bsSolid);
      d.CentredRect(d.P, 2, 63);
      break;
    default: break;
  }
}
