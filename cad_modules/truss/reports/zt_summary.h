// The truss engineering summary (c:tes): every labelled truss of the drawing with its type, wind
// load, roof type and status, in a report dialog that prints it and saves it as text or CSV.
#pragma once

#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"
#include "truss/reports/report_dialog.h"

class zt_summary : public report_dialog {
 public:
  static constexpr int kAddToProject = 250;

  zt_summary();
  static void run();

  int select_labels();
  void build_records();
  // The trusses the truss builder drew: one record for each sheet border carrying the take-off
  // record (label field 2, type 4, loads 3), its status from the sheet's status text.
  void add_drawn_trusses();
  // "Passed", "Failed" or "Non Structural": the first status text of the label set within 900
  // of the point decides.
  std::string status_at(const sds_point at) const;
  void show_dialog();

  bool OnInitDialog() override;
  std::vector<std::string> table_lines() const;
  // One line a truss, every field followed by a comma, no heading.
  std::vector<std::string> csv_lines() const;
  void save_csv();

  std::vector<std::string> records;  // label "description" wind roof "status", sorted
  std::string job;

 private:
  owned_selection labels_;
};
