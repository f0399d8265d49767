// The machine quantity file several roll-former writers share: a count line of the distinct member
// records, then each record once with the total number of pieces of all sheets ("qqqq <record>").
// Records are merged by their whole text without regard to letter case and keep the text they were
// first met with. A member record's tool lines give one operation each: "cccc ppppp.p", the tool
// code and the position, both zero-padded.
//
// A value that does not fit its fixed-width field is not cut to its last digits: the member (or the
// merged record) is named on the prompt line and left out of the file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "detailed_sheets.h"

namespace truss_output {

// Sorted, then each value more than 10 above the value before it (written or not) written with
// one decimal and a blank: "20.0 40.0 ". The first value is compared with 0, or always written
// when `first_always`.
std::string format_positions(std::vector<double> values, bool first_always = false);
// The short section code of a member's section ("C7510" -> "S10 "), ignoring case; empty for a
// code not in the table. The 75 sections of every system, the 87 and 90 ones when `wide`.
std::string short_section_code(const std::string& section, bool wide);
// One tool line per field of the position list, each adding one to `count`: the code 4 wide and
// the position 7 wide, zero-padded. False, with `out` unchanged, when a position does not fit.
bool format_tool_lines(const std::string& list, int code, int& count, std::string& out);
// The corners with c1-c2 the start side: the ends exchanged when the outline turns left from c1
// over c2 to c4.
bool start_side_corners(const sds_name member, sds_point c1, sds_point c2, sds_point c3, sds_point c4);
// A circle of the set with its radius, for the finders below.
using circle_test = std::function<bool(const sds_name circle, double radius)>;
// Circles that `take` accepts whose centre lies inside the member: the distance from the start
// side (c1-c2 as read when `as_drawn`, else that of start_side_corners).
std::vector<double> hole_distances(const sds_name member, const owned_selection& circles, const circle_test& take,
                                   bool as_drawn = false);
// Circles that `take` accepts whose short cross line (1 each way, parallel to the start side)
// crosses a long side: the distance along it from its start corner; one per side crossed.
std::vector<double> screw_distances(const sds_name member, const owned_selection& circles, const circle_test& take,
                                    bool as_drawn = false);

// A whole number (the host's text of `value`, no decimals) zero-padded to `width`; false when it
// is longer (or negative) rather than cut to its last digits.
bool whole_field(double value, int width, std::string& out);
// `text` zero-padded to `width`; false when it is longer.
bool fixed_width(const std::string& text, int width, std::string& out);
// Says on the prompt line that a member of the truss is left out: `what` does not fit its field.
void report_member_left_out(const std::string& label, const std::string& mark, const std::string& what);

}  // namespace truss_output

class machine_quantity_writer : public truss_output::truss_output_writer {
 public:
  // Merges a record with the current sheet's quantity.
  void add_record(const std::string& text);
  // The count line and the records to `path`, then `done` when written.
  bool write_quantity_file(const std::string& path, const char* done);
  // The record text of a member with its five position lists and their tool codes; the short
  // code from its "zt_mt" record (field 2 in the "2007" layout, else field 5). False, with the
  // member reported, when a value does not fit its field; false silently when the section has no
  // short code.
  bool build_member_record(const sds_name member, const std::vector<std::string>& lists, const int (&codes)[5],
                           bool wide, std::string& out) const;
  // The drawing name followed by blanks and cut to 15 characters.
  void set_drawing_names();
  // Says on the prompt line that the current sheet's member is left out: `what` does not fit.
  void report_left_out(const std::string& mark, const std::string& what) const;

  std::string padded_drawing_name;
  std::vector<std::string> record_texts;
  std::vector<long long> record_quantities;
};
