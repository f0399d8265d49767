// Drawing the roof accessories.
#include "plan_drawing.h"

#include <cstdio>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"

namespace {

// A drawing without the brace linetype keeps the layer's.
bool take_last(sds_name drawn, sds_name made) {
  if (sds_entlast(made) != RTNORM) return false;
  set_entity_properties(made, kBraceLayer, kBraceLinetype, kBraceColour);
  change_to_loaded_linetype(made, kBraceLinetype);
  set_xdata_text(made, "zt_truss", "1");
  add_last_entity_to_selection(drawn);
  return true;
}

}  // namespace

bool draw_brace_line(const sds_point from, const sds_point to, sds_name drawn, sds_name made) {
  sds_point a = {from[0], from[1], from[2]}, b = {to[0], to[1], to[2]};
  if (sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0) != RTNORM) return false;
  return take_last(drawn, made);
}

bool draw_brace_text(const sds_point at, double height, double rotation_degrees, const std::string& text,
                     sds_name drawn) {
  sds_point p = {at[0], at[1], at[2]};
  char rotation[64];
  std::snprintf(rotation, sizeof rotation, "%.6f", rotation_degrees);
  if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, p, RTREAL, height, RTSTR, rotation, RTSTR, text.c_str(), 0) !=
      RTNORM)
    return false;
  sds_name made;
  return take_last(drawn, made);
}

double dimension_text_height() {
  double h = 0;
  get_sysvar_real("dimtxt", h);
  return h > 0 ? h : 1.0;
}
