// c:tlr: the accessories of a truss layout (members, brackets, fasteners) as the accessories table
// collects them, listed under a job header in a report dialog and exported as text or CSV. Which
// of the three summaries is listed is a three-character "1"/"0" value kept in the registry
// ("zt_layout_report"); the CSV holds all three.
#pragma once

#include <string>
#include <vector>

#include "truss/reports/report_dialog.h"

extern const report_dialog_layout kLayoutReportLayout;  // dialog 225

class zt_layout_report : public report_dialog {
 public:
  static constexpr int kToCsv = 253, kReselect = 32804, kComponents = 32805, kBrackets = 32806, kFasteners = 32807;
  static constexpr int kTextFile = 252;

  zt_layout_report();
  static void run_tlr();
  void run();
  void show_dialog();
  bool OnInitDialog() override;
  void fill_list();
  void toggle_visibility(int position);
  void reselect();
  void save_csv();

  std::vector<std::string> list_lines() const;
  std::vector<std::string> csv_lines() const;

  std::vector<std::string> rows, brackets, fasteners;
  std::string visibility = "111", job;
  bool run_again = false;

 private:
  bool shown(std::size_t position) const { return position < visibility.size() && visibility[position] == '1'; }
};
