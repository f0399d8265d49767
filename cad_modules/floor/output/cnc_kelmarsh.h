// The Kelmarsh family's machine file "<stem>.cnc": the joist-line writer with its own values.
#pragma once

#include "joist_line_writer.h"

class cnc_kelmarsh : public joist_line_writer {
 public:
  cnc_kelmarsh();
};
