// The truss sheets of the main truss dialog's print (one landscape page per selected truss: the
// truss to scale with its member outlines, supports, dimensions, joints, marks, pitch triangles,
// notes, the member list with the truss weight, the parts list and the title block) and the page
// helpers every printed truss page uses: the page fitted to the truss (millimetres, y up), fonts
// in sizes of 1/600 inch, texts placed by alignment codes, the sheet frame with its title block
// and the support symbols.
#pragma once

#include <string>
#include <vector>

#include "common/report/report_printer.h"
#include "gui/canvas/DeviceContext.h"
#include "truss/drawing/truss_cad.h"
#include "truss/drawing/truss_cutting.h"
#include "truss/generation/truss_build.h"
#include "truss/model/truss_globals.h"

class truss_print {
 public:
  // The sheets of the listed trusses (their indices in the dialog's list), each regenerated
  // first, on pages of the surface as it lies.
  void print_sheets(truss_globals& t, print_surface& surface, const std::vector<int>& trusses);

  // Fits the page of the device to the record's truss; the record keeps the scale.
  void set_up_page(truss_globals& t, gui::TDeviceContext& dc);
  void set_font(gui::TDeviceContext& dc, int size, double angle);
  gui::TSize set_font_and_measure(gui::TDeviceContext& dc, int size, const std::string& text);
  // The text in the font set last, its reference point (x, y) placed by the code: "R" and "BR"
  // right-bottom, "TR", "TL", "TC", "C" and "BC" centre-bottom, any other code left-bottom.
  void print_text(gui::TDeviceContext& dc, const std::string& text, double x, double y, const std::string& code);
  void draw_sheet_frame(const truss_globals& t, gui::TDeviceContext& dc);
  void draw_supports(gui::TDeviceContext& dc, const member_table& supports) const;
  // R becomes the point where the vertical through P meets the line through R and Q.
  static void plumb_point(truss_point p, truss_point q, truss_point& r);

  // The sheet's steps, in drawing order.
  void draw_members(const truss_globals& t, gui::TDeviceContext& dc);
  void build_member_list(const truss_globals& t, gui::TDeviceContext& dc);
  void draw_member_list(const truss_globals& t, gui::TDeviceContext& dc);
  void draw_dimensions(const truss_globals& t, gui::TDeviceContext& dc);
  void draw_joints(const truss_globals& t, gui::TDeviceContext& dc);
  void print_mark_and_status(const truss_globals& t, gui::TDeviceContext& dc);
  void draw_pitches(const truss_globals& t, gui::TDeviceContext& dc);
  void print_fastener_note(const truss_globals& t, gui::TDeviceContext& dc);
  void draw_parts_list(const truss_globals& t, gui::TDeviceContext& dc);
  void print_heel_marks(const truss_globals& t, gui::TDeviceContext& dc);
  void draw_fixing_points(const truss_globals& t, gui::TDeviceContext& dc);

  struct area {
    int left = 0, top = 0, right = 0, bottom = 0;
  } drawing_area;
  gui::TSize text_extent;
  int sheet_count = 0, sheet_number = 1;
  double font_scale = 1, page_scale = 1;
  std::vector<std::string> member_lines;
  double total_weight = 0, list_width = 0, length_width = 0;
  // How far a joint's fastener count stands from the joint.
  double fastener_count_distance = 60;

  truss_cad cad;
  truss_build builder;
  truss_cutting cutting;

 private:
  void label_members(const truss_globals& t, gui::TDeviceContext& dc, const member_table& members);
  void add_member_line(const truss_globals& t, gui::TDeviceContext& dc, const member_table& members, int i);
  void tally(const std::string& line);
  void draw_pitch(const truss_globals& t, gui::TDeviceContext& dc, bool left);
  double font_size_ = 60, font_angle_ = 0;
  std::vector<double> counts_;
};
