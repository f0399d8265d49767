#include "edit_helpers.h"

#include <cmath>
#include <functional>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "truss/drawing/truss_details.h"

namespace truss_edit {

void copy_point(const sds_point from, sds_point to) {
  for (int k = 0; k < 3; ++k) to[k] = from[k];
}

void moved(const sds_point p, double angle, double distance, sds_point out) {
  sds_point to;
  sds_polar(p, angle, distance, to);
  out[0] = to[0];
  out[1] = to[1];
  out[2] = 0;
}

void middle(const sds_point a, const sds_point b, sds_point out) {
  for (int k = 0; k < 3; ++k) out[k] = (a[k] + b[k]) / 2;
}

double radians(double degrees) { return degrees * kPi / 180; }

bool make_outline(const sds_point* points, int count, const std::string& layer, int colour, sds_name made) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, layer.c_str(), 62, colour, 90, count, 70, 1, 0);
  sds_resbuf* tail = list;
  while (tail->rbnext) tail = tail->rbnext;
  for (int i = 0; i < count; ++i) {
    tail->rbnext = sds_buildlist(10, points[i], 0);
    tail = tail->rbnext;
  }
  const int status = sds_entmake(list);
  sds_relrb(list);
  return status == RTNORM && sds_entlast(made) == RTNORM;
}

bool make_text(const sds_point at, const std::string& text, double height, double rotation, int horizontal,
               int vertical, const std::string& layer, int colour, sds_name made) {
  rotation = std::fmod(rotation, 2 * kPi);
  if (rotation < 0) rotation += 2 * kPi;
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, layer.c_str(), 62, colour, 10, at, 11, at, 40, height, 1,
                                   text.c_str(), 50, rotation, 72, horizontal, 73, vertical, 0);
  const int status = sds_entmake(list);
  sds_relrb(list);
  return status == RTNORM && sds_entlast(made) == RTNORM;
}

std::string kept_text(const sds_name ent, const std::string& app, const std::string& what) {
  const std::vector<std::string> texts = get_xdata_texts(ent, app);
  if (texts.empty() || (texts.size() == 1 && texts.front().empty())) return {};
  return read_kept_record(ent, app, describe_entity(ent, what)).text;
}

std::string record_field(const std::string& record, const std::string& app, const std::string& where, int n,
                         const char* name) {
  return kept_record_of(record, app, where).field(n, name);
}

std::string member_state(const sds_name ent, const std::string& record) {
  if (record.empty()) return {};  // no record, no state
  return record_field(record, truss_details::member_layer(ent), describe_entity(ent, "the truss member"), 17, "state");
}

bool centre_row_fixings(const truss_details& details) {
  return record_field(details.geometry, "geometry data", details.sheet_name, 1, "centre row") == "1";
}

std::string member_record(const sds_name ent) {
  // By the kept records' rule: a record given twice (an edit would change whichever copy came
  // first) is refused naming the member; none, or one empty text, reads as none.
  return kept_text(ent, truss_details::member_layer(ent), "the truss member");
}

double geometry_number(const truss_details& details, int n, const char* name) {
  return kept_record_of(details.geometry, "geometry data", details.sheet_name).number(n, name, kNotNegative);
}

double shape_number(const truss_details& details, int n, const char* name) {
  return kept_record_of(details.shape, "shape data", details.sheet_name).number(n, name, kNotNegative);
}

double box_gap(const truss_details& details) {
  return kept_record_of(details.geometry, "geometry data", details.sheet_name)
      .group(19, "web box gap")
      .number(0, "gap", kNotNegative);
}

void store_member_record(const sds_name ent, const std::string& record) {
  set_xdata_text(ent, truss_details::member_layer(ent), record);
}

std::string handle_of(const sds_name ent) {
  std::string handle;
  get_entity_string(ent, handle, 5);
  return handle;
}

int colour_of(const sds_name ent) {
  int colour = 256;
  get_entity_integer(ent, colour, 62);
  return colour;
}

bool outline_of(const sds_name ent, sds_point (&o)[4]) {
  return get_entity_corners(ent, o[0], o[1], o[3], o[2]) == RTNORM;
}

bool inside_outline(const sds_point (&o)[4], const sds_point p) {
  constexpr double kTolerance = 0.001;
  int positive = 0, negative = 0;
  for (int i = 0; i < 4; ++i) {
    const double* a = o[i];
    const double* b = o[(i + 1) % 4];
    const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
    if (length == 0) continue;
    const double side = ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) / length;
    if (side > kTolerance) ++positive;
    if (side < -kTolerance) ++negative;
  }
  return positive == 0 || negative == 0;
}

bool on_centre_line(const sds_point (&o)[4], const sds_point p) {
  sds_point a, b;
  middle(o[0], o[1], a);
  middle(o[3], o[2], b);
  const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
  if (length == 0) return false;
  return std::abs((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) / length <= 0.001;
}

namespace {

// Erases the circles crossing the polygon that carry the applications (all with none) and that
// the test keeps for erasing.
void erase_circles_crossing(const sds_point (&o)[4], const char* apps,
                            const std::function<bool(const sds_name)>& erase) {
  sds_resbuf* polygon = sds_buildlist(RTPOINT, o[0], RTPOINT, o[1], RTPOINT, o[2], RTPOINT, o[3], 0);
  owned_selection circles;
  circles.select("CP", "CIRCLE", apps, polygon);
  sds_relrb(polygon);
  for (long i = 0; i < circles.count(); ++i) {
    sds_name c;
    if (circles.at(i, c) && erase(c)) sds_entdel(c);
  }
}

}  // namespace

void erase_circles_inside(const sds_point (&o)[4]) {
  erase_circles_crossing(o, "", [&o](const sds_name c) {
    sds_point centre;
    return get_entity_point(c, centre, 10) == RTNORM && (inside_outline(o, centre) || on_centre_line(o, centre));
  });
}

void erase_fixings_crossing(const sds_point (&o)[4], const std::string& prefix) {
  erase_circles_crossing(o, "truss fixing", [&prefix](const sds_name c) {
    return kept_text(c, "truss fixing", "the truss fixing").rfind(prefix, 0) == 0;
  });
}

bool is_current_model_drawing() {
  sds_name layer;
  return sds_tblobjname("LAYER", "0", layer) == RTNORM && has_xdata(layer, "zt_2010");
}

}  // namespace truss_edit
