// The floor settings record: look-up, saved form, the system defaults and the shown units.
#include "floor_settings.h"

#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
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

double number(const std::string& text) { return std::atof(text.c_str()); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string whole_mm(double value) { return format_real(value, 2, 0); }
std::string three(double value) { return format_real(value, 2, 3); }

}  // namespace

floor_settings_lookup load_floor_settings() {
  floor_settings_lookup found;
  sds_name layer;
  const bool has_layer = sds_tblobjname("LAYER", "0", layer) == RTNORM;
  if (has_layer) get_xdata_text(layer, found.record, 1000, "zf_main");
  if (!found.record.empty()) {
    found.source = settings_source::drawing;
  } else {
    read_setting("Zeltfloor", "Zf_main", found.record);
    found.source = settings_source::registry;
  }
  // A drawing record that is not valid goes straight to the built-in one: the registry is not
  // consulted then.
  if (found.record.empty() || get_record_field(found.record, floor_field::end_word) != "ENDDV") {
    found.record = kBuiltInFloorSettings;
    found.source = settings_source::built_in;
  }
  if (found.source != settings_source::drawing && has_layer) set_xdata_text(layer, "zf_main", found.record);
  return found;
}

std::string get_floor_settings() { return load_floor_settings().record; }

floor_settings_values settings_values(const std::string& record) {
  floor_settings_values v;
  auto field = [&](int n) { return get_record_field(record, n); };
  v.system = field(floor_field::system);
  v.end_bearer = field(floor_field::end_bearer);
  v.side_bearer = field(floor_field::side_bearer);
  v.joist = field(floor_field::joist);
  v.internal_bearer = field(floor_field::internal_bearer);
  v.joist_spacing = number(field(floor_field::joist_spacing));
  v.bearer_spacing = number(field(floor_field::bearer_spacing));
  v.end_bearers = std::atoi(field(floor_field::end_bearers).c_str());
  v.inline_end_bearers = std::atoi(field(floor_field::inline_end_bearers).c_str());
  v.internal_bearers = std::atoi(field(floor_field::internal_bearers).c_str());
  v.double_internal_bearers = std::atoi(field(floor_field::double_internal_bearers).c_str());
  v.inline_internal_bearers = std::atoi(field(floor_field::inline_internal_bearers).c_str());
  v.datum = number(field(floor_field::datum));
  v.dead_load = number(field(floor_field::dead_load));
  v.live_load = number(field(floor_field::live_load));
  v.ceiling_load = number(field(floor_field::ceiling_load));
  v.snow_load = number(field(floor_field::snow_load));
  v.point_load = number(field(floor_field::point_load));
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
  for (const std::string& line : file.lines) {
    if (!starts_with(line, "FLOOR_DEFAULT") || get_record_field(line, floor_field::end_word) != "ENDDV") continue;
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
    if (get_record_field(line, 0) != "FLOOR_DEFAULT") continue;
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
  if (sds_distof(shown.c_str(), lunits, &value) != RTNORM) return "0";
  return whole_mm(value / factor);
}
