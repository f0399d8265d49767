// The joist parts summary of a webbed-joist sheet: one row per distinct part (name and total
// quantity for the joists required) in a table 2300 wide hanging from the border's upper-left
// corner, titled "%%uJoist Parts Summary". Its entities carry "zj_part_list" and are erased by
// the next update of the sheet.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zj_update_parts {
 public:
  zj_update_parts();  // reads DIMTXT
  // Erases the previous table of the set and tabulates the "zf_part" records of its circles. The
  // caller sets the corners, the set and the quantity first, and frees the set afterwards.
  void run();

  double table_text_height = 1;
  double joist_quantity = 1.0;
  sds_name table_entities = {0, 0};
  sds_point border_lower_left = {0, 0, 0}, border_upper_right = {0, 0, 0};

  // The part records with their totals appended, as tabulated, kept after the run.
  std::vector<std::string> drawn_parts;

 private:
  void collect_parts();
  void append_quantities();
  void draw_frame();
  void draw_rows();

  std::vector<std::string> parts_;
  std::vector<double> part_quantities_;
};
