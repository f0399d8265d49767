// The blocks of the drawn portal-frame building, one per detail sheet: each made of the entities
// on its layers, which are brought back at once ("oops"), so the drawing keeps every entity. The
// isometric block is made in the view from (1, 1, 0.5), saved as the view "iso".
#pragma once

#include <string>

#include "host/sds.h"

class zt_lcblk {
 public:
  static zt_lcblk& instance();
  void build(std::string record);

  std::string settings;
  sds_point base = {0, 0, 0};

 private:
  // Makes the block of the entities on the layers (a comma-separated list); false when none is found.
  bool make_block(const char* name, const char* layers, const sds_point at);
};
