#include "truss_geometry.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

namespace {

constexpr double kPi = std::numbers::pi;

double cross(truss_point a, truss_point b) { return a.x * b.y - a.y * b.x; }

truss_point minus(truss_point a, truss_point b) { return {a.x - b.x, a.y - b.y}; }

// The segment lengthened by 0.9 at each end: the start first, then the end away from the new start.
void lengthen(truss_point& a, truss_point& b) {
  a = polar_point(a, line_angle(b, a), 0.9);
  b = polar_point(b, line_angle(a, b), 0.9);
}

bool inside(double u) { return u > 0 && u < 1; }

}  // namespace

truss_point polar_point(truss_point p, double angle, double distance) {
  return {p.x + std::cos(angle) * distance, p.y + std::sin(angle) * distance};
}

double line_angle(truss_point a, truss_point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (dy < 0 && dx != 0) return std::atan(dy / dx) + (dx < 0 ? kPi : 2 * kPi);
  return std::atan2(dy, dx);
}

double distance_2d(truss_point a, truss_point b) { return std::hypot(b.x - a.x, b.y - a.y); }

truss_point mid_point_2d(truss_point a, truss_point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

int intersect_segments(truss_point a1, truss_point a2, truss_point b1, truss_point b2, int strict, truss_point& out) {
  lengthen(a1, a2);
  lengthen(b1, b2);
  const truss_point da = minus(a2, a1), db = minus(b2, b1), ab = minus(b1, a1);
  const double d = cross(da, db);
  if (d == 0 || !std::isfinite(d)) return 0;
  const double ua = cross(ab, db) / d, ub = cross(ab, da) / d;
  out = {a1.x + ua * da.x, a1.y + ua * da.y};
  if (strict) return inside(ua) && inside(ub) ? 1 : 0;
  return inside(ua) || inside(ub) ? 1 : 0;
}

int intersect_lines(truss_point a1, truss_point a2, truss_point b1, truss_point b2, truss_point& out) {
  const truss_point da = minus(a2, a1), db = minus(b2, b1);
  const double d = cross(da, db);
  if (d == 0 || !std::isfinite(d)) return 0;
  const double ua = cross(minus(b1, a1), db) / d;
  out = {a1.x + ua * da.x, a1.y + ua * da.y};
  return 1;
}

int perpendicular_foot(truss_point p, truss_point a, truss_point b, truss_point& out) {
  const truss_point q = polar_point(p, line_angle(a, b) + kPi / 2, 200);
  return intersect_segments(a, b, p, q, 0, out);
}

int point_in_quadrilateral(truss_point p1, truss_point p2, truss_point p3, truss_point p4, truss_point q) {
  const truss_point c = mid_point_2d(p1, p3);
  if (std::fabs(distance_2d(c, q)) < 5e-7) return 1;
  const truss_point edges[4][2] = {{p1, p2}, {p2, p3}, {p3, p4}, {p4, p1}};
  for (const auto& e : edges) {
    truss_point at;
    if (intersect_segments(q, c, e[0], e[1], 1, at)) return 0;
  }
  return 1;
}

double normalise_direction_degrees(double angle) {
  double degrees = angle * 180 / kPi;
  if (std::cos(angle - kPi / 4) < 0) degrees += 180;
  if (degrees >= 360) degrees -= 360;
  return degrees;
}

void make_point_2d(double x, double y, sds_point out) {
  out[0] = x;
  out[1] = y;
  out[2] = 0;
}

truss_point scale_point(truss_point p, double factor) { return {p.x * factor, p.y * factor}; }

void to_int_pair(double a, double b, int& ia, int& ib) {
  ia = static_cast<int>(std::trunc(a));
  ib = static_cast<int>(std::trunc(b));
}

void swap_points(truss_point& a, truss_point& b) { std::swap(a, b); }

std::string force_to_text(int mode, double newtons) {
  return format_real(newtons * (mode == 2 ? 0.001 : 0.000224808943), 2, 3);
}

std::string length_to_text(int mode, double millimetres, int decimals) {
  return mode == 2 ? format_real(millimetres, 2, decimals) : format_real(millimetres / 25.4, 2, 2);
}

std::string pressure_to_text(int mode, double kpa) { return format_real(mode == 2 ? kpa : kpa * 20.88543423, 2, 3); }

// 1 N/mm is 1000 N/m, 224.8089 lbf over 3.28084 ft.
std::string line_load_to_text(int mode, double newtons_per_millimetre) {
  return format_real(newtons_per_millimetre * (mode == 2 ? 1.0 : 68.5217659), 2, 3);
}

std::string moment_to_text(int mode, double newton_metres) {
  return format_real(newton_metres * (mode == 2 ? 0.001 : 0.00073746313), 2, 3);
}

std::string stress_to_text(int mode, double mpa) { return format_real(mode == 2 ? mpa : mpa * 0.145, 2, 0); }

std::string mass_to_text(int mode, double kg) { return format_real(mode == 2 ? kg : kg * 2.2046226219, 2, 3); }

std::string support_type_name(double code) {
  if (code == 221) return "Pinned";
  if (code == 222) return "Fixed";
  // A roller is named by the direction it rolls, as c:tas names it: 211 holds x and rolls in y.
  if (code == 211) return "Y Roller";
  if (code == 121) return "X Roller";
  return "Free";
}

const std::string& string_list_get(const std::vector<std::string>& list, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= list.size())
    throw record_error("entry " + std::to_string(i) + " of a list of " + std::to_string(list.size()));
  return list[static_cast<std::size_t>(i)];
}

std::string engineer_code(const std::string& engineer) {
  return trimmed(engineer).empty() ? std::string() : kept_record_of(engineer, "engineer", "the truss").field(0, "code");
}

std::string engineer_percentage(const std::string& engineer) {
  return trimmed(engineer).empty() ? std::string()
                                   : kept_record_of(engineer, "engineer", "the truss").trailing_field(1);
}

std::string required_field(const std::string& record, int n, const char* what) {
  if (trimmed(record).empty()) throw record_error(std::string(what) + " record without field " + std::to_string(n));
  std::string field = kept_record_of(record, what, std::string("the ") + what + " record").field(n, "field");
  if (field.empty()) throw record_error(std::string(what) + " record without field " + std::to_string(n));
  return field;
}
