// The fabrication view of a truss in the main dialog's preview: members as outlines in their
// colours (doubled members filled dark grey), labels, ordinates, supports, "BT" end marks,
// fixings with their fastener counts, holes and hole ordinates, a tick scale along the view's
// edges and the mark, status and weight lines. The device context is mapped by the caller: one
// logical unit a millimetre of the truss, y up, on black; pixel-sized fonts are the record's view
// scale (drawing units per pixel) times their pixels. The weight shown is the cutting list's.
#pragma once

#include <string>
#include <vector>

#include "gui/canvas/DeviceContext.h"
#include "truss/model/truss_globals.h"

class truss_fabrication {
 public:
  // Needs 20 geometry fields, 34 for the holes (record_error).
  void draw_fabrication_view(const truss_globals& t, gui::TDeviceContext& dc);
  void draw_member_outlines(const truss_globals& t, gui::TDeviceContext& dc, const member_table& members, double inset);
  void draw_member_labels(gui::TDeviceContext& dc, const member_table& members);
  void draw_ordinates(const truss_globals& t, gui::TDeviceContext& dc);
  void draw_fixing_circles(gui::TDeviceContext& dc, const truss_globals& t);
  void draw_hole_circles(gui::TDeviceContext& dc, const truss_globals& t);
  void draw_supports(gui::TDeviceContext& dc, const member_table& supports);
  void draw_end_marks(gui::TDeviceContext& dc, const truss_globals& t);
  // Ticks every 100 mm along the clip box's edges, longer every 1000 mm, of a size constant on screen.
  void draw_tick_scale(gui::TDeviceContext& dc, const truss_globals& t);
  void draw_title_line(gui::TDeviceContext& dc, const truss_globals& t);
  void draw_status_line(gui::TDeviceContext& dc, const truss_globals& t);
  void draw_weight_line(gui::TDeviceContext& dc, const truss_globals& t);

  double scale = 1;
  gui::TSize text_extent;

 private:
  void select_pixel_font(gui::TDeviceContext& dc, int pixels, int escapement = 0) const;
  void measure_text(gui::TDeviceContext& dc, const std::string& text);
};

// The filled support symbols in host colour 3, `size` from the point: pinned ("FFR") a triangle
// below the point and one to its right, horizontal roller ("FRR") the one to its right, vertical
// roller ("RFR") the one below.
void draw_support_symbol_ffr(gui::TDeviceContext& dc, truss_point at, int size);
void draw_support_symbol_frr(gui::TDeviceContext& dc, truss_point at, int size);
void draw_support_symbol_rfr(gui::TDeviceContext& dc, truss_point at, int size);
// The corners of the symbol of the code ("FFR", "FRR" or "RFR"), for drawing it in other colours;
// none for any other code.
std::vector<truss_point> support_symbol_corners(const std::string& code, truss_point at, double size);
