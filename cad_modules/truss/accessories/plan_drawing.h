// What the roof accessory commands draw with: a line or a middle-justified text on the roof brace
// layer, marked as truss work and added to the run's drawn set.
#pragma once

#include <string>

#include "host/sds.h"

// The layer, linetype and colour of roof bracing.
inline constexpr const char* kBraceLayer = "roof_brace";
inline constexpr const char* kBraceLinetype = "dashdot";
inline constexpr int kBraceColour = 62;

// Each answers the new entity in `made`; false when the host made none.
bool draw_brace_line(const sds_point from, const sds_point to, sds_name drawn, sds_name made);
bool draw_brace_text(const sds_point at, double height, double rotation_degrees, const std::string& text,
                     sds_name drawn);
// The drawing's text height base "dimtxt" (1 when it cannot be read).
double dimension_text_height();
