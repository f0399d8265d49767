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

// Field n of a record a form reads (the job's settings, a truss's records, a line of the system
// file, a setting, a list's own rows) by the strict reader: a record empty or cut before the field
// is refused naming `where`, the record and the field, never read as an empty field.
inline std::string record_field(const std::string& record, const std::string& app, const std::string& where, int n,
                                const std::string& name) {
  return kept_record_of(record, app, where).field(n, name);
}
// Field n of such a record as a whole number (a flag, a count) by the number rule: refused, naming
// the record and the field, when it is no number; a fraction is cut to its whole part.
inline int record_integer(const std::string& record, const std::string& app, const std::string& where, int n,
                          const std::string& name) {
  return static_cast<int>(kept_record_of(record, app, where).number(n, name, {-2147483647.0, 2147483647.0}));
}
// Field n of a record whose older versions end before it (a field added later, a trailing option
// the program leaves off): empty where the record ends first, or for no record at all.
inline std::string later_field(const std::string& record, int n) {
  if (record.find_first_not_of(" \t") == std::string::npos) return {};
  return kept_record_of(record, "record", "the form").trailing_field(n);
}
// The keyword a line of a system or library file starts with (field 0); empty for a blank line.
inline std::string line_keyword(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos
             ? std::string()
             : kept_record_of(line, "line", "the file").field(0, "keyword");
}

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
