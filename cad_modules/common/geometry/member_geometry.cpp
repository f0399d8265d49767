// Member geometry through the host's sds_angle, sds_distance, sds_polar and sds_inters.
#include "member_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"

namespace {

constexpr int kNoCorners = -5002;
constexpr double kQuarter = std::numbers::pi / 2;

void copy_corner_point(const sds_point from, sds_point to) { std::memcpy(to, from, sizeof(sds_point)); }

std::string corner_entity_type(const sds_name ent) {
  std::string type;
  get_entity_string(ent, type, 0);
  return type;
}

// The first four vertices of a lightweight polyline; false when it has fewer.
bool polyline_vertices(const sds_name ent, sds_point v[4]) {
  sds_resbuf* list = sds_entget(ent);
  int n = 0;
  for (sds_resbuf* rb = list; rb && n < 4; rb = rb->rbnext)
    if (rb->restype == 10) copy_corner_point(rb->resval.rpoint, v[n++]);
  sds_relrb(list);
  return n == 4;
}

bool read_corners(const sds_name ent, const std::string& type, sds_point c[4]) {
  if (type == "TRACE")
    return get_entity_point(ent, c[0], 10) == RTNORM && get_entity_point(ent, c[1], 11) == RTNORM &&
           get_entity_point(ent, c[2], 12) == RTNORM && get_entity_point(ent, c[3], 13) == RTNORM;
  if (type == "LINE") {
    if (get_entity_point(ent, c[0], 10) != RTNORM || get_entity_point(ent, c[2], 11) != RTNORM) return false;
    copy_corner_point(c[0], c[1]);
    copy_corner_point(c[2], c[3]);
    return true;
  }
  if (type == "LWPOLYLINE") {
    sds_point v[4];
    if (!polyline_vertices(ent, v)) return false;
    copy_corner_point(v[0], c[0]);
    copy_corner_point(v[1], c[1]);
    copy_corner_point(v[3], c[2]);
    copy_corner_point(v[2], c[3]);
    return true;
  }
  return false;
}

// True when the box of a label centred on q is free of entities.
bool label_box_free(const sds_point q, double angle, double half_length, double half_height) {
  sds_point ends[2], corners[4];
  sds_polar(q, angle, half_length, ends[0]);
  sds_polar(q, angle + std::numbers::pi, half_length, ends[1]);
  sds_polar(ends[0], angle + kQuarter, half_height, corners[0]);
  sds_polar(ends[0], angle - kQuarter, half_height, corners[1]);
  sds_polar(ends[1], angle - kQuarter, half_height, corners[2]);
  sds_polar(ends[1], angle + kQuarter, half_height, corners[3]);
  sds_resbuf* polygon =
      sds_buildlist(RTPOINT, corners[0], RTPOINT, corners[1], RTPOINT, corners[2], RTPOINT, corners[3], 0);
  sds_name found = {0, 0};
  int status = sds_ssget("cp", polygon, nullptr, nullptr, found);
  sds_relrb(polygon);
  long count = 0;
  if (status == RTNORM) {
    sds_sslength(found, &count);
    sds_ssfree(found);
  }
  return count == 0;
}

double readable_degrees(double angle) {
  double degrees = radians_to_degrees(angle);
  return std::cos(angle - std::numbers::pi / 4) < 0 ? degrees + 180 : degrees;
}

}  // namespace

int get_entity_corners(const sds_name ent, sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  sds_point c[4];
  if (!read_corners(ent, corner_entity_type(ent), c)) return kNoCorners;
  copy_corner_point(c[0], c1);
  copy_corner_point(c[1], c2);
  copy_corner_point(c[2], c3);
  copy_corner_point(c[3], c4);
  return RTNORM;
}

int mid_point(const sds_point a, const sds_point b, sds_point out) {
  sds_polar(a, sds_angle(a, b), sds_distance(a, b) / 2, out);
  return RTNORM;
}

int get_trace_end_midpoints(const sds_name ent, sds_point start, sds_point end) {
  sds_point c[4];
  if (read_corners(ent, corner_entity_type(ent), c)) {
    mid_point(c[0], c[1], start);
    mid_point(c[2], c[3], end);
  }
  return RTNORM;
}

int get_member_end_points(const sds_name ent, sds_point start, sds_point end) {
  get_entity_point(ent, start, 10);
  get_entity_point(ent, end, 11);
  std::string type = corner_entity_type(ent);
  if (type == "TRACE" || type == "LWPOLYLINE")
    get_trace_end_midpoints(ent, start, end);
  else if (type == "INSERT")
    copy_corner_point(start, end);
  return RTNORM;
}

int get_trace_centre_line(const sds_name ent, sds_point start, sds_point end, sds_point middle) {
  get_entity_point(ent, start, 10);
  get_entity_point(ent, end, 11);
  sds_point c[4];
  if (corner_entity_type(ent) == "TRACE" && read_corners(ent, "TRACE", c)) {
    mid_point(c[0], c[1], start);
    mid_point(c[2], c[3], end);
  }
  mid_point(start, end, middle);
  return RTNORM;
}

double get_member_length(const sds_name ent) {
  std::string type = corner_entity_type(ent);
  sds_point c[4];
  if (type == "LINE") return read_corners(ent, type, c) ? sds_distance(c[0], c[2]) : 0;
  if ((type != "TRACE" && type != "LWPOLYLINE") || !read_corners(ent, type, c)) return 0;
  if (sds_distance(c[0], c[2]) == 0 && sds_distance(c[1], c[3]) == 0) return 0;
  sds_point s, t, u, v;
  perpendicular_foot(c[0], c[1], c[3], s);
  perpendicular_foot(c[1], c[0], c[2], t);
  perpendicular_foot(c[2], c[1], c[3], u);
  perpendicular_foot(c[3], c[0], c[2], v);
  return std::max({sds_distance(c[3], s), sds_distance(c[1], u), sds_distance(c[2], t), sds_distance(c[0], c[2]),
                   sds_distance(s, u), sds_distance(t, v)});
}

int is_trace_anticlockwise(const sds_name ent) {
  sds_point c[4];
  if (!read_corners(ent, corner_entity_type(ent), c)) return 1;
  double cross = (c[1][0] - c[0][0]) * (c[3][1] - c[0][1]) - (c[1][1] - c[0][1]) * (c[3][0] - c[0][0]);
  return cross >= 0 ? 1 : 0;
}

int is_point_inside_quad(sds_point c1, sds_point c2, sds_point c3, sds_point c4, sds_point p) {
  set_osmode(0);
  for (double* q : {c1, c2, c3, c4, p}) flatten_point(q);
  sds_point m, hit;
  mid_point(c1, c3, m);
  if (round_real(sds_distance(m, p), 6) == 0) return 1;
  const double* sides[4][2] = {{c1, c2}, {c2, c3}, {c3, c4}, {c4, c1}};
  for (const auto& side : sides)
    if (sds_inters(p, m, side[0], side[1], 1, hit) == RTNORM) return 0;
  return 1;
}

void perpendicular_foot(sds_point p, sds_point a, sds_point b, sds_point out) {
  flatten_point(p);
  flatten_point(a);
  flatten_point(b);
  sds_point across;
  sds_polar(p, sds_angle(a, b) + kQuarter, 200, across);
  sds_inters(a, b, p, across, 0, out);
}

double degrees_to_radians(double degrees) { return degrees / 180 * std::numbers::pi; }

double radians_to_degrees(double radians) { return radians * 180 / std::numbers::pi; }

double readable_angle_between(const sds_point a, const sds_point b) { return readable_degrees(sds_angle(a, b)); }

double readable_angle(double angle) { return readable_degrees(angle); }

void flatten_point(sds_point p) { p[2] = 0; }

void find_free_label_position(sds_point position, double angle, const std::string& label, double height) {
  const double half_length = static_cast<double>(label.size()) * height * 0.5, half_height = 0.52 * height;
  const double steps[] = {0, 0.8, -0.8, 1.6, -1.6, 2.4, -2.4, 3.2, -3.2};
  for (double step : steps) {
    sds_point q, below, second;
    sds_polar(position, angle, step * height, q);
    if (label_box_free(q, angle, half_length, half_height)) return copy_corner_point(q, position);
    sds_polar(position, angle + 3 * kQuarter, 2 * height, below);
    sds_polar(below, angle, step * height, second);
    if (label_box_free(second, angle, half_length, half_height)) return copy_corner_point(second, position);
  }
}

// A mark on an entity's middle (a text's alignment point, its start point when it is placed by it,
// else the middle of its member line).
void mark_entity(const sds_name ent, int colour) {
  sds_point start = {0, 0, 0}, end = {0, 0, 0}, middle = {0, 0, 0};
  std::string type;
  get_entity_string(ent, type, 0);
  if (type == "TEXT") {
    // A text placed by its start point (left and baseline justified) has no alignment point.
    int horizontal = 0, vertical = 0;
    get_entity_integer(ent, horizontal, 72);
    get_entity_integer(ent, vertical, 73);
    get_entity_point(ent, middle, horizontal == 0 && vertical == 0 ? 10 : 11);
  } else {
    get_member_end_points(ent, start, end);
    mid_point(start, end, middle);
  }
  mark_point(middle, colour);
}
