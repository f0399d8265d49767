// The update of the detail-sheet borders: every border (an insert carrying "vd_bsize") gets the
// job record, the drawing name and today's date in its title block; SCALE and VIEW stay.
#pragma once

#include "truss/portal/border_attributes.h"

class zt_lcudb {
 public:
  static zt_lcudb& instance();
  // False, with a message, when the drawing holds no border.
  bool update_borders();
  lch::tag_values values;
};
