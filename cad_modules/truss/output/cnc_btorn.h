// The Brightorn machine file "<drawing>.txt": the marked members inside the sheet borders ("bor7"
// inserts) the user picks, or all of them on Return, each distinct member once with its pieces
// (the border's truss quantity, summed): "<length>  <pieces> <record> <pieces> <record> <pieces>".
#pragma once

#include <string>
#include <vector>

#include "detailed_sheets.h"

class cnc_btorn : public truss_output::truss_output_writer {
 public:
  void run();

  // The sheet window of a border: its insertion point to the point 16315 times its x scale away
  // at 35.39 degrees.
  static bool border_window(const sds_name border, sds_point lower, sds_point upper);

  std::vector<std::string> records;
  std::vector<long long> pieces;

 private:
  void collect_members(const owned_selection& set);
};
