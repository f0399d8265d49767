// The plane-frame member checks of trusses whose members carry design-code member types: the
// analysis command writes one truss's model into the module's one instance (nodes, members with
// their sections, the load combinations), and `run` analyses it by the stiffness method once per
// combination, asks the section calculator for each member's capacities (VdCode) and its
// utilisations (VdComply), checks chord deflections in the service combinations, designs the
// marked joints, marks failures and support uplift in the drawing, writes the results file and
// puts the status on the truss label. Lengths in mm, forces in N, moments in Nmm, E = 200000.
//
// Tables have 26 columns (0 unused) and rows from 1: node n in combination c (from 0) is row
// c x N + n, member m is row c x M + m; the rows of combination 0 also hold what does not depend
// on the combination. Node columns: 1 2 X Y, 3 4 5 applied Fx Fy M, 6 7 displacements, 8
// rotation (degrees), 9 10 reactions (10: the force on the support, downward negative), 11 joint
// load, 12 members at the node, 13 14 displaced X and Y, 15 16 smallest and largest Y reaction,
// 17 largest joint load, 18 19 thinnest material and smallest design tensile strength, 20 joint
// capacity. Member columns: 1 2 node numbers (negative: a released end), 3 Ix, 4 area, 5 self
// weight per mm, 6 length, 7 restraint length, 8 9 dx dy, 10 11 spread loads x y, 12 axial force
// (tension positive), 13 21 15 22 14 moments at the start, quarter, middle, three quarters and
// end, 16 17 shears at start and end, 18 19 end displacements, 20 drawn length, 23 design length.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/records/truss_reactions.h"
#include "host/sds.h"
#include "truss/support/real_matrix.h"

struct zt_pframe {
  static constexpr int kColumns = 26;
  real_matrix node_rows, member_rows, capacity_rows, compliance_rows;
  int node_count = 0, member_count = 0, combination_count = 0, service_count = 0;
  // Node lists (restraint code, support handle, joint handle; "XXXX" for none) and member lists
  // (end codes, drawn member handle, "<flag> <member-type record>", tag "BC" "TC" "HC" "WC", and
  // the property and capacity texts of the run); every list counts from 1, entry 0 empty.
  std::vector<std::string> restraint_codes, support_handles, joint_handles;
  std::vector<std::string> end_codes, member_handles, member_records, tags, property_texts, capacity_texts;
  std::string design_code, design_text, truss_design_record, loading_set_record;
  // The combinations' names ("1.0G", "1.2G + 1.5Q", ...), one a combination in their order.
  std::vector<std::string> combination_names;
  // The factor of the dead load in each combination, which the members' own weight (member column
  // 5) takes as the roof's dead load does: 1.2 under 1.2G, 0.9 under 0.9G, none in the service
  // wind. A combination given none takes the factor its name gives G (combination_dead_factor).
  std::vector<double> dead_factors;
  sds_name truss_label = {0, 0};
  std::string status;
  double largest_ratio = 0;
  int mode = 0;
  // The analysis report window, a form above the checks: the module hands it over before it runs
  // the checks; without one nothing opens after the results file is written.
  std::function<void()> show_report;

  // Mode 1 also fills the capacity and compliance tables, writes the results file and shows the
  // analysis report. Every call of the host stays on the calling (the host's) thread. The
  // members run in the loading set's code as the section calculator names it
  // (common/records/design_code_names): under a code it does not hold the truss fails unanalysed,
  // naming the loading set and the code.
  void run(int run_mode);
  // What the last run leaves for the walls under the truss: each support's unfactored reactions
  // (kN; G, Q, Wd and S down, Wu the uplift) at its place from the truss's leftmost node (mm),
  // worked out of the combinations by name (truss/support/case_reactions.h), the members' own
  // weight, factored as the dead load, in G; none when the frame could not be solved or the
  // combinations leave a case they name open.
  std::vector<truss_support_reaction> support_reactions;
  // The results file "trussoutput.txt" of the temporary folder, written whole or not at all;
  // false, with a message, when it cannot be written.
  bool write_results() const;

  std::vector<double>& node_row(int combination, int n) {
    return node_rows.at(static_cast<std::size_t>(combination * node_count + n));
  }
  std::vector<double>& member_row(int combination, int m) {
    return member_rows.at(static_cast<std::size_t>(combination * member_count + m));
  }

 private:
  struct member_frame {
    int start = 0, end = 0;  // node numbers without sign
    double length = 0, dx = 0, dy = 0, area = 0, inertia = 0;
    int equations[7] = {0, 0, 0, 0, 0, 0, 0};  // [1..6]: x y rotation of start, then of end
  };
  void section_capacities();
  void prepare_supports_and_ends();
  bool assemble();
  void solve_combination(int c);
  // The frame's answer to the loads of the node rows (columns 3-5) and member rows (columns 10
  // and 11) of combination c, with the members' own weight times its dead load factor: the
  // displacements, the members' end actions and the forces on the supports (node columns 9 and
  // 10, added to).
  void solve_loads(int c);
  double dead_factor(int c) const;
  void check_member(int c, int m);
  void gather_node_results();
  void design_joints();
  void write_uplift();
  void write_status();
  void keep_support_reactions();
  void clear();
  void fail_member(int m, const std::string& name);
  bool cantilever_end(int node) const;

  std::vector<member_frame> frames_;
  int_matrix equations_;  // node x {1 x, 2 y, 3 rotation}
  int equation_count_ = 0;
  real_matrix stiffness_, inverse_;
  std::vector<bool> invalid_;    // members whose section the calculator refused
  std::string calculator_code_;  // the loading set's code as the section calculator names it
  std::vector<bool> failed_;
};

// The module's one instance.
zt_pframe& module_pframe();
