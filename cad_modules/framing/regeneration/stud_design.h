// Stud design of one wall panel: the design code's eight load combinations, each giving the stud
// spacing the stud can carry, and the governing spacing of the panel. Loads in kN/m are N per mm
// of wall, so a capacity in N over a load gives a spacing in mm; spacings are capped at 9000.
//
// The stud is a member pinned at its plates, so the wind bends it over its whole height H. The
// two wind combinations ask the section calculator's compliance check (VdComply) for the stud's
// actions at a spacing: the axial load, the wind moment w s H^2 / 8 and its shear, with the
// stud's elastic buckling load about its bending axis and the moment coefficient, so that the
// standard's section and member checks (amplified) hold at the spacing given.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framing/engineering/member_records.h"

// What the combinations read of one panel.
struct stud_inputs {
  std::string code;               // design code name: chooses the combination table
  double dead = 0;                // G, kN/m
  double roof_live = 0;           // Q2, the wall's line load; each stud takes it at its own area
  std::string loading_set;        // the set Q2 was made from (member_roof_live): the studs' roof live load
  double floor_live = 0;          // Q3
  double snow = 0;                // S
  double wind_up = 0;             // Wu
  double wind_down = 0;           // Wd
  double wind_pressure = 0;       // p on the studs (the "Wh" of the labels), kPa
  double height = 0;              // H, mm: the stud's span between its plates
  capacity_result capacities;     // the stud's design capacities at its effective lengths
  double second_moment = 0;       // Ix about the axis the wind bends the stud about, mm4
  double moment_coefficient = 1;  // Cm: 1 for a pinned stud under a uniform wind
  double minimum_spacing = 0;     // the smallest spacing the wall system builds studs at, mm
  // The heaviest truss reaction on one stud of the wall, N (0 without a truss): the stud under
  // the truss carries it whatever the spacing, and never less than its own share of the line load.
  struct point_loads {
    double dead = 0, roof_live = 0, snow = 0, wind_up = 0, wind_down = 0;
    bool any() const { return dead != 0 || roof_live != 0 || snow != 0 || wind_up != 0 || wind_down != 0; }
  } truss;
};

// One wind combination checked at a spacing.
struct stud_wind_check {
  double spacing = 0;        // mm
  double axial = 0;          // N*, N, compression positive
  double moment = 0;         // M*, N mm
  double shear = 0;          // V*, N
  double amplification = 1;  // alpha_n = 1 - N*/Ne (1 without compression)
  double utilisation = 0;    // the largest ratio of the compliance check, percent
  std::string check;         // the check that gives it
  bool under_truss = false;  // the stud under the heaviest truss, carrying its reaction, governs
};

struct stud_design_result {
  bool designed = false;            // false: the inputs give no stud to design (no capacity, no height)
  double modulus = 0;               // E of the table, MPa
  double buckling_load = 0;         // Ne = pi^2 E Ix / H^2, N
  std::array<double, 8> values{};   // spacing per combination in table order, mm
  double governing = 0;             // smallest value, down to a multiple of 25, at most 9000
  std::string spacing_list;         // governing, then the eight values, whole numbers each + " "
  std::vector<std::string> labels;  // the code name and the table's eight labels
  // Empty when the studs can be spaced; otherwise the combination and check that cannot be met.
  std::string failure;
  // The serviceability checks: deflections (mm) against their limits.
  double service_pressure = 0;         // the wind on the studs the deflection is worked under, kPa
  double wind_deflection_limit = 0;    // min(H / 150, 20)
  double impact_deflection = 0;        // under the 0.7 kN impact load at mid-height, any spacing
  double impact_deflection_limit = 0;  // min(H / 200, 12)
};

// Runs the table of the code. A stud without capacities or height gives designed = false. A
// stud whose point load, truss reaction or impact check fails at any spacing, or whose governing spacing falls
// below the inputs' minimum spacing, is designed with a failure text naming the combination.
stud_design_result design_stud(const stud_inputs& in);

// The two wind combinations at one spacing (downward first, then uplift), and the wind
// deflection there (mm); the report prints them for the spacing the studs stand at.
struct stud_checks {
  stud_wind_check downward, uplift;
  double wind_deflection = 0;
};
stud_checks check_stud_at(const stud_inputs& in, double spacing);

// The table a design code name selects: "BS", "SA", "CS", "LSD", "LRFD", "ASD" or "AS/NZS".
const char* stud_table_name(const std::string& code);

// Moment factor Cb of the stud segment between restraints that buckles first, for the wind's
// parabolic moment over a stud of height h restrained at the given heights (0 and h included):
// the smallest over the segments of the section calculator's Cb (VdMomentFactor), never below 1.
double stud_moment_factor(const std::vector<double>& restraints, double h);
