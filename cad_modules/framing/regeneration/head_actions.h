// Design actions on a window head: the head is a simply supported beam over the opening width W
// carrying the opening's line loads (kN/m, which is N/mm) and the trusses that stand on it as
// point loads at their places. The design code family, told by the
// first two letters of the code name ("SA", "BS", anything else), gives the load factors, the
// modulus and the deflection limits.
#pragma once

#include <string>
#include <vector>

// A truss standing on the head: its place along the span from one support (mm) and its reaction
// (N) of each load kind.
struct head_point_load {
  double at = 0;
  double dead = 0, live = 0, wind_up = 0, wind_down = 0, snow = 0;
};

struct opening_loads {
  double dead = 0;        // G
  double live = 0;        // Q
  double wind_up = 0;     // Wu, acting upwards
  double wind_down = 0;   // Wd
  double snow = 0;        // S
  double floor_live = 0;  // Qf
  // The trusses on the head, each where it stands, with the same factors as the line loads of
  // its kinds in every case.
  std::vector<head_point_load> points = {};
};

struct head_actions {
  double modulus = 0;        // E, MPa
  double moment = 0;         // M* sagging (the loads down), N mm
  double moment_up = 0;      // M* hogging (a net uplift), N mm; the head's other face is compressed
  double shear = 0;          // V*, N: the largest end shear of every case, the point load's too
  double second_moment = 0;  // I needed for the deflection limits, mm4
  // The point-load case at mid-span, where its moment is greatest and half the point load is still
  // carried across the section: the one section of a head where bending and shear meet in full
  // (under a line load alone the shear is nil where the moment is greatest, and the interaction
  // along the span is greatest at the support or at mid-span).
  double point_moment = 0;  // N mm
  double point_shear = 0;   // N
};

// The nine evaluations in order: the first moment/shear and the first stiffness evaluation set
// their values, the later ones only raise them (the point load raises the shear by half of it). A combination whose net
// line load acts upwards bends the head the other way, so it raises the hogging moment, not the sagging one.
head_actions compute_design_actions(const std::string& code, const opening_loads& loads, double width);
