#pragma once

// Small helpers that several report files use, defined once so the reports can compile together.

#include <string>

#include <vector>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

namespace truss_reports {

// The entity's text under the application `app`: text_kept says whether it keeps one, text_of is
// empty when it keeps none (or keeps it empty). One given twice is refused naming the entity, as
// which copy the report took would be chance.
inline bool text_kept(const sds_name ent, const std::string& app, std::string& out) {
  const std::vector<std::string> texts = get_xdata_texts(ent, app);
  if (texts.size() > 1) {
    kept_record r;
    r.entity = describe_entity(ent, "the report's entity");
    r.app = app;
    r.refuse("is given twice");
  }
  if (texts.empty()) return false;
  out = texts.front();
  return true;
}
inline std::string text_of(const sds_name ent, const std::string& app) {
  std::string text;
  text_kept(ent, app, text);
  return text;
}

// The number the entity keeps under the application, as a real or a number text, read whole; 0
// when it keeps none. One that is no number or given twice is refused naming the entity.
inline double number_of(const sds_name ent, const char* app) {
  return read_kept_number(ent, app, describe_entity(ent, "the report's entity"), record_need::optional);
}

inline std::string whole(double v) { return format_real(v, 2, 0); }

}  // namespace truss_reports
