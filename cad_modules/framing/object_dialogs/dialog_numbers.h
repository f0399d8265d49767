// The numbers the object dialogs take from records (the entity's own, the one a dialog built from
// the user's answers, a library line) and show converted: each read whole by the suite's number
// rule, never by its leading digits.
#pragma once

#include <string>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"

namespace dialog_numbers {

// Field n of the record as a number; one that is no number, or a record cut before it, is refused
// by a record_error naming the record (`what`, "the member record") and the field.
inline double field_number(const std::string& record, int n, const std::string& what) {
  return number_or_refuse(get_record_field(record, n), what + " \"" + record + "\"", "field " + std::to_string(n));
}

// The text times `factor`, formatted, when it is a number; a text that is none is shown as it
// stands, for the user to see and mend.
inline std::string shown_times(const std::string& text, double factor, int mode, int places) {
  double v = 0;
  return read_number_text(text, v) == number_reading::number ? format_real(v * factor, mode, places) : text;
}

// The entity's one record of the application (kept_records.h): false when it has none; one given
// twice or empty is refused naming the entity (`what`) and the record, never read as its first copy.
// A list of applications ("panel stud,panel array") or a pattern asks for whichever the entity
// carries, as the host matches it.
inline bool read_record(const sds_name ent, const std::string& app, const char* what, std::string& text) {
  if (app.find_first_of(",*?") != std::string::npos) return get_xdata_text(ent, text, 1000, app);
  const kept_record kept = read_kept_record(ent, app, describe_entity(ent, what), record_need::optional);
  if (kept.present) text = kept.text;
  return kept.present;
}

// The same as a text, empty when the entity has none (common/records/kept_records.h).
using ::kept_text;

}  // namespace dialog_numbers
