// c:ttc and c:ttm: truss lines cut back. The single cut moves the picked end of one truss after
// another a distance in (kept in the registry value "cut distance", drawing units, default 600);
// the cut across a line moves the end of every truss the line crosses nearer to it onto it,
// shortening or lengthening the truss. The markers and eave lines at an old end are erased, and
// the cut trusses get their eaves rebuilt at the end.
#pragma once

#include "host/sds.h"
#include "truss/plan/plan_helpers.h"

class zt_cut_truss {
 public:
  void run_single();
  void run_multiple();
  // Moves the end of the truss (group 10 or 11) to the point, erasing what touched the old end,
  // and adds the truss to the cut set.
  void cut_end(const sds_name truss, int end_group, const sds_point to);
  // The trusses crossing the line F1-F2: the end of each nearer the line is moved onto it; a truss
  // parallel to it is left alone.
  void cut_across(const sds_name trusses, const sds_point f1, const sds_point f2);
  void rebuild_cut_eaves();

 private:
  owned_selection cut_;
};
