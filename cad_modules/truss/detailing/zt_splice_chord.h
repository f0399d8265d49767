// The splice of a member of a truss drawn member by member (c:tsc): the member picked is cut where
// the line through the pick square to it meets its long edges (splice points 1 and 2). An unboxed
// member becomes two pieces meeting there and a boxing piece running 300 to either side; a member
// with its boxing piece has the two cut 300 to either side of the line, staggered, and gets no
// splice piece. The splice is labelled "Splice" and "S12", gets 12 screws (the detail record's
// fields 13 and 12: part and radius) and the sheet's lists are redrawn.
#pragma once

#include <string>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"

class zt_splice_chord {
 public:
  static void run_tsc();
  void splice();

  sds_point pick_point = {0, 0, 0}, splice_point_1 = {0, 0, 0}, splice_point_2 = {0, 0, 0};
  sds_name picked_member = {0, 0};
  owned_selection pieces;
  long piece_count = 0;
  std::string detail_code, system, screw_part, screw_radius;
  double half_splice_length = 300;

 private:
  void splice_one(const sds_name member);
  void cut(const sds_name member, double turn);
  void labels();
  void read_screw_data();
  void screws();
};
