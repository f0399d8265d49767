// Small helpers that several of the module's forms use, defined once so that the forms can
// compile together.
#pragma once

#include <cstdio>
#include <functional>
#include <numbers>
#include <string>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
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

// The number a plan truss line keeps under `app` ("zt_rl", "zt_pi"), 0 when it keeps none; one
// that is no number or is given twice is refused naming the line (record_error).
inline double xreal(const sds_name e, const char* app) {
  return read_kept_number(e, app, describe_entity(e, "the truss line"), record_need::optional);
}

// The text the application keeps on the entity by the kept records' rule: one given twice is
// refused naming the entity (`what`); none, or one empty text, is empty.
inline std::string kept_text(const sds_name e, const char* app, const char* what) {
  const std::vector<std::string> texts = get_xdata_texts(e, app);
  if (texts.empty() || (texts.size() == 1 && texts.front().empty())) return {};
  return read_kept_record(e, app, describe_entity(e, what)).text;
}

// The job record the application keeps on the drawing's layer "0" by the same rule: one given
// twice is refused naming the layer; none (no layer "0", no record, one empty text) is empty.
inline std::string layer_zero_text(const std::string& app) {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) != RTNORM) return {};
  const std::vector<std::string> texts = get_xdata_texts(layer, app);
  if (texts.empty() || (texts.size() == 1 && texts.front().empty())) return {};
  return read_layer_zero_record(app).text;
}

// A number kept as text, read whole by the suite's rule; false for a text that is none.
inline bool whole_number(const std::string& text, double& value) {
  return read_number_text(text, value) == number_reading::number;
}

// A stored number as a dialog shows it: formatted when it is one, else as the record holds it (the
// dialog's save then refuses it), never as its leading digits.
inline std::string shown_or_stored(const std::string& stored, const std::function<std::string(double)>& format) {
  double value = 0;
  return whole_number(stored, value) ? format(value) : stored;
}

}  // namespace truss_dialogs
