// The pictures of the steel detail forms, painted from their numbers: the filled outline of each
// steel section family (288 to 301, drawn by the outlines the command draws), the purlin shapes
// C, Z, SC and SZ (143, 144, 256, 257) and the purlin hole arrangements (245, 247 to 252).
#pragma once

#include <string>

#include "gui/canvas/Canvas.h"

// The picture of a steel section type; 0 for a type without one.
int steel_type_picture(const std::string& type);
// False, painting only the white ground, for a number that is none of these pictures.
bool paint_steel_detail_picture(gui::TCanvas& canvas, const gui::TRect& frame, int picture);
