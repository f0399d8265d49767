#include "conversions.h"

#include <cmath>
#include <limits>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

namespace conversions {

namespace {

constexpr int kDecimal = 2;
const double kUltimateRatio = std::sqrt(1.5), kServiceRatio = std::sqrt(1.6);

// A typed value read whole: an empty field is one not typed yet (0); a text that is no number
// ("4,8", "1OO", "nan") is no value, which the results show as "invalid", never its leading digits.
double number(const std::string& text) {
  const std::string t = trimmed(text);
  double value = 0;
  if (t.empty()) return 0;
  return read_number_text(t, value) == number_reading::number ? value : std::numeric_limits<double>::quiet_NaN();
}
// A result as shown: "invalid" where an input was no number, 0 where there is no finite value.
std::string text(double value, int decimals) {
  if (std::isnan(value)) return "invalid";
  return format_real(std::isfinite(value) ? value : 0, kDecimal, decimals);
}

double pressure(const std::string& speed, const std::string& cp) {
  return 0.0006 * number(speed) * number(speed) * number(cp);
}
double mass(const std::string& q) { return number(q) / 9.81 * 1000; }
// The speed whose pressure is q: 0 where there is none.
double speed_of_pressure(double q, double cp) {
  const double square = cp > 0 ? q / 0.0006 / cp : -1;
  return square >= 0 ? std::sqrt(square) : 0;
}

}  // namespace

wind_fields wind_from_record(const std::string& record) {
  wind_fields f;
  std::string* fields[] = {&f.standard, &f.vu, &f.vp, &f.vs, &f.qu, &f.qp, &f.qs, &f.mu, &f.mp, &f.ms, &f.cp};
  static const char* const kNames[] = {
      "standard",          "ultimate speed",       "permissible speed",       "serviceability speed",
      "ultimate pressure", "permissible pressure", "serviceability pressure", "ultimate mass",
      "permissible mass",  "serviceability mass",  "pressure coefficient"};
  const kept_record r = kept_record_of(record, "wind convert", "the registry's tools settings");
  for (int i = 0; i < 11; ++i) *fields[i] = r.field(i, kNames[i]);
  return f;
}

void convert_wind(wind_fields& f, wind_input changed) {
  switch (changed) {
    case wind_input::vp:
    case wind_input::cp:
      f.vu = text(number(f.vp) * kUltimateRatio, 2);
      f.vs = text(number(f.vp) / kServiceRatio, 2);
      break;
    case wind_input::vu:
      f.vp = text(number(f.vu) / kUltimateRatio, 2);
      f.vs = text(number(f.vp) / kServiceRatio, 2);
      break;
    case wind_input::vs:
      f.vp = text(number(f.vs) * kServiceRatio, 2);
      f.vu = text(number(f.vp) * kUltimateRatio, 2);
      break;
    case wind_input::qp:
      f.vp = text(speed_of_pressure(number(f.qp), number(f.cp)), 2);
      f.vu = text(number(f.vp) * kUltimateRatio, 2);
      f.vs = text(number(f.vp) / kServiceRatio, 2);
      break;
    case wind_input::mp:
      f.vp = text(speed_of_pressure(number(f.mp) * 9.81 / 1000, number(f.cp)), 2);
      f.vu = text(number(f.vp) * kUltimateRatio, 2);
      f.vs = text(number(f.vp) / kServiceRatio, 2);
      break;
  }
  if (changed != wind_input::qp) f.qp = text(pressure(f.vp, f.cp), 3);
  f.qu = text(pressure(f.vu, f.cp), 3);
  f.qs = text(pressure(f.vs, f.cp), 3);
  if (changed != wind_input::mp) f.mp = text(mass(f.qp), 3);
  f.mu = text(mass(f.qu), 3);
  f.ms = text(mass(f.qs), 3);
}

angle_fields angle_from_record(const std::string& record) {
  // A record is the form's own only when it runs to its end mark "x"; any other text gives the defaults.
  auto angles = [](const std::string& text) {
    return kept_record_of(text, "angle convert", "the registry's tools settings");
  };
  const bool own = record_field_count(record) > 5 && angles(record).field(5, "end mark") == "x";
  const kept_record r = angles(own ? record : std::string(kDefaultAngleRecord));
  return {r.field(0, "angle"), r.field(2, "rise"), r.field(3, "run"), r.field(4, "length")};
}

std::string angle_record(const angle_fields& f) {
  return text(number(f.angle), 3) + " " + text(90 - number(f.angle), 3) + " " + text(number(f.rise), 1) + " " +
         text(number(f.run), 1) + " " + text(number(f.length), 1) + " x";
}

void convert_angle(angle_fields& f, angle_input changed) {
  auto radians = [&] { return degrees_to_radians(number(f.angle)); };
  auto finite_or_zero = [](double v) { return std::isnan(v) || (std::isfinite(v) && std::fabs(v) < 1e12) ? v : 0.0; };
  auto angle_of_legs = [&] {
    f.angle = text(finite_or_zero(radians_to_degrees(std::atan(number(f.rise) / number(f.run)))), 3);
  };
  auto rise_of_angle = [&] { f.rise = text(finite_or_zero(std::tan(radians()) * number(f.run)), 1); };
  auto length_of_angle = [&] { f.length = text(finite_or_zero(number(f.run) / std::cos(radians())), 1); };
  switch (changed) {
    case angle_input::angle:
      rise_of_angle();
      length_of_angle();
      break;
    case angle_input::rise:
      angle_of_legs();
      length_of_angle();
      break;
    case angle_input::run:
      angle_of_legs();
      rise_of_angle();
      length_of_angle();
      break;
    case angle_input::length: {
      double r = number(f.length) != 0 ? number(f.run) / number(f.length) : 1;
      if (r > 1) r = 1;
      f.angle = text(finite_or_zero(radians_to_degrees(std::acos(r))), 3);
      rise_of_angle();
      break;
    }
  }
}

}  // namespace conversions
