// Small helpers that several panel detailing sources share: angle and weight constants, the
// record reads and texts, and the member kind tests.
#pragma once

#include <numbers>
#include <string>

#include "common/data_records.h"
#include "common/text/text_functions.h"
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

// Field n of a record as a number.
inline double field_real(const std::string& record, int n) { return text_to_real(get_record_field(record, n)); }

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
