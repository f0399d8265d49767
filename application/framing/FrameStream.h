#pragma once
// Small helpers shared by the frame, its objects, sticks, tool operations and scripts.

#include <cmath>

#include "Plotwell/Coord2D.h"
#include "parser/FlagManager.h"

// A real as a stored frame holds it: a single in files of the single-precision layouts, else a double.
inline double ReadReal(TDStream& S) {
  return TFlagManager::UseSingles() ? LoadSingleAsDouble(S) : S.ReadValue<double>();
}

// The point Distance from P in the direction Angle (radians).
inline RPoint2D Along(const RPoint2D& P, double Angle, double Distance) {
  return {P.X + Distance * std::cos(Angle), P.Y + Distance * std::sin(Angle)};
}
