// An infinite plane with intersection tests against 3D lines, segments and
// other planes: the faces of the framing model.
#pragma once

#include "Coord3D.h"
#include "Line2D.h"
#include "Line3D.h"

#include <memory>

class TPlane : public TObject {
 public:
  double FD = 0;                      // FNormal . X + FD = 0
  std::unique_ptr<TCoord3D> FNormal;  // unit normal
  std::unique_ptr<TCoord3D> FP;       // the point nearest to the origin

  // Raises when the three points lie on one line.
  TPlane(const TCoord3D& pointA, const TCoord3D& pointB, const TCoord3D& pointC);
  // The plane takes the normal and normalises it.
  TPlane(const TCoord3D& aPoint, std::unique_ptr<TCoord3D> aNormal);
  ~TPlane() override;

  // Signed: positive on the side the normal points to.
  double DistanceTo(const TCoord3D& aPoint) const;
  bool Contains(const TCoord3D& aPoint) const;
  bool Contains(const TLine3D& aLineSegment) const;
  bool Equals(const TPlane& aPlane) const;
  TGeometryIntersectionType IntersectionType(const TLine3D& aLineSegment) const;
  TGeometryIntersectionType IntersectionType(const TPlane& aPlane) const;
  bool Intersects(const RLine3D& aLine) const;
  bool Intersects(const TLine3D& aLineSegment) const;
  bool Intersects(const TPlane& aPlane) const;
  std::unique_ptr<TCoord3D> Intersection(const RLine3D& aLine) const;
  // Only a point strictly between the segment's ends.
  std::unique_ptr<TCoord3D> Intersection(const TLine3D& aLineSegment) const;
  // The line of two planes; RLine3D::NilLine for parallel or equal planes.
  RLine3D Intersection(const TPlane& aPlane) const;
};
