// The load combinations of a design code and their load cases, and the tables of the module's
// plane-frame analysis object that they fill.
#pragma once

#include <string>
#include <vector>

#include "truss/support/real_matrix.h"

// The module's plane-frame analysis tables: node rows (column 4 the vertical node load, N, up
// positive) and member rows (column 10 the horizontal and 11 the vertical spread load, N/mm), one
// row per node or member and load case from row 1 (node i of case c: c x N + i + 1), 26 columns.
struct zt_pframe {
  static constexpr int kColumns = 26;
  real_matrix node_rows, member_rows, results_a, results_b;
  int node_count = 0, member_count = 0, combination_count = 0, service_count = 0;
  // Restraint codes, support handles and capacity texts of the nodes, and four lists the member
  // analysis keeps; every list counts from 1 (entry 0 is empty).
  std::vector<std::string> restraint_codes, support_handles, capacity_texts, texts_4, texts_5, texts_6, texts_7;
  std::string design_code;
};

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
