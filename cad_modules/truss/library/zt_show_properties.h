// The section properties of a member material in a tree: the main section and the combined
// (double) section, each as its 23 labelled values (name, shape and the section calculator's 21
// numbers), and printed on request. Called with two property records: the member name, the shape
// code and the calculator's properties text, blank-separated.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zt_show_properties : public module_dialog {
 public:
  static constexpr int kTree = 1118, kPrintReport = 275, kExportTxt = 276;
  static constexpr int kLineWidth = 35;

  zt_show_properties(std::string main, std::string combined);
  bool OnInitDialog() override;

  // Field n of a record as shown: the name and shape as they stand; a number above 1000 with no
  // decimals, above 100 with 2, else with 3.
  static std::string field_text(const std::string& record, int n);
  // The label with the text right-aligned after it, kLineWidth characters in all.
  static std::string display_line(const std::string& label, const std::string& text);
  // "Print Report": the print dialog, then both sections on one page.
  void print_report();

  std::string main_record, combined_record;
  std::vector<std::string> labels, main_lines, combined_lines;
};

// Shows the two records modally over the host's main window.
void show_section_properties(const std::string& main, const std::string& combined);
