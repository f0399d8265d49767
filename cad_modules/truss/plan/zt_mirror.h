// c:tmi: a truss layout mirrored about a vertical axis through a picked point, the source kept. The
// host's "mirror" copies every entity with its extended data; each truss copy then gets its line
// turned so that it is drawn to the side its orientation names, and its hand swapped (left-hand
// types become right-hand ones and back; a half truss "HALF..." and an "RHHALF..." one swap too,
// "LHHALF..." stays). Every entity made carries "TMI" "1".
#pragma once

#include <string>

#include "host/sds.h"

class zt_mirror {
 public:
  void run();
  void mirror_entities(const sds_name entities, const sds_point axis_start);
  // The type text of a mirrored truss.
  static std::string mirrored_type(const std::string& type);
  // A copy whose orientation points to the right of its line gets its ends swapped, and its span
  // points too unless it is a half, jack or hip truss.
  static void fix_direction(const sds_name copy);
};
