// The crossings and holes of the wall writers, scanned over one view's detailed frame.
#include "position_helpers.h"

#include <algorithm>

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
        polar_toward(o.c1, o.c2, w.plate_offset, a);
        polar_toward(o.c3, o.c4, w.plate_offset, b);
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
  const std::string heights = field_of(w.cdata, 11);
  for (int k = 0;; ++k) {
    const double h = text_to_real(field_of(heights, k));
    if (!(h > 0)) break;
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
  const std::string flags = field_of(w.bdata, 22);
  const auto at_type = static_cast<std::size_t>(w.frame_type);
  member_corners m;
  if (at_type >= flags.size() || flags[at_type] != '1' || !m.read(member)) return;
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
