// Where a click or a typed point really lands: the snap locator looks at the
// entities near the cursor and, by the drawing aids that are on, catches the
// nearest end point, intersection, middle point or nearest point on an outline.
#pragma once

#include "Plotwell/Object2D.h"

#include <vector>

class TCoord2D;
class TEntities;

class IOwnsSnapLocator {
 public:
  virtual TAidsSet GetAids() = 0;
  virtual RPoint2D GetDatum() = 0;
  virtual TEntities* GetEntities() = 0;
  virtual void SetLastPoint(const RPoint2D& Value) = 0;

 protected:
  ~IOwnsSnapLocator() = default;
};

class TSnapLocator {
 public:
  explicit TSnapLocator(IOwnsSnapLocator& aOwner);

  // The search around P with the tolerance aDist (world units); entities of
  // ExemptCollection are never caught. A nil list also leaves selected
  // entities out of the intersection search.
  RSnapResult LocateSnap(const TCoord2D& P, double aDist, const std::vector<TObject2D*>* ExemptCollection);
  // A typed point, given relative to the datum.
  RSnapResult LocateSnap(const RPoint2D& Entered);

 private:
  bool TryEnd(const std::vector<TObject2D*>& Candidates, const TBox& Square);
  bool TryIntersection(std::vector<TObject2D*> Candidates, double aDist, const TBox& Square, bool Moving);
  bool TryMiddle(const std::vector<TObject2D*>& Candidates, double aDist);
  bool TryNearest(const std::vector<TObject2D*>& Candidates, const TBox& Square);
  void Caught(const RPoint2D& Where, TObject2D* Who, TAids Kind);

  IOwnsSnapLocator& FOwner;
  const TCoord2D* FPoint = nullptr;  // the cursor during a search; not owned
  RSnapResult FSnap;
};
