// The member notching list.
#include "truss/reports/zt_notch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/reports/report_helpers.h"
#include "truss/reports/sheet_borders.h"

namespace {

constexpr double kNoNotchDepth = 1000000;

void copy(const sds_point from, sds_point to) {
  for (int k = 0; k < 3; ++k) to[k] = from[k];
}

}  // namespace

bool point_in_outline(const sds_point p, const sds_point c[4]) {
  sds_point centre, x;
  mid_point(c[0], c[3], centre);
  if (sds_distance(p, centre) < 1e-9) return true;
  const int edges[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
  for (const auto& e : edges)
    if (sds_inters(p, centre, c[e[0]], c[e[1]], 1, x) == RTNORM) return false;
  return true;
}

void zt_notch::run(owned_selection& borders) {
  collect_notches(borders);
  finish_lines();
  clear();
}

void zt_notch::collect_notches(owned_selection& borders) {
  for_each_sheet(borders, [&](const sds_point p, const sds_point q, const std::string& label, int trusses) {
    owned_selection members;
    if (members.select("C", "TRACE", "zt_ma", p, q) != RTNORM || members.empty()) return;
    obstacles_.release();
    measured_.release();
    sds_name m;
    for (long k = 0; members.at(k, m); ++k)
      if (has_xdata(m, "zt_cnc_mark")) {
        obstacles_.add(m);
        measured_.add(m);
      }
    if (measured_.empty()) return;
    sort_selection_by_position(measured_.name());
    notch_members(label, trusses);
  });
}

void zt_notch::notch_members(const std::string& label, int trusses) {
  sds_name m;
  for (long i = 0; measured_.at(i, m); ++i) {
    std::string mark, material;
    mark = truss_reports::text_of(m, "zt_cnc_mark");
    material = truss_reports::text_of(m, "zt_ma");
    sds_point c[4];
    if (get_entity_corners(m, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    const std::string key = label + " " + mark + " \"" + material + "\" " + format_real(get_member_length(m), 2, 0);
    const std::string depths = notch_depth(c[0], c[2], m) + " " + notch_depth(c[1], c[3], m) + " " +
                               notch_depth(c[2], c[0], m) + " " + notch_depth(c[3], c[1], m);
    const int at = find_string_in_array(lines, key);
    if (at == 9999) {
      lines.push_back(key);
      notches.push_back(depths);
      counts.push_back(trusses);
    } else {
      counts[static_cast<std::size_t>(at)] += trusses;
    }
  }
}

int zt_notch::member_outline(const sds_name m, sds_point c[4]) {
  const int status = get_entity_corners(m, c[0], c[1], c[2], c[3]);
  if (status != RTNORM || !has_xdata(m, "web")) return status;
  sds_point moved[4];
  const int partner[4] = {2, 3, 0, 1};
  for (int k = 0; k < 4; ++k) sds_polar(c[k], sds_angle(c[k], c[partner[k]]), 150, moved[k]);
  for (int k = 0; k < 4; ++k) copy(moved[k], c[k]);
  return status;
}

std::string zt_notch::notch_depth(const sds_point a, const sds_point b, const sds_name m) const {
  sds_point a1, b1, centre;
  sds_polar(a, sds_angle(b, a), 5, a1);
  sds_polar(b, sds_angle(a, b), 5, b1);
  mid_point(a1, b1, centre);
  double depth = kNoNotchDepth;
  if (!has_xdata(m, "top_chord")) {
    sds_name o;
    for (long i = 0; obstacles_.at(i, o); ++i) {
      if (same_entity(o, m)) continue;
      sds_point c[4], x1, x2;
      if (member_outline(o, c) != RTNORM) continue;
      const bool first = sds_inters(centre, a1, c[0], c[2], 1, x1) == RTNORM;
      const bool second = sds_inters(centre, a1, c[1], c[3], 1, x2) == RTNORM;
      if (!first && !second) continue;
      const double d = std::max(0.0, std::max(first ? sds_distance(a1, x1) : 0, second ? sds_distance(a1, x2) : 0) - 5);
      if (touches_member(o, a1, b1)) depth = std::min(depth, d);
    }
  }
  if (depth == kNoNotchDepth || depth <= 3) depth = 0;
  if (depth > 3 && depth < 35) depth = 35;
  if (has_xdata(m, "rail")) depth = 0;
  return format_real(depth, 2, 0);
}

bool zt_notch::touches_member(const sds_name other, const sds_point a, const sds_point b) {
  sds_point c[4];
  if (get_entity_corners(other, c[0], c[1], c[2], c[3]) != RTNORM) return false;
  const double along = sds_angle(a, b);
  for (double distance : {5.0, 50.0}) {
    sds_point on, side;
    sds_polar(a, along, distance, on);
    if (point_in_outline(on, c)) return true;
    for (double turn : {std::numbers::pi / 2, -std::numbers::pi / 2}) {
      sds_polar(on, along + turn, 2, side);
      if (point_in_outline(side, c)) return true;
    }
  }
  return false;
}

void zt_notch::finish_lines() {
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] += " " + notches[i] + " " + format_real(counts[i], 2, 0);
  std::sort(lines.begin(), lines.end());
}

void zt_notch::clear() {
  obstacles_.release();
  measured_.release();
  notches.clear();
  counts.clear();
}
