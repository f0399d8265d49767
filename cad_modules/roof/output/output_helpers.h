#pragma once

// Small helpers that several output files use, defined once so the output files can compile
// together.

#include <string>

#include "common/data_records.h"
#include "roof/model/model_helpers.h"

namespace zeltroof::output_helpers {

using model_helpers::dialog_units;

inline std::string field(const std::string& record, int n) { return get_record_field(record, n); }

inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace zeltroof::output_helpers
