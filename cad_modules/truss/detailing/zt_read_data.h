// The material of a truss for the host's LISP side (ztreadmaterial): the LISP side sets zt_sy
// (the system) and zt_search (the leading text of the material line, such as "MATERIAL_C9010")
// and gets the first matching line of the system data file published, a "2006" line completed
// first: zt_mt the whole line, zt_mh (real) field 1, zt_cw field 3, zt_cg the colour (field 5 of a
// "2007" line, else 4), zt_mn the name (field 2 of a "2007" line, else 5). Without a match nothing
// is set and earlier values stay.
#pragma once

#include <string>

class zt_read_data {
 public:
  static void run_ztreadmaterial();
  void read_material();

  std::string system, search;
};
