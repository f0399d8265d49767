// The Tavish machine file writer.
#include "zf_tavish.h"

#include <cmath>
#include <numbers>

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
using machine_output::segments_cross;

namespace {

constexpr double kTavishLineStep = 18, kTavishLineBefore = -15;

// The member's gauge line: c1 moved g towards c2, and c3 moved g the same way.
bool member_gauge_line(const sds_name member, sds_point g1, sds_point g2) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return false;
  const double g = zf_tavish::gauge_for(member), across = sds_angle(c1, c2);
  sds_polar(c1, across, g, g1);
  sds_polar(c3, across, g, g2);
  return true;
}

}  // namespace

double zf_tavish::gauge_for(const sds_name member) {
  std::string code;
  member_text(member, "zt_mc", code);
  return starts_with(code, "P") && has_xdata(member, "zt_boxed") ? 15.0 : 18.0;
}

void zf_tavish::spread_between(double lo, double hi, std::vector<double>& out) {
  const double span = hi - lo;
  const int c = static_cast<int>(std::ceil(span / 36));
  if (c <= 0) {
    out.push_back((lo + hi) / 2);
    return;
  }
  for (int k = 0; k < c; ++k) out.push_back(std::min(lo + 16 + k * span / c, hi - 16));
}

void zf_tavish::run() {
  const std::string name = upper(drawing_base_name());
  start_sections(name);
  sds_prompt("\nCNC in Progress...Please Wait...\n");
  for_each_sheet([this] {
    select_sheet_set(screws, "CIRCLE", "zt_box_screw");
    select_sheet_set(supports, "LWPOLYLINE", "zt_support");
    if (select_sheet_members("TRACE", "zt_cnc_mark") != RTNORM) return;
    begin_sheet();
    orient_members();
    for (member_kind k : {member_kind::bottom_chord, member_kind::top_chord, member_kind::hor_chord, member_kind::rail,
                          member_kind::web})
      write_pass(k);
    add_sheet_copies();
  });
  screws.release();
  supports.release();
  write_sections(output_path(name, ".out"));
}

void zf_tavish::orient_members() {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    if (!member_at(i, e)) continue;
    const bool boxed = has_xdata(e, "zt_boxed");
    orient_left_to_right(e, has_xdata(e, "bottom_chord") ? !boxed : boxed);
  }
}

void zf_tavish::write_pass(member_kind kind) {
  static const char* const kWords[] = {"", " TCHORD", " BCHORD", " HCHORD", " RAIL", " STUD"};
  const bool stud = kind == member_kind::web;
  std::vector<std::string>& list = stud ? sheet_studs : sheet_plates;
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string code, mark;
    if (!member_at(i, e) || !has_xdata(e, kind_application(kind)) || (stud && has_xdata(e, "rail"))) continue;
    if (!member_text(e, "zt_mc", code) || !member_text(e, "zt_cnc_mark", mark) || code[0] != (stud ? 'S' : 'P'))
      continue;
    const double length = get_member_length(e);
    list.push_back("  " + label + "-" + mark + kWords[static_cast<int>(kind)]);
    if (kind == member_kind::hor_chord) list.push_back(padded_line(18, "5"));
    add_gauge_crossings(e, list);
    add_screw_points(e, list);
    if (kind == member_kind::bottom_chord || kind == member_kind::top_chord) add_support_points(e, list);
    sds_point m1, m2;
    const bool level = get_trace_end_midpoints(e, m1, m2) == RTNORM && m1[1] == m2[1];
    if (!stud || level) add_web_crossings(e, list);
    if (kind == member_kind::bottom_chord || kind == member_kind::top_chord) {
      list.push_back(plain_line(length, "1"));
      continue;
    }
    if (kind == member_kind::hor_chord) list.push_back(padded_line(length - 18, "5"));
    if (stud) list.push_back(padded_line(length, "5"));
    list.push_back(padded_line(length, "1"));
  }
}

void zf_tavish::add_gauge_crossings(const sds_name member, std::vector<std::string>& list) {
  sds_point g1, g2;
  if (!member_gauge_line(member, g1, g2)) return;
  std::vector<double> positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point h1, h2, at;
    if (!member_at(i, o) || same_entity(o, member) || !member_gauge_line(o, h1, h2)) continue;
    if (lines_parallel(g1, g2, h1, h2) == 1) continue;
    if (segments_cross(g1, g2, h1, h2, at)) positions.push_back(sds_distance(g1, at));
  }
  add_operation_lines(positions, "2", kTavishLineStep, kTavishLineBefore, list);
}

void zf_tavish::add_screw_points(const sds_name member, std::vector<std::string>& list) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  std::vector<double> positions;
  for (long i = 0; i < screws.count(); ++i) {
    sds_name screw;
    sds_point k, a, b, at;
    if (!screws.at(i, screw) || get_entity_point(screw, k, 10) != RTNORM) continue;
    sds_polar(k, sds_angle(c2, c1), 1.0, a);
    sds_polar(k, sds_angle(c1, c2), 1.0, b);
    if (!segments_cross(c2, c4, a, b, at)) continue;
    draw_marker_line(at);
    positions.push_back(sds_distance(c2, at));
  }
  add_operation_lines(positions, "2", kTavishLineStep, kTavishLineBefore, list);
}

void zf_tavish::add_support_points(const sds_name member, std::vector<std::string>& list) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const bool bottom = has_xdata(member, "bottom_chord");
  const double h = bottom ? 50.0 : 300.0, l1 = sds_distance(c1, c3), q = std::min(l1 / 4, 900.0);
  std::vector<double> positions;
  for (long i = 0; i < supports.count(); ++i) {
    sds_name support;
    std::string kind;
    sds_point k, a, b, at;
    if (!supports.at(i, support) || get_entity_point(support, k, 10) != RTNORM) continue;
    member_text(support, "zt_support", kind, "the support mark");
    if (kind == "FRR") continue;
    sds_polar(k, std::numbers::pi / 2, h, a);
    sds_polar(k, 3 * std::numbers::pi / 2, h, b);
    if (!segments_cross(c1, c3, a, b, at)) continue;
    // Held 37.5 in from a support near either end.
    const double t = sds_distance(c1, at);
    positions.push_back(t > l1 - q ? t - 37.5 : t < q ? t + 37.5 : t);
  }
  add_operation_lines(positions, bottom && !has_xdata(member, "zt_boxed") ? "4" : "3", kTavishLineStep,
                      kTavishLineBefore, list);
}

void zf_tavish::add_web_crossings(const sds_name member, std::vector<std::string>& list) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  std::vector<double> positions;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, m1, m2, at, x, y;
    if (!member_at(i, o) || same_entity(o, member) || !has_xdata(o, "web")) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM || get_trace_end_midpoints(o, m1, m2) != RTNORM) continue;
    if (lines_parallel(c1, c3, m1, m2) == 1 || !segments_cross(c1, c3, m1, m2, at)) continue;
    if (!machine_output::lines_cross(c1, c3, o1, o3, x) || !machine_output::lines_cross(c1, c3, o2, o4, y)) continue;
    double lo = sds_distance(c1, x), hi = sds_distance(c1, y);
    order_and_scale_pair(lo, hi, 1);
    spread_between(lo, hi, positions);
  }
  add_operation_lines(positions, "5", kTavishLineStep, kTavishLineBefore, list);
}
