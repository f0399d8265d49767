#include "wall_display.h"

#include <cmath>
#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "host/sds.h"
#include "roof/geometry/geometry_helpers.h"
#include "roof/model/roof_model.h"

namespace zeltroof {

namespace {

using geometry_helpers::kPi;

// The distance from a point to the segment ab.
double distance_to_segment(const sds_point p, const sds_point a, const sds_point b) {
  double dx = b[0] - a[0], dy = b[1] - a[1];
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / len2 : 0;
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(p[0] - (a[0] + t * dx), p[1] - (a[1] + t * dy));
}

// The line of an exploded polyline nearest the pick point.
bool line_at_pick(const sds_name lines, const sds_point pick, sds_name out) {
  long count = 0;
  if (sds_sslength(lines, &count) != RTNORM) return false;
  double best = 1e300;
  bool found = false;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    sds_point a, b;
    if (sds_ssname(lines, i, ent) != RTNORM || get_member_end_points(ent, a, b) != RTNORM) continue;
    double d = distance_to_segment(pick, a, b);
    if (d < best) {
      best = d;
      out[0] = ent[0];
      out[1] = ent[1];
      found = true;
    }
  }
  return found;
}

// Marks the line the host drew last as the front edge was marked.
void mark_last(const std::string& kind, const sds_name before) {
  sds_name last;
  if (kind.empty() || sds_entlast(last) != RTNORM || (last[0] == before[0] && last[1] == before[1])) return;
  if (kind == "Support") {
    set_xdata_on_last_entity(kSupportLineApp, "1");
    set_xdata_on_last_entity(kTrussApp, "Support_Line");
  } else {
    set_xdata_on_last_entity(kRoofLineApp, "1");
    set_xdata_on_last_entity(kTrussApp, "1");
  }
}

}  // namespace

void zr_show_wall::run_sw() {
  sds_name layer;
  if (sds_tblobjname("LAYER", kOldWallLayer, layer) != RTNORM) {
    run_swa();
    return;
  }
  int flags = 0;
  get_entity_integer(layer, flags, 70);
  set_entity_integer(layer, flags != 0 ? 0 : 1, 70);
  sds_command(RTSTR, "regen", 0);
  sds_redraw(nullptr, 0);
}

void zr_show_wall::run_swa() {
  sds_printf("\nSelect Items to Add to Layer...\n");
  sds_name ss;
  if (cancel_fails(sds_ssget(nullptr, nullptr, nullptr, nullptr, ss)) == RTNORM) {
    long count = 0;
    sds_sslength(ss, &count);
    for (long i = 0; i < count; ++i) {
      sds_name ent;
      if (sds_ssname(ss, i, ent) == RTNORM) set_entity_string(ent, kOldWallLayer, 8);
    }
    sds_ssfree(ss);
  }
  sds_redraw(nullptr, 0);
}

void zr_snapang::run_sn() {
  double angle = 0;
  get_sysvar_real("SNAPANG", angle);
  set_sysvar_real("SNAPANG", angle == 0 ? kPi / 4 : 0);
  set_osmode(33);
  sds_redraw(nullptr, 0);
}

double zr_to_hex::chamfer_leg(double width) { return width * std::tan(kPi / 8) * std::cos(kPi / 4); }

void zr_to_hex::run_sth() {
  sds_name front, side1, side2;
  sds_point front_pick, pick1, pick2;
  if (cancel_fails(sds_entsel("\nSelect Front Edge of Hex...", front, front_pick)) != RTNORM) return;
  if (cancel_fails(sds_entsel("\nSelect First Side Edge of Hex...", side1, pick1)) != RTNORM) return;
  if (cancel_fails(sds_entsel("\nSelect Second Side Edge of Hex...", side2, pick2)) != RTNORM) return;
  std::string kind;
  if (has_xdata(front, kRoofLineApp))
    kind = "Roof";
  else if (has_xdata(front, kSupportLineApp))
    kind = "Support";
  std::string type;
  get_entity_string(front, type, 0);
  if (type == "LWPOLYLINE") {
    sds_name set, lines;
    sds_ssadd(front, nullptr, set);
    sds_ssadd(nullptr, nullptr, lines);
    explode_polylines_to_lines(set, lines);
    bool found = line_at_pick(lines, front_pick, front);
    sds_ssfree(set);
    sds_ssfree(lines);
    if (!found) return;
  }
  sds_point a, b, mid;
  if (get_member_end_points(front, a, b) != RTNORM) return;
  mid_point(a, b, mid);
  double leg = chamfer_leg(std::hypot(b[0] - a[0], b[1] - a[1]));
  set_sysvar_real("CHAMFERA", leg);
  set_sysvar_real("CHAMFERB", leg);
  for (const double* pick : {pick1, pick2}) {
    sds_name before;
    if (sds_entlast(before) != RTNORM) return;
    if (sds_command(RTSTR, "chamfer", RTPOINT, mid, RTPOINT, pick, 0) != RTNORM) return;
    mark_last(kind, before);
  }
  sds_redraw(nullptr, 0);
}

}  // namespace zeltroof
