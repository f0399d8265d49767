// The report dialogs' shared shape: a menu bar, a strip of tabs (control 1124) over one report
// list (control 1089), and tables built afresh for the chosen tab. Each table starts alike: its
// rows and up to twelve old columns are deleted and the usable width W is the list's width less
// 20 pixels, from which the report sizes its columns. Clicking a tab (also the one already
// chosen) fills its table; a size message after the first (sent while the dialog is made)
// stretches the list and the tab strip with the dialog and fills the current table again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/dialogs/zf_dialog.h"

class report_list_dialog : public zf_dialog {
 public:
  static constexpr int kTabs = 1124, kList = 1089;

  // A dialog of width x height dialog units whose list reaches list_height units down from the
  // tab strip; after a resize the list ends list_margin pixels above the client area's bottom.
  report_list_dialog(std::string name, int width, int height, int list_height, int list_margin);

  // The tab shown, -1 for none.
  int current_tab() const;
  // Fills the table of the current tab (with the wait cursor).
  void show_tab();
  // A size message: the client area's new width and height in pixels.
  void on_size(int cx, int cy);
  bool sized_once() const { return sized_once_; }

 protected:
  // Fills the table of a tab; other indexes fill nothing.
  virtual void fill_tab(int index) = 0;
  // After a resize has sized the list and the tabs, before the table is filled again.
  virtual void place_after_resize(int /*cx*/, int /*cy*/) {}

  void add_tab(const std::string& caption);
  // A popup of the menu bar, and a command item of it.
  gui::TControl& add_menu(const std::string& caption);
  void add_menu_item(gui::TControl& popup, int id, const std::string& caption, std::function<void()> run);
  // A command item on the menu bar itself.
  void add_bar_item(int id, const std::string& caption, std::function<void()> run);

  // Starts a table: deletes its rows and up to twelve columns; answers W, the usable width.
  int start_table();
  void add_column(const std::string& heading, int width, bool right_aligned);
  // n empty rows, then cells set by row and column.
  void add_rows(int n);
  void set_cell(int row, int column, const std::string& text);
  gui::TControl& table() const { return control(kList); }

 private:
  bool sized_once_ = false;
  int list_margin_;
  gui::TControl* menu_bar_ = nullptr;
};
