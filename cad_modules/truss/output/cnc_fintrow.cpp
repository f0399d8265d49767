// The Fintrow machine quantity file writer and its part files.
#include "cnc_fintrow.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "member_orientation.h"
#include "truss/output/output_helpers.h"
#include "truss/support/material_records.h"

using namespace truss_output;

namespace {

std::string field3(const sds_name ent) {
  std::string mt;
  return member_text(ent, "zt_mt", mt) ? member_field(ent, "zt_mt", mt, 3, "code") : std::string();
}

using truss_output::one_decimal;

using truss_output::crosses;

}  // namespace

std::string cnc_fintrow::large_holes(const sds_name member) const {
  return format_positions(hole_distances(
      member, circles, [](const sds_name, double r) { return r == 6.0; }, true));
}

std::string cnc_fintrow::small_holes(const sds_name member) const {
  return format_positions(hole_distances(
      member, circles, [](const sds_name c, double r) { return r == 3.0 && !has_xdata(c, "zt_box_screw"); }, true));
}

std::string cnc_fintrow::box_screws(const sds_name member) const {
  return format_positions(screw_distances(
      member, circles, [](const sds_name c, double r) { return r == 3.0 && has_xdata(c, "zt_box_screw"); }, true));
}

void cnc_fintrow::run() {
  sds_prompt("\nFintrow CNC Ver 04-11-2008...\n");
  for_each_sheet([this] {
    select_sheet_set(circles, "CIRCLE", "");
    if (select_sheet_members("TRACE", "zt_cnc_mark") != RTNORM) return;
    for (int pass = 1; pass <= 17; ++pass) write_pass(pass);
  });
  circles.release();
  const std::string name = drawing_base_name();
  if (!write_quantity_file(output_path(name, "T.mas"), "")) return;
  // The parts are cut from the file's lines as a reader gets them back: the count line dropped,
  // an empty line after the last.
  std::vector<std::string> body(lines.begin() + 1, lines.end());
  body.push_back("");
  const std::vector<std::vector<std::string>> parts = split_into_parts(body);
  for (std::size_t n = 0; n < parts.size(); ++n) {
    const long records =
        std::count_if(parts[n].begin(), parts[n].end(), [](const std::string& l) { return l.size() > 30; });
    lines = {count_field(static_cast<int>(records), "member records")};
    lines.insert(lines.end(), parts[n].begin(), parts[n].end());
    if (!write_lines(output_path(name, std::to_string(n + 1) + "T.mas"), lines)) return;
  }
  sds_prompt("\nCNC in Now Complete...\n");
}

std::vector<std::vector<std::string>> cnc_fintrow::split_into_parts(const std::vector<std::string>& body) {
  std::vector<std::vector<std::string>> parts(1);
  int counter = 0;
  for (const std::string& line : body) {
    if (line.size() > 30 && ++counter > 199) {
      parts.emplace_back();
      counter = 0;
    }
    parts.back().push_back(line);
  }
  return parts;
}

void cnc_fintrow::write_pass(int pass) {
  static const char* const kRoles[] = {"bottom_chord", "top_chord", "hor_chord", "rail", "web"};
  const bool c_pass = pass <= 10;
  const int slot = c_pass ? (pass - 1) % 5 : 0;  // 0..4: bottom, top, horizontal, rail, web
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string mt, text;
    if (!member_at(i, e) || !member_text(e, "zt_mt", mt)) continue;
    const std::string f3 = member_field(e, "zt_mt", mt, 3, "code");
    const bool shaped = material_shape_test(mt);
    const bool sp = f3.compare(0, 2, "SP") == 0;
    const bool rail = has_xdata(e, "rail");
    std::vector<std::string> lists(9);
    if (c_pass) {
      if (!has_xdata(e, kRoles[slot]) || f3.empty() || f3[0] != 'C' || shaped != (pass > 5)) continue;
      // A rail carries "web" too; the rail pass writes it.
      if (slot == 4 && rail) continue;
      if (slot == 1)
        orient_member_outline_2(e);
      else if (slot != 4)
        orient_member_outline(e);
      if (pass <= 5) {  // codes 28, 27, 21, 26, 25
        lists[0] = large_holes(e);
        lists[1] = small_holes(e);
        lists[2] = box_screws(e);
        if (slot != 4) {
          const char test = slot == 1 ? 'L' : 'R';
          lists[3] = overlap_slots(e, 0, test, 90);
          lists[4] = overlap_slots(e, 1, test, 90);
        }
      } else {  // codes 21, 29, 31, 30
        std::string a, c;
        crossing_positions(e, a, c);
        lists[2] = a + " " + box_screws(e);
        lists[6] = c;
        if (slot >= 3) lists[7] = a;
        if (slot >= 2) lists[8] = "00000.0 " + pad_with_zeros(one_decimal(get_member_length(e)), 7);
      }
    } else {
      // Codes 7, 8, 1, 2, 4, 9, 5, 1.
      const bool s_section = !f3.empty() && f3[0] == 'S';
      if (pass <= 13) {
        const bool role = pass == 13 ? member_text(e, "hor_chord", text) : has_xdata(e, kRoles[pass - 11]);
        if (!role || !s_section || sp || shaped) continue;
        if (pass == 11)
          orient_member_outline(e);
        else
          orient_member_outline_2(e);
        const char test = pass == 12 ? 'L' : 'R';
        lists[6] = large_holes(e);
        lists[5] = small_holes(e);
        lists[4] = box_screws(e);
        lists[2] = overlap_slots(e, 0, test, 70);
        lists[3] = overlap_slots(e, 1, test, 70);
      } else if (pass == 14) {
        if (!rail || !s_section) continue;
        orient_member_outline(e);
        lists[4] = box_screws(e);
        if (!shaped) {
          lists[2] = overlap_slots(e, 0, 'R', 70);
          lists[3] = overlap_slots(e, 1, 'R', 70);
        }
      } else if (pass == 15) {
        if (f3.empty() || f3[0] != 'P') continue;
        lists[rail ? 4 : 7] = small_holes(e);
      } else {
        if (!has_xdata(e, "web") || rail || !s_section || sp || shaped != (pass == 17)) continue;
        if (pass == 16) {
          // Every web its own length line.
          lists[0] = "0 " + one_decimal(get_member_length(e));
          lists[4] = box_screws(e);
        } else {
          lists[4] = small_holes(e) + box_screws(e);
        }
      }
    }
    std::string record;
    if (member_record(e, lists, c_pass, record)) add_record(record);
  }
}

bool cnc_fintrow::member_record(const sds_name member, const std::vector<std::string>& lists, bool c_section,
                                std::string& out) const {
  static const int kCodesC[] = {28, 27, 21, 26, 25, 22, 29, 31, 30};
  static const int kCodesS[] = {7, 8, 1, 2, 4, 9, 5, 1, 0};
  std::string mc, mark, tools, length, count;
  member_text(member, "zt_mc", mc);
  member_text(member, "zt_cnc_mark", mark);
  if (c_section && mark.empty()) mark = "?";
  int n = 0;
  for (std::size_t k = 0; k < lists.size(); ++k) {
    if (!c_section && k == 8) break;
    if (!format_tool_lines(lists[k], c_section ? kCodesC[k] : kCodesS[k], n, tools)) {
      report_left_out(mark, "a tool position");
      return false;
    }
  }
  const std::string length_text = one_decimal(get_member_length(member));
  if (!fixed_width(length_text, 7, length)) {
    report_left_out(mark, "the length " + length_text);
    return false;
  }
  if (!fixed_width(format_integer(n, 2, 0), 5, count)) {
    report_left_out(mark, "the tool count " + std::to_string(n));
    return false;
  }
  out = (length + " " + count + " " + mc + "     ").substr(0, 19) + (drawing_base_name() + "        ").substr(0, 8) +
        ("       " + label + " " + mark + "        ").substr(0, 18) + "\n" + tools;
  return true;
}

std::string cnc_fintrow::overlap_slots(const sds_name member, int side, char side_test, double spacing) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return {};
  const double* p = side == 0 ? c2 : c1;
  const double* q = side == 0 ? c4 : c3;
  const double* o1 = side == 0 ? c1 : c2;
  const double* o2 = side == 0 ? c3 : c4;
  const double l = sds_distance(p, q);
  sds_point pe, qe, pm;
  sds_polar(p, sds_angle(q, p), 1000, pe);
  sds_polar(q, sds_angle(p, q), 1000, qe);
  mid_point(pe, qe, pm);
  std::string text;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point d1, d2, d3, d4, m, at, x1, x2;
    if (!member_at(i, o) || same_entity(o, member) || !has_xdata(o, "top_chord") || has_xdata(o, "zt_boxed")) continue;
    if (get_entity_corners(o, d1, d2, d3, d4) != RTNORM || offset_member_corners(1.0, d1, d2, d3, d4) != RTNORM)
      continue;
    if (!not_parallel(d1, d3, o1, o2)) continue;
    mid_point(d2, d3, m);
    if (side_test == 'L' && m[0] < pm[0]) continue;
    if (!crosses(pe, qe, d1, d3, at) && !crosses(pe, qe, d2, d4, at)) continue;
    if (!machine_output::lines_cross(pe, qe, d1, d3, x1) || !machine_output::lines_cross(pe, qe, d2, d4, x2)) continue;
    const double a = std::min(sds_distance(pe, x1), sds_distance(pe, x2));
    const double b = std::max(sds_distance(pe, x1), sds_distance(pe, x2));
    const double lo = std::max(a - 1000 - 2.5, 0.0), hi = std::min(b - 1000 + 2.5, l);
    if (hi - lo <= 20) continue;
    const int n = static_cast<int>(std::ceil((hi - lo) / spacing));
    for (int k = 0; k < n; ++k) {
      double s = lo + k * spacing;
      if (s > hi - spacing) s = hi - spacing;
      if (s <= 0) s = 0;
      text += one_decimal(s) + " ";
    }
  }
  return text;
}

void cnc_fintrow::crossing_positions(const sds_name member, std::string& list_a, std::string& list_c) const {
  sds_point c1, c2, c3, c4, m1, m2;
  list_a.clear();
  list_c.clear();
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  mid_point(c1, c2, m1);
  mid_point(c3, c4, m2);
  const bool web = has_xdata(member, "web");
  std::vector<double> a, c;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point s, t, x, y;
    if (!member_at(i, o) || same_entity(o, member) || field3(o).compare(0, 1, "C") != 0) continue;
    if (get_trace_end_midpoints(o, s, t) != RTNORM) continue;
    if (crosses(s, t, m1, m2, x) && (web || !crosses(s, t, c1, c3, y))) a.push_back(sds_distance(m1, x));
    if (!web && crosses(s, t, c2, c4, x)) c.push_back(sds_distance(c2, x));
  }
  for (const auto& pair : {std::make_pair(&a, &list_a), std::make_pair(&c, &list_c)}) {
    sort_unique_reals(*pair.first, 2.0);
    for (double v : *pair.first) *pair.second += " " + pad_with_zeros(one_decimal(v), 7);
  }
}
