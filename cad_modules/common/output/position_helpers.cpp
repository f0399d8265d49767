// Position thinning, member orientation and segment crossings of the machine-output writers.
#include "position_helpers.h"

#include <algorithm>
#include <cmath>

#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"

namespace machine_output {

namespace {

void thin_sorted(std::vector<double>& values, double previous, double tolerance) {
  std::sort(values.begin(), values.end());
  std::vector<double> kept;
  for (double v : values) {
    if (v - previous > tolerance) kept.push_back(v);
    previous = v;
  }
  values = std::move(kept);
}

}  // namespace

void write_corners(const sds_name member, const sds_point a, const sds_point b, const sds_point c, const sds_point d) {
  set_entity_point(member, a, 10);
  set_entity_point(member, b, 11);
  set_entity_point(member, c, 12);
  set_entity_point(member, d, 13);
}

void sort_drop_close(std::vector<double>& values, double tolerance) { thin_sorted(values, -1000.0, tolerance); }

void sort_drop_within_3(std::vector<double>& values) { thin_sorted(values, 0.0, 3.0); }

void orient_member(const sds_name member, member_axis axis) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const int i = static_cast<int>(axis);
  if (c3[i] < c1[i]) write_corners(member, c3, c4, c1, c2);
}

void orient_member_right(const sds_name member) { orient_member(member, member_axis::x); }

void orient_member_up(const sds_name member) { orient_member(member, member_axis::y); }

void orient_member_top_side(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  if (c2[1] > c1[1]) write_corners(member, c2, c1, c4, c3);
}

void orient_member_handed(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  if ((c1[0] < c2[0] && c3[1] < c1[1]) || (c1[0] > c2[0] && c3[1] > c1[1])) write_corners(member, c3, c4, c1, c2);
}

bool segments_cross(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2, sds_point at) {
  return sds_inters(a1, a2, b1, b2, 1, at) == RTNORM;
}

bool lines_cross(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2, sds_point at) {
  return sds_inters(a1, a2, b1, b2, 0, at) == RTNORM;
}

double edge_coordinate(const sds_point a, const sds_point b, const sds_point x) {
  sds_point behind;
  sds_polar(a, sds_angle(b, a), 1000, behind);
  return sds_distance(behind, x) - 1000;
}

int offset_member_corners(double distance, sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  sds_point m1, m2, m3, m4;
  polar_toward(c1, c3, distance, m1);
  polar_toward(c2, c4, distance, m2);
  polar_toward(c3, m1, distance, m3);
  polar_toward(c4, m2, distance, m4);
  for (int i = 0; i < 3; ++i) c1[i] = m1[i], c2[i] = m2[i], c3[i] = m3[i], c4[i] = m4[i];
  return RTNORM;
}

void polar_toward(const sds_point from, const sds_point toward, double distance, sds_point out) {
  sds_polar(from, sds_angle(from, toward), distance, out);
}

bool inset_side(const sds_name member, double d, sds_point a, sds_point b) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return false;
  polar_toward(c1, c2, d, a);
  polar_toward(c3, c4, d, b);
  return true;
}

void top_plate_fixings(double length, std::vector<double>& out) {
  out.push_back(25);
  out.push_back(length - 25);
  const double span = length - 50;
  const int n = static_cast<int>(std::ceil(span / 600));
  for (int i = 1; n > 1 && i < n; ++i) out.push_back(25 + i * span / n);
}

}  // namespace machine_output
