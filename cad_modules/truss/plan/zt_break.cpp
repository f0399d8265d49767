// Breaking truss lines.
#include "zt_break.h"
#include "common/module_frame.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/views/view_helpers.h"
#include "truss/plan/plan_helpers.h"

namespace {

bool carries_span_end(const sds_name piece) {
  sds_point p, q, span_start, span_end;
  if (!line_ends(piece, p, q)) return true;
  const bool has_start = get_xdata_point(piece, span_start, 1011, "zt_p1");
  const bool has_end = get_xdata_point(piece, span_end, 1011, "zt_p2");
  span_start[2] = span_end[2] = 0;
  for (const sds_real* end : {static_cast<const sds_real*>(p), static_cast<const sds_real*>(q)})
    if ((has_start && sds_distance(end, span_start) == 0) || (has_end && sds_distance(end, span_end) == 0)) return true;
  return false;
}

}  // namespace

void zt_break::run() {
  sds_redraw(nullptr, 1);
  sds_name truss;
  sds_point pick, at;
  if (cancel_fails(sds_entsel("\nSelect a Truss to Break...", truss, pick)) != RTNORM || !has_xdata(truss, "zt_pi"))
    return;
  if (get_snapped_point(nullptr, "\nSelect Location to Break Truss...", at) != RTNORM) return;
  break_truss(truss, at);
}

bool zt_break::break_truss(const sds_name truss, const sds_point at) {
  double text_height = 0;
  get_sysvar_real("dimtxt", text_height);
  sds_name before = {0, 0}, second = {0, 0}, circle;
  last_entity(before);
  sds_point b3 = {at[0], at[1], at[2]};
  if (sds_command(RTSTR, "break", RTENAME, truss, RT3DPOINT, b3, RTPOINT, b3, 0) != RTNORM) return false;
  // A break at an end of the line leaves one piece: the last entity is then not a new one.
  const bool two_pieces = last_entity(second) && !same_entity(second, before) && !same_entity(second, truss);
  sds_name made_before;
  last_entity(made_before);
  if (sds_command(RTSTR, "circle", RT3DPOINT, b3, RTREAL, text_height * 0.5, 0) == RTNORM && last_entity(circle) &&
      !same_entity(circle, made_before)) {
    set_xdata_text(circle, "zt_truss", "1");
    set_xdata_text(circle, "zt_marker", "1");
    set_line_style(circle, "marker", "continuous", 256);
  }
  sds_point p, q;
  if (!carries_span_end(truss) && line_ends(truss, p, q)) mark_mid_point(p, q, 2);
  if (two_pieces && !carries_span_end(second) && line_ends(second, p, q)) mark_mid_point(p, q, 2);
  return true;
}
