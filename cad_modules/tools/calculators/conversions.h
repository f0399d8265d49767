// The wind speed and roof pitch conversions. Each conversion works on the texts on show: a step
// reads its inputs from the texts, including those an earlier step of the same run has just
// rewritten (so later steps use rounded values), and writes its result with the host's number
// format in decimal mode. An empty text counts as 0; a text that is no number as a whole ("41,5",
// "4O") gives "invalid" in every result worked from it.
#pragma once

#include <string>

namespace conversions {

// Design wind speeds (m/s) of a site with their pressures (kPa) and masses per area (kg/m2).
struct wind_fields {
  std::string standard, vu, vp, vs, qu, qp, qs, mu, mp, ms, cp;
};
enum class wind_input { vp, vu, vs, qp, mp, cp };

// The fields of a record "standard Vu Vp Vs qu qp qs mu mp ms Cp", as they stand.
wind_fields wind_from_record(const std::string& record);
// Recomputes the other fields from the one the user changed: speeds with 2 decimals, pressures
// and masses with 3. A pressure or mass that gives no real speed (a coefficient of 0 or less, a
// negative value) gives the speed 0.
void convert_wind(wind_fields& f, wind_input changed);

// A right triangle with the run as the fixed leg: the angle at its foot in degrees, the rise,
// the run and the sloping length.
struct angle_fields {
  std::string angle, rise, run, length;
};
enum class angle_input { angle, rise, run, length };

constexpr const char* kDefaultAngleRecord = "23.000 67.000 424.5 1000.0 1086.4 x";
// The stored record "angle 90-angle rise run length x" when its sixth field is "x", else the default.
angle_fields angle_from_record(const std::string& record);
// The record of the fields on show: angle and its complement with 3 decimals, lengths with 1.
std::string angle_record(const angle_fields& f);
// Recomputes the fields that depend on the one changed: the angle with 3 decimals, lengths with 1.
// A length shorter than the run gives the angle 0; a value with no finite result (a run of 0, an
// angle of 90 degrees) shows as 0.
void convert_angle(angle_fields& f, angle_input changed);

}  // namespace conversions
