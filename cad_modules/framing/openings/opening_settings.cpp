// Loading the opening settings records from the drawing, the registry or the defaults.
#include "opening_settings.h"

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "host/sds.h"

namespace opening_settings {

namespace {

bool layer_zero(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

void add_tail(std::string& record, int tail_field, const std::string& tail) {
  // An older record ends before its tail.
  if (tail_field >= 0 && kept_trailing_field(record, tail_field).empty()) record += tail;
}

// The drawing's record (true), or the registry's or default one (false).
bool read_record(const std::string& app, const std::string& fallback, std::string& record) {
  sds_name layer;
  if (layer_zero(layer)) {
    // The drawing's own record, one only: a record given twice is refused naming it.
    const kept_record kept = read_layer_zero_record(app);
    if (kept.present) {
      record = kept.text;
      return true;
    }
  }
  record = fallback;
  std::string stored;
  if (read_setting(panel_records::kRegistrySection, app, stored)) record = stored;
  return false;
}

void keep_in_drawing(const std::string& app, const std::string& record) {
  sds_name layer;
  if (layer_zero(layer)) set_xdata_text(layer, app, record);
}

}  // namespace

std::string load(const std::string& app, const std::string& fallback, int tail_field, const std::string& missing_tail) {
  std::string record;
  const bool from_drawing = read_record(app, fallback, record);
  add_tail(record, tail_field, missing_tail);
  if (!from_drawing) keep_in_drawing(app, record);
  return record;
}

std::string load_with_tail_in_memory(const std::string& app, const std::string& fallback, int tail_field,
                                     const std::string& missing_tail) {
  std::string record;
  if (!read_record(app, fallback, record)) keep_in_drawing(app, record);
  add_tail(record, tail_field, missing_tail);
  return record;
}

double field(const std::string& record, int n) {
  // "X" (a value the settings do not set) and a field the record lacks are none; any other text
  // that is no number is refused naming the record and the field, never read as its leading digits.
  const std::string text = kept_trailing_field(record, n);
  if (n >= record_field_count(record) || text == "X") return 0;
  return number_or_refuse(text, "the opening settings \"" + record + "\"", "field " + std::to_string(n));
}

}  // namespace opening_settings
