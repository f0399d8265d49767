// Load cases, member checks and the output file of the plane-frame analysis.
#include "zf_pframe.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "analysis_common.h"
#include "zf_text.h"

namespace {

void add_load(real_matrix &loads, int dof, double value)
{
    if (dof > 0)
        loads[dof][1] += value;
}

// A value as a text stream writes a double by default (six significant digits, exponent
// form for very large or small magnitudes), followed by one blank.
void append_stream_value(std::string &line, double value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    line.append(buffer, written.ptr);
    line += ' ';
}

void append_row(std::string &line, const real_matrix &table, int row)
{
    for (int col = 1; col < zf_table_columns; ++col)
        append_stream_value(line, table[row][col]);
}

}  // namespace

void zf_pframe::run_load_cases()
{
    for (current_case_ = 0; current_case_ < cases_; ++current_case_) {
        const int c = current_case_;
        apply_node_loads(c);
        apply_member_loads(c);
        solve_case(c);
        member_end_forces(c);
        member_moments(c);
        member_shears(c);
        node_reactions(c);
        joint_forces(c);
        node_movements(c);
        check_members(c);
    }
}

// Loads per length of member: the distributed loads along x and y, and the self-weight, which
// acts down (along y) like a load along y, split into the parts across and along the member.
double zf_pframe::transverse_load(int c, int j) const
{
    const member_geometry g = geometry(j);
    const double *row = member_table_[member_row(c, j)];
    const double along_y = row[11] + member_table_[j][5];
    return -row[10] * g.dy / g.length + along_y * g.dx / g.length;
}

double zf_pframe::axial_load(int c, int j) const
{
    const member_geometry g = geometry(j);
    const double *row = member_table_[member_row(c, j)];
    const double along_y = row[11] + member_table_[j][5];
    return row[10] * g.dx / g.length + along_y * g.dy / g.length;
}

void zf_pframe::apply_node_loads(int c)
{
    for (int i = 1; i <= nodes_; ++i) {
        const double *row = node_table_[node_row(c, i)];
        for (int k = 1; k <= 3; ++k)
            if (dof_table_[i][k] > 0)
                loads_[dof_table_[i][k]][1] = row[k + 2];
    }
}

void zf_pframe::apply_member_loads(int c)
{
    for (int j = 1; j <= members_; ++j) {
        const member_geometry geo = geometry(j);
        const std::array<int, 6> dof = code_vector(j);
        const double a = axial_load(c, j);
        const double g = transverse_load(c, j);
        const double l2g = geo.length * geo.length * g;
        add_load(loads_, dof[0], geo.dx * a / 2.0);
        add_load(loads_, dof[3], geo.dx * a / 2.0);
        add_load(loads_, dof[1], geo.dy * a / 2.0);
        add_load(loads_, dof[4], geo.dy * a / 2.0);
        const std::string &code = member_codes_[j];
        double fs = 0.5;
        double fe = 0.5;
        if (code == "FF") {
            add_load(loads_, dof[2], l2g / 12.0);
            add_load(loads_, dof[5], -l2g / 12.0);
        } else if (code == "FR") {
            fs = 0.625;
            fe = 0.375;
            add_load(loads_, dof[2], l2g / 8.0);
        } else if (code == "RF") {
            fs = 0.375;
            fe = 0.625;
            add_load(loads_, dof[5], -l2g / 8.0);
        } else if (code != "RR") {
            continue;  // axial stiffness only: no transverse load reaches the nodes
        }
        add_load(loads_, dof[0], -geo.dy * g * fs);
        add_load(loads_, dof[1], geo.dx * g * fs);
        add_load(loads_, dof[3], -geo.dy * g * fe);
        add_load(loads_, dof[4], geo.dx * g * fe);
    }
}

void zf_pframe::solve_case(int c)
{
    multiply_matrices(inverse_, loads_, free_dofs_ + 1, free_dofs_ + 1, 2, displacements_);
    for (int d = 1; d <= free_dofs_; ++d)
        if (!std::isfinite(displacements_[d][1]))
            throw zf_analysis_error("the loads of load case " + std::to_string(c + 1) + " are not finite numbers");
    for (int i = 1; i <= nodes_; ++i) {
        double *row = node_table_[node_row(c, i)];
        const int *dof = dof_table_[i];
        row[6] = dof[1] > 0 ? displacements_[dof[1]][1] : 0.0;
        row[7] = dof[2] > 0 ? displacements_[dof[2]][1] : 0.0;
        row[13] = row[1] + row[6];
        row[14] = row[2] + row[7];
        row[8] = dof[3] > 0 ? displacements_[dof[3]][1] * zf_degrees_per_radian : 0.0;
    }
}

void zf_pframe::member_end_forces(int c)
{
    for (int j = 1; j <= members_; ++j) {
        const std::array<int, 6> dof = code_vector(j);
        real_matrix d = alloc_matrix(2, 7);
        for (int a = 0; a < 6; ++a)
            d[a + 1][1] = dof[a] > 0 ? displacements_[dof[a]][1] : 0.0;
        real_matrix kt = alloc_matrix(7, 4);
        multiply_matrices(member_stiffness(j), transformation(j), 4, 4, 7, kt);
        real_matrix f = alloc_matrix(2, 4);
        multiply_matrices(kt, d, 4, 7, 2, f);
        double *row = member_table_[member_row(c, j)];
        row[12] = f[1][1];
        row[13] = f[2][1];
        row[14] = f[3][1];
    }
}

// The moments along a member are its end moments from frame action plus those of its
// transverse load as a fixed-ended, propped or simple span. The load includes the
// self-weight, as in the nodal loads and the shears, so a member without a distributed load
// still reports the moments the frame puts on it.
void zf_pframe::member_moments(int c)
{
    for (int j = 1; j <= members_; ++j) {
        double *row = member_table_[member_row(c, j)];
        const double length = member_table_[j][6];
        const double w = length * length * transverse_load(c, j);
        const std::string &code = member_codes_[j];
        if (code == "FF") {
            row[13] -= w / 12.0;
            row[14] += w / 12.0;
        } else if (code == "FR") {
            row[13] -= w / 8.0;
        } else if (code == "RF") {
            row[14] += w / 8.0;
        }
        row[14] = -row[14];
        const double m0 = row[13];
        const double m1 = row[14];
        row[15] = w / 8.0 + (m0 + m1) / 2.0;
        row[21] = 3.0 * w / 32.0 + (3.0 * m0 + m1) / 4.0;
        row[22] = 3.0 * w / 32.0 + (m0 + 3.0 * m1) / 4.0;
    }
}

void zf_pframe::member_shears(int c)
{
    for (int j = 1; j <= members_; ++j) {
        double *row = member_table_[member_row(c, j)];
        const double length = member_table_[j][6];
        const double g = transverse_load(c, j);
        row[16] = ((row[13] - row[14]) - length * length * g / 2.0) / length;
        row[17] = row[16] + length * g;
    }
}

void zf_pframe::add_reaction(int c, int node, double along_x, double along_y)
{
    double *row = node_table_[node_row(c, node)];
    row[9] += along_x;
    row[10] += along_y;
    double *first = node_table_[node];
    first[15] = std::min(first[15], row[10]);
    first[16] = std::max(first[16], row[10]);
}

void zf_pframe::node_reactions(int c)
{
    for (int j = 1; j <= members_; ++j) {
        const member_geometry geo = geometry(j);
        const double ax = std::fabs(geo.dx) / geo.length;
        const double ay = std::fabs(geo.dy) / geo.length;
        const double *row = member_table_[member_row(c, j)];
        const double n = row[12];
        const double v1 = row[16];
        const double v2 = row[17];
        const int s = start_node(j);
        const int e = end_node(j);
        if (node_codes_[s] != "RRR")
            add_reaction(c, s, ay * v1 - ax * n, ay * n - ax * v1);
        if (node_codes_[e] != "RRR")
            add_reaction(c, e, -(ay * v2 + ax * n), ax * v2 + ay * n);
    }
}

void zf_pframe::joint_forces(int c)
{
    for (int j = 1; j <= members_; ++j) {
        const double force = std::fabs(member_table_[member_row(c, j)][12]);
        const int ends[2][2] = {{1, start_node(j)}, {2, end_node(j)}};
        for (const auto &end : ends) {
            if (member_table_[j][end[0]] < 0.0 && node_table_[end[1]][12] > 1.0) {
                double &joint = node_table_[node_row(c, end[1])][11];
                joint = std::max(joint, force);
            }
        }
    }
}

void zf_pframe::node_movements(int c)
{
    for (int j = 1; j <= members_; ++j) {
        double *row = member_table_[member_row(c, j)];
        const double *s = node_table_[node_row(c, start_node(j))];
        const double *e = node_table_[node_row(c, end_node(j))];
        row[18] = std::sqrt(s[6] * s[6] + s[7] * s[7]);
        row[19] = std::sqrt(e[6] * e[6] + e[7] * e[7]);
    }
}

void zf_pframe::check_members(int c)
{
    static constexpr int action_columns[] = {16, 17, 12, 13, 21, 15, 22, 14};
    for (int j = 1; j <= members_; ++j) {
        const int r = member_row(c, j);
        std::string actions;
        for (int col : action_columns)
            append_value(actions, 0, member_table_[r][col]);
        std::string ratios;
        std::string governing;
        const double ratio = check_compliance(design_code_, capacity_texts_[j], "D", actions, ratios, governing);
        result_ = std::max(result_, ratio);
        for (int word = 0; word < 10; ++word)
            ratio_table_[r][word + 1] = read_double(get_list_word(ratios, word));
        ratio_table_[r][11] = ratio;
    }
}

void zf_pframe::collect_joint_forces()
{
    for (int c = 0; c < cases_; ++c)
        for (int k = 1; k <= nodes_; ++k)
            node_table_[k][17] = std::max(node_table_[k][17], std::fabs(node_table_[node_row(c, k)][11]));
}

void zf_pframe::write_output_file(const std::string &path) const
{
    std::vector<std::string> lines;
    lines.push_back(std::to_string(nodes_) + ' ' + std::to_string(members_) + ' ' + std::to_string(cases_) + "  " +
                    format_double(0, result_));
    for (int r = 1; r <= nodes_ * cases_; ++r) {
        lines.push_back(node_codes_[r] + ' ');
        append_row(lines.back(), node_table_, r);
    }
    for (int j = 1; j <= members_; ++j)
        lines.push_back(section_texts_[j] + ' ');
    for (int j = 1; j <= members_; ++j)
        lines.push_back(property_lines_[j] + " X");
    // Every case's member lines carry the code the analysis used for that member.
    for (int r = 1; r <= members_ * cases_; ++r) {
        lines.push_back(member_codes_[(r - 1) % members_ + 1] + ' ');
        append_row(lines.back(), member_table_, r);
    }
    for (int j = 1; j <= members_; ++j) {
        lines.push_back("XX1 ");
        append_row(lines.back(), capacity_table_, j);
    }
    for (int r = 1; r <= members_ * cases_; ++r) {
        lines.push_back("XX2 ");
        append_row(lines.back(), ratio_table_, r);
    }
    zf_write_lines_file(path, lines);
}
