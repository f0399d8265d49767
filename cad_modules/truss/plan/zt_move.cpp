// Moving truss lines.
#include "zt_move.h"

#include "common/module_frame.h"
#include "truss/plan/plan_helpers.h"

void zt_move::run() {
  sds_prompt("\nSelect Trusses to Move...\n");
  owned_selection trusses;
  sds_point from, to;
  if (cancel_fails(select_by_app_groups(trusses, nullptr, "line", {"zt_pi", "zt_ty"})) == RTNORM &&
      get_snapped_point(nullptr, "\nSelect Location to Move From...\n", from) == RTNORM &&
      get_snapped_point(from, "\nSelect Location to Move To...\n", to) == RTNORM)
    move_trusses(trusses.name(), from, to);
  sds_redraw(nullptr, 1);
}

void zt_move::move_trusses(const sds_name trusses, const sds_point from, const sds_point to) {
  owned_selection moved;
  long count = 0;
  sds_sslength(trusses, &count);
  for (long i = 0; i < count; ++i) {
    sds_name truss, found;
    sds_point p, q;
    if (sds_ssname(trusses, i, truss) != RTNORM) continue;
    moved.add(truss);
    if (!line_ends(truss, p, q)) continue;
    for (const sds_real* end : {static_cast<const sds_real*>(p), static_cast<const sds_real*>(q)}) {
      owned_selection touching;
      if (select_touching(touching, end, "line,lwpolyline,text", "zt_marker,zt_eave") != RTNORM) continue;
      for (long k = 0; touching.at(k, found); ++k) moved.add(found);
    }
  }
  sds_point a = {from[0], from[1], from[2]}, b = {to[0], to[1], to[2]};
  if (!moved.empty()) sds_command(RTSTR, "move", RTPICKS, moved.name(), RTSTR, "", RTPOINT, a, RTPOINT, b, 0);
}
