// The position rules of the BRX take-off: where studs, plates and hole marks cross a member, the
// service holes of the wall, the studs' centres, the gaps between studs and a brace's end zones.
#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "framing/output/position_helpers.h"
#include "report_helpers.h"
#include "zf_brx.h"

using machine_output::segments_cross;

namespace {

std::string code_of(const sds_name ent) { return report_helpers::kept_text(ent, "vd_mc", "the wall member"); }

// The first edge moved 24 into the member.
bool inset_line(const sds_name ent, sds_point p, sds_point r) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) return false;
  sds_polar(c1, sds_angle(c1, c2), 24, p);
  sds_polar(c3, sds_angle(c3, c4), 24, r);
  return true;
}

// The end zone's positions from the end c (the start zone from c1 toward c3, the end zone from c3
// toward c1): the furthest crossing m of the first stud that crosses the zone's 200, each
// threshold's hole at m - 16 within its cap.
std::vector<double> zone_holes(const output_writer& w, const sds_name member, const sds_point c,
                               const sds_point toward) {
  std::vector<double> out;
  sds_point z;
  sds_polar(c, sds_angle(c, toward), 200, z);
  sds_name other;
  for (long i = 0; w.member_at(i, other); ++i) {
    sds_point o1, o2, o3, o4, x1, x2;
    if (same_entity(other, member) || !zf_brx::stud_code(code_of(other)) ||
        get_entity_corners(other, o1, o2, o3, o4) != RTNORM)
      continue;
    const bool first = segments_cross(c, z, o1, o3, x1), second = segments_cross(c, z, o2, o4, x2);
    if (!first && !second) continue;
    const double m = std::max(first ? sds_distance(c, x1) : 0, second ? sds_distance(c, x2) : 0);
    for (const auto& [threshold, cap] : {std::pair{32.0, 48.0}, {64.0, 80.0}, {96.0, 112.0}, {128.0, 144.0}})
      if (m > threshold) out.push_back(std::min(m - 16, cap));
    break;
  }
  return out;
}

}  // namespace

void zf_brx::add_hole_marks(const sds_name member, std::vector<double>& out) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point s, e, at;
    if (same_entity(other, member) || !has_xdata(other, "vd_hmark") || get_member_end_points(other, s, e) != RTNORM)
      continue;
    if (segments_cross(c1, c3, s, e, at)) out.push_back(sds_distance(c1, at));
  }
}

void zf_brx::add_stud_crossings(const sds_name member, std::vector<double>& out) {
  sds_point p, r;
  if (!inset_line(member, p, r)) return;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point s, e, at;
    if (same_entity(other, member) || !stud_code(code_of(other)) || get_member_end_points(other, s, e) != RTNORM)
      continue;
    if (!segments_cross(p, r, s, e, at)) continue;
    out.push_back(sds_distance(p, at));
    position_list.push_back(sds_distance(p, at));
  }
}

void zf_brx::add_member_crossings(const sds_name member, std::vector<double>& out) const {
  sds_point p, r;
  if (!inset_line(member, p, r)) return;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point s, e, at;
    if (same_entity(other, member) || !plate_code(code_of(other)) || !inset_line(other, s, e)) continue;
    if (segments_cross(p, r, s, e, at)) out.push_back(sds_distance(p, at));
  }
}

void zf_brx::add_stud_centres(const sds_name member, std::vector<double>& out) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double length = sds_distance(c1, c3);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point s, e, at;
    if (same_entity(other, member) || !stud_code(code_of(other)) || get_member_end_points(other, s, e) != RTNORM)
      continue;
    if (segments_cross(c1, c3, s, e, at)) out.push_back(std::min(std::max(sds_distance(c1, at), 16.0), length - 16));
  }
}

void zf_brx::add_gap_middles(std::vector<double>& out) {
  std::sort(position_list.begin(), position_list.end());
  for (std::size_t i = 1; i < position_list.size(); ++i)
    if (position_list[i] - position_list[i - 1] > 300) out.push_back((position_list[i] + position_list[i - 1]) / 2);
}

void zf_brx::add_crossing_members(const sds_name stud, std::vector<double>& out) const {
  sds_point s, e;
  if (get_member_end_points(stud, s, e) != RTNORM) return;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point p, r, at;
    if (same_entity(other, stud) || !plate_code(code_of(other)) || !inset_line(other, p, r)) continue;
    if (segments_cross(s, e, p, r, at)) out.push_back(sds_distance(s, at));
  }
}

// Heights up from the frame's bottom edge, or down from its top edge when negative; the list
// ends at the first field of fewer than three characters.
void zf_brx::add_service_holes(const sds_name member, std::vector<double>& out) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double length = sds_distance(c1, c3);
  for (int k = 0;; ++k) {
    // The heights list ends where it ends.
    const std::string field = report_helpers::trailing_field(service_holes, k);
    if (field.size() < 3) break;
    const double v = number_or_refuse(field, "the service hole heights \"" + service_holes + "\"", "height");
    const sds_point& a = panel_points[v >= 0 ? 0 : 2];
    const sds_point& b = panel_points[v >= 0 ? 1 : 3];
    sds_point h1 = {a[0], a[1] + v, 0}, h2 = {b[0], b[1] + v, 0}, at;
    if (1.25 * std::fabs(v) < length && segments_cross(c1, c3, h1, h2, at)) out.push_back(sds_distance(c1, at));
  }
}

void zf_brx::add_brace_start_zone(const sds_name brace, std::vector<double>& out) const {
  sds_point c1, c2, c3, c4;
  out.push_back(16);
  if (get_entity_corners(brace, c1, c2, c3, c4) != RTNORM) return;
  for (double v : zone_holes(*this, brace, c1, c3)) out.push_back(v);
}

// The end zone mirrors the start zone at corner 3; its positions are written from the first end,
// as every other position of the file, so each is the second edge's length less its distance
// from the far end.
void zf_brx::add_brace_end_zone(const sds_name brace, std::vector<double>& out) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(brace, c1, c2, c3, c4) != RTNORM) return;
  const double length = sds_distance(c2, c4);
  out.push_back(length - 16);
  for (double v : zone_holes(*this, brace, c3, c1)) out.push_back(length - v);
}
