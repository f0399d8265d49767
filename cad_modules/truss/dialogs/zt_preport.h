// The analysis report window of the member checks (dialog 327, menu 315): the results file
// "trussoutput.txt" of the TEMP folder read afresh each time it opens, eight table pages and the
// line diagram in eight kinds for the chosen load case, and the "Printing" menu: the current page
// or all pages as text, the current diagram or all eight, and the design summary. It opens
// maximised on "Line Diagram" with the governing load case chosen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/controls/hmx_controls.h"
#include "common/dialogs/module_dialog.h"
#include "truss/engineering/report/analysis_diagram.h"
#include "truss/engineering/report/analysis_report.h"

class zt_preport : public module_dialog {
 public:
  static constexpr int kTabs = 1124, kDiagramList = 1127, kCaseList = 1125, kTable = 1089, kStatus = 1116,
                       kHideText = 1034, kPanel = 1090;
  static constexpr int kPrintText = 275, kPrintCaseText = 328, kPrintDwg = 329, kPrintCaseDwgs = 330,
                       kPrintSummary = 32811, kExit = 277;
  static constexpr int kLineDiagram = 8;

  zt_preport();
  bool OnInitDialog() override;

  void fill_case_lists();
  void insert_page_tabs();
  void select_critical_case();
  void update_status_text();
  // The size handler (client pixels): the first message only arms the layout.
  void OnSize(int cx, int cy);

  // Pages 0-7 into the table; any other number only selects the tab.
  void select_page(int page);
  void size_columns();
  void show_diagram();
  void on_case_change();

  void on_print_current_text();
  void on_print_case_text();
  // 1 the current diagram, 2 all eight kinds, 3 the summary; only from "Line Diagram".
  void print_drawings(int what);

  int current_tab() const;

  analysis_report report;
  analysis_diagram diagram{report};
  int diagram_kind = 0, column_count = 0;
  bool hide_member_text = false, layout_ready = false;
  CHMXCheckBox hide_text_box;

 private:
  void reset_table();
  void set_table_visible(bool table);
  void draw_panel(gui::TCanvas& canvas);
  // A text report on the print dialog's printer: the report's header and the pages' lines.
  void print_text_report(const std::function<std::vector<std::string>()>& pages);
};

// Runs a fresh report window over the host's window; the member checks call it after writing
// the results file.
void show_analysis_report();
