// The floor sheet summary and its table.
#include "zf_sheet_onpage.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "floor/library/record_fields.h"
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
    const std::string entity = describe_entity(ent, "the floor sheet");
    const kept_record sheet_record = read_kept_record(ent, "fsheet_type", entity, record_need::optional);
    if (sheet_record.present) {
      const std::string& sheet = sheet_record.text;
      // A sheet drawn without its quantities counts none; a quantities record it has is read whole.
      const kept_record quantities = read_kept_record(ent, "fsheet_qty", entity, record_need::optional);
      auto quantity = [&](int n, const char* name) {
        return quantities.present ? quantities.number(n, name, kNotNegative) : 0.0;
      };
      // The length (a deck's run, 0 for sheets) joins the line as it stands, read whole first.
      quantity(1, "length");
      tally_amount(sheet_lines, quoted(sheet, 8, 13, 22) + " " + report_field(quantities.text, 1),
                   quantity(0, "sheet count"), sheet_quantities_);
      widen(report_field(sheet, 8));
      if (report_field(sheet, 15) != "NONE") {
        // The pack size joins the line's text, from which the packs are counted at the end.
        sheet_record.number(sheet_field::screws_per_pack, "screws per pack", kNotNegative);
        tally_amount(screw_lines, quoted(sheet, 15, 16, 23) + " " + report_field(sheet, 17), quantity(2, "screw count"),
                     screw_quantities_);
        widen(report_field(sheet, 15));
      }
      if (report_field(sheet, 18) != "NONE") {
        tally_amount(glue_lines, quoted(sheet, 18, 19, 24) + " 1", quantity(3, "adhesive count"), glue_quantities_);
        widen(report_field(sheet, 18));
      }
    }
    if (!with_edges) continue;
    const std::string edge_entity = describe_entity(ent, "the edge former");
    const kept_record edge = read_kept_record(ent, "floor_edge", edge_entity, record_need::optional);
    if (edge.present) {
      const double length = read_kept_number(ent, "edge_length", edge_entity, record_need::optional, kNotNegative);
      tally_amount(edge_lines,
                   "\"" + report_field(edge.text, 1) + "\" \"" + report_field(edge.text, 2) + "\" mm " +
                       format_real(length, 2, 0),
                   1, edge_counts_);
      widen(report_field(edge.text, 1));
    }
  }
}

void zf_sheet_onpage::append_totals() {
  total_and_sort(sheet_lines, sheet_quantities_);
  total_and_sort(glue_lines, glue_quantities_);
  total_and_sort(edge_lines, edge_counts_);
  append_counts_to_texts(screw_lines, screw_quantities_);
  for (std::string& line : screw_lines) {
    // Both were written by the count above: the pack size read whole there, the total formatted.
    const double screws = number_or_refuse(report_field(line, 4), "the floor sheet summary", "screw total");
    const double per_pack = number_or_refuse(report_field(line, 3), "the floor sheet summary", "screws per pack");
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
