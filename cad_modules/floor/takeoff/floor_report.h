// The floor framing report (c:jlr): the floor members, brackets, sheeting and purlin punchings of
// a selection, computed by the member summary, the bracket calculation, the sheet summary and the
// punching data, laid out as a fixed-pitch listing of up to five sections chosen by the report
// type ("Report Type": a flag character per section), and as CSV lines of members, brackets and
// sheeting.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

enum class report_section { materials_usage, brackets, sheeting, materials_summary, punchings };

struct floor_report_data {
  std::vector<std::string> member_lines, bracket_lines, sheeting_lines, summary_lines, punching_lines;
  std::string job_details;
};

class floor_report {
 public:
  // The selection of c:jlr (members, sheeting and edge formers, or with Return the drawing's).
  static int select_floor(sds_name out);
  static std::string load_report_type();  // "1111111" when none is kept
  static void save_report_type(const std::string& type);
  // Every list of the report for the selection (the caller keeps the set).
  static floor_report_data collect(const sds_name selection);

  // The header, then the sections in the order given, each when its flag is "1".
  static std::vector<std::string> listing(const floor_report_data& data, const std::string& type,
                                          const std::vector<report_section>& order);
  // The sections' order when the report opens.
  static const std::vector<report_section> kOpeningOrder;
  static std::vector<std::string> csv_lines(const floor_report_data& data);
  // The hole positions of a punching line, in pieces of about 17 characters from column 55.
  static void list_hole_positions(std::vector<std::string>& out, const std::string& columns,
                                  const std::string& positions);
};
