// A closed polygon picked in a 3D drawing: its own copy of the points in the order picked, without
// the closing repetition of the first.
#pragma once

#include <vector>

#include "vectors/VectorGeometry.h"

using TEnvelope = std::vector<TVector3f>;

struct TPolygonResult {
  TEnvelope Vertices;
};
