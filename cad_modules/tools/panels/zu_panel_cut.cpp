#include "zu_panel_cut.h"

#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "tools/panels/panel_trace.h"

using namespace panels;

namespace {

// Lengths closer than this to each other are one length: a cut computed at a corner lands a few
// units of the last place beside it, which must not leave a panel of no length behind.
double length_tolerance(const corners& c) { return 1e-9 * (1 + distance(c.c10, c.c12) + distance(c.c11, c.c13)); }

// A cut point that lies on one of the panel's ends is that end's corner.
void snap_to_corner(sds_point p, const sds_point start, const sds_point finish, double tolerance) {
  if (distance(p, start) <= tolerance) copy_point(start, p);
  if (distance(p, finish) <= tolerance) copy_point(finish, p);
}

void erase_if_empty(const sds_name piece, double tolerance) {
  corners c;
  if (read_corners(piece, c) && distance(c.c10, c.c12) <= tolerance && distance(c.c11, c.c13) <= tolerance)
    sds_entdel(piece);
}

bool is_trace(const sds_name ent) {
  std::string type;
  get_entity_string(ent, type, 0);
  return type == "TRACE";
}

}  // namespace

bool zu_panel_cut::cut(const sds_name trace, const sds_point k, double factor) {
  corners c;
  if (!read_corners(trace, c)) return false;
  sds_point s, f, foot_point, c1, c2;
  get_trace_end_midpoints(trace, s, f);
  foot(k, s, f, foot_point);
  // A break point on the centre line gives no direction for the cut line.
  if (distance(k, foot_point) < 1e-9) return false;
  if (!line_intersection(c.c10, c.c12, k, foot_point, c1) || !line_intersection(c.c11, c.c13, c1, foot_point, c2))
    return false;
  const double tolerance = length_tolerance(c);
  snap_to_corner(c1, c.c10, c.c12, tolerance);
  snap_to_corner(c2, c.c11, c.c13, tolerance);
  int ortho = 0;
  get_sysvar_integer("orthomode", ortho);
  set_sysvar_integer("orthomode", 0);
  write_corner(trace, c1, 12);
  write_corner(trace, c2, 13);
  sds_command(RTSTR, "copy", RTENAME, trace, RTSTR, "", RTPOINT, c.c10, RTPOINT, c1, 0);
  sds_name piece;
  const bool copied = sds_entlast(piece) == RTNORM && !(piece[0] == trace[0] && piece[1] == trace[1]);
  set_sysvar_integer("orthomode", ortho);
  if (!copied) return false;
  // The copy was moved along edge 1; its start lies on the cut only where the old start end was
  // square, so a mitred or skewed start would overlap the first piece.
  write_corner(piece, c1, 10);
  write_corner(piece, c2, 11);
  write_corner(piece, c.c12, 12);
  write_corner(piece, c.c13, 13);
  adjust_raked_split(trace, piece, factor);
  erase_if_empty(trace, tolerance);
  erase_if_empty(piece, tolerance);
  // Given twice, the panel's record is refused naming the panel, not one copy rewritten.
  std::string record =
      read_kept_record(piece, "panel code", describe_entity(piece, "the panel"), record_need::optional).text;
  if (!record.empty()) {
    set_record_field(record, "??", 5);
    set_record_field(record, "??", 6);
    set_xdata_text(piece, "panel code", record);
  }
  return true;
}

void zu_panel_cut::run_pc() {
  set_sysvar_integer("copymode", 1);
  sds_name trace;
  sds_point pick, k;
  if (cancel_fails(sds_entsel("\nSelect Panel to Cut...", trace, pick)) != RTNORM) return;
  if (!is_trace(trace)) {
    sds_printf("\nSorry...This Command Only Works on Trace Type Entities...\n");
    return fail_command();
  }
  sds_redraw(trace, 3);
  set_osmode(33);
  const int status = cancel_fails(sds_getpoint(nullptr, "\nSelect Location to Break Panel...", k));
  set_osmode(0);
  if (status != RTNORM) return;
  if (!cut(trace, k, unit_factor())) {
    sds_printf("\nSorry...Pick the Break Point off the Centre Line of the Panel...\n");
    return fail_command();
  }
  reset_panel_status();
  sds_redraw(nullptr, 1);
}

void zu_panel_join::join(const sds_name a, const sds_name b, double factor) {
  corners ca, cb;
  if (!read_corners(a, ca) || !read_corners(b, cb)) return;
  const bool a_finish = distance(ca.c12, cb.c10) < distance(ca.c10, cb.c10);
  const bool b_start = distance(ca.c10, cb.c12) < distance(ca.c10, cb.c10);
  sds_entdel(b);
  const double* t1 = b_start ? cb.c10 : cb.c12;
  const double* t2 = b_start ? cb.c11 : cb.c13;
  sds_point e1, e2;
  if (!line_intersection(ca.c10, ca.c12, t1, t2, e1) || !line_intersection(ca.c11, ca.c13, t1, t2, e2)) return;
  write_corner(a, e1, a_finish ? 12 : 10);
  write_corner(a, e2, a_finish ? 13 : 11);
  if (a_finish)
    adjust_raked_finish(a, factor);
  else
    adjust_raked_start(a, factor);
}

void zu_panel_join::run_pj() {
  sds_name first, second, a, b;
  sds_point pa, pb;
  if (cancel_fails(sds_entsel("\nSelect First Item to Join...", first, pa)) != RTNORM) return;
  sds_redraw(first, 3);
  if (cancel_fails(sds_entsel("\nSelect Item to Join Too...", second, pb)) != RTNORM) return;
  if (!trace_at(pa, a) || !trace_at(pb, b)) return;
  sds_redraw(a, 3);
  sds_redraw(b, 3);
  sds_point sa, fa, sb, fb;
  get_trace_end_midpoints(a, sa, fa);
  get_trace_end_midpoints(b, sb, fb);
  if (!angles_parallel_whole(sds_angle(sa, fa), sds_angle(sb, fb))) {
    sds_printf("Sorry...Items are NOT Parrallel...\n");
    return;
  }
  join(a, b, unit_factor());
  reset_panel_status();
  sds_redraw(nullptr, 1);
}
