// The truss layout report.
#include "truss/reports/zt_layout_report.h"

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "truss/reports/zt_onpage_access.h"
#include "truss/support/support_routines.h"

const report_dialog_layout kLayoutReportLayout = {
    "zt_layout_report", 338, 179, 1089, 7, 7, 323, 165, 10, {50, 50, 75, 50}, "TXT File Created and Complete..."};

namespace {

std::string shown_id(const std::string& record) {
  const std::string id = kept_field(record, 0, "the layout report row");
  return id == "?" ? std::string() : id;
}

// A brackets or fasteners summary: its title, the heading and one line per part.
void add_part_summary(std::vector<std::string>& out, const char* title, const std::vector<std::string>& parts) {
  out.insert(out.end(), {title, ""});
  std::string heading = std::string(15, ' ') + "Part";
  out.push_back(append_right_aligned(heading, "Qty", 45));
  out.push_back("");
  for (const std::string& p : parts) {
    std::string line = std::string(15, ' ') + kept_field(p, 0, "the layout report row");
    out.push_back(append_right_aligned(line, kept_field(p, 1, "the layout report row"), 45));
  }
  out.push_back("");
}

}  // namespace

zt_layout_report::zt_layout_report() : report_dialog(kLayoutReportLayout) {
  gui::TControl& exports = add_menu("Export");
  add_menu_item(exports, kTextFile, "To Text File", [this] { save_text(); });
  add_menu_item(exports, kToCsv, "To CSV File", [this] { save_csv(); });
  add_bar_item(kPrint, "Print", [this] { print_report(); });
  gui::TControl& options = add_menu("Options");
  add_menu_item(options, kReselect, "Re Select Items", [this] { reselect(); });
  add_menu_item(options, -1, "-", nullptr);
  add_menu_item(options, kComponents, "Show/Hide Components", [this] { toggle_visibility(0); });
  add_menu_item(options, kBrackets, "Show/Hide Brackets", [this] { toggle_visibility(1); });
  add_menu_item(options, kFasteners, "Show/Hide Fasteners", [this] { toggle_visibility(2); });
  add_bar_item(kExit, "Exit", [this] { end_report_dialog(); });
}

void zt_layout_report::run_tlr() {
  zt_layout_report report;
  report.run();
}

void zt_layout_report::run() {
  // "Re Select Items" closes the dialog and starts the command again after the options.
  do {
    run_again = false;
    visibility = "111";
    std::string stored;
    if (read_setting("Zelttruss", "zt_layout_report", stored) == 1) visibility = stored;
    zt_onpage_access take_off;
    if (take_off.collect_for_layout(rows, brackets, fasteners) == 1) {
      show_dialog();
    } else {
      sds_prompt(
          "\nSorry...No accessories to list: no truss, support line, roof line or eave picked gives a row under the "
          "options chosen and the system's accessory records...\n");
      fail_command();
    }
    take_off.release();
    if (run_again) take_off.options_dialog();
  } while (run_again);
}

void zt_layout_report::show_dialog() {
  auto dialog = gui::CreateForm<zt_layout_report>();
  dialog->rows = rows;
  dialog->brackets = brackets;
  dialog->fasteners = fasteners;
  dialog->visibility = visibility;
  dialog->DoModal();
  run_again = dialog->run_again;
}

bool zt_layout_report::OnInitDialog() {
  module_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  job = build_job_details();
  fill_list();
  return true;
}

void zt_layout_report::fill_list() { set_lines(list_lines()); }

std::vector<std::string> zt_layout_report::list_lines() const {
  std::vector<std::string> out = job_header("Truss Layout Accessories Summary", job, 2);
  if (shown(0)) {
    out.insert(out.end(), {"Truss Layout Members Summary", ""});
    std::string heading = "ID";
    pad_right(heading, "Part", 15);
    append_right_aligned(heading, "Qty", 45);
    append_right_aligned(heading, "Length", 55);
    out.push_back(append_right_aligned(heading, "Total", 65));
    out.push_back("");
    for (const std::string& r : rows) {
      std::string line = shown_id(r);
      pad_right(line, kept_field(r, 1, "the layout report row"), 15);
      const std::string length = kept_field(r, 3, "the layout report row"),
                        quantity = kept_field(r, 4, "the layout report row");
      append_right_aligned(line, quantity, 45);
      append_right_aligned(line, length == "1" ? std::string() : length, 55);
      out.push_back(append_right_aligned(
          line,
          format_real(
              field_or_unset(r, 3, "the layout row " + kept_field(r, 0, "the layout report row"), "length") *
                  field_or_unset(r, 4, "the layout row " + kept_field(r, 0, "the layout report row"), "quantity"),
              2, 0),
          65));
    }
    out.push_back("");
  }
  if (shown(1)) add_part_summary(out, "Truss Layout Brackets Summary", brackets);
  if (shown(2)) add_part_summary(out, "Truss Layout Fastener Summary", fasteners);
  return out;
}

void zt_layout_report::toggle_visibility(int position) {
  const std::size_t at = static_cast<std::size_t>(position);
  if (at < visibility.size()) visibility[at] = visibility[at] == '1' ? '0' : '1';
  write_setting("Zelttruss", "zt_layout_report", visibility);
  fill_list();
}

void zt_layout_report::reselect() {
  run_again = true;
  EndDialog(kOk);
}

std::vector<std::string> zt_layout_report::csv_lines() const {
  std::vector<std::string> out;
  for (const std::string& r : rows)
    out.push_back(shown_id(r) + "," + kept_field(r, 1, "the layout report row") + "," +
                  kept_field(r, 4, "the layout report row") + "," + kept_field(r, 3, "the layout report row"));
  for (const auto* list : {&brackets, &fasteners})
    for (const std::string& p : *list)
      out.push_back("," + kept_field(p, 0, "the layout report row") + "," + kept_field(p, 1, "the layout report row") +
                    ",");
  return out;
}

void zt_layout_report::save_csv() { write_report_file("csv", csv_lines(), "CSV File Created and Complete..."); }
