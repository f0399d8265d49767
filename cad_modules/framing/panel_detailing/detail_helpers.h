// Small helpers that several panel detailing sources share: angle and weight constants, the
// record reads and texts, and the member kind tests.
#pragma once

#include <numbers>
#include <string>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "host/sds.h"

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDegree = std::numbers::pi / 180;
inline constexpr double kQuarterTurn = std::numbers::pi / 2;
inline constexpr double kKilogramsPerPound = 0.4535924;

inline void set_xy(sds_point p, double x, double y) {
  p[0] = x;
  p[1] = y;
  p[2] = 0;
}

inline int trunc_int(double v) { return truncate_to_int(v); }

// The fixings a connection names, "<component>-<count>": the count after the dash by the one rule
// ("X" there sets none: one fixing), a text without a dash its count when it is a number, else one;
// at least 1. A count that is no number is refused (record_error naming `where`).
inline double fixing_count(const std::string& text, const std::string& where) {
  const std::size_t dash = text.find('-');
  double n = 1;
  if (dash == std::string::npos) {
    if (!number_refusal(text, n).empty()) n = 1;
  } else if (const std::string count = text.substr(dash + 1); count != "X" && count != "x") {
    n = number_or_refuse(count, where, "the fixing count of the connection \"" + text + "\"");
  }
  return n < 1 ? 1 : n;
}

// A record or line the panel build made itself or copied from a frame's layout (a list line, a
// member's material, a note, a part) under the one rule: a field read from it that it lacks is
// refused naming the record (`what`), never read as empty.
inline kept_record built_record(const std::string& text, const std::string& what) {
  return kept_record_of(text, what, "the panel build");
}

// Field n of a record the frame's layout made (a member's material and angle, a part, a note, a
// bill of materials line, with the library values it copied: a section's sizes, a part's size) as
// a number: "X" (a value the library does not set) and a field the record lacks are none; any
// other text that is no number is refused (record_error naming `what`, the record and the field),
// never drawn or weighed as its leading digits.
inline double listed_number(const std::string& record, int n, const std::string& what) {
  // A library line may end before a value it does not set, as "X" does; an empty one sets none.
  if (trimmed(record).empty()) return 0;
  const std::string text = built_record(record, what).trailing_field(n);
  if (n >= record_field_count(record) || text == "X" || text == "x") return 0;
  double value = 0;
  const std::string why = number_refusal(text, value);
  if (!why.empty())
    throw record_error(what + " \"" + record + "\": its field " + std::to_string(n) + " (\"" + text + "\")" + why);
  return value;
}

// A member's mass per metre as its material gives it (field 9), "X" for a bath rail, whose BATH line
// names the rail in that field.
inline std::string member_mass_text(const std::string& material) {
  // A library line that sets no mass may end before it: it has none ("X"), as listed_number reads it.
  const kept_record m = built_record(material, "member material");
  if (m.field(0, "member kind") == "BATH" || m.field_count() <= 9) return "X";
  return m.field(9, "mass per metre");
}

// A part's shape (field 8) as its COMPONENT line gave it: a line that sets none (with its size) may
// end before it, and the part is drawn as a plain mark.
inline std::string part_shape(const std::string& part) { return built_record(part, "part").trailing_field(8); }

// A number as the sheets and lists write it: decimal, no places.
inline std::string whole(double v) { return format_real(v, 2, 0); }

// The text in double quotes (by value: std::quoted is a template of the same name).
inline std::string quoted(std::string text) { return "\"" + text + "\""; }

// "STUD" and the lettered studs ("JSTUD", "ESTUD", ...).
inline bool is_stud_kind(const std::string& kind) {
  return kind == "STUD" || (kind.size() >= 5 && kind.compare(1, 4, "STUD") == 0);
}

// End studs of a wall line and boxed studs (they face their neighbours whichever way they were drawn).
inline bool is_end_or_boxed_code(const std::string& code) { return code == "LE" || code == "OE" || code == "BX"; }

// The lintel types built with webs.
inline bool is_webbed_lintel_type(const std::string& type) {
  return type == "Lintel Type 5" || type == "Lintel Type 6" || type == "Web Type 1" || type == "Web Type 2" ||
         type == "Web Type 3";
}
