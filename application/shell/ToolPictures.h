// Pictures of the shell drawn in code: tool-button pictures of its tool bars and the project
// tree's node and state pictures, 16 x 16 pixels, a few strokes on a 0..15 grid on a transparent
// ground.
#pragma once

#include <string_view>

#include "gui/canvas/Canvas.h"

namespace gui {
class TControl;
class TImageList;
}  // namespace gui

// The picture of a shell action or tool by its action name ("acNewPlanRoof"); an empty image for
// a name without one.
gui::TRasterImage ToolPicture(std::string_view ActionName);
// Adds the action's picture to the list: its index, or -1 for a name without one.
int AddToolPicture(gui::TImageList& Images, std::string_view ActionName);

// Gives each tool button of Bar that shows no picture the picture of its action (a button of no
// action: of the action its name stands for, "tbPrint" for "acPrint"), added to the bar's image list,
// which is Fallback when the bar has none; actions and buttons without a hint get their caption as
// their tool tip.
void GiveToolButtonsPictures(gui::TControl& Bar, gui::TImageList* Fallback = nullptr);

// The project tree's pictures by index: 0 the project; 1 and 2 floor and roof plans; 3 and 4 wall
// and truss frames; 10 and 11 sub-floor and miscellaneous plans and their frames; the build states
// as lamps in the build window's colours: 5 unbuilt (grey), 6 built (green), 7 to be rebuilt (red),
// 14 pre-processed (yellow). Indexes 8, 9, 12 and 13 are empty pictures.
void AddProjectTreePictures(gui::TImageList& Images);
