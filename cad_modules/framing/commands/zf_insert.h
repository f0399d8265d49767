// Detail drawing insertion: the construction or fabrication drawings that the roll-former
// system's wall system file declares ("CON_DWG"/"FAB_DWG" lines: kind, file name, description)
// are listed and inserted from the block folder's "zeltwall" folder (common's
// `detail_insert_dialog`); "Add Dwg" runs the wall detail library and comes back.
#pragma once

#include <string>

#include "common/dialogs/detail_insert_dialog.h"

class zf_insert : public detail_insert_dialog {
 public:
  zf_insert();
  static void run_pid();  // c:pid

  void load_detail_drawings(const std::string& system);
};
