// Offsetting truss lines.
#include "zt_offset.h"
#include "common/module_frame.h"

#include <cmath>
#include <string>

#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "truss/plan/plan_helpers.h"
#include "truss/settings/truss_settings.h"

void zt_offset::run() {
  double factor = 1;
  int lunits = 2, luprec = 0;
  read_setting_real(zelttruss::kSettingsSection, "Truss Offset", distance_mm);
  get_drawing_units(factor, lunits, luprec);
  const std::string prompt =
      "\nEnter Distance to Offset Truss...< " + format_real(distance_mm * factor, lunits, luprec) + " >...";
  sds_real typed = 0;
  const int status = cancel_fails(sds_getdist(nullptr, prompt.c_str(), &typed));
  if (status != RTNORM && status != RTNONE) return;
  if (status == RTNORM) distance_mm = typed / factor;
  write_setting_real(zelttruss::kSettingsSection, "Truss Offset", distance_mm);
  for (;;) {
    sds_name truss;
    sds_point pick, side;
    if (sds_entsel("\nSelect Truss to Offset...", truss, pick) != RTNORM) return;
    if (get_snapped_point(pick, "\nSelect Side to Offset Truss...", side) != RTNORM) return;
    sds_redraw(truss, 3);
    offset_truss(truss, side, distance_mm * factor);
  }
}

void zt_offset::offset_truss(const sds_name truss, const sds_point side, double distance) {
  sds_point p, q, middle, foot, target, at = {side[0], side[1], 0};
  if (!line_ends(truss, p, q)) return;
  mid_point(p, q, middle);
  perpendicular_foot(at, p, q, foot);
  owned_selection offset;
  for (const sds_real* end : {static_cast<const sds_real*>(p), static_cast<const sds_real*>(q)}) {
    owned_selection touching;
    sds_name found;
    if (select_touching(touching, end, "", "zt_marker,zt_eave") != RTNORM) continue;
    for (long k = 0; touching.at(k, found); ++k) offset.add(found);
  }
  offset.add(truss);
  sds_polar(middle, sds_angle(foot, at), distance, target);
  sds_command(RTSTR, "copy", RTPICKS, offset.name(), RTSTR, "", RTPOINT, middle, RTPOINT, target, 0);
}
