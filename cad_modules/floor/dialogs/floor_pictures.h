// The pictures of the floor forms, painted rather than loaded: the member sections of the library
// editors, and the floor framing with one member kind in red for the settings, colour and label
// forms. Each picture keeps its resource number, which the forms show and the tests read.
#pragma once

#include <string>

#include "gui/canvas/Canvas.h"

// The section picture of a member type, compared in capitals; 0 for a type without one.
// `webbed` lets "Webbed Joist" show the hollow section (the member library offers it, the
// sectional properties library does not).
int section_picture(const std::string& type, bool webbed);
// The section's outline in red on grey with blue centre lines; a number without a picture
// paints the grey ground alone.
void paint_section_picture(gui::TCanvas& canvas, const gui::TRect& frame, int picture);

enum class framing_kind { none, internal_bearer, joist, end_bearer, side_bearer };

// What one framing picture shows: which members the floor has, how they sit, which is red.
struct framing_art {
  bool end_bearers = true, internal_bearers = true, inline_end = false, inline_internal = false,
       double_internal = false;
  framing_kind highlight = framing_kind::none;
};

// The settings form's layout picture for the five choices and the kind to highlight: the
// configuration times 100 plus the variant, or 0 where the picture stays as it was. With no
// side bearers the side-bearer highlight gives the general picture.
int layout_picture(bool end_bearers, bool internal_bearers, bool inline_end, bool inline_internal, bool double_internal,
                   bool side_bearers, framing_kind highlight);
// The art of a layout picture (1001 .. 1305, 101 .. 904), of a member colour picture (165 to 169)
// and of a label prefix picture (188, 190, 191, 192, 199); false for another number.
bool framing_art_of(int picture, framing_art& art);
// The floor framing in an oblique view: joists across the depth, end bearers under or in line
// with their ends, the internal bearers (one or two) across the middle, the side joists at the
// sides; the highlighted kind in red, the others in dark grey.
void paint_framing_picture(gui::TCanvas& canvas, const gui::TRect& frame, const framing_art& art);
// The sheet and edge settings' pictures of the sheet kinds: 226 sheets laid with staggered joints
// (kind "1"), 224 formwork deck strips closed by edge formers (kind "2"), 225 sheets laid square
// (kind "3"); false for another number.
bool paint_sheet_picture(gui::TCanvas& canvas, const gui::TRect& frame, int picture);
// The black frame of a form: an outline, nothing inside.
void paint_black_frame(gui::TCanvas& canvas, const gui::TRect& frame);
// Any of these pictures by its number, on a white ground.
void paint_picture(gui::TCanvas& canvas, const gui::TRect& frame, int picture);
