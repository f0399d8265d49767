// The opening summary table (c:poo): each distinct opening (name and size, letter case ignored) of
// the current sheet with its count, the least frequent first.
#pragma once

#include "zf_onpage_table.h"

class zf_onpage_openings : public zf_onpage_table {
 public:
  static void run_poo();  // the handler of c:poo
  void draw_table();

  // The description of one opening: its name (underlined when field 5 is "1") and, unless it is a
  // user opening, its size "[<height>h x <width>w]" in millimetres, or inches with one decimal.
  static std::string describe(const std::string& record, double width_mm, int lunits);

 private:
  void collect_openings();
};
