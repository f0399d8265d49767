// The Ostermay (Cardwelly) machine quantity file writer.
#include "cnc_cardwelly.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

using namespace truss_output;

namespace {

bool material_begins(const sds_name ent, char letter) {
  std::string ma;
  return member_text(ent, "zt_ma", ma) && ma[0] == letter;
}

}  // namespace

bool cnc_cardwelly::offset_lines(const sds_name member, sds_point a1, sds_point a2, sds_point b1, sds_point b2) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return false;
  const double u = sds_angle(c1, c2);
  sds_polar(c1, u, 33, a1);
  sds_polar(c3, u, 33, a2);
  sds_polar(c1, u, 15, b1);
  sds_polar(c3, u, 15, b2);
  return true;
}

void cnc_cardwelly::run() {
  sds_prompt("\nCNC in Progress...Ver 10-07-2007...\n");
  set_drawing_names();
  for_each_sheet([this] {
    if (select_sheet_members("TRACE,CIRCLE", "zt_cnc_mark,zt_box_screw") != RTNORM) return;
    for (pass p : {pass::bottom_chords, pass::top_chords, pass::hor_chords, pass::webs, pass::p_rails, pass::s_rails})
      write_pass(p);
  });
  write_quantity_file(output_path(drawing_base_name(), "T.mas"), "\nCNC in Now Complete...\n");
}

void cnc_cardwelly::write_pass(pass p) {
  static const char* const kRoles[] = {"bottom_chord", "top_chord", "hor_chord", "web", "rail", "rail"};
  static const int kCodes[] = {1, 2, 3, 5, 6};
  const char* role = kRoles[static_cast<int>(p)];
  const char letter = p == pass::webs || p == pass::s_rails ? 'S' : 'P';
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string ma;
    if (!member_at(i, e) || !has_xdata(e, role) || !member_text(e, "zt_ma", ma) || !has_xdata(e, "zt_cnc_mark"))
      continue;
    if (ma[0] != letter || short_section_code(ma, true).empty()) continue;
    // A rail carries "web" too; a rail pass writes it.
    if (p == pass::webs && has_xdata(e, "rail")) continue;
    std::vector<std::string> lists(5);
    if (p == pass::webs) {
      collect_box_screw_positions(e, lists[0]);
      web_crossings_of_p_members(e, lists[0]);
    } else if (p != pass::s_rails) {
      line_crossings_of_p_members(e, lists[0]);
      line_crossings_of_s_members(e, lists[0]);
      edge_crossings_of_s_members(e, lists[3]);
      if (p == pass::p_rails) {
        notch_rail_start(e, lists[3]);
        notch_rail_end(e, lists[3]);
      }
    }
    std::string record;
    if (build_member_record(e, lists, kCodes, true, record)) add_record(record);
  }
}

void cnc_cardwelly::edge_crossings_of_s_members(const sds_name member, std::string& list) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  std::vector<double> positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point m1, m2, at;
    if (!member_at(i, o) || !material_begins(o, 'S') || get_trace_end_midpoints(o, m1, m2) != RTNORM) continue;
    if (sds_inters(m1, m2, c1, c3, 1, at) == RTNORM) positions.push_back(sds_distance(c1, at));
  }
  list += format_positions(positions, true);
}

void cnc_cardwelly::line_crossings_of_p_members(const sds_name member, std::string& list) const {
  sds_point a1, a2, b1, b2;
  if (!offset_lines(member, a1, a2, b1, b2)) return;
  std::vector<double> positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, at;
    if (!member_at(i, o) || same_entity(o, member) || !material_begins(o, 'P')) continue;
    if (!offset_lines(o, o1, o2, o3, o4)) continue;
    if (sds_inters(o1, o2, a1, a2, 1, at) == RTNORM) positions.push_back(sds_distance(a1, at));
    if (sds_inters(o3, o4, a1, a2, 1, at) == RTNORM) positions.push_back(sds_distance(a1, at));
  }
  list += format_positions(positions, true);
}

void cnc_cardwelly::line_crossings_of_s_members(const sds_name member, std::string& list) const {
  sds_point a1, a2, b1, b2;
  if (!offset_lines(member, a1, a2, b1, b2)) return;
  std::vector<double> positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point m1, m2, at;
    if (!member_at(i, o) || !material_begins(o, 'S') || get_trace_end_midpoints(o, m1, m2) != RTNORM) continue;
    if (sds_inters(m1, m2, a1, a2, 1, at) == RTNORM) positions.push_back(sds_distance(a1, at));
  }
  list += format_positions(positions, true);
}

void cnc_cardwelly::web_crossings_of_p_members(const sds_name member, std::string& list) const {
  sds_point c1, c2, c3, c4, s, t;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  mid_point(c1, c2, s);
  mid_point(c3, c4, t);
  std::vector<double> positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, at;
    if (!member_at(i, o) || !material_begins(o, 'P') || !offset_lines(o, o1, o2, o3, o4)) continue;
    if (sds_inters(o1, o2, s, t, 1, at) == RTNORM) positions.push_back(sds_distance(s, at));
    if (sds_inters(o3, o4, s, t, 1, at) == RTNORM) positions.push_back(sds_distance(s, at));
  }
  list += format_positions(positions, true);
}

void cnc_cardwelly::collect_box_screw_positions(const sds_name member, std::string& list) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  std::vector<double> positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point z, a, b, at;
    if (!member_at(i, o) || !has_xdata(o, "zt_box_screw") || get_entity_point(o, z, 10) != RTNORM) continue;
    sds_polar(z, sds_angle(c2, c1), 1.0, a);
    sds_polar(z, sds_angle(c1, c2), 1.0, b);
    if (sds_inters(a, b, c1, c3, 1, at) == RTNORM) positions.push_back(sds_distance(c1, at));
    if (sds_inters(a, b, c2, c4, 1, at) == RTNORM) positions.push_back(sds_distance(c2, at));
  }
  list += format_positions(positions, true);
}

void cnc_cardwelly::notch_rail_start(const sds_name member, std::string& list) const {
  rail_notches(member, true, list);
}
void cnc_cardwelly::notch_rail_end(const sds_name member, std::string& list) const {
  rail_notches(member, false, list);
}

void cnc_cardwelly::rail_notches(const sds_name member, bool at_start, std::string& list) const {
  sds_point c1, c2, c3, c4, m;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  mid_point(c2, c4, m);
  const double big_d = sds_distance(c2, c4);
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point d1, d2, d3, d4, p;
    if (!member_at(i, o) || !has_xdata(o, "top_chord") || get_entity_corners(o, d1, d2, d3, d4) != RTNORM) continue;
    if (sds_inters(at_start ? c2 : m, at_start ? m : c4, d2, d4, 1, p) != RTNORM) continue;
    const double d = sds_distance(c2, p);
    if (at_start) {
      const double t = std::max(d + 30, 50.0);
      const int n = static_cast<int>(std::ceil(t / 50));
      for (int j = 0; j < n; ++j) list += format_real(std::min(50.0 * j, t - 25), 2, 1) + " ";
      return;  // the first crossing top chord only
    }
    const double s = std::max(d + 20, 50.0);
    const int n = static_cast<int>(std::ceil((big_d - s) / 50));
    for (int j = 0; j < n; ++j) list += format_real(std::min(s + 50.0 * j, big_d - 25), 2, 1) + " ";
  }
}
