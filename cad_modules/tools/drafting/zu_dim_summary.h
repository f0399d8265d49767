// The summary of dimension texts (c:sum): how often each value occurs among the selected texts of
// the layer "dim" and the selected dimensions (their text, else their measurement), written as
// lines "Length = <count> @ <value>" at a picked point.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zu_dim_summary {
 public:
  static void run_sum();

  // Each value once, in the form first met (letter case ignored), with how often it occurs.
  void count_values(const std::vector<std::string>& texts);
  // The report lines, by count as a number ("3 @" before "12 @"), then by value: numbers by
  // value before other texts, which go by their characters.
  void make_lines();
  // The value a dimension shows: its own text when it has one without the measurement in it,
  // else its measurement in the decimals DIMDEC gives.
  static std::string dimension_value(const sds_name dimension);
  // The lines downwards from the point, 1.66 text heights apart; nothing without a point.
  void write_report();

  std::vector<std::string> values;
  std::vector<double> counts;
};
