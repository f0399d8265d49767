// Continuous-beam analysis: a straight beam on N nodes with N - 1 spans, solved by the
// stiffness method for K load cases; every span is checked with the library's own section
// properties, capacities and combined action checks.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "matrix_routines.h"

class zf_pbeam {
public:
    // Analyses the records (header, node records, span records, "EOF"). Sets `result` to the
    // one-line summary and writes the results file to `output_path` (skipped when it cannot be
    // written). Returns the largest utilisation in percent; 0, with an empty summary and no
    // file, when the end mark is wrong. Throws zf_short_record when the records are fewer than
    // the header promises or a record is too short, zf_analysis_error when the beam cannot be
    // solved (a mechanism, a span without length or stiffness, a header without spans).
    double run(const std::vector<std::string> &records, std::string &result, const std::string &output_path);

private:
    bool read_records(const std::vector<std::string> &records);
    void compute_sections();
    void number_dofs();
    void assemble_stiffness();
    void run_load_cases();
    void write_output_file(const std::string &path) const;
    void compose_result(std::string &result) const;

    void apply_loads(int c);
    void solve_case(int c);
    void span_end_moments(int c);
    void span_moments_and_shears(int c);
    void reactions_and_deflections(int c);
    void check_spans(int c);

    int node_row(int c, int i) const { return c * nodes_ + i; }
    int span_row(int c, int j) const { return c * spans_ + j; }
    double span_length(int j) const;
    std::array<int, 4> code_vector(int j) const;
    // T of span j (2 x 4): end displacements to end rotations measured from the chord.
    real_matrix span_transformation(int j) const;
    // k.T of span j (2 x 4): end moments from the four end displacements.
    real_matrix span_k_times_t(int j) const;

    std::string design_code_;
    real_matrix node_table_;
    real_matrix span_table_;
    real_matrix case_table_;
    int free_dofs_ = 0;
    int current_case_ = 0;
    int nodes_ = 0;
    int spans_ = 0;
    int cases_ = 0;
    std::vector<std::string> node_codes_;
    std::vector<std::string> span_texts_;
    std::vector<std::string> property_texts_;
    std::vector<std::string> capacity_texts_;
    real_matrix stiffness_;
    real_matrix loads_;
    real_matrix displacements_;
    real_matrix inverse_;
    int_matrix dof_table_;
    double result_ = 0.0;
};
