// The usage report dialog: its two ways in, its start, its tabs and its menu.
#include "zf_usage.h"

#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"

zf_usage::zf_usage() : report_list_dialog("zf_usage", 412, 206, 176, 12) {
  for (const char* name : usage_report::kTabNames) add_tab(name);
  gui::TControl& print = add_menu("Print");
  add_menu_item(print, kExportCsv, "Export to CSV", [this] { export_csv(); });
  add_menu_item(print, kPrintReport, "Print Report", [this] { print_report(); });
  // "Exit" sits on the menu bar itself, beside the "Print" popup.
  add_control(gui::TControlKind::MenuItem, kExit, "Exit", print.Parent());
  on_user(kExit, notification::clicked, [this] { EndDialog(kOk); });
}

void zf_usage::run_for_drawing() {
  sds_prompt("\nUsage Report In Progress...Please Wait...\n");
  resbuf_owner filter(
      sds_buildlist(RTDXF0, "trace,text,circle,lwpolyline", -3, 1001, "detail material,detail label,detail part", 0),
      sds_relrb);
  has_selection_ = sds_ssget("X", nullptr, nullptr, filter.get(), selection_) == RTNORM;
  if (!has_selection_) return;
  {
    zf_usage dialog;
    dialog.selection_[0] = selection_[0];
    dialog.selection_[1] = selection_[1];
    dialog.has_selection_ = true;
    dialog.data_given_ = false;
    dialog.DoModal();
    // The set belongs to this holder.
    dialog.has_selection_ = false;
  }
  sds_ssfree(selection_);
  has_selection_ = false;
}

void zf_usage::run_with_supplied_rows() {
  zf_usage dialog;
  dialog.report_.member_rows = report_.member_rows;
  dialog.report_.part_records = report_.part_records;
  dialog.data_given_ = true;
  dialog.DoModal();
}

bool zf_usage::OnInitDialog() {
  report_list_dialog::OnInitDialog();
  double factor = 1;
  get_drawing_units(factor, report_.lunits, report_.luprec);
  SetCaption(get_dialog_title());
  if (!data_given_ && has_selection_) {
    report_.read_view_labels(selection_);
    report_.collect_member_rows(selection_);
    report_.collect_part_rows(selection_);
  }
  report_.gather();
  control(kTabs).SetActivePageIndex(0);
  show_tab();
  return true;
}

void zf_usage::fill_tab(int index) {
  if (index < 0 || index > 3) return;
  const int width = start_table(), n = usage_report::tab_divisor(index), u = width / (2 * n);
  const std::vector<std::string> headings = report_.tab_headings(index);
  // Column widths in units; the last column (Cost) takes the rest.
  const std::vector<int> units =
      index == 1 || index == 2 ? std::vector<int>{2, 3, 1, 2, 2, 2} : std::vector<int>{3, 1, 2, 2, 2};
  int used = 0;
  for (std::size_t c = 0; c < headings.size(); ++c) {
    const bool right = index == 1 || index == 2 ? c >= 2 : c >= 1;
    const int w = c < units.size() ? units[c] * u : width - used;
    used += w;
    add_column(headings[c], w, right);
  }
  const usage_report::table rows = report_.tab_table(index);
  add_rows(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (!rows[r][c].empty()) set_cell(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
}
