// The floor framing report (c:jlr, dialog 220 with menu 221): the report of the selected floor
// (floor/takeoff/floor_report) in the report window, whose "View" menu chooses the sections (kept
// as "Report Type"), with its text and CSV exports and its printout.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/text_report_dialog.h"
#include "floor/takeoff/floor_report.h"

class zj_report : public text_report_dialog {
 public:
  static constexpr int kResource = 220, kAddToProject = 250, kMaterialsOnly = 32797, kPartsOnly = 32798,
                       kFloorSheeting = 138, kSummaryOnly = 32799, kCompleteReport = 32801, kPurlinPunchings = 137;

  zj_report();
  static void run_jlr();  // c:jlr

  bool OnInitDialog() override;
  // A view item: the report type it keeps and the sections it lists after the header.
  void set_view(const std::string& type, const std::vector<report_section>& order);
  void save_csv_file();

  floor_report_data data;
  std::string report_type = "1111111";
};
