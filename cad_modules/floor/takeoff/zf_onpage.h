// The floor member summary (c:jos): one line per distinct member (its record, label and cut length,
// the drawn length less the deduction of its use) with how many there are, one summary line per
// member name (total length, quantity, weight) and the total weight in kilograms; c:jos draws
// them as the "Floor Member Summary" table, the floor framing report lists them.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_onpage {
 public:
  zf_onpage();  // reads the text height
  zf_onpage(const zf_onpage&) = delete;
  zf_onpage& operator=(const zf_onpage&) = delete;
  ~zf_onpage();

  static void run_jos();  // c:jos
  void make_table();
  // The lines of the floor selection (the caller's), without asking or drawing.
  void collect_lines();

  // Finished member lines: field 1 the member name, 14 the part number, 15 the weight per metre,
  // 21 the label, 22 the cut length, 23 the quantity.
  std::vector<std::string> member_lines;
  // "<name>" part number, total length, quantity, weight (3 decimals).
  std::vector<std::string> summary_lines;
  double total_weight = 0;
  sds_name floor_selection = {0, 0};
  bool owns_selection = false;
  double text_height = 1;
  int widest_name = 0;

 private:
  int select_members();
  void count_members();
  void append_counts();
  void tidy_lines();
  void summarise_members();
  void draw(const sds_point at, const std::string& alignment);
  std::vector<double> counts_;
};
