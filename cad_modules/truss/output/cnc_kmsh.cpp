// The KMsh machine file writer.
#include "cnc_kmsh.h"

#include <algorithm>
#include <cstring>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "machine_quantity_file.h"
#include "member_orientation.h"
#include "truss/output/output_helpers.h"

using namespace truss_output;

namespace {

using truss_output::crosses;

// The line 47.5 inside a member's first long side.
bool crossing_line(const sds_name member, sds_point s, sds_point t) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return false;
  const double across = sds_angle(c1, c2);
  sds_polar(c1, across, 47.5, s);
  sds_polar(c3, across, 47.5, t);
  return true;
}

double radius_of(const sds_name circle) {
  double r = 0;
  get_entity_real(circle, r, 40);
  return r;
}

bool in_section(const std::string& code, bool plate) {
  return plate ? starts_with(code, "P") || starts_with(code, "RP") : starts_with(code, "S") || starts_with(code, "RS");
}

}  // namespace

bool cnc_kmsh::five(double value, std::string& field) const { return whole_field(value, 5, field); }

bool cnc_kmsh::add_spaced_lines(std::vector<double> positions, const char* code, std::vector<std::string>& out) const {
  std::sort(positions.begin(), positions.end());
  double previous = -40;
  for (double p : positions) {
    std::string field;
    if (p - previous >= 45) {
      if (!five(p, field)) return false;
      out.push_back("   " + field + " " + code);
    }
    previous = p;
  }
  return true;
}

bool cnc_kmsh::add_fastener_lines(std::vector<double> positions, std::vector<std::string>& out) const {
  std::sort(positions.begin(), positions.end());
  double previous = -1000;
  for (double p : positions) {
    std::string field;
    if (p - previous > 4) {
      if (!five(p, field)) return false;
      out.push_back("   " + field + " 6");
    }
    previous = p;
  }
  return true;
}

std::vector<std::string> cnc_kmsh::filtered(const std::vector<std::string>& all) {
  auto two_blanks = [](const std::string& l) { return l.compare(0, 2, "  ") == 0; };
  std::vector<std::string> out;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i + 1 == all.size()) {
      out.push_back(all[i]);
      break;
    }
    const bool header = two_blanks(all[i]) && all[i].size() > 2 && all[i][2] != ' ';
    if (header && !two_blanks(all[i + 1])) continue;
    if (all[i].size() > 5) out.push_back(all[i]);
  }
  return out;
}

void cnc_kmsh::run(double parameter) {
  char answer[512] = "";
  sds_initget(128, "Y");
  web_notches = sds_getkword("\nIs Web Notch Required...Y for Yes...< N >...", answer) == RTNORM && answer[0] == 'Y';
  const std::string name = upper(drawing_base_name());
  const std::string job = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  sds_prompt("\nCNC in Progress...Ver 11.543...\n");
  for_each_sheet([this, parameter] {
    select_sheet_set(circles, "CIRCLE", "");
    if (select_sheet_members("TRACE", "zt_cnc_mark") != RTNORM) return;
    sheet_plates = {" PLATES for " + label};
    sheet_studs = {" STUDS for " + label};
    orient_members(parameter);
    for (bool plate : {true, false})
      for (member_kind k : {member_kind::bottom_chord, member_kind::top_chord, member_kind::hor_chord, member_kind::web,
                            member_kind::rail})
        write_member_blocks(k, plate, plate ? sheet_plates : sheet_studs);
    for (int copy = 0; copy < quantity; ++copy) plates.insert(plates.end(), sheet_plates.begin(), sheet_plates.end());
    for (int copy = 0; copy < quantity; ++copy) studs.insert(studs.end(), sheet_studs.begin(), sheet_studs.end());
  });
  circles.release();
  std::vector<std::string> all = {"TRUSS PLATE for " + job};
  all.insert(all.end(), plates.begin(), plates.end());
  all.push_back("TRUSS STUDS for " + job);
  all.insert(all.end(), studs.begin(), studs.end());
  lines = filtered(all);
  finish(output_path(name, "T.cnc"), "\nCNC in Now Complete...\n");
}

void cnc_kmsh::orient_members(double parameter) {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    if (!member_at(i, e)) continue;
    const bool boxed = has_xdata(e, "zt_boxed");
    // Unboxed members right to left, boxed ones left to right; corner 1 on the lower side.
    for (const char* app : {"rail", "bottom_chord", "hor_chord"})
      if (has_xdata(e, app)) {
        if (boxed)
          orient_left_to_right(e, true);
        else
          orient_right_to_left(e, true);
      }
    if (has_xdata(e, "top_chord")) orient_chord_outline(e);
    if (has_xdata(e, "hor_chord") && parameter > 30) orient_chord_outline(e);
  }
}

void cnc_kmsh::write_member_blocks(member_kind k, bool plate, std::vector<std::string>& out) {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string code, mark, ma;
    if (!member_at(i, e) || !has_xdata(e, kind_application(k))) continue;
    // A rail carries "web" too; the rail blocks write it.
    if (k == member_kind::web && has_xdata(e, "rail")) continue;
    if (!member_text(e, "zt_mc", code) || !member_text(e, "zt_cnc_mark", mark) || !in_section(code, plate)) continue;
    member_text(e, "zt_ma", ma);
    const bool reduced = code[0] == 'R' && !(plate && k == member_kind::rail);
    const bool chord_like = k == member_kind::bottom_chord || (k == member_kind::rail && !plate);
    std::vector<std::string> body;
    bool ok = true;
    if (k == member_kind::web || (k == member_kind::rail && plate)) {
      if (!reduced) ok = member_crossings(e, body);
      ok = ok && small_holes(e, body);
    } else {
      ok = small_holes(e, body);
      if (!reduced && chord_like)
        ok = ok && member_crossings(e, body) && zone_lines(e, zone::top_start, body) && web_notch_zones(e, body) &&
             zone_lines(e, zone::top_end, body);
      if (!reduced && k == member_kind::top_chord)
        ok = ok && member_crossings(e, body) && zone_lines(e, zone::opposite_start, body) &&
             zone_lines(e, zone::hor_start, body) && web_notch_zones(e, body) &&
             zone_lines(e, zone::opposite_end, body) && zone_lines(e, zone::hor_end, body);
      if (!reduced && k == member_kind::hor_chord) ok = ok && member_crossings(e, body) && web_notch_zones(e, body);
    }
    const double length = get_member_length(e);
    std::string length_field = format_real(length, 2, 0);
    if (k != member_kind::top_chord && ok) ok = five(length, length_field);
    if (!ok) {
      report_member_left_out(label, mark, "a position or the length");
      continue;
    }
    out.push_back("  " + label + "-" + mark + " " + ma);
    out.insert(out.end(), body.begin(), body.end());
    out.push_back("   " + length_field + " 1");
  }
}

bool cnc_kmsh::small_holes(const sds_name member, std::vector<std::string>& out) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return true;
  sds_polar(c1, sds_angle(c2, c1), 5, c1);
  sds_polar(c2, sds_angle(c1, c2), 5, c2);
  sds_polar(c3, sds_angle(c4, c3), 5, c3);
  sds_polar(c4, sds_angle(c3, c4), 5, c4);
  std::vector<double> positions;
  for (long i = 0; i < circles.count(); ++i) {
    sds_name circle;
    sds_point z, foot;
    if (!circles.at(i, circle) || get_entity_point(circle, z, 10) != RTNORM || radius_of(circle) >= 4) continue;
    if (is_point_inside_quad(c1, c2, c4, c3, z) != 1) continue;
    perpendicular_foot(z, c1, c2, foot);
    double up = 0;
    round_up_to_multiple(sds_distance(z, foot), 1, up);
    positions.push_back(up);
  }
  return add_spaced_lines(positions, "2", out);
}

bool cnc_kmsh::member_crossings(const sds_name member, std::vector<std::string>& out) const {
  sds_point s, t;
  if (!crossing_line(member, s, t)) return true;
  std::vector<double> positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point os, ot, at;
    if (!member_at(i, o) || same_entity(o, member) || !crossing_line(o, os, ot)) continue;
    if (crosses(s, t, os, ot, at)) positions.push_back(sds_distance(s, at));
  }
  return add_spaced_lines(positions, has_xdata(member, "zt_boxed") ? "3" : "4", out);
}

bool cnc_kmsh::zone_lines(const sds_name member, zone which, std::vector<std::string>& out) const {
  sds_point c1, c2, c3, c4, m;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return true;
  mid_point(c2, c4, m);
  const bool at_start = which == zone::top_start || which == zone::opposite_start || which == zone::hor_start;
  const bool opposite = which == zone::opposite_start || which == zone::opposite_end;
  const bool hor = which == zone::hor_start || which == zone::hor_end;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, om, x;
    if (!member_at(i, o) || same_entity(o, member) || !has_xdata(o, hor ? "hor_chord" : "top_chord")) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
    if (opposite) {
      mid_point(o2, o4, om);
      const double dir = sds_angle(o1, o3);
      if (has_xdata(o, "zt_boxed") || angles_parallel_whole(dir, sds_angle(c2, c4)) == 1 ||
          angles_parallel_whole(dir, sds_angle(c4, c2)) == 1 || om[0] <= m[0])
        continue;
    }
    if (hor && machine_output::offset_member_corners(-10, o1, o2, o3, o4) != RTNORM) continue;
    const double* edge_from = hor ? o1 : o2;
    const double* edge_to = hor ? o3 : o4;
    if (!crosses(at_start ? c2 : m, at_start ? m : c4, edge_from, edge_to, x)) continue;
    std::vector<double> positions;
    // An end zone runs from just before the crossing to the member's end, for a horizontal chord
    // as for a top chord: begun at the end itself, it would be one fastener 37 from the end.
    if (at_start)
      spread_positions_along_member(member, 0, sds_distance(x, c2) + 5, positions);
    else
      spread_positions_along_member(member, sds_distance(c2, x) - 5,
                                    (opposite ? sds_distance(c2, c4) : sds_distance(x, c4)) + 5, positions);
    return add_fastener_lines(positions, out);
  }
  return true;
}

bool cnc_kmsh::web_notch_zones(const sds_name member, std::vector<std::string>& out) const {
  if (!web_notches) return true;
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return true;
  std::vector<double> positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name w;
    sds_point w1, w2, w3, w4, s, t, at, y1, y2;
    if (!member_at(i, w) || same_entity(w, member) || !has_xdata(w, "web") || has_xdata(w, "zt_boxed")) continue;
    if (get_entity_corners(w, w1, w2, w3, w4) != RTNORM || get_trace_end_midpoints(w, s, t) != RTNORM) continue;
    if (!crosses(s, t, c2, c4, at)) continue;
    if (!machine_output::lines_cross(w1, w3, c2, c4, y1) || !machine_output::lines_cross(w2, w4, c2, c4, y2)) continue;
    const double a = std::min(sds_distance(c2, y1), sds_distance(c2, y2)) - 5;
    spread_positions_along_member(member, a, sds_distance(y1, y2) + 10, positions);
  }
  return add_fastener_lines(positions, out);
}
