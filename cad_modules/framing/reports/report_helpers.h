// Small readers the report units share: a record value as text, number or comma field, and a
// whole number.
#pragma once

#include <string>

#include "common/data_records.h"
#include "common/files/report_line_files.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

namespace report_helpers {

// A record the report holds whole (read from an entity, or a row it gathered) as the one rule reads
// its fields, named by its text in a refusal.
inline kept_record held(const std::string& record) {
  kept_record r;
  r.entity = "the report";
  r.part = "the record \"" + record + "\"";
  r.text = record;
  r.present = true;
  return r;
}
// Field n of a record as it stands: a record cut before it refuses the report naming the record and
// the field, never read as an empty field.
inline std::string field(const std::string& record, int n) {
  return held(record).field(n, "field " + std::to_string(n));
}
// Field n of a record whose shorter form is intact (a field added to the record later, a list that
// ends where it ends): empty where the record ends before it.
inline std::string trailing_field(const std::string& record, int n) { return held(record).trailing_field(n); }
// A record field as a comma field of the line.
inline std::string cell(const std::string& record, int n) { return csv_field(field(record, n)); }
// A record field as a number read whole: one that is no number ("1,5", "9OO", "nan"), or a record
// cut before it, refuses the report naming the record and the field, never counted by its leading
// digits or as 0.
inline double value(const std::string& record, int n) {
  return number_or_refuse(field(record, n), "the report's record \"" + record + "\"", "field " + std::to_string(n));
}
// The one record of the application on the entity (common/records/kept_records.h).
using ::kept_text;
// The same, saying whether the entity has the record.
inline bool read_record(const sds_name ent, const char* app, const char* what, std::string& text) {
  const kept_record kept = read_kept_record(ent, app, describe_entity(ent, what), record_need::optional);
  if (kept.present) text = kept.text;
  return kept.present;
}
// The number the application keeps on the entity, read whole; `absent` when it keeps none.
inline double kept_value(const sds_name ent, const char* app, const char* what, number_range range = {},
                         double absent = 0) {
  return read_kept_number(ent, app, describe_entity(ent, what), record_need::optional, range, nullptr, absent);
}
inline std::string whole(double v) { return format_real(v, 2, 0); }

}  // namespace report_helpers
