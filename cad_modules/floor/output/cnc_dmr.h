// The DMR machine file "<stem>-F.out": the joist-line writer with the DMR headings, labels,
// chord types ("LP" or "P"), reference-line insets and notch distance.
#pragma once

#include "joist_line_writer.h"

class cnc_dmr : public joist_line_writer {
 public:
  cnc_dmr();
};
