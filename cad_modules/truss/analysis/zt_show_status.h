// The status display: every truss label of the drawing switched between its full status line
// ("Analysis Status = <status> <utilisation>%") and the short one without the utilisation. The
// full line is kept on the label as "zf_status" while the short one shows, so the next switch
// gives it back exactly. The "Show/Hide" button of the truss edit dialog runs it.
#pragma once

#include "host/sds.h"

class zt_show_status {
 public:
  static void run();
  int select_labels();  // 5100 when at least one label was found
  void toggle_labels();

 private:
  sds_name labels_ = {0, 0};
};
