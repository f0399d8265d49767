// Truck stacking order: reading the stack records and moving the panels into their order.
#include "zf_panel_truck.h"
#include "detail_helpers.h"

#include <memory>

#include "common/data_records.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

namespace {
constexpr int kNoPanel = 99999;
}  // namespace

int find_panel_by_number(const std::string& entry, const std::vector<std::string>& panels) {
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const int number = static_cast<int>(text_to_real(get_record_field(panels[i], 0)));
    if (format_integer(number, 2, 0) == entry) return static_cast<int>(i);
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
    std::string record;
    if (sds_ssname(ss, i, ent) != RTNORM || !get_xdata_text(ent, record, 1000, kApp)) continue;
    combined += record + " ";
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
