#include "sheet_entities.h"

#include <cmath>
#include <numbers>

#include "common/data_records.h"

namespace truss_sheet {

namespace {

bool make_last(sds_resbuf* list, sds_name made) {
  const int status = sds_entmake(list);
  sds_relrb(list);
  return status == RTNORM && sds_entlast(made) == RTNORM;
}

sds_resbuf* append(sds_resbuf* list, sds_resbuf* more) {
  sds_resbuf* tail = list;
  while (tail->rbnext) tail = tail->rbnext;
  tail->rbnext = more;
  return list;
}

}  // namespace

bool make_text(const sds_point at, const std::string& text, const text_style& s, sds_name made) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, s.layer, 10, at, 11, at, 40, s.height, 1, text.c_str(), 50,
                                   s.rotation * std::numbers::pi / 180, 72, s.horizontal, 73, s.vertical, 0);
  if (s.colour != kNoColour) append(list, sds_buildlist(62, s.colour, 0));
  return make_last(list, made);
}

bool make_polyline(const std::vector<const double*>& vertices, const char* layer, int colour, bool closed,
                   sds_name made) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, layer, 62, colour, 90, static_cast<int>(vertices.size()),
                                   70, closed ? 1 : 0, 0);
  for (const double* v : vertices) append(list, sds_buildlist(10, v, 0));
  return make_last(list, made);
}

bool make_circle(const sds_point centre, double radius, const char* layer, sds_name made) {
  return make_last(sds_buildlist(RTDXF0, "CIRCLE", 8, layer, 10, centre, 40, radius, 0), made);
}

void attach(const sds_name made, std::initializer_list<std::pair<std::string, std::string>> apps) {
  for (const auto& [app, text] : apps) set_xdata_text(made, app, text);
}

void polar_degrees(const sds_point from, double degrees, double distance, sds_point out) {
  sds_polar(from, degrees * std::numbers::pi / 180, distance, out);
}

void mid(const sds_point a, const sds_point b, sds_point out) {
  for (int k = 0; k < 3; ++k) out[k] = (a[k] + b[k]) / 2;
}

}  // namespace truss_sheet
