// The Brackmoore and Ostermay machine file "<stem>J.mas": every distinct member once, as a block
// (a header line and its tool lines, code 1 at the part circles inside it and code 5 at the chord
// notches), with its quantity summed over all joists and views.
#pragma once

#include <string>
#include <vector>

#include "floor_writer.h"

class cnc_bmoore : public floor_writer {
 public:
  void run();

 private:
  void write_members(const char* app, const char* type, bool chord);
  std::vector<double> circle_positions(const sds_name member) const;
  std::vector<double> notch_positions(const sds_name chord) const;
  std::vector<std::string> member_block(const sds_name member, const std::vector<double>& circles,
                                        const std::vector<double>& notches);

  owned_selection circles_;
  floor_output::summed_blocks blocks_;
};
