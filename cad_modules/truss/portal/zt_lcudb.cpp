// The portal-frame building's border update.
#include "zt_lcudb.h"

#include "common/drawing/owned_selection.h"
#include "host/sds.h"

zt_lcudb& zt_lcudb::instance() {
  static zt_lcudb one;
  return one;
}

bool zt_lcudb::update_borders() {
  owned_selection borders;
  if (borders.select("x", "insert", lch::kBorderApp) != RTNORM || borders.empty()) {
    sds_printf("\nNo sheet borders found in the drawing...\n");
    return false;
  }
  lch::read_border_values(values);
  for (long i = 0; i < borders.count(); ++i) {
    sds_name border;
    if (borders.at(i, border)) lch::fill_border_attributes(border, values);
  }
  sds_command(RTSTR, "regen", 0);
  return true;
}
