#pragma once

// Small helpers that several report files use, defined once so the reports can compile together.

#include <string>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

namespace truss_reports {

// The entity's text under the application `app` (empty when it has none).
inline std::string text_of(const sds_name ent, const char* app) {
  std::string text;
  get_xdata_text(ent, text, 1000, app);
  return text;
}

inline std::string whole(double v) { return format_real(v, 2, 0); }

}  // namespace truss_reports
