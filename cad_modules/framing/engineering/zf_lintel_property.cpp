// Built-up lintel properties from the centre lines of its pieces.
#include "zf_lintel_property.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "framing/settings/panel_records.h"

std::string zf_lintel_property::compute_properties(std::string left, std::string top, std::string bottom,
                                                   std::string right, std::string inset) {
  clear_section();
  add_left_angle(left);
  add_left_plate(left);
  // The top and bottom pieces sit inside the left one; a plate's top is flush with theirs, an
  // angle's horizontal leg lies above them.
  const double a = thickness_ / 2;
  const double b = piece_code_ == "LP" ? 0 : a;
  const double c = depth_ - a;
  add_top_channel(top, a, b);
  add_top_lipped_channel(top, a, b);
  const double e = a + depth_;
  add_bottom_channel(bottom, a, c);
  add_bottom_lipped_channel(bottom, a, c);
  add_right_angle(right, e);
  add_right_plate(right, e);
  add_inset_channel(inset, a, b);
  add_inset_lipped_channel(inset, a, b);
  compute_section_properties();
  property_record_ = properties_.text();
  return property_record_;
}

void zf_lintel_property::clear_section() {
  segments_.clear();
  piece_thickness_.clear();
  properties_ = section_properties{};
}

bool zf_lintel_property::read_piece(const std::string& text, const char* code) {
  // An empty text is no piece: its code is empty.
  piece_code_ = held_record(text, "lintel piece", "the lintel").trailing_field(0);
  depth_ = record_number(text, 1);
  width_ = record_number(text, 2);
  lip_ = record_number(text, 3);
  inside_radius_ = record_number(text, 4);
  thickness_ = record_number(text, 5);
  // The bend's centre-line arc meets each leg k + m = rm from the corner; its midpoint lies k
  // from the corner along both legs.
  const double rm = inside_radius_ + thickness_ / 2;
  bend_offset_ = rm - rm * std::cos(std::numbers::pi / 4);
  bend_length_ = bend_offset_ / std::tan(std::numbers::pi / 8);
  return piece_code_ == code && text.size() > 5;
}

void zf_lintel_property::add_polyline(const std::vector<point2>& p) {
  const double k = bend_offset_, km = bend_offset_ + bend_length_;
  // A leg of no length has no direction; its bend then collapses onto the corner.
  auto unit = [](point2 from, point2 to) {
    double dx = to.x - from.x, dy = to.y - from.y, l = std::hypot(dx, dy);
    return l > 0 ? point2{dx / l, dy / l} : point2{0, 0};
  };
  std::size_t before = segments_.count();
  point2 at = p.front();
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    const point2 corner = p[i], in = unit(corner, p[i - 1]), out = unit(corner, p[i + 1]);
    const point2 enter{corner.x + km * in.x, corner.y + km * in.y};
    const point2 middle{corner.x + k * (in.x + out.x), corner.y + k * (in.y + out.y)};
    const point2 leave{corner.x + km * out.x, corner.y + km * out.y};
    segments_.add_coords(at.x, at.y, enter.x, enter.y);
    segments_.add_coords(enter.x, enter.y, middle.x, middle.y);
    segments_.add_coords(middle.x, middle.y, leave.x, leave.y);
    at = leave;
  }
  segments_.add_coords(at.x, at.y, p.back().x, p.back().y);
  piece_thickness_.insert(piece_thickness_.end(), segments_.count() - before, thickness_);
}

void zf_lintel_property::add_left_angle(const std::string& text) {
  if (!read_piece(text, "LN")) return;
  const double h = thickness_ / 2;
  add_polyline({{0, -(depth_ - h)}, {0, 0}, {width_ - h, 0}});
}

void zf_lintel_property::add_left_plate(const std::string& text) {
  if (!read_piece(text, "LP")) return;
  add_polyline({{0, 0}, {0, -depth_}});
}

void zf_lintel_property::add_top_channel(const std::string& text, double a, double b) {
  if (!read_piece(text, "OE")) return;
  const double h = thickness_ / 2, D = depth_, B = width_;
  add_polyline({{a + D - h, -(b + B)}, {a + D - h, -(b + h)}, {a + h, -(b + h)}, {a + h, -(b + B)}});
}

void zf_lintel_property::add_top_lipped_channel(const std::string& text, double a, double b) {
  if (!read_piece(text, "LE")) return;
  const double h = thickness_ / 2, D = depth_, B = width_, L = lip_;
  add_polyline({{a + D - h - L, -(b + B - h)},
                {a + D - h, -(b + B - h)},
                {a + D - h, -(b + h)},
                {a + h, -(b + h)},
                {a + h, -(b + B - h)},
                {a + L - h, -(b + B - h)}});
}

void zf_lintel_property::add_bottom_channel(const std::string& text, double a, double c) {
  if (read_piece(text, "OE")) add_up_channel(a, c);
}

void zf_lintel_property::add_bottom_lipped_channel(const std::string& text, double a, double c) {
  if (read_piece(text, "LE")) add_up_lipped_channel(a, c);
}

// The inset channel hangs its drop w below the top, measured to the underside of its web.
void zf_lintel_property::add_inset_channel(const std::string& text, double a, double b) {
  drop_ = record_number(text, 8);
  if (read_piece(text, "OE")) add_up_channel(a, b + drop_ - thickness_ / 2);
}

void zf_lintel_property::add_inset_lipped_channel(const std::string& text, double a, double b) {
  drop_ = record_number(text, 8);
  if (read_piece(text, "LE")) add_up_lipped_channel(a, b + drop_ - thickness_ / 2);
}

void zf_lintel_property::add_up_channel(double a, double y0) {
  const double h = thickness_ / 2, D = depth_, B = width_;
  add_polyline({{a + D - h, -y0 + B - h}, {a + D - h, -y0}, {a + h, -y0}, {a + h, -y0 + B - h}});
}

void zf_lintel_property::add_up_lipped_channel(double a, double y0) {
  const double h = thickness_ / 2, D = depth_, B = width_, L = lip_;
  add_polyline({{a + L, -y0 + B - h},
                {a + h, -y0 + B - h},
                {a + h, -y0},
                {a + D - h, -y0},
                {a + D - h, -y0 + B - h},
                {a + D - h - L, -y0 + B - h}});
}

void zf_lintel_property::add_right_angle(const std::string& text, double e) {
  if (!read_piece(text, "LN")) return;
  const double h = thickness_ / 2;
  add_polyline({{e + thickness_ - width_, 0}, {e + h, 0}, {e + h, -(depth_ - h)}});
}

void zf_lintel_property::add_right_plate(const std::string& text, double e) {
  if (!read_piece(text, "LP")) return;
  const double h = thickness_ / 2;
  add_polyline({{e + h, 0}, {e + h, -depth_}});
}

// With no material there is no centroid: the record stays all zeros rather than carrying the
// non-numbers of a division by a zero area.
void zf_lintel_property::compute_section_properties() {
  section_properties& p = properties_;
  segments_.length_and_area(piece_thickness_, p.length, p.area);
  if (!(p.area > 0)) {
    p = section_properties{};
    return;
  }
  double cx = 0, cy = 0;
  segments_.weighted_centroid(piece_thickness_, cx, cy);
  second_moments_result m = segments_.weighted_second_moments(piece_thickness_, cx, cy);
  p.ix = m.ix;
  p.iy = m.iy;
  p.centroid_x = std::fabs(cx);
  p.centroid_y = std::fabs(cy);
  p.far_fibre_x = extreme(0);
  p.far_fibre_y = extreme(1);
}

double zf_lintel_property::extreme(int axis) const {
  double reach = 0;
  for (std::size_t i = 0; i < segments_.count(); ++i) {
    sds_point s, e;
    segments_.get_segment(i, s, e);
    reach = std::max({reach, std::fabs(s[axis]), std::fabs(e[axis])});
  }
  return reach - (axis == 0 ? properties_.centroid_x : properties_.centroid_y);
}
