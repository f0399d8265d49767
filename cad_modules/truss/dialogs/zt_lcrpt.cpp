// The portal-frame building's material report.
#include "zt_lcrpt.h"

#include "truss/portal/lch_records.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/files/report_line_files.h"
#include "common/printing/listing_print.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "dialog_helpers.h"
#include "host/sds.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

namespace {

// The first text of the entity's first application whose name begins "lchm_" (the member's own,
// attached before its id and quantity).
std::string member_record(const sds_name ent) {
  sds_resbuf* apps = sds_buildlist(RTSTR, "lchm_*", 0);
  sds_resbuf* data = sds_entgetx(ent, apps);
  sds_relrb(apps);
  std::string record;
  bool in_app = false;
  for (const sds_resbuf* rb = data; rb; rb = rb->rbnext) {
    if (rb->restype == 1001) {
      if (in_app) break;
      in_app = starts_with(rb->resval.rstring ? rb->resval.rstring : "", "lchm_");
    } else if (in_app && rb->restype == 1000) {
      record = rb->resval.rstring ? rb->resval.rstring : "";
      break;
    }
  }
  if (data) sds_relrb(data);
  return record;
}

// A number the entity keeps, 0 when it keeps none; one that is no number or is given twice is
// refused naming the entity.
double xdata_number(const sds_name ent, const char* app) {
  return read_kept_number(ent, app, describe_entity(ent, "the panel member"), record_need::optional);
}

std::string xdata_text(const sds_name ent, const char* app) {
  return truss_dialogs::kept_text(ent, app, "the panel member");
}

// A field with commas or quotes in the CSV file; a blank read back from an empty field is empty.
std::string csv(const std::string& record, int n) {
  const std::string f = record_field(record, "member", "the load case report", n, "f");
  return csv_field(f == " " ? std::string() : f);
}

// The text fitted so that a blank and the value still end at the column.
std::string fitted(std::string line, std::string text, const std::string& value, int column) {
  const int room = column - static_cast<int>(line.size()) - 1 - static_cast<int>(value.size());
  if (static_cast<int>(text.size()) > room) text.resize(static_cast<std::size_t>(std::max(room, 0)));
  line += text;
  return append_right_aligned(line, value, column);
}

}  // namespace

zt_lcrpt::zt_lcrpt() : text_report_dialog("zt_lcrpt", 339, 185) {
  gui::TControl& exports = add_menu("Export");
  add_menu_item(exports, kToText, "To Text File", [this] { save_text_file(); });
  add_menu_item(exports, kToCsv, "To CSV File", [this] {
    const std::string path = ask_report_file("csv");
    if (!path.empty()) save_report_file(path, csv_lines());
  });
  add_menu_item(exports, kAddToProject, "Add to Project", nullptr, true);
  add_bar_item(kPrint, "Print", [this] { print_report_lines(lines()); });
  add_bar_item(kExit, "Exit", [this] { EndDialog(kOk); });
}

std::vector<std::string> zt_lcrpt::merge(const std::vector<std::string>& lines, const std::vector<double>& counts) {
  std::vector<std::string> texts;
  std::vector<double> totals;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::size_t at = 0;
    while (at < texts.size() && !same_text(texts[at], lines[i])) ++at;
    if (at == texts.size()) {
      texts.push_back(lines[i]);
      totals.push_back(counts[i]);
    } else {
      totals[at] += counts[i];
    }
  }
  std::vector<std::string> out;
  for (std::size_t i = 0; i < texts.size(); ++i) out.push_back(texts[i] + " " + format_real(totals[i], 2, 0));
  return out;
}

void zt_lcrpt::collect() {
  std::vector<std::string> lines;
  std::vector<double> counts;
  owned_selection members;
  members.select("x", "lwpolyline,circle", "lchm_*");
  for (long i = 0; i < members.count(); ++i) {
    sds_name ent;
    if (!members.at(i, ent)) continue;
    const std::string record = member_record(ent);
    std::string id = xdata_text(ent, "lchm_id"), layer;
    get_entity_string(ent, layer, 8);
    if (id.empty()) id = layer.size() > 5 ? upper(layer.substr(5, 1)) : "NA";
    double t = 0;
    get_entity_real(ent, t, 39);
    // The mass per metre (field 5) read whole, refused naming the member; the RS, RC and RB
    // members weigh nothing here, and a member without a record has no mass.
    double m = 0;
    if (id != "RS" && id != "RC" && id != "RB" && !record.empty())
      m = kept_record_of(record, "lchm", describe_entity(ent, "the panel member"))
              .number(5, "mass per metre", kNotNegative);
    const double w = m * t * 0.001;
    std::string description = record_field(record, "member", "the load case report", 1, "description");
    std::replace(description.begin(), description.end(), '"', '\'');
    lines.push_back(id + " \"" + description + "\" " + format_real(t, 2, 0) + " " + format_real(w, 2, 3));
    counts.push_back(std::max(xdata_number(ent, "lchm_qty"), 1.0));
  }
  member_lines = merge(lines, counts);
  std::sort(member_lines.begin(), member_lines.end());

  lines.clear();
  counts.clear();
  owned_selection parts, screws;
  parts.select("x", "lwpolyline,circle", "lch_part");
  for (long i = 0; i < parts.count(); ++i) {
    sds_name ent;
    if (!parts.at(i, ent)) continue;
    lines.push_back("\"" + xdata_text(ent, "lch_part") + "\"");
    counts.push_back(1);
  }
  screws.select("x", "lwpolyline,circle", "lch_screw");
  for (long i = 0; i < screws.count(); ++i) {
    sds_name ent;
    if (!screws.at(i, ent)) continue;
    lines.push_back("\"" + xdata_text(ent, "lch_screw") + "\"");
    counts.push_back(std::max(xdata_number(ent, "lch_sqty"), 1.0));
  }
  part_lines = merge(lines, counts);
  std::sort(part_lines.begin(), part_lines.end());
}

std::vector<std::string> zt_lcrpt::report(const std::string& details) const {
  auto header = [&](const char* label, int n) {
    std::string text = label;
    return pad_right(text, record_field(details, "details", "the load case report", n, "value"), 20);
  };
  std::vector<std::string> out = {"Low Cost Housing Material Report",
                                  "",
                                  lch::kNotEngineeredLines[0],
                                  lch::kNotEngineeredLines[1],
                                  "",
                                  header("Company Name", 0),
                                  header("Client Name", 1),
                                  header("Job Number", 2),
                                  header("Dwg Number", 3),
                                  header("Current Date", 4),
                                  "",
                                  "",
                                  "Material Summary :",
                                  "",
                                  "ID       Description                           Qty         Length",
                                  ""};
  double total = 0;
  for (const std::string& l : member_lines) {
    std::string id = record_field(l, line_keyword(l), "the load case report", 0, "id");
    std::string line =
        fitted(pad_right(id, "", 9), record_field(l, line_keyword(l), "the load case report", 1, "value"),
               record_field(l, line_keyword(l), "the load case report", 4, "value"), 50);
    out.push_back(append_right_aligned(line, record_field(l, line_keyword(l), "the load case report", 2, "value"), 65));
    total += number_or_refuse(record_field(l, line_keyword(l), "the load case report", 3, "value"), "the panel report",
                              "weight") *
             number_or_refuse(record_field(l, line_keyword(l), "the load case report", 4, "value"), "the panel report",
                              "quantity");
  }
  out.push_back("");
  out.push_back("Framing Material Weight = " + format_real(total, 2, 3) + "kg");
  out.push_back("");
  out.push_back("Parts Summary :");
  out.push_back("");
  out.push_back("ID       Description                                          Qty");
  out.push_back("");
  for (const std::string& l : part_lines)
    out.push_back(fitted(std::string(9, ' '), record_field(l, line_keyword(l), "the load case report", 0, "value"),
                         record_field(l, line_keyword(l), "the load case report", 1, "value"), 65));
  out.push_back("");
  return out;
}

std::vector<std::string> zt_lcrpt::csv_lines() const {
  std::vector<std::string> out;
  for (const std::string& l : member_lines)
    out.push_back(csv(l, 0) + "," + csv(l, 1) + "," + csv(l, 4) + "," + csv(l, 2) + "," + csv(l, 3) + ",");
  for (const std::string& l : part_lines) out.push_back("," + csv(l, 0) + "," + csv(l, 1) + ",,,,");
  return out;
}

bool zt_lcrpt::OnInitDialog() {
  module_dialog::OnInitDialog();
  collect();
  set_lines(report(build_job_details()));
  return true;
}

void zt_lcrpt::run() {
  auto report = gui::CreateForm<zt_lcrpt>();
  report->DoModal();
}
