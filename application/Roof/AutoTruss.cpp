// The automatic truss builder. The template's corners are walked counter-clockwise; a corner
// whose inside lies below it belongs to the top chord. The heel chords are the chords that end
// at the first and last corners of the bottom chord.
#include "AutoTruss.h"

#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/PlatesStuds.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kDeg = 180 / std::numbers::pi;

double DirDeg(const RPoint2D& From, const RPoint2D& To) {
  double a = std::atan2(To.Y - From.Y, To.X - From.X) * kDeg;
  return a < 0 ? a + 360 : a;
}

double Norm360(double A) {
  A = std::fmod(A, 360);
  return A < 0 ? A + 360 : A;
}

struct RCorner {
  RPoint2D P;
  double Interior = 0;  // degrees, inside the outline
  double Bisector = 0;  // degrees
  bool Reflex = false;
  bool AsTop = false;
  TFrameObject* PrevStick = nullptr;
  TFrameObject* NextStick = nullptr;
  TFrameObject* Tie = nullptr;
};

bool IsVertical(const TFrameObject* S) {
  if (!S) return false;
  const auto m = S->GetMiddle();
  const double a = std::fmod(m->Angle() * kDeg, 180);
  return std::abs(a - 90) <= 5;
}

// The restorer of a value of the automation object's state.
template <class T>
class TKeep {
 public:
  explicit TKeep(T& V) : FRef(V), FOld(V) {}
  ~TKeep() { FRef = FOld; }
  TKeep(const TKeep&) = delete;
  TKeep& operator=(const TKeep&) = delete;

 private:
  T& FRef;
  T FOld;
};

class TBuilder {
 public:
  TBuilder(IAutoTrussHost& Host, const RAutoTrussBuilderData& Data, TFrameEntities& Drawing, TConfiguration* Config)
      : FHost(Host), FData(Data), FDrawing(Drawing), FConfig(Config) {}

  void Run() {
    if (!SetUpCorners()) return;
    FrameEdges();
    PlaceTies();
    PlaceSplitVerticals();
    ExtendEaves();
  }

 private:
  bool SetUpCorners() {
    auto* env = dynamic_cast<TPolygon*>(FDrawing.FindEnvelope(true));
    if (!env || env->PointCount() < 3) return false;
    RPointArray pts = env->PointsToArray();
    double area2 = 0;  // twice the signed area: negative runs clockwise (y up)
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const RPoint2D &a = pts[i], &b = pts[(i + 1) % pts.size()];
      area2 += a.X * b.Y - b.X * a.Y;
    }
    if (area2 < 0) std::reverse(pts.begin(), pts.end());
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
      RCorner c;
      c.P = pts[i];
      const double next = DirDeg(c.P, pts[(i + 1) % n]), prev = DirDeg(c.P, pts[(i + n - 1) % n]);
      c.Interior = Norm360(prev - next);
      c.Bisector = Norm360(next + c.Interior / 2);
      c.Reflex = c.Interior > 180;
      c.AsTop = c.Bisector > 180;
      FCorners.push_back(c);
    }
    // The first top corner after a bottom one starts the top chord, the corner before it ends the
    // bottom chord; the first bottom corner after a top one starts the bottom chord.
    bool seenTop = false, seenBot = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (FCorners[i].AsTop) {
        if (seenBot && FStartTop < 0) {
          FStartTop = int(i);
          FEndBot = int((i + n - 1) % n);
        }
        seenTop = true;
      } else {
        if (seenTop && FStartBot < 0) FStartBot = int(i);
        seenBot = true;
      }
    }
    if (FStartTop < 0) {
      FStartTop = 0;
      FEndBot = int(n - 1);
    }
    if (FStartBot < 0) FStartBot = 0;
    return true;
  }

  RCorner& At(int i) {
    const int n = int(FCorners.size());
    return FCorners[std::size_t(((i % n) + n) % n)];
  }

  TFrameObject* Insert(std::unique_ptr<TFrameObject> S) {
    auto* s = static_cast<TFrameObject*>(InsertEntity(FDrawing, std::move(S)));
    s->AutoSnap(TWhichEnd::etStart);
    s->AutoSnap(TWhichEnd::etEnd);
    return s;
  }

  // A plate along the line, on its left (negative) side.
  TFrameObject* PlateLeftOf(const char* Name, const RPoint2D& A, const RPoint2D& B) {
    const double len = std::hypot(B.X - A.X, B.Y - A.Y);
    const TCoord2D side((A.X + B.X) / 2 - 2 * (B.Y - A.Y) / len, (A.Y + B.Y) / 2 + 2 * (B.X - A.X) / len);
    return Insert(TPlate::CreateFromLine(Name, TLine2D(A, B), &side, FConfig, false));
  }

  void FrameEdges() {
    for (int i = 0; i < int(FCorners.size()); ++i) {
      TFrameObject* s = PlateLeftOf("Envelope", At(i).P, At(i + 1).P);
      At(i).NextStick = s;
      At(i + 1).PrevStick = s;
    }
  }

  // The tie's line ends End_Clearance in from the edges: it meets a chord when, run on over that
  // gap, it reaches into the chord's body.
  static bool TieMeets(const RPoint2D& A, const RPoint2D& B, const TFrameObject& Chord) {
    const TLine2D tie(A, B);
    const auto chord = Chord.GetMiddle();
    const double s = std::abs(std::sin(tie.Angle() - chord->Angle()));
    if (s < 1e-9 || !(tie.Length() > 0)) return false;
    const double g = EnvironmentOptions().End_Clearance / s + 0.01;
    const double ux = (B.X - A.X) / tie.Length(), uy = (B.Y - A.Y) / tie.Length();
    const TLine2D run({A.X - ux * g, A.Y - uy * g}, {B.X + ux * g, B.Y + uy * g});
    return run.Intersects(*Chord.Side1) || run.Intersects(*Chord.Side2);
  }

  void PlaceTies() {
    for (int i = 0; i < int(FCorners.size()); ++i) {
      RCorner& c = At(i);
      if (!c.AsTop || c.Reflex || c.Interior <= 1) continue;
      const auto t = TAutoTrussBuilder::TieRod(c.P, At(i - 1).P, At(i + 1).P, EnvironmentOptions().End_Clearance);
      // Running from the next edge to the previous one puts the tie's left side below the line.
      TFrameObject* tie = PlateLeftOf("Tie Rod", t.End, t.Start);
      const bool meets = c.PrevStick && c.NextStick && !IsVertical(c.PrevStick) && !IsVertical(c.NextStick) &&
                         TieMeets(t.End, t.Start, *c.PrevStick) && TieMeets(t.End, t.Start, *c.NextStick);
      if (meets)
        c.Tie = tie;
      else
        FDrawing.Release(tie);
    }
  }

  double StickWidth() const {
    return FConfig->OnFlat() ? FConfig->Flange(TSectionType::stStud) : FConfig->Web(TSectionType::stStud);
  }

  // The end code the extension of a new stick moves by, on the object, for one call.
  void ExtendToWeb(TFrameObject& Stick, TFrameObject* Target, TExtendCode Code) {
    if (!Target) return;
    const TKeep keep(FHost.ExtendCode());
    FHost.ExtendCode() = Code;
    FHost.ExtendToWeb(Stick, *Target);
  }

  // A vertical from Ref up to its bottom and top members' webs.
  void PlaceVertical(const RPoint2D& Ref) {
    TFrameObject* bot = FHost.ClosestStick(Ref, 270);
    TFrameObject* top = FHost.ClosestStick(Ref, 90);
    TFrameObject* v = FHost.PlaceStud("Vertical", Ref, {Ref.X, Ref.Y + 200}, false);
    if (!v) return;
    ExtendToWeb(*v, bot, TExtendCode::ecStart);
    ExtendToWeb(*v, top, TExtendCode::ecEnd);
    ++FVerticals;
  }

  // Verticals at even spacings along each chord stretch longer than its limit (the top chord's
  // limit where either end is on top); a stretch whose end rises vertically is left.
  void PlaceSplitVerticals() {
    const double w = StickWidth();
    const int n = int(FCorners.size());
    for (int i = 0; i < n; ++i) {
      const RCorner& p = At(i);
      const RCorner& v = At(i + 1);
      if (IsVertical(v.PrevStick)) continue;
      const double L = std::hypot(v.P.X - p.P.X, v.P.Y - p.P.Y);
      const double limit = (p.AsTop || v.AsTop) ? FData.MaxTopDist : FData.MaxBotDist;
      const int parts = TAutoTrussBuilder::SplitCount(L, limit);
      const bool fromBelow = v.AsTop || (i + 1) % n == FStartBot;
      for (int k = 1; k < parts; ++k) {
        const RPoint2D q{p.P.X + (v.P.X - p.P.X) * k / parts, p.P.Y + (v.P.Y - p.P.Y) * k / parts};
        PlaceVertical(fromBelow ? RPoint2D{q.X + w / 2, q.Y - 4 * w} : RPoint2D{q.X, q.Y + 4 * w});
      }
    }
  }

  void ExtendEaves() {
    TEntities& target = FData.ScriptEntities ? *FData.ScriptEntities : FDrawing;
    RCorner& sb = At(FStartBot);
    RCorner& eb = At(FEndBot);
    TFrameObject* left = IsVertical(sb.PrevStick) ? At(FStartBot - 1).PrevStick : sb.PrevStick;
    TFrameObject* right = IsVertical(eb.NextStick) ? At(FEndBot + 1).NextStick : eb.NextStick;
    double minX = FCorners[0].P.X, maxX = minX, minY = FCorners[0].P.Y;
    for (const RCorner& c : FCorners) {
      minX = std::min(minX, c.P.X);
      maxX = std::max(maxX, c.P.X);
      minY = std::min(minY, c.P.Y);
    }
    const TKeep keepCode(FHost.ExtendCode());
    const TKeep keepRay(FHost.ExtendToRay());
    const TKeep keepAuto(FHost.AutoExtend());
    FHost.AutoExtend() = false;
    auto extend = [&](TFrameObject* Stick, double X, TExtendCode Code) {
      if (!Stick) return;
      auto* line = static_cast<TLine2D*>(
          InsertEntity(target, std::make_unique<TLine2D>(RPoint2D{X, minY}, RPoint2D{X, minY + 1000})));
      FHost.ExtendCode() = Code;
      FHost.ExtendToRay() = true;
      FHost.Extend(*Stick, *line);
      target.Release(line);
    };
    if (FData.LeftEave > 0) extend(left, minX - FData.LeftEave, TExtendCode::ecEnd);
    if (FData.RightEave > 0) extend(right, maxX + FData.RightEave, TExtendCode::ecStart);
  }

  IAutoTrussHost& FHost;
  const RAutoTrussBuilderData& FData;
  TFrameEntities& FDrawing;
  TConfiguration* FConfig;
  std::vector<RCorner> FCorners;
  int FStartTop = -1, FStartBot = -1, FEndBot = -1;
  int FVerticals = 0;
};

}  // namespace

int TAutoTrussBuilder::SplitCount(double L, double Limit) {
  if (!(Limit > 0) || !(L > Limit)) return 1;
  int n = 2;
  while (!(L / n < Limit)) ++n;
  return n;
}

TAutoTrussBuilder::RTieRod TAutoTrussBuilder::TieRod(const RPoint2D& Apex, const RPoint2D& Prev, const RPoint2D& Next,
                                                     double EndClearance) {
  const double next = DirDeg(Apex, Next), prev = DirDeg(Apex, Prev);
  const double interior = Norm360(prev - next);
  const double bisector = Norm360(next + interior / 2);
  double a1 = bisector - next, a2 = prev - bisector;
  if (a1 < 0) a1 += 360;
  if (a2 < 0) a2 += 360;
  a1 /= kDeg;
  a2 /= kDeg;
  RTieRod t;
  t.H = std::max(200 / (std::abs(std::tan(a1)) + std::abs(std::tan(a2))), 80.0);
  // The chords' inner faces meet on the bisector, EndClearance / sin(half angle) in from the apex.
  const double in = EndClearance / std::sin(interior / 2 / kDeg);
  t.A = {Apex.X + in * std::cos(bisector / kDeg), Apex.Y + in * std::sin(bisector / kDeg)};
  const auto along = [&](double Deg, double D) {
    return RPoint2D{t.A.X + D * std::cos(Deg / kDeg), t.A.Y + D * std::sin(Deg / kDeg)};
  };
  t.Start = along(prev, t.H / std::cos(a2));
  t.End = along(next, t.H / std::cos(a1));
  return t;
}

void TAutoTrussBuilder::AutoTruss(IAutoTrussHost* aHost, const RAutoTrussBuilderData& aData) {
  if (!aHost || !aData.CurrentFrameDisplay) return;
  TFrame* frame = aData.CurrentFrameDisplay->GetFrame();
  if (!frame) return;
  // Without a machine configuration there is no section to size the sticks by.
  TConfiguration* config = frame->GetConfiguration();
  if (!config) return;
  TBuilder(*aHost, aData, frame->Drawing(), config).Run();
}
