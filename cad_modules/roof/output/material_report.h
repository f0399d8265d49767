// The printed roof material report (c:rur, dialog 220): the take-off in its report mode shown as
// fixed-pitch lines (job header, column heading, one line per material) in a list box, with the
// menu's exports to a text file (the lines shown) and a CSV file (the merged rows), and its print.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

// The report's lines: the title, the job header of the job details, the heading, one line per
// merged row (material, colour ending at column 35, quantity at 52, length at 65 unless "1",
// units from 70) and a last empty line.
std::vector<std::string> report_lines(const std::string& title, const std::string& job_details,
                                      const std::vector<std::string>& merged);
// One CSV line per merged row: name, colour, quantity, size, unit, each a CSV field.
std::vector<std::string> report_csv_lines(const std::vector<std::string>& merged);

class zr_report : public module_dialog {
 public:
  static constexpr int kResource = 220, kList = 1089, kToText = 32802, kToCsv = 249, kAddToProject = 250,
                       kPrint = 32783, kExit = 32785;
  explicit zr_report(std::vector<std::string> rows);
  static void run_rur();

  bool OnInitDialog() override;
  std::vector<std::string> lines() const;  // as the list box shows them
  void print_report();
  void save_text_file();
  void save_csv_file();

  std::vector<std::string> rows;

 private:
  bool list_focused_ = false;
};

}  // namespace zeltroof
