#include "girder_loads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "load_combinations.h"
#include "load_segments.h"

namespace {

using loads5 = std::array<double, 5>;

struct girder_support {
  double at = 0;  // along the girder from its start, mm
  std::size_t wall = 0;
  loads5 reaction{};
  loads5 unkept{};  // the part of `reaction` from carried trusses that kept no reactions
};

// A level test of the roof transfer: above the middle of the wall and less than 100 over its top.
bool bears_at(double base, double top, double level) { return (base + top) / 2 < level && level < top + 100; }

// The load-bearing walls the girder's line crosses at its level, in order along it.
std::vector<girder_support> supports_of(const load_update_data& data, const load_update_data::girder& g) {
  std::vector<girder_support> out;
  sds_point a, b;
  segment_ends(g.line, a, b);
  for (std::size_t j = 0; j < data.walls.size(); ++j) {
    const auto [base, top] = data.wall_levels[j];
    // A wall with a truss span entered on it keeps the loads of that span, as under any truss.
    if (!bears_trusses(data, j) || !bears_at(base, top, g.level) ||
        held_value(wall_group(data, j), 0, held_field::trailing) != 0)
      continue;
    sds_point p1, p2, x;
    segment_ends(data.walls[j], p1, p2);
    if (segments_meet(a, b, p1, p2, x)) out.push_back({sds_distance(a, x), j, {}, {}});
  }
  std::sort(out.begin(), out.end(), [](const girder_support& l, const girder_support& r) { return l.at < r.at; });
  return out;
}

// A load at t on the girder goes to the supports either side by the lever rule; beyond the last
// support on a side it goes whole to the nearest. `unkept`: of a truss that kept no reactions.
void share_out(std::vector<girder_support>& supports, double t, const loads5& load, bool unkept) {
  const auto add = [unkept](girder_support& s, const loads5& l, double f) {
    for (int k = 0; k < 5; ++k) {
      s.reaction[k] += l[k] * f;
      if (unkept) s.unkept[k] += l[k] * f;
    }
  };
  std::size_t right = 0;
  while (right < supports.size() && supports[right].at < t) ++right;
  if (right == 0 || right == supports.size()) {
    add(supports[right == 0 ? 0 : supports.size() - 1], load, 1);
    return;
  }
  girder_support &l = supports[right - 1], &r = supports[right];
  const double span = r.at - l.at, f = span > 0 ? (t - l.at) / span : 0.5;
  add(l, load, 1 - f);
  add(r, load, f);
}

// The trusses that stand on the girder: every piece (not a girder) of its level that crosses it.
void gather_carried(const load_update_data& data, const load_update_data::girder& g,
                    std::vector<girder_support>& supports, loads5& total) {
  sds_point a, b;
  segment_ends(g.line, a, b);
  for (std::size_t i = 0; i < data.trusses.size(); ++i) {
    const std::string& record = data.truss_records[i];
    const double level = held_value(record, 1);
    if (upper(held_text(record, 0)).find("GIRDER") != std::string::npos ||
        !(g.level - 100 < level && level < g.level + 100))
      continue;
    sds_point s, e, x;
    segment_ends(data.trusses[i], s, e);
    if (!segments_meet(s, e, a, b, x)) continue;
    loads5 load;
    const double length = sds_distance(s, e) * 0.001;
    for (int k = 0; k < 5; ++k) total[k] += load[k] = held_value(record, k + 2) * length;
    share_out(supports, sds_distance(a, x), load, i >= data.truss_analysed.size() || data.truss_analysed[i].empty());
  }
}

// The reactions the girder's analysis kept, where it kept one at its support over the wall (within
// reach of where its line crosses it), else nullptr: its model holds the trusses it carries that
// kept theirs, so the wall's line loads take that reaction with the girder's own crossing, not
// those trusses' shares too.
const std::vector<load_update_data::analysed_reaction>* kept_at_support(const load_update_data& data,
                                                                        const load_update_data::girder& g,
                                                                        const girder_support& s) {
  sds_point a, b;
  segment_ends(g.line, a, b);
  const double length = sds_distance(a, b);
  if (length <= 0) return nullptr;
  const double x = a[0] + (b[0] - a[0]) * s.at / length, y = a[1] + (b[1] - a[1]) * s.at / length;
  const double reach = analysed_support_reach(data);
  for (std::size_t i = 0; i < data.trusses.size() && i < data.truss_analysed.size() && i < data.truss_labels.size();
       ++i) {
    if ((data.truss_labels[i].empty() ? "girder" : data.truss_labels[i]) != g.label ||
        upper(held_text(data.truss_records[i], 0)).find("GIRDER") == std::string::npos)
      continue;
    for (const load_update_data::analysed_reaction& r : data.truss_analysed[i])
      if (std::hypot(r.x - x, r.y - y) <= reach) return &data.truss_analysed[i];
  }
  return nullptr;
}

// The wall's line loads take the carried trusses' shares for each load the girder's model does
// not hold them in: where it kept no reaction there, every load; where it did, those of trusses
// that kept none (and of a load the girder kept none of). The stud under the end takes the same
// (`load_walls_crossing`).
void add_to_wall(load_update_data& data, const girder_support& s,
                 const std::vector<load_update_data::analysed_reaction>* kept) {
  sds_point p1, p2;
  segment_ends(data.walls[s.wall], p1, p2);
  const double length = sds_distance(p1, p2) * 0.001;
  const std::string g = wall_group(data, s.wall);
  const std::array<bool, 5> held = kept ? kinds_kept(*kept) : std::array<bool, 5>{};
  std::string out = kept_values(g, 0, 2);
  for (int k = 0; k < 5; ++k) {
    const double carried = held[k] ? s.unkept[k] : s.reaction[k];
    out += six_decimals(held_value(g, k + 3, held_field::trailing) + (length > 0 ? carried / length : 0));
  }
  set_wall_group(data, s.wall, out + kept_values(g, 8, 14));
  loads5& end = data.girder_end_reactions[s.wall];
  loads5& unkept = data.girder_end_unkept[s.wall];
  for (int k = 0; k < 5; ++k) {
    end[k] += s.reaction[k];
    unkept[k] += s.unkept[k];
  }
  // What the stud under the end carries, where the girder's model gives it none.
  loads5& heaviest = data.truss_reactions[s.wall];
  for (int k = 0; k < 5; ++k)
    if (!held[k]) heaviest[k] = std::max(heaviest[k], end[k]);
}

// The girder's end on an opening of the wall: a point load on its head where it lands.
void add_to_opening(load_update_data& data, const load_update_data::girder& g, const girder_support& s) {
  sds_point ga, gb;
  segment_ends(g.line, ga, gb);
  for (std::size_t k = 0; k < data.openings.size(); ++k) {
    if (k >= data.opening_walls.size() || data.opening_walls[k] != static_cast<int>(s.wall)) continue;
    sds_point a, b, x;
    segment_ends(data.openings[k], a, b);
    if (!segments_meet(ga, gb, a, b, x)) continue;
    load_update_data::point_load point;
    point.loads[0] = sds_distance(a, x);
    for (int n = 0; n < 5; ++n) point.loads[n + 1] = s.reaction[n];
    point.source = g.label;
    data.opening_points[k].push_back(point);
    return;
  }
}

}  // namespace

void carry_girder_loads(load_update_data& data) {
  data.girder_end_reactions.assign(data.walls.size(), {0, 0, 0, 0, 0});
  data.girder_end_unkept.assign(data.walls.size(), {0, 0, 0, 0, 0});
  for (const load_update_data::girder& g : data.girders) {
    std::vector<girder_support> supports = supports_of(data, g);
    loads5 total{};
    if (supports.empty()) {
      std::vector<girder_support> none(1);
      gather_carried(data, g, none, total);
      if (total[0] + total[1] > 0) {
        sds_prompt(("\nGirder " + g.label + " bears on no load-bearing wall: the " + format_real(total[0], 2, 2) +
                    " kN dead and " + format_real(total[1], 2, 2) +
                    " kN live load of the trusses it carries reach no wall...\n")
                       .c_str());
        fail_command();
      }
      continue;
    }
    gather_carried(data, g, supports, total);
    for (const girder_support& s : supports) {
      if (s.reaction == loads5{}) continue;
      add_to_wall(data, s, kept_at_support(data, g, s));
      add_to_opening(data, g, s);
    }
  }
}
