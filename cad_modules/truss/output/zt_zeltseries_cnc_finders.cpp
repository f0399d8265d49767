// The operation finders of the generic machine CSV writer: positions along the current member
// where the other members of its sheet cross it, and where its box screws sit.
#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "member_orientation.h"
#include "zt_zeltseries_cnc.h"

using namespace truss_output;
using machine_output::edge_coordinate;
using machine_output::lines_cross;
using machine_output::polar_toward;
using machine_output::segments_cross;

namespace {

// Another member's line `d` in from its first long side.
void line_in_from_first_side(const sds_point o1, const sds_point o2, const sds_point o3, const sds_point o4, double d,
                             sds_point a, sds_point b) {
  polar_toward(o1, o2, d, a);
  polar_toward(o3, o4, d, b);
}

bool has_kind(const sds_name o, std::initializer_list<const char*> apps) {
  return std::any_of(apps.begin(), apps.end(), [&](const char* app) { return has_xdata(o, app); });
}

bool is_chord_or_rail(const sds_name o) { return has_kind(o, {"top_chord", "bottom_chord", "hor_chord", "rail"}); }
}  // namespace

bool zt_zeltseries_cnc::other_member(long i, sds_name other) const {
  return member_at(i, other) && !(other[0] == member[0] && other[1] == member[1]);
}

bool zt_zeltseries_cnc::skipped_at_apex(const sds_name other) const {
  if (!has_xdata(other, "top_chord") || kind_name != "Top Chord") return false;
  sds_point o1, o2, o3, o4;
  if (get_entity_corners(other, o1, o2, o3, o4) != RTNORM) return true;
  return (o1[0] + o3[0]) / 2 < (e1[0] + e2[0]) / 2;
}

void zt_zeltseries_cnc::add_screw_dimples() {
  for (long i = 0; i < screws.count(); ++i) {
    sds_name screw;
    sds_point k, a, b, at;
    if (!screws.at(i, screw) || get_entity_point(screw, k, 10) != RTNORM) continue;
    sds_polar(k, sds_angle(c1, c2), 1.0, a);
    sds_polar(k, sds_angle(c2, c1), 1.0, b);
    if (segments_cross(a, b, c2, c4, at)) ops[DIMPLE].push_back(sds_distance(c2, at));
  }
}

void zt_zeltseries_cnc::add_gauge_dimples() {
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, a, b, at;
    if (!other_member(i, o) || get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
    line_in_from_first_side(o1, o2, o3, o4, 20.0, a, b);
    if (segments_cross(a, b, p1, p2, at)) ops[DIMPLE].push_back(sds_distance(p1, at));
  }
}

void zt_zeltseries_cnc::add_end_lips() {
  ops[LIP].push_back(20.5);
  ops[LIP].push_back(sds_distance(p1, p2) - 20.5);
}

void zt_zeltseries_cnc::add_end_notches() {
  if (has_xdata(member, "zt_lhnotch")) ops[NOTCH].push_back(22.5);
  if (has_xdata(member, "zt_rhnotch")) ops[NOTCH].push_back(length - 22.5);
}

void zt_zeltseries_cnc::add_top_chord_swages() {
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, at;
    double lo = 0, hi = 0;
    if (!other_member(i, o) || !has_xdata(o, "top_chord") || !is_cnc_member(o)) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM || !not_parallel(o1, o3, c1, c3)) continue;
    if (!segments_cross(o2, o4, c1, c3, at) || !crossing_span(c1, c3, o1, o2, o3, o4, lo, hi)) continue;
    const int n = static_cast<int>(std::ceil((hi - lo + 5) / 50));
    add_stepped_positions(lo + 20, n, 45, hi - 22.5, 25.0, length - 25.0, ops[SWAGE]);
  }
}

void zt_zeltseries_cnc::add_crossing_notches(const char* pattern) {
  sds_point s1, s2;
  polar_toward(c1, c3, 10.0, s1);
  polar_toward(c3, c1, 10.0, s2);
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, at;
    double lo = 0, hi = 0;
    if (!other_member(i, o) || !is_cnc_member(o) || !has_xdata(o, pattern)) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM || !not_parallel(o1, o3, c1, c3)) continue;
    offset_member_corners(10.0, o1, o2, o3, o4);
    if (!segments_cross(s1, s2, o1, o3, at) || !crossing_span(c1, c3, o1, o2, o3, o4, lo, hi)) continue;
    const int n = static_cast<int>(std::ceil((hi - lo + 5) / 45));
    add_stepped_positions(lo + 20, n, 45, hi - 20, 22.5, length - 22.5, ops[NOTCH]);
  }
}

void zt_zeltseries_cnc::add_crossing_lips(const char* pattern) {
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, at;
    double lo = 0, hi = 0;
    if (!other_member(i, o) || !is_cnc_member(o) || !has_xdata(o, pattern) || skipped_at_apex(o)) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM || !not_parallel(o1, o3, c1, c3)) continue;
    if (!segments_cross(o2, o4, c2, c4, at) && !segments_cross(o1, o3, c2, c4, at)) continue;
    if (!crossing_span(c2, c4, o1, o2, o3, o4, lo, hi)) continue;
    lo -= 2, hi += 2;
    const int n = static_cast<int>(std::ceil((hi - lo) / 45));
    if (n == 1) {
      ops[LIP].push_back((lo + hi) / 2);
    } else if (n > 1) {
      double v = lo + 22.5;
      for (int k = 0; k < n; ++k) {
        if (v >= hi - 22.5) v = hi - 22.5;
        if (v <= 20.5) v = 20.5;
        if (v >= length - 20.5) v = length - 20.5;
        ops[LIP].push_back(v);
        v += 45;
      }
    }
  }
}

void zt_zeltseries_cnc::add_web_swages() {
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, m1, m2, at;
    if (!other_member(i, o) || !is_cnc_member(o) || get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
    if (get_trace_end_midpoints(o, m1, m2) != RTNORM || !not_parallel(m1, m2, c1, c3)) continue;
    if (!segments_cross(m1, m2, e1, e2, at)) continue;
    if (has_xdata(o, "web") && std::fabs(c1[1] - c3[1]) < 5) continue;
    double lo_a = 0, hi_a = 0, lo_b = 0, hi_b = 0;
    if (!crossing_span(c1, c3, o1, o2, o3, o4, lo_a, hi_a) || !crossing_span(c2, c4, o1, o2, o3, o4, lo_b, hi_b))
      continue;
    const double lo = std::max(0.0, std::min(lo_a, lo_b)), hi = std::min(length, std::max(hi_a, hi_b));
    const int n = static_cast<int>(std::ceil((hi - lo - 50) / 50)) + 1;
    if (n <= 0) continue;
    const double pitch = (hi - lo) / n;
    double v = lo + 25;
    for (int k = 0; k < n; ++k) {
      if (v >= hi - 25) v = hi - 25;
      if (v <= 25) v = 25;
      ops[SWAGE].push_back(v);
      v += pitch;
    }
  }
}

void zt_zeltseries_cnc::add_connection_points() {
  const bool boxed = has_xdata(member, "zt_boxed");
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, om1, om2, g1, g2, at;
    if (!other_member(i, o) || has_xdata(o, "zt_boxed") != boxed) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM || get_trace_end_midpoints(o, om1, om2) != RTNORM) continue;
    line_in_from_first_side(o1, o2, o3, o4, s_gauge, g1, g2);
    const bool chord = is_chord_or_rail(o), web = is_plain_web(o);
    // The current member's line and origin, and the other's line, by the two kinds.
    const double *from = nullptr, *to = nullptr, *other_from = nullptr, *other_to = nullptr;
    const auto use = [&](const double* a, const double* b, const double* oa, const double* ob) {
      from = a, to = b, other_from = oa, other_to = ob;
    };
    if (kind_name == "Web") {
      if (has_kind(o, {"top_chord", "bottom_chord", "hor_chord"}))
        option5 == 1 ? use(e1, e2, om1, om2) : use(e1, e2, g1, g2);
      else if (has_xdata(o, "rail") || web)
        use(e1, e2, om1, om2);
    } else if (chord) {
      use(p1, p2, g1, g2);
    } else if (web) {
      if (kind_name == "Rail" || option5 == 1)
        use(e1, e2, om1, om2);
      else if (option5 == 0)
        kind_name == "Horizontal Chord" ? use(p3, p4, om1, om2) : use(p1, p2, om1, om2);
    }
    if (from && segments_cross(from, to, other_from, other_to, at)) ops[TRUSS].push_back(sds_distance(from, at));
  }
}

void zt_zeltseries_cnc::side_notch_positions(double lo, double hi, double member_length, std::vector<double>& out) {
  lo -= 2, hi += 2;
  const int k = static_cast<int>(std::ceil((hi - lo - 75) / 75));
  if (k <= 0) {
    out.push_back((lo + hi) / 2 < member_length / 2 ? hi - 37.5 : lo + 37.5);
    return;
  }
  const int n = k + 1;
  for (int i = 0; i < n; ++i) out.push_back(lo + 37.5 + i * (hi - lo - 75) / (n - 1));
}

void zt_zeltseries_cnc::side_notches_on_edge(const sds_point from, const sds_point to, list_index first,
                                             list_index second, const char* include, const char* exclude,
                                             double minimum_overlap) {
  const double offset = has_xdata(member, "hor_chord") ? -5.0 : 5.0;
  const bool boxed = has_xdata(member, "zt_boxed");
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, at;
    double lo = 0, hi = 0;
    if (!other_member(i, o) || !has_xdata(o, include) || (*exclude && has_xdata(o, exclude))) continue;
    if (has_xdata(o, "zt_boxed") || skipped_at_apex(o) || get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
    offset_member_corners(offset, o1, o2, o3, o4);
    if (!segments_cross(from, to, o1, o3, at) && !segments_cross(from, to, o2, o4, at)) continue;
    if (!crossing_span(from, to, o1, o2, o3, o4, lo, hi)) continue;
    lo = std::max(lo, 0.0), hi = std::min(hi, length);
    if (hi - lo <= minimum_overlap) continue;
    side_notch_positions(lo, hi, length, ops[boxed ? second : first]);
  }
}

void zt_zeltseries_cnc::add_side_notches(const char* include, const char* exclude, double minimum_overlap) {
  side_notches_on_edge(c1, c3, LNOTCH, RNOTCH, include, exclude, minimum_overlap);
  side_notches_on_edge(c2, c4, RNOTCH, LNOTCH, include, exclude, minimum_overlap);
}
