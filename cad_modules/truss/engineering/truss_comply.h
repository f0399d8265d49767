// The design answers of one member in one load case, from the analysis results in the truss
// record: seven strength utilisations against the member's capacities and a deflection ratio,
// written into the capacity table (the truss record's element_results). Ratios are percentages.
//
// Capacity table, base row of member i (row i): 1 Vv, 2 Nt, 3 Ns, 4 Nc, 5 Msd, 6 Mbd, 7 Msu,
// 8 Mbu (9 to 13 the rest of the section calculator's capacities); its row in load case c
// (c * M + i): 14 shear, 15 tension, 16 and 17 compression against Ns and Nc, 18 and 19 bending
// against Ms and Mb, 20 bending and shear, 21 bending and tension, 23 and 24 bending and
// compression (the same value in both), 25 deflection, 26 the governing strength ratio.
//
// Bending and compression is the design code's combined check with the moment amplified, asked of
// the section calculator with the member's elastic buckling load in the truss plane (its second
// moment and design length Lx, E = 200000 MPa) and the moment coefficient of its ends
// (member_checks/combined_check.h).
#pragma once

#include <string>
#include <vector>

#include "truss/member_checks/combined_check.h"
#include "truss/support/real_matrix.h"

class truss_comply {
 public:
  // The seven strength checks of member i (1-based) in member row r; capacity column 26 of row r
  // and max_ratio end as the largest of them. A zero capacity makes its ratio unbounded.
  void check_member(const real_matrix& members, real_matrix& capacities, int i, int r);
  // The deflection ratio of a chord of the serviceability cases 0 to 2 into capacity column 25
  // (left as it was for other cases, webs and rails, and members of Lx 300 or less).
  void check_deflection(const real_matrix& nodes, const real_matrix& members, real_matrix& capacities, int i, int r,
                        int c);

  double max_ratio = 0;     // of the member being checked
  int deflection_mode = 0;  // 1: the relaxed deflection limits
  std::string design_code;  // chooses the standard of the combined check, as of the capacities

  // The checks, each raising max_ratio to its result.
  void check_shear(const std::vector<double>& member, std::vector<double>& ratios, const std::vector<double>& cap);
  void check_tension(const std::vector<double>& member, std::vector<double>& ratios, const std::vector<double>& cap);
  void check_compression(const std::vector<double>& member, std::vector<double>& ratios,
                         const std::vector<double>& cap);
  void check_bending(const std::vector<double>& member, int group, std::vector<double>& ratios,
                     const std::vector<double>& cap);
  void check_bending_shear(std::vector<double>& ratios);
  void check_bending_tension(const std::vector<double>& member, const std::vector<double>& base,
                             std::vector<double>& ratios, const std::vector<double>& cap);
  // The capacity words the section calculator reads (Vv on) and the member's actions as it takes
  // them, with its buckling load and moment coefficient.
  static std::vector<double> capacities_of(const std::vector<double>& cap);
  static combined_check::member_actions actions_of(const std::vector<double>& member, const std::vector<double>& base);
  // The member's forces in its row of the case, its section and ends in its base row.
  void check_bending_compression(const std::vector<double>& member, const std::vector<double>& base,
                                 std::vector<double>& ratios, const std::vector<double>& cap);
  // The signed moment of largest magnitude of the start, end, first quarter, middle and last
  // quarter (a later one replaces the choice only when strictly larger).
  static double governing_moment(const std::vector<double>& member);

 private:
  void raise(double ratio);
};
