#include "truss_details.h"

#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/records/job_data.h"

bool truss_details::read_border(const sds_name border) {
  const std::pair<const char*, std::string*> records[] = {{"takeoff data", &takeoff},   {"shape data", &shape},
                                                          {"geometry data", &geometry}, {"load data", &load},
                                                          {"batten data", &batten},     {"engineer data", &engineer}};
  for (const auto& [app, out] : records)
    if (!get_xdata_text(border, *out, 1000, app)) return false;
  if (!get_xdata_point(border, reference, 1011, "truss reference")) return false;
  if (!get_xdata_real(border, text_size, 1000, "text size")) return false;
  double width = 0;
  if (!get_xdata_real(border, width, 1000, "border size") || get_entity_point(border, lower_left, 10) != RTNORM)
    return false;
  upper_right[0] = lower_left[0] + width;
  upper_right[1] = lower_left[1] + 0.707 * width;
  upper_right[2] = lower_left[2];
  return true;
}

int truss_details::read_selected_truss() {
  sds_point centre = {0, 0, 0}, below;
  get_sysvar_point("viewctr", centre);
  sds_polar(centre, 3 * std::numbers::pi / 2, 24000, below);
  sds_resbuf* filter = sds_buildlist(RTDXF0, "lwpolyline", -3, 1001, "border size", 0);
  sds_name ss;
  const int found = sds_ssget("c", centre, below, filter, ss);
  sds_relrb(filter);
  bool read = false;
  if (found == RTNORM) {
    long count = 0;
    sds_sslength(ss, &count);
    double best = 1e300;
    sds_name nearest = {0, 0};
    for (long i = 0; i < count; ++i) {
      sds_name ent;
      sds_point at;
      if (sds_ssname(ss, i, ent) != RTNORM || get_entity_point(ent, at, 10) != RTNORM) continue;
      const double d = sds_distance(at, centre);
      if (d < best) best = d, nearest[0] = ent[0], nearest[1] = ent[1];
    }
    read = best < 1e300 && read_border(nearest);
    sds_ssfree(ss);
  }
  if (read) return RTNORM;
  sds_prompt(kNoTrussDetails);
  return RTERROR;
}

int truss_details::read_truss_records() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "lwpolyline", -3, 1001, "takeoff data", 0);
  sds_name ss;
  const int found = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (found != RTNORM) return RTERROR;
  sds_name first;
  const bool read = sds_ssname(ss, 0, first) == RTNORM && read_border(first);
  sds_ssfree(ss);
  return read ? RTNORM : RTERROR;
}

void truss_details::append_records(truss_globals& t) const {
  t.takeoff_records.push_back(takeoff);
  t.shape_records.push_back(shape);
  t.geometry_records.push_back(geometry);
  t.load_records.push_back(load);
  t.batten_records.push_back(batten);
  t.engineer_records.push_back(engineer);
}
