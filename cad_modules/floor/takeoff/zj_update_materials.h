// The joist cutting list of a webbed-joist sheet: one row per distinct chord or web (mark, section
// name, quantity, cut length) in a table 3000 wide hanging from the border's upper-right corner,
// titled "%%uJoist Cutting List", with the weight of one joist under it. Each chord and web gets
// its mark as a text beside it and as "zj_cnc_marker", which the output writers read. The table,
// its texts and the marks carry "zj_member_list" and are erased by the next update of the sheet.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zj_update_materials {
 public:
  zj_update_materials();  // reads DIMTXT
  // Erases the previous table and marks of the set, then marks and tabulates its members. The
  // caller sets the corners, the set and the quantity first, and frees the set afterwards.
  void run();

  sds_point border_lower_left = {0, 0, 0}, border_upper_right = {0, 0, 0};
  sds_name table_entities = {0, 0};
  double joist_quantity = 1.0;
  double table_text_height = 1;

  // The rows as drawn (mark, name in quotes, quantity, length) and the weight of one joist in
  // kilograms, kept after the run for the caller.
  std::vector<std::string> drawn_rows;
  double joist_weight = 0;

 private:
  enum class kind { bottom_chord, top_chord, web };
  void erase_previous();
  void collect(kind k);
  // The row's mark; a row met before keeps its mark and adds the quantity.
  std::string add_row(const std::string& row, const std::string& prefix);
  void format_rows();
  void draw_frame();
  void draw_rows();

  double web_mark_level_ = 0;
  bool have_web_mark_level_ = false;
  int mark_number_ = 0;
  std::string mark_options_;
  std::vector<std::string> rows_, marks_;
  std::vector<double> row_quantities_;
};
