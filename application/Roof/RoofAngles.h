#pragma once

#include <numbers>

// Roof pitches are entered and shown in degrees and computed in radians.
inline constexpr double kDegToRad = std::numbers::pi / 180.0;
