// The truss check report viewer: "trusscheck.txt" of the TEMP folder, as the analysis wrote it, in a
// report dialog that prints it, saves a copy of the file and switches to the result diagram. The
// analysis shows it after a run, the result diagram from "Show Calculations".
#pragma once

#include <string>

#include "truss/reports/report_dialog.h"

class zt_report : public report_dialog {
 public:
  static constexpr int kSave = 32782, kShowReport = 32791, kShowDiagram = 32792;
  static constexpr std::size_t kLongestLine = 1509;  // longer lines continue on the next list line

  zt_report();
  // Shows the viewer over the host's window; the drawing is redrawn when it closes.
  static void run_report();
  static std::string report_path();

  bool OnInitDialog() override;  // loads the report
  void save_copy();
  void show_list();
  void show_diagram();
  int loaded_lines() const { return line_count_; }

 private:
  int line_count_ = 0;
};
