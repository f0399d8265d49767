// Web restraints (c:twr): a lateral brace to be fitted on site, drawn as an arrow pointing at the
// web's edge with the letter "R", the two grouped; the truss is marked for engineering and the
// user warned once (while USERS1 holds "R") that the restraint must go on the truss layout.
#pragma once

#include "host/sds.h"
#include "truss/drawing/truss_details.h"

class truss_restraint {
 public:
  static void run_twr();
  void add_restraint();
  static void warn_once();

  sds_point point = {0, 0, 0};
  double direction = 0;  // across the web, from its edge c1-c3 to its edge c2-c4
  sds_name marks = {0, 0};
  truss_details details;

 private:
  bool find_web();
};
