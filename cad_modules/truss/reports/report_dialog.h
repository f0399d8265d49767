// The truss reports' dialogs on common's fixed-pitch report window: what differs between them (the
// form, its size, the list's id and place, the print size and margins, the alert after a text
// save) is a layout record; each report adds its own menu items and fills the list. Printing puts
// every list line through the page printer in Courier.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/text_report_dialog.h"

struct report_dialog_layout {
  const char* name;   // the form's name, which scripts and tests address
  int width, height;  // dialog units, without the menu bar
  int list_id, list_x, list_y, list_width, list_height;
  int print_size;           // Courier points
  int margins[4];           // top, bottom, left, right in points
  const char* saved_alert;  // after a text save; nullptr for none
};

// The reports' layouts.
extern const report_dialog_layout kSummaryLayout;   // engineering summary, dialog 322
extern const report_dialog_layout kOptimiseLayout;  // material optimisation, dialog 247
extern const report_dialog_layout kCheckLayout;     // check report viewer, dialog 189
extern const report_dialog_layout kUsageLayout;     // truss usage report, dialog 220

class report_dialog : public text_report_dialog {
 public:
  explicit report_dialog(const report_dialog_layout& layout);

  void add_line(const std::string& line) { list().AddItem(line); }
  bool ready() const { return list_ready(); }

  // The menu commands every report shares.
  void print_report();
  void save_text();
  void end_report_dialog() { EndDialog(kOk); }

  // The job header block: title, an empty line, five job fields and the empty lines.
  static std::vector<std::string> job_header(const std::string& title, const std::string& job, int empty_lines);

 private:
  const report_dialog_layout& layout_;
};

// Writes the lines with CR LF ends to the file the user chooses; true when written. A file that
// could not be written is named on the prompt line and in an alert, and no success alert follows.
bool write_report_file(const char* extension, const std::vector<std::string>& lines, const char* done_alert);
