// A field of a record a framing dialog holds (the entity's own, a library or settings line, one the
// dialog built from the user's answers), read by the one rule.
#pragma once

#include <string>

#include "common/records/kept_records.h"
#include "framing/settings/record_fields.h"

namespace dialog_fields {

// Field n as it stands; a record cut before it is refused by a record_error naming the record
// (`what`, "the beam's record") and the field, never shown or written back as empty.
inline std::string field_text(const std::string& record, int n, const std::string& what) {
  return field_of_held_record(record, n, what, {}, "\"" + record + "\"");
}

}  // namespace dialog_fields
