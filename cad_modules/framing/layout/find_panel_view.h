// The detailed panel under the view centre: a panel sheet sits in a saved view named by a number
// whose record carries the sheet's text height as "detail text". The commands that edit a
// detailed panel find it here before they select its members.
#pragma once

#include <functional>

#include "host/sds.h"

struct panel_view {
  sds_point lower_left = {0, 0, 0};
  sds_point upper_right = {0, 0, 0};
  sds_point centre = {0, 0, 0};  // the host's view centre, inside the window
  double text_height = 0;
  int number = 0;
};

// Walks the views "1", "2", ... up to the first missing number and takes the first whose window
// holds the view centre strictly inside and whose record carries "detail text". 5100 when found,
// else -5002.
int find_panel_view(panel_view& out);

// Hands every detailed member and label text of the panel in the view to visit, saying whether
// the entity is the panel's label. RTNORM when the label was among them, else RTCAN (also when
// nothing could be selected).
int visit_panel_details(const panel_view& view, const std::function<void(const sds_name ent, bool label)>& visit);
