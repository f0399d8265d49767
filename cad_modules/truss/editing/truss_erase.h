// Erasing webs of a drawn truss (c:tew) with what hangs on them: the fixing circles inside the
// web outline and the texts, blocks and hatches linked to it by an extended-data application
// named by its handle. The box and hole edits erase old boxes through it.
#pragma once

#include <string>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"

class truss_erase {
 public:
  // c:tew: the webs the user selects erased, the truss marked for engineering, its lists redrawn.
  static void run_tew();
  void erase_webs();
  // Every TEXT, INSERT and HATCH of the drawing carrying the application named by the handle.
  static void erase_linked(const std::string& handle);
  // What is linked to the entity, then the entity.
  static void erase_entity(const sds_name ent);
  // The circles whose centres lie inside the outline (a fixing that only touches it stays).
  static void erase_circles_inside(const sds_name outline);

  owned_selection webs;
};
