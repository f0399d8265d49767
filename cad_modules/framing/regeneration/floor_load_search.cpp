// Floor member records hold M0 dead, M1 floor live, M2 snow (kN/m), M3 floor level, M4 member
// depth and M5 tributary width; a member bears on the walls below at its underside M3 - M4.
#include "floor_load_search.h"

#include <cmath>
#include <string>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "floor_load_distribution.h"
#include "load_segments.h"
#include "truss_line_preparation.h"

namespace {

struct floor_piece {
  std::size_t index;
  sds_point s, e;
  const std::string& record;
  double level;      // the kept floor level the piece belongs to
  double underside;  // M3 - M4
  double length;
};

double underside_of(const std::string& record) { return held_value(record, 3) - held_value(record, 4); }

template <typename Positions>
void split_members(load_update_data& data, Positions positions_of) {
  std::vector<load_segment> pieces;
  std::vector<std::string> records;
  for (std::size_t j = 0; j < data.floor_members.size(); ++j) {
    sds_point s, e;
    segment_ends(data.floor_members[j], s, e);
    const std::size_t added = cut_segment(pieces, s, e, positions_of(data.floor_records[j], s, e));
    records.insert(records.end(), added, data.floor_records[j]);
  }
  data.floor_members = std::move(pieces);
  data.floor_records = std::move(records);
}

// The kept floor level a member level belongs to: thinning keeps the first of a close run, so
// it is the highest kept level at or below it.
double kept_level_of(double level, const std::vector<double>& kept) {
  double found = level;
  for (double k : kept)
    if (k <= level) found = k;
  return found;
}

bool stands_on(const load_update_data& data, std::size_t k, double floor) {
  const double base = data.wall_levels[k].first;
  return wall_kind(data, k) != "N" && floor - 200 < base && base < floor + 200;
}

// The short line across P1-P2 at its middle.
void cross_line(const load_update_data& data, const sds_point p1, const sds_point p2, sds_point c1, sds_point c2) {
  sds_point m;
  mid_point(p1, p2, m);
  cross_line_at(m, sds_angle(p1, p2), data.max_wall_width * 0.5 + 2.0, c1, c2);
}

// Half the wall's load when another piece of the same floor starts or ends near the crossing:
// two joists meeting or lapping over a wall share it.
double member_junction_share(const load_update_data& data, const std::vector<double>& levels, const floor_piece& p,
                             const sds_point x) {
  const double near = 1.51 * data.max_wall_width;
  for (std::size_t i = 0; i < data.floor_members.size(); ++i) {
    if (i == p.index || levels[i] != p.level) continue;
    sds_point a, b;
    segment_ends(data.floor_members[i], a, b);
    if (sds_distance(a, x) < near || sds_distance(b, x) < near) return 0.5;
  }
  return 1.0;
}

std::string loads_from_crossing_walls(const load_update_data& data, const std::vector<double>& levels,
                                      const floor_piece& p) {
  const double w = held_value(p.record, 5);
  const double k = 0.51 * data.max_wall_width;
  std::string carried = "0 0 0 0 0 0";
  for (std::size_t j = 0; j < data.walls.size(); ++j) {
    if (!stands_on(data, j, p.level)) continue;
    sds_point p1, p2, q1, q2, x;
    segment_ends(data.walls[j], p1, p2);
    point_toward(p2, p1, -k, q2);
    point_toward(p1, q2, -k, q1);
    if (!segments_meet(p.s, p.e, q1, q2, x) || runs_parallel(p.s, p.e, q1, q2)) continue;
    carried = add_wall_to_carried_loads(carried, wall_group(data, j), w * member_junction_share(data, levels, p, x));
  }
  return carried;
}

std::string add_loads_from_walls_along(const load_update_data& data, const floor_piece& p, std::string carried) {
  sds_point c1, c2;
  cross_line(data, p.s, p.e, c1, c2);
  for (std::size_t j = 0; j < data.walls.size(); ++j) {
    if (!stands_on(data, j, p.level)) continue;
    sds_point p1, p2;
    segment_ends(data.walls[j], p1, p2);
    if (!runs_parallel(p1, p2, p.s, p.e) || !segments_meet(p1, p2, c1, c2)) continue;
    const double g = p.length * 0.001 * overlap_fraction(p.s, p.e, p1, p2);
    carried = add_wall_to_carried_loads(carried, wall_group(data, j), g);
  }
  return carried;
}

bool supported_by(const load_update_data& data, std::size_t k, const floor_piece& p) {
  const std::string kind = wall_kind(data, k);
  return (kind == "L" || kind == "S") && std::abs(data.wall_levels[k].second - p.underside) < 100;
}

void load_supporting_walls(load_update_data& data, const floor_piece& p, const std::string& carried) {
  // Every wall crossed receives the full share, then every wall the piece lies along its loads.
  for (std::size_t k = 0; k < data.walls.size(); ++k) {
    sds_point p1, p2;
    segment_ends(data.walls[k], p1, p2);
    if (!supported_by(data, k, p) || !segments_meet(p.s, p.e, p1, p2) || runs_parallel(p.s, p.e, p1, p2)) continue;
    set_wall_group(
        data, k, wall_group_with_member_share(wall_group(data, k), p.record, carried, p.length, sds_distance(p1, p2)));
  }
  for (std::size_t k = 0; k < data.walls.size(); ++k) {
    sds_point p1, p2, c1, c2;
    segment_ends(data.walls[k], p1, p2);
    cross_line(data, p1, p2, c1, c2);
    if (!supported_by(data, k, p) || !segments_meet(p.s, p.e, c1, c2) || runs_parallel(p.s, p.e, c1, c2)) continue;
    set_wall_group(data, k, wall_group_with_member_loads_along(wall_group(data, k), p.record, carried, p.length));
  }
}

void load_openings(load_update_data& data, const floor_piece& p, const std::string& carried) {
  auto level_fits = [&](std::size_t k) { return std::abs(data.opening_levels[k].second - p.underside) < 100; };
  // Only the first opening crossed takes a share, and only the first one lain along its loads.
  for (std::size_t k = 0; k < data.openings.size(); ++k) {
    std::string& o = data.opening_records[k];
    sds_point a, b;
    segment_ends(data.openings[k], a, b);
    const double lo = sds_distance(a, b);
    if (lo <= 0 || held_text(o, 6) != "L" || !level_fits(k) || !segments_meet(p.s, p.e, a, b)) continue;
    o = opening_record_with_member_share(o, p.record, carried, p.length, lo);
    break;
  }
  for (std::size_t k = 0; k < data.openings.size(); ++k) {
    std::string& o = data.opening_records[k];
    sds_point a, b, c1, c2;
    segment_ends(data.openings[k], a, b);
    cross_line(data, a, b, c1, c2);
    if (held_text(o, 6) == "N" || !level_fits(k) || !segments_meet(p.s, p.e, c1, c2)) continue;
    o = opening_record_with_member_loads_along(o, p.record, carried, p.length);
    break;
  }
}

}  // namespace

void split_floor_members_at_wall_ends(load_update_data& data) {
  split_members(data, [&data](const std::string& record, const sds_point s, const sds_point e) {
    std::vector<double> positions;
    wall_end_positions(data, s, e, positions, "", underside_of(record));
    return positions;
  });
}

void split_floor_members_at_supports(load_update_data& data) {
  split_members(data, [&data](const std::string& record, const sds_point s, const sds_point e) {
    std::vector<double> positions;
    floor_member_wall_crossings(data, s, e, positions, underside_of(record));
    return tributary_boundaries(positions, s, e);
  });
}

void distribute_floor_loads(load_update_data& data) {
  split_floor_members_at_wall_ends(data);
  split_floor_members_at_supports(data);
  std::vector<double> member_levels, levels;
  for (const std::string& record : data.floor_records) {
    member_levels.push_back(held_value(record, 3));
    levels.push_back(kept_level_of(member_levels.back(), data.floor_levels));
  }
  for (std::size_t j : floor_pieces_top_down(member_levels, data.floor_levels)) {
    floor_piece p{j,
                  {},
                  {},
                  data.floor_records[j],
                  levels[j],
                  underside_of(data.floor_records[j]),
                  segment_length(data.floor_members[j])};
    segment_ends(data.floor_members[j], p.s, p.e);
    const std::string carried = add_loads_from_walls_along(data, p, loads_from_crossing_walls(data, levels, p));
    load_supporting_walls(data, p, carried);
    load_openings(data, p, carried);
  }
}
