// Drafting aids for drawing a roof over an existing plan: the old walls' layer shown or hidden
// (c:sw) and filled (c:swa), the snap angle switched between 0 and 45 degrees (c:sn), and a
// rectangular end cut into three equal facets (c:sth), the cuts keeping the edge's marking as a
// support line or a roof line. None of them shows a window.
#pragma once

namespace zeltroof {

struct zr_show_wall {
  static void run_sw();
  static void run_swa();
};

struct zr_snapang {
  static void run_sn();
};

struct zr_to_hex {
  // The legs of both cuts for an end of the given width: the three facets come out equal.
  static double chamfer_leg(double width);
  static void run_sth();
};

}  // namespace zeltroof
