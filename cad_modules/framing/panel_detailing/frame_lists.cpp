#include "framing/panel_detailing/frame_lists.h"
#include "detail_helpers.h"

#include <cmath>
#include <stdexcept>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

namespace {

void check_index(std::size_t i, std::size_t count, const char* what) {
  if (i >= count)
    throw std::out_of_range(std::string(what) + ": index " + std::to_string(i) + " of " + std::to_string(count));
}

// A copy with z = 0, so that a segment test compares plan positions only.
void flat_copy(const sds_point from, sds_point to) { set_xy(to, from[0], from[1]); }

}  // namespace

// ---- member_segment_list ----

void member_segment_list::add_member(double x1, double y1, double x2, double y2, const std::string& a,
                                     const std::string& b) {
  segments_.add_coords(x1, y1, x2, y2);
  a_.push_back(a);
  b_.push_back(b);
}

void member_segment_list::add_member_points(const sds_point start, const sds_point end, const std::string& a,
                                            const std::string& b) {
  add_member(start[0], start[1], end[0], end[1], a, b);
}

void member_segment_list::add_member_with_flag(const std::string& a, int flag, double x1, double y1, double x2,
                                               double y2) {
  if (flag == 1)
    add_member(x1, y1, x2, y2, a, "X");
  else
    add_member(x1, y2, x2, y1, a, "X");
}

void member_segment_list::add_member_directed(const std::string& a, int d, double x, double upper_y, double lower_y) {
  if (d == 1)
    add_member(x, upper_y, x, lower_y, a, "X");
  else
    add_member(x, lower_y, x, upper_y, a, "X");
}

void member_segment_list::add_member_coords(double x1, double y1, double x2, double y2, const std::string& a,
                                            double value) {
  add_member(x1, y1, x2, y2, a, format_real(value, 2, 0));
}

void member_segment_list::set_member(std::size_t i, const sds_point start, const sds_point end, const std::string& a,
                                     const std::string& b) {
  check_index(i, count(), "member list");
  segments_.set_coords(i, start[0], start[1], end[0], end[1]);
  a_[i] = a;
  b_[i] = b;
}

void member_segment_list::get_member(std::size_t i, sds_point start, sds_point end, std::string& a) const {
  check_index(i, count(), "member list");
  segments_.get_segment(i, start, end);
  a = a_[i];
}

void member_segment_list::get_member_texts(std::size_t i, sds_point start, sds_point end, std::string& a,
                                           std::string& b) const {
  get_member(i, start, end, a);
  b = b_[i];
}

std::string member_segment_list::text_a_at(std::size_t i) const {
  check_index(i, a_.size(), "member list");
  return a_[i];
}

std::string member_segment_list::text_b_at(std::size_t i) const {
  check_index(i, b_.size(), "member list");
  return b_[i];
}

void member_segment_list::clear() {
  segments_.clear();
  a_.clear();
  b_.clear();
}

// ---- labelled_point_list ----

void labelled_point_list::add_point(double x, double y, const std::string& text) {
  x_.push_back(x);
  y_.push_back(y);
  texts_.push_back(text);
}

void labelled_point_list::check(std::size_t i) const { check_index(i, x_.size(), "point list"); }

void labelled_point_list::get_point(std::size_t i, sds_point out) const {
  check(i);
  set_xy(out, x_[i], y_[i]);
}

void labelled_point_list::get_point_text(std::size_t i, sds_point out, std::string& text) const {
  get_point(i, out);
  text = texts_[i];
}

std::string labelled_point_list::text_at(std::size_t i) const {
  check(i);
  return texts_[i];
}

void labelled_point_list::clear() {
  x_.clear();
  y_.clear();
  texts_.clear();
}

// ---- stud_list ----

void stud_list::add(double a, double b, const std::string& code) {
  first_.push_back(a);
  second_.push_back(b);
  centre_.push_back((a + b) / 2);
  codes_.push_back(code);
}

void stud_list::clear() {
  first_.clear();
  second_.clear();
  centre_.clear();
  codes_.clear();
}

void stud_list::check(std::size_t i) const { check_index(i, first_.size(), "stud list"); }

void stud_list::edges_at(std::size_t i, double& first, double& second) const {
  check(i);
  first = first_[i];
  second = second_[i];
}

int stud_list::edges_and_sense_at(std::size_t i, double& first, double& second, int& sense) const {
  edges_at(i, first, second);
  sense = second < first ? -1 : 1;
  return RTNORM;
}

int stud_list::lies_between(std::size_t i, double lo, double hi) const {
  check(i);
  bool inside = first_[i] > lo && first_[i] < hi && second_[i] > lo && second_[i] < hi;
  return inside ? RTNORM : RTERROR;
}

double stud_list::centre_at(std::size_t i) const {
  check(i);
  return centre_[i];
}

std::string stud_list::code_at(std::size_t i) const {
  check(i);
  return codes_[i];
}

void stud_list::set_code(std::size_t i, const std::string& code) {
  check(i);
  codes_[i] = code;
}

// ---- entry values ----

std::string text_array_at(const std::vector<std::string>& texts, std::size_t i) {
  check_index(i, texts.size(), "text list");
  return texts[i];
}

namespace {

// Field n of a material entry by the one rule: a member with no material ("NA", an empty entry)
// has no size; a field of a material that is missing or no number is refused naming it.
double entry_value(const std::vector<std::string>& entries, std::size_t slot, int n) {
  const std::string entry = text_array_at(entries, slot);
  if (entry == "NA" || trimmed(entry).empty()) return 0;
  const kept_record material = kept_record_of(entry, "MATERIAL", "the wall system");
  const auto text_of = [&material](int k) {
    return k < material.field_count() ? material.field(k, "") : std::string();
  };
  const std::string text = text_of(n);
  double value = 0;
  const std::string why = n < material.field_count() ? number_refusal(text, value) : " is missing";
  if (why.empty()) return value;
  throw record_error("the " + text_of(0) + " material \"" + text_of(7) + "\" has a field " + std::to_string(n) +
                     " (\"" + text + "\") that" + why);
}

}  // namespace

double field_value_at(const std::vector<std::string>& entries, std::size_t slot) {
  return entry_value(entries, slot, 2);
}

double field3_value_at(const std::vector<std::string>& entries, std::size_t slot) {
  return entry_value(entries, slot, 3);
}

double field4_value_at(const std::vector<std::string>& entries, std::size_t slot) {
  return entry_value(entries, slot, 4);
}

// ---- frame geometry ----

void entity_corner_points(const sds_name ent, four_point_outline& out) {
  const int codes[4] = {10, 11, 12, 13};
  for (int k = 0; k < 4; ++k) get_entity_point(ent, out.p[k], codes[k]);
}

four_point_outline make_outline(const sds_point p0, const sds_point p1, const sds_point p2, const sds_point p3) {
  four_point_outline o;
  const double* in[4] = {p0, p1, p2, p3};
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 3; ++c) o.p[k][c] = in[k][c];
  return o;
}

int is_inside_outline(const four_point_outline& outline, const sds_point point) {
  four_point_outline o = outline;
  sds_point p;
  flat_copy(point, p);
  // Round the outline: F0, F1 at the start, then F3, F2 at the end.
  return is_point_inside_quad(o.p[0], o.p[1], o.p[3], o.p[2], p);
}

int is_inside_outline_at(const four_point_outline& outline, double x1, double x2, double y) {
  sds_point p;
  set_xy(p, (x1 + x2) / 2, y);
  return is_inside_outline(outline, p);
}

double distance_along_frame(const four_point_outline& outline, const sds_point point, double divisor) {
  four_point_outline o = outline;
  sds_point p, foot;
  flat_copy(point, p);
  perpendicular_foot(p, o.p[0], o.p[2], foot);
  // Before the frame's start the distance is negative: an opening drawn reaching past the start
  // must not be taken as one standing that far inside it.
  const double ahead =
      (foot[0] - o.p[0][0]) * (o.p[2][0] - o.p[0][0]) + (foot[1] - o.p[0][1]) * (o.p[2][1] - o.p[0][1]);
  return (ahead < 0 ? -1 : 1) * sds_distance(o.p[0], foot) / divisor;
}

int span_on_frame(const four_point_outline& outline, const sds_point p, const sds_point q, double divisor,
                  double& start, double& end) {
  sds_point mid;
  set_xy(mid, (p[0] + q[0]) / 2, (p[1] + q[1]) / 2);
  int r = is_inside_outline(outline, mid);
  if (r == 1) {
    double a = distance_along_frame(outline, p, divisor), b = distance_along_frame(outline, q, divisor);
    start = std::min(a, b);
    end = std::max(a, b);
  }
  return r;
}

double side_distance(const four_point_outline& outline, const sds_point point, double angle, double d,
                     std::string& side) {
  sds_point from, to, cut, a, b;
  sds_polar(point, angle, 3 * d, from);
  sds_polar(point, angle + kPi, 3 * d, to);
  flat_copy(outline.p[0], a);
  flat_copy(outline.p[2], b);
  if (sds_inters(from, to, a, b, 1, cut) == RTNORM) {
    side = "Far Side";
    return sds_distance(a, cut);
  }
  flat_copy(outline.p[1], a);
  flat_copy(outline.p[3], b);
  if (sds_inters(from, to, a, b, 1, cut) == RTNORM) {
    side = "Near Side";
    return sds_distance(a, cut);
  }
  return 0;
}

void shift_segment_by_half_width(sds_point a, sds_point b, const std::vector<std::string>& entries, std::size_t slot) {
  double half = field_value_at(entries, slot) / 2, angle = sds_angle(a, b) + 1.5 * kPi;
  sds_polar(a, angle, half, a);
  sds_polar(b, angle, half, b);
}

void extend_segment_by_field4(sds_point a, sds_point b, const std::vector<std::string>& entries, std::size_t slot) {
  double e = field4_value_at(entries, slot);
  double towards_a = sds_angle(b, a);
  sds_polar(a, towards_a, e, a);
  sds_polar(b, towards_a + kPi, e, b);
}
