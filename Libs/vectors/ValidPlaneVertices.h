// Picks three vertices of an outline in space that span its plane: the first vertex, the first
// one that differs from it, and the first one after that off their line.
#pragma once

#include <vector>

#include "VectorGeometry.h"

// At most three points; fewer when all vertices coincide or lie on one line.
std::vector<TVec3f> GetValidPlaneVertices(const std::vector<TVec3f>& E);
std::vector<TVec3d> GetValidPlaneVertices(const std::vector<TVec3d>& E);
