// The PLW machine file writer.
#include "zf_plwt.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "member_orientation.h"
#include "truss/output/detailed_sheets.h"

using namespace truss_output;
using machine_output::edge_coordinate;
using machine_output::lines_cross;
using machine_output::segments_cross;

namespace {

constexpr double kPlwtLineStep = 45, kPlwtLineBefore = -40;

std::string code_of(const sds_name ent) {
  std::string code;
  member_text(ent, "zt_mc", code);
  return code;
}

// The line a member is crossed on at gauge g: c1 moved g towards c2, c3 moved g the same way; a
// web's own centre line.
bool crossing_line_at_gauge(const sds_name member, double g, sds_point a, sds_point b) {
  if (is_plain_web(member)) return get_member_end_points(member, a, b) == RTNORM;
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return false;
  sds_polar(c1, sds_angle(c1, c2), g, a);
  sds_polar(c3, sds_angle(c1, c2), g, b);
  return true;
}

// The 20-gauge line, or the centre line of a stud section.
bool line_at_20(const sds_name member, sds_point a, sds_point b) {
  const std::string code = code_of(member);
  if (starts_with(code, "S") || starts_with(code, "RS")) return get_trace_end_midpoints(member, a, b) == RTNORM;
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return false;
  sds_polar(c1, sds_angle(c1, c2), 20.0, a);
  sds_polar(c3, sds_angle(c1, c2), 20.0, b);
  return true;
}

}  // namespace

bool zf_plwt::in_group(const std::string& section_code, const std::string& group) {
  return starts_with(section_code, group);
}

void zf_plwt::run(double gauge_value) {
  gauge = gauge_value;
  const std::string name = upper(drawing_base_name());
  start_sections(name);
  sds_prompt("\nCNC in Progress...Please Wait...\n");
  for_each_sheet([this] {
    select_sheet_set(circles, "CIRCLE", "");
    if (select_sheet_members("TRACE", "zt_cnc_mark") != RTNORM) return;
    begin_sheet();
    orient_members();
    const member_kind bottom = member_kind::bottom_chord, top = member_kind::top_chord, hor = member_kind::hor_chord;
    for (const auto& [plain, reduced] : {std::pair{"P", "RP"}, std::pair{"S", "RS"}}) {
      std::vector<std::string>& list = plain[0] == 'P' ? sheet_plates : sheet_studs;
      write_pass(bottom, plain, list), write_pass(bottom, reduced, list);
      write_pass(top, reduced, list), write_pass(top, plain, list);
      write_pass(hor, plain, list), write_pass(hor, reduced, list);
    }
    for (const auto& [plain, reduced] : {std::pair{"P", "RP"}, std::pair{"S", "RS"}}) {
      std::vector<std::string>& list = plain[0] == 'P' ? sheet_plates : sheet_studs;
      write_pass(member_kind::web, plain, list), write_pass(member_kind::web, reduced, list);
      write_pass(member_kind::rail, plain, list), write_pass(member_kind::rail, reduced, list);
    }
    add_sheet_copies();
  });
  circles.release();
  write_sections(output_path(name, "T.cnc"));
}

void zf_plwt::orient_members() {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    if (!member_at(i, e)) continue;
    if (has_xdata(e, "bottom_chord") || has_xdata(e, "hor_chord")) orient_member_trace_reversed(e);
    if (has_xdata(e, "top_chord") || has_xdata(e, "rail")) orient_member_trace(e);
  }
}

void zf_plwt::write_pass(member_kind kind, const std::string& group, std::vector<std::string>& list) {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string code, mark, material;
    if (!member_at(i, e) || !has_xdata(e, kind_application(kind))) continue;
    if (kind == member_kind::rail && has_xdata(e, "web")) continue;
    if (!member_text(e, "zt_mc", code) || !member_text(e, "zt_cnc_mark", mark) || !in_group(code, group)) continue;
    member_text(e, "zt_ma", material);
    const double length = get_member_length(e);
    list.push_back("  " + label + "-" + mark + " " + material);
    const bool reduced = group[0] == 'R';
    bool padded = true;
    std::vector<double> crossings;
    switch (kind) {
      case member_kind::bottom_chord:
      case member_kind::top_chord:
      case member_kind::hor_chord:
        padded = kind == member_kind::hor_chord;
        if (reduced) {
          add_gauge_crossings_20(e, list);
          break;
        }
        add_screw_points(e, list);
        add_gauge_crossings_34(e, list);
        if (kind == member_kind::bottom_chord)
          add_chord_crossings(e, {"top_chord", "bottom_chord"}, false, false, false, crossings);
        if (kind == member_kind::top_chord) {
          add_chord_crossings(e, {"top_chord"}, true, false, true, crossings);
          add_chord_crossings(e, {"hor_chord"}, false, true, true, crossings);
        }
        break;
      case member_kind::web:
        padded = group[group.size() - 1] == 'S';
        if (group == "P") add_gauge_crossings_34(e, list), add_screw_points(e, list);
        if (group == "S") add_gauge_crossings_34(e, list);
        if (group == "RP") add_gauge_crossings_20(e, list);
        if (group == "RS") add_gauge_crossings_20(e, list), add_screw_points(e, list);
        break;
      case member_kind::rail:
        if (group == "P") {
          add_gauge_crossings_34(e, list), add_screw_points(e, list);
          add_chord_crossings(e, {"top_chord", "bottom_chord"}, false, false, false, crossings);
        }
        if (group == "S") add_gauge_crossings_34(e, list);
        if (group == "RP") add_screw_points(e, list), add_gauge_crossings_20(e, list), add_rail_web_cuts(e, list);
        if (group == "RS") add_gauge_crossings_20(e, list), add_screw_points(e, list);
        break;
      case member_kind::none: break;
    }
    if (!crossings.empty()) {
      sort_unique_reals(crossings, 2.0);
      for (double p : crossings) list.push_back(plain_line(p, "6"));
    }
    list.push_back(padded ? padded_line(length, "1") : plain_line(length, "1"));
  }
}

void zf_plwt::add_screw_points(const sds_name member, std::vector<std::string>& list) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  std::vector<double> positions;
  for (long i = 0; i < circles.count(); ++i) {
    sds_name circle;
    sds_point k, a, b, at;
    double radius = 0;
    if (!circles.at(i, circle) || get_entity_point(circle, k, 10) != RTNORM) continue;
    if (get_entity_real(circle, radius, 40) != RTNORM || radius >= 4.0) continue;  // no box screw
    sds_polar(k, sds_angle(c1, c2), 2.0, a);
    sds_polar(k, sds_angle(c2, c1), 2.0, b);
    if (segments_cross(c1, c3, a, b, at))
      positions.push_back(sds_distance(c1, at));
    else if (segments_cross(c2, c4, a, b, at))
      positions.push_back(sds_distance(c2, at));
  }
  add_operation_lines(positions, "2", kPlwtLineStep, kPlwtLineBefore, list);
}

void zf_plwt::add_gauge_crossings_34(const sds_name member, std::vector<std::string>& list) {
  const char* own = has_xdata(member, "zt_boxed") ? "3" : "4";
  sds_point g1, g2;
  if (!crossing_line_at_gauge(member, gauge, g1, g2)) return;
  std::vector<double> fours, threes;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point h1, h2, at;
    if (!member_at(i, o) || same_entity(o, member) || !crossing_line_at_gauge(o, gauge, h1, h2)) continue;
    if (lines_parallel(g1, g2, h1, h2) == 1 || !segments_cross(g1, g2, h1, h2, at)) continue;
    const bool chord = has_xdata(o, "bottom_chord") || has_xdata(o, "top_chord") || has_xdata(o, "hor_chord");
    const double t = sds_distance(g1, at);
    if (chord || own[0] == '4') {
      fours.push_back(t);
    } else if (std::none_of(fours.begin(), fours.end(), [t](double p) { return std::fabs(t - p) < 6; })) {
      threes.push_back(t);  // a "3" where a "4" was found already is that one
    }
  }
  add_operation_lines(fours, "4", kPlwtLineStep, kPlwtLineBefore, list);
  add_operation_lines(threes, "3", kPlwtLineStep, kPlwtLineBefore, list);
}

void zf_plwt::add_gauge_crossings_20(const sds_name member, std::vector<std::string>& list) {
  sds_point g1, g2;
  if (!line_at_20(member, g1, g2)) return;
  std::vector<double> positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point h1, h2, at;
    if (!member_at(i, o) || same_entity(o, member) || !line_at_20(o, h1, h2)) continue;
    if (lines_parallel(g1, g2, h1, h2) == 1) continue;
    if (segments_cross(g1, g2, h1, h2, at)) positions.push_back(sds_distance(g1, at));
  }
  add_operation_lines(positions, "2", kPlwtLineStep, kPlwtLineBefore, list);
}

void zf_plwt::add_chord_crossings(const sds_name member, std::initializer_list<const char*> others, bool after_start,
                                  bool centre, bool ordered_ends, std::vector<double>& positions) {
  sds_point c1, c2, c3, c4, s1, s2;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM || get_trace_end_midpoints(member, s1, s2) != RTNORM) return;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, m1, m2, at, x, y;
    if (!member_at(i, o) || same_entity(o, member) || has_xdata(o, "zt_boxed")) continue;
    if (std::none_of(others.begin(), others.end(), [&](const char* app) { return has_xdata(o, app); })) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM || get_trace_end_midpoints(o, m1, m2) != RTNORM) continue;
    if (after_start && !(m1[0] > s1[0])) continue;
    if (lines_parallel(o1, o3, c2, c4) == 1) continue;
    if (!(centre ? segments_cross(c2, c4, m1, m2, at) : segments_cross(c2, c4, o2, o4, at))) continue;
    if (!lines_cross(c2, c4, o1, o3, x) || !lines_cross(c2, c4, o2, o4, y)) continue;
    const double u = edge_coordinate(c2, c4, x), v = edge_coordinate(c2, c4, y);
    double a = 0, b = 0;
    if (ordered_ends) {
      a = std::max(u - 3, 0.0), b = std::max(v + 3, 0.0);
      if (a > b) std::swap(a, b);
    } else {
      a = std::max(std::min(u, v) - 3, 0.0), b = std::max(std::max(u, v) + 3, 0.0);
    }
    spread_positions_along_member(member, a, b - a, positions);
  }
}

void zf_plwt::add_rail_web_cuts(const sds_name member, std::vector<std::string>& list) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  std::vector<double> positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point e1, e2, at;
    if (!member_at(i, o) || same_entity(o, member) || !starts_with(code_of(o), "RS") || !is_plain_web(o)) continue;
    if (get_member_end_points(o, e1, e2) == RTNORM && segments_cross(c1, c3, e1, e2, at))
      positions.push_back(sds_distance(c1, at) - 18);
  }
  add_operation_lines(positions, "5", kPlwtLineStep, kPlwtLineBefore, list);
}
