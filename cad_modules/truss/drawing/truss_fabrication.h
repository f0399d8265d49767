// The fabrication view of a truss in the main dialog's preview, on a device context mapped to the
// truss's millimetres (y up): until the fabrication sheets come, the members' outlines with their
// labels, the fixings and the supports; and the overlays every preview carries: the scale ruler,
// the truss's mark and quantity and its engineering status, and the support symbols.
#pragma once

#include "gui/canvas/DeviceContext.h"
#include "truss/model/truss_globals.h"

class truss_fabrication {
 public:
  void draw_truss(gui::TDeviceContext& dc, const truss_globals& t) const;
  // Yellow ticks along the edges of the clip box, one every 100 mm of the truss and a longer one
  // every 1000 mm.
  void draw_scale_ruler(gui::TDeviceContext& dc, const truss_globals& t) const;
};

// "Engineering Status = " and the status at the top left of the clip box, red when the status
// begins "F", "S" or "U", else white (Arial 12.5 points on black).
void draw_engineering_status(gui::TDeviceContext& dc, const truss_globals& t);
// "Mark As <label> Qty = <quantity>" at the bottom centre of the clip box.
void draw_mark_and_quantity(gui::TDeviceContext& dc, const truss_globals& t);
// The filled symbols of a pinned support and of the two rollers, `size` across.
void draw_support_symbol_ffr(gui::TDeviceContext& dc, truss_point at, int size);
void draw_support_symbol_frr(gui::TDeviceContext& dc, truss_point at, int size);
void draw_support_symbol_rfr(gui::TDeviceContext& dc, truss_point at, int size);
