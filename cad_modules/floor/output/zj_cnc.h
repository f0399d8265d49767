// The floor output command c:jcnc: the roll-former system key of the drawing's built joists (else
// the floor system of its floor members) chooses one writer, which writes the machine files of the
// drawing's joists into the cnc folder.
#pragma once

#include <string>
#include <vector>

#include "common/output/writer_registry.h"

class zj_cnc {
 public:
  // Makes the cnc folder (its last level), chooses and runs the writer, redraws.
  static void run_jcnc();
  // The first trace carrying "zf_bdata" names the key, the first carrying "zeltfloor" the floor
  // system, whichever member the drawing holds first; a drawing without either runs no writer.
  void choose_writer();
  // The writer for a build-data key (field 0 of the upper-cased record) and the floor system of
  // the floor record (its field 1, upper-cased): the key rows in their order, then the floor
  // rows, else the generic writer.
  static std::string writer_for(const std::string& key, const std::string& floor_system);
  // Rows 1 to 12, tested against the key, one row per key word.
  static const std::vector<writer_row>& key_rows();
  // Rows 13 and 14, tested against the floor system.
  static const std::vector<writer_row>& floor_rows();
};
