// The stored check reports of the current drawing printed (c:tpa, dialog 321): every
// "<drawing>--<name>.txt" in the TEMP folder listed by its name, sorted, for any number to be
// picked; "Print" prints the picked ones in list order, each from a new page, in 10-point
// "Courier" through the print dialog's printer. Nothing is changed in the stored files.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/report/report_printer.h"

class zt_printall : public module_dialog {
 public:
  static constexpr int kReports = 1076;

  zt_printall();
  static void run_tpa();
  // Runs the dialog and then says how many reports were printed.
  static void show();

  bool OnInitDialog() override;
  void OnOK() override;

  void list_reports();
  void on_print();
  // The path of the stored file of an entry; false when no stored file is that entry's.
  bool find_report_file(const std::string& entry, std::string& path) const;
  // From a new page; false (nothing printed) when the file cannot be read.
  static bool print_report_file(report_printer& printer, const std::string& path, int font);

  std::string drawing_name;
  std::vector<std::string> stored_files;
  int printed = 0;
};
