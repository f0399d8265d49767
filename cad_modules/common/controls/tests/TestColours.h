// The colours the coloured controls' tests look for.
#pragma once

#include "gui/canvas/Graphics.h"

inline constexpr gui::TColor kBlue = gui::RGB(0, 0, 255), kRed = gui::RGB(255, 0, 0), kYellow = gui::RGB(255, 255, 0);
