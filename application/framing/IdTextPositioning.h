// Placement of a stick's identification text along its length: the label is ink-jetted onto the
// web and must not sit on a dimple or hole, so it goes into the first gap between them that is
// long enough, or before the stick's start when none is.
#pragma once

#include "collections/Collections.h"

#include <memory>

class TStick;

class TDimplePosition : public TObject {
 public:
  double Delta = 0;     // gap from the previous position
  double Position = 0;  // mm from the stick's start

  explicit TDimplePosition(double aPosition) : Position(aPosition) {}
  // The gap is longer than the text with 20 mm to spare.
  bool Fits(double TextLength) const { return Delta > TextLength + 20; }
  // The start of the text centred in the gap before this position; -1 when it does not fit.
  double GetTextPosition(double TextLength) const;
};

// Positions ordered by Position; an equal position is not added twice.
class TIDPositionCollection : public TSortedCollection {
 public:
  TIDPositionCollection(int ALimit, int ADelta) : TSortedCollection(ALimit, ADelta) {}
  int Compare(const void* Key1, const void* Key2) const override;
  TDimplePosition* Item(int Index) const { return static_cast<TDimplePosition*>(At(Index)); }
};

class TIDPositioner : public TObject {
 public:
  const TStick* Owner = nullptr;  // not owned
  std::unique_ptr<TIDPositionCollection> Positions;

  // The positions of the stick's dimples, web holes and bolt holes (Operations: a collection of
  // TOperation), and of its end, with the gaps between them.
  TIDPositioner(const TStick& anOwner, const TDCollection& Operations);
  // The text's start along the stick (mm from its start, may be negative).
  static double GetTextPosition(const TStick& anOwner, const TDCollection& Operations, double TextLength);
  double GetTextPosition(double TextLength) const;

 private:
  void Add(double Position);
};
