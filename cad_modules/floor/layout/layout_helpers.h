// Small helpers that several files of the floor layout area use, defined once so that the files
// can compile together.
#pragma once

#include <numbers>

#include "floor/members/member_helpers.h"
#include "host/sds.h"

namespace floor_layout {

inline constexpr double kPi = std::numbers::pi;

// The point `distance` from p at `angle`; p may be out.
inline void polar(const sds_point p, double angle, double distance, sds_point out) {
  sds_point from;
  floor_members::copy_point(p, from);
  sds_polar(from, angle, distance, out);
}

}  // namespace floor_layout
