// Small helpers that several of the module's forms use, defined once so that the forms can
// compile together.
#pragma once

#include <cstdio>
#include <numbers>
#include <string>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

namespace truss_dialogs {

inline constexpr double kPi = std::numbers::pi;

inline std::string field(const std::string& record, int n) { return get_record_field(record, n); }

// A number with `decimals` places, whatever the drawing's settings.
inline std::string places(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Pitches and loads always show three decimals, whatever the drawing suppresses.
inline std::string three_places(double value) { return places(value, 3); }

inline std::string whole(double value) { return format_real(value, 2, 0); }

// The number the text (1000) of the entity's application `app` reads as, 0 when it has none.
inline double xreal(const sds_name e, const char* app) {
  double v = 0;
  get_xdata_real(e, v, 1000, app);
  return v;
}

}  // namespace truss_dialogs
