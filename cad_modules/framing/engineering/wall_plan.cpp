#include "wall_plan.h"

#include <cmath>
#include <cstring>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "framing/settings/wall_system_file.h"

std::size_t wall_plan::index_of(const sds_name ent) const {
  for (std::size_t k = 0; k < names.size(); ++k)
    if (names[k].first == ent[0] && names[k].second == ent[1]) return k;
  return walls.size();
}

wall_plan read_wall_plan(const std::vector<std::pair<long, long>>& entities, double units_per_mm) {
  wall_plan plan;
  for (const auto& [a, b] : entities) {
    sds_name ent = {a, b};
    std::string trace;
    sds_point c[4], s, e;
    if (!get_xdata_text(ent, trace, 1000, "panel trace")) continue;
    if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM || get_member_end_points(ent, s, e) != RTNORM)
      continue;
    wall_ends::wall w;
    w.start = {s[0], s[1]};
    w.end = {e[0], e[1]};
    w.drafted = sds_distance(c[0], c[1]);
    w.actual = text_to_real(get_record_field(trace, 3)) * units_per_mm;
    if (sds_resbuf* list = sds_entget(ent)) {
      for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == 5 && rb->resval.rstring) w.key = rb->resval.rstring;
      sds_relrb(list);
    }
    plan.walls.push_back(w);
    plan.names.emplace_back(a, b);
  }
  for (const auto& [a, b] : entities) {
    sds_name ent = {a, b};
    std::string record;
    sds_point s, e, middle;
    if (!get_xdata_text(ent, record, 1000, "panel opening")) continue;
    if (get_trace_centre_line(ent, s, e, middle) != RTNORM) continue;
    for (std::size_t k = 0; k < plan.walls.size(); ++k) {
      sds_name wall = {plan.names[k].first, plan.names[k].second};
      sds_point c[4], q;
      if (get_entity_corners(wall, c[0], c[1], c[2], c[3]) != RTNORM) continue;
      std::memcpy(q, middle, sizeof(sds_point));
      if (is_point_inside_quad(c[0], c[1], c[3], c[2], q) != 1) continue;
      wall_ends::wall& w = plan.walls[k];
      const double dx = w.end.x - w.start.x, dy = w.end.y - w.start.y, l = std::hypot(dx, dy);
      if (!(l > 0)) break;
      auto along = [&](const sds_point p) { return ((p[0] - w.start.x) * dx + (p[1] - w.start.y) * dy) / l; };
      w.openings.emplace_back(along(s), along(e));
      break;
    }
  }
  return plan;
}

std::string stud_member_text(const std::string& line, const std::string& material) {
  // Both found past the line's first six characters (an empty material is found at 0: never).
  auto after_keyword = [&](const std::string& text) {
    const std::size_t at = line.find(text);
    return at != std::string::npos && at >= 6 ? at : std::string::npos;
  };
  const std::size_t at = after_keyword("STUD");
  if (line.compare(0, 3, "MAT") != 0 || at == std::string::npos || after_keyword(material) == std::string::npos)
    return {};
  return line.substr(at);
}

frame_extent wall_frame_extent(const wall_plan& plan, const sds_name panel, double units_per_mm) {
  frame_extent out;
  std::string trace, material;
  get_xdata_text(panel, trace, 1000, "panel trace");
  get_xdata_text(panel, material, 1000, "panel material");
  double stud = 0, minimum = 0;
  bool have_stud = false;
  for (const std::string& line : wall_system_records(get_record_field(trace, 0))) {
    if (line.compare(0, 14, "BUILD_SETTINGS") == 0) minimum = text_to_real(get_record_field(line, 21));
    if (const std::string text = stud_member_text(line, get_record_field(material, 6)); !have_stud && !text.empty()) {
      stud = text_to_real(get_record_field(text, 2)) * units_per_mm;
      have_stud = true;
    }
  }
  const std::size_t self = plan.index_of(panel);
  const double reach = 10 * units_per_mm;
  out.start_clearance =
      wall_ends::end_clearance(plan.walls, self, true, stud, reach, minimum * units_per_mm) / units_per_mm;
  out.end_clearance =
      wall_ends::end_clearance(plan.walls, self, false, stud, reach, minimum * units_per_mm) / units_per_mm;
  out.length = get_member_length(panel) / units_per_mm - out.start_clearance - out.end_clearance;
  return out;
}
