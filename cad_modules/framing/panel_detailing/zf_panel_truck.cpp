// Truck stacking order: reading the stack records and moving the panels into their order.
#include "zf_panel_truck.h"
#include "detail_helpers.h"

#include <memory>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

namespace {
constexpr int kNoPanel = 99999;
}  // namespace

int find_panel_by_number(const std::string& entry, const std::vector<std::string>& panels) {
  for (std::size_t i = 0; i < panels.size(); ++i) {
    // A panel whose number is no number is found by none.
    double number = 0;
    if (trimmed(panels[i]).empty() ||
        !number_refusal(built_record(panels[i], "truck stack line").field(0, "panel number"), number).empty())
      continue;
    if (format_integer(static_cast<int>(number), 2, 0) == entry) return static_cast<int>(i);
  }
  return kNoPanel;
}

int zf_panel_truck::read_stacks() {
  stacks_.clear();
  resbuf_owner filter(sds_buildlist(RTDXF0, "TRACE", -3, 1001, kApp, 0), sds_relrb);
  sds_name ss;
  if (sds_ssget("X", nullptr, nullptr, filter.get(), ss) != RTNORM) return RTCAN;
  std::string combined;
  bool any = false;
  long n = 0;
  sds_sslength(ss, &n);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(ss, i, ent) != RTNORM) continue;
    // One stack record on each trace: a record given twice is refused naming the trace.
    const kept_record record =
        read_kept_record(ent, kApp, describe_entity(ent, "the truck stack"), record_need::optional);
    if (!record.present) continue;
    combined += record.text + " ";
    any = true;
  }
  sds_ssfree(ss);
  split_quoted_fields(combined, stacks_);
  return any ? RTNORM : RTCAN;
}

void zf_panel_truck::order_by_stacks(std::vector<std::string>& panels) {
  if (read_stacks() != RTNORM) return;
  std::vector<std::string> left = panels, ordered;
  for (const std::string& entry : stacks_) {
    const int found = find_panel_by_number(entry, left);
    if (found == kNoPanel) continue;
    ordered.push_back(left[found]);
    left.erase(left.begin() + found);
  }
  ordered.insert(ordered.end(), left.begin(), left.end());
  panels = std::move(ordered);
}
