// The list records of a detailed frame and the geometry that measures it. All lists are parallel
// arrays: entry i is element i of each list. Every access by index checks it against the count and
// throws std::out_of_range, so a bad index never reads past a list; the member creation catches it
// and reports the panel as not built.
#pragma once

#include <string>
#include <vector>

#include "common/geometry/segment_list.h"
#include "host/sds.h"

// Segments with two texts each. Members: A = material record, B = angle text ("X" or degrees).
// Dimension texts: start = text point, end x = rotation, end y = offset direction, A = side code,
// B = the length as text. Failures: start = point, B = message.
class member_segment_list {
 public:
  void add_member(double x1, double y1, double x2, double y2, const std::string& a, const std::string& b);
  void add_member_points(const sds_point start, const sds_point end, const std::string& a, const std::string& b);
  // (x1, y1) to (x2, y2) when the flag is 1, else (x1, y2) to (x2, y1); B = "X".
  void add_member_with_flag(const std::string& a, int flag, double x1, double y1, double x2, double y2);
  // The vertical at x from the upper to the lower y when d is 1, else from the lower to the upper; B = "X".
  void add_member_directed(const std::string& a, int d, double x, double upper_y, double lower_y);
  // B = the value as a whole number (the host's decimal conversion, 0 decimals).
  void add_member_coords(double x1, double y1, double x2, double y2, const std::string& a, double value);
  void set_member(std::size_t i, const sds_point start, const sds_point end, const std::string& a,
                  const std::string& b);
  void get_member(std::size_t i, sds_point start, sds_point end, std::string& a) const;  // z = 0
  void get_member_texts(std::size_t i, sds_point start, sds_point end, std::string& a, std::string& b) const;
  std::string text_a_at(std::size_t i) const;
  std::string text_b_at(std::size_t i) const;
  std::size_t count() const { return segments_.count(); }
  void clear();

 private:
  segment_list segments_;
  std::vector<std::string> a_, b_;
};

// Points with a text each (the part list: point and part record).
class labelled_point_list {
 public:
  void add_point(double x, double y, const std::string& text);
  void get_point(std::size_t i, sds_point out) const;  // z = 0
  void get_point_text(std::size_t i, sds_point out, std::string& text) const;
  std::string text_at(std::size_t i) const;
  std::size_t count() const { return x_.size(); }
  void clear();

 private:
  void check(std::size_t i) const;
  std::vector<double> x_, y_;
  std::vector<std::string> texts_;
};

// Per stud its two edge x positions in the order the stud step gives them, their mean, and a stud
// record text (the stud code, "LE", "OE", "BX" and others).
class stud_list {
 public:
  void add(double a, double b, const std::string& code = {});
  void clear();
  void edges_at(std::size_t i, double& first, double& second) const;
  // sense: -1 when the second edge is below the first, else 1; 5100.
  int edges_and_sense_at(std::size_t i, double& first, double& second, int& sense) const;
  int lies_between(std::size_t i, double lo, double hi) const;  // 5100 when both edges are strictly inside
  double centre_at(std::size_t i) const;
  std::string code_at(std::size_t i) const;
  void set_code(std::size_t i, const std::string& code);
  std::size_t count() const { return first_.size(); }

 private:
  void check(std::size_t i) const;
  std::vector<double> first_, second_, centre_;
  std::vector<std::string> codes_;
};

// Four corners: a frame outline F0..F3 (drawing coordinates; F0-F2 and F1-F3 the long sides) or the
// local outline P0..P3 ((0, 0), (L, 0), (0, H1), (L, H2)).
struct four_point_outline {
  sds_point p[4] = {};
};

// Entry values of member material entries: field 2, 3 or 4 of entry `slot` as a number ("NA" or an
// empty entry reads 0; a field of a material that is missing or no number is refused, record_error
// naming the material).
std::string text_array_at(const std::vector<std::string>& texts, std::size_t i);
double field_value_at(const std::vector<std::string>& entries, std::size_t slot);
double field3_value_at(const std::vector<std::string>& entries, std::size_t slot);
double field4_value_at(const std::vector<std::string>& entries, std::size_t slot);

// Frame geometry.
void entity_corner_points(const sds_name ent, four_point_outline& out);  // groups 10, 11, 12, 13
four_point_outline make_outline(const sds_point p0, const sds_point p1, const sds_point p2, const sds_point p3);
int is_inside_outline(const four_point_outline& outline, const sds_point point);  // 1 inside
int is_inside_outline_at(const four_point_outline& outline, double x1, double x2, double y);
// Distance from F0 to the foot of the perpendicular from the point onto F0-F2, divided; negative
// when the foot lies before F0, on the side away from F2.
double distance_along_frame(const four_point_outline& outline, const sds_point point, double divisor);
// When the midpoint of p and q is inside: start and end along the frame, smaller first. Answers the
// inside test (1 inside); the outputs stay as they were otherwise.
int span_on_frame(const four_point_outline& outline, const sds_point p, const sds_point q, double divisor,
                  double& start, double& end);
// The probe through the point along the angle (3d to either side) cut with F0-F2 ("Far Side", distance
// from F0), else F1-F3 ("Near Side", distance from F1); 0 with the side text unchanged otherwise.
double side_distance(const four_point_outline& outline, const sds_point point, double angle, double d,
                     std::string& side);
// Moves A and B by half of field 2 of the slot to the right of the direction A to B.
void shift_segment_by_half_width(sds_point a, sds_point b, const std::vector<std::string>& entries, std::size_t slot);
// Moves A away from B and B away from A by field 4 of the slot.
void extend_segment_by_field4(sds_point a, sds_point b, const std::vector<std::string>& entries, std::size_t slot);

// The index of the first row whose field 0, read as a whole number and written back, equals the
// key; 99999 when none does.
std::size_t find_row_by_number(const std::string& key, const std::vector<std::string>& rows);
