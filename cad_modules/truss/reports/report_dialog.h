// The report dialogs' one technique: the report's lines in a fixed-pitch list box under a menu bar,
// printed through the page printer in Courier, saved as a text file, closed with "Exit". What
// differs between the reports (dialog, sizes, print font and margins, the alert after a text save)
// is a layout record; each report adds its own menu items and fills the list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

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

class report_dialog : public module_dialog {
 public:
  static constexpr int kPrint = 32783, kExit = 32785, kToText = 32802;

  explicit report_dialog(const report_dialog_layout& layout);

  // The list's lines, first to last.
  std::vector<std::string> lines() const;
  void set_lines(const std::vector<std::string>& lines);
  void add_line(const std::string& line);
  bool ready() const { return ready_; }

  // The menu commands every report shares.
  void print_report();
  void save_text();
  void end_report_dialog() { EndDialog(kOk); }

  // The size handler: the list follows the client area only once it has had the focus.
  void on_size(int cx, int cy);

  // The job header block: title, an empty line, five job fields and the empty lines.
  static std::vector<std::string> job_header(const std::string& title, const std::string& job, int empty_lines);

 protected:
  gui::TControl& add_menu(const std::string& caption);
  gui::TControl& add_menu_item(gui::TControl& popup, int id, const std::string& caption, std::function<void()> run);
  gui::TControl& add_bar_item(int id, const std::string& caption, std::function<void()> run);
  gui::TControl& list() const { return control(layout_.list_id); }
  // The lines printed; the list's unless a report prints others.
  virtual std::vector<std::string> printed_lines() const { return lines(); }

 private:
  const report_dialog_layout& layout_;
  gui::TControl* menu_bar_ = nullptr;
  bool ready_ = false;
};

// Asks for a file to create in the machine output folder ("txt", "csv"); empty when cancelled.
std::string ask_report_file(const char* extension);
// Writes the lines with CR LF ends to the file chosen; true when written. A file that could not
// be written is named on the prompt line and in an alert, and no success alert follows.
bool write_report_file(const char* extension, const std::vector<std::string>& lines, const char* done_alert);
