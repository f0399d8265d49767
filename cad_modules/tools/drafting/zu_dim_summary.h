// The summary of dimension texts (c:sum): how often each value occurs among the selected texts of
// the layer "dim", written as lines "Length = <count> @ <value>" at a picked point.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zu_dim_summary {
 public:
  static void run_sum();

  // Each value once, in the form first met (letter case ignored), with how often it occurs.
  void count_values(const std::vector<std::string>& texts);
  // The report lines, sorted by their text character by character ("12 @" before "3 @").
  void make_lines();
  // The lines downwards from the point, 1.66 text heights apart; nothing without a point.
  void write_report();

  std::vector<std::string> values;
  std::vector<double> counts;
};
