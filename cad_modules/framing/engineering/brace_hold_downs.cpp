#include "brace_hold_downs.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"

double brace_hold_down_value(const std::string& brace_record, const std::string& code, const std::string& brace) {
  const std::string floor = kept_record_of(code, "panel code", brace).field(8, "floor type");
  const int n = floor == "S" ? 10 : floor == "T" ? 11 : 9;
  return kept_record_of(brace_record, "panel brace", brace).number(n, "hold-down value", kNotNegative);
}

double brace_hold_down_capacity(double brace_value, bool has_hold_down_line, double tie_down_capacity) {
  return has_hold_down_line ? std::min(brace_value, tie_down_capacity) : brace_value;
}

double position_along(const sds_point from, const sds_point to, const sds_point p) {
  const double dx = to[0] - from[0], dy = to[1] - from[1], length = std::hypot(dx, dy);
  if (!(length > 0)) return 0;
  return ((p[0] - from[0]) * dx + (p[1] - from[1]) * dy) / length;
}

std::vector<brace_end> panel_brace_ends(const sds_name panel, const std::string& code,
                                        const std::vector<std::string>& brace_handles, double units_per_mm) {
  std::vector<brace_end> ends;
  sds_point q[4];
  if (get_entity_corners(panel, q[0], q[1], q[2], q[3]) != RTNORM || !(units_per_mm > 0)) return ends;
  for (const std::string& handle : brace_handles) {
    sds_name brace;
    std::string record;
    sds_point c[4];
    if (sds_handent(handle.c_str(), brace) != RTNORM) continue;
    const kept_record kept =
        read_kept_record(brace, "panel brace", describe_entity(brace, "the brace"), record_need::optional);
    record = kept.text;
    if (!kept.present || get_entity_corners(brace, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    sds_point m[2];
    mid_point(c[0], c[2], m[0]);
    mid_point(c[1], c[3], m[1]);
    bool inside = false;
    for (sds_point& p : m) inside = inside || is_point_inside_quad(q[0], q[1], q[3], q[2], p) == 1;
    if (!inside) continue;
    sds_point e1, e2;
    get_trace_end_midpoints(brace, e1, e2);
    const double value = brace_hold_down_value(record, code, describe_entity(brace, "the brace"));
    ends.push_back({position_along(q[0], q[2], e1) / units_per_mm, value});
    ends.push_back({position_along(q[0], q[2], e2) / units_per_mm, value});
  }
  return ends;
}

double tie_down_capacity_at(double at, double tie_down_capacity, const std::vector<brace_end>& ends, double reach) {
  double capacity = tie_down_capacity;
  for (const brace_end& e : ends)
    if (std::fabs(e.at - at) <= reach) capacity = std::min(capacity, e.value);
  return capacity;
}
