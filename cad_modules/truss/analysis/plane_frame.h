// The linear static analysis of a truss as a plane frame: nodes with two translations and a
// rotation, straight members whose ends are rigid or pinned, loads at the nodes and spread along
// the members. Lengths in mm, forces in N, moments in Nmm, spread loads in N/mm, E in N/mm^2.
//
// The steps below are shared by the solver object `planeframe` (one solution from text lines) and
// the analysis engine (one stiffness matrix, solved once per load combination). Every table and
// matrix is 1-based: entry, row and column 0 carry no data; an equation number 0 means "fixed".
#pragma once

#include <string>
#include <vector>

#include "truss/support/real_matrix.h"

struct frame_node {
  int number = 0;
  std::string code;     // x, y, rotation: "R" released, "F" fixed ("RRR" free joint, "FFR" pin)
  double x = 0, y = 0;  // mm (the solver object's lines give whole millimetres)
  double load_x = 0, load_y = 0, moment = 0;
};

struct frame_member {
  std::string end_code;  // ends A and B: "F" rigid, "R" pinned
  int number = 0;
  int node_a = 0, node_b = 0;  // signed: a negative number marks a pinned end
  double e = 0, area = 0, inertia = 0;
  double transverse = 0;          // load per length across the member
  double load_x = 0, load_y = 0;  // load per length in the global directions
  double weight = 0;              // the member's own weight per length, acting straight down (negative)
  double length = 0;
};

// Member result columns: [1] axial force (tension positive), [2] end moment A, [3] end moment B,
// [4] moment at the first quarter point, [5] at mid-length, [6] at the third quarter point,
// [7] mid-span deflection, [8] shear at end A, [9] shear at end B.
constexpr int kMemberResultColumns = 30;
constexpr int kNodeResultColumns = 6;

struct plane_frame_model {
  std::vector<frame_node> nodes;      // [0] unused
  std::vector<frame_member> members;  // [0] unused
  int equation_count = 0;
  int_matrix equation_map;  // (nodes + 1) x 4: the equations of x, y and rotation in columns 1-3
  real_matrix stiffness, load_vector, displacement_vector;

  int node_count() const { return static_cast<int>(nodes.size()) - 1; }
  int member_count() const { return static_cast<int>(members.size()) - 1; }
};

// Whether the restraint code frees a component (0 x, 1 y, 2 rotation). Only the six codes RRR,
// RFR, RFF, FRR, FRF and FFR free anything; every other code, "RRF" among them, fixes all three.
bool restraint_frees(const std::string& code, int component);
// The end code of a member line's two signed node numbers: "F" rigid, "R" for a negative number.
std::string end_code_of(int node_a, int node_b);

// Throws std::invalid_argument when a member names a node outside 1..node count.
void check_member_nodes(const plane_frame_model& m);
void compute_member_lengths(plane_frame_model& m);
// At a free-turning node where only released (pinned) ends meet, the first of them in member
// order turns rigid, so that the node's rotation has a stiffness; every other end keeps the code
// it was given. A member with no end code gets the one of its signed node numbers first.
void pair_released_ends(plane_frame_model& m);
void fix_lone_member_ends(plane_frame_model& m);
// The equation numbers and a zeroed stiffness matrix, load and displacement vector.
void number_equations(plane_frame_model& m);
void assemble_stiffness(plane_frame_model& m);
void apply_node_loads(plane_frame_model& m);    // assigns: clears a previous combination's loads
void apply_member_loads(plane_frame_model& m);  // adds the equivalent end loads
// Solves for the displacements and puts each node's x, y and rotation into columns 1-3 of row
// offset + node of node_results. False, with every displacement 0, when the stiffness matrix is
// singular (a mechanism, an unheld node, a member of no length) or a result is not finite.
bool solve_displacements(plane_frame_model& m, real_matrix& node_results, int row_offset);
// The same in two steps, for many load vectors on one stiffness: the inverse of the stiffness
// matrix (false when it is singular), then the displacements of the load vector through it.
bool invert_stiffness(const plane_frame_model& m, real_matrix& inverse);
bool solve_displacements(plane_frame_model& m, const real_matrix& inverse, real_matrix& node_results, int row_offset);
// Columns 1-3 of member_results row offset + member: axial force and the end moments of the
// displacements, then with the fixed-end moments of the member's spread loads added.
void compute_end_forces(const plane_frame_model& m, const real_matrix& node_results, int node_offset,
                        real_matrix& member_results, int member_offset);
void correct_fixed_end_moments(const plane_frame_model& m, real_matrix& member_results, int member_offset);
// The spread load across a member per length: its transverse load, and its global and own-weight
// loads taken across it.
double load_across(const plane_frame_model& m, const frame_member& mem);
// The forces (global x, y and moment) a member's ends put on its two nodes under the displacements
// of node_results rows offset + node: the equivalent end loads of its spread loads less what its
// stiffness answers to the displacements, taken in its own (signed) direction, so that at every
// node they are what holds the node against its load, and at a support what the support carries,
// whichever way the member runs or slopes.
struct member_node_forces {
  double a[3], b[3];
};
member_node_forces forces_on_nodes(const plane_frame_model& m, const real_matrix& node_results, int node_offset,
                                   int member);
// Columns 4-9 (quarter-point and mid-span moments, mid-span deflection, end shears); column 3 then
// turns to the beam convention of columns 2, 4, 5 and 6.
void compute_span_results(const plane_frame_model& m, real_matrix& member_results);

// The solver object: fill the two input lists, call SolvePlaneFrame once, read the output lists.
//   node line:   x y code load-x(kN) load-y(kN) moment(Nmm)
//   member line: node-A node-B E A I mass(kg/m) load-x(N/mm) load-y(N/mm)   (negative node: pinned;
//                the mass weighs straight down)
//   output node line:   x, y displacement and rotation, three decimals each, each followed by a blank
//   output member line: result columns 1 to 9 the same way
class planeframe {
 public:
  std::vector<std::string> input_nodes, input_members;
  std::vector<std::string> output_nodes, output_members;

  // False, with no output lines, when the frame cannot be solved (see solve_displacements).
  // A member naming a node outside 1..node count throws std::invalid_argument.
  bool SolvePlaneFrame();

  const plane_frame_model& model() const { return model_; }
  const real_matrix& node_results() const { return node_results_; }
  const real_matrix& member_results() const { return member_results_; }

 private:
  void read_node_lines();
  void read_member_lines();
  void write_node_results();
  void write_member_results();

  plane_frame_model model_;
  real_matrix node_results_, member_results_;
};
