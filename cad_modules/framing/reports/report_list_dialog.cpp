// The tabbed report list of the module's report dialogs.
#include "report_list_dialog.h"

#include "framing/dialogs/dialog_units.h"
#include "gui/Cursors.h"

using gui::TControlKind;

report_list_dialog::report_list_dialog(std::string name, int width, int height, int list_height, int list_margin)
    : zf_dialog(std::move(name)), list_margin_(list_margin) {
  SetCaption("Zelt Series Software");
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetBorderStyle(gui::TBorderStyle::bsSizeable);
  SetClientSize(dlu_x(width), dlu_y(height + kMenuBarDlu));
  place(add_control(TControlKind::TabControl, kTabs), 7, 7 + kMenuBarDlu, width - 14, 17);
  place(add_control(TControlKind::ListView, kList), 7, 24 + kMenuBarDlu, width - 14, list_height)
      .SetViewStyle(gui::TViewStyle::vsReport);
  control(kTabs).OnChange = [this](gui::TControl&) { show_tab(); };
  control(kTabs).OnClick = [this](gui::TControl&) { show_tab(); };
  OnResize = [this](gui::TControl&) { on_size(ClientWidth(), ClientHeight()); };
}

int report_list_dialog::current_tab() const { return control(kTabs).ActivePageIndex(); }

void report_list_dialog::show_tab() {
  gui::TScreenCursorScope wait(gui::crHourGlass);
  fill_tab(current_tab());
}

void report_list_dialog::on_size(int cx, int cy) {
  if (!sized_once_) {
    sized_once_ = true;
    return;
  }
  gui::TControl& list = table();
  list.SetBounds(list.Left(), list.Top(), cx - 25, cy - list.Top() - list_margin_);
  gui::TControl& tabs = control(kTabs);
  tabs.SetBounds(tabs.Left(), tabs.Top(), cx - 25, tabs.Height());
  place_after_resize(cx, cy);
  show_tab();
}

void report_list_dialog::add_tab(const std::string& caption) {
  gui::TControl& tabs = control(kTabs);
  tabs.AddItem(caption);
  if (tabs.ActivePageIndex() >= 0) return;
  // The first tab is chosen without filling a table: the report has no data yet.
  auto on_change = std::move(tabs.OnChange);
  tabs.OnChange = nullptr;
  tabs.SetActivePageIndex(0);
  tabs.OnChange = std::move(on_change);
}

gui::TControl& report_list_dialog::add_menu(const std::string& caption) {
  if (!menu_bar_) menu_bar_ = &add_control(TControlKind::MainMenu, -1);
  return add_control(TControlKind::MenuItem, -1, caption, menu_bar_);
}

void report_list_dialog::add_menu_item(gui::TControl& popup, int id, const std::string& caption,
                                       std::function<void()> run) {
  add_control(TControlKind::MenuItem, id, caption, &popup);
  on_user(id, notification::clicked, std::move(run));
}

int report_list_dialog::start_table() {
  gui::TControl& list = table();
  list.ClearItems();
  for (int i = 0; i < 12; ++i) list.DeleteColumn(0);
  return list.Width() - 20;
}

void report_list_dialog::add_column(const std::string& heading, int width, bool right_aligned) {
  table().AddColumn(heading, width, right_aligned ? gui::TAlignment::taRightJustify : gui::TAlignment::taLeftJustify);
}

void report_list_dialog::add_rows(int n) {
  gui::TControl& list = table();
  for (int i = 0; i < n; ++i) list.AddListItem({});
}

void report_list_dialog::set_cell(int row, int column, const std::string& text) {
  gui::TControl& list = table();
  if (row < 0 || row >= list.ItemCount() || column < 0) return;
  gui::TItem& item = list.Item(row);
  if (column == 0) {
    item.Caption = text;
  } else {
    if (static_cast<int>(item.SubItems.size()) < column) item.SubItems.resize(static_cast<std::size_t>(column));
    item.SubItems[static_cast<std::size_t>(column - 1)] = text;
  }
  list.ItemChanged(row);
}
