// Tool-button pictures of the shell's tool bars, drawn in code: 16 x 16 pixels, a few strokes on
// a 0..15 grid on a transparent ground, so the bars show pictures rather than captions.
#pragma once

#include <string_view>

#include "gui/canvas/Canvas.h"

namespace gui {
class TImageList;
}

// The picture of a shell action or tool by its action name ("acNewPlanRoof"); an empty image for
// a name without one.
gui::TRasterImage ToolPicture(std::string_view ActionName);
// Adds the action's picture to the list: its index, or -1 for a name without one.
int AddToolPicture(gui::TImageList& Images, std::string_view ActionName);
