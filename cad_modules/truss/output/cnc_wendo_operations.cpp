// The operations of a Wendo member line: the rule tables by member kind and code, the generators
// they name, and the sorted tail.
#include <algorithm>
#include <cmath>

#include "cnc_wendo.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "machine_quantity_file.h"

using namespace truss_output;
using machine_output::lines_cross;
using machine_output::segments_cross;

namespace {

// A rule of a kind's table. `when` is a member code, or "!" and the code it must not be; a rule
// marked `level` applies only to a member lying level.
struct rule {
  enum class op { crossing, overlap, hole_positions } what;
  const char* when;
  bool second_side;  // c2-c4, else c1-c3
  const char* tag;
  const char* app;
  const char* exclusion;
  double trim;
  const char* other;
  bool level = false;
};

using op = rule::op;

const std::vector<rule>& rules_of(member_kind k) {
  static const std::vector<rule> top = {
      {op::overlap, "CNCW", false, "SW-", "top_chord", "", 0, "CNCW"},
      {op::crossing, "CNCI", true, "CX-", "hor_chord", "rail", 1, "CNCI"},
      {op::crossing, "CNCI", true, "CX-", "top_chord", "rail", 1, "CNCI"},
      {op::crossing, "CNCI", true, "CX-", "*", "rail", 1, "CNCC"},
      {op::crossing, "CNCT", true, "CX-", "rail", "X", 1, "CNCT"},
      {op::crossing, "CNCT", true, "CX-", "top_chord", "X", 1, "CNCT"},
      {op::crossing, "CNCC", true, "CX-", "top_chord,hor_chord", "X", 1, "CNCC"},
      {op::crossing, "CNCC", false, "CY-", "top_chord,hor_chord", "X", 1, "CNCC"},
      {op::crossing, "CNCW", true, "CX-", "*", "X", 1, "CNCW"},
      {op::crossing, "CNCW", false, "CO-", "*", "X", 10, "CNCW"},
      {op::crossing, "CNCT", false, "CO-", "*", "X", 10, "CNCC"},
      {op::crossing, "CNCP", false, "CO-", "*", "X", 10, "CNCC"},
      {op::crossing, "CNCP", false, "CO-", "*", "X", 10, "CNCW"},
      {op::crossing, "!CNCC", false, "CO-", "web", "X", 10, "CNCC"},
      {op::crossing, "!CNCC", false, "CO-", "web", "X", 10, "CNCT"},
  };
  static const std::vector<rule> bottom = {
      {op::overlap, "CNCW", false, "SW-", "top_chord", "", 0, "CNCW"},
      {op::crossing, "CNCI", true, "CX-", "*", "rail", 1, "CNCC"},
      {op::crossing, "CNCI", true, "CX-", "*", "rail", 1, "CNCI"},
      {op::crossing, "CNCT", true, "CX-", "*_chord", "X", 1, "CNCT"},
      {op::crossing, "CNCC", true, "CX-", "*_chord", "X", 1, "CNCC"},
      {op::crossing, "CNCC", false, "CY-", "*_chord", "X", 1, "CNCC"},
      {op::crossing, "CNCW", true, "CX-", "*", "X", 1, "CNCW"},
      {op::crossing, "CNCW", false, "CO-", "*", "X", 10, "CNCW"},
      {op::crossing, "CNCP", false, "CO-", "*", "X", 10, "CNCC"},
      {op::crossing, "CNCP", false, "CO-", "*", "X", 10, "CNCW"},
      {op::crossing, "!CNCC", false, "CO-", "*", "X", 10, "CNCC"},
      {op::crossing, "!CNCC", false, "CO-", "*", "X", 10, "CNCT"},
  };
  static const std::vector<rule> horizontal = {
      {op::overlap, "CNCW", false, "SW-", "top_chord", "", 0, "CNCW"},
      {op::crossing, "CNCT", false, "CX-", "top_chord", "X", 1, "CNCT"},
      {op::crossing, "CNCI", false, "CX-", "*", "rail", 1, "CNCC"},
      {op::crossing, "CNCI", false, "CX-", "*", "rail", 1, "CNCI"},
      {op::crossing, "CNCW", false, "CX-", "*", "X", 1, "CNCW"},
      {op::crossing, "CNCW", false, "CO-", "*", "X", 10, "CNCW"},
      {op::crossing, "CNCP", false, "CO-", "*", "X", 10, "CNCC"},
      {op::crossing, "CNCP", false, "CO-", "*", "X", 10, "CNCW"},
      {op::crossing, "!CNCC", true, "CO-", "web", "X", 10, "CNCC"},
      {op::crossing, "!CNCC", true, "CO-", "web", "X", 10, "CNCT"},
  };
  static const std::vector<rule> rail = {
      {op::hole_positions, "CNCC", false, "A-", "", "", 0, ""},
      {op::crossing, "CNCI", true, "CX-", "top_chord", "X", 1, "CNCI"},
      {op::overlap, "CNCW", false, "SW-", "*_chord", "", 0, "CNCW"},
      {op::crossing, "CNCC", true, "CX-", "*_chord", "X", 1, "CNCC"},
      {op::crossing, "CNCC", false, "CY-", "*_chord", "X", 1, "CNCC"},
      {op::crossing, "CNCW", false, "CY-", "*web", "X", 1, "CNCW"},
      {op::crossing, "CNCP", false, "CO-", "*", "X", 10, "CNCC"},
      {op::crossing, "CNCP", false, "CO-", "*", "X", 10, "CNCW"},
      {op::crossing, "CNCW", true, "CO-", "web,rail", "X", 10, "CNCW"},
  };
  static const std::vector<rule> web = {
      {op::hole_positions, "CNCC", false, "A-", "", "", 0, ""},
      {op::crossing, "CNCW", false, "CX-", "web", "X", 1, "CNCW", true},
      {op::crossing, "CNCW", true, "CO-", "web", "X", 1, "CNCW", true},
      {op::overlap, "CNCW", false, "SW-", "*", "Web", 0, "CNCW", true},
  };
  static const std::vector<rule> none;
  switch (k) {
    case member_kind::top_chord: return top;
    case member_kind::bottom_chord: return bottom;
    case member_kind::hor_chord: return horizontal;
    case member_kind::rail: return rail;
    case member_kind::web: return web;
    case member_kind::none: break;
  }
  return none;
}

bool applies(const char* when, const std::string& code) { return *when == '!' ? code != when + 1 : code == when; }

// An application filter of a rule: none for an empty name.
bool carries(const sds_name ent, const char* apps) { return *apps && has_xdata(ent, apps); }

bool is_small(double radius) { return radius <= 6; }

}  // namespace

std::string cnc_wendo::five(double value) {
  std::string out;
  if (!whole_field(value, 5, out)) overflow = true;
  return out;
}

void cnc_wendo::add_entry(double position, const std::string& text) {
  const std::string key = five(position);
  entries.push_back(key + text + key);
}

bool cnc_wendo::inside_outline(const sds_point p) const {
  sds_point q1, q2, q3, q4, at;
  for (int k = 0; k < 3; ++k) q1[k] = c1[k], q2[k] = c2[k], q3[k] = c4[k], q4[k] = c3[k], at[k] = p[k];
  return is_point_inside_quad(q1, q2, q3, q4, at) == 1;
}

template <class F>
void cnc_wendo::for_each_circle(F&& visit) const {
  for (long i = 0; i < circles.count(); ++i) {
    sds_name circle;
    sds_point centre;
    double radius = 0;
    if (!circles.at(i, circle) || get_entity_point(circle, centre, 10) != RTNORM) continue;
    get_entity_real(circle, radius, 40);
    visit(circle, centre, radius);
  }
}

void cnc_wendo::add_side_holes(const double* a, const double* b, const char* tag) {
  for_each_circle([&](const sds_name, sds_point z, double r) {
    sds_point q1, q2, q3, q4, foot, pa, pb;
    for (int k = 0; k < 3; ++k) q1[k] = a[k], q2[k] = b[k], q3[k] = em[k], q4[k] = sm[k], pa[k] = a[k], pb[k] = b[k];
    if (is_small(r) || is_point_inside_quad(q1, q2, q3, q4, z) != 1) return;
    perpendicular_foot(z, pa, pb, foot);
    add_entry(sds_distance(pa, foot), tag);
  });
}

void cnc_wendo::add_fixings() {
  for_each_circle([&](const sds_name circle, sds_point z, double r) {
    if (!is_small(r) || has_xdata(circle, "zt_box_screw") || !inside_outline(z)) return;
    std::string capacity, fixing = "W1";
    std::string number;
    if (member_text(circle, "zt_capacity", capacity, "the fixing hole")) {
      const kept_record fixing_record =
          kept_record_of(capacity, "zt_capacity", describe_entity(circle, "the fixing hole"));
      if (whole_field(fixing_record.number(2, "capacity", kNotNegative), 2, number))
        fixing = "W" + number;
      else
        overflow = true;
    }
    sds_point foot;
    perpendicular_foot(z, c1, c2, foot);
    add_entry(sds_distance(z, foot), fixing + "-");
  });
}

void cnc_wendo::add_screws(const char* tag) {
  for_each_circle([&](const sds_name circle, sds_point z, double r) {
    if (!is_small(r) || has_xdata(circle, "zt_box_screw") || !inside_outline(z)) return;
    sds_point foot;
    perpendicular_foot(z, c1, c3, foot);
    add_entry(sds_distance(c1, foot), tag);
  });
}

void cnc_wendo::add_box_screws(const char* tag) {
  for_each_circle([&](const sds_name circle, sds_point z, double r) {
    if (!is_small(r) || !has_xdata(circle, "zt_box_screw")) return;
    sds_point a, b, at;
    sds_polar(z, sds_angle(c1, c2), 2.0, a);
    sds_polar(z, sds_angle(c2, c1), 2.0, b);
    if (segments_cross(a, b, c2, c4, at)) add_entry(sds_distance(c2, at), tag);
  });
}

void cnc_wendo::add_hole_positions(const char* tag) {
  for_each_circle([&](const sds_name circle, sds_point z, double r) {
    if (is_small(r) || has_xdata(circle, "zt_box_screw") || !inside_outline(z)) return;
    sds_point foot;
    perpendicular_foot(z, c1, c2, foot);
    add_entry(sds_distance(z, foot), tag);
  });
}

void cnc_wendo::add_crossings(bool second_side, const char* tag, const char* app, const char* exclusion, double trim,
                              const char* other_code) {
  const double* a = second_side ? c2 : c1;
  const double* b = second_side ? c4 : c3;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    std::string mc;
    sds_point o1, o2, o3, o4, m, p, q, far_a;
    if (!member_at(i, o) || same_entity(o, member) || !carries(o, app) || carries(o, exclusion)) continue;
    if (!member_text(o, "zt_mc", mc) || mc != other_code) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
    if (kind == member_kind::top_chord && has_xdata(o, "top_chord")) {
      mid_point(o1, o3, m);
      if (m[0] < middle[0]) continue;
    }
    // Shortened at both ends by the trim, both corners of an end moved the same way.
    const double along = sds_angle(o1, o3), back = sds_angle(o3, o1);
    sds_polar(o1, along, trim, o1);
    sds_polar(o2, along, trim, o2);
    sds_polar(o3, back, trim, o3);
    sds_polar(o4, back, trim, o4);
    if (!not_parallel(o1, o3, a, b)) continue;
    sds_point at;
    if (!segments_cross(a, b, o1, o3, at) && !segments_cross(a, b, o1, o2, at) && !segments_cross(a, b, o3, o4, at) &&
        !segments_cross(a, b, o2, o4, at))
      continue;
    if (!lines_cross(a, b, o1, o3, p) || !lines_cross(a, b, o2, o4, q)) continue;
    sds_polar(a, sds_angle(b, a), 1000, far_a);
    double e = sds_distance(far_a, p) - 1000, f = sds_distance(far_a, q) - 1000;
    if (e > f) std::swap(e, f);
    if (e <= 0) e = 0;
    if (f >= length) f = length;
    std::string width;
    if (!fixed_width(format_real(std::fabs(f - e), 2, 0), 3, width)) overflow = true;
    add_entry(e, width + tag);
  }
}

void cnc_wendo::add_overlaps(const char* tag, const char* app, const char* other_code, const char* exclusion) {
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    std::string mc;
    sds_point o1, o2, o3, o4, m, at, s1, s2;
    if (!member_at(i, o) || same_entity(o, member) || !carries(o, app) || carries(o, exclusion)) continue;
    if (!member_text(o, "zt_mc", mc) || mc != other_code) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
    if (kind == member_kind::top_chord && has_xdata(o, "top_chord")) {
      mid_point(o1, o3, m);
      if (m[0] > middle[0]) continue;
    }
    if (!not_parallel(o1, o3, c1, c3)) continue;
    if (!segments_cross(sm, em, o1, o3, at) && !segments_cross(sm, em, o2, o4, at) &&
        !segments_cross(sm, em, o1, o2, at) && !segments_cross(sm, em, o3, o4, at))
      continue;
    sds_point x[4];
    if (!lines_cross(c1, c3, o1, o3, x[0]) || !lines_cross(c1, c3, o2, o4, x[1]) ||
        !lines_cross(c2, c4, o1, o3, x[2]) || !lines_cross(c2, c4, o2, o4, x[3]))
      continue;
    const double away = sds_angle(c3, c1);
    sds_polar(c1, away, 1000, s1);
    sds_polar(c2, away, 1000, s2);
    double e = 0, f = 0;
    for (int k = 0; k < 4; ++k) {
      const double v = sds_distance(k < 2 ? s1 : s2, x[k]) - 1000;
      e = k == 0 ? v : std::min(e, v);
      f = k == 0 ? v : std::max(f, v);
    }
    if (e <= 0) e = 0;
    if (f >= length) f = length;
    std::string width;
    if (!fixed_width(format_real(std::fabs(f - e), 2, 0), 3, width)) overflow = true;
    add_entry(e, width + tag);
  }
}

void cnc_wendo::add_marks(const char* kind_name, const char* tag) {
  const std::string app = std::string("detail ") + kind_name;
  for (long i = 0; i < member_count; ++i) {
    sds_name mark;
    sds_point e1, e2, at;
    if (!member_at(i, mark) || !has_xdata(mark, app)) continue;
    if (get_member_end_points(mark, e1, e2) != RTNORM || !segments_cross(e1, e2, c1, c3, at)) continue;
    add_entry(sds_distance(c1, at), tag);
  }
}

bool cnc_wendo::build_operations(std::string& tail) {
  entries.clear();
  overflow = false;
  static const char* const kSideTags[][2] = {
      {"", ""}, {"X-", "Y-"}, {"X-", "G-"}, {"Y-", "X-"}, {"X-", "Y-"}, {"X-", "Y-"},
  };
  const bool side_holes = kind == member_kind::web ? code != "CNCW" && code != "CNCC" : code != "CNCW";
  if (side_holes) {
    add_side_holes(c2, c4, kSideTags[static_cast<int>(kind)][0]);
    add_side_holes(c1, c3, kSideTags[static_cast<int>(kind)][1]);
  }
  if (code == "CNCU" || code == "CNCT" || code == "CNCI" || code == "CNCC") add_fixings();
  if (code == "CNCP") add_screws("F-");
  if (code == "CNCW") add_screws("D-");
  if (code == "CNCC" || code == "CNCW") add_box_screws("D-");
  const bool level = std::fabs(c1[1] - c3[1]) < 2.0;
  for (const rule& r : rules_of(kind)) {
    if (!applies(r.when, code) || (r.level && !level)) continue;
    switch (r.what) {
      case op::hole_positions: add_hole_positions(r.tag); break;
      case op::crossing: add_crossings(r.second_side, r.tag, r.app, r.exclusion, r.trim, r.other); break;
      case op::overlap: add_overlaps(r.tag, r.app, r.other, r.exclusion); break;
    }
  }
  static const char* const kMarks[][2] = {{"service", "SH-"}, {"hhole", "A-"},   {"thole", "T-"},
                                          {"noggin", "CO-"},  {"swage", "SW-"},  {"lip", "CL-"},
                                          {"mitre", "MT-"},   {"lnotch", "CX-"}, {"rnotch", "CY-"}};
  for (const auto& m : kMarks) add_marks(m[0], m[1]);
  add_entry(length, "L-");
  if (overflow) return false;
  std::sort(entries.begin(), entries.end());
  tail.clear();
  for (const std::string& e : entries) tail += e.substr(5) + ",";
  return true;
}
