// The construction brace.
#include "zt_con_brace.h"
#include "common/module_frame.h"

#include <cmath>

#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "truss/accessories/plan_drawing.h"

namespace {
constexpr double kConQuarter = 1.5707963267948966;  // 90 degrees
constexpr double kHalfWidthMm = 75;
}  // namespace

zt_con_brace::zt_con_brace() : text_height_base(dimension_text_height()) {}

void zt_con_brace::run_tcb() {
  zt_con_brace command;
  command.run();
  sds_redraw(nullptr, 1);
}

void zt_con_brace::run() {
  if (pick_points() != RTNORM) return;
  int lunits = 2, luprec = 0;
  get_drawing_units(unit_factor, lunits, luprec);
  draw_cross(p1, p2);
  label(p1, p2);
  group_selection(drawn);
}

int zt_con_brace::pick_points() {
  set_sysvar_integer("osmode", 512);
  int status = cancel_fails(sds_getpoint(nullptr, "\nSelect First Point for Construction Brace...", p1));
  set_sysvar_integer("osmode", 128);
  if (status == RTNORM) status = sds_getpoint(p1, "\nSelect Second Point for Construction Brace...", p2);
  set_sysvar_integer("osmode", 0);
  return status;
}

void zt_con_brace::draw_cross(const sds_point a, const sds_point b) {
  const double angle = sds_angle(a, b), w = kHalfWidthMm * unit_factor;
  sds_point l1, r1, l2, r2;
  sds_polar(a, angle + kConQuarter, w, l1);
  sds_polar(a, angle - kConQuarter, w, r1);
  sds_polar(b, angle + kConQuarter, w, l2);
  sds_polar(b, angle - kConQuarter, w, r2);
  sds_name made;
  draw_brace_line(l1, r2, drawn, made);
  draw_brace_line(r1, l2, drawn, made);
}

void zt_con_brace::label(const sds_point a, const sds_point b) {
  const double h = 0.8 * text_height_base, angle = sds_angle(a, b), r = readable_angle(angle);
  sds_point m, web, brace;
  mid_point(a, b, m);
  sds_polar(m, angle + kConQuarter, h, web);
  draw_brace_text(web, h, r, "Web", drawn);
  sds_polar(web, angle - kConQuarter, 2 * h, brace);
  draw_brace_text(brace, h, r, "Brace", drawn);
}
