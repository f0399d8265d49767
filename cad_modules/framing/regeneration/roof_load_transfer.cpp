// Truss records hold R0 type, R1 bearing level, R2 dead, R3 roof live, R4 wind up, R5 wind down,
// R6 snow, R7 pitch and R8 rise; the loads land on G3 to G7 of a wall group and O0 to O4 of an
// opening record in that order.
#include "roof_load_transfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_helpers.h"
#include "floor_load_distribution.h"
#include "girder_loads.h"
#include "load_combinations.h"
#include "load_segments.h"

namespace {

struct truss_piece {
  sds_point s, e;
  const std::string& record;
  double level;
};

truss_piece piece_at(const load_update_data& data, std::size_t i) {
  truss_piece p{{}, {}, data.truss_records[i], held_value(data.truss_records[i], 1)};
  segment_ends(data.trusses[i], p.s, p.e);
  return p;
}

double r(const truss_piece& p, int n) { return held_value(p.record, n); }
bool is_girder(const truss_piece& p) { return upper(held_text(p.record, 0)).find("GIRDER") != std::string::npos; }

// A roof level test: above the middle of the wall (or opening) and less than 100 over its top.
bool bears_on(double base, double top, double level) { return (base + top) / 2 < level && level < top + 100; }

bool takes_roof_loads(const load_update_data& data, std::size_t j, double level) {
  return held_value(wall_group(data, j), 0, held_field::trailing) == 0 &&
         bears_on(data.wall_levels[j].first, data.wall_levels[j].second, level);
}
bool takes_roof_loads(const load_update_data& data, std::size_t j, const truss_piece& p) {
  return takes_roof_loads(data, j, p.level);
}

// The group with rise and pitch at least the piece's, and G3 to G7 from the piece's loads.
std::string group_with_roof_loads(const std::string& g, const truss_piece& p, const double loads[5]) {
  std::string out = kept_value(g, 0) + six_decimals(std::max(held_value(g, 1, held_field::trailing), r(p, 8))) +
                    six_decimals(std::max(held_value(g, 2, held_field::trailing), r(p, 7)));
  for (int k = 0; k < 5; ++k) out += six_decimals(loads[k]);
  return out + kept_values(g, 8, 14);
}

// The opening record with the piece's loads times f added to O0 to O4; O5 keeps the floor live
// load the wall's entered joist span gave it.
std::string opening_with_roof_share(const std::string& o, const truss_piece& p, double f) {
  std::string out;
  for (int k = 0; k < 5; ++k) out += six_decimals(held_value(o, k) + r(p, k + 2) * f);
  return out + kept_value(o, 5) + held_text(o, 6);
}

void merge_truss_loads_max(load_update_data& data, std::size_t j, const truss_piece& p) {
  const std::string g = wall_group(data, j);
  double loads[5];
  for (int k = 0; k < 5; ++k) loads[k] = std::max(held_value(g, k + 3, held_field::trailing), r(p, k + 2));
  set_wall_group(data, j, group_with_roof_loads(g, p, loads));
}

// Wall j takes the piece's line loads as lying along it: a structural wall or one the trusses bear
// on, at the piece's level, that the piece passes over at its middle.
bool takes_along(const load_update_data& data, std::size_t j, const sds_point s, const sds_point e, double level) {
  if ((wall_kind(data, j) != "S" && !bears_trusses(data, j)) || !takes_roof_loads(data, j, level)) return false;
  sds_point p1, p2, m, c1, c2;
  segment_ends(data.walls[j], p1, p2);
  mid_point(p1, p2, m);
  cross_line_at(m, sds_angle(p1, p2), 0.75 * data.max_wall_width, c1, c2);
  return segments_meet(s, e, c1, c2);
}

void load_parallel_walls(load_update_data& data, const truss_piece& p) {
  for (std::size_t j = 0; j < data.walls.size(); ++j)
    if (takes_along(data, j, p.s, p.e, p.level)) merge_truss_loads_max(data, j, p);
}

// S-E passes one of the short lines across the opening a tenth of its length in from each end.
bool crosses_opening_ends(const load_update_data& data, const sds_point a, const sds_point b, const truss_piece& p,
                          double m) {
  const double t = sds_distance(a, b) * 0.1, angle = sds_angle(a, b), h = data.max_wall_width * m;
  sds_point a1, b1, c1, c2;
  point_toward(a, b, t, a1);
  point_toward(b, a, t, b1);
  cross_line_at(a1, angle, h, c1, c2);
  if (segments_meet(p.s, p.e, c1, c2)) return true;
  cross_line_at(b1, angle, h, c1, c2);
  return segments_meet(p.s, p.e, c1, c2);
}

void load_openings_along_trusses(load_update_data& data, const truss_piece& p) {
  for (std::size_t k = 0; k < data.openings.size(); ++k) {
    std::string& o = data.opening_records[k];
    const auto [lo, hi] = data.opening_levels[k];
    sds_point a, b;
    segment_ends(data.openings[k], a, b);
    if (held_text(o, 6) == "N" || !(lo - 100 < p.level && p.level < hi + 100) || !runs_parallel(p.s, p.e, a, b) ||
        !crosses_opening_ends(data, a, b, p, 2.0))
      continue;
    o = opening_with_roof_share(o, p, overlap_fraction(a, b, p.s, p.e));
  }
}

// Half the load when the piece crosses another load-bearing wall of the same levels whose end
// lies at the crossing: the two walls meet there and share it.
double junction_share(const load_update_data& data, std::size_t j, const truss_piece& p, const sds_point x) {
  for (std::size_t i = 0; i < data.walls.size(); ++i) {
    if (i == j || !bears_trusses(data, i) || !bears_on(data.wall_levels[i].first, data.wall_levels[i].second, p.level))
      continue;
    sds_point q1, q2;
    segment_ends(data.walls[i], q1, q2);
    if (segments_meet(p.s, p.e, q1, q2) && (sds_distance(q1, x) < 1.0 || sds_distance(q2, x) < 1.0)) return 0.5;
  }
  return 1.0;
}

// The reaction the truss's analysis found at the support nearest X, when one lies within reach of
// it (the widest wall, and at least 300 mm: a support is marked on the wall's face or its
// middle), else nullptr.
const std::array<double, 5>* analysed_reaction_at(const load_update_data& data, std::size_t piece, const sds_point x) {
  if (piece >= data.truss_analysed.size()) return nullptr;
  const double reach = analysed_support_reach(data);
  const std::array<double, 5>* found = nullptr;
  double best = reach;
  for (const load_update_data::analysed_reaction& a : data.truss_analysed[piece]) {
    const sds_point at = {a.x, a.y, 0};
    const double d = sds_distance(at, x);
    if (d <= best) {
      best = d;
      found = &a.loads;
    }
  }
  return found;
}

void load_walls_crossing(load_update_data& data, std::size_t piece, const truss_piece& p, double length) {
  for (std::size_t j = 0; j < data.walls.size(); ++j) {
    sds_point p1, p2, x;
    segment_ends(data.walls[j], p1, p2);
    const double lw = sds_distance(p1, p2);
    if (lw <= 0 || !bears_trusses(data, j) || !takes_roof_loads(data, j, p) || !segments_meet(p.s, p.e, p1, p2, x))
      continue;
    const double share = junction_share(data, j, p, x), spread = length * share / lw;
    const std::string g = wall_group(data, j);
    // Under a girder's end its own share adds to what it brings of the trusses it carries.
    const bool girder = is_girder(p) && j < data.girder_end_reactions.size() && j < data.girder_end_unkept.size();
    // Where the truss was analysed, its reaction at this support: the truss's model carried what
    // stands on it (a girder's the trusses it carries, whatever load rule took them), and the
    // share is only what its line load would put there. The stud under it and the wall's line
    // loads (its plates, heads and load groups, the reaction spread over the wall) take that
    // reaction in place of the share, load by load for every load the model kept, so that each
    // says of the truss what its model does (more than the share where it is continuous over an
    // internal support, less at its ends). The carried trusses that kept no reactions are in no
    // model: their shares stay on the girder's kept reaction. A load the model kept none of is the
    // share's.
    const std::array<double, 5>* analysed = analysed_reaction_at(data, piece, x);
    const std::array<bool, 5> held =
        analysed && piece < data.truss_analysed.size() ? kinds_kept(data.truss_analysed[piece]) : std::array<bool, 5>{};
    std::array<double, 5>& reaction = data.truss_reactions[j];
    load_update_data::point_load point;
    point.loads[0] = sds_distance(p1, x);
    point.source = piece < data.truss_labels.size() ? data.truss_labels[piece] : std::string();
    double loads[5];
    for (int k = 0; k < 5; ++k) {
      const double own = r(p, k + 2) * length * 0.001 * share;
      point.loads[k + 1] = held[k] ? (*analysed)[k] * share + (girder ? data.girder_end_unkept[j][k] : 0)
                                   : own + (girder ? data.girder_end_reactions[j][k] : 0);
      reaction[k] = std::max(reaction[k], point.loads[k + 1]);
      loads[k] = held_value(g, k + 3, held_field::trailing) +
                 (held[k] ? (*analysed)[k] * share / (lw * 0.001) : r(p, k + 2) * spread);
    }
    if (j < data.wall_points.size()) data.wall_points[j].push_back(point);
    set_wall_group(data, j, group_with_roof_loads(g, p, loads));
  }
}

void load_crossed_opening(load_update_data& data, std::size_t piece, const truss_piece& p, double length) {
  for (std::size_t k = 0; k < data.openings.size(); ++k) {
    std::string& o = data.opening_records[k];
    const auto [lo, hi] = data.opening_levels[k];
    sds_point a, b;
    segment_ends(data.openings[k], a, b);
    const double lo_len = sds_distance(a, b);
    if (lo_len <= 0 || held_text(o, 6) != "L" || !bears_on(lo, hi, p.level) || !segments_meet(p.s, p.e, a, b)) continue;
    // An opening in a wall the trusses were not designed to bear on carries none of their load.
    const int wall = k < data.opening_walls.size() ? data.opening_walls[k] : -1;
    if (wall >= 0 && !bears_trusses(data, static_cast<std::size_t>(wall))) continue;
    // The truss stands on the head where it crosses it: a point load there, not a line load
    // spread over the opening; where it was analysed, its reaction there.
    sds_point x;
    segments_meet(p.s, p.e, a, b, x);
    load_update_data::point_load point;
    point.loads[0] = sds_distance(a, x);
    const std::array<double, 5>* analysed = analysed_reaction_at(data, piece, x);
    // A girder's end: the trusses it carries are on the head already, named with it; its own
    // share joins them there, or its analysis's reaction stands in their place, so the head that
    // cannot carry the girder names it with its whole reaction.
    load_update_data::point_load* carried = nullptr;
    if (is_girder(p) && piece < data.truss_labels.size()) {
      point.source = data.truss_labels[piece].empty() ? "girder" : data.truss_labels[piece];
      for (load_update_data::point_load& q : data.opening_points[k])
        if (q.source == point.source) carried = &q;
    }
    // As on the wall's studs: the reaction the truss's model kept there for every load it kept,
    // with the shares of the carried trusses no model holds; else the share.
    const std::array<bool, 5> held =
        analysed && piece < data.truss_analysed.size() ? kinds_kept(data.truss_analysed[piece]) : std::array<bool, 5>{};
    const std::array<double, 5>* unkept =
        carried && wall >= 0 && static_cast<std::size_t>(wall) < data.girder_end_unkept.size()
            ? &data.girder_end_unkept[static_cast<std::size_t>(wall)]
            : nullptr;
    for (int n = 0; n < 5; ++n) {
      const double before = carried ? carried->loads[n + 1] : 0;
      point.loads[n + 1] =
          held[n] ? (*analysed)[n] + (unkept ? (*unkept)[n] : 0) : r(p, n + 2) * length * 0.001 + before;
      if (carried) carried->loads[n + 1] = point.loads[n + 1];
    }
    if (carried) return;
    data.opening_points[k].push_back(point);
    return;
  }
}

// A truss's support where two walls meet stands on both frames, whichever runs through the
// corner: each point of a wall that lies over another wall's frame at the same top (across its
// centre line within its half width, with the same reach along it, the wall not parallel, so a
// frame joint keeps each frame's own) is that wall's to hold down too, unless the truss bears on
// it there as well.
void hold_corner_points(load_update_data& data) {
  data.corner_points.assign(data.walls.size(), {});
  if (data.wall_levels.size() != data.walls.size()) return;
  const double reach = 0.75 * data.max_wall_width;
  for (std::size_t i = 0; i < data.walls.size() && i < data.wall_points.size(); ++i) {
    sds_point a1, a2;
    segment_ends(data.walls[i], a1, a2);
    const double li = sds_distance(a1, a2);
    if (li <= 0) continue;
    const double ui[2] = {(a2[0] - a1[0]) / li, (a2[1] - a1[1]) / li};
    for (const load_update_data::point_load& p : data.wall_points[i]) {
      const double x = a1[0] + ui[0] * p.loads[0], y = a1[1] + ui[1] * p.loads[0];
      for (std::size_t j = 0; j < data.walls.size(); ++j) {
        if (j == i || std::fabs(data.wall_levels[j].second - data.wall_levels[i].second) >= 100) continue;
        sds_point b1, b2;
        segment_ends(data.walls[j], b1, b2);
        const double lj = sds_distance(b1, b2);
        if (lj <= 0) continue;
        const double uj[2] = {(b2[0] - b1[0]) / lj, (b2[1] - b1[1]) / lj};
        if (std::fabs(ui[0] * uj[1] - ui[1] * uj[0]) <= 0.5) continue;
        const double along = (x - b1[0]) * uj[0] + (y - b1[1]) * uj[1];
        const double across = (y - b1[1]) * uj[0] - (x - b1[0]) * uj[1];
        if (std::fabs(across) > reach || along < -reach || along > lj + reach) continue;
        bool own = false;
        if (j < data.wall_points.size() && !p.source.empty())
          for (const load_update_data::point_load& q : data.wall_points[j])
            own = own || (q.source == p.source && std::fabs(q.loads[0] - along) <= reach);
        if (own) continue;
        load_update_data::point_load corner = p;
        corner.loads[0] = along;
        data.corner_points[j].push_back(corner);
      }
    }
  }
}

// A truss a wall carries along its top plate (a gable truss on its end wall, where that wall is a
// support of it) is that wall's line load, but its analysis kept its reactions at its own
// supports: the uplift there (at a corner, over a short frame) pulls on the tie-downs of every
// frame the support stands over at the truss's level (within three quarters of the widest wall of
// its centre line and past its ends), whichever of them runs through, as a corner point: nothing
// else of those frames takes it, as the carrying wall's line load holds it down and up already.
void hold_carried_supports(load_update_data& data) {
  if (data.wall_levels.size() != data.walls.size() || data.corner_points.size() != data.walls.size()) return;
  const double reach = 0.75 * data.max_wall_width;
  for (std::size_t i = 0; i < data.trusses.size() && i < data.truss_analysed.size(); ++i) {
    const truss_piece p = piece_at(data, i);
    if (data.truss_analysed[i].empty() || !carried_along_wall(data, p.s, p.e, p.level)) continue;
    const std::string label = i < data.truss_labels.size() ? data.truss_labels[i] : std::string();
    for (const load_update_data::analysed_reaction& a : data.truss_analysed[i]) {
      for (std::size_t j = 0; j < data.walls.size(); ++j) {
        if (!bears_on(data.wall_levels[j].first, data.wall_levels[j].second, p.level)) continue;
        sds_point b1, b2;
        segment_ends(data.walls[j], b1, b2);
        const double lj = sds_distance(b1, b2);
        if (lj <= 0) continue;
        const double uj[2] = {(b2[0] - b1[0]) / lj, (b2[1] - b1[1]) / lj};
        const double along = (a.x - b1[0]) * uj[0] + (a.y - b1[1]) * uj[1];
        const double across = (a.y - b1[1]) * uj[0] - (a.x - b1[0]) * uj[1];
        if (std::fabs(across) > reach || along < -reach || along > lj + reach) continue;
        // One truss cut into pieces keeps its supports on each: each is held once.
        bool held = false;
        for (const load_update_data::point_load& q : data.corner_points[j])
          held = held || (q.source == label && std::fabs(q.loads[0] - along) < 1);
        if (held) continue;
        load_update_data::point_load corner;
        corner.loads[0] = along;
        for (int k = 0; k < 5; ++k) corner.loads[k + 1] = a.loads[k];
        corner.source = label;
        data.corner_points[j].push_back(corner);
      }
    }
  }
}

}  // namespace

bool carried_along_wall(const load_update_data& data, const sds_point s, const sds_point e, double level) {
  for (std::size_t j = 0; j < data.walls.size(); ++j) {
    sds_point p1, p2;
    segment_ends(data.walls[j], p1, p2);
    if (runs_parallel(s, e, p1, p2) && takes_along(data, j, s, e, level)) return true;
  }
  return false;
}

void transfer_roof_loads(load_update_data& data) {
  data.truss_reactions.assign(data.walls.size(), {0, 0, 0, 0, 0});
  data.opening_points.assign(data.openings.size(), {});
  data.wall_points.assign(data.walls.size(), {});
  load_walls_along_trusses(data);
  carry_girder_loads(data);
  load_crossed_walls(data);
  hold_corner_points(data);
  hold_carried_supports(data);
}

void load_walls_along_trusses(load_update_data& data) {
  for (std::size_t i = 0; i < data.trusses.size(); ++i) {
    const truss_piece p = piece_at(data, i);
    load_parallel_walls(data, p);
    load_openings_along_trusses(data, p);
  }
}

void load_crossed_walls(load_update_data& data) {
  if (data.truss_reactions.size() != data.walls.size()) data.truss_reactions.assign(data.walls.size(), {0, 0, 0, 0, 0});
  if (data.opening_points.size() != data.openings.size()) data.opening_points.assign(data.openings.size(), {});
  if (data.wall_points.size() != data.walls.size()) data.wall_points.assign(data.walls.size(), {});
  for (std::size_t i = 0; i < data.trusses.size(); ++i) {
    const truss_piece p = piece_at(data, i);
    // A piece standing along a wall that carries it (a gable truss's bottom chord on the top
    // plate) bears on that wall alone, not on the walls its ends reach across.
    if (carried_along_wall(data, p.s, p.e, p.level)) continue;
    const double length = segment_length(data.trusses[i]);
    load_walls_crossing(data, i, p, length);
    load_crossed_opening(data, i, p, length);
  }
}
