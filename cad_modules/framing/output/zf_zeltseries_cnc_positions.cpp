// Where along a member of the CSV component file its tool operations lie: crossings of other
// members, the frame's service heights, jamb studs and hole marks.
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "zf_zeltseries_cnc.h"

using namespace machine_output;

void zf_zeltseries_cnc::divide_span(double a, double b, double spacing, double& low, int& count, double& pitch) {
  order_and_scale_pair(a, b, 1);
  low = a;
  count = static_cast<int>(std::ceil((b - a) / (2 * spacing)));
  pitch = count > 0 ? (b - a) / count : 0;
  if (b - a < 5) count = 0;
}

void zf_zeltseries_cnc::append_divided(double a, double b, double spacing, std::vector<double>& out) {
  double low = 0, pitch = 0;
  int count = 0;
  divide_span(a, b, spacing, low, count, pitch);
  for (int k = 0; k < count; ++k) out.push_back(low + pitch / 2 + k * pitch);
}

void zf_zeltseries_cnc::fill_gaps(std::vector<double>& list, double pitch) {
  const std::size_t n = list.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double gap = list[i + 1] - list[i];
    if (gap > 2 * pitch && gap < 3 * pitch) list.push_back((list[i] + list[i + 1]) / 2);
  }
}

void zf_zeltseries_cnc::find_dimples(const sds_name member, std::vector<double>& out) {
  sds_point m1, m2;
  if (get_trace_end_midpoints(member, m1, m2) != RTNORM) return;
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    member_corners o;
    if (!starts_with(field_of(record, 5), "CNC") || !o.read(other)) return;
    // A system without a dimple inset of its own (0 on the bottom plate) dimples on the other
    // member's centre line, where the fixing goes through both.
    const double inset = plate_offset > 0 ? plate_offset : sds_distance(o.c1, o.c2) / 2;
    sds_point a, b, at;
    polar_toward(o.c1, o.c2, inset, a);
    polar_toward(o.c3, o.c4, inset, b);
    if (segments_cross(m1, m2, a, b, at)) out.push_back(sds_distance(m1, at));
  });
}

void zf_zeltseries_cnc::find_crossings(const sds_name member, int edge, bool braces, std::vector<double>& out) {
  member_corners m;
  if (!m.read(member)) return;
  const double* e1 = edge == 0 ? m.c1 : m.c2;
  const double* e2 = edge == 0 ? m.c3 : m.c4;
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    member_corners o;
    const std::string tool = field_of(record, 5);
    if (braces ? !(field_of(record, 0) == "KBRACE" && starts_with(tool, "CNC")) : !starts_with(tool, "CNCS")) return;
    sds_point s, e, at, x1, x2;
    if (get_member_end_points(other, s, e) != RTNORM || !segments_cross(s, e, e1, e2, at) || !o.read(other)) return;
    // A member facing the stud it takes the end of (a plate, a head) holds it in its channel.
    if (takes_end_of(member, other)) return;
    if (!lines_cross(e1, e2, o.c1, o.c3, x1) || !lines_cross(e1, e2, o.c2, o.c4, x2)) return;
    append_divided(edge_coordinate(e1, e2, x1), edge_coordinate(e1, e2, x2), 21, out);
  });
}

void zf_zeltseries_cnc::find_swages(const sds_name member, std::vector<double>& out) {
  member_corners m;
  sds_point m1, m2;
  if (!m.read(member) || get_trace_end_midpoints(member, m1, m2) != RTNORM) return;
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    member_corners o;
    if (!starts_with(field_of(record, 5), "CNCP")) return;
    sds_point s, e, at, x1, x2, x3, x4;
    if (get_trace_end_midpoints(other, s, e) != RTNORM || !segments_cross(m1, m2, s, e, at) || !o.read(other)) return;
    if (!lines_cross(m.c1, m.c3, o.c1, o.c3, x1) || !lines_cross(m.c1, m.c3, o.c2, o.c4, x2) ||
        !lines_cross(m.c2, m.c4, o.c1, o.c3, x3) || !lines_cross(m.c2, m.c4, o.c2, o.c4, x4))
      return;
    const double d[4] = {edge_coordinate(m.c1, m.c3, x1), edge_coordinate(m.c1, m.c3, x2),
                         edge_coordinate(m.c2, m.c4, x3), edge_coordinate(m.c2, m.c4, x4)};
    append_divided(std::fmin(std::fmin(d[0], d[1]), std::fmin(d[2], d[3])),
                   std::fmax(std::fmax(d[0], d[1]), std::fmax(d[2], d[3])), 25, out);
  });
}

void zf_zeltseries_cnc::find_service_heights(const sds_name member, std::vector<double>& out) {
  member_corners m;
  if (!m.read(member)) return;
  for (const double h : service_heights()) {
    sds_point a = {plate_start[0], plate_start[1] + h, 0}, b = {plate_end[0], plate_end[1] + h, 0}, at;
    if (segments_cross(a, b, m.c1, m.c3, at)) out.push_back(sds_distance(m.c1, at));
  }
}

void zf_zeltseries_cnc::find_jamb_services(const sds_name member, std::vector<double>& out) {
  // The places the roll-former's frame has them (`jamb_service_points`), along the centre line.
  sds_point m1, m2;
  if (get_trace_end_midpoints(member, m1, m2) != RTNORM) return;
  const double angle = sds_angle(m1, m2);
  std::vector<placed_point> points;
  jamb_service_points(*this, member, 1, false, points);
  for (const placed_point& p : points)
    out.push_back((p.at[0] - m1[0]) * std::cos(angle) + (p.at[1] - m1[1]) * std::sin(angle));
}

void zf_zeltseries_cnc::find_door_notches(const sds_name member, std::vector<double>& out) {
  if (field_of(bdata, 18) == "1") doorway_notch_places(*this, member, 24, out);
}

namespace {

// Hole marks of the apps whose probe (5 above to 5 below the mark's point) crosses the
// member's first long edge between the margins.
void find_marked_holes(const output_writer& w, const sds_name member, std::initializer_list<const char*> apps,
                       double margin, std::vector<double>& out) {
  member_corners m;
  if (!m.read(member)) return;
  const double length = sds_distance(m.c1, m.c3);
  sds_name other;
  for (long i = 0; w.member_at(i, other); ++i) {
    if (same_entity(other, member)) continue;
    bool marked = false;
    for (const char* app : apps) marked = marked || has_xdata(other, app);
    sds_point p, at;
    if (!marked || get_entity_point(other, p, 11) != RTNORM) continue;
    sds_point top = {p[0], p[1] + 5, 0}, foot = {p[0], p[1] - 5, 0};
    if (!segments_cross(top, foot, m.c1, m.c3, at)) continue;
    const double d = sds_distance(m.c1, at);
    if (d > margin && d < length - margin) out.push_back(d);
  }
}

}  // namespace

void zf_zeltseries_cnc::find_bolt_holes(const sds_name member, std::vector<double>& out) {
  if (!hold_downs_wanted(*this)) return;
  find_marked_holes(*this, member, {"detail hhole"}, 15, out);
}

void zf_zeltseries_cnc::find_truss_holes(const sds_name member, std::vector<double>& out) {
  find_marked_holes(*this, member, {"detail thole", "detail jhole"}, 25, out);
}
