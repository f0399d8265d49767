#include "segment_list.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/drawing/entity_helpers.h"

void segment_list::check(std::size_t i) const {
  if (i >= count()) throw std::out_of_range("segment index out of range");
}

void segment_list::check_thickness(const std::vector<double>& thickness) const {
  if (thickness.size() < count()) throw std::out_of_range("fewer thicknesses than segments");
}

void segment_list::add(const sds_point start, const sds_point end) { add_coords(start[0], start[1], end[0], end[1]); }

void segment_list::add_coords(double start_x, double start_y, double end_x, double end_y) {
  start_x_.push_back(start_x);
  start_y_.push_back(start_y);
  end_x_.push_back(end_x);
  end_y_.push_back(end_y);
}

void segment_list::set_segment(std::size_t i, const sds_point start, const sds_point end) {
  check(i);
  start_x_[i] = start[0];
  start_y_[i] = start[1];
  end_x_[i] = end[0];
  end_y_[i] = end[1];
}

void segment_list::set_coords(std::size_t i, double start_x, double start_y, double end_x, double end_y) {
  check(i);
  auto keep_or = [](double& at, double value) {
    if (value != -1) at = value;
  };
  keep_or(start_x_[i], start_x);
  keep_or(start_y_[i], start_y);
  keep_or(end_x_[i], end_x);
  keep_or(end_y_[i], end_y);
}

void segment_list::add_point(const sds_point point) { add_coords(point[0], point[1], point[0], point[1]); }

int segment_list::get_point(std::size_t i, sds_point out) const {
  check(i);
  out[0] = start_x_[i], out[1] = start_y_[i], out[2] = 0;
  return RTNORM;
}

int segment_list::get_segment(std::size_t i, sds_point start, sds_point end) const {
  check(i);
  start[0] = start_x_[i], start[1] = start_y_[i], start[2] = 0;
  end[0] = end_x_[i], end[1] = end_y_[i], end[2] = 0;
  return RTNORM;
}

void segment_list::remove_at(std::size_t i) {
  check(i);
  auto at = static_cast<std::ptrdiff_t>(i);
  start_x_.erase(start_x_.begin() + at);
  start_y_.erase(start_y_.begin() + at);
  end_x_.erase(end_x_.begin() + at);
  end_y_.erase(end_y_.begin() + at);
}

void segment_list::clear() {
  start_x_.clear();
  start_y_.clear();
  end_x_.clear();
  end_y_.clear();
}

void segment_list::copy_list(segment_list& target, const segment_list& source) { target = source; }

double segment_list::length(std::size_t i) const {
  check(i);
  return std::sqrt(dx(i) * dx(i) + dy(i) * dy(i));
}

void segment_list::midpoint(std::size_t i, sds_point out) const {
  check(i);
  out[0] = (start_x_[i] + end_x_[i]) / 2;
  out[1] = (start_y_[i] + end_y_[i]) / 2;
  out[2] = 0;
}

void segment_list::draw_all() const {
  for (std::size_t i = 0; i < count(); ++i) {
    sds_point start, end;
    get_segment(i, start, end);
    draw_temporary_line(start, end);
  }
}

double segment_list::total_length() const {
  double sum = 0;
  for (std::size_t i = 0; i < count(); ++i) sum += length(i);
  return sum;
}

void segment_list::length_and_area(const std::vector<double>& thickness, double& length_sum, double& area) const {
  check_thickness(thickness);
  length_sum = area = 0;
  for (std::size_t i = 0; i < count(); ++i) {
    length_sum += length(i);
    area += length(i) * thickness[i];
  }
}

void segment_list::centroid(double& x, double& y) const {
  double sum = 0, sx = 0, sy = 0;
  for (std::size_t i = 0; i < count(); ++i) {
    sds_point m;
    midpoint(i, m);
    sum += length(i), sx += length(i) * m[0], sy += length(i) * m[1];
  }
  x = std::fabs(sx / sum);
  y = std::fabs(sy / sum);
}

void segment_list::weighted_centroid(const std::vector<double>& thickness, double& x, double& y) const {
  check_thickness(thickness);
  double sum = 0, sx = 0, sy = 0;
  for (std::size_t i = 0; i < count(); ++i) {
    sds_point m;
    midpoint(i, m);
    double w = length(i) * thickness[i];
    sum += w, sx += w * m[0], sy += w * m[1];
  }
  x = sx / sum;
  y = sy / sum;
}

// A thin rectangle along the segment: its own depth across an axis is its extent across that
// axis, never less than its thickness.
void segment_list::add_moments(std::size_t i, double t, double cx, double cy, second_moments_result& m) const {
  double l = length(i);
  double hx = std::max(std::fabs(dx(i)), t), hy = std::max(std::fabs(dy(i)), t);
  double xm = (start_x_[i] + end_x_[i]) / 2, ym = (start_y_[i] + end_y_[i]) / 2;
  m.ix += t * l * ((ym - cy) * (ym - cy) + hy * hy / 12);
  m.iy += t * l * ((xm - cx) * (xm - cx) + hx * hx / 12);
}

second_moments_result segment_list::second_moments(double thickness, double centre_x, double centre_y) const {
  second_moments_result m;
  for (std::size_t i = 0; i < count(); ++i) add_moments(i, thickness, centre_x, centre_y, m);
  return m;
}

second_moments_result segment_list::weighted_second_moments(const std::vector<double>& thickness, double centre_x,
                                                            double centre_y) const {
  check_thickness(thickness);
  second_moments_result m;
  for (std::size_t i = 0; i < count(); ++i) add_moments(i, thickness[i], centre_x, centre_y, m);
  return m;
}

section_moduli_result segment_list::section_moduli(double thickness, double centre_x, double centre_y) const {
  second_moments_result m = second_moments(thickness, centre_x, centre_y);
  double min_x = 100000000, min_y = 100000000, max_x = -10000000, max_y = -10000000;
  for (std::size_t i = 0; i < count(); ++i) {
    min_x = std::min({min_x, start_x_[i], end_x_[i]});
    max_x = std::max({max_x, start_x_[i], end_x_[i]});
    min_y = std::min({min_y, start_y_[i], end_y_[i]});
    max_y = std::max({max_y, start_y_[i], end_y_[i]});
  }
  double reach_y = std::max(std::fabs(min_y - centre_y), std::fabs(max_y - centre_y));
  double reach_x = std::max(std::fabs(min_x - centre_x), std::fabs(max_x - centre_x));
  return {m.ix, m.iy, m.ix / reach_y, m.iy / reach_x};
}

void pair_list::add_pair(double a, double b) {
  first.push_back(a);
  second.push_back(b);
}

void pair_list::add_point(const sds_point point) { add_pair(point[0], point[1]); }

void pair_list::add_ordered(double a, double b) { add_pair(std::min(a, b), std::max(a, b)); }

void labelled_pair_list::add_labelled(const std::string& label, double a, double b) {
  first.push_back(a);
  second.push_back(b);
  labels.push_back(label);
}

void labelled_pair_list::add_labelled_ordered(const std::string& label, double a, double b) {
  add_labelled(label, std::min(a, b), std::max(a, b));
}

void labelled_pair_list::clear() {
  first.clear();
  second.clear();
  labels.clear();
}
