// The Fintrow machine quantity file "<drawing>T.mas" and its part files "<drawing><n>T.mas" of at
// most 200 records: seventeen member passes by kind, section family and shape give C-section
// records (holes, box screws and the slots where unboxed top chords overlap a side, or the
// crossings of other C members for shaped ones) and S-section, rail, P-section and web records.
#pragma once

#include <string>
#include <vector>

#include "machine_quantity_file.h"

class cnc_fintrow : public machine_quantity_writer {
 public:
  void run();

  // Slots where unboxed top chords overlap side c2-c4 (side 0) or c1-c3 (side 1), `spacing`
  // apart; "L" takes only chords whose d2-d3 middle is not left of the side's middle.
  std::string overlap_slots(const sds_name member, int side, char side_test, double spacing) const;
  // Where other C members' centre lines cross the member's centre line (A) and its side c2-c4 (C).
  void crossing_positions(const sds_name member, std::string& list_a, std::string& list_c) const;
  // The record lines (the quantity file less its count line, and the empty last line a reader
  // gives) split into parts: the first 199 records, then up to 200 each.
  static std::vector<std::vector<std::string>> split_into_parts(const std::vector<std::string>& lines);

  owned_selection circles;

 private:
  void write_pass(int pass);
  bool member_record(const sds_name member, const std::vector<std::string>& lists, bool c_section,
                     std::string& out) const;
  std::string large_holes(const sds_name member) const;
  std::string small_holes(const sds_name member) const;
  std::string box_screws(const sds_name member) const;
};
