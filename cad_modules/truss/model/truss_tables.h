// The column tables of the truss record. Each column is a list of its own and rows count from 0;
// columns are appended to independently (a fixing node fills only the point and label columns), so
// a read checks the row in each column it reads and throws record_error outside it.
#pragma once

#include <string>
#include <vector>

#include "truss/model/truss_geometry.h"

// The line columns shared by members and segments.
class line_columns {
 public:
  void get_line(int i, truss_point& start, truss_point& end) const;
  int count() const { return static_cast<int>(x2.size()); }
  truss_point get_end_point(int i) const;
  double line_length(int i) const;
  double line_angle_of(int i) const;
  double min_x(int i) const;

  std::vector<double> x1, y1, x2, y2;
};

// Members (start, end, material name with type letter, second name, plumb-cut flags) or nodes
// (point in x1/y1 and labels in name1/name2).
class member_table : public line_columns {
 public:
  struct member {
    truss_point start, end;
    std::string name1, name2;
    int flag1 = 0, flag2 = 0;
  };
  void add_node(truss_point p, const std::string& label);
  void add_node_2(truss_point p, const std::string& label, const std::string& label2);
  void add_member(truss_point start, truss_point end, const std::string& name, const std::string& name2, int flag1,
                  int flag2);
  member get_member(int i) const;
  void get_node(int i, truss_point& p, std::string& label) const;
  // The label of name1 in both outputs, as the node readers have always given it.
  void get_node_2(int i, truss_point& p, std::string& label, std::string& label2) const;
  const std::string& get_label(int i) const;
  void set_name1(int i, const std::string& text);
  int node_count() const { return static_cast<int>(x1.size()); }
  void clear();

  std::vector<int> flag1, flag2;
  std::vector<std::string> name1, name2;
};

// The stock length of member i: the greatest extent along its direction between a corner at its
// start and one at its end, with the far face a depth (field 1 of its material) to its left and
// the plumb cuts its flags mark.
double evaluate_member(const member_table& members, int i);

// Cutting segments, left end first, with the distances along them at which they are cut.
class segment_table : public line_columns {
 public:
  struct segment {
    truss_point left, right;
    std::string name, cut_positions, note;
  };
  void add_segment(truss_point a, truss_point b, const std::string& name, int kind);
  segment get_segment(int i) const;
  const std::string& get_name(int i) const;
  const std::string& get_cut_positions(int i) const;
  void set_cut_positions(int i, const std::string& text);
  void clear();

  std::vector<double> value, spare;
  std::vector<int> kind;
  std::vector<std::string> name, cut_positions, note;
};

// Nodes of the analysis model: point, kind, least thickness and strength, release code.
class analysis_node_table {
 public:
  struct entry {
    double x = 0, y = 0;
    int kind = 0;
    double thickness = 0, strength = 0;
    std::string release_code;
  };
  void add_entry(double x, double y, int kind, double thickness, double strength);
  void insert_entry(int i, double x, double y, int kind, double thickness, double strength);
  void insert_release_code(int i, const std::string& text);
  void set_entry(int i, int kind, double thickness, double strength);
  entry get_entry(int i) const;
  int get_kind(int i) const;
  double get_thickness(int i) const;
  double get_strength(int i) const;
  int count() const { return static_cast<int>(x.size()); }
  void clear();

  std::vector<std::string> release_code;
  std::vector<int> node_kind;
  std::vector<double> x, y, least_thickness, least_strength;
};
