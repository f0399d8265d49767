// The floor sheet summary and its table.
#include "zf_sheet_onpage.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "floor/takeoff/onpage_table.h"
#include "floor/takeoff/report_columns.h"

const char* const kSheetingTypes = "insert,lwpolyline,line,hatch";

namespace {

std::string quoted(const std::string& record, int a, int b, int c) {
  return "\"" + report_field(record, a) + "\" \"" + report_field(record, b) + "\" \"" + report_field(record, c) + "\"";
}

}  // namespace

zf_sheet_onpage::~zf_sheet_onpage() {
  if (owns_selection) free_selection(floor_selection);
}

void zf_sheet_onpage::run_jof() {
  {
    zf_sheet_onpage onpage;
    onpage.make_table();
  }
  sds_redraw(nullptr, 1);
}

int zf_sheet_onpage::select_sheeting() {
  const int status =
      select_report_entities(kSheetingTypes, "fsheet_type,floor_edge",
                             "\nSelect Floor for Onpage Report or Return for Global Selection...", floor_selection);
  owns_selection = status == RTNORM;
  return status;
}

void zf_sheet_onpage::make_table() {
  if (const int status = select_sheeting(); status != RTNORM)
    return fail_selection(status, "\nNo floor sheets or edge formers were found: no sheet summary was drawn...\n");
  count(true);
  append_totals();
  draw_table();
}

void zf_sheet_onpage::collect_report_lines(std::vector<std::string>& lines, const sds_name selection) {
  zf_sheet_onpage onpage;
  onpage.floor_selection[0] = selection[0];
  onpage.floor_selection[1] = selection[1];
  onpage.count(false);
  onpage.append_totals();
  lines = onpage.sheet_lines;
  lines.insert(lines.end(), onpage.edge_lines.begin(), onpage.edge_lines.end());
  lines.insert(lines.end(), onpage.glue_lines.begin(), onpage.glue_lines.end());
  lines.insert(lines.end(), onpage.screw_lines.begin(), onpage.screw_lines.end());
}

void zf_sheet_onpage::count(bool with_edges) {
  auto widen = [&](const std::string& text) {
    widest_description = std::max(widest_description, static_cast<int>(text.size()));
  };
  const long n = selection_count(floor_selection);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(floor_selection, i, ent) != RTNORM) continue;
    std::string sheet, quantities, edge, length;
    if (get_xdata_text(ent, sheet, 1000, "fsheet_type")) {
      get_xdata_text(ent, quantities, 1000, "fsheet_qty");
      tally_amount(sheet_lines, quoted(sheet, 8, 13, 22) + " " + report_field(quantities, 1),
                   text_to_real(report_field(quantities, 0)), sheet_quantities_);
      widen(report_field(sheet, 8));
      if (report_field(sheet, 15) != "NONE") {
        tally_amount(screw_lines, quoted(sheet, 15, 16, 23) + " " + report_field(sheet, 17),
                     text_to_real(report_field(quantities, 2)), screw_quantities_);
        widen(report_field(sheet, 15));
      }
      if (report_field(sheet, 18) != "NONE") {
        tally_amount(glue_lines, quoted(sheet, 18, 19, 24) + " 1", text_to_real(report_field(quantities, 3)),
                     glue_quantities_);
        widen(report_field(sheet, 18));
      }
    }
    if (with_edges && get_xdata_text(ent, edge, 1000, "floor_edge")) {
      get_xdata_text(ent, length, 1000, "edge_length");
      tally_amount(edge_lines,
                   "\"" + report_field(edge, 1) + "\" \"" + report_field(edge, 2) + "\" mm " +
                       format_real(text_to_real(length), 2, 0),
                   1, edge_counts_);
      widen(report_field(edge, 1));
    }
  }
}

void zf_sheet_onpage::append_totals() {
  total_and_sort(sheet_lines, sheet_quantities_);
  total_and_sort(glue_lines, glue_quantities_);
  total_and_sort(edge_lines, edge_counts_);
  append_counts_to_texts(screw_lines, screw_quantities_);
  for (std::string& line : screw_lines) {
    const double screws = text_to_real(report_field(line, 4)), per_pack = text_to_real(report_field(line, 3));
    double packed = screws;
    // Screws without a pack size are counted as they are.
    if (per_pack > 0) round_up_to_multiple(screws, per_pack, packed);
    line = "\"" + report_field(line, 0) + "\" \"" + report_field(line, 1) + "\" \"" + report_field(line, 2) + "\" 1 " +
           format_real(packed, 2, 0);
  }
  std::sort(screw_lines.begin(), screw_lines.end());
}

void zf_sheet_onpage::draw_table() {
  const std::size_t rows = sheet_lines.size() + edge_lines.size() + screw_lines.size() + glue_lines.size();
  if (rows == 0) return;
  sds_point at;
  std::string alignment;
  if (ask_table_location("JOF align", at, alignment) != RTNORM) return;
  double h = 1;
  get_sysvar_real("DIMTXT", h);
  const double w = std::max(widest_description, 25);
  onpage_table table(h, {{w, false}, {5, true}, {6, true}}, static_cast<int>(rows), at, alignment);
  table.draw_frame("Floor Sheet Summary");
  int row = 0;
  auto rows_of = [&](const std::vector<std::string>& lines, bool with_length) {
    for (const std::string& line : lines) {
      table.text(0, row, report_field(line, 0));
      table.text(1, row, report_field(line, 4));
      if (with_length && report_field(line, 3) != "0") table.text(2, row, report_field(line, 3));
      ++row;
    }
  };
  rows_of(sheet_lines, true);
  rows_of(edge_lines, true);
  rows_of(screw_lines, false);
  rows_of(glue_lines, false);
  table.group();
}
