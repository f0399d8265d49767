// Where along a Fintrow member its operations lie: crossings of the frame's other members, the
// service heights and lines, jamb studs beside plates, and truss and jack hole marks.
#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "zf_fintrow.h"

using namespace machine_output;

namespace {

// Field 5 of another entity's "detail material", empty when it has none.
std::string profile_of(const sds_name ent) {
  std::string record;
  return read_material(ent, record) ? field_of(record, 5) : "";
}

bool s_family(const std::string& code) { return starts_with(code, "S") && !starts_with(code, "SP"); }

}  // namespace

void zf_fintrow::collect_c_stud_operations(const sds_name m, std::vector<double>& dimples,
                                           std::vector<double>& mitres) {
  sds_point s, e;
  if (get_member_end_points(m, s, e) != RTNORM) return;
  const bool leaning = std::fabs(std::cos(sds_angle(s, e))) > 0.1;
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    member_corners q;
    if (same_entity(o, m) || !starts_with(profile_of(o), "C") || !q.read(o)) continue;
    sds_point p1, p2, at;
    const double angle = sds_angle(q.c1, q.c2);
    sds_polar(q.c1, angle, 22.5, p1);
    sds_polar(q.c3, angle, 22.5, p2);
    if (!segments_cross(s, e, p1, p2, at)) continue;
    dimples.push_back(sds_distance(s, at));
    if (leaning) mitres.push_back(0), mitres.push_back(get_member_length(m));
  }
}

void zf_fintrow::collect_c_plate_operations(const sds_name m, std::vector<double>& ldimples,
                                            std::vector<double>& notches, std::vector<double>& lips) {
  member_corners c;
  sds_point s, e;
  if (!c.read(m) || get_member_end_points(m, s, e) != RTNORM) return;
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    sds_point s2, t2, at, centre, lip;
    if (same_entity(o, m) || !starts_with(profile_of(o), "C") || get_member_end_points(o, s2, t2) != RTNORM) continue;
    const bool a = segments_cross(c.c1, c.c3, s2, t2, at), b = segments_cross(s, e, s2, t2, centre);
    if (b && !a) ldimples.push_back(sds_distance(s, centre));  // ends inside, short of the first side
    if (a && b) notches.push_back(sds_distance(s, centre));    // runs across the first side
    if (segments_cross(c.c2, c.c4, s2, t2, lip) && std::fabs(std::cos(sds_angle(s2, t2))) > 0.1) {
      lips.push_back(sds_distance(s, lip) - 15);
      lips.push_back(sds_distance(s, lip) + 15);
    }
  }
}

void zf_fintrow::collect_service_crossings(const sds_name m, std::vector<double>& out) {
  member_corners c;
  if (!c.read(m)) return;
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    sds_point a, b, at;
    if (same_entity(o, m) || !has_xdata(o, "detail service") || get_member_end_points(o, a, b) != RTNORM) continue;
    if (segments_cross(c.c1, c.c3, a, b, at)) out.push_back(sds_distance(c.c1, at));
  }
}

void zf_fintrow::collect_jamb_services(const sds_name m, std::vector<double>& out, double distance) {
  sds_point a, b;
  if (get_trace_end_midpoints(m, a, b) != RTNORM) return;
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    std::string record;
    member_corners q;
    if (!read_material(o, record) || field_of(record, 0) != "JSTUD" || !q.read(o)) continue;
    sds_point q1, q3, at;
    sds_polar(q.c1, sds_angle(q.c1, q.c2), distance, q1);
    sds_polar(q.c3, sds_angle(q.c3, q.c4), distance, q3);
    if (segments_cross(a, b, q1, q3, at)) out.push_back(sds_distance(a, at));
  }
}

void zf_fintrow::collect_s_plate_dimples(const sds_name m, std::vector<double>& out) {
  member_corners c;
  if (!c.read(m)) return;
  const double d = starts_with(profile_code, "SP") ? 49 : 23.5;
  sds_point l2, l4;
  sds_polar(c.c1, sds_angle(c.c1, c.c2), d, l2);
  sds_polar(c.c3, sds_angle(c.c3, c.c4), d, l4);
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    sds_point s2, t2, at;
    if (same_entity(o, m) || !s_family(profile_of(o)) || get_member_end_points(o, s2, t2) != RTNORM) continue;
    if (segments_cross(l2, l4, s2, t2, at)) out.push_back(sds_distance(l2, at));
  }
}

void zf_fintrow::collect_s_stud_dimples(const sds_name m, std::vector<double>& out) {
  sds_point a, b;
  if (get_trace_end_midpoints(m, a, b) != RTNORM) return;
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    const std::string code = profile_of(o);
    member_corners q;
    if (same_entity(o, m) || !(starts_with(code, "P") || starts_with(code, "SP")) || !q.read(o)) continue;
    const double d = starts_with(code, "SP") ? 49 : 23.5;
    sds_point q1, q3, at;
    sds_polar(q.c1, sds_angle(q.c1, q.c2), d, q1);
    sds_polar(q.c3, sds_angle(q.c3, q.c4), d, q3);
    if (segments_cross(a, b, q1, q3, at)) out.push_back(sds_distance(a, at));
  }
}

void zf_fintrow::collect_s_notches(const sds_name m, std::vector<double>& out) {
  member_corners c;
  if (!c.read(m)) return;
  const double length = sds_distance(c.c1, c.c3);
  const auto clamp_end = [length](double x) {
    const double low = std::max(x, 16.0);
    return length - 16 > low ? low : length - 16;
  };
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    std::string record;
    sds_point s2, t2, at;
    if (same_entity(o, m) || !read_material(o, record) || !s_family(field_of(record, 5))) continue;
    if (get_member_end_points(o, s2, t2) != RTNORM || !segments_cross(c.c1, c.c3, s2, t2, at)) continue;
    const double p = sds_distance(c.c1, at);
    const kept_record r = kept_record_of(record, "detail material", describe_entity(o, "the detailed member"));
    const double f1 = r.number(1, "member size"), f2 = r.number(2, "member size");
    const double w = f2 > f1 ? f1 : f2;
    const double a = sds_angle(s2, t2), b = sds_angle(c.c1, c.c2);
    // The notch grows with the crossing member's slope across the plate and the plate's own.
    const double e1 = std::fabs((w / std::cos(a)) / std::tan(a));
    const double e2 = std::fabs((e1 / std::cos(b)) / std::tan(b));
    const double e = e2 < e1 ? e1 : e2;
    if (e <= 35) {
      out.push_back(clamp_end(p));
      continue;
    }
    const double h = std::min((e - 30) / 2, 16.0);
    out.push_back(clamp_end(p - h));
    out.push_back(clamp_end(p + h));
  }
}

void zf_fintrow::collect_truss_positions(const sds_name m, std::vector<double>& out) {
  member_corners c;
  if (!c.read(m)) return;
  const double length = sds_distance(c.c1, c.c3);
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    sds_point p, at;
    if (!(has_xdata(o, "detail thole") || has_xdata(o, "detail jhole")) || get_entity_point(o, p, 11) != RTNORM)
      continue;
    sds_point top = {p[0], p[1] + 5, 0}, foot = {p[0], p[1] - 5, 0};
    if (!segments_cross(c.c1, c.c3, top, foot, at)) continue;
    const double d = sds_distance(c.c1, at);
    if (d > 25 && d < length - 25) out.push_back(d);
  }
}
