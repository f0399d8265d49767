#include "truss_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/text/text_functions.h"
#include "truss/support/material_records.h"

namespace {

template <class T>
const T& at(const std::vector<T>& column, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= column.size())
    throw record_error("row " + std::to_string(i) + " of a table column of " + std::to_string(column.size()));
  return column[static_cast<std::size_t>(i)];
}

template <class T>
T& at(std::vector<T>& column, int i) {
  return const_cast<T&>(at(static_cast<const std::vector<T>&>(column), i));
}

template <class T>
void insert_at(std::vector<T>& column, int i, T value) {
  if (i < 0 || static_cast<std::size_t>(i) > column.size())
    throw record_error("row " + std::to_string(i) + " inserted into a table column of " +
                       std::to_string(column.size()));
  column.insert(column.begin() + i, std::move(value));
}

}  // namespace

void line_columns::get_line(int i, truss_point& start, truss_point& end) const {
  start = {at(x1, i), at(y1, i)};
  end = {at(x2, i), at(y2, i)};
}

truss_point line_columns::get_end_point(int i) const { return {at(x2, i), at(y2, i)}; }

double line_columns::line_length(int i) const {
  truss_point s, e;
  get_line(i, s, e);
  return distance_2d(s, e);
}

double line_columns::line_angle_of(int i) const {
  truss_point s, e;
  get_line(i, s, e);
  return line_angle(s, e);
}

double line_columns::min_x(int i) const { return std::min(at(x1, i), at(x2, i)); }

void member_table::add_node(truss_point p, const std::string& label) {
  x1.push_back(p.x);
  y1.push_back(p.y);
  name1.push_back(label);
}

void member_table::add_node_2(truss_point p, const std::string& label, const std::string& label2) {
  add_node(p, label);
  name2.push_back(label2);
}

void member_table::add_member(truss_point start, truss_point end, const std::string& name, const std::string& second,
                              int f1, int f2) {
  x1.push_back(start.x);
  y1.push_back(start.y);
  x2.push_back(end.x);
  y2.push_back(end.y);
  flag1.push_back(f1);
  flag2.push_back(f2);
  name1.push_back(name);
  name2.push_back(second);
}

member_table::member member_table::get_member(int i) const {
  member m;
  get_line(i, m.start, m.end);
  m.name1 = at(name1, i);
  m.name2 = at(name2, i);
  m.flag1 = at(flag1, i);
  m.flag2 = at(flag2, i);
  return m;
}

void member_table::get_node(int i, truss_point& p, std::string& label) const {
  p = {at(x1, i), at(y1, i)};
  label = at(name1, i);
}

void member_table::get_node_2(int i, truss_point& p, std::string& label, std::string& label2) const {
  get_node(i, p, label);
  label2 = label;
}

const std::string& member_table::get_label(int i) const { return at(name1, i); }

void member_table::set_name1(int i, const std::string& text) { at(name1, i) = text; }

void member_table::clear() { *this = member_table(); }

void segment_table::add_segment(truss_point a, truss_point b, const std::string& text, int k) {
  if (!(a.x < b.x)) std::swap(a, b);
  x1.push_back(a.x);
  y1.push_back(a.y);
  x2.push_back(b.x);
  y2.push_back(b.y);
  value.push_back(0);
  name.push_back(text);
  kind.push_back(k);
  cut_positions.push_back("0 " + format_real(distance_2d(a, b), 2, 0) + " ");
  note.push_back("");
}

segment_table::segment segment_table::get_segment(int i) const {
  segment s;
  get_line(i, s.left, s.right);
  s.name = at(name, i);
  s.cut_positions = at(cut_positions, i);
  s.note = at(note, i);
  return s;
}

const std::string& segment_table::get_name(int i) const { return at(name, i); }

const std::string& segment_table::get_cut_positions(int i) const { return at(cut_positions, i); }

void segment_table::set_cut_positions(int i, const std::string& text) { at(cut_positions, i) = text; }

void segment_table::clear() { *this = segment_table(); }

void analysis_node_table::add_entry(double px, double py, int k, double thickness, double strength) {
  release_code.push_back("RRR");
  node_kind.push_back(k);
  x.push_back(px);
  y.push_back(py);
  least_thickness.push_back(thickness);
  least_strength.push_back(strength);
}

void analysis_node_table::insert_entry(int i, double px, double py, int k, double thickness, double strength) {
  insert_at(release_code, i, std::string("RRR"));
  insert_at(node_kind, i, k);
  insert_at(x, i, px);
  insert_at(y, i, py);
  insert_at(least_thickness, i, thickness);
  insert_at(least_strength, i, strength);
}

void analysis_node_table::insert_release_code(int i, const std::string& text) { insert_at(release_code, i, text); }

void analysis_node_table::set_entry(int i, int k, double thickness, double strength) {
  at(node_kind, i) = k;
  at(least_thickness, i) = thickness;
  at(least_strength, i) = strength;
}

analysis_node_table::entry analysis_node_table::get_entry(int i) const {
  return {at(x, i), at(y, i), at(node_kind, i), at(least_thickness, i), at(least_strength, i), at(release_code, i)};
}

int analysis_node_table::get_kind(int i) const { return at(node_kind, i); }
double analysis_node_table::get_thickness(int i) const { return at(least_thickness, i); }
double analysis_node_table::get_strength(int i) const { return at(least_strength, i); }

void analysis_node_table::clear() { *this = analysis_node_table(); }

double evaluate_member(const member_table& members, int i) {
  const member_table::member m = members.get_member(i);
  const truss_point s = m.start, e = m.end;
  const double depth = material_number(m.name1, 1, "depth");
  const double across = members.line_angle_of(i) + std::numbers::pi / 2;
  truss_point s2 = polar_point(s, across, depth), e2 = polar_point(e, across, depth), at;
  const truss_point far_start = s2, far_end = e2;
  if (m.flag1 == 1 && intersect_lines(s, {s.x, s.y + 1}, far_start, far_end, at)) s2 = at;
  if (m.flag2 == 1 && intersect_lines(e, {e.x, e.y + 1}, far_start, far_end, at)) e2 = at;
  if (distance_2d(s, e) == 0 && distance_2d(s2, e2) == 0) return 0;
  truss_point v = s, j = e, h = s2, k = e2;
  perpendicular_foot(s, s2, e2, v);
  perpendicular_foot(e, s2, e2, j);
  perpendicular_foot(s2, s, e, h);
  perpendicular_foot(e2, s, e, k);
  return std::max({distance_2d(e2, v), distance_2d(s2, j), distance_2d(e, h), distance_2d(s, e), distance_2d(v, j),
                   distance_2d(h, k)});
}
