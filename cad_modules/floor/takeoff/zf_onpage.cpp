// The floor member summary and its table.
#include "zf_onpage.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "floor/takeoff/onpage_table.h"
#include "floor/takeoff/report_columns.h"

namespace {

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The deduction of the member's use: the last of end, side and internal bearer and joist it has.
double usage_deduction(const sds_name ent, const std::string& record) {
  double deduction = 0;
  const std::pair<const char*, int> kUses[] = {
      {"zf_ebearer", 5}, {"zf_sbearer", 6}, {"zf_ibearer", 7}, {"zf_joist", 8}};
  for (const auto& [app, f] : kUses)
    if (has_xdata(ent, app)) deduction = report_number(record, f);
  return deduction;
}

// A sort key as shown: the text after its first character without the zeros it was padded with
// ("J0012" shows 12, "0000003000" 3000); a label that is no number keeps its text.
std::string unpadded(const std::string& key) {
  const std::string rest = key.size() > 1 ? key.substr(1) : "";
  const std::size_t first = rest.find_first_not_of('0');
  return first == std::string::npos ? "0" : rest.substr(first);
}

}  // namespace

zf_onpage::zf_onpage() { get_sysvar_real("DIMTXT", text_height); }

zf_onpage::~zf_onpage() {
  if (owns_selection) free_selection(floor_selection);
}

void zf_onpage::run_jos() {
  {
    zf_onpage onpage;
    onpage.make_table();
  }
  sds_redraw(nullptr, 1);
}

int zf_onpage::select_members() {
  const int status = select_report_entities(
      "trace", "zf_member", "\nSelect Floor for Onpage Report or Return for Global Selection...", floor_selection);
  owns_selection = status == RTNORM;
  return status;
}

void zf_onpage::make_table() {
  if (const int status = select_members(); status != RTNORM)
    return fail_selection(status, "\nNo floor members were found: no member summary was drawn...\n");
  sds_point at;
  std::string alignment;
  if (ask_table_location("JOS align", at, alignment) != RTNORM) return;
  collect_lines();
  draw(at, alignment);
}

void zf_onpage::collect_lines() {
  count_members();
  append_counts();
  tidy_lines();
  summarise_members();
}

void zf_onpage::count_members() {
  total_weight = 0;
  member_lines.clear();
  counts_.clear();
  const long n = selection_count(floor_selection);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    std::string type;
    if (sds_ssname(floor_selection, i, ent) != RTNORM || get_entity_string(ent, type, 0) != RTNORM || type != "TRACE")
      continue;
    const std::string entity = describe_entity(ent, "the floor member");
    std::string record = read_kept_record(ent, "zf_member", entity, record_need::optional).text;
    if (report_field(record, 19) != "ENDMV") continue;
    record.erase(std::remove_if(record.begin(), record.end(), [](char c) { return c == '(' || c == ')'; }),
                 record.end());
    double count = 1;
    if (report_field(record, 20).size() < 2) record += " Unknown";
    if (record.find("Angle Double") != std::string::npos) {
      replace_all(record, "Double ", "");
      count = 2;
    }
    const kept_record kept_label = read_kept_record(ent, "zf_label", entity, record_need::optional);
    const std::string label = kept_label.present ? kept_label.text : "?1";
    const std::string label_key = label.substr(0, 1) + pad_with_zeros(label.size() > 1 ? label.substr(1) : "", 4);
    const double cut = get_member_length(ent) - usage_deduction(ent, record);
    const std::string length_key = pad_with_zeros(format_real(cut, 2, 0), 10);
    // The weight of the member entity, once even when it stands for two.
    total_weight += std::max(0.0, number_or_refuse(format_real(cut, 2, 0), entity, "cut length")) *
                    report_number(record, 15) * 0.001;
    tally_amount(member_lines, record + " " + label_key + " " + length_key, count, counts_);
  }
}

void zf_onpage::append_counts() {
  append_counts_to_texts(member_lines, counts_);
  std::sort(member_lines.begin(), member_lines.end());
}

void zf_onpage::tidy_lines() {
  for (std::string& line : member_lines) {
    widest_name = std::max(widest_name, static_cast<int>(report_field(line, 1).size()));
    const std::string label_key = report_field(line, 21), length_key = report_field(line, 22);
    replace_all(line, label_key, label_key.substr(0, 1) + unpadded(label_key));
    replace_all(line, length_key, unpadded(length_key));
  }
}

void zf_onpage::summarise_members() {
  std::vector<std::string> names, parts;
  std::vector<double> lengths, quantities, weights;
  for (const std::string& line : member_lines) {
    const double length = report_number(line, 22), quantity = report_number(line, 23);
    const std::string name = report_field(line, 1);
    const int at = find_string_in_array(names, name);
    const double weight = length * quantity * report_number(line, 15) * 0.001;
    if (at == 9999) {
      names.push_back(name);
      parts.push_back(report_field(line, 14));
      lengths.push_back(length * quantity);
      quantities.push_back(quantity);
      weights.push_back(weight);
    } else {
      const auto k = static_cast<std::size_t>(at);
      lengths[k] += length * quantity;
      quantities[k] += quantity;
      weights[k] += weight;
    }
  }
  summary_lines.clear();
  for (std::size_t k = 0; k < names.size(); ++k)
    summary_lines.push_back("\"" + names[k] + "\" " + parts[k] + " " + format_real(lengths[k], 2, 0) + " " +
                            format_real(quantities[k], 2, 0) + " " + format_real(weights[k], 2, 3));
}

void zf_onpage::draw(const sds_point at, const std::string& alignment) {
  const double w = std::max(widest_name, 15);
  const int n = static_cast<int>(member_lines.size());
  onpage_table table(text_height, {{5, false}, {w, false}, {8, true}, {5, true}}, n, at, alignment);
  table.draw_frame("Floor Member Summary");
  for (int row = 0; row < n; ++row) {
    const std::string& line = member_lines[static_cast<std::size_t>(row)];
    const std::string label = report_field(line, 21);
    if (label.compare(0, 1, "?") != 0) table.text(0, row, label);
    table.text(1, row, report_field(line, 1));
    table.text(2, row, report_field(line, 22));
    table.text(3, row, report_field(line, 23));
  }
  table.text(0, n, "Total Member Weight (kg)");
  table.text(3, n, format_real(total_weight, 2, 0));
  table.group();
}
