// The Gorsen job file "<STEM>-J.job": the joist-line writer under the stem in capitals, each joist
// written once with " QTY=" and its quantity on the joist line.
#pragma once

#include "joist_line_writer.h"

class gorsen_cnc : public joist_line_writer {
 public:
  gorsen_cnc();
};
