// The opening summary table.
#include "zf_onpage_openings.h"

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "framing/reports/report_helpers.h"

void zf_onpage_openings::run_poo() {
  {
    zf_onpage_openings table;
    table.draw_table();
  }
  sds_redraw(nullptr, 1);
}

std::string zf_onpage_openings::describe(const std::string& record, double width_mm, int lunits) {
  std::string name = report_helpers::field(record, 1);
  if (report_helpers::field(record, 5) == "1") name = "%%u" + name;
  if (report_helpers::field(record, 0) == "User") return quoted(name) + " " + quoted("  ");
  std::string width = format_real(width_mm, 2, 0), height = report_helpers::field(record, 3);
  if (lunits != 2) {
    width = format_real(width_mm / 25.4, 2, 1);
    height = format_real(report_helpers::value(record, 3) / 25.4, 2, 1);
  }
  return quoted(name) + " " + quoted(" [" + height + "h x " + width + "w]");
}

void zf_onpage_openings::draw_table() {
  read_units();
  if (select_items("trace", "panel opening") != RTNORM) return;
  if (pick_location(prompt_group::onpage) != RTNORM) return;
  collect_openings();
  row_height_ = 1.75 * th_;
  margin_ = th_ / 3;
  const double width = 34.1 * th_;
  draw_frame(width, rows_.size(), false, 0, 0, "%%uOpening Summary");
  for (const std::string& row : rows_) {
    add_left(0, report_helpers::field(row, 1));
    std::string count = "      " + report_helpers::field(row, 3);
    add_right(width, report_helpers::field(row, 2) + count.substr(count.size() - 4));
    next_row();
  }
  group_created();
}

void zf_onpage_openings::collect_openings() {
  std::vector<std::string> descriptions;
  std::vector<int> counts;
  for (long i = 0; i < item_count_; ++i) {
    sds_name ent;
    sds_ssname(items_, i, ent);
    std::string opening;
    if (!report_helpers::read_record(ent, "panel opening", "the wall member", opening)) continue;
    std::string text = describe(opening, get_member_length(ent) / factor_, lunits_);
    int k = find_string_in_array(descriptions, text);
    if (k == 9999) {
      descriptions.push_back(text);
      counts.push_back(1);
    } else {
      ++counts[k];
    }
  }
  for (std::size_t k = 0; k < descriptions.size(); ++k) {
    std::string count = format_integer(counts[k], 2, 0);
    rows_.push_back(pad_with_zeros(count, 7) + " " + descriptions[k] + " " + count);
  }
  sort_string_array(rows_);
}
