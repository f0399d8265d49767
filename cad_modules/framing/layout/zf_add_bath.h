// Bath rail adding on a detailed panel: the designer picks the stud at each end of the rail and
// may give a new bath height and the side of the wall the bath stands on. The rail is the panel's
// wall system's BATH record for the panel's bath rail material, drawn as a new member between the
// two studs' outer faces at the height above the bottom plate's underside, with the height beside
// the panel and a side note on the rail.
#pragma once

#include <string>

#include "framing/layout/find_panel_view.h"
#include "host/sds.h"

class zf_add_bath {
 public:
  static constexpr const char* kLayer = "panel_bath";

  // One run; "\nSorry...Insufficient Information...\n" when a step fails, and nothing drawn.
  void add_bath_rail();

 private:
  void read_bath_settings();
  int collect_panel();
  int pick_left_stud();
  int pick_right_stud();
  void order_sides();
  int snap_stud(sds_point point, bool left) const;
  int snap_bottom_plate();
  int find_bath_record();
  void draw_bath_rail() const;
  void write_text(const std::string& text, const char* layer, const sds_point at, double height, int h_justify,
                  int v_justify) const;

  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
  panel_view view_;
  sds_point left_ = {0, 0, 0}, right_ = {0, 0, 0};
  std::string height_ = "500", side_ = "N";
  std::string material_, title_;
  double stud_min_ = 100000000, stud_max_ = -100000000;
};
