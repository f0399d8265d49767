// Small host helpers that several files of the floor's member and layout areas use, defined once
// so that the files can compile together.
#pragma once

#include <memory>

#include "host/sds.h"

namespace floor_members {

// Object snap modes (OSMODE): end point and intersection; nearest.
inline constexpr int kSnapEndIntersection = 33, kSnapNearest = 512;

inline void copy_point(const sds_point from, sds_point to) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

}  // namespace floor_members
