// The Brightorn machine file writer.
#include "cnc_btorn.h"

#include <algorithm>
#include <numeric>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/editing/truss_status_marks.h"

using namespace truss_output;

bool cnc_btorn::border_window(const sds_name border, sds_point lower, sds_point upper) {
  if (get_entity_point(border, lower, 10) != RTNORM) return false;
  double scale = 1;
  sds_resbuf* list = sds_entget(border);
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 42) scale = rb->resval.rreal;
  sds_relrb(list);
  sds_polar(lower, degrees_to_radians(35.39), 16315 * scale, upper);
  return true;
}

void cnc_btorn::run() {
  sds_prompt("\nBrightorn CNC Ver 01-03-2006...\n");
  sds_prompt("\nSelect Borders for Selection or Return for Global Selection...\n");
  owned_selection borders;
  sds_resbuf* filter = sds_buildlist(2, "bor7", 0);
  int status = borders.select_with(nullptr, filter);
  // Return picks nothing: every border of the drawing. Escape writes nothing.
  if (status == RTERROR) status = borders.select_with("X", filter);
  sds_relrb(filter);
  bool found = false;
  for (long i = 0; status == RTNORM && i < borders.count(); ++i) {
    sds_name border;
    owned_selection set;
    if (!borders.at(i, border) || !border_window(border, lower_left, upper_right)) continue;
    quantity = 1;
    label = "??";
    find_truss_label(lower_left, upper_right, quantity, label);
    if (set.select("C", "TRACE", "zt_cnc_mark", lower_left, upper_right) != RTNORM) continue;
    collect_members(set);
    members_found += set.count();
    found = true;
  }
  if (!found) {
    // Escape at the border prompt ends the run; borders of no member leave nothing to write.
    if (status == RTCAN)
      fail_command();
    else
      refused_empty_run(output_path(drawing_base_name(), ".txt"));
    return;
  }
  std::vector<std::size_t> order(records.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return records[a] < records[b]; });
  lines.clear();
  for (std::size_t k : order) {
    const std::string r = records[k] + " " + format_real(static_cast<double>(pieces[k]), 2, 0);
    const kept_record line = kept_record_of(r, "zt_mt", "the part record");
    lines.push_back(line.field(3, "code") + "  " + line.field(4, "shape") + " " + r + " " + r);
  }
  finish(output_path(drawing_base_name(), ".txt"), "\nCNC in Now Complete...\n");
}

void cnc_btorn::collect_members(const owned_selection& set) {
  for (long i = 0; i < set.count(); ++i) {
    sds_name e;
    std::string mark, ma;
    if (!set.at(i, e)) continue;
    member_text(e, "zt_cnc_mark", mark);
    member_text(e, "zt_ma", ma);
    const std::string record = label + " " + mark + " \"" + ma + "\" " + format_real(get_member_length(e), 2, 0);
    const std::string key = upper(record);
    std::size_t k = 0;
    while (k < records.size() && upper(records[k]) != key) ++k;
    if (k == records.size()) {
      records.push_back(record);
      pieces.push_back(0);
    }
    pieces[k] += quantity;
  }
}
