// The crossings and holes of the wall writers, scanned over one view's detailed frame.
#include "position_helpers.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "writer_frame.h"

namespace machine_output {

void collect_jamb_holes(output_writer& writer, const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double length = sds_distance(c2, c4);
  writer.for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    if (field_of(record, 0) != "JSTUD") return;
    sds_point s, e, at, o1, o2, o3, o4;
    if (get_member_end_points(other, s, e) != RTNORM || !segments_cross(c2, c4, s, e, at)) return;
    const double d = sds_distance(c2, at);
    if (!(d > 225 && d < length - 225)) return;
    if (get_entity_corners(other, o1, o2, o3, o4) != RTNORM) return;
    sds_point moved;
    sds_polar(at, sds_angle(o3, o4), 200, moved);
    writer.plate_lines.push_back("   " + writer.pad4(sds_distance(c2, moved)) + " 3");
  });
}

namespace {

// The other members of the writer whose "detail material" passes the test, with their record.
template <class Test, class Visit>
void each_other_member(const output_writer& w, const sds_name member, Test test, Visit visit) {
  w.for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    if (test(record)) visit(other);
  });
}

}  // namespace

void centre_line_dimples(const output_writer& w, const sds_name member, std::vector<double>& out, const char* tool) {
  sds_point s, e;
  if (get_trace_end_midpoints(member, s, e) != RTNORM) return;
  each_other_member(
      w, member, [tool](const std::string& r) { return starts_with(field_of(r, 5), tool); },
      [&](const sds_name other) {
        member_corners o;
        sds_point a, b, at;
        if (!o.read(other)) return;
        // The system's inset into the crossing member, its centre line where the system sets none
        // (0: its edge, where a dimple would stand at the stud's very end or the plate's face).
        const double inset = w.plate_offset != 0 ? w.plate_offset : sds_distance(o.c1, o.c2) / 2;
        polar_toward(o.c1, o.c2, inset, a);
        polar_toward(o.c3, o.c4, inset, b);
        if (segments_cross(s, e, a, b, at)) out.push_back(sds_distance(s, at));
      });
}

void side_spans(const output_writer& w, const sds_name member, int side, bool braces, std::vector<covered_span>& out) {
  member_corners m;
  if (!m.read(member)) return;
  const double* e1 = side == 0 ? m.c1 : m.c2;
  const double* e2 = side == 0 ? m.c3 : m.c4;
  auto test = [braces](const std::string& r) {
    return braces ? field_of(r, 0) == "KBRACE" && starts_with(field_of(r, 5), "CNC")
                  : starts_with(field_of(r, 5), "CNCS");
  };
  each_other_member(w, member, test, [&](const sds_name other) {
    member_corners o;
    sds_point p, q, at, x1, x2;
    if (get_member_end_points(other, p, q) != RTNORM || !segments_cross(p, q, e1, e2, at) || !o.read(other)) return;
    if (!lines_cross(e1, e2, o.c1, o.c3, x1) || !lines_cross(e1, e2, o.c2, o.c4, x2)) return;
    out.push_back({edge_coordinate(e1, e2, x1), edge_coordinate(e1, e2, x2)});
  });
}

void plate_spans(const output_writer& w, const sds_name member, std::vector<covered_span>& out) {
  member_corners m;
  sds_point s, e;
  if (!m.read(member) || get_trace_end_midpoints(member, s, e) != RTNORM) return;
  each_other_member(
      w, member, [](const std::string& r) { return starts_with(field_of(r, 5), "CNCP"); },
      [&](const sds_name other) {
        member_corners o;
        sds_point p, q, at, x[4];
        if (get_member_end_points(other, p, q) != RTNORM || !segments_cross(s, e, p, q, at) || !o.read(other)) return;
        if (!lines_cross(m.c1, m.c3, o.c1, o.c3, x[0]) || !lines_cross(m.c1, m.c3, o.c2, o.c4, x[1]) ||
            !lines_cross(m.c2, m.c4, o.c1, o.c3, x[2]) || !lines_cross(m.c2, m.c4, o.c2, o.c4, x[3]))
          return;
        const double d[4] = {edge_coordinate(m.c1, m.c3, x[0]), edge_coordinate(m.c1, m.c3, x[1]),
                             edge_coordinate(m.c2, m.c4, x[2]), edge_coordinate(m.c2, m.c4, x[3])};
        out.push_back({*std::min_element(d, d + 4), *std::max_element(d, d + 4)});
      });
}

void service_height_crossings(const output_writer& w, const sds_name member, std::vector<double>& out) {
  member_corners m;
  if (!m.read(member)) return;
  for (const double h : w.service_heights()) {
    sds_point a = {w.plate_start[0], w.plate_start[1] + h, 0}, b = {w.plate_end[0], w.plate_end[1] + h, 0}, at;
    if (segments_cross(a, b, m.c1, m.c3, at)) out.push_back(sds_distance(m.c1, at));
  }
}

void jamb_crossings(const output_writer& w, const sds_name member, std::vector<double>& out) {
  sds_point s, e;
  if (get_trace_end_midpoints(member, s, e) != RTNORM) return;
  each_other_member(
      w, member, [](const std::string& r) { return starts_with(r, "J") && starts_with(field_of(r, 5), "CNC"); },
      [&](const sds_name other) {
        member_corners o;
        sds_point a, b, at;
        if (!o.read(other)) return;
        const double angle = sds_angle(o.c1, o.c2);
        sds_polar(o.c1, angle, 150, a);
        sds_polar(o.c3, angle, 150, b);
        if (!segments_cross(s, e, a, b, at)) return;
        const double d = sds_distance(s, at);
        if (d > 50 && d < w.member_length - 50) out.push_back(d);
      });
}

void hole_marker_crossings(const output_writer& w, const sds_name member, std::vector<double>& out) {
  member_corners m;
  if (!hold_downs_wanted(w) || !m.read(member)) return;
  const double length = sds_distance(m.c1, m.c3);
  sds_name other;
  for (long i = 0; w.member_at(i, other); ++i) {
    sds_point p, at;
    if (same_entity(other, member) || !has_xdata(other, "detail hhole") || get_entity_point(other, p, 11) != RTNORM)
      continue;
    sds_point top = {p[0], p[1] + 5, 0}, foot = {p[0], p[1] - 5, 0};
    if (!segments_cross(top, foot, m.c1, m.c3, at)) continue;
    const double d = sds_distance(m.c1, at);
    if (d > 15 && d < length - 15) out.push_back(d);
  }
}

bool hold_downs_wanted(const output_writer& w) {
  const std::string flags = field_of(w.bdata, 22);
  const auto at_type = static_cast<std::size_t>(w.frame_type);
  return w.frame_type >= 0 && at_type < flags.size() && flags[at_type] == '1';
}

void marker_crossings(const output_writer& w, const sds_name member, const char* app, double margin,
                      std::vector<double>& out) {
  member_corners m;
  if (!m.read(member)) return;
  const double length = sds_distance(m.c1, m.c3);
  sds_name other;
  for (long i = 0; w.member_at(i, other); ++i) {
    sds_point p, at;
    if (!has_xdata(other, app) || get_entity_point(other, p, 11) != RTNORM) continue;
    sds_point top = {p[0], p[1] + 5, 0}, foot = {p[0], p[1] - 5, 0};
    if (!segments_cross(m.c1, m.c3, top, foot, at)) continue;
    const double d = sds_distance(m.c1, at);
    if (d > margin && d < length - margin) out.push_back(d);
  }
}

void edge_stud_crossings(const output_writer& w, const sds_name member, double margin, std::vector<double>& out) {
  member_corners m;
  if (!m.read(member)) return;
  const double length = sds_distance(m.c1, m.c3);
  each_other_member(
      w, member, [](const std::string& r) { return starts_with(field_of(r, 5), "S"); },
      [&](const sds_name other) {
        sds_point p, q, at;
        if (get_member_end_points(other, p, q) != RTNORM || !segments_cross(m.c1, m.c3, p, q, at)) return;
        out.push_back(std::min(std::max(sds_distance(m.c1, at), margin), length - margin));
      });
}

void service_line_crossings(const output_writer& w, const sds_name member, std::vector<double>& out) {
  member_corners m;
  if (!m.read(member)) return;
  sds_name other;
  for (long i = 0; w.member_at(i, other); ++i) {
    sds_point p, q, at;
    if (same_entity(other, member) || !has_xdata(other, "detail service")) continue;
    if (get_member_end_points(other, p, q) == RTNORM && segments_cross(m.c1, m.c3, p, q, at))
      out.push_back(sds_distance(m.c1, at));
  }
}

}  // namespace machine_output

namespace machine_output {

namespace {

void move_corners(const sds_name member, double dx, double dy) {
  sds_point c[4];
  if (get_entity_corners(member, c[0], c[1], c[2], c[3]) != RTNORM) return;
  for (int k = 0; k < 4; ++k) {
    c[k][0] += dx, c[k][1] += dy;
    set_entity_point(member, c[k], 10 + k);
  }
}

}  // namespace

void top_plate_drop(const sds_name member, const std::string& record, double drop[2]) {
  drop[0] = drop[1] = 0;
  sds_point c1, c2, c3, c4;
  if (field_of(record, 0) != "T_PLATE" || get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  // Taken left to right, as the writers orient a plate.
  const double* first = c3[0] < c1[0] ? c3 : c1;
  const double* second = c3[0] < c1[0] ? c4 : c2;
  if (second[1] > first[1]) drop[0] = second[0] - first[0], drop[1] = second[1] - first[1];
}

frame_top_plates::frame_top_plates(const output_writer& w) {
  sds_name member;
  for (long i = 0; w.member_at(i, member); ++i) {
    std::string record;
    if (!read_material(member, record)) continue;
    laid l;
    top_plate_drop(member, record, l.drop);
    if (l.drop[0] == 0 && l.drop[1] == 0) continue;
    l.plate[0] = member[0], l.plate[1] = member[1];
    move_corners(member, -l.drop[0], -l.drop[1]);
    laid_.push_back(l);
  }
}

frame_top_plates::frame_top_plates(const sds_name member, const double drop[2]) {
  if (drop[0] == 0 && drop[1] == 0) return;
  laid l;
  l.plate[0] = member[0], l.plate[1] = member[1];
  l.drop[0] = drop[0], l.drop[1] = drop[1];
  move_corners(member, -l.drop[0], -l.drop[1]);
  laid_.push_back(l);
}

frame_top_plates::~frame_top_plates() {
  for (const laid& l : laid_) move_corners(l.plate, l.drop[0], l.drop[1]);
}

bool is_stud_word(const std::string& word) {
  return word.find("STUD") != std::string::npos || word.find("JUNCTION") != std::string::npos;
}

bool takes_end_of(const sds_name member, const sds_name other) {
  sds_point a, b, s, e;
  if (get_trace_end_midpoints(member, a, b) != RTNORM || get_member_end_points(other, s, e) != RTNORM) return false;
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return false;
  const double length = sds_distance(a, b), half = sds_distance(c1, c2) / 2, tolerance = 0.5;
  if (!(length > 0)) return false;
  const double ux = (b[0] - a[0]) / length, uy = (b[1] - a[1]) / length;
  for (const double* p : {static_cast<const double*>(s), static_cast<const double*>(e)}) {
    const double along = (p[0] - a[0]) * ux + (p[1] - a[1]) * uy, across = ux * (p[1] - a[1]) - uy * (p[0] - a[0]);
    if (along > -tolerance && along < length + tolerance && std::fabs(across) < half + tolerance) return true;
  }
  return false;
}

namespace {

// A member's stretch along a plate's axis (from its start mid-point a, unit u): the least and
// greatest projection of its corners.
struct stretch {
  double lo, hi;
};
bool stretch_along(const sds_name member, const sds_point a, double ux, double uy, stretch& s) {
  sds_point c[4];
  if (get_entity_corners(member, c[0], c[1], c[2], c[3]) != RTNORM) return false;
  s.lo = 1e300, s.hi = -1e300;
  for (const sds_point& p : c) {
    const double along = (p[0] - a[0]) * ux + (p[1] - a[1]) * uy;
    s.lo = std::min(s.lo, along), s.hi = std::max(s.hi, along);
  }
  return true;
}

bool crosses_a_sill(const output_writer& w, const sds_name stud) {
  sds_point s1, s2;
  if (get_member_end_points(stud, s1, s2) != RTNORM) return false;
  sds_name ent;
  for (long i = 0; w.member_at(i, ent); ++i) {
    std::string record;
    sds_point a, b, at;
    if (!read_material(ent, record) || field_of(record, 0) != "SILL") continue;
    if (get_member_end_points(ent, a, b) == RTNORM && segments_cross(a, b, s1, s2, at)) return true;
  }
  return false;
}

// A hole `reach` either side of `at` along a member (start mid-point a, direction angle, length)
// kept clear of every stud crossing it, whose web the hole would run into, and of the notch the
// roll-former cuts the member for it (`notch` either side of the stud's centre line, or from the
// member's end where that is nearer, or the stud's faces where they stand further out, and
// `widen` more each side, as the machine punches it), and of the `taken` stretches (holes
// already placed): the hole's edge is measured to the notch's, and the
// hole moves the least way into the stretch between crossings it falls in or beside that has room
// for it. False when no stretch within `limit` of it has.
bool clear_of_crossings(const output_writer& w, const sds_name member, const sds_point a, double angle, double length,
                        double reach, double notch, double widen, const std::vector<stretch>& taken, double limit,
                        double& at) {
  const double ux = std::cos(angle), uy = std::sin(angle);
  sds_point b;
  sds_polar(a, angle, length, b);
  std::vector<stretch> crossings;
  sds_name ent;
  for (long i = 0; w.member_at(i, ent); ++i) {
    std::string record;
    stretch s;
    sds_point s1, s2, x;
    if (same_entity(ent, member) || !read_material(ent, record) || !is_stud_word(field_of(record, 0)) ||
        get_member_end_points(ent, s1, s2) != RTNORM || !segments_cross(a, b, s1, s2, x) ||
        !stretch_along(ent, a, ux, uy, s))
      continue;
    // The notch is centred on the stud, kept within the member: at a member's end it runs from
    // the end.
    const double from = std::clamp((s.lo + s.hi) / 2 - notch, 0.0, std::max(0.0, length - 2 * notch));
    s.lo = std::min(s.lo, from) - widen, s.hi = std::max(s.hi, from + 2 * notch) + widen;
    crossings.push_back(s);
  }
  crossings.insert(crossings.end(), taken.begin(), taken.end());
  std::sort(crossings.begin(), crossings.end(), [](const stretch& l, const stretch& r) { return l.lo < r.lo; });
  // The bare stretches of the member, between its crossings.
  std::vector<stretch> bare;
  double from = 0;
  for (const stretch& s : crossings) {
    if (s.lo > from) bare.push_back({from, s.lo});
    from = std::max(from, s.hi);
  }
  if (length > from) bare.push_back({from, length});
  double best = -1, moved = 1e300;
  for (const stretch& s : bare) {
    if (s.hi - s.lo < 2 * reach) continue;
    const double place = std::clamp(at, s.lo + reach, s.hi - reach);
    if (std::fabs(place - at) < moved) moved = std::fabs(place - at), best = place;
  }
  // No further than it stands from the jamb: beyond that it is no longer the hole beside it.
  if (best < 0 || moved > limit) return false;
  at = best;
  return true;
}

}  // namespace

void doorway_notch_places(const output_writer& w, const sds_name plate, double inset, std::vector<double>& out) {
  sds_point a, b;
  if (get_trace_end_midpoints(plate, a, b) != RTNORM) return;
  const double length = sds_distance(a, b);
  if (!(length > 0)) return;
  const double ux = (b[0] - a[0]) / length, uy = (b[1] - a[1]) / length;
  struct standing {
    stretch s;
    bool jamb;
  };
  std::vector<standing> studs;
  std::vector<stretch> heads;
  sds_name ent;
  for (long i = 0; w.member_at(i, ent); ++i) {
    std::string record;
    stretch s;
    if (same_entity(ent, plate) || !read_material(ent, record) || !stretch_along(ent, a, ux, uy, s)) continue;
    const std::string kind = field_of(record, 0);
    if (kind == "HEAD")
      heads.push_back(s);
    else if (is_stud_word(kind) && takes_end_of(plate, ent))
      studs.push_back({s, kind == "JSTUD" && !crosses_a_sill(w, ent)});
  }
  const double touch = 1.0;
  std::vector<double> places;
  for (const standing& j : studs) {
    if (!j.jamb) continue;
    for (const stretch& h : heads) {
      // The head runs from the jamb's face into the doorway.
      const int way = h.lo > j.s.lo && h.lo < j.s.hi + touch ? 1 : h.hi < j.s.hi && h.hi > j.s.lo - touch ? -1 : 0;
      if (way == 0) continue;
      const double side = way > 0 ? j.s.hi : j.s.lo;
      double other = way > 0 ? length : 0;
      for (const standing& o : studs) {
        if (way > 0 && o.s.lo > side - touch && o.s.lo < other) other = o.s.lo;
        if (way < 0 && o.s.hi < side + touch && o.s.hi > other) other = o.s.hi;
      }
      if (std::fabs(other - side) < 2 * inset) continue;
      places.push_back(side + way * inset);
      places.push_back(other - way * inset);
    }
  }
  std::sort(places.begin(), places.end());
  for (double p : places)
    if (p > 0 && p < length && (out.empty() || p - out.back() > touch)) out.push_back(p);
}

void doorway_notches(const output_writer& w, const sds_name plate, std::vector<double>& out) {
  std::vector<double> places;  // the places come in order on a list of their own
  if (field_of(w.bdata, 18) == "1") doorway_notch_places(w, plate, 24, places);
  out.insert(out.end(), places.begin(), places.end());
}

void add_jamb_services_left_out(const output_writer& w, const sds_name member, std::vector<double>& services,
                                bool jambs_only) {
  sds_point m1, m2;
  if (get_trace_end_midpoints(member, m1, m2) != RTNORM) return;
  const double angle = sds_angle(m1, m2);
  std::vector<placed_point> points;
  jamb_service_points(w, member, 1, false, points);
  std::vector<double> frame;
  for (const placed_point& p : points)
    frame.push_back((p.at[0] - m1[0]) * std::cos(angle) + (p.at[1] - m1[1]) * std::sin(angle));
  auto near = [](const std::vector<double>& list, double d) {
    return std::any_of(list.begin(), list.end(), [d](double q) { return std::fabs(q - d) <= kJambServiceReach; });
  };
  // A writer's own hole that would run into a stud crossing the member or the notch cut for it
  // stands for nothing: the roll-former's, moved clear of them, goes in its place.
  const double length = sds_distance(m1, m2);
  auto clear = [&](double d) {
    double at = d;
    return clear_of_crossings(w, member, m1, angle, length, kServiceHoleReach, kStudNotchReach, kToolClearance, {}, 0,
                              at);
  };
  std::vector<double> kept;
  for (double d : services)
    if (!jambs_only || (near(frame, d) && clear(d))) kept.push_back(d);
  const std::size_t own = kept.size();
  for (double d : frame)
    if (!near(std::vector<double>(kept.begin(), kept.begin() + own), d)) kept.push_back(d);
  services = std::move(kept);
}

void jamb_service_points(const output_writer& w, const sds_name member, double scale, bool web_side,
                         std::vector<placed_point>& out) {
  member_corners m;
  sds_point a, b;
  if (!m.read(member) || get_trace_end_midpoints(member, a, b) != RTNORM) return;
  const double length = sds_distance(a, b), angle = sds_angle(a, b);
  const double width = sds_distance(m.c2, m.c1), across = sds_angle(m.c2, m.c1);
  sds_point c2, c4;
  sds_polar(m.c2, sds_angle(m.c4, m.c2), 10 * scale, c2);
  sds_polar(m.c4, sds_angle(m.c2, m.c4), 10 * scale, c4);
  std::vector<stretch> placed;
  sds_name jamb;
  for (long i = 0; w.member_at(i, jamb); ++i) {
    std::string record;
    member_corners s;
    sds_point x, moved;
    if (!read_material(jamb, record) || field_of(record, 0) != "JSTUD" || !s.read(jamb)) continue;
    if (!segments_cross(c2, c4, s.c2, s.c4, x)) continue;
    if (!(sds_distance(c2, x) > 35 * scale && sds_distance(c4, x) > 35 * scale)) continue;
    sds_polar(x, across, width, moved);
    // A top plate's web is its upper side.
    if (web_side && x[1] > moved[1]) copy_xyz(x, moved);
    placed_point p;
    sds_polar(moved, sds_angle(s.c1, s.c2), 125 * scale, p.at);
    // Beside a jamb at the member's end the place may fall off it: the member has no hole there.
    const double along = (p.at[0] - a[0]) * std::cos(angle) + (p.at[1] - a[1]) * std::sin(angle);
    if (!(along > 0 && along < length)) continue;
    double clear = along;
    if (!clear_of_crossings(w, member, a, angle, length, kServiceHoleReach * scale, kStudNotchReach * scale,
                            kToolClearance * scale, placed, 125 * scale, clear))
      continue;
    sds_polar(p.at, angle, clear - along, p.at);
    out.push_back(p);
    placed.push_back({clear - kServiceHoleBody * scale, clear + kServiceHoleBody * scale});
  }
}

}  // namespace machine_output
