// Small pieces the stud drawing's sources share: a record value as text, and a host list freed
// with its owner.
#pragma once

#include <memory>
#include <string>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "framing/settings/record_fields.h"
#include "host/sds.h"

namespace draw_stud_helpers {

// Field n of a record the stud drawing holds whole (a wall's record, a line of its wall system),
// by the one rule: a record cut before it is refused naming the record and the field, never read
// as an empty field.
inline std::string field(const std::string& record, int n) {
  return field_of_held_record(record, n, "the stud drawing");
}
// Field n of a record whose shorter form is intact (a summary the drawing builds up, a field added
// to the record later): empty where the record ends before it.
inline std::string trailing_field(const std::string& record, int n) { return kept_trailing_field(record, n); }

}  // namespace draw_stud_helpers
