#include "zu_fillet.h"

#include <cmath>
#include <string>

#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/text/text_functions.h"

using namespace panels;

namespace {

bool pick_panel(const char* prompt, double factor, sds_name ent, sds_point at) {
  return cancel_fails(sds_getpoint(nullptr, prompt, at)) == RTNORM && trace_near(at, 5 * factor, ent);
}

void say_panels_do_not_meet(const char* what) {
  sds_printf("\nSorry...The Panels Are Parallel or of No Length...Nothing to %s...\n", what);
  fail_command();
}

void centre_line(const sds_name ent, sds_point s, sds_point f) { get_trace_end_midpoints(ent, s, f); }

void move_end_to_line(zu_fillet::panel& p, const sds_point t1, const sds_point t2, double factor) {
  corners c;
  if (!read_corners(p.ent, c)) return;
  sds_point r, t, n1, n2;
  if (!line_intersection(c.c10, c.c12, t1, t2, r) || !line_intersection(c.c11, c.c13, t1, t2, t)) return;
  const double m = std::min(distance(p.x1, r), distance(p.x2, t));
  toward(p.x1, r, m, n1);
  toward(p.x2, t, m, n2);
  write_corner(p.ent, n1, p.finish ? 12 : 10);
  write_corner(p.ent, n2, p.finish ? 13 : 11);
  if (p.finish)
    adjust_raked_finish(p.ent, factor);
  else
    adjust_raked_start(p.ent, factor);
}

}  // namespace

bool zu_fillet::prepare(panel& p, const sds_point pick, const sds_name other) {
  corners c;
  if (!read_corners(p.ent, c)) return false;
  sds_point across;
  sds_polar(pick, sds_angle(c.c10, c.c12) + 3.14159265358979323846 / 2, 1.0, across);
  if (!line_intersection(pick, across, c.c10, c.c12, p.x1) || !line_intersection(pick, across, c.c11, c.c13, p.x2))
    return false;
  sds_point s, f, os, of, mid, y;
  centre_line(p.ent, s, f);
  centre_line(other, os, of);
  if (!line_intersection(s, f, os, of, y)) return false;
  mid_point(p.x1, p.x2, mid);
  p.finish = angles_equal(sds_angle(mid, y), sds_angle(s, f), 1);
  return true;
}

void zu_fillet::fit(panel& p, const sds_name other, bool long_edge, double factor) {
  corners o;
  if (!read_corners(other, o)) return;
  sds_point s, f, q1, q2;
  centre_line(p.ent, s, f);
  if (!line_intersection(s, f, o.c10, o.c12, q1) || !line_intersection(s, f, o.c11, o.c13, q2)) return;
  const bool edge1 = long_edge ? distance(p.x1, q2) < distance(p.x1, q1) : distance(p.x1, q2) > distance(p.x1, q1);
  if (edge1)
    move_end_to_line(p, o.c10, o.c12, factor);
  else
    move_end_to_line(p, o.c11, o.c13, factor);
}

void zu_fillet::run_pf() {
  const double factor = unit_factor();
  panel first, second;
  sds_point p1, p2;
  set_osmode(512);
  if (!pick_panel("\nSelect First Wall Panel for Long Edge of Filletting....", factor, first.ent, p1)) return;
  sds_redraw(first.ent, 3);
  const bool picked = pick_panel("\nSelect Second Wall Panel for Short Edge of Filletting....", factor, second.ent, p2);
  set_osmode(0);
  if (!picked) return;
  // Parallel panels, or one of no length, have no meeting point: they are left as they are.
  if (!prepare(first, p1, second.ent) || !prepare(second, p2, first.ent)) return say_panels_do_not_meet("Fillet");
  fit(first, second.ent, true, factor);
  fit(second, first.ent, false, factor);
  reset_panel_status();
  sds_redraw(nullptr, 1);
}

bool mitre::mitre_panels(const sds_name first, const sds_name second, const sds_point r) {
  corners a, b;
  if (!read_corners(first, a) || !read_corners(second, b)) return false;
  sds_point x[4];
  const double* ea[2][2] = {{a.c10, a.c12}, {a.c11, a.c13}};
  const double* eb[2][2] = {{b.c10, b.c12}, {b.c11, b.c13}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      if (!line_intersection(ea[i][0], ea[i][1], eb[j][0], eb[j][1], x[2 * i + j])) return false;
  int inner = -1, outer = -1;
  for (int i = 0; i < 4; ++i) {
    bool nearest = true, farthest = true;
    for (int j = 0; j < 4; ++j)
      if (j != i) {
        nearest = nearest && distance(r, x[i]) < distance(r, x[j]);
        farthest = farthest && distance(r, x[i]) > distance(r, x[j]);
      }
    if (nearest) inner = i;
    if (farthest) outer = i;
  }
  if (inner < 0 || outer < 0) return false;
  for (const auto& [ent, c] : {std::pair<const long*, const corners*>{first, &a}, {second, &b}}) {
    const bool start = distance(r, c->c12) > distance(r, c->c10);
    const double *lo = start ? c->c10 : c->c12, *hi = start ? c->c11 : c->c13;
    const int code_lo = start ? 10 : 12, code_hi = start ? 11 : 13;
    if (distance(r, hi) > distance(r, lo)) {
      write_corner(ent, x[inner], code_lo);
      write_corner(ent, x[outer], code_hi);
    } else {
      write_corner(ent, x[inner], code_hi);
      write_corner(ent, x[outer], code_lo);
    }
  }
  return true;
}

void mitre::run_pm() {
  sds_name first, second;
  sds_point p1, p2;
  if (cancel_fails(sds_entsel("\nSelect First Panel to Mitre...", first, p1)) != RTNORM) return;
  sds_redraw(first, 3);
  if (cancel_fails(sds_entsel("\nSelect Second Panel to Mitre...", second, p2)) != RTNORM) return;
  std::string t1, t2;
  get_entity_string(first, t1, 0);
  get_entity_string(second, t2, 0);
  if (t1 != "TRACE" || t2 != "TRACE") {
    sds_printf("\nSorry...This Command Only Works on Trace Type Entities...\n");
    return fail_command();
  }
  sds_point r;
  mid_point(p1, p2, r);
  if (!mitre_panels(first, second, r)) return say_panels_do_not_meet("Mitre");
  sds_redraw(nullptr, 1);
}
