// The DMR job file "<DRAWING>-T.job": the Gorsen layout with a truss line without quantity and
// members written in fourteen passes by kind, shape group and machine prefix ("PCNC", "SCNC"),
// holes split by radius, and notch stretches spread 37.5 inside.
#pragma once

#include <string>
#include <vector>

#include "cnc_gorsen.h"

class cnc_dmr : public cnc_gorsen {
 public:
  void run();

  // Positions more than 5 past the one before (the first compared with 0).
  bool write_dmr_positions(std::vector<double> positions, const char* code, std::vector<std::string>& out);
  void spread(const sds_name member, double start, double length, std::vector<double>& out) const override;

 private:
  void write_pass(int pass);
  bool dmr_notch(const sds_name member, notch which, std::vector<std::string>& out);
  std::vector<long> written;  // the members of the sheet already written
};
