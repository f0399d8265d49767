// Corners where two wall panels meet. c:pf (zu_fillet) makes a butt corner: the first panel runs
// through to the outer face of the second, the second stops at the inner face of the first, both
// ends square and the heights following. c:pm (mitre) ends both panels on the diagonal from the
// inner to the outer corner of the meeting and leaves their records alone.
#pragma once

#include "host/sds.h"
#include "tools/panels/panel_trace.h"

class zu_fillet {
 public:
  static void run_pf();

  struct panel {
    sds_name ent = {0, 0};
    sds_point x1 = {0, 0, 0}, x2 = {0, 0, 0};  // the pick's cross points on edge 1 and edge 2
    bool finish = false;                       // the finish end changes (marker "B")
  };
  // Cross points at the pick and the end facing the meeting of the two centre lines.
  static bool prepare(panel& p, const sds_point pick, const sds_name other);
  // The edge of the other panel the first reaches: its farther one; the second its nearer one.
  static void fit(panel& p, const sds_name other, bool long_edge, double factor);
};

class mitre {
 public:
  static void run_pm();
  // Both panels' ends facing the reference point on the diagonal of their edges' meeting; false
  // (nothing written) when the panels are parallel or the corners are not told apart.
  static bool mitre_panels(const sds_name first, const sds_name second, const sds_point reference);
};
