// Dialog units of the module's forms: laid out as their resources, in units of an 8-point dialog
// font, which are 1.5 pixels across and 1.625 pixels down.
#pragma once

#include "gui/Controls.h"

inline int dlu_x(int x) { return (x * 3 + 1) / 2; }
inline int dlu_y(int y) { return (y * 13 + 4) / 8; }

// The height of a menu bar above a dialog's controls (a resource's menu takes no room of its own
// in the dialog units it is laid out in).
inline constexpr int kMenuBarDlu = 14;

inline gui::TControl& place(gui::TControl& c, int x, int y, int w, int h) {
  return c.SetBounds(dlu_x(x), dlu_y(y), dlu_x(w), dlu_y(h));
}
