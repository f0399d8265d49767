// The web pattern diagram of the truss property pages: a fixed schematic truss ("Diagramatic
// Only") showing what "Type 1" to "Type 8" mean, in logical units of a tenth of a device pixel
// from the frame's bottom-left corner, y up; any other pattern text draws the pitched outline.
#pragma once

#include <string>

#include "gui/canvas/DeviceContext.h"

namespace web_diagram {

// The whole diagram in the frame (device pixels of the page's client area).
void draw(gui::TDeviceContext& dc, const gui::TRect& frame, const std::string& pattern);
// The black frame and the mapping: window extent 10 x (width, -height), viewport origin at the
// frame's bottom-left corner, drawing clipped to the frame.
void prepare_area(gui::TDeviceContext& dc, const gui::TRect& frame);

}  // namespace web_diagram
