// The purlin punching data of the floor framing report: for every purlin among the members (a
// lipped or open cee, or a purlin) the holes punched along it, 35 from each end and wherever another
// purlin within 99 of its level crosses it (that purlin's line lengthened by 100 at both ends),
// crossings within 50 of an end and holes within 18 of the one before dropped. Identical purlins
// (label, member, part number, length and holes) are counted into one line.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zj_punch {
 public:
  // Replaces the lines by those of the purlins among the members (the caller keeps the set):
  // the label (`""` when there is none, so the fields after it stay in place), the member name
  // and part number quoted, the length, the hole positions quoted and the count.
  static void collect_punchings(std::vector<std::string>& lines, const sds_name members);
  // The holes of a purlin from the sorted positions: whole millimetres, each more than 18 past
  // the one taken before (the first past 0).
  static std::string format_hole_positions(std::vector<double> positions);
};
