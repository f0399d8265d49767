// Dimension texts of one detailed panel: the stud positions along the bottom, the jamb stud
// positions along the top and the heights of the top plate, bath rails and standard noggins on
// either side, on the layer "panel_dims". Each text carries the marker "--", by which a later run
// finds and erases it, so that running again replaces the texts instead of piling them up.
#pragma once

#include <string>
#include <vector>

#include "framing/layout/find_panel_view.h"
#include "framing/layout/placement_helpers.h"
#include "host/sds.h"

class zf_add_dims {
 public:
  static constexpr const char* kLayer = "panel_dims";
  static constexpr const char* kMarker = "--";

  // Finds the panel under the view centre and writes its texts; "\nSorry...Insufficient
  // Information...\n" when the panel, its members or its top plate cannot be found.
  void run();

 private:
  struct member {
    sds_point c[4];
    std::string kind;  // field 0 of "detail material"
  };
  int select_members();
  void erase_old_dims() const;
  void find_panel_extents();
  int find_top_plate();
  void dimension_jamb_studs() const;
  void dimension_studs() const;
  void dimension_heights(bool left) const;
  void write_text(const sds_point at, double length, bool marker_first, double rotation, int justify) const;

  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
  panel_view view_;
  std::vector<member> members_;
  sds_point bottom_left_ = {0, 0, 0}, bottom_right_ = {0, 0, 0};
  sds_point top_left_ = {0, 0, 0}, top_right_ = {0, 0, 0};
  sds_point middle_ = {0, 0, 0};
  sds_point plate_a_ = {0, 0, 0}, plate_b_ = {0, 0, 0};  // the top plate's corners 1 and 3
};
