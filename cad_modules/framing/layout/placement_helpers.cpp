#include "placement_helpers.h"

#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"

namespace {

resbuf_owner point_list(const std::vector<const double*>& points) {
  sds_resbuf* head = nullptr;
  sds_resbuf* tail = nullptr;
  for (const double* p : points) {
    sds_resbuf* rb = sds_newrb(RTPOINT);
    copy_point(p, rb->resval.rpoint);
    (head ? tail->rbnext : head) = rb;
    tail = rb;
  }
  return resbuf_owner(head, sds_relrb);
}

}  // namespace

int layout_selection::select(const char* mode, const std::string& types, const std::string& app,
                             const std::vector<const double*>& points) {
  release();
  resbuf_owner filter(app.empty() ? sds_buildlist(RTDXF0, types.c_str(), 0)
                                  : sds_buildlist(RTDXF0, types.c_str(), -3, 1001, app.c_str(), 0),
                      sds_relrb);
  resbuf_owner list = point_list(points);
  const std::string m = mode ? mode : "";
  int rc = RTERROR;
  if (m == "C" && points.size() == 2)
    rc = sds_ssget(mode, points[0], points[1], filter.get(), ss_);
  else if (m == "CP" || m == "WP" || m == "F")
    rc = sds_ssget(mode, list.get(), nullptr, filter.get(), ss_);
  else if (mode)
    rc = sds_ssget(mode, nullptr, nullptr, filter.get(), ss_);
  else  // the user picks: Escape there fails the command
    rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), ss_));
  held_ = rc == RTNORM;
  if (!held_) ss_[0] = ss_[1] = 0;
  return rc;
}

long layout_selection::count() const {
  long n = 0;
  if (!held_ || sds_sslength(ss_, &n) != RTNORM) return 0;
  return n;
}

bool layout_selection::at(long index, sds_name ent) const { return held_ && sds_ssname(ss_, index, ent) == RTNORM; }

void layout_selection::add(const sds_name ent) {
  if (held_)
    sds_ssadd(ent, ss_, ss_);
  else
    held_ = sds_ssadd(ent, nullptr, ss_) == RTNORM;
}

void layout_selection::release() {
  if (held_) sds_ssfree(ss_);
  held_ = false;
  ss_[0] = ss_[1] = 0;
}

int first_crossing(const sds_point centre, double reach, const std::string& types, const std::string& app,
                   sds_name out) {
  sds_point p[4];
  for (int i = 0; i < 4; ++i) sds_polar(centre, degrees_to_radians(90.0 * i), reach, p[i]);
  layout_selection found;
  int rc = found.select("CP", types, app, {p[0], p[1], p[2], p[3]});
  if (rc != RTNORM) return rc;
  return found.at(0, out) ? RTNORM : RTERROR;
}

void move_toward(const sds_point from, const sds_point to, double distance, sds_point out) {
  if (sds_distance(from, to) == 0) {
    copy_point(from, out);
    return;
  }
  sds_polar(from, sds_angle(from, to), distance, out);
}

void copy_point(const sds_point from, sds_point to) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

bool get_layer_flags(const std::string& layer, int& flags) {
  sds_name record;
  return sds_tblobjname("LAYER", layer.c_str(), record) == RTNORM && get_entity_integer(record, flags, 70) == RTNORM;
}

bool set_layer_flags(const std::string& layer, int flags) {
  sds_name record;
  return sds_tblobjname("LAYER", layer.c_str(), record) == RTNORM && set_entity_integer(record, flags, 70) == RTNORM;
}
