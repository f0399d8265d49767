// One table maps the six carried loads onto the positions of a wall group or an opening record,
// so the four hand-on rules differ only in the length they spread over and the member's share.
#include "floor_load_distribution.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "load_combinations.h"
#include "load_update_data.h"

namespace {

// Positions of dead, roof live, wind up, wind down, snow and floor live load.
constexpr int kGroupAt[6] = {3, 4, 5, 6, 7, 10};
constexpr int kOpeningAt[6] = {0, 1, 2, 3, 4, 5};
constexpr int kGroupValues = 15;

// The six loads of `record` at `at` with C / spread_m and the member's dead (M0), snow (M2) and
// floor live load (M1) times member_factor added.
void added_loads(const std::string& record, const int at[6], const std::string& member, const std::string& carried,
                 double spread_m, double member_factor, double out[6]) {
  static constexpr int kMemberAt[6] = {0, -1, -1, -1, 2, 1};
  for (int i = 0; i < 6; ++i) {
    out[i] = held_value(record, at[i], held_field::trailing) + held_value(carried, i) / spread_m;
    if (kMemberAt[i] >= 0) out[i] += held_value(member, kMemberAt[i]) * member_factor;
  }
}

std::string group_with(const std::string& group, const std::string& member, const std::string& carried, double spread_m,
                       double member_factor) {
  double loads[6];
  added_loads(group, kGroupAt, member, carried, spread_m, member_factor, loads);
  std::string out;
  for (int n = 0; n < kGroupValues; ++n) {
    const int* hit = std::find(kGroupAt, kGroupAt + 6, n);
    out += hit != kGroupAt + 6 ? six_decimals(loads[hit - kGroupAt]) : kept_value(group, n);
  }
  return out;
}

std::string opening_with(const std::string& record, const std::string& member, const std::string& carried,
                         double spread_m, double member_factor) {
  double loads[6];
  added_loads(record, kOpeningAt, member, carried, spread_m, member_factor, loads);
  std::string out;
  for (double v : loads) out += six_decimals(v);
  return out + held_text(record, 6);
}

}  // namespace

std::string add_wall_to_carried_loads(const std::string& carried, const std::string& group, double h) {
  const double add[6] = {held_value(group, 3, held_field::trailing) + held_value(group, 8, held_field::trailing),
                         held_value(group, 4, held_field::trailing),
                         held_value(group, 5, held_field::trailing),
                         held_value(group, 6, held_field::trailing),
                         held_value(group, 7, held_field::trailing),
                         held_value(group, 10, held_field::trailing)};
  std::string out;
  for (int i = 0; i < 6; ++i) out += six_decimals(held_value(carried, i) + add[i] * h);
  out.pop_back();
  return out;
}

double overlap_fraction(const sds_point p1, const sds_point p2, const sds_point q1, const sds_point q2) {
  const double len = std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
  if (len <= 0) return 0;  // nothing to cover
  // O lies far beyond P1 on the line, so distances from it are positions along P1-P2.
  const double ux = (p1[0] - p2[0]) / len, uy = (p1[1] - p2[1]) / len;
  const double ox = p1[0] + ux * 100000, oy = p1[1] + uy * 100000;
  auto from_o = [&](const sds_point p) { return std::hypot(p[0] - ox, p[1] - oy); };
  const double a1 = std::min(from_o(p1), from_o(p2)), b1 = std::max(from_o(p1), from_o(p2));
  const double a2 = std::min(from_o(q1), from_o(q2)), b2 = std::max(from_o(q1), from_o(q2));
  const double r = (std::min(b1, b2) - std::max(a1, a2)) / (b1 - a1);
  return r >= 1 ? 1 : (r < 0 ? 0 : r);
}

std::string wall_group_with_member_share(const std::string& group, const std::string& member,
                                         const std::string& carried, double piece_length, double wall_length) {
  if (piece_length <= 0 || wall_length <= 0) return group;
  return group_with(group, member, carried, wall_length * 0.001, piece_length / wall_length);
}

std::string wall_group_with_member_loads_along(const std::string& group, const std::string& member,
                                               const std::string& carried, double piece_length) {
  if (piece_length <= 0) return group;
  return group_with(group, member, carried, piece_length * 0.001, 1.0);
}

std::string opening_record_with_member_share(const std::string& record, const std::string& member,
                                             const std::string& carried, double piece_length, double opening_length) {
  if (piece_length <= 0 || opening_length <= 0) return record;
  return opening_with(record, member, carried, opening_length * 0.001, piece_length / opening_length);
}

std::string opening_record_with_member_loads_along(const std::string& record, const std::string& member,
                                                   const std::string& carried, double piece_length) {
  if (piece_length <= 0) return record;
  return opening_with(record, member, carried, piece_length * 0.001, 1.0);
}

std::vector<std::size_t> floor_pieces_top_down(const std::vector<double>& piece_levels,
                                               const std::vector<double>& kept_levels) {
  // Thinning keeps the first level of each close run, so a piece belongs to the highest kept
  // level at or below its own.
  std::vector<std::size_t> order;
  for (std::size_t k = kept_levels.size(); k-- > 0;) {
    const double next = k + 1 < kept_levels.size() ? kept_levels[k + 1] : INFINITY;
    for (std::size_t j = 0; j < piece_levels.size(); ++j)
      if (piece_levels[j] >= kept_levels[k] && piece_levels[j] < next) order.push_back(j);
  }
  return order;
}
