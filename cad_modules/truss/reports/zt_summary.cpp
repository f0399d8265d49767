// The truss engineering summary.
#include "truss/reports/zt_summary.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/records/member_vocabulary.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "gui/Forms.h"
#include "host/sds.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/reports/report_helpers.h"
#include "truss/support/support_routines.h"

zt_summary::zt_summary() : report_dialog(kSummaryLayout) {
  gui::TControl& exports = add_menu("Export");
  add_menu_item(exports, kToText, "To Text File", [this] { save_text(); });
  add_menu_item(exports, kToCsv, "To CSV File", [this] { save_csv(); });
  add_menu_item(exports, kAddToProject, "Add to Project", nullptr, true);
  add_bar_item(kPrint, "Print", [this] { print_report(); });
  add_bar_item(kExit, "Exit", [this] { end_report_dialog(); });
}

void zt_summary::run() {
  zt_summary gather;
  sds_prompt("\nBuilding Report...Please Wait...");
  if (gather.select_labels() == RTNORM) gather.build_records();
  gather.add_drawn_trusses();
  if (gather.records.empty()) {
    sds_prompt("\nSorry...No labelled truss (with truss data) and no truss sheet of the truss builder were found...\n");
    fail_command();
    return;
  }
  std::sort(gather.records.begin(), gather.records.end());
  gather.job = build_job_details();
  gather.show_dialog();
  sds_prompt("\nReport Complete...");
}

void zt_summary::add_drawn_trusses() {
  std::vector<std::string> types;
  fill_member_type_names(types);
  owned_selection borders;
  if (borders.select("X", "lwpolyline", "takeoff data") != RTNORM) return;
  sds_name e;
  for (long i = 0; borders.at(i, e); ++i) {
    std::string takeoff;
    if (!truss_reports::text_kept(e, "takeoff data", takeoff)) continue;
    const kept_record r = kept_record_of(takeoff, "takeoff data", describe_entity(e, "the truss sheet border"));
    const std::string code = r.field(4, "shape"), loads = r.field(3, "loading set");
    const int found = find_string_in_array(types, code);
    const std::string description =
        found != 9999 && static_cast<std::size_t>(found) + 1 < types.size() ? types[found + 1] : code;
    // The status the sheet shows, which the analysis and the edits keep and the machine output
    // goes by; the record the border was drawn with is not kept in step. No status text: failed.
    sds_point corner = {0, 0, 0}, a, b;
    std::string shown;
    const bool read = get_entity_point(e, corner, 10) == RTNORM && find_border_holding(corner, a, b) == 1 &&
                      read_status_text(a, b, shown);
    const std::string status = read ? engineering_status_word(shown) : "Failed";
    const std::string wind =
        loads.find('-') == std::string::npos
            ? (record_field_count(loads) == 0 ? std::string() : kept_field(loads, 0, "the loading set"))
            : text_before_dash(loads);
    records.push_back(r.field(2, "label") + " \"" + description + "\" " + wind + " " + text_after_dash(loads) + " \"" +
                      status + "\"");
  }
}

int zt_summary::select_labels() { return labels_.select("X", "text", "zt_data,zt_status"); }

void zt_summary::build_records() {
  std::vector<std::string> types;
  fill_member_type_names(types);
  records.clear();
  sds_name e;
  for (long i = 0; labels_.at(i, e); ++i) {
    std::string data;
    if (!truss_reports::text_kept(e, "zt_data", data)) continue;
    sds_point at = {0, 0, 0};
    get_entity_point(e, at, 11);
    if (!data.empty() && data.front() == '(') data.erase(0, 1);
    const kept_record r = kept_record_of(data, "zt_data", describe_entity(e, "the truss label"));
    const std::string label = r.field(7, "label"), code = r.field(4, "shape");
    const std::string loads = r.field(1, "loading set");
    const int found = find_string_in_array(types, code);
    // A code not in the vocabulary shows as itself.
    const std::string description =
        found != 9999 && static_cast<std::size_t>(found) + 1 < types.size() ? types[found + 1] : code;
    // Without a dash the loads text is both the wind load and the roof type.
    const std::string wind =
        loads.find('-') == std::string::npos
            ? (record_field_count(loads) == 0 ? std::string() : kept_field(loads, 0, "the loading set"))
            : text_before_dash(loads);
    records.push_back(label + " \"" + description + "\" " + wind + " " + text_after_dash(loads) + " \"" +
                      status_at(at) + "\"");
  }
  std::sort(records.begin(), records.end());
}

std::string zt_summary::status_at(const sds_point at) const {
  sds_name e;
  for (long i = 0; labels_.at(i, e); ++i) {
    if (!has_xdata(e, "zt_status")) continue;
    sds_point p = {0, 0, 0};
    if (get_entity_point(e, p, 11) != RTNORM || sds_distance(p, at) >= 900.0) continue;
    std::string text;
    get_entity_string(e, text, 1);
    std::string status = "Failed";
    const std::size_t passed = text.find("Passed"), non = text.find("Non Structural");
    if (passed != std::string::npos && passed > 0) status = "Passed";
    if (non != std::string::npos && non > 0) status = "Non Structural";
    return status;
  }
  return "Failed";
}

void zt_summary::show_dialog() {
  auto dialog = gui::CreateForm<zt_summary>();
  dialog->records = records;
  dialog->job = job;
  dialog->DoModal();
}

bool zt_summary::OnInitDialog() {
  module_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  set_lines(table_lines());
  return true;
}

namespace {

std::string columns(std::string line, const std::string& type, const std::string& wind, const std::string& roof,
                    const std::string& status) {
  pad_right(line, type, 10);
  pad_right(line, wind, 35);
  pad_right(line, roof, 48);
  return pad_right(line, status, 60);
}

}  // namespace

std::vector<std::string> zt_summary::table_lines() const {
  std::vector<std::string> out = job_header("Truss Engineering Status", job, 2);
  out.push_back("");
  out.push_back(columns("Truss", "Truss Type", "Wind Load", "Roof Type", "Status"));
  out.push_back("");
  for (const std::string& r : records)
    out.push_back(columns(kept_field(r, 0, "the summary row"), kept_field(r, 1, "the summary row"),
                          kept_field(r, 2, "the summary row"), kept_field(r, 3, "the summary row"),
                          kept_field(r, 4, "the summary row")));
  out.push_back("");
  return out;
}

std::vector<std::string> zt_summary::csv_lines() const {
  std::vector<std::string> out;
  for (const std::string& r : records) {
    std::string line;
    for (int f = 0; f < 5; ++f) line += kept_field(r, f, "the summary row") + ",";
    out.push_back(line);
  }
  return out;
}

void zt_summary::save_csv() { write_report_file("csv", csv_lines(), nullptr); }
