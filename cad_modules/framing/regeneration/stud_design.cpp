// The combination tables and the kinds of combination: axial load, point load, wind with bending
// (downward and uplift, each the largest spacing the compliance check passes at) and the two
// serviceability checks.
#include "stud_design.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/records/design_code_names.h"
#include "common/text/text_functions.h"
#include "load_combinations.h"
#include "load_update_data.h"
#include "member_capacity.h"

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
  // The walls name the North American methods "AISI S100-2007 LSD", "LRFD" and "ASD"; a set that
  // names the same method otherwise (the trusses' "ANSI S100-07 LSD", the calculator's own "AISI
  // S100-07 LRFD") has its studs' capacities worked by that method, so its loads are combined by
  // it too: the AS/NZS combinations on its resistance factors would be neither code's design.
  std::string method;
  if (calculator_design_code(code, method)) {
    if (method == "AISI S100-07 LSD") return kLsd;
    if (method == "AISI S100-07 LRFD") return kLrfd;
    if (method == "AISI S100-07 ASD") return kAsd;
  }
  return kAs;
}

bool n_variant(const std::string& code) { return !code.empty() && code.back() == 'N'; }

// A capacity over a load, capped at the limit (a load of 0 gives the limit).
double capped_spacing(double capacity, double load) { return capacity / std::max(load, capacity / kLimit); }

// The largest spacing, up to the limit, at which a stud carries s load(s) within the capacity,
// where load(s) (N per mm of wall) holds the roof live load the stud takes at that spacing: the
// smaller the stud's tributary area, the larger its roof live load, but never so much larger that
// s load(s) does not grow with s, so the spacing is closed in on by halving. Where the roof live
// load does not change between the spacing its wall's line load gives and the limit, that
// spacing stands as it is.
template <typename Load>
double axial_spacing(double capacity, Load load) {
  const double wide = load(kLimit), upper = capped_spacing(capacity, wide);
  if (load(upper) == wide) return upper;
  double lo = 0, hi = upper;
  while (hi - lo > 1e-7) {
    const double mid = (lo + hi) / 2;
    (mid * load(mid) <= capacity ? lo : hi) = mid;
  }
  return lo;
}

std::string number(double v) { return format_real(v, 2, 3); }

// The check of the compliance ratios (shear, tension, compression of the section and the member,
// bending of the section and the member, and the three combined checks) that is used most.
std::string largest_check(const std::string& ratios) {
  // "invalid" where the section calculator could not make the check: that check governs.
  const auto ratio = [&](int k) {
    return held_text(ratios, k) == "invalid" ? std::numeric_limits<double>::infinity() : held_value(ratios, k);
  };
  static const char* const kChecks[] = {"Shear",
                                        "Tension",
                                        "Compression",
                                        "Compression",
                                        "Bending",
                                        "Bending",
                                        "Bending and Shear",
                                        "Bending and Tension",
                                        "Bending and Compression"};
  int largest = 0;
  for (int k = 1; k < 9; ++k)
    if (ratio(k) > ratio(largest)) largest = k;
  return kChecks[largest];
}

// The wind combinations of one stud: its actions at a spacing, checked by the section calculator.
class wind_checks {
 public:
  wind_checks(const stud_inputs& in, double modulus) : in_(in), caps_(in.capacities.text()) {
    const double h = in.height;
    buckling_load_ = std::numbers::pi * std::numbers::pi * modulus * in.second_moment / (h * h);
  }
  double buckling_load() const { return buckling_load_; }

  // The stud at spacing s under the line load `load` (kN/m, compression positive) and the
  // pressure on the studs `pressure` (kPa); with a truss on the wall the stud under it carries
  // the truss's reaction `point` (N) instead of its share of the line load where that is worse.
  stud_wind_check at(double s, double load, double pressure, double point = 0, bool truss = false) const {
    stud_wind_check c = at_axial(s, load * s, pressure);
    if (!truss) return c;
    stud_wind_check under = at_axial(s, point, pressure);
    under.under_truss = true;
    return under.utilisation > c.utilisation ? under : c;
  }

  // Pressure and suction both act: the sense of the moment that the section resists least governs.
  stud_wind_check at_axial(double s, double axial, double pressure) const {
    stud_wind_check c;
    c.spacing = s;
    c.axial = axial;
    const double w = pressure * 0.001 * s, h = in_.height;  // N per mm of stud
    c.moment = w * h * h / 8;
    c.shear = w * h / 2;
    if (c.axial > 0) c.amplification = 1 - c.axial / buckling_load_;
    c.utilisation = -1;
    for (double sense : {1.0, -1.0}) {
      const double m = sense * c.moment;
      // End shears, the axial force (tension positive), the moments at the ends and quarter
      // points of the parabola, the buckling load about the bending axis and Cm.
      const std::string actions = number(c.shear) + " " + number(c.shear) + " " + number(-c.axial) + " 0 " +
                                  number(0.75 * m) + " " + number(m) + " " + number(0.75 * m) + " 0 " +
                                  number(buckling_load_) + " " + number(in_.moment_coefficient);
      const compliance r = section_compliance(in_.code, caps_, actions);
      const double u = r.passed_to_end ? r.utilisation : HUGE_VAL;
      if (u > c.utilisation) {
        c.utilisation = u;
        c.check = r.passed_to_end ? largest_check(r.ratios) : "no usable capacity";
      }
    }
    return c;
  }

  // The largest spacing, in whole millimetres up to the limit, at which the check holds; 0 when
  // none does. The utilisation grows with the spacing (the actions do, and the amplification),
  // so the spacing is closed in on by halving.
  double largest_spacing(double load, double pressure, double point, bool truss) const {
    auto passes = [&](double s) { return at(s, load, pressure, point, truss).utilisation <= 100; };
    if (passes(kLimit)) return kLimit;
    double lo = 0, hi = kLimit;
    while (hi - lo > 0.01) {
      const double mid = (lo + hi) / 2;
      (passes(mid) ? lo : hi) = mid;
    }
    double whole = std::floor(lo);
    if (passes(whole + 1)) whole += 1;  // a root on a whole millimetre
    return whole >= 1 && passes(whole) ? whole : 0;
  }

 private:
  const stud_inputs& in_;
  std::string caps_;
  double buckling_load_ = 0;
};

bool usable(const stud_inputs& in) {
  const capacity_result& c = in.capacities;
  const double numbers[] = {in.dead,          in.roof_live,          in.floor_live,        in.snow,
                            in.wind_up,       in.wind_down,          in.wind_pressure,     in.height,
                            in.second_moment, c.section_compression, c.member_compression, c.section_moment,
                            c.member_moment,  in.minimum_spacing};
  for (double x : numbers)
    if (!std::isfinite(x)) return false;
  return c.section_compression > 0 && c.member_compression > 0 && c.section_moment > 0 && c.member_moment > 0 &&
         in.height > 0 && in.second_moment > 0;
}

// What the downward and uplift combinations of a table put on the studs, and on the stud under
// the heaviest truss (N; a truss brings no floor live load).
struct wind_loads {
  double down_load, down_pressure, up_load, up_pressure;
  double down_point, up_point;
};
wind_loads wind_loads_of(const combination_table& t, const stud_inputs& in) {
  const double wd = n_variant(in.code) ? t.down_wind_n : t.down_wind;
  return {t.down_dead * in.dead + t.down_floor * in.floor_live + wd * in.wind_down,
          t.down_pressure * in.wind_pressure,
          t.uplift.a * in.dead - t.uplift.b * in.wind_up,
          t.uplift.c * in.wind_pressure,
          t.down_dead * in.truss.dead + wd * in.truss.wind_down,
          t.uplift.a * in.truss.dead - t.uplift.b * in.truss.wind_up};
}

// Midspan deflection of the pinned stud under a uniform line load w (N/mm): 5 w H^4 / (384 E I).
double uniform_deflection(double w, double h, double e, double i) { return 5 * w * h * h * h * h / (384 * e * i); }

}  // namespace

const char* stud_table_name(const std::string& code) { return table_of(code).name; }

double stud_moment_factor(const std::vector<double>& restraints, double h) {
  std::vector<double> at = restraints;
  at.push_back(0);
  at.push_back(h);
  std::sort(at.begin(), at.end());
  auto moment = [h](double x) { return x * (h - x); };  // the parabola's shape; its scale cancels
  double smallest = 3;
  for (std::size_t i = 1; i < at.size(); ++i) {
    const double a = std::clamp(at[i - 1], 0.0, h), b = std::clamp(at[i], 0.0, h);
    if (b - a <= 0) continue;
    const double peak = moment(std::clamp(h / 2, a, b)), q = (b - a) / 4;
    if (peak <= 0) continue;
    smallest = std::min(smallest, VdMomentFactor(peak, moment(a + q), moment(a + 2 * q), moment(a + 3 * q)));
  }
  return std::max(smallest, 1.0);
}

stud_checks check_stud_at(const stud_inputs& in, double spacing) {
  const combination_table& t = table_of(in.code);
  stud_checks r;
  if (!usable(in)) return r;
  const wind_checks wind(in, t.modulus);
  const wind_loads l = wind_loads_of(t, in);
  const bool truss = in.truss.any();
  r.downward = wind.at(spacing, l.down_load, l.down_pressure, l.down_point, truss);
  r.uplift = wind.at(spacing, l.up_load, l.up_pressure, l.up_point, truss);
  r.wind_deflection = uniform_deflection(t.wind_deflection * in.wind_pressure * 0.001 * spacing, in.height, t.modulus,
                                         in.second_moment);
  return r;
}

stud_design_result design_stud(const stud_inputs& in) {
  stud_design_result r;
  const combination_table& t = table_of(in.code);
  r.modulus = t.modulus;
  r.labels.push_back(in.code);
  for (int k = 0; k < 8; ++k) r.labels.push_back(k == 4 && t.label5_n && n_variant(in.code) ? t.label5_n : t.labels[k]);
  if (!usable(in)) return r;
  r.designed = true;

  const double g = in.dead, q3 = in.floor_live, s = in.snow, h = in.height;
  // The roof live load of a stud at spacing x: the clause of its own tributary area.
  auto q2 = [&in](double x) { return member_roof_live(in.loading_set, in.roof_live, x); };
  auto q1 = [&](double x) { return t.imposed_total ? q2(x) + q3 : std::max(q2(x), q3); };
  // The stud's axial capacity: the member's, as it buckles between its restraints.
  const double nc = std::min(in.capacities.section_compression, in.capacities.member_compression);
  // The stud under the heaviest truss carries its reaction at any spacing: a combination whose
  // reaction the stud cannot carry allows no spacing at all.
  const stud_inputs::point_loads& p = in.truss;
  const std::array<double, 4> reaction = {t.imposed_dead * p.dead + t.imposed_live * p.roof_live,
                                          t.roof.a * p.dead + t.roof.b * p.roof_live + t.roof.c * p.snow,
                                          t.floor.a * p.dead + t.floor.c * p.snow, t.point_dead * p.dead};
  auto carries = [&](int k) { return reaction[k] + (k == 3 ? t.point_load : 0) < nc; };
  auto& v = r.values;
  v[0] = carries(0) ? axial_spacing(nc, [&](double x) { return t.imposed_dead * g + t.imposed_live * q1(x); }) : 0;
  v[1] = carries(1) ? axial_spacing(nc, [&](double x) { return t.roof.a * g + t.roof.b * q2(x) + t.roof.c * s; }) : 0;
  v[2] = carries(2) ? capped_spacing(nc, t.floor.a * g + t.floor.b * q3 + t.floor.c * s) : 0;
  // The point load stands on one stud whatever the spacing: a stud that cannot carry it fails.
  v[3] = nc > t.point_load && carries(3) ? capped_spacing(nc - t.point_load, t.point_dead * g) : 0;
  const wind_checks wind(in, t.modulus);
  r.buckling_load = wind.buckling_load();
  const wind_loads l = wind_loads_of(t, in);
  const bool truss = p.any();
  v[4] = wind.largest_spacing(l.down_load, l.down_pressure, l.down_point, truss);
  v[5] = wind.largest_spacing(l.up_load, l.up_pressure, l.up_point, truss);
  // Serviceability: the wind deflection over the full height under the load the label names.
  r.wind_deflection_limit = std::min(h / 150, 20.0);
  r.service_pressure = t.wind_deflection * in.wind_pressure;
  const double unit_deflection = uniform_deflection(t.wind_deflection * in.wind_pressure * 0.001, h, t.modulus,
                                                    in.second_moment);  // per mm of spacing
  v[6] = unit_deflection > 0 ? std::min(r.wind_deflection_limit / unit_deflection, kLimit) : kLimit;
  // The impact load (the table's, in kN) on one stud at mid-height: the stud passes at any
  // spacing or at none.
  r.impact_deflection_limit = std::min(h / 200, 12.0);
  r.impact_deflection = t.point_deflection * 1000 * h * h * h / (48 * t.modulus * in.second_moment);
  v[7] = r.impact_deflection <= r.impact_deflection_limit ? kLimit : 0;

  double smallest = kLimit;
  int governs = 0;
  std::string list;
  for (int k = 0; k < 8; ++k) {
    const double value = std::isfinite(v[k]) ? std::max(v[k], 0.0) : 0;
    v[k] = value;
    const double written = std::floor(value);
    list += format_real(written, 2, 0) + " ";
    if (written < smallest) {
      smallest = written;
      governs = k;
    }
  }
  // Down to a multiple of 25: the studs never stand wider apart than every combination allows.
  r.governing = std::floor(smallest / kStep) * kStep + 0.0;
  r.spacing_list = format_real(r.governing, 2, 0) + " " + list;
  const std::string combination = "LC" + std::to_string(governs + 1) + " " + r.labels[governs + 1];
  if (v[7] <= 0) {
    r.failure = "LC8 " + r.labels[8] + ": the impact load deflects the stud " + format_real(r.impact_deflection, 2, 1) +
                " mm, beyond its limit of " + format_real(r.impact_deflection_limit, 2, 1) + " mm";
  } else if (v[3] <= 0 && nc <= t.point_load) {
    r.failure = "LC4 " + r.labels[4] + ": the stud's axial capacity " + format_real(nc, 2, 0) +
                " N does not carry the point load of " + format_real(t.point_load, 2, 0) + " N";
  } else if (governs < 4 && !carries(governs)) {
    r.failure = combination + ": the stud under a truss carries its reaction, N* " +
                format_real(reaction[governs] + (governs == 3 ? t.point_load : 0), 2, 0) +
                " N, beyond the stud's axial capacity of " + format_real(nc, 2, 0) + " N";
  } else if (r.governing <= 0 || r.governing < in.minimum_spacing) {
    // A wind combination names the check that the next wider spacing fails.
    std::string check;
    if (governs == 4 || governs == 5) {
      const bool down = governs == 4;
      const stud_wind_check c =
          wind.at(v[governs] + 1, down ? l.down_load : l.up_load, down ? l.down_pressure : l.up_pressure,
                  down ? l.down_point : l.up_point, truss);
      check = ", " + c.check +
              (c.under_truss ? " of the stud under a truss (N* " + format_real(c.axial, 2, 0) + " N)" : "");
    }
    r.failure = combination + check + ": the studs would have to stand " +
                format_real(std::max(r.governing, 0.0), 2, 0) + " mm apart, closer than the smallest spacing of " +
                format_real(in.minimum_spacing, 2, 0) + " mm";
  }
  return r;
}
