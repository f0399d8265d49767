// Copying truss lines.
#include "zt_copy.h"
#include "common/module_frame.h"

#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/unit_texts.h"
#include "common/views/view_helpers.h"
#include "truss/plan/plan_helpers.h"

void zt_copy::run() {
  sds_prompt("\nSelect Trusses to Copy...\n");
  owned_selection trusses;
  if (cancel_fails(trusses.select(nullptr, "line", "zt_pi,zt_ty")) != RTNORM) return;
  sds_point from, to;
  if (get_snapped_point(nullptr, "\nSelect Location to Copy From...", from) != RTNORM ||
      get_snapped_point(from, "\nSelect Location to Move To...", to) != RTNORM)
    return;
  sds_redraw(nullptr, 1);
  copy_trusses(trusses.name(), from, to);
}

double zt_copy::copied_height(double height, double pitch, const sds_point p, const sds_point q, const sds_point from,
                              const sds_point to) {
  // The component along P->Q turned +90 degrees: the cross product of the line and the move.
  const double lx = q[0] - p[0], ly = q[1] - p[1], length = std::hypot(lx, ly);
  if (length == 0) return height;
  const double square = (lx * (to[1] - from[1]) - ly * (to[0] - from[0])) / length;
  return height - square * std::tan(degrees_to_radians(pitch));
}

void zt_copy::copy_trusses(const sds_name trusses, const sds_point from, const sds_point to) {
  double factor = 1;
  get_drawing_unit_factor(factor);
  sds_point a = {from[0], from[1], from[2]}, b = {to[0], to[1], to[2]};
  long count = 0;
  sds_sslength(trusses, &count);
  for (long i = 0; i < count; ++i) {
    sds_name truss, copy;
    if (sds_ssname(trusses, i, truss) != RTNORM) continue;
    if (sds_command(RTSTR, "copy", RTENAME, truss, RTSTR, "", RTPOINT, a, RTPOINT, b, 0) != RTNORM ||
        !last_entity(copy) || same_entity(copy, truss))
      continue;
    sds_point p, q;
    const std::string line = describe_entity(copy, "the copied truss line");
    bool has_height = false;
    const double height = read_kept_number(copy, "zt_hi", line, record_need::optional, kNotNegative, &has_height);
    if (!has_height || !line_ends(copy, p, q)) continue;
    const double pitch = read_kept_number(copy, "zt_pi", line, record_need::optional);
    set_xdata_real(copy, "zt_hi", copied_height(height * factor, pitch, p, q, a, b) / factor);
    mark_mid_point(p, q, 2);
    sds_prompt("\nYellow Marker Shows Height Adjusted...\n");
  }
  // What touches the ends of the trusses goes with them, each once.
  owned_selection attached;
  for (int group : {10, 11})
    for (long i = 0; i < count; ++i) {
      sds_name truss, found;
      sds_point p, q;
      owned_selection touching;
      if (sds_ssname(trusses, i, truss) != RTNORM || !line_ends(truss, p, q)) continue;
      if (select_touching(touching, group == 10 ? p : q, "line,lwpolyline", "zt_marker,zt_eave") != RTNORM) continue;
      for (long k = 0; touching.at(k, found); ++k) attached.add(found);
    }
  if (!attached.empty()) sds_command(RTSTR, "copy", RTPICKS, attached.name(), RTSTR, "", RTPOINT, a, RTPOINT, b, 0);
}
