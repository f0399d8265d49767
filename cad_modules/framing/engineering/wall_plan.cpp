#include "wall_plan.h"

#include <cmath>
#include <cstring>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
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
    sds_point c[4], s, e;
    const kept_record trace =
        read_kept_record(ent, "panel trace", describe_entity(ent, "the wall"), record_need::optional);
    if (!trace.present) continue;
    if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM || get_member_end_points(ent, s, e) != RTNORM)
      continue;
    wall_ends::wall w;
    w.start = {s[0], s[1]};
    w.end = {e[0], e[1]};
    w.drafted = sds_distance(c[0], c[1]);
    w.actual = trace.number(3, "width", kNotNegative) * units_per_mm;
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
    sds_point s, e, middle;
    if (!read_kept_record(ent, "panel opening", describe_entity(ent, "the opening"), record_need::optional).present)
      continue;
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
  const std::string wall = describe_entity(panel, "the wall");
  const kept_record trace = read_kept_record(panel, "panel trace", wall, record_need::optional);
  const kept_record material = read_kept_record(panel, "panel material", wall, record_need::optional);
  double stud = 0, minimum = 0;
  bool have_stud = false;
  // The system's numbers are read whole, a refusal naming the file and the line.
  const std::string system = trace.present ? trace.field(0, "system") : std::string();
  std::string path, error;
  wall_system_path(system, path, error);
  const std::vector<std::string> lines = wall_system_records(system);
  const std::string stud_name = material.present ? material.field(6, "stud") : std::string();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const library_record record{path, i + 1, line};
    // A settings line written before the least end clearance was kept (the import's) has none: 0.
    if (line.compare(0, 14, "BUILD_SETTINGS") == 0 && record_field_count(line) > 21)
      minimum = require_number(record, 21, kNotNegative);
    if (const std::string text = stud_member_text(line, stud_name); !have_stud && !text.empty()) {
      // The member's width, field 2 of its text (which begins at its kind's field of the line).
      const int kind_field = record_field_count(line.substr(0, line.size() - text.size()));
      stud = require_number(record, kind_field + 2, kNotNegative) * units_per_mm;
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
