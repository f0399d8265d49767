// A line entity whose two points carry heights: it lives in a 2D drawing as
// its plan projection and keeps its 3D ends.
#pragma once

#include "Coord3D.h"
#include "Line2D.h"

// An infinite 3D line through two points; NilLine (both points at the
// origin) stands for "no line".
struct RLine3D {
  RPoint3D P1;
  RPoint3D P2;

  static const RLine3D NilLine;
  static RLine3D Create(const TCoord3D& P1, const TCoord3D& P2) { return {P1.CoordToPoint(), P2.CoordToPoint()}; }
  static RLine3D Create1(const RPoint3D& P, const TCoord3D& Direction) { return {P, P + Direction.CoordToPoint()}; }
  bool IsNil() const { return P1.X == P2.X && P1.Y == P2.Y && P1.Z == P2.Z; }
};

class TLine3D : public TLine2D {
 public:
  // Unit vector from start to end ((1, 0, 0) for a zero-length line) and the
  // vector end - start. They hide the plan values of the same names of the
  // line: TLine2D::FLength is the plan length, TLine2D::Direction the compass
  // bits.
  std::unique_ptr<TCoord3D> FDirection;
  std::unique_ptr<TCoord3D> FLength;

  TLine3D(std::unique_ptr<TCoord3D> aStart, std::unique_ptr<TCoord3D> aEnd);
  TLine3D(const RPoint3D& aStart, const RPoint3D& aEnd);
  TLine3D(double aStartX, double aStartY, double aStartZ, double aEndX, double aEndY, double aEndZ);
  TLine3D(const RPoint2D& aStart, double aStartZ, const RPoint2D& aEnd, double aEndZ);
  static std::unique_ptr<TLine3D> Create1(const RPoint2D& aStart, double aStartZ, const TCoord3D& aDirection);
  static std::unique_ptr<TLine3D> Create1(const TCoord3D& aStart, const TCoord3D& aDirection);
  static std::unique_ptr<TLine3D> CreateCopy(const TCoord3D& aStart, const TCoord3D& aEnd);
  // Loading constructor: the line body, whose points are 3D coordinates.
  explicit TLine3D(TDStream& S);
  ~TLine3D() override;

  const TCoord3D& Direction3D() const { return *FDirection; }
  const TCoord3D& Length() const { return *FLength; }
  TCoord3D* Point(int Index) const { return static_cast<TCoord3D*>(TObject2D::Point(Index)); }
  TCoord3D* Point(TWhichEnd aEnd) const { return Point(aEnd == TWhichEnd::etStart ? 0 : 1); }

  std::unique_ptr<TObject2D> CreateClone() const override;
  bool TakesCurrentLayerFromOldLayout() const override { return false; }
  void CalculateParameters() override;
  void ApplyProperties(IObjectProperties& Properties) override;
  void CreatePropertyDialog(IObjectProperties& Properties) override;
  void SetPropertyValue(std::string_view Key, std::string_view Value) override;

  RLine3D AsInfiniteLine() const { return RLine3D::Create(*Point(0), *Point(1)); }
  // The point lies on the segment strictly between its ends.
  bool Contains(const TCoord3D& aPoint) const;
  bool Equals(const TLine3D& aLine) const;
  using TLine2D::DistanceTo;
  using TLine2D::Intersection;
  using TLine2D::Intersects;
  double DistanceTo(const TLine3D& aLine) const;
  // The direction of the shortest connection (zero when the segments touch).
  std::unique_ptr<TCoord3D> ShortestDistanceTo(const TLine3D& aLine) const;
  // The shortest connection of the two infinite lines.
  std::unique_ptr<TLine3D> ShortestLineTo(const TLine3D& aLine) const;
  std::unique_ptr<TCoord3D> Intersection(const TLine3D& aLine) const;
  bool Intersects(const TLine3D* aLine) const;
  std::unique_ptr<TCoord3D> Intersection(const RLine3D&) const { return nullptr; }
  bool Intersects(const RLine3D&) const { return false; }

 protected:
  TLine3D(int numPoints, int numGrips);

 private:
  void AllocateVectors();
  RPoint3D ConnectingVector(const TLine3D& aLine) const;
  void ClosestLinePoints(const TLine3D& aLine, RPoint3D& P1, RPoint3D& P2) const;
  void ChangeElevation(double NewStartZ);
};
