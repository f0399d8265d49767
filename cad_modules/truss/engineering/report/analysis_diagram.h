// The analysis report's drawings of a truss from its results file: the line diagram of the
// report window (a black panel; members coloured by their usage band; member numbers, node
// numbers, loads, deflected shape, axial forces, bending, shear or member releases; supports and
// legends), the printed diagram pages (black and grey on white: frame, job and truss blocks,
// relative scale bar, caption and the kind) and the one-page "Engineering Design Summary".
//
// Drawing units are those of the node coordinates. A truss point (x, y) is drawn at
// (x - origin_x, origin_y - y): the drawing window's origin is its bottom-left corner, y grows
// downwards, the visible area runs from y = -window_height to 0.
#pragma once

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/report/report_printer.h"
#include "gui/canvas/DeviceContext.h"
#include "truss/engineering/report/analysis_report.h"

class analysis_diagram {
 public:
  static constexpr int kKinds = 8;
  static const char* const kKindNames[kKinds];

  explicit analysis_diagram(const analysis_report& r) : report(r) {}

  // The line diagram into the panel (client pixels) of the window.
  void draw_line_diagram(gui::TDeviceContext& dc, const gui::TRect& panel, int kind, bool hide_member_text);
  // Printing. map_to_page fits the truss to the printable area (W x H device pixels at R per
  // inch); pages are started and ended by the callers' surface.
  void map_to_page(int width, int height, int pixels_per_inch);
  void print_diagram_page(gui::TDeviceContext& dc, int kind, const std::string& name);
  void print_summary_page(gui::TDeviceContext& dc);

  // Band colour of member i in the current load case: white up to 20 %, yellow above, band
  // green above 40, blue above 60, pink above 80, red above 100 (kinds 3 to 7: white).
  gui::TColor usage_colour(int member, int kind) const;
  // The axial pen: red, blue when the force is negative, green when its size is below 250.
  static gui::TColor axial_colour(double force);
  static std::string axial_letter(double force);  // "C" below -250, "N" within 250, else "T"

  // The integer and real points of a node named by its number as text (sign dropped); an index
  // outside the node records throws std::invalid_argument.
  gui::TPoint node_point(const std::string& number) const;
  gui::TPoint deflected_node_point(const std::string& number, int offset) const;
  void collect_member_extents();

  // What the drawing shows, for its caption and status line.
  std::string case_text, kind_text;

  const analysis_report& report;
  std::vector<gui::TPoint> member_end_points;
  int extent_left = 0, extent_bottom = 0, extent_right = 0, extent_top = 0;
  int origin_x = 0, origin_y = 0, window_width = 1, window_height = 1;
  double pixel_step = 1;
  int viewport_left = 0, viewport_bottom = 0;

 private:
  gui::TPoint to_device(double x, double y) const;
  gui::TPoint point_at(gui::TPoint p) const { return to_device(p.X, p.Y); }
  int steps(double n) const { return static_cast<int>(std::floor(n * pixel_step)); }
  std::string case_maximum() const;
  void each_member(const std::function<void(int, gui::TPoint, gui::TPoint)>& f) const;
  void draw_legend(gui::TDeviceContext& dc, const std::vector<std::pair<std::string, gui::TColor>>& lines) const;
  void draw_node_forces(gui::TDeviceContext& dc, bool printed) const;
  void draw_member_loads(gui::TDeviceContext& dc, gui::TColor colour) const;
  void draw_load_hatch(gui::TDeviceContext& dc, gui::TPoint s, gui::TPoint e, double length, double angle) const;
  void draw_deflected_shape(gui::TDeviceContext& dc, gui::TColor colour) const;
  void draw_supports(gui::TDeviceContext& dc, bool printed) const;
  void draw_centred(gui::TDeviceContext& dc, gui::TPoint a, gui::TPoint b, const std::string& text) const;
  void draw_shear_outlines(gui::TDeviceContext& dc, bool printed) const;
  std::vector<gui::TPoint> bending_points(int member, gui::TPoint s, gui::TPoint e) const;
  void draw_release_circles(gui::TDeviceContext& dc, double radius, double inset) const;
  void draw_node_numbers(gui::TDeviceContext& dc) const;
  void draw_page_header(gui::TDeviceContext& dc) const;
  void draw_page_frame(gui::TDeviceContext& dc) const;
  void draw_members_black(gui::TDeviceContext& dc) const;
  void text_at(gui::TDeviceContext& dc, int x, int y, const std::string& text, unsigned align) const;
  int page_width_ = 1, page_height_ = 1;
};
