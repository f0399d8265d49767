// The layout of the Tavish and PLW machine files: a plate section and a stud section, each a
// heading and, per truss sheet and copy, the sheet's heading, then per member a heading line and
// one line per operation ("   <position> <code>"). Sheets are gathered in full before they are
// copied into the sections, and the file is filtered once at the end: a sheet heading without
// member lines goes, so does any line of 5 characters or fewer, but the last line always stays.
#pragma once

#include <string>
#include <vector>

#include "detailed_sheets.h"

class machine_sections_writer : public truss_output::truss_output_writer {
 public:
  // The two sections' headings for the drawing's name (upper case, without extension).
  void start_sections(const std::string& name);
  // The sheet's two lists with their headings.
  void begin_sheet();
  // The positions sorted and thinned (2.0), then each written with the code when it lies at
  // least `step` past the position before it (written or not; the first compared with `before`).
  static void add_operation_lines(std::vector<double> positions, const std::string& code, double step, double before,
                                  std::vector<std::string>& list);
  // "   " + the zero-padded (5 places) or plain whole number + " " + code.
  static std::string padded_line(double position, const std::string& code);
  static std::string plain_line(double position, const std::string& code);
  // The sheet's lists into the sections once per copy; a quantity of 0 or less drops the sheet.
  void add_sheet_copies();
  // The filtered sections written to `path`.
  void write_sections(const std::string& path);
  // The filter of the file's lines.
  static std::vector<std::string> filtered(const std::vector<std::string>& all);

  std::vector<std::string> plates_out, studs_out, sheet_plates, sheet_studs;
};

namespace truss_output {
// A temporary LINE from the point to the origin, on layer "temp" in colour 1: marks a crossing
// the writer found.
void draw_marker_line(const sds_point at);
}  // namespace truss_output
