// Area loads in kPa become line loads in kN/m over half the entered span, since a wall carries
// the half of each truss or joist span on its side.
#include "wall_load_group_rebuild.h"

#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/job_status.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "framing/settings/panel_records.h"
#include "load_combinations.h"
#include "load_update_data.h"

namespace {

namespace load = panel_records::load;

std::string field(const std::string& record, int n) { return held_text(record, n); }

}  // namespace

std::string wall_mass(const std::string& panel_load, const std::string& panel_code, double base, double top) {
  const bool external = !panel_code.empty() && field(panel_code, panel_records::code::kLocation) == "E";
  const double kpa = held_value(panel_load, external ? load::kExternalMass : load::kInternalMass);
  return format_real((kpa + 0.04) * (top - base) * 0.001, 2, 6);
}

void roof_wind_pressures(const std::string& panel_load, const std::string& loading_set, double pitch_degrees,
                         double& up, double& down) {
  const std::string wind_class = field(panel_load, load::kWind);
  const double v = wind_speed_of_class(wind_class);
  const double k = loading_set_code(loading_set).compare(0, 2, "BS") == 0 ? 0.000613 : 0.0006;
  const double q = k * v * v;
  const bool cyclonic =
      wind_class.find('C') != std::string::npos && held_text(loading_set, 15, held_field::trailing) != "1";
  const double cu = cyclonic ? 0.7 : 0.2, cd = cyclonic ? 0.65 : 0.3;
  const double c = std::cos(pitch_degrees * std::numbers::pi / 180.0);
  up = (0.9 / c + cu) * q;
  down = (0.4 / c + cd) * q;
}

void roof_loads_from_span(const std::string& panel_load, std::string& group, std::string& loading_set, double eave) {
  if (held_value(group, 0, held_field::trailing) <= 0 || field(panel_load, load::kSupportType) == "N") return;
  loading_set = find_roof_loading_set(field(panel_load, load::kVerticalLoad), true).record;
  const double a = held_value(group, 0, held_field::trailing) * 0.0005;  // half the span, m
  const double roof = a + std::max(eave, 0.0) * 0.001;
  const double pitch = held_value(group, 2, held_field::trailing);
  const double radians = pitch * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double dead = (held_value(loading_set, 4) / c + 0.06) * roof +
                      (held_value(loading_set, 6) + held_value(loading_set, 12, held_field::trailing)) * a;
  const double live = held_value(loading_set, 2) * roof + held_value(loading_set, 3) * a;
  const double snow = held_value(panel_load, load::kSnow);
  double up = 0, down = 0;
  roof_wind_pressures(panel_load, loading_set, pitch, up, down);
  const std::string rise =
      format_real(held_value(group, 0, held_field::trailing) * 0.5 * std::tan(radians), 2, 0) + " ";
  group = kept_value(group, 0) + rise + kept_value(group, 2) + six_decimals(dead) + six_decimals(live) +
          six_decimals(up * roof) + six_decimals(down * roof) + six_decimals(snow * roof) + kept_values(group, 8, 14);
}

double job_eave_width() {
  std::string stored;
  if (read_setting("Zeltroof", "zr_eave_width", stored) != 1) return 600;
  // The eave widens the roof every wall carries: a width that is no number is refused, never read
  // as its leading digits or as none.
  double e = 0;
  const std::string why = number_refusal(trimmed(stored), e, kNotNegative);
  if (!why.empty())
    throw record_error("the roof settings (registry value \"zr_eave_width\"): the eave width \"" + stored + "\"" + why);
  return e;
}

void floor_loads_from_span(const std::string& panel_load, std::string& group, const std::string& floor_settings) {
  const std::string kind = field(panel_load, load::kSupportType);
  if (held_value(group, 9, held_field::trailing) <= 0 || (kind != "L" && kind != "S")) return;
  const double c = held_value(group, 9, held_field::trailing) * 0.0005;
  const double dead = held_value(group, 3, held_field::trailing) +
                      (held_value(floor_settings, 15) + held_value(floor_settings, 17)) * c;
  const double snow = held_value(group, 7, held_field::trailing) + held_value(floor_settings, 18) * c;
  const double live = held_value(floor_settings, 16) * c;
  group = kept_values(group, 0, 2) + six_decimals(dead) + kept_values(group, 4, 6) + six_decimals(snow) +
          kept_values(group, 8, 9) + six_decimals(live) + kept_values(group, 11, 14);
}

void rebuild_wall_load_groups(std::vector<std::string>& panel_loads, const std::vector<std::string>& panel_codes,
                              const std::vector<std::pair<double, double>>& levels, std::string& loading_set,
                              double eave) {
  std::string floor_settings;  // read once, and only when a wall has a joist span
  for (std::size_t i = 0; i < panel_loads.size(); ++i) {
    std::string& text = panel_loads[i];
    const std::string old = field(text, load::kLoadGroup);
    const std::pair<double, double> level = i < levels.size() ? levels[i] : std::pair<double, double>{0, 0};
    const std::string code = i < panel_codes.size() ? panel_codes[i] : std::string();
    // An empty old value is written as 0: left empty, the values after it would move up a place.
    std::string group = kept_values(old, 0, 2) + "0 0 0 0 0 " + wall_mass(text, code, level.first, level.second) + " " +
                        kept_value(old, 9) + "0 0 0 0 9";
    roof_loads_from_span(text, group, loading_set, eave);
    if (held_value(group, 9, held_field::trailing) > 0 && floor_settings.empty())
      floor_settings = read_floor_settings();
    floor_loads_from_span(text, group, floor_settings);
    set_record_field(text, group, load::kLoadGroup);
  }
}
