// The pictures of the webbed beam form's end types, painted rather than loaded: one end of a
// webbed joist in elevation, its chords running past the end as the type has them (the standard
// extension with its notch, or a typed one), for the left end (259, 261 to 264) and the right
// end (265, 267, 269, 271, 273).
#pragma once

#include <string>

#include "gui/canvas/Canvas.h"

// The picture of an end type ("0" to "4") at the left or right end; 0 for another type.
int end_type_picture(const std::string& type, bool left);
// On a white ground; a number without a picture paints the ground alone.
void paint_end_type_picture(gui::TCanvas& canvas, const gui::TRect& frame, int picture);
