// The Gorsen job file writer.
#include "cnc_gorsen.h"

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

void copy(const sds_point from, sds_point to) {
  for (int k = 0; k < 3; ++k) to[k] = from[k];
}

}  // namespace

bool cnc_gorsen::oriented_corners(const sds_name member, sds_point a, sds_point b, sds_point c, sds_point d) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return false;
  const bool turns_left = is_trace_anticlockwise(member) == 1;
  const bool keep = has_xdata(member, "zt_boxed") ? turns_left : !turns_left;
  copy(keep ? c1 : c3, a);
  copy(keep ? c2 : c4, b);
  copy(keep ? c3 : c1, c);
  copy(keep ? c4 : c2, d);
  return true;
}

bool cnc_gorsen::position_field(double value, std::string& field) const { return whole_field(value, 5, field); }

bool cnc_gorsen::write_tool_positions(std::vector<double> positions, const char* code, std::vector<std::string>& out) {
  sort_unique_reals(positions, 10);
  for (double p : positions) {
    std::string field;
    if (!position_field(p, field)) return false;
    out.push_back("   " + field + " " + code);
  }
  return true;
}

bool cnc_gorsen::write_notch_positions(std::vector<double> positions, std::vector<std::string>& out) {
  std::sort(positions.begin(), positions.end());
  double previous = 0;
  for (double p : positions) {
    std::string field;
    if (p - previous > 4) {
      if (!position_field(p, field)) return false;
      out.push_back("   " + field + " 6");
    }
    previous = p;
  }
  return true;
}

void cnc_gorsen::run() {
  sds_prompt("\nCNC in Progress...Please Wait...\n");
  char answer[512] = "";
  sds_initget(128, "Y");
  web_notches = sds_getkword("\nIs Web Notch Required...Y for Yes...< N >...", answer) == RTNORM && answer[0] == 'Y';
  const std::string name = upper(drawing_base_name());
  lines = {name + " ROOF"};
  for_each_sheet([this] {
    select_sheet_set(circles, "CIRCLE", "");
    if (select_sheet_members("TRACE", "zt_cnc_mark") != RTNORM) return;
    lines.push_back(" TRUSS " + label + " QTY=" + format_integer(quantity, 2, 0));
    for (member_kind k : {member_kind::bottom_chord, member_kind::top_chord, member_kind::hor_chord, member_kind::web,
                          member_kind::rail})
      write_kind(k);
  });
  circles.release();
  finish(output_path(name, "-T.job"), "\nCNC in Now Complete...\n");
}

void cnc_gorsen::write_kind(member_kind k) {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string role, mc;
    if (!member_at(i, e) || !has_xdata(e, kind_application(k))) continue;
    if ((k == member_kind::bottom_chord || k == member_kind::web) && !member_text(e, kind_application(k), role))
      continue;
    // A rail carries "web" too; the rail block writes it.
    if (k == member_kind::web && has_xdata(e, "rail")) continue;
    if (!member_text(e, "zt_mc", mc) || mc.compare(0, 3, "CNC") != 0 || !has_xdata(e, "zt_cnc_mark")) continue;
    std::vector<std::string> body;
    const bool fits = member_block(e, k, body);
    add_block(e, body, fits);
  }
}

void cnc_gorsen::add_block(const sds_name member, const std::vector<std::string>& body, bool fits) {
  std::string mark, ma, length;
  member_text(member, "zt_cnc_mark", mark);
  member_text(member, "zt_ma", ma);
  if (!fits || !position_field(get_member_length(member), length)) {
    report_member_left_out(label, mark, "a position or the length");
    return;
  }
  lines.push_back("  " + label + " " + mark + " " + ma);
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("   " + length + " 1");
}

bool cnc_gorsen::member_block(const sds_name e, member_kind k, std::vector<std::string>& block) {
  auto webs = [&] { return write_notch_positions(web_notch_positions(e), block); };
  bool ok = true;
  if (k != member_kind::rail) ok = holes(e, block);
  ok = ok && box_screws(e, block);
  if (k == member_kind::bottom_chord)
    ok = ok && end_notch(e, notch::heel_start, block) && webs() && end_notch(e, notch::heel_end, block);
  if (k == member_kind::top_chord)
    ok = ok && end_notch(e, notch::top_start, block) && end_notch(e, notch::hor_start, block) && webs() &&
         end_notch(e, notch::top_end, block) && end_notch(e, notch::hor_end, block);
  if (k == member_kind::hor_chord) ok = ok && webs();
  return ok;
}

void cnc_gorsen::spread(const sds_name member, double start, double length, std::vector<double>& out) const {
  spread_positions_along_member(member, start, length, out);
}

std::vector<double> cnc_gorsen::holes_inside(const sds_name member, double inset,
                                             const std::function<bool(const sds_name, double)>& take) const {
  std::vector<double> positions;
  sds_point a, b, c, d;
  if (!oriented_corners(member, a, b, c, d)) return positions;
  const double ab = sds_angle(a, b), cd = sds_angle(c, d);
  sds_polar(a, ab, inset, a);
  sds_polar(b, ab + 3.14159265358979323846, inset, b);
  sds_polar(c, cd, inset, c);
  sds_polar(d, cd + 3.14159265358979323846, inset, d);
  for (long i = 0; i < circles.count(); ++i) {
    sds_name circle;
    sds_point x, foot;
    double radius = 0;
    if (!circles.at(i, circle) || get_entity_point(circle, x, 10) != RTNORM) continue;
    get_entity_real(circle, radius, 40);
    if (!take(circle, radius) || is_point_inside_quad(a, b, d, c, x) != 1) continue;
    perpendicular_foot(x, a, b, foot);
    positions.push_back(sds_distance(x, foot));
  }
  return positions;
}

bool cnc_gorsen::holes(const sds_name member, std::vector<std::string>& out) {
  const bool boxed = has_xdata(member, "zt_boxed");
  std::vector<double> lists[3];  // codes 4, 3, 2
  for (int code = 0; code < 3; ++code)
    lists[code] = holes_inside(member, 5, [&](const sds_name circle, double) {
      std::string ma;
      if (has_xdata(circle, "zt_box_screw") || !member_text(circle, "zt_ma", ma, "the hole") || ma.empty() ||
          (ma[0] != 'M' && ma[0] != 'F'))
        return false;
      const int list = ma[0] == 'F' ? 2 : boxed && !has_xdata(circle, "big_hole") ? 1 : 0;
      return list == code;
    });
  return write_tool_positions(lists[0], "4", out) && write_tool_positions(lists[1], "3", out) &&
         write_tool_positions(lists[2], "2", out);
}

bool cnc_gorsen::box_screws(const sds_name member, std::vector<std::string>& out) {
  return write_tool_positions(box_screw_positions(member), "2", out);
}

std::vector<double> cnc_gorsen::box_screw_positions(const sds_name member) const {
  sds_point a, b, c, d;
  std::vector<double> positions;
  if (!oriented_corners(member, a, b, c, d)) return positions;
  for (long i = 0; i < circles.count(); ++i) {
    sds_name circle;
    sds_point x, p, q, at;
    if (!circles.at(i, circle) || !has_xdata(circle, "zt_box_screw") || get_entity_point(circle, x, 10) != RTNORM)
      continue;
    sds_polar(x, sds_angle(a, b), 1, p);
    sds_polar(x, sds_angle(b, a), 1, q);
    if (crosses(p, q, a, c, at)) positions.push_back(sds_distance(a, at));
    if (crosses(p, q, b, d, at)) positions.push_back(sds_distance(b, at));
  }
  return positions;
}

bool cnc_gorsen::end_notch(const sds_name member, notch which, std::vector<std::string>& out) {
  sds_point a, b, c, d, m;
  if (!oriented_corners(member, a, b, c, d)) return true;
  mid_point(b, d, m);
  const bool at_start = which == notch::top_start || which == notch::hor_start || which == notch::heel_start;
  const bool top = which == notch::top_start || which == notch::top_end;
  const char* app = which == notch::hor_start || which == notch::hor_end ? "hor_chord" : "top_chord";
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, x;
    if (!member_at(i, o) || same_entity(o, member) || !has_xdata(o, app)) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
    if (top && (has_xdata(o, "zt_boxed") || angles_parallel_whole(sds_angle(o1, o3), sds_angle(b, d)) == 1)) continue;
    if (!crosses(at_start ? b : m, at_start ? m : d, o2, o4, x)) continue;
    std::vector<double> positions;
    if (at_start)
      spread(member, 0, sds_distance(b, x) + 5, positions);
    else
      spread(member, sds_distance(b, x) - 5, (top ? sds_distance(b, d) : sds_distance(x, d)) + 5, positions);
    return write_notch_positions(positions, out);
  }
  return true;
}

std::vector<double> cnc_gorsen::web_notch_positions(const sds_name member) const {
  std::vector<double> positions;
  sds_point a, b, c, d;
  if (!web_notches || !oriented_corners(member, a, b, c, d)) return positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name w;
    sds_point w1, w2, w3, w4, s, t, at, e1, e2;
    if (!member_at(i, w) || same_entity(w, member) || !has_xdata(w, "web") || has_xdata(w, "zt_boxed")) continue;
    if (get_entity_corners(w, w1, w2, w3, w4) != RTNORM || get_trace_end_midpoints(w, s, t) != RTNORM) continue;
    if (!crosses(s, t, b, d, at)) continue;
    if (!machine_output::lines_cross(b, d, w1, w3, e1) || !machine_output::lines_cross(b, d, w2, w4, e2)) continue;
    const double* f = sds_distance(b, e1) < sds_distance(b, e2) ? e1 : e2;
    spread(member, sds_distance(b, f) - 5, sds_distance(e1, e2) + 10, positions);
  }
  return positions;
}
