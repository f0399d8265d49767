// The floor settings record: look-up, saved form, the system defaults and the shown units.
#include "floor_settings.h"

#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"
#include "host/sds.h"

namespace {

constexpr double kPsfPerKilopascal = 20.8854;
constexpr double kKipsPerKilonewton = 0.22482;

bool metric() {
  double factor = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(factor, lunits, luprec);
  return lunits == 2;
}

// A load as shown (typed into a form, which refuses one that is no number): read whole.
double number(const std::string& text) { return number_or_refuse(trimmed(text), "the floor settings", "load"); }

// The settings record's numbers and the range each lies in: spacings and loads are not negative,
// the bearer switches whole counts.
struct settings_field {
  int field;
  const char* name;
  number_range range;
};
constexpr number_range kSwitch{-1e6, 1e6};
const settings_field kSettingsNumbers[] = {
    {floor_field::joist_spacing, "joist spacing", kNotNegative},
    {floor_field::bearer_spacing, "bearer spacing", kNotNegative},
    {floor_field::end_bearers, "end bearers", kSwitch},
    {floor_field::inline_end_bearers, "inline end bearers", kSwitch},
    {floor_field::internal_bearers, "internal bearers", kSwitch},
    {floor_field::double_internal_bearers, "double internal bearers", kSwitch},
    {floor_field::inline_internal_bearers, "inline internal bearers", kSwitch},
    {floor_field::datum, "datum", {}},
    {floor_field::dead_load, "dead load", kNotNegative},
    {floor_field::live_load, "live load", kNotNegative},
    {floor_field::ceiling_load, "ceiling load", kNotNegative},
    {floor_field::snow_load, "snow load", kNotNegative},
    {floor_field::point_load, "point load", kNotNegative},
};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string whole_mm(double value) { return format_real(value, 2, 0); }
std::string three(double value) { return format_real(value, 2, 3); }

// A settings record is one only when it runs to its end word "ENDDV"; any other text is no
// settings record (the built-in one applies, or the line is not the system's defaults).
bool ends_valid(const std::string& record) {
  return record_field_count(record) > floor_field::end_word &&
         kept_record_of(record, "zf_main", "the floor settings").field(floor_field::end_word, "end word") == "ENDDV";
}

}  // namespace

floor_settings_lookup load_floor_settings() {
  floor_settings_lookup found;
  sds_name layer;
  const bool has_layer = sds_tblobjname("LAYER", "0", layer) == RTNORM;
  // Given twice on the drawing, the record is refused: which copy the floor took would be chance.
  const kept_record on_drawing = read_layer_zero_record("zf_main");
  std::string where = std::string(kLayerZeroEntity) + ": the \"zf_main\" record";
  if (on_drawing.present) {
    found.record = on_drawing.text;
    found.source = settings_source::drawing;
  } else {
    read_setting("Zeltfloor", "Zf_main", found.record);
    found.source = settings_source::registry;
    where = "the registry's floor settings (\"Zf_main\" of \"Zeltfloor\")";
  }
  // A drawing record that is not valid goes straight to the built-in one: the registry is not
  // consulted then.
  if (!ends_valid(found.record)) {
    found.record = kBuiltInFloorSettings;
    found.source = settings_source::built_in;
  }
  // A valid record whose spacing, datum or load is no number is refused, never read as its
  // leading digits or 0, nor replaced without a word.
  const std::string why = floor_settings_refusal(found.record);
  if (!why.empty()) throw record_error(where + " " + why);
  if (found.source != settings_source::drawing && has_layer) set_xdata_text(layer, "zf_main", found.record);
  return found;
}

std::string get_floor_settings() { return load_floor_settings().record; }

std::string floor_setting(const std::string& settings, int n, const std::string& name) {
  return kept_record_of(settings, "zf_main", "the floor settings").field(n, name);
}

std::string floor_settings_refusal(const std::string& record) {
  double value = 0;
  for (const settings_field& n : kSettingsNumbers) {
    const int count = record_field_count(record);
    if (n.field >= count) return "is cut short: its field " + std::to_string(n.field) + " (" + n.name + ") is missing";
    const std::string text = kept_record_of(record, "zf_main", "the floor settings").field(n.field, n.name);
    const std::string why = number_refusal(text, value, n.range);
    if (!why.empty())
      return "has a field " + std::to_string(n.field) + " (" + n.name + ", \"" + text + "\") that" + why;
  }
  return {};
}

double settings_number(const std::string& record, int field) {
  const kept_record r = kept_record_of(record, "zf_main", "the floor settings");
  for (const settings_field& k : kSettingsNumbers)
    if (k.field == field) return r.number(field, k.name, k.range);
  return r.number(field, "number");
}

floor_settings_values settings_values(const std::string& record) {
  floor_settings_values v;
  const kept_record r = kept_record_of(record, "zf_main", "the floor settings");
  auto field = [&](int n) { return r.field(n, "floor system or member"); };
  auto number = [&](int n) { return settings_number(record, n); };
  v.system = field(floor_field::system);
  v.end_bearer = field(floor_field::end_bearer);
  v.side_bearer = field(floor_field::side_bearer);
  v.joist = field(floor_field::joist);
  v.internal_bearer = field(floor_field::internal_bearer);
  v.joist_spacing = number(floor_field::joist_spacing);
  v.bearer_spacing = number(floor_field::bearer_spacing);
  v.end_bearers = static_cast<int>(number(floor_field::end_bearers));
  v.inline_end_bearers = static_cast<int>(number(floor_field::inline_end_bearers));
  v.internal_bearers = static_cast<int>(number(floor_field::internal_bearers));
  v.double_internal_bearers = static_cast<int>(number(floor_field::double_internal_bearers));
  v.inline_internal_bearers = static_cast<int>(number(floor_field::inline_internal_bearers));
  v.datum = number(floor_field::datum);
  v.dead_load = number(floor_field::dead_load);
  v.live_load = number(floor_field::live_load);
  v.ceiling_load = number(floor_field::ceiling_load);
  v.snow_load = number(floor_field::snow_load);
  v.point_load = number(floor_field::point_load);
  return v;
}

std::string floor_settings_text(const floor_settings_values& v) {
  std::string r = "Set";
  for (const std::string* name : {&v.system, &v.end_bearer, &v.side_bearer, &v.joist, &v.internal_bearer})
    r += " " + quoted(*name);
  r += " ";
  const std::string fields[] = {whole_mm(v.joist_spacing),
                                whole_mm(v.bearer_spacing),
                                flag_to_text(v.end_bearers),
                                flag_to_text(v.inline_end_bearers),
                                flag_to_text(v.internal_bearers),
                                flag_to_text(v.double_internal_bearers),
                                flag_to_text(v.inline_internal_bearers),
                                whole_mm(v.datum),
                                "X",
                                three(v.dead_load),
                                three(v.live_load),
                                three(v.ceiling_load),
                                three(v.snow_load),
                                three(v.point_load)};
  for (const std::string& f : fields) r += f + " ";
  return r + " x x x ENDDV";
}

std::string save_floor_settings(const floor_settings_values& values) {
  const std::string record = floor_settings_text(values);
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM) set_xdata_text(layer, "zf_main", record);
  write_setting("Zeltfloor", "zf_main", record);
  return record;
}

bool load_system_defaults(const std::string& system, floor_settings_values& values) {
  const floor_file_lines file = read_floor_system_file("x " + quoted(system));
  if (!file.refusal.empty()) throw record_error(file.refusal);
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const std::string& line = file.lines[i];
    if (!starts_with(line, "FLOOR_DEFAULT") || !ends_valid(line)) continue;
    const std::string why = floor_settings_refusal(line);
    if (!why.empty())
      throw record_error(file.path + ", line " + std::to_string(i + 1) + ": the FLOOR_DEFAULT record " + why);
    const double point_load = values.point_load;
    values = settings_values(line);
    values.point_load = point_load;
    return true;
  }
  return false;
}

bool save_as_system_default(const floor_settings_values& values) {
  const std::string record = save_floor_settings(values);
  const std::string settings = "x " + quoted(values.system);
  floor_file_lines file = read_floor_system_file(settings);
  bool replaced = false;
  for (std::string& line : file.lines) {
    if (record_keyword(line) != "FLOOR_DEFAULT") continue;
    line = "FLOOR_DEFAULT" + record.substr(3);
    replaced = true;
    break;
  }
  if (!file.opened) {
    sds_printf("\nSorry...the floor system file of \"%s\" could not be read; no defaults were written...\n",
               values.system.c_str());
    fail_command();
    return false;
  }
  if (!replaced) {
    sds_printf("\nSorry...the floor system \"%s\" has no FLOOR_DEFAULT record; no defaults were written...\n",
               values.system.c_str());
    fail_command();
    return false;
  }
  if (!write_floor_system_file(settings, file, false)) return false;
  sds_prompt("\nDefaults Restored...\n");
  return true;
}

std::string load_to_display(double kilopascals) {
  return three(metric() ? kilopascals : kilopascals * kPsfPerKilopascal);
}

std::string load_from_display(const std::string& shown) {
  const double v = number(shown);
  return three(metric() ? v : v / kPsfPerKilopascal);
}

std::string point_load_to_display(double kilonewtons) {
  return three(metric() ? kilonewtons : kilonewtons * kKipsPerKilonewton);
}

std::string point_load_from_display(const std::string& shown) {
  const double v = number(shown);
  return three(metric() ? v : v / kKipsPerKilonewton);
}

std::string length_to_display(double millimetres) {
  double factor = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(factor, lunits, luprec);
  return format_real(millimetres * factor, lunits, luprec);
}

std::string length_from_display(const std::string& shown) {
  double factor = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(factor, lunits, luprec);
  double value = 0;
  // Never 0 for a text that is no length: the form refuses one before it is kept.
  if (sds_distof(shown.c_str(), lunits, &value) != RTNORM)
    throw record_error("the floor settings: length \"" + shown + "\" is no length");
  return whole_mm(value / factor);
}
