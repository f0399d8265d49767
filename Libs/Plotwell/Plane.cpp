/*
 * Keeps a plane as a unit normal FNormal, an offset FD and a point FP, and answers distance,
 * containment and intersection queries from these three. Both constructors normalize the normal
 * before deriving FD and then FP, and the queries rely on that order. Segment and plane relations
 * are classified by the IntersectionType overloads, on which Contains for segments and two of the
 * Intersects overloads rest; the Intersection overloads compute the geometry themselves.
 */
#include "Plane.h"

#include "parser/MorvantaTypes.h"

#include <cmath>

TPlane::TPlane(const TCoord3D& pointA, const TCoord3D& pointB, const TCoord3D& pointC) {
  const auto u = pointB.Subtract(&pointA);
  const auto v = pointC.Subtract(&pointA);
  auto n = u->CrossProduct(*v);
  // Colinear or coincident points give a zero cross product, which has no direction to normalize.
  if (n->DotProduct(*n) == 0)
    throw EMorvantaException(TranslateText("Error: cannot create a plane from colinear points"));
  n->Normalize();
  FNormal = std::move(n);
  FD = -pointA.DotProduct(*FNormal);
  // With a unit normal, -FD times the normal is the plane's point nearest the origin. For (0,0,2),
  // (1,0,2), (0,1,2): normal (0,0,1), FD -2, FP (0,0,2).
  FP = FNormal->Multiply(-FD);
}

// Takes ownership of aNormal, which must not be null, and normalizes it in place.
TPlane::TPlane(const TCoord3D& aPoint, std::unique_ptr<TCoord3D> aNormal) : FNormal(std::move(aNormal)) {
  FNormal->Normalize();
  FD = -aPoint.DotProduct(*FNormal);
  FP = FNormal->Multiply(-FD);
}

TPlane::~TPlane() = default;

// Signed: positive on the side the normal points to.
double TPlane::DistanceTo(const TCoord3D& aPoint) const { return FNormal->DotProduct(aPoint) + FD; }

bool TPlane::Contains(const TCoord3D& aPoint) const { return DecimalRounder(CoordDecimals, DistanceTo(aPoint)) == 0; }

bool TPlane::Contains(const TLine3D& aLineSegment) const {
  return IntersectionType(aLineSegment) == TGeometryIntersectionType::gitContained;
}

bool TPlane::Equals(const TPlane& aPlane) const {
  return FNormal->Equals(aPlane.FNormal.get(), CoordDecimals) && DecimalRounder(CoordDecimals, FD - aPlane.FD) == 0;
}

TGeometryIntersectionType TPlane::IntersectionType(const TLine3D& aLineSegment) const {
  const TCoord3D& s = *aLineSegment.Point(0);
  const double num = FNormal->DotProduct(*FP->Subtract(&s));
  const double den = FNormal->DotProduct(aLineSegment.Length());
  // A zero den means the segment runs parallel to the plane, so num must be tested first to tell
  // lying in it from lying beside it.
  if (IsZero(num) && IsZero(den)) return TGeometryIntersectionType::gitContained;
  if (IsZero(den)) return TGeometryIntersectionType::gitParallel;
  // Rounding lets a segment that ends on the plane count despite a tiny floating-point overshoot
  // of 0 or 1.
  const double t = DecimalRounder(CoordDecimals, num / den);
  return (t >= 0 && t <= 1) ? TGeometryIntersectionType::gitIntersecting : TGeometryIntersectionType::gitNone;
}

TGeometryIntersectionType TPlane::IntersectionType(const TPlane& aPlane) const {
  if (Equals(aPlane)) return TGeometryIntersectionType::gitContained;
  if (FNormal->CrossProduct(*aPlane.FNormal)->Equals(0.0)) return TGeometryIntersectionType::gitParallel;
  return TGeometryIntersectionType::gitIntersecting;
}

// False also for a line lying in the plane, unlike the segment overload.
bool TPlane::Intersects(const RLine3D& aLine) const {
  return !IsZero(Dot(FNormal->CoordToPoint(), aLine.P1 - aLine.P2));
}

bool TPlane::Intersects(const TLine3D& aLineSegment) const {
  const auto t = IntersectionType(aLineSegment);
  return t == TGeometryIntersectionType::gitIntersecting || t == TGeometryIntersectionType::gitContained;
}

bool TPlane::Intersects(const TPlane& aPlane) const {
  return IntersectionType(aPlane) == TGeometryIntersectionType::gitIntersecting;
}

std::unique_ptr<TCoord3D> TPlane::Intersection(const RLine3D& aLine) const {
  const RPoint3D n = FNormal->CoordToPoint();
  const RPoint3D d = aLine.P1 - aLine.P2;
  const double den = Dot(n, d);
  if (IsZero(den)) return nullptr;
  const double t = Dot(n, FP->CoordToPoint() - aLine.P1) / den;
  return std::make_unique<TCoord3D>(aLine.P1 + d * t);
}

std::unique_ptr<TCoord3D> TPlane::Intersection(const TLine3D& aLineSegment) const {
  const TCoord3D& s = *aLineSegment.Point(0);
  const double num = FNormal->DotProduct(*FP->Subtract(&s));
  const double den = FNormal->DotProduct(aLineSegment.Length());
  // A segment lying in the plane has no single crossing point, so this yields null although
  // Intersects is true.
  if (IsZero(den)) return nullptr;
  auto x = std::make_unique<TCoord3D>(s.CoordToPoint() + aLineSegment.Length().CoordToPoint() * (num / den));
  if (!aLineSegment.Contains(*x)) return nullptr;
  return x;
}

RLine3D TPlane::Intersection(const TPlane& aPlane) const {
  const RPoint3D nA = FNormal->CoordToPoint(), nB = aPlane.FNormal->CoordToPoint();
  TCoord3D u(Cross(nA, nB));
  if (u.Equals(0.0)) return RLine3D::NilLine;  // parallel planes have no common line
  u.Normalize();
  const double hA = Dot(nA, FP->CoordToPoint()), hB = Dot(nB, aPlane.FP->CoordToPoint());
  // Solves for the point cA * nA + cB * nB that satisfies both plane equations. For z = 2 and x =
  // 3: ab 0, det 1, cA 2, cB 3, giving (3,0,2).
  const double aa = Dot(nA, nA), bb = Dot(nB, nB), ab = Dot(nA, nB);
  const double det = aa * bb - ab * ab;
  const double cA = (hA * bb - hB * ab) / det, cB = (hB * aa - hA * ab) / det;
  const RPoint3D x = nA * cA + nB * cB;
  return RLine3D::Create1(x + u.CoordToPoint(), u);
}
