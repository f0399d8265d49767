// c:tid: the standard detail drawings of the roll-forming system in use, listed from its system
// data file and inserted from the block folder's "zelttruss" folder (common's
// `detail_insert_dialog`); "Add Dwg" opens the library of c:tad and comes back on the file as the
// library left it.
#pragma once

#include "common/dialogs/detail_insert_dialog.h"

class zt_insert : public detail_insert_dialog {
 public:
  zt_insert();
  static void run();  // c:tid

  void load_detail_records(const std::string& system);
};
