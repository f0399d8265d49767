// The beam summary table.
#include "zf_onpage_beams.h"

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "framing/reports/report_helpers.h"

void zf_onpage_beams::run_pob() {
  {
    zf_onpage_beams table;
    table.draw_table();
  }
  sds_redraw(nullptr, 1);
}

void zf_onpage_beams::draw_table() {
  if (select_items("trace", "panel beam") != RTNORM) return;
  if (pick_location(prompt_group::onpage) != RTNORM) return;
  read_units();
  collect_rows();
  write_grid("%%uBeam Summary", [](const std::string& label) { return label; });
  group_created();
}

void zf_onpage_beams::collect_rows() {
  for (long i = 0; i < item_count_; ++i) {
    sds_name ent;
    sds_ssname(items_, i, ent);
    const std::string beam = report_helpers::kept_text(ent, "panel beam", "the beam");
    if (beam.empty()) continue;
    auto value = [&](int n) { return report_helpers::value(beam, n); };
    if (!(value(7) > 0)) continue;
    double length = get_member_length(ent) / factor_ - value(4) + value(12) + value(13);
    rows_.push_back(report_helpers::field(beam, 14) + report_helpers::field(beam, 7) + " " +
                    quoted(report_helpers::field(beam, 0)) + " " + format_real(length, 2, 0));
  }
  sort_string_array(rows_);
}
