// The member geometry and the shared finders of the Tesk and Rabeck CSV writers.
#include "component_lines.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "member_orientation.h"

using namespace truss_output;
using machine_output::polar_toward;
using machine_output::segments_cross;

void component_line_writer::take_geometry(const sds_name ent, double g) {
  member[0] = ent[0], member[1] = ent[1];
  get_entity_corners(ent, c1, c2, c3, c4);
  polar_toward(c1, c2, g, q1);
  polar_toward(c3, c4, g, q2);
  polar_toward(c2, c1, g, q3);
  polar_toward(c4, c3, g, q4);
  get_member_end_points(ent, e1, e2);
  length = get_member_length(ent);
}

bool component_line_writer::other_member(long i, sds_name other) const {
  return member_at(i, other) && !same_entity(other, member);
}

void component_line_writer::add_screw_dimples(const owned_selection& screws, double reach,
                                              std::vector<double>& out) const {
  for (long i = 0; i < screws.count(); ++i) {
    sds_name screw;
    sds_point k, a, b, at;
    if (!screws.at(i, screw) || get_entity_point(screw, k, 10) != RTNORM) continue;
    sds_polar(k, sds_angle(c1, c2), reach, a);
    sds_polar(k, sds_angle(c2, c1), reach, b);
    if (segments_cross(a, b, c2, c4, at)) out.push_back(sds_distance(c2, at));
  }
}

void component_line_writer::add_crossing_dimples(bool cnc_only, bool mark, std::vector<double>& out) const {
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, a, b, at;
    if (!other_member(i, o) || (cnc_only && !is_cnc_member(o)) || get_entity_corners(o, o1, o2, o3, o4) != RTNORM)
      continue;
    polar_toward(o1, o2, 20.5, a);
    polar_toward(o3, o4, 20.5, b);
    if (!segments_cross(q1, q2, a, b, at)) continue;
    out.push_back(sds_distance(q1, at));
    if (mark) mark_found_point(at);
  }
}

void component_line_writer::add_crossing_lips(std::vector<double>& out) const {
  sds_point t1, t2;
  sds_polar(c2, sds_angle(c4, c2), 10.0, t1);
  sds_polar(c4, sds_angle(c2, c4), 10.0, t2);
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, m1, m2, at;
    double lo = 0, hi = 0;
    if (!other_member(i, o) || !is_cnc_member(o) || get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
    if (!not_parallel(o1, o3, c1, c3) || get_member_end_points(o, m1, m2) != RTNORM) continue;
    if (!segments_cross(m1, m2, t1, t2, at) || !crossing_span(c2, c4, o1, o2, o3, o4, lo, hi)) continue;
    const int n = static_cast<int>(std::ceil((hi - lo + 5) / 48));
    add_stepped_positions(lo + 21.5, n, 48, hi - 21.5, 24.0, length - 24.0, out);
  }
}

void component_line_writer::add_swages(bool top_chords, double extra, double inset, std::vector<double>& out) const {
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, at;
    double lo = 0, hi = 0;
    if (!other_member(i, o) || !is_cnc_member(o) || (top_chords && !has_xdata(o, "top_chord"))) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM || !not_parallel(o1, o3, c1, c3)) continue;
    if (!segments_cross(o2, o4, c1, c3, at) || !crossing_span(c1, c3, o1, o2, o3, o4, lo, hi)) continue;
    const int n = static_cast<int>(std::ceil((hi - lo + extra) / 48));
    add_stepped_positions(lo + inset, n, 48, hi - inset, 24.0, length - 24.0, out);
  }
}

void component_line_writer::add_crossing_notches(const char* pattern, std::vector<double>& out) const {
  sds_point s1, s2, z;
  polar_toward(c1, c3, 10.0, s1);
  polar_toward(c3, c1, 10.0, s2);
  // Positions are measured on the line through c2 along the edge, from 1000 behind c2.
  sds_polar(c2, sds_angle(c3, c1), 1000, z);
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, at, x, y;
    if (!other_member(i, o) || !is_cnc_member(o) || !has_xdata(o, pattern)) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM || !not_parallel(o1, o3, c1, c3)) continue;
    offset_member_corners(10.0, o1, o2, o3, o4);
    if (!segments_cross(s1, s2, o1, o3, at)) continue;
    if (!machine_output::lines_cross(c1, c3, o1, o3, x) || !machine_output::lines_cross(c1, c3, o2, o4, y)) continue;
    double lo = sds_distance(z, x) - 1000, hi = sds_distance(z, y) - 1000;
    order_and_scale_pair(lo, hi, 1);
    const int n = static_cast<int>(std::ceil((hi - lo + 5) / 48));
    add_stepped_positions(lo + 21.5, n, 48, hi - 21.5, 24.0, length - 24.0, out);
  }
}

void component_line_writer::add_end_notches(std::vector<double>& out) const {
  if (has_xdata(member, "zt_lhnotch")) out.push_back(24.0);
  if (has_xdata(member, "zt_rhnotch")) out.push_back(length - 24.0);
}

std::string component_line_writer::component_line(const char* side, int shown_quantity,
                                                  const std::vector<const char*>& names,
                                                  const std::vector<std::vector<double>>& lists) const {
  std::string line = "COMPONENT," + label + "-" + mark + "," + side + "," + format_integer(shown_quantity, 2, 0) + "," +
                     format_real(length, 2, 1);
  for (std::size_t l = 0; l < names.size(); ++l)
    for (double v : lists[l]) line += std::string(",") + names[l] + "," + format_real(v, 2, 1);
  return line;
}
