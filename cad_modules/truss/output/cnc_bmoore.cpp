// The Bmoore machine quantity file writer.
#include "cnc_bmoore.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/support/material_records.h"

using namespace truss_output;

namespace {

std::string position_text(double v) { return format_real(v, 2, 1) + " "; }

}  // namespace

void cnc_bmoore::run() {
  sds_prompt("\nCNC in Progress...Please Wait...\n");
  set_drawing_names();
  for_each_sheet([this] {
    sds_printf("\nRunning CNC Takeoff on View %d...", sheet);
    select_sheet_set(circles, "CIRCLE", "");
    if (select_sheet_members("TRACE", "zt_cnc_mark") != RTNORM) return;
    for (pass p : {pass::bottom_chords, pass::top_chords, pass::hor_chords, pass::rails, pass::p_sections, pass::webs,
                   pass::shaped_webs})
      write_pass(p);
  });
  circles.release();
  write_quantity_file(output_path(drawing_base_name(), "T.mas"), "\nCNC in Now Complete...\n");
}

void cnc_bmoore::write_pass(pass p) {
  static const char* const kRoles[] = {"bottom_chord", "top_chord", "hor_chord", "rail", "", "web", "web"};
  const char* role = kRoles[static_cast<int>(p)];
  const std::string letters = p == pass::p_sections ? "P" : "SC";
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string role_text, material;
    if (!member_at(i, e)) continue;
    if (*role && !member_text(e, role, role_text)) continue;
    // A rail carries "web" too; the rail pass writes it.
    if ((p == pass::webs || p == pass::shaped_webs) && has_xdata(e, "rail")) continue;
    if (!member_text(e, "zt_mt", material) || !has_xdata(e, "zt_cnc_mark")) continue;
    const std::string f5 = member_field(e, "zt_mt", material, 5, "material"),
                      f2 = member_field(e, "zt_mt", material, 2, "name");
    const bool lettered = (!f5.empty() && letters.find(f5[0]) != std::string::npos) ||
                          (!f2.empty() && letters.find(f2[0]) != std::string::npos);
    if (!lettered || (short_section_code(f5, false).empty() && short_section_code(f2, false).empty())) continue;
    const bool shaped = material_shape_test(material);
    if (p != pass::p_sections && shaped != (p == pass::shaped_webs)) continue;

    std::vector<std::string> lists(5);
    const bool boxed = has_xdata(e, "zt_boxed");
    switch (p) {
      case pass::bottom_chords:
      case pass::top_chords: {
        const bool top = p == pass::top_chords;
        lists[0] = collect_hole_positions(e);
        lists[1] = collect_box_screw_positions(e);
        lists[boxed ? 3 : 2] = top ? notch_top_chord_start(e) + notch_top_chord_end(e)
                                   : notch_bottom_chord_start(e) + notch_bottom_chord_end(e);
        break;
      }
      case pass::hor_chords:
      case pass::rails:
        lists[0] = collect_hole_positions(e);
        lists[1] = collect_box_screw_positions(e);
        lists[p == pass::rails || boxed ? 2 : 3] = notch_level_member_start(e) + notch_level_member_end(e);
        break;
      case pass::p_sections: lists[0] = collect_hole_positions(e); break;
      case pass::webs:
        lists[0] = collect_hole_positions(e);
        lists[1] = collect_box_screw_positions(e);
        break;
      case pass::shaped_webs: lists[1] = collect_hole_positions(e) + collect_box_screw_positions(e); break;
    }
    static const int kCodes[] = {5, 1, 7, 8, 1};
    std::string record;
    if (build_member_record(e, lists, kCodes, false, record)) add_record(record);
  }
}

std::string cnc_bmoore::collect_hole_positions(const sds_name member) const {
  return format_positions(
      hole_distances(member, circles, [](const sds_name c, double) { return !has_xdata(c, "zt_box_screw"); }));
}

std::string cnc_bmoore::collect_box_screw_positions(const sds_name member) const {
  return format_positions(
      screw_distances(member, circles, [](const sds_name c, double) { return has_xdata(c, "zt_box_screw"); }));
}

std::string cnc_bmoore::end_notches(const sds_name member, series s) const {
  sds_point c1, c2, c3, c4;
  if (!start_side_corners(member, c1, c2, c3, c4)) return {};
  const bool level = s == series::level_start || s == series::level_end;
  const double* start = level ? c1 : c2;
  const double* far = level ? c3 : c4;
  sds_point m;
  mid_point(start, far, m);
  const bool at_start = s == series::top_start || s == series::bottom_start || s == series::level_start;
  const bool top = s == series::top_start || s == series::top_end;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point d1, d2, d3, d4, p, od;
    if (!member_at(i, o) || same_entity(o, member) || !has_xdata(o, "top_chord")) continue;
    if (get_entity_corners(o, d1, d2, d3, d4) != RTNORM) continue;
    const bool crossed = sds_inters(at_start ? start : m, at_start ? m : far, d2, d4, 1, p) == RTNORM;
    if (!crossed || angles_parallel_whole(sds_angle(start, far), sds_angle(d1, d3)) == 1) continue;
    if (top) {
      mid_point(d1, d3, od);
      if (od[0] <= m[0]) continue;
    }
    const double d = sds_distance(start, p), big_d = sds_distance(start, far);
    std::string text;
    const double step = top ? 75 : 50;
    if (s == series::top_start) {
      const int n = static_cast<int>(std::ceil((d + 5) / 75));
      for (int j = 0; j < n; ++j) text += position_text(75.0 * j);
    } else if (at_start) {
      const double t = std::max(d + 5, level ? 40.0 : 50.0);
      const int n = static_cast<int>(std::ceil(t / 50));
      for (int j = 0; j < n; ++j) text += position_text(std::min(50.0 * j, t - 50));
    } else {
      const double first = top ? d - 5 : std::max(d - 5, 50.0);
      const int n = static_cast<int>(std::ceil((big_d - first) / step));
      for (int j = 0; j < n; ++j) text += position_text(std::min(first + step * j, big_d - step));
    }
    return text;
  }
  return {};
}

std::string cnc_bmoore::notch_top_chord_start(const sds_name m) const { return end_notches(m, series::top_start); }
std::string cnc_bmoore::notch_top_chord_end(const sds_name m) const { return end_notches(m, series::top_end); }
std::string cnc_bmoore::notch_bottom_chord_start(const sds_name m) const {
  return end_notches(m, series::bottom_start);
}
std::string cnc_bmoore::notch_bottom_chord_end(const sds_name m) const { return end_notches(m, series::bottom_end); }
std::string cnc_bmoore::notch_level_member_start(const sds_name m) const { return end_notches(m, series::level_start); }
std::string cnc_bmoore::notch_level_member_end(const sds_name m) const { return end_notches(m, series::level_end); }
