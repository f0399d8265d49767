// Small helpers that several of the analysis files use, defined once so that the files can
// compile together.
#pragma once

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "common/data_records.h"
#include "common/record_error.h"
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

// Field n of a line of the analysis's own files (its input "trussin.txt", its result lists) as it
// stands: empty where the line ends before it, as the writer leaves the trailing ones out.
inline std::string field_text(const std::string& line, int n) {
  if (record_field_count(line) == 0) return {};  // a line the writer left blank
  return kept_record_of(line, "analysis line", "the analysis file").trailing_field(n);
}

// The same field read whole: a field the line leaves out reads as 0, and one that holds no number
// is refused (record_error) naming the line, never read as its leading digits.
inline double field_real(const std::string& line, int n) {
  if (n >= record_field_count(line)) return 0;
  const std::string text = field_text(line, n);
  double value = 0;
  const std::string why = number_refusal(text, value);
  if (!why.empty())
    throw record_error("the analysis line \"" + line.substr(0, 80) + (line.size() > 80 ? "..." : "") +
                       "\": its field " + std::to_string(n) + " (\"" + text + "\")" + why);
  return value;
}
// The same field as a whole number, its fraction dropped (a node's coordinates are kept to the
// millimetre); one beyond an int's range is refused.
inline int field_int(const std::string& line, int n) {
  const double value = std::trunc(field_real(line, n));
  if (std::fabs(value) > 2e9)
    throw record_error("the analysis line \"" + line.substr(0, 80) + "\": its field " + std::to_string(n) +
                       " is too large");
  return static_cast<int>(value);
}

}  // namespace truss_analysis
