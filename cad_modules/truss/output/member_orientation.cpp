// Member orientation and the position services of the truss output writers.
#include "member_orientation.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"

namespace truss_output {

namespace {

std::string type_of(const sds_name member) {
  std::string type;
  get_entity_string(member, type, 0);
  return type;
}

bool read_corners(const sds_name member, sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  return get_entity_corners(member, c1, c2, c3, c4) == RTNORM;
}

bool boxed(const sds_name member) { return has_xdata(member, "zt_boxed"); }

}  // namespace

void swap_member_ends(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (!read_corners(member, c1, c2, c3, c4)) return;
  const std::string type = type_of(member);
  if (type == "TRACE") {
    set_entity_point(member, c3, 10);
    set_entity_point(member, c4, 11);
    set_entity_point(member, c1, 12);
    set_entity_point(member, c2, 13);
  } else if (type == "LINE") {
    // A line's ends are its groups 10 and 11: written as a trace's, both would become its end.
    set_entity_point(member, c3, 10);
    set_entity_point(member, c1, 11);
  }
}

void swap_member_sides(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (type_of(member) != "TRACE" || !read_corners(member, c1, c2, c3, c4)) return;
  set_entity_point(member, c2, 10);
  set_entity_point(member, c1, 11);
  set_entity_point(member, c4, 12);
  set_entity_point(member, c3, 13);
}

void orient_left_to_right(const sds_name member, bool second_above) {
  sds_point c1, c2, c3, c4;
  if (!read_corners(member, c1, c2, c3, c4)) return;
  if (c3[0] < c1[0]) swap_member_ends(member);
  if (!read_corners(member, c1, c2, c3, c4)) return;
  if (second_above ? c2[1] < c1[1] : c2[1] > c1[1]) swap_member_sides(member);
}

void orient_member_outline(const sds_name member) { orient_left_to_right(member, !boxed(member)); }

void orient_right_to_left(const sds_name member, bool second_above) {
  sds_point c1, c2, c3, c4;
  if (!read_corners(member, c1, c2, c3, c4)) return;
  if (c3[0] > c1[0]) swap_member_ends(member);
  if (!read_corners(member, c1, c2, c3, c4)) return;
  if (second_above ? c2[1] < c1[1] : c2[1] > c1[1]) swap_member_sides(member);
}

void orient_member_outline_2(const sds_name member) { orient_right_to_left(member, boxed(member)); }

void orient_member_trace(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (!read_corners(member, c1, c2, c3, c4)) return;
  const bool is_boxed = boxed(member);
  if ((!is_boxed && c3[0] < c1[0]) || (is_boxed && c3[0] > c1[0])) swap_member_ends(member);
  if (!read_corners(member, c1, c2, c3, c4)) return;
  if (c2[1] > c1[1]) swap_member_sides(member);
}

void orient_member_trace_reversed(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (!read_corners(member, c1, c2, c3, c4)) return;
  const bool is_boxed = boxed(member);
  if ((!is_boxed && c3[0] > c1[0]) || (is_boxed && c3[0] < c1[0])) swap_member_ends(member);
  if (!read_corners(member, c1, c2, c3, c4)) return;
  if (c2[1] < c1[1]) swap_member_sides(member);
}

void orient_chord_outline(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (!read_corners(member, c1, c2, c3, c4)) return;
  const bool is_boxed = boxed(member);
  if ((c3[0] < c1[0] && !is_boxed) || (c3[0] > c1[0] && is_boxed)) swap_member_ends(member);
  if (!read_corners(member, c1, c2, c3, c4)) return;
  if (c4[1] > c3[1]) swap_member_sides(member);
}

void spread_positions_along_member(const sds_name member, double start, double length, std::vector<double>& out) {
  const double stretch = std::max(length, 75.0);
  const int n = std::max(1, static_cast<int>(std::ceil(stretch / 75)));
  const double step = stretch / n, member_length = get_member_length(member);
  for (int i = 0; i < n; ++i) {
    double p = start + step / 2 + i * step;
    p = std::max({start + 37, p, 37.0});
    if (p > member_length - 37) p = member_length - 37;
    if (p > start + stretch - 37) p = start + stretch - 37;
    out.push_back(p);
  }
}

}  // namespace truss_output
