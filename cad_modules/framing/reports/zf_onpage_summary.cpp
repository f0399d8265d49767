// The wall summary table.
#include "zf_onpage_summary.h"

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "framing/reports/report_helpers.h"

namespace {

const char* const kCategories[6] = {"Load Bearing Walls", "Non Load Bearing Walls", "Structural Walls",
                                    "Support Beams",      "Support Posts",          "Ceiling Panels"};

}  // namespace

void zf_onpage_summary::run_pos() {
  {
    zf_onpage_summary table;
    table.draw_table();
  }
  sds_redraw(nullptr, 1);
}

void zf_onpage_summary::draw_table() {
  read_units();
  if (select_items("trace", "panel load,panel beam,panel post,vd_ceiling") != RTNORM) return;
  if (pick_location(prompt_group::summary) != RTNORM) return;
  collect_totals();
  row_height_ = 1.666 * th_;
  margin_ = th_ / 1.8;
  const double c1 = 22 * th_, c2 = 3.4 * th_, c3 = 8.7 * th_;
  draw_frame(34.1 * th_, rows_.size(), true, c1, c2, "%%uWall Summary");
  for (const std::string& row : rows_) {
    add_left(0, report_helpers::field(row, 0));
    // The rows were written above, each count and length a number.
    if (report_helpers::value(row, 1) > 0) add_right(c1 + c2, report_helpers::field(row, 1));
    if (report_helpers::value(row, 2) > 0)
      add_right(c1 + c2 + c3, reformat_number(report_helpers::field(row, 2), lunits_, 0));
    next_row();
  }
  group_created();
}

void zf_onpage_summary::collect_totals() {
  double counts[6] = {0}, lengths[6] = {0};
  for (long i = 0; i < item_count_; ++i) {
    sds_name ent;
    sds_ssname(items_, i, ent);
    std::string load, beam;
    int category = -1;
    if (report_helpers::read_record(ent, "panel load", "the wall member", load)) {
      std::string wall_class = report_helpers::field(load, 1);
      if (wall_class == "L") category = 0;
      if (wall_class == "N") category = 1;
      if (wall_class == "S") category = 2;
    }
    double length = get_member_length(ent);
    if (report_helpers::read_record(ent, "panel beam", "the wall member", beam)) {
      category = 3;
      length += -report_helpers::value(beam, 4) + report_helpers::value(beam, 12) + report_helpers::value(beam, 13);
    }
    if (has_xdata(ent, "panel post")) category = 4;
    if (has_xdata(ent, "vd_ceiling")) category = 5;
    if (category < 0) continue;
    counts[category] += 1;
    lengths[category] += length;
  }
  lengths[4] = 0;
  for (int c = 0; c < 6; ++c)
    if (counts[c] > 0 || lengths[c] > 0)
      rows_.push_back(quoted(kCategories[c]) + " " + format_real(counts[c], 2, 0) + " " +
                      format_real(lengths[c], 2, 6));
}
