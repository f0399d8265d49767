#include "geometry_arithmetic.h"

#include <memory>
#include <utility>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"

double* divide_point(sds_point point, double divisor) {
  for (int i = 0; i < 3; ++i) point[i] /= divisor;
  return point;
}

double* swap_points(sds_point a, sds_point b) {
  for (int i = 0; i < 3; ++i) std::swap(a[i], b[i]);
  return a;
}

void swap_values(double& a, double& b) { std::swap(a, b); }

double sqr(double x) { return x * x; }

void add_rectangle_inertia(double& total, double a, double b, double d) {
  total += b * d * d * d / 12 + a * a * (b * d);
}

int points_anticlockwise(const sds_point a, const sds_point b, const sds_point c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) >= 0 ? 1 : 0;
}

int lines_parallel(const sds_point p, const sds_point q, const sds_point r, const sds_point s) {
  return angles_parallel_whole(sds_angle(p, q), sds_angle(r, s));
}

int get_entity_centre(const sds_name ent, sds_point centre) {
  sds_point c1 = {0, 0, 0}, c2 = {0, 0, 0}, c3 = {0, 0, 0}, c4 = {0, 0, 0};
  get_entity_corners(ent, c1, c2, c3, c4);
  sds_polar(c1, sds_angle(c1, c4), sds_distance(c1, c4) / 2, centre);
  centre[2] = c1[2];
  return RTNORM;
}

int get_entity_points(const sds_name ent, sds_point points[], int capacity, int& count) {
  count = 0;
  resbuf_owner list(sds_entget(ent), sds_relrb);
  for (const sds_resbuf* rb = list.get(); rb && count < capacity; rb = rb->rbnext) {
    if (rb->restype != 10) continue;
    for (int i = 0; i < 3; ++i) points[count][i] = rb->resval.rpoint[i];
    ++count;
  }
  return RTNORM;
}

int average_three_fields(const std::string& record, double& mean) {
  const kept_record code = kept_record_of(record, "panel code", "the wall");
  mean = (code.number(1, "wall height") + 2 * code.number(2, "wall height at its middle")) / 3;
  return RTNORM;
}
