// The wall summary table (c:pos): counts and lengths of load-bearing, non-load-bearing and
// structural walls, support beams, support posts and ceiling panels of the current sheet.
#pragma once

#include "zf_onpage_table.h"

class zf_onpage_summary : public zf_onpage_table {
 public:
  static void run_pos();  // the handler of c:pos
  void draw_table();

 private:
  void collect_totals();
};
