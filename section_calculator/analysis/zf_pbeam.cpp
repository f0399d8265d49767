/*
 * Solves a straight continuous beam by the stiffness method and finds the largest utilisation of
 * its spans over the load cases. run drives the stages in a fixed order: parse records into
 * tables, derive section properties, number free movements, build and invert the stiffness matrix
 * once, then load, solve and check each case. The stages share tables and matrices indexed from 1,
 * and a case's rows follow those of the case before it. Positions, support codes and stiffness
 * come from the first case's rows, while loads, limits and section capacities come from each
 * case's own rows.
 */
#include "zf_pbeam.h"

#include <algorithm>
#include <cmath>

#include "analysis_common.h"
#include "zf_text.h"

namespace {

constexpr int actions_word_count = 8;

// Only a capital R frees a movement; any other letter, a small r included, leaves it held.
bool released(char letter)
{
    return letter == 'R';
}

}  // namespace

double zf_pbeam::run(const std::vector<std::string> &records, std::string &result, const std::string &output_path)
{
    result.clear();
    if (!read_records(records))
        return 0.0;
    compute_sections();
    number_dofs();
    assemble_stiffness();
    run_load_cases();
    write_output_file(output_path);
    compose_result(result);
    return result_;
}

bool zf_pbeam::read_records(const std::vector<std::string> &records)
{
    if (records.empty())
        throw zf_short_record();
    nodes_ = read_int(get_list_word(records[0], 0));
    cases_ = read_int(get_list_word(records[0], 1));
    design_code_ = get_list_word(records[0], 2);
    if (nodes_ < 2 || cases_ < 1)
        throw zf_analysis_error("the beam needs at least two nodes and one load case");
    spans_ = nodes_ - 1;
    // Formed in long long because the product of two int counts from the header can overflow int.
    // With 3 nodes and 2 cases there are 6 node and 4 span records, so with the header and the end
    // mark at least 12 records are needed.
    const long long node_records = static_cast<long long>(nodes_) * cases_;
    const long long span_records = static_cast<long long>(spans_) * cases_;
    if (static_cast<long long>(records.size()) < node_records + span_records + 2)
        throw zf_short_record();
    // There are fewer spans than nodes, so this one limit bounds both tables and the int casts
    // below.
    if (node_records > zf_max_table_rows)
        throw zf_analysis_error("the beam has more nodes and load cases than one analysis takes");

    node_table_ = alloc_matrix(zf_table_columns, static_cast<int>(node_records) + 1);
    span_table_ = alloc_matrix(zf_table_columns, static_cast<int>(span_records) + 1);
    case_table_ = alloc_matrix(2, cases_ + 1);
    // The empty entry at index 0 keeps each list in step with the table rows, which start at 1.
    node_codes_.assign(1, std::string());
    span_texts_.assign(1, std::string());
    property_texts_.assign(1, std::string());
    capacity_texts_.assign(1, std::string());

    for (int r = 1; r <= node_records; ++r) {
        const std::string &record = records[r];
        node_codes_.push_back(get_list_word(record, 0));
        for (int col = 1; col <= 3; ++col)
            node_table_[r][col] = zf_word_number(record, col);
    }
    for (int g = 1; g <= span_records; ++g) {
        const std::string &record = records[node_records + g];
        // Words 0 and 2 are put in quotes because compute_sections splits this text with
        // get_list_word again and expects the shape at word 1 and the dimensions at word 2.
        span_texts_.push_back('"' + get_list_word(record, 0) + "\" " + get_list_word(record, 1) + " \"" +
                              get_list_word(record, 2) + '"');
        // Words 3 to 6 fill columns 1 to 4: the distributed load, two inputs of the section
        // calculation and the deflection limit. Columns from 5 up hold computed values.
        for (int col = 1; col <= 4; ++col)
            span_table_[g][col] = zf_word_number(record, col + 2);
    }
    // The mark must match exactly and stand right after the last span record, at index 11 for 3
    // nodes and 2 cases. Records behind it are ignored.
    return records[node_records + span_records + 1] == "EOF";
}

void zf_pbeam::compute_sections()
{
    std::string previous_key;
    std::string properties;
    std::string capacities;
    for (int g = 1; g <= spans_ * cases_; ++g) {
        const std::string shape = get_list_word(span_texts_[g], 1);
        const std::string dimensions = get_list_word(span_texts_[g], 2);
        const std::string member =
            format_double(0, span_table_[g][2]) + ' ' + format_double(0, span_table_[g][3]) + " 1";
        std::string key = shape + dimensions + member;
        // Only neighbouring rows with equal data share a calculation; properties and capacities
        // then still hold the previous row's texts. They are appended for every row all the same,
        // so that index g stays valid in both lists.
        if (key != previous_key)
            calc_section_capacities(design_code_, shape, dimensions, member, properties, capacities);
        previous_key = std::move(key);
        property_texts_.push_back(properties);
        capacity_texts_.push_back(capacities);
        span_table_[g][5] = zf_word_number(properties, 5);
    }
}

// Gives each free movement the next number from 1 and leaves 0 for a held one, which relies on
// dof_table_ starting as zeros. The first letter of a code governs deflection and the last one
// rotation, so a one-letter code governs both. Codes FR, RR, FF give (0,1), (2,3), (0,0) and three
// free movements.
void zf_pbeam::number_dofs()
{
    dof_table_ = alloc_int_matrix(3, nodes_ + 1);
    int n = 0;
    for (int i = 1; i <= nodes_; ++i) {
        const std::string &code = node_codes_[i];
        if (!code.empty() && released(code.front()))
            dof_table_[i][1] = ++n;
        if (!code.empty() && released(code.back()))
            dof_table_[i][2] = ++n;
    }
    // Checked before the allocations because the two square matrices grow with the square of n.
    if (n > zf_max_free_dofs)
        throw zf_analysis_error("the beam has more free movements than one analysis solves");
    free_dofs_ = n;
    stiffness_ = alloc_matrix(n + 1, n + 1);
    inverse_ = alloc_matrix(n + 1, n + 1);
    loads_ = alloc_matrix(2, n + 1);
    displacements_ = alloc_matrix(2, n + 1);
}

double zf_pbeam::span_length(int j) const
{
    return node_table_[j + 1][1] - node_table_[j][1];
}

// The order, start deflection, start rotation, end deflection, end rotation, must match the
// columns of span_transformation, since callers pair entry a with matrix column a + 1.
std::array<int, 4> zf_pbeam::code_vector(int j) const
{
    return {dof_table_[j][1], dof_table_[j][2], dof_table_[j + 1][1], dof_table_[j + 1][2]};
}

real_matrix zf_pbeam::span_transformation(int j) const
{
    const double length = span_length(j);
    real_matrix t = alloc_matrix(5, 3);
    // Each end's rotation from the chord is its own rotation plus (start deflection - end
    // deflection) / length. The caller must have ruled out a zero length.
    t[1][1] = t[2][1] = 1.0 / length;
    t[1][2] = t[2][4] = 1.0;
    t[1][3] = t[2][3] = -1.0 / length;
    return t;
}

real_matrix zf_pbeam::span_k_times_t(int j) const
{
    const double length = span_length(j);
    const double ix = span_table_[j][5];
    real_matrix k = alloc_matrix(3, 3);
    // These are the 4EI/L and 2EI/L terms of a prismatic span with E = 200000, the modulus
    // zf_pframe.cpp also uses.
    k[1][1] = k[2][2] = 800000.0 * ix / length;
    k[1][2] = k[2][1] = 400000.0 * ix / length;
    real_matrix kt = alloc_matrix(5, 3);
    multiply_matrices(k, span_transformation(j), 3, 3, 5, kt);
    return kt;
}

void zf_pbeam::assemble_stiffness()
{
    for (int j = 1; j <= spans_; ++j) {
        const double length = span_length(j);
        const double ix = span_table_[j][5];
        // Written as a negated comparison so that NaN fails too; infinity needs the second test.
        // Both checks come before the matrix helpers divide by the length.
        if (!(length > 0.0) || !std::isfinite(length))
            throw zf_analysis_error("span " + std::to_string(j) + " has no length: node positions must increase");
        if (!(ix > 0.0) || !std::isfinite(ix))
            throw zf_analysis_error("span " + std::to_string(j) + " has a section without bending stiffness");
        real_matrix tt = alloc_matrix(3, 5);
        transpose_matrix(span_transformation(j), 3, 5, tt);
        real_matrix ke = alloc_matrix(5, 5);
        multiply_matrices(tt, span_k_times_t(j), 5, 3, 5, ke);
        const std::array<int, 4> code = code_vector(j);
        // Only free movements have a row in the system. A node between two spans collects terms
        // from both, hence the addition: with codes FR, RR, FF, span 1 has code vector {0,1,2,3}
        // and span 2 has {2,3,0,0}, so both add to rows 2 and 3.
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                if (code[a] > 0 && code[b] > 0)
                    stiffness_[code[a]][code[b]] += ke[a + 1][b + 1];
    }
    if (!invert_matrix(stiffness_, free_dofs_ + 1, inverse_))
        throw zf_analysis_error("the beam is a mechanism: its supports do not hold it");
}

// Each step reads what the one before it left in the tables, so their order is fixed. loads_ and
// displacements_ hold one case at a time, and the end moments must be taken before the next case
// overwrites them.
void zf_pbeam::run_load_cases()
{
    for (current_case_ = 0; current_case_ < cases_; ++current_case_) {
        const int c = current_case_;
        apply_loads(c);
        solve_case(c);
        span_end_moments(c);
        span_moments_and_shears(c);
        reactions_and_deflections(c);
        check_spans(c);
    }
}

void zf_pbeam::apply_loads(int c)
{
    // This pass assigns, which clears the previous case's loads, and the span pass then adds to
    // it. Swapping the two would lose the span loads.
    for (int i = 1; i <= nodes_; ++i) {
        const double *row = node_table_[node_row(c, i)];
        if (dof_table_[i][1] > 0)
            loads_[dof_table_[i][1]][1] = 1000.0 * row[2];
        if (dof_table_[i][2] > 0)
            loads_[dof_table_[i][2]][1] = row[3];
    }
    for (int j = 1; j <= spans_; ++j) {
        const double w = span_table_[span_row(c, j)][1];
        const double length = span_length(j);
        const std::array<int, 4> code = code_vector(j);
        // A uniform load is replaced by equal forces and opposite moments at the span ends. For w
        // = 12 and length 10 these are 60, 100, 60 and -100; the shares that fall on held
        // movements are dropped here.
        const double terms[4] = {w * length / 2.0, w * length * length / 12.0, w * length / 2.0,
                                 -w * length * length / 12.0};
        for (int a = 0; a < 4; ++a)
            if (code[a] > 0)
                loads_[code[a]][1] += terms[a];
    }
}

void zf_pbeam::solve_case(int c)
{
    multiply_matrices(inverse_, loads_, free_dofs_ + 1, free_dofs_ + 1, 2, displacements_);
    for (int d = 1; d <= free_dofs_; ++d)
        if (!std::isfinite(displacements_[d][1]))
            throw zf_analysis_error("the loads of load case " + std::to_string(c + 1) + " are not finite numbers");
    for (int i = 1; i <= nodes_; ++i) {
        double *row = node_table_[node_row(c, i)];
        const int deflection = dof_table_[i][1];
        const int rotation = dof_table_[i][2];
        row[4] = deflection > 0 ? displacements_[deflection][1] : 0.0;
        // Only the table receives degrees. displacements_ keeps radians, which span_end_moments
        // needs.
        row[5] = rotation > 0 ? displacements_[rotation][1] * zf_degrees_per_radian : 0.0;
    }
}

void zf_pbeam::span_end_moments(int c)
{
    for (int j = 1; j <= spans_; ++j) {
        const std::array<int, 4> code = code_vector(j);
        const real_matrix kt = span_k_times_t(j);
        double m[3] = {0.0, 0.0, 0.0};
        // Columns 6 and 10 get only the moments due to end displacements; the effect of the load
        // along the span is added by span_moments_and_shears.
        for (int r = 1; r <= 2; ++r)
            for (int a = 0; a < 4; ++a)
                m[r] += kt[r][a + 1] * (code[a] > 0 ? displacements_[code[a]][1] : 0.0);
        double *row = span_table_[span_row(c, j)];
        row[6] = m[1];
        row[10] = m[2];
    }
}

void zf_pbeam::span_moments_and_shears(int c)
{
    for (int j = 1; j <= spans_; ++j) {
        double *row = span_table_[span_row(c, j)];
        const double w = row[1];
        const double length = span_length(j);
        const double wl2 = w * length * length;
        const double fixed_end = wl2 / 12.0;
        // Takes off the fixed-end moments that apply_loads put on the nodes, and turns the sign at
        // the far end so that both ends follow one bending convention. With w = 12, length 10 and
        // no end displacements, both become -100.
        const double m0 = row[6] - fixed_end;
        const double m1 = -(row[10] + fixed_end);
        row[6] = m0;
        row[10] = m1;
        // Columns 7 to 9 are the quarter points and midspan: the straight line between the end
        // moments plus the simple-span parabola. In the same example they are 12.5, 50 and 12.5,
        // and the end shears below are -60 and 60.
        row[7] = (3.0 * m0 + m1) / 4.0 + 3.0 * wl2 / 32.0;
        row[8] = (m0 + m1) / 2.0 + wl2 / 8.0;
        row[9] = (m0 + 3.0 * m1) / 4.0 + 3.0 * wl2 / 32.0;
        row[11] = ((row[6] - row[10]) - wl2 / 2.0) / length;
        row[12] = row[11] + w * length;
    }
}

void zf_pbeam::reactions_and_deflections(int c)
{
    for (int j = 1; j <= spans_; ++j) {
        double *row = span_table_[span_row(c, j)];
        // A node free in both movements has no support and so gets no reaction. At other nodes the
        // shears of the adjoining spans add up, which relies on column 6 starting at zero.
        if (node_codes_[j] != "RR")
            node_table_[node_row(c, j)][6] -= row[11];
        if (node_codes_[j + 1] != "RR")
            node_table_[node_row(c, j + 1)][6] += row[12];
        row[13] = node_table_[node_row(c, j)][4];
        row[14] = node_table_[node_row(c, j + 1)][4];
        const double limit = row[4];
        // A limit of zero or less means no deflection check. With limit 20 and end deflections 5
        // and -12 the utilisation is 60 percent.
        if (limit > 0.0)
            row[15] = 100.0 * std::max(std::fabs(row[14] / limit), std::fabs(row[13] / limit));
    }
}

void zf_pbeam::check_spans(int c)
{
    double case_largest = 0.0;
    for (int j = 1; j <= spans_; ++j) {
        const int g = span_row(c, j);
        const double *row = span_table_[g];
        // The order of the action words handed to check_compliance: both end shears, a constant 0,
        // then the moments at the start, quarter points, midspan and end.
        const int columns[actions_word_count] = {11, 12, 0, 6, 7, 8, 9, 10};
        std::string actions;
        for (int col : columns)
            actions += (col == 0 ? std::string("0") : format_double(0, row[col])) + ' ';
        std::string ratios;
        std::string governing;
        const double ratio = check_compliance(design_code_, capacity_texts_[g], "D", actions, ratios, governing);
        case_largest = std::max(case_largest, ratio);
        result_ = std::max(result_, ratio);
        if (row[4] > 0.0) {
            case_largest = std::max(case_largest, std::fabs(row[15]));
            result_ = std::max(result_, std::fabs(row[15]));
        }
    }
    case_table_[c + 1][1] = case_largest;
}

void zf_pbeam::write_output_file(const std::string &path) const
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(node_table_.rows() + span_table_.rows()));
    for (int r = 1; r < node_table_.rows(); ++r) {
        std::string line = node_codes_[r] + ' ';
        for (int col = 1; col < zf_table_columns; ++col)
            append_value(line, 1, node_table_[r][col]);
        lines.push_back(std::move(line));
    }
    for (int g = 1; g < span_table_.rows(); ++g) {
        std::string line;
        for (int col = 1; col < zf_table_columns; ++col)
            append_value(line, 1, span_table_[g][col]);
        lines.push_back(std::move(line));
    }
    zf_write_lines_file(path, lines);
}

void zf_pbeam::compose_result(std::string &result) const
{
    double moment = 0.0;
    double shear = 0.0;
    double deflection = 0.0;
    // Covers the span rows of all load cases, so the three extremes may come from different spans
    // and cases.
    for (int g = 1; g < span_table_.rows(); ++g) {
        const double *row = span_table_[g];
        for (int col = 6; col <= 10; ++col)
            moment = std::max(moment, std::fabs(row[col]));
        shear = std::max({shear, std::fabs(row[11]), std::fabs(row[12])});
        deflection = std::max({deflection, std::fabs(row[13]), std::fabs(row[14])});
    }
    result.clear();
    append_value(result, 0, moment);
    append_value(result, 0, shear);
    result += ' ';
    append_value(result, 1, deflection);
    append_value(result, 0, result_);
    result += '"';
    for (int c = 1; c <= cases_; ++c)
        append_value(result, 1, case_table_[c][1]);
    result += '"';
}
