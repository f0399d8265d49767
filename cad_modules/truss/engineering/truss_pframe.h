// The plane-frame analysis of one generated truss, load case by load case, with its members'
// capacities from the section calculator and the compliance and joint checks of truss_comply and
// truss_joint. Everything it finds stays in the truss record: node displacements, reactions and
// joint loads (node_cases), member forces, moments, shears and end displacements (element_cases),
// capacities and ratios (element_results); 36 columns, 1-based, the row of item i in load case c
// being c * N + i for nodes and c * M + i for members, case 0's rows also holding what no case
// changes.
//
// The stiffness is assembled and solved by the plane-frame steps the analysis engine uses
// (analysis/plane_frame.h); a frame they cannot solve (a mechanism, an unheld node, a member of no
// length) or a result that is not finite is a calculation error, never a passed truss.
#pragma once

#include <string>
#include <vector>

#include "truss/analysis/plane_frame.h"
#include "truss/engineering/truss_comply.h"
#include "truss/engineering/truss_joint.h"
#include "truss/model/truss_globals.h"

class truss_pframe {
 public:
  static constexpr double kModulus = 200000;  // MPa

  // Runs the steps below in order; answers 1 (the tables must be sized for the record's load
  // cases and filled with its loads, end_codes must hold one code per member), or 0 without a
  // step under a loading set's code the section calculator does not hold
  // (common/records/design_code_names), whose members it would run as another code's.
  int analyse(truss_globals& t);

  // The largest strength ratio of every member and load case (%), the largest deflection ratio,
  // and whether the frame could not be solved or gave results that are not finite.
  double max_ratio = 0, max_deflection_ratio = 0;
  bool calculation_error = false;
  std::string load_record;             // word 16: the deflection mode
  std::vector<std::string> end_codes;  // [0] empty; "F" fixed or "R" released, start then end
  // The factor of the dead load in each load case (from 0): the members' self weight is applied
  // with it, vertically; a case without dead load, or beyond the list, carries none.
  std::vector<double> dead_factors;
  int capacity_requests = 0;  // section calculator calls of the last analysis
  truss_comply compliance;
  truss_joint joints;

  // The steps.
  void read_capacities(truss_globals& t);
  void fix_lone_ends(const truss_globals& t);
  void fix_shared_released_ends(const truss_globals& t);
  void number_freedoms(const truss_globals& t);
  void solve_load_cases(truss_globals& t);
  void joint_load_envelope(truss_globals& t) const;
  void release_work_arrays();

  // The member results of a case from the end forces: moments at the ends, quarters and middle,
  // end shears (the beam convention: moments sagging positive).
  static void end_moments(std::vector<double>& row, double w, double length, const std::string& code, bool loaded);
  static void end_shears(std::vector<double>& row, double w, double length);

 private:
  void member_forces(truss_globals& t, int c);
  void add_reactions(truss_globals& t, int c, int i) const;
  void finish_reactions(truss_globals& t, int c) const;
  void add_joint_loads(truss_globals& t, int c, int i) const;
  void check_member(truss_globals& t, int c, int i);
  void projection(const frame_member& f, double& dx, double& dy) const;
  double dead_factor(int c) const;

  plane_frame_model frame_;
  real_matrix flexibility_, displacements_, end_forces_;
  std::string capacity_key_, capacity_answer_;
  std::string calculator_code_;  // the loading set's code as the section calculator names it
};
