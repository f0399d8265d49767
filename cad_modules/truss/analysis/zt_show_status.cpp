#include "truss/analysis/zt_show_status.h"

#include <memory>
#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"

namespace {

constexpr const char* kPrefix = "Analysis Status = ";
constexpr std::size_t kPrefixLength = 18;

}  // namespace

void zt_show_status::run() {
  zt_show_status display;
  if (display.select_labels() != RTNORM) return;
  display.toggle_labels();
  sds_ssfree(display.labels_);
}

int zt_show_status::select_labels() {
  resbuf_owner filter(sds_buildlist(RTDXF0, "text", -3, 1001, "zt_status", 0), sds_relrb);
  return sds_ssget("X", nullptr, nullptr, filter.get(), labels_);
}

void zt_show_status::toggle_labels() {
  long count = 0;
  sds_sslength(labels_, &count);
  for (long i = 0; i < count; ++i) {
    sds_name label;
    if (sds_ssname(labels_, i, label) != RTNORM) continue;
    std::string text;
    get_entity_string(label, text, 1);
    const std::string status = text.size() > kPrefixLength ? text.substr(kPrefixLength) : std::string();
    std::string shown;
    if (!text.empty() && text.back() == '%') {
      set_xdata_text(label, "zf_status", text);
      shown =
          kPrefix +
          (trimmed(status).empty()
               ? std::string()
               : kept_record_of(status, "zf_status", describe_entity(label, "the status label")).field(0, "status"));
    } else if (shown = read_kept_record(label, "zf_status", describe_entity(label, "the status label"),
                                        record_need::optional)
                           .text;
               shown.empty()) {
      // Never shortened (a run that stopped early): nothing to give back, the label stays.
      continue;
    }
    set_entity_string(label, shown, 1);
  }
}
