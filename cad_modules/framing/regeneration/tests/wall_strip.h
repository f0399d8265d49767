// A wall panel's outline for the regeneration tests: a TRACE on "walls" drawn in the host.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/drawing/entity_helpers.h"
#include "host/sds.h"

// A TRACE from x0 to x1 along the x axis, between y0 and y1; answers its handle.
inline std::string add_strip(double x0, double x1, double y0, double y1) {
  sds_point c10 = {x0, y0, 0}, c11 = {x0, y1, 0}, c12 = {x1, y0, 0}, c13 = {x1, y1, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, c10, 11, c11, 12, c12, 13, c13, 0);
  EXPECT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_name ent;
  sds_entlast(ent);
  std::string h;
  get_entity_string(ent, h, 5);
  return h;
}

// A "panel code" record of a wall 2400 high with the location (field 7).
inline std::string panel_code(const std::string& location) { return "S 2400 2400 0 0 L1 1 " + location + " X EOL"; }
