// The material report of the drawn portal-frame building (dialog 334): every member with its count
// and length, the framing weight, and the parts and screws with their counts, read from the
// members' and fixings' extended data; shown in a fixed-pitch list, printed, and written to a text
// or a CSV file.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/text_report_dialog.h"

class zt_lcrpt : public text_report_dialog {
 public:
  static constexpr int kAddToProject = 250;

  zt_lcrpt();
  static void run();

  bool OnInitDialog() override;

  // One line per merged entry: its first text, a blank and the total count. Texts compare
  // without regard to case.
  static std::vector<std::string> merge(const std::vector<std::string>& lines, const std::vector<double>& counts);
  // The member lines ("id \"description\" length weight count") and the part lines ("\"name\" count") of the
  // drawing, merged and sorted.
  void collect();
  // The report: header, material summary and parts summary.
  std::vector<std::string> report(const std::string& job_details) const;
  std::vector<std::string> csv_lines() const;

  std::vector<std::string> member_lines, part_lines;
};
