// The floor framing report window.
#include "zj_report.h"

#include "common/module_frame.h"
#include "common/printing/listing_print.h"
#include "host/sds.h"

using section = report_section;

zj_report::zj_report() : text_report_dialog("zj_report", 339, 185) {
  gui::TControl& exports = add_menu("Export");
  add_menu_item(exports, kToText, "To Text File", [this] { save_text_file(); });
  add_menu_item(exports, kToCsv, "To CSV File", [this] { save_csv_file(); });
  add_menu_item(exports, kAddToProject, "Add to Project", nullptr, true);
  add_bar_item(kPrint, "Print", [this] { print_report_lines(lines()); });
  gui::TControl& views = add_menu("View");
  add_menu_item(views, kMaterialsOnly, "Materials Only", [this] {
    set_view("100000", {section::materials_usage, section::materials_summary, section::sheeting});
  });
  add_menu_item(views, kPartsOnly, "Parts Only", [this] { set_view("010000", {section::brackets}); });
  add_menu_item(views, kFloorSheeting, "Floor Sheeting", [this] { set_view("001000", {section::sheeting}); });
  add_menu_item(views, kSummaryOnly, "Summary Only", [this] {
    set_view("011100", {section::materials_summary, section::brackets, section::sheeting});
  });
  add_separator(views);
  add_menu_item(views, kCompleteReport, "Complete Report", [this] {
    set_view("111100", {section::materials_usage, section::materials_summary, section::brackets, section::sheeting});
  });
  add_separator(views);
  add_menu_item(views, kPurlinPunchings, "Purlin Punchings", [this] { set_view("000010", {section::punchings}); });
  add_separator(views);
  add_bar_item(kExit, "Exit", [this] { EndDialog(kOk); });
}

bool zj_report::OnInitDialog() {
  module_dialog::OnInitDialog();
  set_lines(floor_report::listing(data, report_type, floor_report::kOpeningOrder));
  return true;
}

void zj_report::set_view(const std::string& type, const std::vector<report_section>& order) {
  report_type = type;
  floor_report::save_report_type(type);
  set_lines(floor_report::listing(data, report_type, order));
}

void zj_report::save_csv_file() {
  const std::string path = ask_report_file("csv");
  if (!path.empty()) save_report_file(path, floor_report::csv_lines(data));
}

void zj_report::run_jlr() {
  sds_name floor = {0, 0};
  const int status = floor_report::select_floor(floor);
  if (status != RTNORM) {
    if (status != RTCAN) sds_prompt("\nNo floor members were found: there is no floor framing to report...\n");
    fail_command();
    return;
  }
  {
    auto report = gui::CreateForm<zj_report>();
    report->report_type = floor_report::load_report_type();
    // A record refused while collecting fails the command; the selection is freed all the same.
    try {
      report->data = floor_report::collect(floor);
    } catch (...) {
      sds_ssfree(floor);
      throw;
    }
    report->DoModal();
  }
  sds_ssfree(floor);
}
