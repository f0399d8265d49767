// The frame of a webbed floor joist: chords, a vertical at each end and at every support line that
// crosses the joist, and webs zig-zagging between the supports, with their connector points.
#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "framing/panel_detailing/frame_refusal.h"
#include "framing/panel_detailing/zf_panel_create.h"

namespace {

bool same_entity(const sds_name a, const sds_name b) { return a[0] == b[0] && a[1] == b[1]; }

}  // namespace

// Member kinds of a joist in the member material entries: 0 bottom chord, 1 top chord, 2 verticals,
// 3 webs.
void zf_panel_create::layout_webbed_joist() {
  not_built.clear();
  try {
    find_component_record_of_joist();
    left_join = find_end_joist_label("L");
    right_join = find_end_joist_label("R");
    add_joist_chords();
    collect_support_positions();
    add_support_verticals();
    layout_webs();
  } catch (const frame_refusal& e) {
    not_built = e.what();
  } catch (const std::out_of_range& e) {
    not_built = std::string("a list index out of range (") + e.what() + ")";
  }
  if (!not_built.empty()) {
    const std::string why = not_built;
    reset();
    not_built = why;
    sds_printf("\nJoist Not Built: %s...\n", why.c_str());
  }
}

void zf_panel_create::find_component_record_of_joist() {
  const std::string connector = kept(joist_record, "zj_wdata").field(15, "connector");
  lookup_component(connector);
  const double n = fixing_count(connector, frame_label());
  set_record_field(component_cache, format_real(n, 2, 0), 5);
}

std::string zf_panel_create::find_end_joist_label(const std::string& side) const {
  sds_point e1, e2;
  if (get_member_end_points(panel_entity, e1, e2) != RTNORM) return "NA";
  const double* a = side == "L" ? e1 : e2;
  const double* b = side == "L" ? e2 : e1;
  sds_point from, to;
  sds_polar(a, sds_angle(b, a), 100 * joist_scale, from);
  sds_polar(from, sds_angle(a, b), 102 * joist_scale, to);
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    sds_point p, q, cut;
    if (sds_ssname(selection, i, ent) != RTNORM || same_entity(ent, panel_entity)) continue;
    const std::string name = describe_entity(ent, "the joist");
    if (!read_kept_record(ent, "zj_wdata", name, record_need::optional).present ||
        get_member_end_points(ent, p, q) != RTNORM)
      continue;
    if (sds_inters(p, q, from, to, 1, cut) == RTNORM) {
      // Its label, one only: a label given twice is refused naming the joist.
      const kept_record label = read_kept_record(ent, "zf_label", name, record_need::optional);
      return label.present ? label.text : std::string();
    }
  }
  return "NA";
}

void zf_panel_create::add_joist_chords() {
  members.add_member(0, 0, length, 0, materials.at(0), "X");
  members.add_member(length, h2, 0, h1, materials.at(1), "X");
  top_outline.add(top_left, top_right);
  dimension_texts.add_member_coords(top_left[0] - 100, top_left[1], 0, 180, "r", top_left[1]);
  dimension_texts.add_member_coords(top_right[0] + 100, top_right[1], 0, 0, "l", top_right[1]);
  dimension_texts.add_member_coords(top_left[0] - 100, 0, 0, 180, "r", 0);
  dimension_texts.add_member_coords(top_right[0] + 100, 0, 0, 0, "l", 0);
  dimension_texts.add_member_coords(0, -200, 90, 270, "r", 0);
  dimension_texts.add_member_coords(length, -200, 90, 270, "r", length);
}

void zf_panel_create::collect_support_positions() {
  const double w = field_value_at(materials, 2);
  x_positions = {w / 2, length - w / 2};
  sds_point e1, e2;
  if (get_member_end_points(panel_entity, e1, e2) == RTNORM) {
    for (long i = 0; i < selection_length; ++i) {
      sds_name ent;
      sds_point p, q, cut;
      if (sds_ssname(selection, i, ent) != RTNORM || !has_xdata(ent, "support_line")) continue;
      if (get_member_end_points(ent, p, q) != RTNORM) continue;
      if (sds_inters(p, q, e1, e2, 1, cut) == RTNORM) x_positions.push_back(sds_distance(e1, cut) / joist_scale);
    }
  }
  sort_unique_reals(x_positions, 2.0);
}

void zf_panel_create::add_support_verticals() {
  const double w = field_value_at(materials, 2), bottom = field3_value_at(materials, 0);
  const double conn0 = field4_value_at(materials, 0);
  const std::vector<double> positions = x_positions;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const double p = positions[i];
    if (i > 0 && i + 1 < positions.size()) dimension_texts.add_member_coords(p, -200, 90, 270, "r", p);
    const double x = p < length / 2 ? p - w / 2 : p + w / 2;
    const int d = x <= length / 2 ? 1 : -1;
    double top = 0;
    // A vertical under no part of the top outline has no height: it is left out.
    if (member_top_under_plate("", top, x, x + d * w) != RTNORM) continue;
    members.add_member_directed(materials.at(2), d, x, top, bottom);
    const double centre = x + d * w / 2;
    parts.add_point(centre, conn0, component_cache);
    add_vertical_top_connector(centre);
  }
}

void zf_panel_create::add_vertical_top_connector(double x) {
  const double reach = 1.25 * std::max(h1, h2);
  sds_point a = {origin[0] + x, origin[1], 0}, b = {origin[0] + x, origin[1] + reach, 0};
  for (std::size_t i = 0; i < top_outline.count(); ++i) {
    sds_point s, e, cut;
    top_outline.get_segment(i, s, e);
    if (sds_inters(a, b, s, e, 1, cut) != RTNORM) continue;
    const double angle = sds_angle(s, e);
    const double y = cut[1] - std::fabs(field4_value_at(materials, 1) / std::cos(angle)) -
                     std::fabs(std::tan(angle) * field_value_at(materials, 2) / 2);
    parts.add_point(x, y, component_cache);
    return;
  }
}

void zf_panel_create::layout_webs() {
  if (!divide_bays()) return;
  const std::string first = kept(joist_record, "zj_wdata").field(6, "first web");
  if (first == "0")
    add_webs(+1);
  else if (first == "1")
    add_webs(-1);
}

bool zf_panel_create::divide_bays() {
  const double spacing = frame_number(joist_record, "zj_wdata", 9, "web spacing");
  // The bays are counted off the spacing: without one they would never end.
  if (!(spacing > 0))
    refuse("the web spacing is " + kept(joist_record, "zj_wdata").field(9, "web spacing") + ", not above 0");
  const double packing = frame_number(joist_record, "zj_wdata", 14, "packers") * field_value_at(materials, 3);
  const bool marks = kept(joist_record, "zj_wdata").field(8, "marks") == "1";
  std::vector<double> ends;
  for (std::size_t i = 0; i + 1 < x_positions.size(); ++i) {
    const double gap = x_positions[i + 1] - x_positions[i] - packing;
    const double n = std::ceil(gap / spacing);
    if (n <= 0) continue;
    const double step = gap / n;
    for (long long j = 0; j < n; ++j) {
      const double x = x_positions[i] + packing / 2 + j * step;
      ends.push_back(x + packing / 2);
      ends.push_back(x + step - packing / 2);
      if (j >= 1 && marks) dimension_texts.add_member_coords(x, -200, 90, 270, "r", x);
    }
  }
  sort_real_array(ends);
  x_positions = ends;
  return true;
}

void zf_panel_create::add_webs(int direction) {
  const double conn0 = field4_value_at(materials, 0), conn1 = field4_value_at(materials, 1);
  int d = direction;
  for (std::size_t i = 0; i + 1 < x_positions.size(); i += 2) {
    const double a = x_positions[i], b = x_positions[i + 1];
    const double bottom_x = d == 1 ? a : b, top_x = d == 1 ? b : a;
    double top = 0;
    d = -d;
    if (top_line_height_at(top, top_x, conn1) != RTNORM) continue;
    sds_point bottom_point = {bottom_x, conn0, 0}, top_point = {top_x, top, 0};
    parts.add_point(bottom_point[0], bottom_point[1], component_cache);
    parts.add_point(top_point[0], top_point[1], component_cache);
    extend_segment_by_field4(bottom_point, top_point, materials, 3);
    shift_segment_by_half_width(bottom_point, top_point, materials, 3);
    members.add_member_points(bottom_point, top_point, materials.at(3), "X");
  }
}
