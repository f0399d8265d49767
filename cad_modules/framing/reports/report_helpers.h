// Small readers and writers the report units share: an entity's record, a record value as text,
// number or comma field, a whole number, and a host list freed with its owner.
#pragma once

#include <memory>
#include <string>

#include "common/data_records.h"
#include "common/files/report_line_files.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

namespace report_helpers {

using resbuf_owner = std::unique_ptr<sds_resbuf, int (*)(sds_resbuf*)>;

// A record of an entity, empty when it carries none.
inline std::string record_of(const sds_name ent, const char* app) {
  std::string text;
  get_xdata_text(ent, text, 1000, app);
  return text;
}

inline std::string field(const std::string& record, int n) { return get_record_field(record, n); }
// A record field as a comma field of the line.
inline std::string cell(const std::string& record, int n) { return csv_field(get_record_field(record, n)); }
inline double value(const std::string& record, int n) { return text_to_real(get_record_field(record, n)); }
inline std::string whole(double v) { return format_real(v, 2, 0); }

}  // namespace report_helpers
