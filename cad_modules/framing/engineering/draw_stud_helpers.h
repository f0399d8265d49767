// Small pieces the stud drawing's sources share: a record value as text, and a host list freed
// with its owner.
#pragma once

#include <memory>
#include <string>

#include "common/data_records.h"
#include "host/sds.h"

namespace draw_stud_helpers {

inline std::string field(const std::string& record, int n) { return get_record_field(record, n); }

}  // namespace draw_stud_helpers
