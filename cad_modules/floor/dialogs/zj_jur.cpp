// The joist material usage report window.
#include "zj_jur.h"

#include "common/module_frame.h"
#include "common/printing/listing_print.h"
#include "common/records/job_data.h"
#include "host/sds.h"

zj_jur::zj_jur() : text_report_dialog("zj_jur", 339, 185) {
  gui::TControl& exports = add_menu("Export");
  add_menu_item(exports, kToText, "To Text File", [this] { save_text_file(); });
  add_menu_item(exports, kToCsv, "To CSV File", [this] { save_csv_file(); });
  add_bar_item(kPrint, "Print", [this] { print_report_lines(lines()); });
  gui::TControl& views = add_menu("View");
  add_menu_item(views, kByMaterials, "By Materials", [this] { set_view("ByMaterial"); });
  add_menu_item(views, kByJoist, "By Joist", [this] { set_view("ByJoist"); });
  add_menu_item(views, kSummaryOnly, "Summary Only", [this] { set_view("BySummary"); });
  add_bar_item(kExit, "Exit", [this] { EndDialog(kOk); });
}

bool zj_jur::OnInitDialog() {
  module_dialog::OnInitDialog();
  set_lines(usage.listing(view, job_details));
  return true;
}

void zj_jur::set_view(const std::string& chosen) {
  view = chosen;
  joist_usage::save_view(view);
  set_lines(usage.listing(view, job_details));
}

void zj_jur::save_csv_file() {
  const std::string path = ask_report_file("csv");
  if (path.empty() || !save_report_file(path, usage.csv_lines())) return;
  sds_alert("CSV File Created and Complete...");
}

void zj_jur::run_jur() {
  sds_name selected = {0, 0};
  const int status = joist_usage::select_joists(selected);
  if (status != RTNORM) {
    if (status != RTCAN)
      sds_prompt("\nNo webbed joist chords, webs or parts were found: there is no joist usage to report...\n");
    fail_command();
    return;
  }
  auto report = gui::CreateForm<zj_jur>();
  // A record refused while collecting fails the command; the selection is freed all the same.
  try {
    report->usage.collect(selected);
  } catch (...) {
    sds_ssfree(selected);
    throw;
  }
  sds_ssfree(selected);
  report->view = joist_usage::load_view();
  report->job_details = build_job_details();
  report->DoModal();
}
