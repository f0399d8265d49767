// What spans an opening of a detailed wall panel above its head: lintels and pre-made heads from
// the wall system file with their " B 0 " labels, the cross head of head types 3 and 4, purlins
// hung under the top plate, the short studs cut at the head and the sill, and the diagonal webs of
// a webbed lintel in its web styles. Also the allowance that keeps members under a plate noggin.
#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "detail_helpers.h"
#include "framing/panel_detailing/zf_panel_create.h"

namespace {

bool takes_head_studs(const std::string& type, const std::string& web_style) {
  if (type == "Lintel Type 1" || type == "Lintel Type 2" || type == "Lintel Type 3" || type == "Lintel Type 4" ||
      type == "Purlin" || type == "X")
    return true;
  // Web styles 2 and 3 make their own web studs.
  return is_webbed_lintel_type(type) && web_style != "2" && web_style != "3";
}

// Webs over one opening: more positions than this come only from a spacing near zero.
constexpr double kMostWebBays = 1000;

}  // namespace

int zf_panel_create::find_system_record(const std::string& key, const std::string& name, std::size_t slot) {
  if (materials.size() <= slot) materials.resize(std::max<std::size_t>(slot + 1, kMaterialSlots));
  materials[slot] = "NA";
  for (const std::string& line : system_lines) {
    const std::size_t at = line.find(key);
    if (at == std::string::npos || line.find(name) == std::string::npos) continue;
    const std::string text = line.substr(at);
    if (kept(text, key.c_str()).field(7, "name") != name) continue;
    materials[slot] = text;
    break;
  }
  return 5100;
}

void zf_panel_create::add_lintels(const std::string& record, double x1, double x2) {
  const std::string name = kept(record, "panel opening").field(9, "head");
  if (name.size() < 6) return;
  if (find_system_record("LINTEL", name, kOpeningHead) != 5100 || material_text(kOpeningHead).size() < 6) return;
  const std::string lintel = material_text(kOpeningHead);
  const double raise =
      kept(lintel, "LINTEL").field(10, "bearing kind") == "LN" ? material_list_entry(kOpeningHead, 11, 4) : 0.0;
  extend_lintel_bearing(x1, x2);
  add_lintel_label(record, x1, x2);
  std::string face;
  double left = 0, right = 0;
  find_stud_left_of(left, face, x1);
  if (find_stud_right_of(right, face, x2) == 5100) x2 = right;
  x1 = left;
  const double a = material_field(kOpeningHead, 3), w = material_field(kStud, 2);
  x1 = x1 + a - w;
  x2 = x2 - a + w;
  clamp_span_to_panel(x1, x2);
  double y1 = 0, y2 = 0;
  // An end with no top line over it has no height to hang the lintel from.
  if (extended_top_height_at(y1, x1, x2, x1) != 5100 || extended_top_height_at(y2, x1, x2, x2) != 5100) return;
  // The head's pieces as the head design wrote them ("X" for none), a number by the rule.
  const double pieces = kept(record, "panel opening").field(10, "head pieces") == "X"
                            ? 0
                            : frame_number(record, "panel opening", 10, "head pieces");
  for (double k = 0; k < pieces; ++k) members.add_member(x2, y2 + raise, x1, y1 + raise, lintel, "270");
}

void zf_panel_create::extend_lintel_bearing(double& x1, double& x2) const {
  const double nominal = frame_number(load_record, "panel load", 8, "nominal stud spacing");
  double n = 1;
  if (nominal != 0)
    n = std::ceil(std::max((x2 + frame_number(load_record, "panel load", 6, "stud spacing") - x1) / 2 / nominal, 1.0));
  const double m = (n - 1) * frame_number(load_record, "panel load", 6, "option 6", 5);
  x1 = x1 + 5 - m;
  if (!(x1 > 0)) x1 = 0;
  x2 = x2 + m - 5;
}

void zf_panel_create::add_lintel_label(const std::string& record, double x1, double x2) {
  const double x = (x1 + x2) / 2;
  double y = 0;
  top_line_height_at(y, x, 0);
  const kept_record opening = kept(record, "panel opening");
  const std::string pieces = opening.field(10, "head pieces");
  const std::string label = (pieces != "1" ? pieces + " x " : "") + opening.field(9, "head");
  notes.push_back(format_real(x, 2, 0) + " " + format_real(y, 2, 0) + " B 0 \"" + label + "\"");
}

void zf_panel_create::add_cross_head(const std::string& record, double x1, double x2) {
  const std::string type = kept(record, "panel opening").field(11, "lintel type");
  if (material_text(kHead).size() < 6 || material_text(kOpeningHead).size() < 6) return;
  if (type != "Lintel Type 3" && type != "Lintel Type 4") return;
  const double s = material_field(kStud, 3), d = material_field(kOpeningHead, 2);
  x1 -= s;
  x2 += s;
  double y1 = 0, y2 = 0;
  if (top_line_height_at(y1, x1, d) != 5100 || top_line_height_at(y2, x2, d) != 5100) return;
  members.add_member(x1, y1, x2, y2, material_text(kHead), "X");
}

void zf_panel_create::add_phead(const std::string& record, double x1, double x2) {
  const std::string name = kept(record, "panel opening").field(9, "head");
  if (name.size() < 6) return;
  if (find_system_record("PHEAD", name, kOpeningHead) != 5100 || material_text(kOpeningHead).size() < 6) return;
  double e = material_field(kOpeningHead, 3);
  if (build_field(11) == "1") e += material_field(kStud, 2);
  x1 += e;
  x2 -= e;
  clamp_span_to_panel(x1, x2);
  add_lintel_label(record, x1, x2);
  const double d = material_list_entry(kTopPlate, 11, 4);
  double y1 = 0, y2 = 0;
  if (top_line_height_at(y1, x1, d) != 5100 || top_line_height_at(y2, x2, d) != 5100) return;
  // The head's pieces as the head design wrote them ("X" for none), a number by the rule.
  const double pieces = kept(record, "panel opening").field(10, "head pieces") == "X"
                            ? 0
                            : frame_number(record, "panel opening", 10, "head pieces");
  for (double k = 0; k < pieces; ++k) members.add_member(x2, y2, x1, y1, material_text(kOpeningHead), "270");
}

void zf_panel_create::add_purlins(const std::string& record, double x1, double x2) {
  if (material_text(kHead).size() <= 5 || kept(record, "panel opening").field(11, "lintel type") != "Purlin") return;
  const double e = build_field(11) == "1" ? -material_field(kHead, 3) : material_field(kStud, 3);
  x1 -= e;
  x2 += e;
  const double d = material_list_entry(kTopPlate, 11, 4) + material_field(kOpeningHead, 2);
  double y1 = 0, y2 = 0;
  if (top_line_height_at(y1, x1, d) != 5100 || top_line_height_at(y2, x2, d) != 5100) return;
  members.add_member(x2, y2, x1, y1, material_text(kHead), "X");
}

void zf_panel_create::add_head_studs(const std::string& record, double x1, double x2) {
  const double top_of_head = frame_number(record, "panel opening", 2, "head height") + material_field(kHead, 3);
  if (takes_head_studs(kept(record, "panel opening").field(11, "lintel type"), build_field(9))) {
    const double shortest = build_number(10, "shortest piece");
    const bool own_chord = build_field(9) == "2" || build_field(9) == "3" || noggin_field(3) != "1";
    for (std::size_t i = 0; i < studs.count(); ++i) {
      double p = 0, q = 0, y = 0;
      studs.edges_at(i, p, q);
      if (!(p > x1 && p < x2 && q > x1)) continue;
      if (member_top_under_plate("", y, p, q) != 5100) continue;
      purlin_drop(record, y);
      if (!(y - top_of_head > shortest)) continue;
      double bottom = top_of_head;
      const double chord = own_chord ? webbed_lintel_top_height(record, x1, x2) : 0.0;
      if (chord > 0) bottom = chord + material_field(kHead, 3);
      members.add_member_with_flag("U" + studs.code_at(i), q < p ? -1 : 1, p, y, p, bottom);
      x_positions.push_back((p + q) / 2);
    }
  }
  add_welded_head_studs(record, x1, x2);
}

void zf_panel_create::add_welded_head_studs(const std::string& record, double x1, double x2) {
  if (build_field(11) != "1") return;
  const double top_of_head = frame_number(record, "panel opening", 2, "head height") + material_field(kHead, 3);
  const double w = material_field(kStud, 2), shortest = build_number(10, "shortest piece");
  const std::string material =
      "U" + material_text(kStud) + " " +
      weld_part_text(kept(record, "panel opening").group(13, "weld marks").field(0, "weld mark"));
  double y = 0;
  if (member_top_under_plate("", y, x1, x1 + w) == 5100 && y - top_of_head > shortest)
    members.add_member(x1, y, x1, top_of_head, material, "X");
  if (member_top_under_plate("", y, x2, x2 - w) == 5100 && y - top_of_head > shortest)
    members.add_member(x2, top_of_head, x2, y, material, "X");
}

void zf_panel_create::add_sill_studs(const std::string& record, double x1, double x2) {
  const double sill =
      frame_number(record, "panel opening", 2, "head height") - frame_number(record, "panel opening", 3, "height");
  const double under = sill - material_field(kSill, 3);
  if (!(under > build_number(10, "shortest piece"))) return;
  const double bottom = material_field(kBottomPlate, 3);
  for (std::size_t i = 0; i < studs.count(); ++i) {
    double p = 0, q = 0;
    studs.edges_at(i, p, q);
    if (!(p > x1 && p < x2 && q > x1)) continue;
    members.add_member_with_flag("L" + studs.code_at(i), q < p ? -1 : 1, p, under, p, bottom);
    dimension_texts.add_member_coords(p, -200, 90, 270, "r", p);
  }
  add_welded_sill_studs(record, x1, x2);
}

void zf_panel_create::add_welded_sill_studs(const std::string& record, double x1, double x2) {
  if (build_field(11) != "1") return;
  const double sill =
      frame_number(record, "panel opening", 2, "head height") - frame_number(record, "panel opening", 3, "height");
  const double under = sill - material_field(kSill, 3), bottom = material_field(kBottomPlate, 3);
  const std::string material =
      "L" + material_text(kStud) + " " +
      weld_part_text(kept(record, "panel opening").group(13, "weld marks").field(0, "weld mark"));
  members.add_member(x1, under, x1, bottom, material, "X");
  members.add_member(x2, bottom, x2, under, material, "X");
}

void zf_panel_create::purlin_drop(const std::string& record, double& y) const {
  if (kept(record, "panel opening").field(11, "lintel type") == "Purlin")
    y -= material_field(kOpeningHead, 2) - material_list_entry(kTopPlate, 11, 4);
}

std::string zf_panel_create::weld_part_text(const std::string& mark) {
  return mark.size() > 2 && mark != "Weld" ? "X " + mark : "X X";
}

void zf_panel_create::add_webbed_lintel(const std::string& record, double x1, double x2) {
  if (material_text(kWeb).size() <= 5 || !is_webbed_lintel_type(kept(record, "panel opening").field(11, "lintel type")))
    return;
  const double f = build_field(11) == "1" ? -0.5 : 0.5, w = material_field(kStud, 2);
  x_positions.push_back(x1 - f * w);
  x_positions.push_back(x2 + f * w);
  sort_real_array(x_positions);
  const std::string weld = weld_part_text(kept(record, "panel opening").group(13, "weld marks").field(0, "weld mark"));
  const std::string style = build_field(9);
  if (style == "0" || style == "4")
    lay_out_member_pattern_0(style, record, weld, x1, x2);
  else if (style == "1" || style == "5")
    lay_out_member_pattern_1(style, record, weld, x1, x2);
  else if (style == "2")
    lay_out_member_pattern_2(record, weld, x1, x2);
  else if (style == "3")
    lay_out_member_pattern_3(record, weld, x1, x2);
}

void zf_panel_create::add_lintel_web(const std::string& record, const std::string& suffix, double xl, double xr,
                                     double ax, double bx, bool a_is_low, bool single_slope) {
  double low = frame_number(record, "panel opening", 2, "head height") + material_field(kHead, 4);
  const double chord = webbed_lintel_top_height(record, xl, xr);
  if (chord > 0) low = chord + material_field(kHead, 4);
  double high = 0;
  if (top_line_height_at(high, a_is_low ? bx : ax, material_field(kTopPlate, 4)) != 5100) return;
  if (single_slope) lower_by_plate_noggin(high);
  sds_point a = {ax, a_is_low ? low : high, 0}, b = {bx, a_is_low ? high : low, 0};
  extend_segment_by_field4(a, b, materials, kWeb);
  shift_segment_by_half_width(a, b, materials, kWeb);
  if (single_slope && !(std::abs(a[0] - b[0]) > 2.5 * material_field(kWeb, 2))) return;
  members.add_member_points(a, b, material_text(kWeb) + " " + suffix, "X");
}

void zf_panel_create::lay_out_member_pattern_0(const std::string& code, const std::string& record,
                                               const std::string& suffix, double xl, double xr) {
  const double d = 1.25 * material_field(kStud, 2);
  const std::vector<double> p = x_positions;
  for (std::size_t c = 0; c + 1 < p.size(); ++c) {
    double ax = p[c] + d, bx = p[c + 1] - d;
    if (ax > (xl + xr) / 2 && code != "0") std::swap(ax, bx);
    add_lintel_web(record, suffix, xl, xr, ax, bx, true, true);
  }
}

void zf_panel_create::lay_out_member_pattern_1(const std::string& code, const std::string& record,
                                               const std::string& suffix, double xl, double xr) {
  const double d = 1.25 * material_field(kStud, 2);
  const std::vector<double> p = x_positions;
  for (std::size_t c = 0; c + 1 < p.size(); ++c) {
    double ax = p[c + 1] - d, bx = p[c] + d;
    if (ax > (xl + xr) / 2 && code != "1") std::swap(ax, bx);
    add_lintel_web(record, suffix, xl, xr, ax, bx, true, true);
  }
}

bool zf_panel_create::fill_web_positions(double x1, double x2) {
  x_positions.clear();
  const double k = build_field(11) == "1" ? material_field(kStud, 2) : 0.0;
  const double a = x1 + k, b = x2 - k, spacing = frame_number(load_record, "panel load", 6, "stud spacing");
  // No spacing, or no room between the ends, gives no count of webs: no webs then.
  if (!(spacing > 0) || !(b > a) || !((b - a) / spacing <= kMostWebBays)) return false;
  const double n = std::ceil((b - a) / spacing), s = (b - a) / n;
  for (int i = 0; i <= static_cast<int>(n); ++i) {
    x_positions.push_back(a + i * s);
    x_positions.push_back(a + i * s + s / 2);
  }
  sort_real_array(x_positions);
  return true;
}

void zf_panel_create::lay_out_member_pattern_2(const std::string& record, const std::string& suffix, double xl,
                                               double xr) {
  if (!fill_web_positions(xl, xr)) return;
  const double e = std::max(0.625 * material_field(kWeb, 2), 2 * material_field(kWeb, 4));
  const std::vector<double> p = x_positions;
  for (std::size_t c = 1; c + 1 < p.size(); c += 2) {
    add_lintel_web(record, suffix, xl, xr, p[c] - e, p[c - 1] + e, true, false);
    add_lintel_web(record, suffix, xl, xr, p[c] + e, p[c + 1] - e, true, false);
  }
}

void zf_panel_create::lay_out_member_pattern_3(const std::string& record, const std::string& suffix, double xl,
                                               double xr) {
  if (!fill_web_positions(xl, xr)) return;
  const double e = std::max(0.625 * material_field(kWeb, 2), 2 * material_field(kWeb, 4));
  const std::vector<double> p = x_positions;
  for (std::size_t c = 1; c + 1 < p.size(); c += 2) {
    add_lintel_web(record, suffix, xl, xr, p[c] - e, p[c - 1] + e, false, false);
    add_lintel_web(record, suffix, xl, xr, p[c] + e, p[c + 1] - e, false, false);
  }
}

void zf_panel_create::lower_by_plate_noggin(double& y) const {
  if (!trace_flag_asks('2')) return;
  const double d = material_field(kTopPlate, 2) + material_list_entry(kTopPlate, 11, 4);
  y -= d / std::abs(std::cos(top_edge_angle()));
}
