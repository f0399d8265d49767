// The numbers the object dialogs take from records (the entity's own, the one a dialog built from
// the user's answers, a library line) and show converted: each read whole by the suite's number
// rule, never by its leading digits.
#pragma once

#include <algorithm>
#include <string>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/settings/record_fields.h"

namespace dialog_numbers {

// Field n of the record as a number; one that is no number, or a record cut before it, is refused
// by a record_error naming the record (`what`, "the member record") and the field.
inline double field_number(const std::string& record, int n, const std::string& what) {
  kept_record kept;
  kept.entity = what;
  kept.part = "\"" + record + "\"";
  kept.text = record;
  kept.present = true;
  return kept.number(n, "field " + std::to_string(n));
}

// Field n of a record an object dialog holds (the entity's own, a library line, one the dialog
// built from the user's answers) as it stands; a record cut before it is refused by a
// record_error naming the record (`what`, "the beam's record") and the field, never shown or
// written back as empty.
inline std::string field_text(const std::string& record, int n, const std::string& what) {
  return field_of_held_record(record, n, what, {}, "\"" + record + "\"");
}

// Field n of a wall system's settings line (BUILD_SETTING, NOGGIN_SETTING) as it stands: a system
// without the line, or a line ending before the field (an older system file), does not set it.
inline std::string setting_text(const std::string& line, int n) { return kept_trailing_field(line, n); }

// Whether field n of the record is `text` (the "EOL" that marks a whole record): a record cut
// before it is no whole record, which the caller tells as damaged.
inline bool field_is(const std::string& record, int n, const std::string& text) {
  kept_record kept;
  kept.text = record;
  kept.present = true;
  return n < kept.field_count() && kept.field(n, "") == text;
}

// The text times `factor`, formatted, when it is a number; a text that is none is shown as it
// stands, for the user to see and mend.
inline std::string shown_times(const std::string& text, double factor, int mode, int places) {
  double v = 0;
  return read_number_text(text, v) == number_reading::number ? format_real(v * factor, mode, places) : text;
}

// The entity's one record of the application (kept_records.h): false when it has none; one given
// twice or empty is refused naming the entity (`what`) and the record, never read as its first copy.
// A list of applications ("panel stud,panel array") asks for whichever one the entity carries; an
// entity carrying two of them is refused, as which one a reader took would be chance.
inline bool read_record(const sds_name ent, const std::string& app, const char* what, std::string& text) {
  const std::string entity = describe_entity(ent, what);
  std::string taken;
  bool found = false;
  std::size_t from = 0;
  while (from <= app.size()) {
    const std::size_t comma = std::min(app.find(',', from), app.size());
    const std::string one = app.substr(from, comma - from);
    from = comma + 1;
    const kept_record kept = read_kept_record(ent, one, entity, record_need::optional);
    if (!kept.present) continue;
    if (found) kept.refuse("is given beside the \"" + taken + "\" record");
    found = true;
    taken = one;
    text = kept.text;
  }
  return found;
}

// The same as a text, empty when the entity has none (common/records/kept_records.h).
using ::kept_text;

}  // namespace dialog_numbers
