// Ceiling panels: a picked rectangular area is divided into a grid of panels no longer and no
// deeper than the ceiling settings' maxima, each drawn as a TRACE on "Ceiling_panel" with a copy
// of the "Panel Ceiling" record holding its noggin positions, and marked with the direction in
// which its studs run.
#pragma once

#include <string>

#include "host/sds.h"

class zf_ceiling {
 public:
  static constexpr const char* kCeilingApp = "panel ceiling";
  static constexpr const char* kPanelLayer = "Ceiling_panel";
  static constexpr const char* kMarkerLayer = "Ceiling";

  // "c:pdc": one area, then a redraw.
  static void run_pdc();

  zf_ceiling();
  // The command body; ends with a redraw of the whole drawing in every case.
  int draw_ceiling_panels();

  // The noggin positions of a panel `depth` millimetres deep with noggins every `spacing`: the
  // distances from the panel's first side, each followed by a blank; "0" when none fits.
  static std::string noggin_positions(double depth, double spacing);

 private:
  int body();
  void read_ceiling_record();
  int pick_start_point();
  int pick_extent();
  int read_dimensions();
  void square_corners();
  void preview_stud_direction() const;
  int ask_stud_direction();
  void read_system_data();
  void apply_side_offset();
  void count_panels();
  void lay_out_panels();
  void make_panel(const sds_point p1, const sds_point p2, const sds_point p3, const sds_point p4);
  void draw_stud_marker(const sds_point p1, const sds_point p3) const;
  double field(int n, const char* name) const;

  std::string record_, system_;
  int lunits_ = 2, luprec_ = 0;
  double factor_ = 1, text_height_ = 0;
  sds_point p1_ = {0, 0, 0}, p2_ = {0, 0, 0}, p3_ = {0, 0, 0}, p4_ = {0, 0, 0};
  double max_length_ = 0, max_depth_ = 0, noggin_spacing_ = 0, side_offset_ = 0;
  int colour_ = 0, layout_code_ = 0;
  double columns_ = 0, rows_ = 0;
};
