#include "truss_xdata.h"

#include "host/sds.h"

namespace truss_xdata {

const std::array<const char*, 30> kApplications = {
    "zt_2010",        "zt_load",      "zt_data",         "zt_status",     "zt_design",    "zt_support",
    "bottom_chord",   "zt_min_screw", "fixing qty",      "truss bchord",  "truss tchord", "truss hchord",
    "truss wchord",   "truss rchord", "truss reference", "member text",   "cutting list", "truss fixing",
    "design summary", "truss dims",   "view name",       "text size",     "shape data",   "border size",
    "company data",   "takeoff data", "geometry data",   "engineer data", "load data",    "batten data"};

void register_apps(const truss_globals& t) {
  if (t.build_mode == 3) return;
  for (const char* app : kApplications) sds_regapp(app);
}

}  // namespace truss_xdata
