// Design actions on a window head: the head is a simply supported beam over the opening width W
// carrying the opening's line loads (kN/m, which is N/mm). The design code family, told by the
// first two letters of the code name ("SA", "BS", anything else), gives the load factors, the
// modulus and the deflection limits.
#pragma once

#include <string>

struct opening_loads {
  double dead = 0;        // G
  double live = 0;        // Q
  double wind_up = 0;     // Wu, acting upwards
  double wind_down = 0;   // Wd
  double snow = 0;        // S
  double floor_live = 0;  // Qf
};

struct head_actions {
  double modulus = 0;        // E, MPa
  double moment = 0;         // M* sagging (the loads down), N mm
  double moment_up = 0;      // M* hogging (a net uplift), N mm; the head's other face is compressed
  double shear = 0;          // V*, N
  double second_moment = 0;  // I needed for the deflection limits, mm4
};

// The nine evaluations in order: the first moment/shear and the first stiffness evaluation set
// their values, the later ones only raise them. A combination whose net line load acts upwards
// bends the head the other way, so it raises the hogging moment, not the sagging one.
head_actions compute_design_actions(const std::string& code, const opening_loads& loads, double width);
