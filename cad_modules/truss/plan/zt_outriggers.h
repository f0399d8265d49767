// Outriggers: the short members set at regular spacing along the end truss of a gable, half-gable,
// verandah or dutch end, each running from the end truss in the direction of its orientation. They
// are drawn as dashed lines on layer "Outrigger" with the attributes of a truss line (type
// "OUTRIGGER"), and then given their eave lines. The automatic layout and the verandah rafters
// call place_outriggers once on an object of their own.
#pragma once

#include <string>

#include "host/sds.h"
#include "truss/plan/plan_helpers.h"

class zt_outriggers {
 public:
  // The trusses (the caller's set, left as it is) are searched for "GABLE" ends first, then
  // "HALFGABLE", "RHHALFGABLE" and "VER", then "DUTCH"; `settings` is a record in the layout of the
  // job's truss settings (fields 1 system, 2 outrigger length, 6 loading, 7 pitch in thousandths
  // of a degree, 12 greatest spacing, 15 datum level), `property` goes into each "zt_prop".
  void place_outriggers(const sds_name trusses, std::string settings, std::string property);

  // The length of the first eave line through the point; 0 without one.
  double eave_length_at(const sds_point p) const;
  // One row from A to B, the outriggers running in the direction A->C: from 100 after A to 100
  // before B, no farther apart than the greatest spacing measured along the pitch. A row shorter
  // than 100 gets none.
  void place_row(const sds_point a, const sds_point b, const sds_point c);

 private:
  void place_rows_of(const sds_name trusses, int kind);
  void make_outrigger(const sds_point from, const sds_point to, double direction);

  std::string settings_, property_;
  int colour_ = 256;
  double factor_ = 1;
  owned_selection made_;
};
