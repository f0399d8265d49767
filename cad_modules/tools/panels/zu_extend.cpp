#include "zu_extend.h"

#include "common/host_sysvars.h"
#include "common/module_frame.h"

using namespace panels;

namespace {

// A point on a trace picked with the nearest-point snap; false without a point or a trace there.
// cancelled says whether the user pressed Escape.
bool pick(const char* prompt, sds_name trace, sds_point at, bool& cancelled) {
  int saved = 0;
  get_sysvar_integer("osmode", saved);
  set_osmode(512);
  const int status = sds_getpoint(nullptr, prompt, at);
  cancelled = status == RTCAN;
  const bool found = status == RTNORM && trace_at(at, trace);
  set_osmode(saved);
  return found;
}

}  // namespace

void zu_extend::run_pe() { zu_extend().run("\nSelect Trace Too Extend Too....", "\nSelect Trace to Extend...."); }
void zu_extend::run_pt() { zu_extend().run("\nSelect Trace As Cutting Edge...", "\nSelect Trace to Cut..."); }

void zu_extend::choose_near_side(const corners& b, const sds_point p, side& near_side, side& far_side) {
  sds_point m1, m2;
  sds_point e1[2], e2[2];
  copy_point(b.c10, e1[0]), copy_point(b.c12, e1[1]), copy_point(b.c11, e2[0]), copy_point(b.c13, e2[1]);
  for (int i = 0; i < 3; ++i) m1[i] = (e1[0][i] + e1[1][i]) / 2, m2[i] = (e2[0][i] + e2[1][i]) / 2;
  const bool second = distance(p, m2) < distance(p, m1);
  copy_point(second ? e2[0] : e1[0], near_side.a), copy_point(second ? e2[1] : e1[1], near_side.b);
  copy_point(second ? e1[0] : e2[0], far_side.a), copy_point(second ? e1[1] : e2[1], far_side.b);
}

zu_extend::end_choice zu_extend::choose_end(const corners& c, const side& n, const side& f, const sds_point p) {
  end_choice e = end_choice::none;
  sds_point x;
  const bool meets = line_intersection(c.c10, c.c12, n.a, n.b, x) && line_intersection(c.c11, c.c13, n.a, n.b, x);
  if (meets) e = distance(p, c.c12) >= distance(p, c.c10) ? end_choice::start : end_choice::finish;
  if (segment_intersection(p, c.c12, n.a, n.b) && segment_intersection(p, c.c12, f.a, f.b)) e = end_choice::finish;
  if (segment_intersection(p, c.c10, n.a, n.b) && segment_intersection(p, c.c10, f.a, f.b)) e = end_choice::start;
  return e;
}

void zu_extend::move_end(const sds_name trace, const corners& c, end_choice end, const side& n, const sds_point p) {
  sds_point a, b, f1, f2;
  if (!line_intersection(n.a, n.b, c.c10, c.c12, a) || !line_intersection(n.a, n.b, c.c11, c.c13, b)) return;
  foot(p, c.c10, c.c12, f1);
  foot(p, c.c11, c.c13, f2);
  if (distance(b, f2) >= distance(a, f1))
    foot(a, c.c11, c.c13, b);
  else
    foot(b, c.c10, c.c12, a);
  // A corner that would meet the opposite one on its edge stays where it is.
  if (end == end_choice::start) {
    if (distance(a, c.c12) > 1.0) write_corner(trace, a, 10);
    if (distance(b, c.c13) > 1.0) write_corner(trace, b, 11);
  } else if (end == end_choice::finish) {
    if (distance(a, c.c10) > 1.0) write_corner(trace, a, 12);
    if (distance(b, c.c11) > 1.0) write_corner(trace, b, 13);
  }
}

void zu_extend::run(const char* boundary_prompt, const char* trace_prompt) {
  sds_name boundary, trace;
  sds_point p;
  bool cancelled = false;
  if (!pick(boundary_prompt, boundary, p, cancelled)) {
    if (cancelled) fail_command();  // the host has said "*Cancel*"
    return;
  }
  sds_redraw(boundary, 3);
  const double factor = unit_factor();
  corners b;
  read_corners(boundary, b);
  // Escape ends the picking: after a trace is moved the command has done its work; before, it fails.
  int moved = 0;
  while (pick(trace_prompt, trace, p, cancelled)) {
    side near_side, far_side;
    choose_near_side(b, p, near_side, far_side);
    corners c;
    if (!read_corners(trace, c)) continue;
    const end_choice end = choose_end(c, near_side, far_side, p);
    move_end(trace, c, end, near_side, p);
    ++moved;
    if (end == end_choice::start) adjust_raked_start(trace, factor);
    if (end == end_choice::finish) adjust_raked_finish(trace, factor);
  }
  // Escaped before anything moved, the panels' status stays as it was.
  if (cancelled && moved == 0)
    fail_command();
  else
    reset_panel_status();
  sds_redraw(nullptr, 1);
}
