// The Dolv job file "<last eight of the drawing name>-T.out" for the Wendo converter: per truss
// sheet and copy a block "+++<type code><truss number>" .. "---<type code><truss number>" of
// member lines "<prefix><material>_<thickness>_<number>,<tool>-<position>,...," (part-circle
// holes thinned, box screws, the length rounded up), then "[END]" and the system's wind value
// (its "[WIND SPEEDS]" line: a file that gives it, or any record, twice stops the output).
#pragma once

#include <string>
#include <vector>

#include "detailed_sheets.h"

class cnc_dolv : public truss_output::truss_output_writer {
 public:
  void run();

  // Leading characters dropped until the rest reads as a non-zero whole number (the whole text
  // when none does), zero-padded to two: T5 -> 05, A -> 0A. False when the result is longer.
  static bool number_text(const std::string& text, std::string& out);
  // The code and the bottom, top and horizontal prefixes of a truss type (ignoring case); false
  // for a type not in the table.
  static bool truss_type(const std::string& type, std::string& code, std::string prefixes[3]);
  // The thickness of a material of table 1 or 2; empty when it is not there.
  static std::string thickness(const std::string& material, int table);

  // Positions more than 10 past the one before (kept or not; the first compared with 0), as
  // entries "<position><code><position>".
  void add_thinned_entries(std::vector<double> positions, const std::string& code);
  void collect_part_holes(const sds_name member, const std::string& code);
  // "$WBOX_" when a box screw was found, else "$WEBB_".
  std::string collect_box_screws(const sds_name member);
  // The sorted tail with the length, entries emptied; false when a position does not fit.
  bool member_tool_list(const sds_name member, std::string& tail);

  owned_selection circles;
  std::string system_name;

 private:
  void write_member_lines(truss_output::member_kind kind, int table, std::vector<std::string>& block);
  std::string five(double value);

  std::vector<std::string> entries;
  bool overflow = false;
};
