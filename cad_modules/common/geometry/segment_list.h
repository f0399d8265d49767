// Straight segments in the plan (wall and member outlines, point pairs, the line elements of a
// thin-walled section) with the section properties of line elements of a given thickness, and
// two lists of number pairs, one with a text per pair. An index outside a list, or a thickness
// list shorter than the segments, throws std::out_of_range.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

struct second_moments_result {
  double ix = 0, iy = 0;  // about the horizontal and the vertical axis through the centre
};

struct section_moduli_result {
  double ix = 0, iy = 0, zx = 0, zy = 0;
};

class segment_list {
 public:
  void add(const sds_point start, const sds_point end);
  void add_coords(double start_x, double start_y, double end_x, double end_y);
  void set_segment(std::size_t i, const sds_point start, const sds_point end);
  // Coordinates given as exactly -1 keep their value.
  void set_coords(std::size_t i, double start_x, double start_y, double end_x, double end_y);
  int get_segment(std::size_t i, sds_point start, sds_point end) const;  // z = 0; 5100
  // The list as a plain list of points, kept in the start coordinates: a point is stored as a
  // segment of no length, so the segment operations still see whole rows.
  void add_point(const sds_point point);
  int get_point(std::size_t i, sds_point out) const;  // z = 0; 5100
  void remove_at(std::size_t i);
  void clear();
  static void copy_list(segment_list& target, const segment_list& source);
  std::size_t count() const { return start_x_.size(); }
  double length(std::size_t i) const;
  void midpoint(std::size_t i, sds_point out) const;
  void draw_all() const;

  // Section properties; the centroids and moduli need at least one segment of positive length.
  double total_length() const;
  void length_and_area(const std::vector<double>& thickness, double& length, double& area) const;
  void centroid(double& x, double& y) const;  // signs dropped
  void weighted_centroid(const std::vector<double>& thickness, double& x, double& y) const;
  second_moments_result second_moments(double thickness, double centre_x, double centre_y) const;
  second_moments_result weighted_second_moments(const std::vector<double>& thickness, double centre_x,
                                                double centre_y) const;
  section_moduli_result section_moduli(double thickness, double centre_x, double centre_y) const;

 private:
  void check(std::size_t i) const;
  void check_thickness(const std::vector<double>& thickness) const;
  double dx(std::size_t i) const { return end_x_[i] - start_x_[i]; }
  double dy(std::size_t i) const { return end_y_[i] - start_y_[i]; }
  // Adds element i of thickness t to the moments about (cx, cy).
  void add_moments(std::size_t i, double t, double cx, double cy, second_moments_result& m) const;

  std::vector<double> start_x_, start_y_, end_x_, end_y_;
};

class pair_list {
 public:
  void add_pair(double a, double b);
  void add_point(const sds_point point);
  void add_ordered(double a, double b);  // (smaller, larger)
  std::size_t count() const { return first.size(); }
  std::vector<double> first, second;
};

class labelled_pair_list {
 public:
  void add_labelled(const std::string& label, double a, double b);
  void add_labelled_ordered(const std::string& label, double a, double b);
  void clear();
  std::size_t count() const { return first.size(); }
  std::vector<double> first, second;
  std::vector<std::string> labels;
};
