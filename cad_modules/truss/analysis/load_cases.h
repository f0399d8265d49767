// The load combinations of a design code and their load cases, which fill the tables of the
// module's plane-frame member checks (member_checks/zt_pframe.h): node column 4 the vertical node
// load (N, up positive), member columns 10 and 11 the horizontal and vertical spread loads (N/mm).
#pragma once

#include <string>
#include <vector>

#include "truss/member_checks/zt_pframe.h"

// One load case of a combination set: its name and factors (g dead, q live, wu wind uplift, wd
// wind down, s snow); `internal`: the internal pressure takes part in the member loads.
struct load_case_factors {
  const char* name;
  double g, q, wu, wd, s;
  bool internal;
};

struct combination_set {
  const char* first_name;                // without snow
  const char* first_snow_name;           // with snow
  std::vector<load_case_factors> cases;  // after the first case, without the snow case
  load_case_factors snow;                // added when there is snow
  const char* p_name;
  double p_factor, p_load, p_member_g;  // p_load 0: the BS concentrated load of the restraint spacing
  int service;
};

// The set whose code the design code begins with, or nullptr.
const combination_set* combination_set_for(const std::string& design_code);
// The BS concentrated live load (kN) for a top-chord restraint spacing in mm.
double bs_concentrated_load(double restraint_spacing);
