// The parallel-chord truss (type 4): a bottom and a top chord side by side, the top possibly
// sloping, with the webs of the web pattern between them, or a rail when it has no pattern.
#pragma once

#include <string>

#include "truss/generation/truss_oncoming.h"
#include "truss/generation/truss_rail.h"
#include "truss/generation/truss_web.h"

class truss_parrallel {
 public:
  void generate(truss_globals& t);
  static void add_top_labels(truss_globals& t);

 private:
  std::string chord_flags;
  truss_web_set webs;
  truss_rail rail;
  truss_oncoming oncoming;
};
