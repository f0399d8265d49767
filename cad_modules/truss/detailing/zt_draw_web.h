// One web member of a truss drawn member by member: a TRACE between two points on its chords,
// run on beyond each by its extension, carrying the records that make it a web (Web, zt_sy,
// zt_load, zt_mt, zt_mc, zt_ma), with a service hole at each of the two points when the detail
// record's field 12 (radius) is not "0" (field 13 the part, field 68 the capacity).
#pragma once

#include <string>

#include "host/sds.h"

class zt_draw_web {
 public:
  void draw_web();

  std::string system, detail_code, detail_record, material_record;
  sds_point start_point = {0, 0, 0}, end_point = {0, 0, 0};
  double start_extension = 0, end_extension = 0;
  double minimum_screws = 1;  // raised to 1 when below
  std::string colour_code, width;
};
