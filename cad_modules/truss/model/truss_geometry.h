// Plane geometry of the truss model, in millimetres with x to the right and y up; angles are
// radians anticlockwise from +x unless named degrees. Also the metric or imperial texts of
// forces, lengths, pressures, moments, stresses and masses for the reports.
#pragma once

#include <string>
#include <vector>

#include "common/geometry/member_geometry.h"  // degrees_to_radians
#include "host/sds.h"

struct truss_point {
  double x = 0, y = 0;
  friend bool operator==(const truss_point&, const truss_point&) = default;
};

truss_point polar_point(truss_point p, double angle, double distance);
// The direction of a to b; a direction below the x axis (dy < 0, dx not 0) is given between pi
// and 2 pi; straight down is -pi/2.
double line_angle(truss_point a, truss_point b);
double distance_2d(truss_point a, truss_point b);
truss_point mid_point_2d(truss_point a, truss_point b);
// Both segments are first lengthened by 0.9 at each end; out is always the crossing of the two
// lines (for parallel lines the answer is 0 and out holds no point). Strict: 1 when the crossing
// lies strictly inside both lengthened segments; loose: inside at least one.
int intersect_segments(truss_point a1, truss_point a2, truss_point b1, truss_point b2, int strict, truss_point& out);
// The crossing of the two unbounded lines; 0 (out unchanged) for parallel lines.
int intersect_lines(truss_point a1, truss_point a2, truss_point b1, truss_point b2, truss_point& out);
// The foot of the perpendicular from p on the line a-b (lines taken as infinite).
int perpendicular_foot(truss_point p, truss_point a, truss_point b, truss_point& out);
int point_in_quadrilateral(truss_point p1, truss_point p2, truss_point p3, truss_point p4, truss_point q);
double normalise_direction_degrees(double angle);
void make_point_2d(double x, double y, sds_point out);
truss_point scale_point(truss_point p, double factor);
void to_int_pair(double a, double b, int& ia, int& ib);
void swap_points(truss_point& a, truss_point& b);

// Unit texts: mode is the host's LUNITS, 2 metric (decimal), any other imperial.
std::string force_to_text(int mode, double newtons);
std::string length_to_text(int mode, double millimetres, int decimals);
std::string pressure_to_text(int mode, double kpa);
// A load spread along a member, N/mm: kN/m (the same number), or lb/ft.
std::string line_load_to_text(int mode, double newtons_per_millimetre);
std::string moment_to_text(int mode, double newton_metres);
std::string stress_to_text(int mode, double mpa);
std::string mass_to_text(int mode, double kg);
// "Pinned" 221, "Fixed" 222, "Y Roller" 211 (held in x, rolling in y: it carries no vertical
// load), "X Roller" 121 (held in y, rolling in x), else "Free".
std::string support_type_name(double code);

// Entry i of a text list; a record_error outside it.
const std::string& string_list_get(const std::vector<std::string>& list, int i);
// Field n of a record that must hold it: a record_error when it has n or fewer fields.
std::string required_field(const std::string& record, int n, const char* what);
// The code (field 0) and the percentage (field 1, kept only when the truss has one) of a truss's
// engineer record; a truss not yet engineered keeps an empty record, which has neither.
std::string engineer_code(const std::string& engineer);
std::string engineer_percentage(const std::string& engineer);
