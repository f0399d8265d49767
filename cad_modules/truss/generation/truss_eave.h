// Boxed eaves under the overhangs of a standard truss, each described by its drop-off record
// "<drop> <setback> <inner web offset> <supported>": an eave member below the overhang, two webs
// up to the top chord, a main fixing where it meets the top chord, a bearing at its inner end
// when supported, and its height label.
#pragma once

#include <string>

#include "truss/model/truss_globals.h"

class truss_eave {
 public:
  void generate(truss_globals& t);

 private:
  void eave(truss_globals& t, bool left);
  void read(const std::string& record);

  int eave_supported = 0;
  truss_point inner, outer;
  double eave_drop = 0, eave_setback = 0, inner_web_offset = 0, web_depth = 0;
};
