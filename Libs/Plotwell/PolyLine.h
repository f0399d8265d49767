// The open multi-segment line entity; it keeps the lines it was built from.
#pragma once

#include "Object2D.h"

class TPolyLine : public TObject2D {
 public:
  explicit TPolyLine(bool aUseIntermediateGrips);
  // Loading constructor: the entity body, then the lines as a collection.
  explicit TPolyLine(TDStream& S);
  ~TPolyLine() override;
  void Store(TDStream& S) const;

  // The line continues the chain: its end (and, for the first line, its
  // start) becomes a vertex with a grip; the polyline owns the line.
  void AddLine(std::unique_ptr<TLine2D> aLine);

  // The lines in the order they were added (owned by the polyline); not
  // updated by grip editing or offsetting.
  const TDCollection& Lines() const { return *FLines; }

  std::unique_ptr<TObject2D> CreateClone() const override;
  std::unique_ptr<TObject2D> Clone() const override;
  void SetGrip(double X, double Y) override;
  // A parallel copy in place; P picks the side (the segment it hits within
  // the drawer's aperture; for a polyline outside a drawing, the nearest
  // segment it projects onto).
  void Offset(double aDist, const TCoord2D* P) override;

 protected:
  std::unique_ptr<TDCollection> FLines;  // never nil

  TPolyLine(int numPoints, int numGrips);
};
