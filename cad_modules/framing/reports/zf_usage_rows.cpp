// The usage report's rows: members and parts read from the detailed drawing (or supplied), their
// groupings by panel, section and usage, the section summary and the tables of the four tabs.
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/member_vocabulary.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "report_helpers.h"
#include "zf_usage.h"

namespace {

using report_helpers::field;
using report_helpers::value;

constexpr double kKilogramsPerPound = 0.4535924;

// By value: std::quoted would be the better match for a text that is not const.
std::string quoted(std::string text) { return "\"" + text + "\""; }

long selection_length(const sds_name selection) {
  long n = 0;
  if (selection) sds_sslength(selection, &n);
  return n;
}

}  // namespace

// Views and members of the drawing.

void usage_report::read_view_labels(const sds_name selection) {
  view_labels.clear();
  views.clear();
  for (int n = 1;; ++n) {
    sds_point low, high;
    sds_name view;
    if (get_view_record_extents(n, low, high, view) != RTNORM) break;
    views.add(low, high);
    std::string label = "X";
    for (long i = 0, count = selection_length(selection); i < count; ++i) {
      sds_name ent;
      sds_point p;
      std::string data;
      sds_ssname(selection, i, ent);
      if (!report_helpers::read_record(ent, "detail cdata", "the detailed member", data) ||
          get_entity_point(ent, p, 10) != RTNORM)
        continue;
      if (low[0] < p[0] && p[0] < high[0] && low[1] < p[1] && p[1] < high[1]) {
        label = field(data, 5) + field(data, 6);
        break;
      }
    }
    view_labels.push_back(label);
  }
}

std::string usage_report::panel_label_at(const sds_point p) const {
  for (std::size_t i = 0; i < views.count() && i < view_labels.size(); ++i) {
    sds_point low, high;
    views.get_segment(i, low, high);
    if (low[0] < p[0] && p[0] < high[0] && low[1] < p[1] && p[1] < high[1]) return view_labels[i];
  }
  return "??";
}

void usage_report::collect_member_rows(const sds_name selection) {
  for (long i = 0, count = selection_length(selection); i < count; ++i) {
    sds_name ent;
    sds_point p;
    std::string material;
    sds_ssname(selection, i, ent);
    if (!report_helpers::read_record(ent, "detail material", "the detailed member", material) ||
        get_entity_point(ent, p, 10) != RTNORM)
      continue;
    std::string label = panel_label_at(p);
    if (label.size() < 2) continue;
    member_rows.push_back(pad_with_zeros(label, 7) + " " + format_real(get_member_length(ent), 2, 6) + " " + label +
                          " " + material);
  }
}

void usage_report::collect_part_rows(const sds_name selection) {
  std::vector<std::string> records;
  for (long i = 0, count = selection_length(selection); i < count; ++i) {
    sds_name ent;
    std::string part;
    sds_ssname(selection, i, ent);
    if (report_helpers::read_record(ent, "detail part", "the detailed member", part)) records.push_back(part);
  }
  part_rows = part_totals(records);
  sort_string_array(part_rows);
}

std::vector<std::string> usage_report::part_totals(const std::vector<std::string>& records) {
  std::vector<std::string> keys, rows;
  std::vector<double> quantities, multiples;
  for (const std::string& record : records) {
    const std::string key = field(record, 3);
    int k = find_string_in_array(keys, key);
    if (k == 9999) {
      keys.push_back(key);
      quantities.push_back(value(record, 5));
      // A part that comes in no positive multiple is counted by ones.
      multiples.push_back(value(record, 6) > 0 ? value(record, 6) : 1);
    } else {
      quantities[k] += value(record, 5);
    }
  }
  for (std::size_t k = 0; k < keys.size(); ++k) {
    double total = 0;
    round_up_to_multiple(quantities[k], multiples[k], total);
    rows.push_back(quoted(keys[k]) + " " + format_real(total, 2, 0));
  }
  return rows;
}

// Grouping.

void usage_report::gather() {
  sort_string_array(member_rows);
  group_member_rows();
  build_material_summary();
  for (const std::string& row : part_totals(part_records)) part_rows.push_back(row);
}

void usage_report::group_member_rows() {
  by_panel.clear();
  by_material.clear();
  by_usage.clear();
  std::vector<double> panel_counts, material_counts, usage_counts;
  for (const std::string& row : member_rows) {
    const std::string rest = quoted(field(row, 10)) + " " + field(row, 1) + " " + field(row, 12);
    tally_text(by_panel, field(row, 2) + " " + rest, panel_counts);
    tally_text(by_material, rest, material_counts);
    tally_text(by_usage, field(row, 3) + " " + rest, usage_counts);
  }
  append_counts_to_texts(by_panel, panel_counts);
  append_counts_to_texts(by_material, material_counts);
  append_counts_to_texts(by_usage, usage_counts);
  sort_string_array(by_material);
  sort_string_array(by_usage);
}

void usage_report::build_material_summary() {
  summary.clear();
  std::vector<std::string> sections;
  for (const std::string& row : by_material)
    if (find_string_in_array(sections, field(row, 0)) == 9999) sections.push_back(field(row, 0));
  for (const std::string& section : sections) {
    // Rows are grouped without letter case, so the summary sums them the same way.
    double length = 0, kilograms = 0;
    for (const std::string& row : by_material) {
      if (!same_text(field(row, 0), section)) continue;
      length += value(row, 1) * value(row, 3);
      kilograms += value(row, 2) * value(row, 1) * value(row, 3) * 0.001;
    }
    summary.push_back(quoted(section) + " " + format_real(length, 2, 6) + " " + format_real(kilograms, 2, 3));
  }
}

// Texts in the drawing's units.

std::string usage_report::length_text(double millimetres) const {
  if (lunits == 2) return format_real(millimetres, 2, luprec);
  return format_real(millimetres / 25.4, lunits, luprec);
}

std::string usage_report::weight_text(double kilograms) const {
  return format_real(lunits == 2 ? kilograms : kilograms / kKilogramsPerPound, 2, 3);
}

std::string usage_report::weight_heading() const { return lunits == 2 ? "Weight (kg)" : "Weight (lbs)"; }

// Tables.

std::vector<std::string> usage_report::tab_headings(int tab) const {
  switch (tab) {
    case 0: return {"Section", "Qty", "Length", "Total", weight_heading(), "Cost"};
    case 1: return {"ID", "Section", "Qty", "Length", "Total", weight_heading(), "Cost"};
    case 2: return {"Usage", "Section", "Qty", "Length", "Total", weight_heading(), "Cost"};
    default: return {"Section", "", "", "Total", weight_heading(), "Cost"};
  }
}

usage_report::table usage_report::tab_table(int tab) const {
  if (tab == 0) return grouped_table(by_material, 0);
  if (tab == 1) return grouped_table(by_panel, 1);
  if (tab == 2) return grouped_table(by_usage, 2);
  table out;
  double length = 0, kilograms = 0;
  for (const std::string& row : summary) {
    out.push_back({field(row, 0), "", "", length_text(value(row, 1)), weight_text(value(row, 2))});
    length += value(row, 1);
    kilograms += value(row, 2);
  }
  out.push_back({"   "});
  out.push_back({"Job Summary", "", "", length_text(length), weight_text(kilograms)});
  out.push_back({""});
  out.push_back({"Parts Summary:"});
  for (const std::string& row : part_rows) out.push_back({field(row, 0), "", "", field(row, 1)});
  return out;
}

usage_report::table usage_report::grouped_table(const std::vector<std::string>& rows, int tab) const {
  // The first column of the panel and usage tables is the group; the section follows it.
  const int shift = tab == 0 ? 0 : 1, total_column = 3 + shift;
  table out;
  double length = 0, kilograms = 0;
  auto subtotal = [&](std::vector<std::string>& item) {
    item.assign(static_cast<std::size_t>(total_column + 2), "");
    item[static_cast<std::size_t>(total_column)] = length_text(length);
    item[static_cast<std::size_t>(total_column + 1)] = weight_text(kilograms);
    length = kilograms = 0;
  };
  std::string previous;
  for (const std::string& row : rows) {
    const std::string group = field(row, 0);
    if (previous.empty()) previous = group;
    if (group != previous) {
      out.emplace_back();
      subtotal(out.back());
    }
    previous = group;
    const double piece = value(row, 1 + shift), count = value(row, 3 + shift), kg_per_m = value(row, 2 + shift);
    const double total = piece * count, kg = kg_per_m * total * 0.001;
    length += total;
    kilograms += kg;
    std::vector<std::string> item;
    if (tab == 1) item.push_back(field(row, 0));
    if (tab == 2) item.push_back(" " + member_type_description(row));
    item.push_back(field(row, shift));
    item.push_back(field(row, 3 + shift));
    item.push_back(length_text(piece));
    item.push_back(length_text(total));
    item.push_back(weight_text(kg));
    out.push_back(item);
  }
  out.emplace_back();
  subtotal(out.back());
  return out;
}
