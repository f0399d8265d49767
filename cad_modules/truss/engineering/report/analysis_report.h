// The data of the analysis report window: the results file of the member checks read whole
// ("trussoutput.txt" in the TEMP folder, fields named in truss/support/trussoutput_fields.h), the
// governing load case, the load-case entries and status line, the eight table pages with their
// headings and cells as shown, and the plain-text report of the pages on a fixed-pitch grid.
// Records stay the file's lines and are split when a value is needed; a missing line or field
// reads as an empty text (0 where it is a number), and a number field that is there and no
// number refuses the file, naming its line and field.
#pragma once

#include <string>
#include <vector>

#include "common/report/report_printer.h"

class analysis_report {
 public:
  static constexpr int kPages = 8;
  static const char* const kPageNames[kPages + 1];  // the nine tabs, the last "Line Diagram"

  // Reads the file at the path; a file that is missing reads as empty (every count 0).
  void read_results(const std::string& path);
  void find_critical_case();
  // Entry n (from 1) of the load-case list: "Load Case 10 (<name>)", " Service" for the first
  // service cases.
  std::string case_entry(int n) const;
  std::string status_text() const;
  // The index (from 0) the window starts on: the governing load case, or the first when no
  // load case has a maximum above 0.
  int start_case() const;

  // Pages 0 to 7 for load case `current_case`.
  int column_count(int page) const;
  std::vector<std::string> page_headings(int page) const;
  std::vector<std::vector<std::string>> page_rows(int page) const;

  // The texts laid out on the 96-character grid of the text report.
  static std::string grid_line(const std::vector<std::string>& texts);
  // The text report's opening: the title, the job and the truss (markers "XA" rule, "XB" the
  // smaller font from there on).
  std::vector<std::string> report_header_lines() const;
  // One page's lines: its title for the load case, the heading line, a blank, its rows.
  std::vector<std::string> page_lines(int page) const;
  // Prints the lines on an open printer in "Courier": the header at 10 points, from "XB" on at 8.
  static void print_text_lines(report_printer& printer, const std::vector<std::string>& lines);

  // The design summary's texts.
  std::string materials_used_text() const;
  std::string reactions_up_text() const;
  std::string reactions_down_text() const;

  // Field f of record r of a block, "" past its end; the block line of item i in case c.
  static std::string field(const std::vector<std::string>& block, std::size_t r, int f);
  // Field n of a line of the file, "" where the line ends before it (or is none); the same read
  // whole as a number, 0 there. The numbers the diagram and the tables take are checked when the
  // file is read, so a damaged one is refused naming the file's line before anything is shown.
  static std::string line_field(const std::string& line, int n);
  static double line_number(const std::string& line, int n);
  const std::string& node_line(int node, int load_case) const;
  const std::string& result_line(int member, int load_case) const;
  const std::string& compliance_line(int member, int load_case) const;
  std::string member_usage(int member) const;

  std::string report_header, overall_usage, overall_status, design_code, critical_case, job_record;
  int node_count = 0, member_count = 0, case_count = 0, service_case_count = 0;
  std::vector<std::string> node_records, member_section_records, member_property_records, member_extra_records,
      member_result_records, capacity_records, compliance_records, member_usages, case_maxima;
  int current_case = 0;

 private:
  bool bs_headings() const;
  std::vector<double> support_reaction_extremes(bool up) const;
};
