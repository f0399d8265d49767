// Lengths and wind speeds between the records (millimetres, metres per second) and the
// drawing's units: linear units mode 2 is decimal and metric; every other mode shows inches
// (and miles per hour) in that mode.
#pragma once

#include <string>

std::string imperial_text_to_metric(int mode, const std::string& text, int decimals);
std::string length_to_metric_text(double length, int mode);
std::string format_length_text(const std::string& millimetres, int mode, int decimals);
std::string metric_to_unit_text(double millimetres, int mode, int decimals);
void get_drawing_unit_factor(double& factor);  // 1 in mode 2, else 1/25.4
int set_architectural_units(double linetype_scale);
// LUNITS 2 (decimal), LUPREC 0 and LTSCALE the scale.
int set_decimal_units(double linetype_scale);

// Pressures: the records hold kPa; drawings in other units than decimal show pounds per square foot.
inline constexpr double kPsfPerKpa = 20.8854;
// 1 in mode 2, else kPsfPerKpa.
double pressure_unit_factor(int mode);

// The design wind speed of a wind class ("N1" .. "N6", "C1" .. "C4", "W<speed>[N]"); a text that
// names no class gives 50. A "W" class whose speed is no number ("W5O", "W4,1") is refused with a
// record_error, "<where>: the wind class \"W5O\" has a speed that is no number" when the caller
// names where the class was read (the truss line, the wall's "panel load" record).
double wind_speed_of_class(const std::string& wind_class);
double wind_speed_of_class(const std::string& wind_class, const std::string& where);
std::string wind_text_to_imperial(const std::string& wind_class, int mode);
std::string wind_text_to_metric(const std::string& wind_class, int mode);

// Cut toward zero; values beyond the integer range stop at its ends, and NaN gives 0.
int truncate_to_int(double value);
