// c:pl: lengthens traces and lines by a remembered distance (the registry value "Lengthen", in
// millimetres) at the end nearer the pick; typing a distance at the prompt changes and stores it.
#pragma once

#include <string>

#include "host/sds.h"

class zu_lengthen {
 public:
  static void run_pl();

  // The end nearer the pick moves out by the distance (ties: the finish end, group 11 of a line).
  static void lengthen_line(const sds_name line, const sds_point pick, double distance);
  static void lengthen_trace(const sds_name trace, const sds_point pick, double distance, double factor);

 private:
  bool pick_item();
  std::string distance_text() const;
  sds_name item_ = {0, 0};
  sds_point pick_ = {0, 0, 0};
  double distance_ = 600;  // drawing units
  bool cancelled_ = false;  // the last pick was escaped
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 4;
};
