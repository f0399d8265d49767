// Lengths and wind speeds in the drawing's units.
#include "unit_texts.h"

#include <cmath>
#include <limits>

#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "text_helpers.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kMphPerMetrePerSecond = 2.23693629;
constexpr double kMetresPerSecondPerMph = 0.44704;

void remove_all(std::string& text, const std::string& what) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// An architectural or fractional text below a foot shows its inches only.
std::string without_zero_feet(std::string text) {
  if (starts_with(text, "0'-0")) remove_all(text, "0'-0");
  if (starts_with(text, "0'-")) remove_all(text, "0'-");
  if (starts_with(text, "0 ")) remove_all(text, "0 ");
  return text;
}

// The speed of a "W" text ("W41", "W41N", "W41C", "W35N-SHEET": the speed before a trailing "N"
// (or the "C" of a cyclonic site) and the
// loading set after "-"), true when it is a number by the suite's rule.
bool w_speed(const std::string& text, double& speed) {
  if (!starts_with(text, "W")) return false;
  std::string number = text.substr(1, text.find('-') == std::string::npos ? std::string::npos : text.find('-') - 1);
  if (!number.empty() && (number.back() == 'N' || number.back() == 'C')) number.pop_back();  // "N", or cyclonic
  return read_number_text(number, speed) == number_reading::number;
}

// A "W" speed converted by the factor; class names pass unchanged, and so does a text whose speed
// is no number: shown or kept as it stands, it is never made a speed of 0.
std::string convert_wind_text(const std::string& text, int mode, double factor) {
  if (mode == 2 || starts_with(text, "N") || starts_with(text, "C")) return text;
  const bool suffix = !text.empty() && text.back() == 'N';
  double value = 0;
  if (!w_speed(text, value)) return text;
  return "W" + format_real(value * factor, 2, 0) + (suffix ? "N" : "");
}

}  // namespace

std::string imperial_text_to_metric(int mode, const std::string& text, int decimals) {
  if (mode == 2) return text;
  double inches = 0;
  if (sds_distof(text.c_str(), mode, &inches) != RTNORM) inches = 0;
  return format_real(inches * kMillimetresPerInch, 2, decimals);
}

std::string length_to_metric_text(double length, int mode) {
  return format_real(mode == 2 ? length : length * kMillimetresPerInch, 2, 0);
}

std::string format_length_text(const std::string& millimetres, int mode, int decimals) {
  if (mode == 2) return reformat_number(millimetres, 2, decimals);
  double value = 0;
  if (!millimetres.empty() && read_number_text(millimetres, value) != number_reading::number)
    return millimetres;  // shown as it stands; an empty one (a field left out) shows as 0
  return without_zero_feet(format_real(value / kMillimetresPerInch, mode, 6));
}

std::string metric_to_unit_text(double millimetres, int mode, int decimals) {
  if (mode == 2) return format_real(millimetres, 2, decimals);
  return without_zero_feet(format_real(millimetres / kMillimetresPerInch, mode, decimals));
}

double pressure_unit_factor(int mode) { return mode == 2 ? 1.0 : kPsfPerKpa; }

void get_drawing_unit_factor(double& factor) {
  int lunits = 2;
  get_sysvar_integer("lunits", lunits);
  factor = lunits == 2 ? 1.0 : 1.0 / kMillimetresPerInch;
}

int set_architectural_units(double linetype_scale) {
  set_sysvar_integer("lunits", 4);
  set_sysvar_integer("luprec", 6);
  return set_sysvar_real("ltscale", linetype_scale);
}

int set_decimal_units(double linetype_scale) {
  set_sysvar_integer("lunits", 2);
  set_sysvar_integer("luprec", 0);
  return set_sysvar_real("ltscale", linetype_scale);
}

double wind_speed_of_class(const std::string& t, const std::string& where) {
  try {
    return wind_speed_of_class(t);
  } catch (const record_error& e) {
    throw record_error(where + ": " + e.what());
  }
}

double wind_speed_of_class(const std::string& t) {
  double speed = 50;
  // The whole speed after "W": "W100" is 100, not the 10 of its first two digits. A "W" class whose
  // speed is no number ("W4O", "W1,5", "W") is refused: read as 0 and raised to the least speed, it
  // would design for less wind than the job's without a word.
  if (starts_with(t, "W") && !w_speed(t, speed))
    throw record_error("the wind class \"" + t + "\" has a speed that is no number");
  static const struct {
    const char* prefix;
    double speed;
  } kClasses[] = {{"N1", 34}, {"N1.5", 37}, {"N2", 40}, {"N2.5", 45}, {"N3", 50}, {"N3.5", 55}, {"N4", 61},
                  {"N5", 74}, {"N6", 86},   {"C1", 50}, {"C1.5", 55}, {"C2", 61}, {"C2.5", 68}, {"C3", 74}};
  for (const auto& c : kClasses)
    if (starts_with(t, c.prefix)) speed = c.speed;
  if (starts_with(t, "C4")) return 86;
  return speed < 30 ? 30 : speed;
}

std::string wind_text_to_imperial(const std::string& wind_class, int mode) {
  return convert_wind_text(wind_class, mode, kMphPerMetrePerSecond);
}

std::string wind_text_to_metric(const std::string& wind_class, int mode) {
  return convert_wind_text(wind_class, mode, kMetresPerSecondPerMph);
}

int truncate_to_int(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
