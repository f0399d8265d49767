// Small readers the report units share: a record value as text, number or comma field, and a
// whole number.
#pragma once

#include <string>

#include "common/data_records.h"
#include "common/files/report_line_files.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

namespace report_helpers {

inline std::string field(const std::string& record, int n) { return get_record_field(record, n); }
// A record field as a comma field of the line.
inline std::string cell(const std::string& record, int n) { return csv_field(get_record_field(record, n)); }
inline double value(const std::string& record, int n) { return text_to_real(get_record_field(record, n)); }
inline std::string whole(double v) { return format_real(v, 2, 0); }

}  // namespace report_helpers
