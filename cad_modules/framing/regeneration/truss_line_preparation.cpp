#include "truss_line_preparation.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cctype>

#include "common/data_records.h"
#include "load_segments.h"
#include "roof_load_transfer.h"

namespace {

std::string truss_type(const load_update_data& data, std::size_t i) { return held_text(data.truss_records[i], 0); }
double truss_level(const load_update_data& data, std::size_t i) { return held_value(data.truss_records[i], 1); }
bool holds(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Moves P away from Q by the length of the first eave that P ends on (within 1 mm) in line with
// Q-P; that eave is used up.
void extend_at_eave(load_update_data& data, sds_point p, const sds_point q) {
  for (auto it = data.eaves.begin(); it != data.eaves.end(); ++it) {
    sds_point a, b;
    segment_ends(*it, a, b);
    if ((sds_distance(a, p) < 1.0 || sds_distance(b, p) < 1.0) && runs_parallel(q, p, a, b)) {
      sds_point moved;
      point_toward(p, q, -sds_distance(a, b), moved);
      p[0] = moved[0];
      p[1] = moved[1];
      data.eaves.erase(it);
      return;
    }
  }
}

// The nearest crossing of S-E with a truncated truss of exactly the same level, or -1.
long find_carrying_truss(const load_update_data& data, const sds_point s, const sds_point e, double level,
                         double& best) {
  best = sds_distance(s, e);
  long carrier = -1;
  for (std::size_t j = 0; j < data.trusses.size(); ++j) {
    const std::string type = truss_type(data, j);
    if ((!holds(type, "TRUNC") && !holds(type, "DUTCH")) || truss_level(data, j) != level) continue;
    sds_point a, b, x;
    segment_ends(data.trusses[j], a, b);
    if (runs_parallel(s, e, a, b)) continue;
    if (segments_meet(s, e, a, b, x) && sds_distance(s, x) < best) {
      best = sds_distance(s, x);
      carrier = static_cast<long>(j);
    }
  }
  return carrier;
}

void add_beam(load_update_data& data, const load_segment& s, double level) {
  data.beams.push_back(s);
  data.beam_levels.push_back(level);
}

// Rebuilds the trusses from the pieces each one is cut into at the positions it is given.
template <typename Positions>
void split_trusses(load_update_data& data, Positions positions_of) {
  std::vector<load_segment> pieces;
  std::vector<std::string> records;
  std::vector<std::vector<load_update_data::analysed_reaction>> analysed;
  std::vector<std::string> labels;
  const bool keeps_analysed = data.truss_analysed.size() == data.trusses.size();
  const bool keeps_labels = data.truss_labels.size() == data.trusses.size();
  for (std::size_t i = 0; i < data.trusses.size(); ++i) {
    sds_point s, e;
    segment_ends(data.trusses[i], s, e);
    const std::size_t added = cut_segment(pieces, s, e, positions_of(i, s, e));
    records.insert(records.end(), added, data.truss_records[i]);
    if (keeps_analysed) analysed.insert(analysed.end(), added, data.truss_analysed[i]);
    if (keeps_labels) labels.insert(labels.end(), added, data.truss_labels[i]);
  }
  data.trusses = std::move(pieces);
  data.truss_records = std::move(records);
  if (keeps_analysed) data.truss_analysed = std::move(analysed);
  if (keeps_labels) data.truss_labels = std::move(labels);
}

void add_crossing(std::vector<double>& positions, const sds_point s, const sds_point e, const sds_point a,
                  const sds_point b) {
  sds_point x;
  if (segments_meet(s, e, a, b, x)) positions.push_back(sds_distance(s, x));
}

}  // namespace

void prepare_truss_lines(load_update_data& data) {
  extend_trusses_to_eaves(data);
  trim_jacks(data);
  add_girders_as_beams(data);
  split_trusses_along_walls(data);
  split_trusses_at_supports(data);
}

void extend_trusses_to_eaves(load_update_data& data) {
  for (load_segment& t : data.trusses) {
    sds_point s, e;
    segment_ends(t, s, e);
    extend_at_eave(data, s, e);
    extend_at_eave(data, e, s);
    t = make_segment(s, e);
  }
}

void trim_jacks(load_update_data& data) {
  for (std::size_t i = 0; i < data.trusses.size(); ++i) {
    const std::string type = truss_type(data, i);
    if (!holds(type, "JACK") && !holds(type, "HIP")) continue;
    sds_point s, e;
    segment_ends(data.trusses[i], s, e);
    double best = 0;
    const long carrier = find_carrying_truss(data, s, e, truss_level(data, i), best);
    if (carrier < 0) continue;
    sds_point end;
    point_toward(s, e, best, end);
    data.trusses[i] = make_segment(s, end);
    const std::size_t j = static_cast<std::size_t>(carrier);
    add_beam(data, data.trusses[j], truss_level(data, j));
  }
}

void add_girders_as_beams(load_update_data& data) {
  for (std::size_t i = 0; i < data.trusses.size(); ++i) {
    if (!holds(upper(truss_type(data, i)), "GIRDER")) continue;
    add_beam(data, data.trusses[i], truss_level(data, i));
    const std::string label = i < data.truss_labels.size() ? data.truss_labels[i] : std::string();
    data.girders.push_back({data.trusses[i], truss_level(data, i), label.empty() ? "girder" : label});
  }
}

namespace {

// The wall ends S-E passes; with `carriers_only`, only of the walls that carry a truss lying along
// them (structural, or a truss support): a truss is cut where it runs along a wall only so that
// the wall takes the piece on it, and a wall that does not carry it (a gable wall the trusses were
// not designed to bear on, broken into frames) must not change the spans its supports take.
void end_positions(const load_update_data& data, const sds_point s, const sds_point e, std::vector<double>& positions,
                   const std::string& record, double level, bool carriers_only) {
  positions.push_back(0);
  positions.push_back(sds_distance(s, e));
  // A floor member comes without a truss record (empty): it is no hip.
  if (!record.empty() && holds(upper(held_text(record, 0)), "HIP")) return;
  const double h = data.max_wall_width * 0.5 + 2.0;
  for (std::size_t j = 0; j < data.walls.size(); ++j) {
    const auto [base, top] = data.wall_levels[j];
    if (wall_kind(data, j) == "N" || !(base + 200 < level && level < top + 200)) continue;
    if (carriers_only && wall_kind(data, j) != "S" && !bears_trusses(data, j)) continue;
    sds_point p1, p2, q1, q2, c1, c2, x;
    segment_ends(data.walls[j], p1, p2);
    point_toward(p1, p2, 3.0, q1);
    point_toward(p2, p1, 3.0, q2);
    const double a = sds_angle(p1, p2);
    cross_line_at(q1, a, h, c1, c2);
    if (segments_meet(s, e, c1, c2, x)) positions.push_back(sds_distance(s, x) - 3.0);
    cross_line_at(q2, a, h, c1, c2);
    if (segments_meet(s, e, c1, c2, x)) positions.push_back(sds_distance(s, x) + 3.0);
  }
}

}  // namespace

void wall_end_positions(const load_update_data& data, const sds_point s, const sds_point e,
                        std::vector<double>& positions, const std::string& record, double level) {
  end_positions(data, s, e, positions, record, level, false);
}

void split_trusses_along_walls(load_update_data& data) {
  split_trusses(data, [&data](std::size_t i, const sds_point s, const sds_point e) {
    std::vector<double> positions;
    end_positions(data, s, e, positions, data.truss_records[i], truss_level(data, i), true);
    return positions;
  });
}

void split_trusses_at_supports(load_update_data& data) {
  split_trusses(data, [&data](std::size_t i, const sds_point s, const sds_point e) {
    const double level = truss_level(data, i);
    std::vector<double> positions;
    // A piece standing along a wall that carries it is that wall's whole: no support shares it.
    if (carried_along_wall(data, s, e, level)) return tributary_boundaries(positions, s, e);
    for (std::size_t j = 0; j < data.beams.size(); ++j) {
      const double b = data.beam_levels[j];
      if (!(b - 100 < level && level < b + 100)) continue;
      sds_point a1, a2;
      segment_ends(data.beams[j], a1, a2);
      add_crossing(positions, s, e, a1, a2);
    }
    for (std::size_t j = 0; j < data.walls.size(); ++j) {
      const auto [base, top] = data.wall_levels[j];
      if (!bears_trusses(data, j) || !(base + 300 < level && level < top + 100)) continue;
      sds_point p1, p2;
      segment_ends(data.walls[j], p1, p2);
      add_crossing(positions, s, e, p1, p2);
    }
    return tributary_boundaries(positions, s, e);
  });
}

void floor_member_wall_crossings(const load_update_data& data, const sds_point s, const sds_point e,
                                 std::vector<double>& positions, double level) {
  for (std::size_t j = 0; j < data.walls.size(); ++j) {
    const double top = data.wall_levels[j].second;
    if (wall_kind(data, j) != "L" || !(top - 200 < level && level < top + 200)) continue;
    sds_point p1, p2;
    segment_ends(data.walls[j], p1, p2);
    add_crossing(positions, s, e, p1, p2);
  }
}
