// The integrity tests between panels: whether each end of a panel touches another panel,
// whether a panel overlaps another, and whether an opening or a brace crosses a joint.
#include <numbers>

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "zf_integrity.h"

namespace {

using command_helpers::copy;

constexpr double kQuarterTurn = std::numbers::pi / 2;

// p moved by d along dir(from->to).
void step(sds_point p, const sds_point from, const sds_point to, double d) {
  sds_point moved;
  sds_polar(p, sds_angle(from, to), d, moved);
  copy(moved, p);
}

// The corner c moved d towards each of its two neighbours a and b.
void inset(const sds_point c, const sds_point a, const sds_point b, double d, sds_point out) {
  copy(c, out);
  step(out, c, a, d);
  step(out, c, b, d);
}

}  // namespace

bool zf_integrity::crosses_long_side(const sds_point from, const sds_point to, const sds_name other,
                                     sds_point hit) const {
  sds_point o1, o2, o3, o4;
  if (get_entity_corners(other, o1, o2, o3, o4) != RTNORM) return false;
  return sds_inters(from, to, o1, o3, 1, hit) == RTNORM || sds_inters(from, to, o2, o4, 1, hit) == RTNORM;
}

void zf_integrity::check_end_touching(const sds_point a, const sds_point b, const sds_point d, const sds_name panel) {
  const double gap = 0.5 * unit_factor_, width = sds_distance(b, d);
  sds_point p1, p2, p3, p4;
  copy(b, p1);
  step(p1, a, b, gap);
  step(p1, d, b, gap);
  copy(d, p2);
  step(p2, a, b, gap);
  step(p2, b, d, gap);
  copy(p1, p3);
  step(p3, b, a, width);
  copy(p2, p4);
  step(p4, b, a, width);
  const double* probes[3][2] = {{p1, p2}, {p1, p3}, {p2, p4}};
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name other;
    if (!panels_.at(i, other) || same_entity(other, panel) || !has_xdata(other, "panel trace")) continue;
    sds_point hit;
    for (const auto& probe : probes)
      if (crosses_long_side(probe[0], probe[1], other, hit)) return;
  }
  mark_mid_point(b, d, 5);
  ++not_touching_;
}

void zf_integrity::check_overlap(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4,
                                 const sds_name panel) {
  const double d = 0.5 * unit_factor_;
  sds_point i1, i2, i3, i4;
  inset(c1, c3, c2, d, i1);
  inset(c2, c4, c1, d, i2);
  inset(c3, c1, c4, d, i3);
  inset(c4, c2, c3, d, i4);
  const double* sides[2][2] = {{i1, i3}, {i2, i4}};
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name other;
    if (!panels_.at(i, other) || same_entity(other, panel) || !has_xdata(other, "panel trace")) continue;
    sds_point hit;
    for (const auto& side : sides) {
      if (!crosses_long_side(side[0], side[1], other, hit)) continue;
      mark_point(hit, 2);
      ++overlapping_;
      return;
    }
  }
}

void zf_integrity::check_across_joins() {
  const double d = unit_factor_;
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name member;
    sds_point s = {0, 0, 0}, e = {0, 0, 0}, s1, e1, s2, e2;
    if (!panels_.at(i, member)) continue;
    get_member_end_points(member, s, e);
    sds_polar(s, sds_angle(s, e) + kQuarterTurn, d, s1);
    sds_polar(e, sds_angle(s1, e) - kQuarterTurn, d, e1);
    sds_polar(s1, sds_angle(s1, e1), d, s2);
    sds_polar(e1, sds_angle(e1, s2), d, e2);
    if (flag(7) && has_xdata(member, "panel opening")) count_crossed_joins(s2, e2, openings_);
    if (flag(8) && has_xdata(member, "panel brace")) count_crossed_joins(s2, e2, braces_);
  }
  add_count("Warning Only...", openings_, " openings found across two panels...\n");
  add_count("Warning Only...", braces_, " braces found across two panels...\n");
}

void zf_integrity::count_crossed_joins(const sds_point from, const sds_point to, int& count) {
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name panel;
    sds_point c1, c2, c3, c4, hit;
    if (!panels_.at(i, panel) || !has_xdata(panel, "panel trace")) continue;
    if (get_entity_corners(panel, c1, c2, c3, c4) != RTNORM) continue;
    if (sds_inters(from, to, c1, c2, 1, hit) == RTNORM || sds_inters(from, to, c3, c4, 1, hit) == RTNORM) {
      mark_point(hit, 32);
      ++count;
      return;
    }
  }
}
