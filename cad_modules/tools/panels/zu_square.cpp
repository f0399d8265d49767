#include "zu_square.h"

#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "tools/panels/panel_trace.h"

using namespace panels;

double zu_square::find_width(const sds_name ent, double factor) {
  double width = 0;
  auto take = [&](const char* app, int field) {
    const kept_record kept = read_kept_record(ent, app, describe_entity(ent, "the member"), record_need::optional);
    if (!kept.present) return false;
    width = kept.number(field, "width", kNotNegative) * factor;
    return true;
  };
  for (const char* app : {"zf_web", "zf_tchord", "zf_bchord"})
    if (take(app, 4)) break;
  take("zf_member", 3);
  take("vd_material", 2);
  take("detail material", 2);
  take("zt_mt", 1);
  take("panel trace", 2);
  return width;
}

void zu_square::square_member(const sds_name trace, double width) {
  corners c;
  if (width <= 0 || !read_corners(trace, c)) return;
  std::string type;
  // Only a trace's corners are its outline; other members keep their shape.
  if (get_entity_string(trace, type, 0) != RTNORM || type != "TRACE") return;
  sds_point m1, m2, g, p;
  get_trace_end_midpoints(trace, m1, m2);
  foot(c.c10, c.c11, c.c13, g);
  const double theta = sds_angle(c.c10, g), pi = 3.14159265358979323846;
  sds_polar(m1, theta + pi, width / 2, p);
  write_corner(trace, p, 10);
  sds_polar(m1, theta, width / 2, p);
  write_corner(trace, p, 11);
  sds_polar(m2, theta + pi, width / 2, p);
  write_corner(trace, p, 12);
  sds_polar(m2, theta, width / 2, p);
  write_corner(trace, p, 13);
}

void zu_square::run_ps() {
  sds_printf("\nSelect Members to Re-square...\n");
  sds_name ss;
  if (cancel_fails(sds_ssget(nullptr, nullptr, nullptr, nullptr, ss)) != RTNORM) return;
  double factor = 1;
  int lunits = 2, luprec = 4;
  get_drawing_units(factor, lunits, luprec);
  long n = 0;
  sds_sslength(ss, &n);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(ss, i, ent) == RTNORM) square_member(ent, find_width(ent, factor));
  }
  sds_ssfree(ss);
  sds_redraw(nullptr, 1);
}
