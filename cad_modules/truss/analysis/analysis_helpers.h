// Small helpers that several of the analysis files use, defined once so that the files can
// compile together.
#pragma once

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "host/sds.h"
#include "truss/analysis/zt_analysis.h"

namespace truss_analysis {

inline constexpr double kPi = std::numbers::pi;

// An entity name as a value that containers can hold and compare.
using entity = std::array<long, 2>;

inline double distance(const analysis_point& a, const analysis_point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The text of the entity's application `app` by the kept records' rule, empty when it has none;
// one given twice or held empty is refused (record_error) naming the member.
inline std::string xdata_record(const sds_name e, const char* app) {
  return read_kept_record(e, app, describe_entity(e, "the truss member"), record_need::optional).text;
}

inline double field_real(const std::string& line, int n) { return text_to_real(get_record_field(line, n)); }
inline int field_int(const std::string& line, int n) { return std::atoi(get_record_field(line, n).c_str()); }

}  // namespace truss_analysis
