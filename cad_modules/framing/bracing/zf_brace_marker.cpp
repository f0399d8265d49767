#include "zf_brace_marker.h"

#include <memory>
#include <numbers>

#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"

namespace {

void polar_degrees(const sds_point from, double degrees, double distance, sds_point out) {
  sds_polar(from, degrees_to_radians(degrees), distance, out);
}

}  // namespace

int zf_brace_marker::insert(int mode) {
  t_ = 0;
  get_sysvar_real("dimtxt", t_);
  if (mode != wind_force && mode != racking_resistance) return -5002;
  const bool wind = mode == wind_force;
  sds_point p;
  const char* prompt =
      wind ? "\nSelect Location for Wind Force Marker..." : "\nSelect Location for Racking Resistance Marker...";
  if (cancel_fails(sds_getpoint(nullptr, prompt, p)) != RTNORM) return -5002;
  sds_name set = {0, 0};
  draw_symbol(p, set);
  sds_point at;
  polar_degrees(p, 90, 9 * t_, at);
  add_text(at, t_, "0", (wind ? wind_force_y : resistance_y) + units, set);
  polar_degrees(p, 0, 9 * t_, at);
  add_text(at, t_, "90", (wind ? wind_force_x : resistance_x) + units, set);
  polar_degrees(p, 270, 6 * t_, at);
  add_text(at, 1.25 * t_, "0", wind ? "%%uApplied Wind Force" : "%%uRacking Resistance", set);
  group_selection(set);
  return RTNORM;
}

int zf_brace_marker::draw_symbol(const sds_point p, sds_name set) const {
  resbuf_owner circle(sds_buildlist(RTDXF0, "CIRCLE", 8, kLayer, 10, p, 40, t_, 62, kColour, 0), sds_relrb);
  if (sds_entmake(circle.get()) == RTNORM) add_last_entity_to_selection(set);
  // The upward arrow with its head at b, back to the centre, then the arrow to the right with its
  // head at f.
  sds_point a, b, c, d, e, f, g, h;
  polar_degrees(p, 270, 3 * t_, a);
  polar_degrees(p, 90, 8 * t_, b);
  polar_degrees(b, 250, 2 * t_, c);
  polar_degrees(b, 290, 2 * t_, d);
  polar_degrees(p, 180, 3 * t_, e);
  polar_degrees(p, 0, 8 * t_, f);
  polar_degrees(f, 160, 2 * t_, g);
  polar_degrees(f, 200, 2 * t_, h);
  resbuf_owner arrows(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, kLayer, 90, 12, 10, a, 40, 0.0, 41, 0.0, 10, b, 10, c, 10,
                                    b, 10, d, 10, b, 10, p, 10, e, 10, f, 10, g, 10, f, 10, h, 70, 0, 62, kColour, 0),
                      sds_relrb);
  int rc = sds_entmake(arrows.get());
  if (rc == RTNORM) add_last_entity_to_selection(set);
  return rc;
}

void zf_brace_marker::add_text(const sds_point at, double height, const char* rotation, const std::string& text,
                               sds_name set) const {
  sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, height, RTSTR, rotation, RTSTR, text.c_str(), 0);
  set_last_entity_properties(kLayer, "Continuous", kColour);
  add_last_entity_to_selection(set);
}
