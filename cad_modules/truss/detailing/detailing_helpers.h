#pragma once

// The angle constants and small helpers that several detailing commands use, defined once so the
// commands can compile together.

#include <numbers>
#include <string>

#include "host/sds.h"

namespace truss_detailing {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDegree = kPi / 180;

// Names read from the host's records ("(C15012)") lose their parentheses.
inline void strip_parentheses(std::string& text) {
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
}

// sds_polar from a constant point.
inline void polar(const sds_point from, double angle, double distance, sds_point out) {
  sds_point p = {from[0], from[1], from[2]};
  sds_polar(p, angle, distance, out);
}

}  // namespace truss_detailing
