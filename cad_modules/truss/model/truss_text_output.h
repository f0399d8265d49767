// Texts of the printed truss diagrams and of the main dialog's preview: a text placed by an
// alignment code, and the line height of the diagrams' font.
#pragma once

#include <string>

#include "gui/canvas/Canvas.h"
#include "gui/canvas/DeviceContext.h"

// Codes: "R" and "BR" right and bottom, "TR" right and top, "TL" left and top, "TC" centre and
// top, "C" and "BC" centre and bottom, "BL" and any other code left and bottom; (x, y) is that
// point of the text's cell, cut to whole units.
void draw_text_at(gui::TCanvas& canvas, const std::string& text, double x, double y, const std::string& code);
// Selects the Arial font of the size (tenths of a point), white text on black, and answers the
// height of "12g" in it.
int text_line_height(gui::TCanvas& canvas, int size);
// The same, the text drawn on an opaque ground instead of the colours.
int text_line_height_opaque(gui::TCanvas& canvas, int size);

// The same on a device context in its own mapping (the main dialog's preview: millimetres, y up):
// the text placed by the code at (x, y) in the font selected last.
void draw_text_at(gui::TDeviceContext& dc, const std::string& text, double x, double y, const std::string& code);
// Selects an Arial font of the size (tenths of a point) for the device, white text on a black
// ground, and answers the height of "12g" in logical units.
int preview_text_height(gui::TDeviceContext& dc, int size);
