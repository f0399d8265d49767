// The joist material usage report (c:jur, dialog 259 with menu 222): the usage of the selected
// webbed joists (floor/takeoff/joist_usage) in the report window, whose "View" menu shows it by
// material, by joist or as the summary only (kept as "Zj_jur"), with its text and CSV exports and
// its printout.
#pragma once

#include <string>

#include "common/dialogs/text_report_dialog.h"
#include "floor/takeoff/joist_usage.h"

class zj_jur : public text_report_dialog {
 public:
  static constexpr int kResource = 259, kByMaterials = 32797, kByJoist = 32798, kSummaryOnly = 32799;

  zj_jur();
  static void run_jur();  // c:jur

  bool OnInitDialog() override;
  void set_view(const std::string& chosen);
  void save_csv_file();

  joist_usage usage;
  std::string view = "ByMaterial", job_details;
};
