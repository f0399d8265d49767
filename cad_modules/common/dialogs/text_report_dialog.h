// The report window of the modules' fixed-pitch reports: one list (control 1089) of text lines in
// "Courier New" 10 under a menu bar, in a window that can be resized and maximised. Once the list
// has had the focus (the size messages sent while the window is made leave it as laid out), it
// keeps its top left corner and follows the window: the client area's width less 25 and its height
// less the list's top less 10. The lines are saved as a text file (CR LF ends, the file written
// whole through a temporary file) in a file the user names, by default in the machine output folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class text_report_dialog : public module_dialog {
 public:
  static constexpr int kList = 1089, kToText = 32802, kToCsv = 249, kPrint = 32783, kExit = 32785;

  // A window of width x height dialog units of its font, the list filling it below the menu bar.
  text_report_dialog(std::string name, int width, int height, int list_id = kList);

  void set_lines(const std::vector<std::string>& lines);
  std::vector<std::string> lines() const;  // as the list shows them

  // A popup of the menu bar, a command item of a popup (`disabled`: shown greyed, no action), a
  // separator, and a command item on the bar itself.
  gui::TControl& add_menu(const std::string& caption);
  void add_menu_item(gui::TControl& popup, int id, const std::string& caption, std::function<void()> run,
                     bool disabled = false);
  void add_separator(gui::TControl& popup);
  void add_bar_item(int id, const std::string& caption, std::function<void()> run);

  // The save dialog with the dialog title and the extension; empty when the user cancelled.
  static std::string ask_report_file(const char* extension);
  // Writes the lines to the named file; a file that cannot be written is named on the command line.
  static bool save_report_file(const std::string& path, const std::vector<std::string>& lines);
  // "To Text File": the lines as shown.
  void save_text_file();
  bool list_ready() const { return list_ready_; }
  gui::TControl& list() const { return control(list_id_); }

 private:
  gui::TControl* menu_bar_ = nullptr;
  bool list_ready_ = false;
  int list_id_ = kList;
};
