// Straight segments as plain values, for the geometry that runs for every pair of sticks on
// every draw: the same arithmetic as the line entity (intersections, offsets, distances, sides)
// without making entities.
#pragma once

#include "Plotwell/Coord2D.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Primitives.h"

#include <algorithm>
#include <cmath>

struct RSeg {
  RPoint2D S;
  RPoint2D E;

  static RSeg Of(const TLine2D& L) { return {L.StartPoint()->CoordToPoint(), L.EndPoint()->CoordToPoint()}; }

  double Angle() const { return DirectionAngle(S.X, S.Y, E.X, E.Y); }
  double Length() const { return S.DistanceTo(E); }
  RPoint2D Middle() const { return {(S.X + E.X) / 2, (S.Y + E.Y) / 2}; }
  RLine2D Infinite() const { return {S, E}; }
  const RPoint2D& Point(int I) const { return I == 0 ? S : E; }

  // Moved by D along the left normal of its direction (negative: to the right).
  RSeg Offset(double D) const {
    const double a = Angle();
    const double dx = D * -std::sin(a), dy = D * std::cos(a);
    return {{S.X + dx, S.Y + dy}, {E.X + dx, E.Y + dy}};
  }
  RSeg Translated(double DX, double DY) const { return {{S.X + DX, S.Y + DY}, {E.X + DX, E.Y + DY}}; }

  // Distance from P to the segment; -1 for a segment without length.
  double DistanceTo(const RPoint2D& P) const {
    const double sq = (E.X - S.X) * (E.X - S.X) + (E.Y - S.Y) * (E.Y - S.Y);
    if (sq < 1e-12) return -1;
    const double u = ((P.X - S.X) * (E.X - S.X) + (P.Y - S.Y) * (E.Y - S.Y)) / sq;
    if (u < 1e-6 || u > 1) return std::min(P.DistanceTo(S), P.DistanceTo(E));
    return P.DistanceTo(S + (E - S) * u);
  }
  bool Contains(const RPoint2D& P) const {
    const double d = DistanceTo(P);
    return d >= 0 && IsZero(d);
  }
  // Distance from P to the infinite line.
  double LineDistance(const RPoint2D& P) const {
    const double len = Length();
    if (len == 0) return P.DistanceTo(S);
    return std::fabs((E.Y - S.Y) * P.X + (S.X - E.X) * P.Y + (S.Y * E.X - E.Y * S.X)) / len;
  }
  // The projection of P onto the segment (clamped to its ends).
  RPoint2D Projected(const RPoint2D& P) const {
    const double sq = (E.X - S.X) * (E.X - S.X) + (E.Y - S.Y) * (E.Y - S.Y);
    if (sq == 0) return S;
    const double t = std::clamp(((P.X - S.X) * (E.X - S.X) + (P.Y - S.Y) * (E.Y - S.Y)) / sq, 0.0, 1.0);
    return S + (E - S) * t;
  }
  // Whether the boxes around the two segments, each grown by Margin, are certainly apart. With a
  // coordinate that is not a number the answer may be either; such segments never cross anyway.
  bool ApartFrom(const RSeg& Other, double Margin) const {
    const double gap = 2 * Margin;
    return std::min(Other.S.X, Other.E.X) - std::max(S.X, E.X) > gap ||
           std::min(S.X, E.X) - std::max(Other.S.X, Other.E.X) > gap ||
           std::min(Other.S.Y, Other.E.Y) - std::max(S.Y, E.Y) > gap ||
           std::min(S.Y, E.Y) - std::max(Other.S.Y, Other.E.Y) > gap;
  }
  // The crossing of the two segments (both must hold the point). Contains accepts points less
  // than 0.001 from a segment, so segments whose boxes lie further apart than that cannot cross:
  // they are passed over before the costlier line crossing and distances.
  bool Intersect(const RSeg& Other, RPoint2D& X) const {
    if (ApartFrom(Other, 0.002)) return false;
    RPoint2D p;
    if (!Infinite().TryGetIntersection(Other.Infinite(), p) || !Contains(p) || !Other.Contains(p)) return false;
    X = p;
    return true;
  }
  // The crossing of this segment with an infinite line.
  bool Intersect(const RLine2D& Other, RPoint2D& X) const {
    RPoint2D p;
    if (!Infinite().TryGetIntersection(Other, p) || !Contains(p)) return false;
    X = p;
    return true;
  }
};

// Angle between two directions in degrees, 0 to 180, as lines compare them.
inline double AngleBetween(double A, double B) {
  double d = std::fabs(A - B) * 180 / 3.14159265358979323846;
  while (d > 180) d -= 180;
  return d;
}
inline bool Is90Between(double A, double B) {
  const double a = AngleBetween(A, B);
  return a >= 89.9 && a <= 90.1;
}
