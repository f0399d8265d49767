// The machine quantity file several roll-former writers share: a count line of the distinct member
// records, then each record once with the total number of pieces of all sheets ("qqqq <record>").
// Records are merged by their whole text without regard to letter case and keep the text they were
// first met with. A member record's tool lines give one operation each: "cccc ppppp.p", the tool
// code and the position, both zero-padded.
//
// A value that does not fit its fixed-width field is not cut to its last digits: the member (or the
// merged record) is named on the prompt line and left out of the file.
#pragma once

#include <string>
#include <vector>

#include "detailed_sheets.h"

namespace truss_output {

// Sorted, then each value more than 10 above the value before it (written or not; the first
// compared with 0) written with one decimal and a blank: "20.0 40.0 ".
std::string format_positions(std::vector<double> values);
// One tool line per field of the position list, each adding one to `count`: the code 4 wide and
// the position 7 wide, zero-padded. False, with `out` unchanged, when a position does not fit.
bool format_tool_lines(const std::string& list, int code, int& count, std::string& out);
// `text` zero-padded to `width`; false when it is longer.
bool fixed_width(const std::string& text, int width, std::string& out);

}  // namespace truss_output

class machine_quantity_writer : public truss_output::truss_output_writer {
 public:
  // Merges a record with the current sheet's quantity.
  void add_record(const std::string& text);
  // The count line and the records to `path`, then `done` when written.
  bool write_quantity_file(const std::string& path, const char* done);
  // Says on the prompt line that the current sheet's member is left out: `what` does not fit.
  void report_left_out(const std::string& mark, const std::string& what) const;

  std::vector<std::string> record_texts;
  std::vector<long long> record_quantities;
};
