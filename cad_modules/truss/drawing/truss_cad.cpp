#include "truss_cad.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBorderMargin = 1000, kSheetRatio = 0.707, kTextSize = 50;

struct placed {
  truss_point reference;
  void at(truss_point p, sds_point out) const {
    out[0] = p.x + reference.x;
    out[1] = p.y + reference.y;
    out[2] = 0;
  }
};

bool last_entity(sds_name made) { return sds_entlast(made) == RTNORM; }

bool make(sds_resbuf* list, sds_name made) {
  const int status = sds_entmake(list);
  sds_relrb(list);
  return status == RTNORM && last_entity(made);
}

bool outline(const sds_point (&p)[4], bool closed, sds_name made) {
  return make(sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 4, 70, closed ? 1 : 0, 10, p[0], 10, p[1], 10, p[2], 10, p[3], 0),
              made);
}

bool circle(const sds_point centre, double radius, sds_name made) {
  return make(sds_buildlist(RTDXF0, "CIRCLE", 10, centre, 40, radius, 0), made);
}

bool text(const sds_point at, const std::string& value, int colour, sds_name made) {
  return make(sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 2 * kTextSize, 1, value.c_str(), 62, colour, 0), made);
}

int status_colour(const std::string& status) {
  if (status.rfind("F", 0) == 0) return 1;
  if (status.rfind("C", 0) == 0) return 5;
  return 2;
}

// The highest view number on the borders of the drawing ("View n of N" texts carry "view name").
int highest_view() {
  int highest = 0;
  sds_name ss;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "TEXT", -3, 1001, "view name", 0);
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    long count = 0;
    sds_sslength(ss, &count);
    for (long i = 0; i < count; ++i) {
      sds_name ent;
      std::string view;
      if (sds_ssname(ss, i, ent) == RTNORM && get_xdata_text(ent, view, 1000, "view name"))
        highest = std::max(highest, static_cast<int>(text_to_real(view)));
    }
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return highest;
}

}  // namespace

void truss_cad::set_truss_extents(const truss_globals& t) {
  x_min = t.top_left_end.x;
  x_max = t.top_right_end.x;
  y_min = std::min({t.bottom_left.y, t.bottom_right.y, t.bottom_apex.y, t.top_left_end.y, t.top_right_end.y});
  y_max = std::max({t.plateau_left.y, t.plateau_right.y, t.top_left_end.y, t.top_right_end.y});
  width = x_max - x_min;
  height = y_max - y_min;
}

void truss_cad::member_corners(const member_table& members, int i, truss_point (&c)[4]) {
  const member_table::member m = members.get_member(i);
  const double depth = text_to_real(get_record_field(m.name1, 1));
  const double across = line_angle(m.start, m.end) + kPi / 2;
  c[0] = m.start;
  c[1] = polar_point(m.start, across, depth);
  c[2] = m.end;
  c[3] = polar_point(m.end, across, depth);
}

// The outline of a member around its cutting line, the corners in the order a trace keeps them, so
// that the recheck finds the line again: a bottom chord or rail lies on it (corners 1 and 3), a top
// or horizontal chord hangs from it upwards (corners 2 and 4 on it), a web is centred on it from its
// lower end (its ends half a millimetre beyond the chords it meets, so that it crosses them).
void truss_cad::line_outline(const segment_table& lines, int i, double depth, int kind, truss_point (&c)[4]) {
  truss_point a, b;
  lines.get_line(i, a, b);
  if (kind == 3) {
    if (a.y > b.y) std::swap(a, b);
    const double along = line_angle(a, b), across = along + kPi / 2;
    a = polar_point(a, along, -0.5);
    b = polar_point(b, along, 0.5);
    c[0] = polar_point(a, across, -depth / 2);
    c[1] = polar_point(a, across, depth / 2);
    c[2] = polar_point(b, across, -depth / 2);
    c[3] = polar_point(b, across, depth / 2);
    return;
  }
  const double up = line_angle(a, b) + kPi / 2;
  const truss_point a2 = polar_point(a, up, depth), b2 = polar_point(b, up, depth);
  if (kind == 0) {
    c[0] = a, c[1] = a2, c[2] = b, c[3] = b2;
  } else {
    c[0] = a2, c[1] = a, c[2] = b2, c[3] = b;
  }
}

void truss_cad::prepare_drawing(truss_globals& t) {
  sds_name job;
  if (sds_tblobjname("LAYER", "0", job) == RTNORM) set_xdata_text(job, "zt_2010", "2010");
  t.view_number = highest_view();
}

bool truss_cad::draw_truss(truss_globals& t, int index) {
  set_truss_extents(t);
  ++t.view_number;
  const placed view{{0, (t.view_number - 1) * kViewStep}};
  // The border: a sheet of 0.707 height to width around the truss, its first corner lower left.
  const double sheet = std::max(width + 2 * kBorderMargin, (height + 2 * kBorderMargin) / kSheetRatio);
  const truss_point low{x_min - kBorderMargin, y_min - kBorderMargin};
  sds_point corners[4];
  view.at(low, corners[0]);
  view.at({low.x + sheet, low.y}, corners[1]);
  view.at({low.x + sheet, low.y + kSheetRatio * sheet}, corners[2]);
  view.at({low.x, low.y + kSheetRatio * sheet}, corners[3]);
  sds_name border;
  if (!outline(corners, true, border)) return false;
  set_xdata_real(border, "border size", sheet);
  const std::pair<const char*, const std::vector<std::string>*> records[] = {
      {"takeoff data", &t.takeoff_records}, {"shape data", &t.shape_records},   {"geometry data", &t.geometry_records},
      {"load data", &t.load_records},       {"batten data", &t.batten_records}, {"engineer data", &t.engineer_records}};
  for (const auto& [app, list] : records) set_xdata_text(border, app, string_list_get(*list, index));
  sds_point reference;
  view.at({0, 0}, reference);
  set_xdata_point(border, "truss reference", reference);
  set_xdata_real(border, "text size", kTextSize);

  const struct {
    const char* app;
    const segment_table* lines;
    const member_table* members;
    int kind;  // 0 bottom and rail chords, 1 top and horizontal chords, 3 webs
  } kinds[] = {{"truss bchord", &t.bottom_chord_segments, &t.bottom_chord_members, 0},
               {"truss tchord", &t.top_chord_segments, &t.top_chord_members, 1},
               {"truss hchord", &t.horizontal_chord_segments, &t.horizontal_chord_members, 1},
               {"truss wchord", &t.web_segments, &t.web_members, 3},
               {"truss rchord", &t.rail_segments, &t.rail_members, 0}};
  for (const auto& k : kinds)
    for (int i = 0; i < k.lines->count(); ++i) {
      // A member with its label when the members are listed as their cutting lines are.
      const std::string record =
          k.members->count() == k.lines->count() ? k.members->get_member(i).name1 : k.lines->get_name(i);
      truss_point c[4];
      line_outline(*k.lines, i, text_to_real(get_record_field(record, 1)), k.kind, c);
      sds_point p[4];
      const int order[] = {0, 1, 3, 2};
      for (int n = 0; n < 4; ++n) view.at(c[order[n]], p[n]);
      sds_name made;
      if (!outline(p, true, made)) return false;
      set_xdata_text(made, k.app, record);
    }
  for (int s = 0; s < t.bearing_members.count(); ++s) {
    const member_table::member support = t.bearing_members.get_member(s);
    sds_point at;
    view.at(support.start, at);
    sds_name made;
    if (!circle(at, 30, made)) return false;
    set_xdata_text(made, "zt_support", support.name1);
  }
  for (int j = 0; j < t.joint_nodes.node_count(); ++j) {
    truss_point p;
    std::string label;
    t.joint_nodes.get_node(j, p, label);
    sds_point at;
    view.at(p, at);
    sds_name made;
    if (!circle(at, 10, made)) return false;
    set_xdata_text(made, "truss fixing", label);
  }
  const truss_point top_left{low.x + kBorderMargin / 2, low.y + kSheetRatio * sheet - kBorderMargin / 2};
  sds_point at;
  view.at(top_left, at);
  sds_name made;
  if (!text(at, "Engineering Status = " + t.status_text, status_colour(t.status_text), made)) return false;
  set_xdata_text(made, "engineer data", t.status_text);
  view.at({top_left.x, top_left.y - 4 * kTextSize}, at);
  if (!text(at, "View " + std::to_string(t.view_number) + " of " + std::to_string(t.view_total), 7, made)) return false;
  set_xdata_text(made, "view name", std::to_string(t.view_number));
  sds_command(RTSTR, "zoom", RTSTR, "w", RTPOINT, corners[0], RTPOINT, corners[2], 0);
  return true;
}
