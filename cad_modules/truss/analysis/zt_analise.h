// The truss analysis engine: one run reads the analysis input file of the temporary folder
// ("trussin.txt"), solves every load combination as a plane frame, checks every member to the
// design standard of the input (the AS/NZS 4600 or the BS 5950 rules), writes the result files
// beside the input, marks failures in the drawing (unless the mode is 5) and appends the statuses
// to the input file. Units: mm, N, Nmm, N/mm^2, radians; a percentage above 100 is a failure.
//
// Analysis input file, one record a line (fields blank-separated, "g" a group field: a quoted or
// parenthesised field of one value per section count, of which value k - 1 is taken):
//   1 title: "truss id" "truss load"
//   2 design line (27 fields): 0 standard, 1 wind speed, 8 and 9 pressure coefficients, 10 11 12
//     horizontal, top and bottom chord restraint spacings, 14 deflection limit, 15 top chord span
//     ratio, 17 18 19 compression, tension and bending capacity factors, 23 slenderness factor,
//     26 truss spacing (m); the load fields are shown by the report
//   3 counts: nodes, members, combinations, service combinations (the first ones), spare
//   one combination text per combination
//   one node line per node: number x y code uplift-text-handle joint-handle [value]
//   one member line per member: 0 group (BC TC HC WE), 1 2 nodes (negative: pinned end), 3 and 31
//     the section count candidates (k the smaller), 9 section name, 10g sections text ("2" a
//     doubled section), 11g gross area, 12g effective area, 15g Ixx, 16g mass kg/m, 17 fy, 18 fu,
//     19 kt, 20g extreme fibre, 21 spare, 22 web depth, 23 web thickness, 24g J, 25g ro, 26g rx,
//     27g Iw, 30g ry, 35 entity handle
//   per combination: one node load line per node (number, x kN, y kN, moment), then one member
//     load line per member (number, x N/mm, y N/mm)
// Lines are read up to 1509 characters: a longer line fails the run.
#pragma once

#include <string>
#include <vector>

#include "common/records/truss_reactions.h"
#include "truss/analysis/plane_frame.h"

class zt_analysis;

enum class design_family { unknown, as_nzs, bs };
// By the family prefix, as the load record chooses its capacity factors: "A" and "SA" codes
// ("AS/NZS 4600:2005-N", "Australian") take the AS/NZS 4600 rules, "B" codes ("BS5950-5:1998-N",
// "British") the BS 5950 ones; any other code is refused.
design_family design_family_of(const std::string& standard);

struct engine_node {
  int number = 0, x = 0, y = 0;
  std::string code, uplift_handle, joint_handle;
  double value = 0;
  double largest_reaction = 0, largest_joint_force = 0;
  double worst[4] = {0, 0, 0, 0};  // [1] x, [2] y displacement, [3] rotation
};

struct engine_member {
  std::string group;           // "BC", "TC", "HC", "WE"
  int node_a = 0, node_b = 0;  // signed: negative marks a pinned end
  int k = 0;                   // section count
  std::string section_name, sections_text, handle, end_code;
  double e = 200000.0, g = 80000.0;
  double ixx = 0, gross_area = 0, effective_area = 0;
  double self_weight = 0;  // N/mm of its length, straight down (negative)
  double fy = 0, fu = 0, kt = 0, fibre = 0, spare = 0, web_depth = 0, web_thickness = 0;
  double torsion = 0, ro = 0, rx = 0, ry = 0, warping = 0;
  double length = 0, effective_length = 0;
  double in_plane_length = 0;                     // for buckling in the truss plane, between the member's nodes
  double nt = 0, mb = 0, vv = 0, ns = 0, nc = 0;  // tension, bending, shear, section and member compression
};

class zt_analise {
 public:
  zt_analise();

  // Runs the analysis; answers the overall status, "Passed", "Failed" or "Internal Error". Mode
  // 5 leaves the drawing untouched; the commands pass 0, 1 or 2, which act alike. A truss that
  // cannot be solved (unstable, or a member of no length) is an "Internal Error" whose check
  // report says why and holds no results; nothing is marked in the drawing.
  std::string RunTrussAnalysis(int mode);
  double worst_utilisation() const { return worst_utilisation_; }
  // After a run, each support's unfactored reactions (kN; G, Q, Wd and S down, Wu the uplift),
  // at its place from the truss's leftmost node (mm), worked out of the combinations as
  // `unfactored_support_reactions` (truss/support/case_reactions.h) works them, the members' own
  // weight, factored in each combination as its dead load is, in G; none when the frame cannot be
  // solved or the combinations leave a case they name open.
  std::vector<truss_support_reaction> support_reactions();

  // 1 when the input holds a truss of at least one node and one member, else 0; false in `error`
  // a text saying why the input is refused (a line too long, a load line missing).
  int read_analysis_input();

  // The run's data, read by the report and the tests.
  std::string truss_id, truss_load, design_line, design_standard;
  double wind_speed = 0, hc_restraint = 0, tc_restraint = 0, bc_restraint = 0, deflection_limit = 0;
  double tc_span_ratio = 0, phi_c = 0, phi_t = 0, phi_b = 0, slenderness_factor = 0, truss_spacing = 0;
  double spare_13 = 0, spare_24 = 0;
  std::string external_pressure, internal_pressure;
  int node_count = 0, member_count = 0, combination_count = 0, service_count = 0, spare_count = 0;
  std::vector<std::string> combination_texts;
  std::vector<engine_node> nodes;      // [0] unused
  std::vector<engine_member> members;  // [0] unused
  std::vector<std::string> load_lines{std::string()};
  int next_load_line = 1;
  real_matrix node_rows, member_rows;  // (combinations x count + 1) rows: see the result columns
  int current_combination = 0;
  std::string strength_status = "Passed", service_status = "Passed", overall_status = "Passed";
  std::vector<std::string> failures;  // pairs: a member's entity handle, its failure text
  std::string failed_members;         // member numbers, each followed by a blank
  std::string error;                  // why the run stopped with "Internal Error"

  // Member result columns: [1] to [9] as the plane-frame solver's, then the percentages [10]
  // tension, [11] compression, [12] bending, [13] shear, [14] tension with bending, [15]
  // compression with bending, [16] shear with bending, [17] deflection, [18] slenderness; [20] to
  // [28] the worst of [10] to [18] over the run, in the rows of combination 1.
  // Node result columns: [1] to [3] displacements, [4] vertical reaction, [5] joint force.
  std::vector<double>& member_row(int combination, int m);
  std::vector<double>& node_row(int combination, int n);

  // The member checks, public for their tests.
  void member_lengths();
  void member_capacities();
  void check_members();
  void compute_joint_forces();
  void check_node_deflection(int row);
  void check_end_moment_sum();
  void track_worst_displacements();
  void track_worst_percentages();
  void mark_top_chord_deflection(bool end_a);
  plane_frame_model& frame() { return frame_; }  // the member loads of the current combination
  void set_mode(int mode) { mode_ = mode; }
  // Refreshes the joint capacity texts of the command's truss (the command's sheet window and its
  // selection of capacity texts, which the updater frees: the command's is cleared).
  void update_joint_texts(zt_analysis& command);

 private:
  void prepare();
  bool read_combination_loads();
  std::string unsolvable_reason();
  bool solve_combination();
  void record_failure(int m, const std::string& prefix, double percentage, bool service);
  void set_failed(bool service);
  void service_failure() { set_failed(true); }
  void internal_error();
  void write_result_files();
  void write_displacement_file();
  void write_worst_file();
  void write_check_report();
  void write_unsolved_report();
  void store_check_report();
  void report_line(const std::string& line);
  void report_job_header();
  void report_units_and_design_data();
  void report_load_combinations();
  // The result sections; the percentages and capacities only for a standard of a known family.
  void report_worst_nodal_results();
  void report_worst_member_percentages();
  void report_member_capacities();
  void report_nodal_results();
  void report_member_results();
  void report_actual_v_allowable();
  void append_status_to_input();
  void mark_failed_members();
  void write_uplift_texts();
  void list_joints();
  void draw_fail_circle(const engine_node& n, const std::string& text);
  bool in_service() const { return current_combination <= service_count; }
  double bending_and_compression(const engine_member& m, double axial, const std::vector<double>& r) const;
  design_family family() const { return design_family_of(design_standard); }

  int mode_ = 0;
  plane_frame_model frame_;
  real_matrix flexibility_;  // the inverse of the stiffness matrix
  double worst_utilisation_ = 0;
  std::string report_;  // the check report while it is written
};

// Reads a text file of the run as lines (LF or CR LF ends); a missing file has none. False, with
// `error` set, when a line is longer than the modules' line length: its end would be lost and
// every later line misread.
bool read_analysis_lines(const std::string& path, std::vector<std::string>& lines, std::string& error);

// The name of the check report's copy: "<drawing>--<truss>.txt" with the drawing's extension
// dropped; characters that could lead out of the folder (separators, "..", control characters,
// a drive colon) become "_".
std::string check_report_copy_name(const std::string& drawing, const std::string& truss);
