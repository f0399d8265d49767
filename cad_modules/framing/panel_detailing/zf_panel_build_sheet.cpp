// The drawing steps of one panel sheet: members, section marks, parts, texts and the label.
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "detail_helpers.h"
#include "framing/panel_detailing/detail_records.h"
#include "framing/panel_detailing/zf_panel_build.h"
#include "framing/panel_detailing/zf_panel_list.h"

namespace {

bool make(sds_resbuf* list) {
  resbuf_owner owned(list, sds_relrb);
  return sds_entmake(owned.get()) == RTNORM;
}

void polar(const sds_point from, double angle, double distance, sds_point out) {
  out[0] = from[0] + distance * std::cos(angle);
  out[1] = from[1] + distance * std::sin(angle);
  out[2] = from[2];
}

// A TEXT placed by its alignment point (group 11) with the justification.
bool make_text(const char* layer, const sds_point at, double height, const std::string& text, int colour, int h, int v,
               double rotation = 0) {
  return make(sds_buildlist(RTDXF0, "TEXT", 8, layer, 10, at, 11, at, 40, height, 1, text.c_str(), 50, rotation, 62,
                            colour, 72, h, 73, v, 0));
}

// A polyline through the points; closed ones carry group 70 = 1.
bool make_polyline(const char* layer, const std::vector<std::array<double, 3>>& points, bool closed) {
  sds_resbuf* head = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, layer, 90, static_cast<int>(points.size()), 70,
                                   closed ? 1 : 0, 43, 0.0, 0);
  sds_resbuf* tail = head;
  while (tail->rbnext) tail = tail->rbnext;
  for (const auto& p : points) {
    sds_point v = {p[0], p[1], 0};
    tail->rbnext = sds_buildlist(10, v, 0);
    tail = tail->rbnext;
  }
  return make(head);
}

bool is_stud_record(const std::string& m) {
  return m.rfind("STUD", 0) == 0 || (!m.empty() && (m[0] == 'I' || m[0] == 'N')) ||
         (m.size() >= 5 && m.compare(1, 4, "STUD") == 0);
}

}  // namespace

void zf_panel_build::map(const sds_point in, sds_point out) const {
  out[0] = in[0] * unit_factor + border.origin[0];
  out[1] = in[1] * unit_factor + border.origin[1];
  out[2] = 0;
}

void zf_panel_build::add_last_to_sheet() {
  sds_name last;
  if (sds_entlast(last) == RTNORM) sheet_set_.emplace_back(last[0], last[1]);
}

void zf_panel_build::prepare_sheet(int total) {
  border.factor = unit_factor;
  border.length = panel.length;
  border.height = panel.h2 > panel.h1 ? panel.h2 : panel.h1;
  border.total = total;
  border.next_sheet();
}

void zf_panel_build::draw_member_traces() {
  sheet_set_.clear();
  for (std::size_t i = 0; i < panel.members.count(); ++i) {
    sds_point s0, e0, s, e;
    std::string material, angle_text;
    panel.members.get_member_texts(i, s0, e0, material, angle_text);
    map(s0, s);
    map(e0, e);
    const double width = listed_number(material, 2, "the member material") * unit_factor;
    const double angle = angle_text == "X" ? sds_angle(s, e) + std::numbers::pi / 2
                                           : listed_number(angle_text, 0, "the member angle") * kDegree;
    sds_point s1, e1;
    polar(s, angle, width, s1);
    polar(e, angle, width, e1);
    const int colour = colour_index_of_code(built_record(material, "member material").field(6, "colour"));
    if (make(sds_buildlist(RTDXF0, "TRACE", 8, "panel_member", 10, s, 11, s1, 12, e, 13, e1, 62, colour, 0))) {
      set_xdata_on_last_entity("detail material", material);
      add_last_to_sheet();
    }
    draw_section_mark(s, e, material);
  }
}

// The section of a stud standing on the base, seen from below, under the sheet's panel.
void zf_panel_build::draw_section_mark(const sds_point s, const sds_point e, const std::string& material) {
  const double limit = border.origin[1] + 100 * unit_factor;
  if (!is_stud_record(material) || !(s[1] < limit || e[1] < limit)) return;
  const std::string sizes = built_record(material, "member material").field(11, "section sizes");
  const double f0 = listed_number(sizes, 0, "the section sizes") * unit_factor;
  const double f1 = listed_number(sizes, 1, "the section sizes") * unit_factor;
  const double f2 = listed_number(sizes, 2, "the section sizes") * unit_factor;
  const double d = e[1] >= s[1] ? std::numbers::pi : 0;
  const double dx = std::cos(d), dy = std::sin(d);
  const double bx = s[0], by = border.origin[1] - 2 * border.text_height;
  // along D by a, down by b
  const auto at = [&](double a, double b) { return std::array<double, 3>{bx + a * dx, by + a * dy - b, 0}; };
  std::vector<std::array<double, 3>> v;
  if (material[0] == 'I')
    v = {at(f1 - f2, f0), at(f1, f0), at(f1, 0), at(0, 0), at(0, f0), at(f2, f0)};
  else if (material[0] == 'N')
    v = {at(f2, 0), at(0, 0), at(0, f0), at(f1, f0), at(f1, 0), at(f1 - f2, 0)};
  else
    v = {at(f1, f2), at(f1, 0), at(0, 0), at(0, f0), at(f1, f0), at(f1, f0 - f2)};
  make_polyline("Panel_mark", v, false);
}

void zf_panel_build::draw_parts() {
  for (std::size_t i = 0; i < panel.parts.count(); ++i) {
    sds_point p, c;
    std::string record;
    panel.parts.get_point_text(i, p, record);
    map(p, c);
    const std::string shape = part_shape(record);
    const double size = listed_number(record, 7, "the part") * unit_factor;
    const auto ring = [&](double radius, std::initializer_list<double> degrees) {
      std::vector<std::array<double, 3>> v;
      for (double a : degrees)
        v.push_back({c[0] + radius * std::cos(a * kDegree), c[1] + radius * std::sin(a * kDegree), 0});
      return make_polyline("panel_part", v, true);
    };
    bool made = false;
    if (shape == "C")
      made = make(sds_buildlist(RTDXF0, "CIRCLE", 8, "panel_part", 10, c, 40, size / 2, 0));
    else if (shape == "D")
      made = ring(size / 2, {90, 0, 270, 180});
    else if (shape == "S")
      made = ring(0.707 * size, {45, 315, 225, 135});
    else if (shape == "H")
      made = ring(size / 2, {60, 0, 300, 240, 180, 120});
    if (!made) continue;
    set_xdata_on_last_entity("detail part", record);
    add_last_to_sheet();
  }
}

void zf_panel_build::draw_dimension_texts() {
  const double h = border.text_height;
  for (std::size_t i = 0; i < panel.dimension_texts.count(); ++i) {
    sds_point p0, angles, p;
    std::string side, length;
    panel.dimension_texts.get_member_texts(i, p0, angles, side, length);
    map(p0, p);
    polar(p, angles[1] * kDegree, h, p);
    std::string text = format_length_text(length, units_mode, precision);
    int hj = 4, vj = 0;
    if (side == "r") {
      text += "--";
      hj = 2;
      vj = 2;
    } else if (side == "l") {
      text = "--" + text;
      hj = 0;
      vj = 2;
    }
    make_text("panel_dims", p, h, text, 61, hj, vj, angles[0] * kDegree);
  }
}

void zf_panel_build::draw_panel_label(int index) {
  const double h = border.text_height;
  const sds_point at = {border.lower_left[0] + (border.upper_right[0] - border.lower_left[0]) / 2,
                        border.lower_left[1] + 4 * h, 0};
  const std::string name = built_record(panel.request, "panel request").field(0, "panel name");
  std::string text = "Wall " + name;
  if (has_xdata(panel.panel_entity, "panel beam"))
    text = "Beam " + name;
  else if (has_xdata(panel.panel_entity, "panel ceiling"))
    text = "Ceiling " + name;
  sds_point a = {0, 0, 0}, b = {0, 0, 0};
  apply_displacement(index, a, b);
  const detail_label_records records = label_records(panel, a, source_factor);
  if (!make_text("panel_dims", at, 3 * h, text, 1, 1, 0)) return;
  sds_name label;
  if (sds_entlast(label) == RTNORM) write_label_records(label, records);
}

void zf_panel_build::draw_diagonal_text() {
  const four_point_outline& o = panel.local_outline;
  const double diagonal = std::hypot(o.p[3][0] - o.p[0][0], o.p[3][1] - o.p[0][1]);
  const double h = border.text_height;
  const sds_point at = {border.lower_left[0] + h, border.upper_right[1] - 3 * h, 0};
  make(sds_buildlist(RTDXF0, "TEXT", 8, "panel_dims", 10, at, 40, 2 * h, 1,
                     ("Diagonal = " + metric_to_unit_text(diagonal, units_mode, precision)).c_str(), 62, 2, 0));
}

void zf_panel_build::draw_join_texts() {
  const double h = border.text_height, y = border.lower_left[1] + 4 * h;
  const sds_point left = {border.lower_left[0] + h, y, 0}, right = {border.upper_right[0] - h, y, 0};
  make(sds_buildlist(RTDXF0, "TEXT", 8, "panel_joins", 10, left, 40, 1.5 * h, 1,
                     ("<<< Joins " + panel.left_join).c_str(), 62, 61, 0));
  make_text("panel_joins", right, 1.5 * h, "Joins " + panel.right_join + " >>>", 61, 2, 0);
}

void zf_panel_build::draw_note_texts() {
  const double h = border.text_height;
  for (const std::string& note : panel.notes) {
    sds_point p0 = {listed_number(note, 0, "the note"), listed_number(note, 1, "the note"), 0}, p;
    map(p0, p);
    const kept_record row = built_record(note, "note");
    const std::string code = row.field(2, "position code"), text = row.field(4, "text");
    if (code == "B") p[1] += h;
    if (code == "T") p[1] -= h;
    if (!make_text("panel_notes", p, h, text, 61, 4, 0)) continue;
    if (text == "H") set_xdata_on_last_entity("detail hhole", "1");
    if (text == "T") set_xdata_on_last_entity("detail thole", "1");
  }
}

void zf_panel_build::draw_failure_texts() {
  for (std::size_t i = 0; i < panel.failures.count(); ++i) {
    sds_point p0, unused, p;
    std::string a, message;
    panel.failures.get_member_texts(i, p0, unused, a, message);
    map(p0, p);
    if (make_text("panel_fail", p, 3 * border.text_height, message, 1, 4, 0))
      set_xdata_on_last_entity("panel fail", message);
  }
}

void zf_panel_build::draw_redline_text() {
  const bool ceiling = has_xdata(panel.panel_entity, "panel ceiling");
  const std::string stamp = panel.red_line_stamp(ceiling);
  if (stamp.size() <= 4) return;
  const sds_point mid = {(border.lower_left[0] + border.upper_right[0]) / 2,
                         (border.lower_left[1] + border.upper_right[1]) / 2, 0};
  make_text("panel_redline", mid, 5 * border.text_height, stamp, 5, 4, 0,
            sds_angle(border.lower_left, border.upper_right));
}

void zf_panel_build::draw_cutting_list() {
  zf_panel_list list;
  list.lunits = units_mode;
  list.luprec = precision;
  list.units_factor = unit_factor;
  list.text_height = border.text_height;
  for (int i = 0; i < 3; ++i) {
    list.window_lower_left[i] = border.lower_left[i];
    list.window_upper_right[i] = border.upper_right[i];
  }
  sds_name sheet = {0, 0};
  for (const auto& [a, b] : sheet_set_) {
    const sds_name ent = {a, b};
    sds_name grown = {0, 0};
    if (sds_ssadd(ent, sheet, grown) == RTNORM) sheet[0] = grown[0], sheet[1] = grown[1];
  }
  list.selection[0] = sheet[0];
  list.selection[1] = sheet[1];
  list.build_lists();
  if (sheet[0] || sheet[1]) sds_ssfree(sheet);
}
