// Eave lines: the short LINE that continues a truss line from its end out to the roof outline (the
// roof lines), showing the truss's overhang beyond its support; the 3D view and the outriggers read
// overhangs from them. c:tce rebuilds those of picked trusses (Return: every truss line); the
// automatic layout and the outriggers call rebuild_eaves, the job settings and the cut commands
// rebuild_eaves_of_set.
//
// An eave line: from the eave end on the outline to the truss end, on the truss's layer, colour 50,
// with "zt_truss" "1", "zt_sy" the job's system, "zt_eave" "1" and "zt_ty" "eave". The job's truss
// settings give the search length E (field 5) and the shortest eave M (field 9), both millimetres.
#pragma once

#include <string>

#include "host/sds.h"
#include "truss/plan/plan_helpers.h"

class zt_eaves {
 public:
  // c:tce: the picked trusses lose their eave and drop-off lines and get new eaves. A drawing
  // without roof lines is left as it is.
  void run_tce();
  // The eaves of the caller's set of truss lines (the set stays the caller's); nothing happens in a
  // drawing without roof lines. No redraw, no prompt.
  void rebuild_eaves_of_set(const sds_name trusses);
  // The same on an object of its own, then a redraw.
  static void rebuild_eaves(const sds_name trusses);

  // The crossing nearest to A, beyond the shortest eave, of the segment from A away from B (2 to
  // E from A) with the roof lines, each lengthened 5 at both ends; false for none.
  bool eave_search(const sds_point a, const sds_point b, sds_point found) const;

 private:
  void select_outline();
  void build_eaves(const sds_name trusses);
  void make_eave_line(const sds_point end, const sds_point eave_end, const sds_name truss);
  bool near_girder_end(const sds_point p, const sds_name truss) const;
  bool crosses_made_eave(const sds_point a, const sds_point b) const;
  void remove_short_jack(const sds_name truss);

  double factor_ = 1;
  std::string settings_;
  owned_selection roof_lines_, girders_, made_;
};
