// The post summary table.
#include "zf_onpage_post.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/reports/report_helpers.h"

void zf_onpage_post::run_pop() {
  {
    zf_onpage_post table;
    table.draw_table();
  }
  sds_redraw(nullptr, 1);
}

void zf_onpage_post::draw_table() {
  if (select_items("trace,circle", "panel post") != RTNORM) return;
  if (pick_location(prompt_group::onpage) != RTNORM) return;
  read_units();
  collect_rows();
  // The key is the post's size, which collect_rows read whole.
  write_grid("%%uPost Summary", [](const std::string& key) {
    return "P" + format_real(number_or_refuse(key, "the post summary", "post size"), 2, 0);
  });
  group_created();
}

void zf_onpage_post::collect_rows() {
  for (long i = 0; i < item_count_; ++i) {
    sds_name ent;
    sds_ssname(items_, i, ent);
    const std::string post = report_helpers::kept_text(ent, "panel post", "the post");
    if (post.empty() || !(report_helpers::value(post, 9) > 0)) continue;
    rows_.push_back(pad_with_zeros(report_helpers::field(post, 9), 5) + "  " + quoted(report_helpers::field(post, 4)) +
                    " " + report_helpers::field(post, 8));
  }
  sort_string_array(rows_);
}

void zf_onpage_post::size_columns(const std::vector<std::string>& rows, int lunits, double& col2, double& col3) {
  std::size_t longest = lunits == 2 ? 22 : 17;
  for (const std::string& row : rows) longest = std::max(longest, report_helpers::field(row, 1).size());
  col2 = static_cast<double>(longest);
  col3 = lunits == 2 ? 6.7 : 11.7;
}

void zf_onpage_post::write_grid(const std::string& title, std::string (*label)(const std::string&)) {
  double col2 = 0, col3 = 0;
  size_columns(rows_, lunits_, col2, col3);
  const double c1 = 5.4 * th_, c2 = col2 * th_, c3 = col3 * th_;
  row_height_ = 1.666 * th_;
  margin_ = th_ / 1.8;
  draw_frame(c1 + c2 + c3, rows_.size(), true, c1, c2, title);
  for (const std::string& row : rows_) {
    add_left(0, label(report_helpers::field(row, 0)));
    add_left(c1, report_helpers::field(row, 1));
    add_right(c1 + c2 + c3, format_length_text(report_helpers::field(row, 2), lunits_, luprec_));
    next_row();
  }
}
