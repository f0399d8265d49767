// The post summary table (c:pop): label, profile or shape and height of the labelled posts of
// the current sheet, in label order. The beam summary uses its location prompt, column sizes and
// texts.
#pragma once

#include "zf_onpage_table.h"

class zf_onpage_post : public zf_onpage_table {
 public:
  static void run_pop();  // the handler of c:pop
  void draw_table();

  // Column 2 and 3 widths of the rows (field 1 the profile) in text heights.
  static void size_columns(const std::vector<std::string>& rows, int lunits, double& col2, double& col3);
  // The three-column grid with row field 0 shown by `label`, field 1 as it stands and field 2 as a
  // length in the drawing's units.
  void write_grid(const std::string& title, std::string (*label)(const std::string&));

 private:
  void collect_rows();
};
