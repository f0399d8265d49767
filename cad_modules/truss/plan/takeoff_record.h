// The record of one truss of a plan take-off: 28 blank-separated fields that the detailing
// commands, the roll-former writers and the labels read back. Field numbers are 0-based:
//   0 sort letter and label, 1 system, 2 loading, 3 spacing, 4 pitch code twice (quoted), 5 type,
//   6 length, 7 height, 8 label, 9 and 10 overhangs, 11 and 12 drop-offs, 13 and 14 girder ends
//   ("1" where the end bears on a girder), 15 half reference, 16 ceiling, 17 supports (bracketed),
//   18 and 19 the trussed eave records of the two ends (bracketed, "(0)" without), 20 the attached
//   saddle's position, span and height (quoted), 21 "0", 22 and 23 roof heights, 24 carried span,
//   25 truss spec, 26 plate, 27 toe height twice (quoted).
// Lengths are whole millimetres. The record is its own text: two trusses with equal records are
// identical, so the take-off counts them together.
#pragma once

#include <string>
#include <vector>

struct takeoff_record {
  std::string sort_letter = "Z", label, system, loading, spacing, pitch_code, type, length, height = "0";
  std::string overhang1 = "0", overhang2 = "0", drop_off1 = "0", drop_off2 = "0", girder1 = "0", girder2 = "0";
  std::string half_reference = "0", ceiling = "0";
  std::vector<std::string> supports;
  std::string drop_record1 = "0", drop_record2 = "0";  // the records inside their brackets
  std::string saddle_point = "0 0 0", roof_height1 = "0", roof_height2 = "0", carried_span = "0";
  std::string truss_spec = "X", plate = "X", toe_height = "115";

  static constexpr int kFields = 28;
  std::string text() const;
  // The fields of a record text; false for a text of fewer than 28 fields.
  static bool parse(const std::string& text, takeoff_record& out);
};
