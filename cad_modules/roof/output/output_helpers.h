#pragma once

// Small helpers that several output files use, defined once so the output files can compile
// together.

#include <string>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "roof/model/model_helpers.h"
#include "roof/model/roof_model.h"

namespace zeltroof::output_helpers {

using model_helpers::dialog_units;

// Field n of a record the output reads (a component's record, a line of the roof system file),
// refused naming the record by its keyword when it is cut before it. An empty record is one that is
// not there (an optional record absent): its fields read empty.
inline std::string field(const std::string& record, int n) {
  if (record.find_first_not_of(" \t") == std::string::npos) return {};
  return kept_record_of(record, line_keyword(record), "the roof's records").field(n, "field");
}

inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace zeltroof::output_helpers
