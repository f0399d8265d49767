// Plane-frame analysis: straight members joined at nodes in the x-y plane, three degrees of
// freedom per node, members rigid or pinned at either end, solved by the stiffness method for
// K load cases; every member is checked with the library's own capacities and combined checks.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "matrix_routines.h"

class zf_pframe {
public:
    // Analyses the input file and writes every table to the output file (skipped when it
    // cannot be written). Returns the largest utilisation of any member in any case; 0, with
    // no output file, when the input file cannot be read to its "EOF" line. Throws
    // zf_short_record when a record is too short for the section calculator, zf_analysis_error
    // when the frame cannot be solved (a mechanism, a node that no member holds, a member
    // without length or stiffness, a node number that names no node, a header without nodes,
    // members or load cases, a model beyond the size limits).
    double run(const std::string &input_path, const std::string &output_path);

private:
    struct member_geometry {
        double length;
        double dx;
        double dy;
    };

    // Model (zf_pframe.cpp).
    bool read_input_file(const std::string &path);
    void read_header(const std::string &line);
    void read_node_line(int row, const std::string &line);
    void read_member_line(int row, const std::string &line);
    void check_model() const;
    void compute_sections();
    void fix_supports();
    void apply_rigid_joints();
    void fix_releases();
    void number_dofs();
    void assemble_stiffness();

    member_geometry geometry(int j) const;
    int start_node(int j) const;
    int end_node(int j) const;
    std::array<int, 6> code_vector(int j) const;
    real_matrix transformation(int j) const;
    real_matrix member_stiffness(int j) const;

    // Load cases and output (zf_pframe_cases.cpp).
    void run_load_cases();
    void apply_node_loads(int c);
    void apply_member_loads(int c);
    void solve_case(int c);
    void member_end_forces(int c);
    void member_moments(int c);
    void member_shears(int c);
    void node_reactions(int c);
    void joint_forces(int c);
    void node_movements(int c);
    void check_members(int c);
    void collect_joint_forces();
    void write_output_file(const std::string &path) const;

    int node_row(int c, int i) const { return c * nodes_ + i; }
    int member_row(int c, int j) const { return c * members_ + j; }
    double transverse_load(int c, int j) const;
    double axial_load(int c, int j) const;
    void add_reaction(int c, int node, double along_x, double along_y);

    real_matrix node_table_;
    real_matrix member_table_;
    real_matrix capacity_table_;
    real_matrix ratio_table_;
    std::string design_code_;
    std::vector<std::string> capacity_texts_;
    std::vector<std::string> node_codes_;
    std::vector<std::string> member_codes_;
    std::vector<std::string> section_texts_;
    std::vector<std::string> property_lines_;
    int nodes_ = 0;
    int members_ = 0;
    int cases_ = 0;
    int free_dofs_ = 0;
    int current_case_ = 0;
    int_matrix dof_table_;
    real_matrix stiffness_;
    real_matrix inverse_;
    real_matrix loads_;
    real_matrix displacements_;
    double result_ = 0.0;
};
