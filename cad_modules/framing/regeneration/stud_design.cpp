// The combination tables and the five kinds of combination: axial load, point load, wind with
// bending (downward and uplift, each a search in 25 mm steps) and the two deflection limits.
#include "stud_design.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/text/text_functions.h"

namespace {

constexpr double kLimit = 9000;  // no spacing is ever taken above this
constexpr double kStep = 25;

struct factors3 {
  double a, b, c;
};

struct combination_table {
  const char* name;
  double modulus;
  double imposed_dead, imposed_live;  // row 1
  bool imposed_total;                 // row 1 takes Q2 + Q3 rather than the larger of them
  factors3 roof;                      // row 2: G, Q2, S
  factors3 floor;                     // row 3: G, Q3, S
  double point_dead, point_load;      // row 4
  double down_dead, down_floor, down_wind_n, down_wind, down_pressure;  // row 5
  factors3 uplift;                                                      // row 6: G, Wu, p
  double wind_deflection;                                               // row 7
  double point_deflection;                                              // row 8
  const char* labels[8];
  const char* label5_n;  // row 5's label for a code name ending in "N"
};

const combination_table kAs = {"AS/NZS",
                               200000,
                               1.2,
                               1.5,
                               false,
                               {1.2, 0.4, 1.5},
                               {1.2, 1.5, 1.5},
                               1.2,
                               1650,
                               1.2,
                               0.4,
                               1.0,
                               0,
                               1.0,
                               {0.9, 1.0, 1.0},
                               0.6,
                               0.7,
                               {"1.2G + 1.5Q1", "1.2G + 0.4Q2 + 1.5S", "1.2G + 1.5Q3 + 1.5S", "1.2G + 1.5P1",
                                "1.2G + 0.4Q3 + Wh", "0.9G + Wu + Wh", "0.6Wh", "P2"},
                               "1.2G + 0.4Q3 + Wd + Wh"};
const combination_table kCs = {"CS",
                               200000,
                               1.25,
                               1.5,
                               false,
                               {1.25, 0.5, 1.5},
                               {1.25, 1.5, 1.5},
                               1.25,
                               1650,
                               1.25,
                               0.5,
                               0,
                               0,
                               1.4,
                               {1.25, 1.4, 1.4},
                               0.6,
                               0.7,
                               {"1.25G + 1.5Q1", "1.25G + 0.5Q2 + 1.5S", "1.25G + 1.5Q3 + 1.5S", "1.25G + 1.5P1",
                                "1.25G + 0.5Q3 + 1.4Wh", "1.25G + 1.4Wu + 1.4Wh", "0.6Wh", "P2"},
                               nullptr};
const combination_table kAsd = {
    "ASD",
    200000,
    1.0,
    1.0,
    false,
    {1.0, 1.0, 0.7},
    {1.0, 1.0, 1.0},
    1.0,
    1100,
    0.6,
    1.0,
    0,
    0,
    1.0,
    {0.6, 1.0, 1.0},
    0.6,
    1.0,
    {"G + Q1", "G + Q2 + 0.7S", "G + Q3 + S", "G + P1", "0.6G + Q3 + Wh", "0.6G + Wu + Wh", "0.6Wh", "P2"},
    nullptr};
const combination_table kLsd = {"LSD",
                                200000,
                                1.2,
                                1.6,
                                false,
                                {1.2, 0.5, 1.6},
                                {1.2, 1.6, 1.6},
                                1.2,
                                1760,
                                1.2,
                                1.6,
                                0,
                                0,
                                1.6,
                                {0.9, 1.6, 1.6},
                                0.6,
                                0.7,
                                {"1.2G + 1.6Q1", "1.2G + 0.5Q2 + 1.6S", "1.2G + 1.6Q3 + 1.6S", "1.2G + 1.6P1",
                                 "1.2G + 1.6Q3 + 1.6Wh", "0.9G + 1.6Wu + 1.6Wh", "0.6Wh", "P2"},
                                nullptr};
const combination_table kLrfd = {"LRFD",
                                 200000,
                                 1.2,
                                 1.6,
                                 false,
                                 {1.2, 0.5, 1.6},
                                 {1.2, 1.6, 1.6},
                                 1.2,
                                 1760,
                                 1.2,
                                 1.6,
                                 0,
                                 0,
                                 1.6,
                                 {0.9, 1.6, 1.6},
                                 1.0,
                                 0.7,
                                 {"1.2G + 1.6Q1", "1.2G + 0.5Q2 + 1.6S", "1.2G + 1.6Q3 + 1.6S", "1.2G + 1.6P1",
                                  "1.2G + 1.6Q3 + 1.6Wh", "0.9G + 1.6Wu + 1.6Wh", "1.0Wh", "P2"},
                                 nullptr};
const combination_table kBsCombinations = {"BS",
                                           205000,
                                           1.4,
                                           1.6,
                                           false,
                                           {1.4, 1.6, 1.6},
                                           {1.4, 1.6, 1.6},
                                           1.4,
                                           1440,
                                           1.2,
                                           1.6,
                                           1.4,
                                           0,
                                           1.4,
                                           {1.2, 1.0, 1.0},
                                           0.6,
                                           0.7,
                                           {"1.4G + 1.6Q1", "1.4G + 1.6Q2 + 1.6S", "1.4G + 1.6Q3 + 1.6S",
                                            "1.4G + 1.6P1", "1.2G + 1.6Q3 + 1.4Wh", "1.2G + Wu + Wh", "0.6Wh", "P2"},
                                           "1.2G + 1.6Q3 + 1.4Wd + 1.4Wh"};
const combination_table kSaCombinations = {
    "SA",
    200000,
    1.2,
    1.6,
    true,
    {1.2, 0.4, 1.6},
    {1.2, 1.6, 1.6},
    1.2,
    1600,
    1.2,
    0,
    1.3,
    1.3,
    1.3,
    {0.9, 1.3, 1.3},
    0.6,
    0.7,
    {"1.2G + 1.6Q4", "1.2G + 0.4Q2 + 1.6S", "1.2G + 1.6Q3 + 1.6S", "1.2G + 1.6P1", "1.2G + 1.3Wd + 1.3Wh",
     "0.9G + 1.3Wu + 1.3Wh", "0.6Wh", "P2"},
    nullptr};

const combination_table& table_of(const std::string& code) {
  const std::string two = code.substr(0, 2);
  if (two == "BS") return kBsCombinations;
  if (two == "SA") return kSaCombinations;
  if (two == "CS") return kCs;
  if (code == "AISI S100-2007 LSD") return kLsd;
  if (code == "AISI S100-2007 LRFD") return kLrfd;
  if (code == "AISI S100-2007 ASD") return kAsd;
  return kAs;
}

bool n_variant(const std::string& code) { return !code.empty() && code.back() == 'N'; }

// A capacity over a load, capped at the limit (a load of 0 gives the limit).
double capped_spacing(double capacity, double load) { return capacity / std::max(load, capacity / kLimit); }

class stud_check {
 public:
  explicit stud_check(const stud_inputs& in) : in_(in), lever_(sqr_(0.8 * in.height)) {}

  // Downward wind: the axial load L with the bending of the pressure Pw, from the smaller of
  // the axial and bending spacings down in 25 mm steps until the interaction is at most 1.
  double downward(double load, double pressure, bool& ok) const {
    double start = std::min(capped_spacing(in_.compression_larger, load), bending_spacing(pressure)) + kStep;
    return search(start, load, pressure, false, ok);
  }
  // Uplift: the net load may pull the stud; the search then carries no axial load, and the
  // first spacing tested is 25 mm below the smaller spacing.
  double uplift(double net, double pressure, bool& ok) const {
    double start = std::min(capped_spacing(in_.compression_larger, std::max(net, 0.0)), bending_spacing(pressure));
    return search(start, net, pressure, true, ok);
  }

 private:
  static double sqr_(double x) { return x * x; }
  double bending_spacing(double pressure) const {
    return 8000 * in_.moment_capacity / (lever_ * pressure);  // no pressure: no bending limit (+inf)
  }
  // With positive capacities every ratio is at most 0 once the spacing reaches 0, so the search
  // ends within start / 25 + 1 steps; a start that is not a number fails at once.
  double search(double start, double load, double pressure, bool tension_free, bool& ok) const {
    if (!std::isfinite(start)) {
      ok = false;
      return 0;
    }
    const double cmax = in_.compression_larger, cmin = in_.compression_smaller;
    const long bound = static_cast<long>(std::max(start, 0.0) / kStep) + 2;
    double spacing = start, ratio = 0;
    long steps = 0;
    do {
      spacing -= kStep;
      double axial = load * spacing;
      if (tension_free) axial = std::max(axial, 0.0);
      double moment = pressure * spacing * lever_ / 8000 / in_.moment_capacity;
      ratio = (axial / cmax <= 0.15 ? axial / cmax : axial / cmin) + moment;
    } while (ratio > 1 && ++steps <= bound);
    if (!(ratio <= 1)) ok = false;
    return std::min(spacing, kLimit);
  }

  const stud_inputs& in_;
  double lever_;
};

bool usable(const stud_inputs& in) {
  const double numbers[] = {in.dead,         in.roof_live,           in.floor_live,         in.snow,
                            in.wind_up,      in.wind_down,           in.wind_pressure,      in.dynamic_pressure,
                            in.height,       in.compression_smaller, in.compression_larger, in.moment_capacity,
                            in.second_moment};
  for (double x : numbers)
    if (!std::isfinite(x)) return false;
  return in.compression_smaller > 0 && in.compression_larger > 0 && in.moment_capacity > 0 && in.height > 0;
}

}  // namespace

const char* stud_table_name(const std::string& code) { return table_of(code).name; }

stud_design_result design_stud(const stud_inputs& in) {
  stud_design_result r;
  const combination_table& t = table_of(in.code);
  r.modulus = t.modulus;
  r.labels.push_back(in.code);
  for (int k = 0; k < 8; ++k) r.labels.push_back(k == 4 && t.label5_n && n_variant(in.code) ? t.label5_n : t.labels[k]);
  if (!usable(in)) return r;

  const double g = in.dead, q2 = in.roof_live, q3 = in.floor_live, s = in.snow, h = in.height;
  const double q1 = t.imposed_total ? q2 + q3 : std::max(q2, q3);
  const double cmin = in.compression_smaller;
  stud_check check(in);
  bool ok = true;
  auto& v = r.values;
  v[0] = capped_spacing(cmin, t.imposed_dead * g + t.imposed_live * q1);
  v[1] = capped_spacing(cmin, t.roof.a * g + t.roof.b * q2 + t.roof.c * s);
  v[2] = capped_spacing(cmin, t.floor.a * g + t.floor.b * q3 + t.floor.c * s);
  v[3] = capped_spacing(cmin - t.point_load, t.point_dead * g);
  const double wd = n_variant(in.code) ? t.down_wind_n : t.down_wind;
  v[4] =
      check.downward(t.down_dead * g + t.down_floor * q3 + wd * in.wind_down, t.down_pressure * in.wind_pressure, ok);
  v[5] = check.uplift(t.uplift.a * g - t.uplift.b * in.wind_up, t.uplift.c * in.wind_pressure, ok);
  const double span = 0.9 * h, allowed = std::min(span / 150, 20.0);
  v[6] = std::min(allowed * 76800 * t.modulus * in.second_moment /
                      (in.dynamic_pressure * t.wind_deflection * span * span * span * span),
                  kLimit);
  const double point_allowed = std::min(h / 200, 12.0);
  v[7] = point_allowed * in.second_moment * t.modulus / (t.point_deflection * 0.02083 * h * h * h);

  double smallest = kLimit;
  std::string list;
  for (double value : v) {
    if (!std::isfinite(value)) ok = false;
    const std::string written = format_real(std::isfinite(value) ? value : 0, 2, 0);
    list += written + " ";
    smallest = std::min(smallest, text_to_real(written));
  }
  r.governing = std::ceil(smallest / 25) * 25 + 0.0;
  r.spacing_list = format_real(r.governing, 2, 0) + " " + list;
  r.designed = ok && r.governing > 0;
  return r;
}
