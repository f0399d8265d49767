/*
 * Reads a plane-frame model from a text file, prepares it for the stiffness method and drives the
 * analysis to the largest utilisation. run first checks the node numbers that later steps use as
 * indices, then derives section data and adjusts support and member end codes, since numbering and
 * stiffness both depend on the final codes. The stiffness matrix is assembled and inverted once,
 * and the load cases then use that inverse. Tables count rows and columns from 1 with the cases
 * stacked one after another; geometry, sections and codes are taken from the first case's rows.
 */
#include "zf_pframe.h"

#include <cmath>
#include <fstream>

#include "analysis_common.h"
#include "zf_text.h"

namespace {

constexpr std::size_t longest_line = 1509;
constexpr double youngs_modulus = 200000.0;
constexpr double weight_per_area = -7.698e-5;  // N/mm per mm² of steel, acting down

// A code too short to have the letter yields a null character, which equals neither R nor F, so a
// missing letter counts as not released.
char letter(const std::string &code, std::size_t index)
{
    return index < code.size() ? code[index] : '\0';
}

// The code with its letter at `index` (which it has) replaced.
std::string with_letter(std::string code, std::size_t index, char value)
{
    code[index] = value;
    return code;
}

// Reads one line of at most `longest_line` characters (a closing carriage return dropped).
// False at the end of the file or for a longer line, after which nothing more is read.
bool read_line(std::istream &in, std::string &line)
{
    line.clear();
    std::streambuf *buffer = in.rdbuf();
    for (;;) {
        const int ch = buffer->sbumpc();
        // A last line without a newline is still accepted. Reading goes straight to the stream
        // buffer, so the end is recognised here and not through the stream's state flags.
        if (ch == std::char_traits<char>::eof())
            return !line.empty();
        if (ch == '\n')
            break;
        line.push_back(static_cast<char>(ch));
        // One character beyond the limit is let through because it may be a carriage return: 1509
        // characters plus that return pass, while 1510 ordinary characters followed by a newline
        // fail the final length test.
        if (line.size() > longest_line + 1)
            return false;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.size() <= longest_line;
}

std::string member_error(int j, const char *what)
{
    return "member " + std::to_string(j) + ' ' + what;
}

}  // namespace

double zf_pframe::run(const std::string &input_path, const std::string &output_path)
{
    // A missing or unreadable file is a failure, never "0 % utilised".
    if (!read_input_file(input_path))
        throw zf_analysis_error("the input file cannot be read");
    check_model();
    compute_sections();
    fix_supports();
    apply_rigid_joints();
    fix_releases();
    number_dofs();
    assemble_stiffness();
    run_load_cases();
    collect_joint_forces();
    write_output_file(output_path);
    return result_;
}

void zf_pframe::read_header(const std::string &line)
{
    design_code_ = get_list_word(line, 0);
    nodes_ = read_int(get_list_word(line, 1));
    members_ = read_int(get_list_word(line, 2));
    cases_ = read_int(get_list_word(line, 3));
    if (nodes_ < 2 || members_ < 1 || cases_ < 1)
        throw zf_analysis_error("the frame needs at least two nodes, one member and one load case");
    // The products are formed in long long because counts from the file could overflow int.
    // read_input_file multiplies the same counts in int and relies on this check having passed.
    if (static_cast<long long>(nodes_) * cases_ > zf_max_table_rows ||
        static_cast<long long>(members_) * cases_ > zf_max_table_rows)
        throw zf_analysis_error(
            "the frame has more nodes or members and load cases than one "
            "analysis takes");
}

bool zf_pframe::read_input_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !read_line(in, line))
        return false;
    read_header(line);
    const int node_lines = nodes_ * cases_;
    const int member_lines = members_ * cases_;
    // Every line is read before any table is made, so the tables are only as large as the
    // file really is.
    std::vector<std::string> lines(1);
    // The lines are an unused entry 0, the node lines, the member lines and the end mark. With 3
    // nodes, 2 members and 2 cases that is 1 + 6 + 4 + 1 = 12 entries, with the mark at index 11.
    lines.reserve(static_cast<std::size_t>(node_lines + member_lines + 2));
    for (int r = 0; r <= node_lines + member_lines; ++r) {
        if (!read_line(in, line))
            return false;
        lines.push_back(line);
    }
    if (lines.back() != "EOF")
        return false;

    node_table_ = alloc_matrix(zf_table_columns, node_lines + 1);
    member_table_ = alloc_matrix(zf_table_columns, member_lines + 1);
    capacity_table_ = alloc_matrix(zf_table_columns, member_lines + 1);
    ratio_table_ = alloc_matrix(zf_table_columns, member_lines + 1);
    // Entry 0 is a filler, so that the strings appended later share their index with the table
    // rows.
    for (auto *list : {&capacity_texts_, &node_codes_, &member_codes_, &section_texts_, &property_lines_})
        list->assign(1, std::string());
    for (int r = 1; r <= node_lines; ++r)
        read_node_line(r, lines[r]);
    for (int r = 1; r <= member_lines; ++r)
        read_member_line(r, lines[node_lines + r]);
    return true;
}

void zf_pframe::read_node_line(int row, const std::string &line)
{
    node_codes_.push_back(get_list_word(line, 0));
    double *node = node_table_[row];
    node[1] = zf_word_number(line, 1);
    node[2] = zf_word_number(line, 2);
    node[3] = zf_word_number(line, 3) * 1000.0;
    node[4] = zf_word_number(line, 4) * 1000.0;
    node[5] = zf_word_number(line, 5);
    // Column 12 is the rigid-joint flag that apply_rigid_joints compares with 1.
    node[12] = zf_word_number(line, 6);
}

void zf_pframe::read_member_line(int row, const std::string &line)
{
    member_codes_.push_back(get_list_word(line, 0));
    section_texts_.push_back(get_list_word(line, 1));
    // Target columns for words 2 to 10 in file order; word 8, for example, lands in column 20.
    // Columns 1 and 2 are the end nodes, 6 the length, and 8 and 9 the x and y projections.
    // Columns 3 to 5 are left for compute_sections.
    static constexpr int columns[] = {1, 2, 6, 7, 8, 9, 20, 10, 11};
    double *member = member_table_[row];
    int word = 2;
    for (int col : columns)
        member[col] = zf_word_number(line, word++);
}

// Node numbers index the tables: every member of the first case must name existing nodes.
void zf_pframe::check_model() const
{
    for (int j = 1; j <= members_; ++j) {
        for (int col : {1, 2}) {
            // Uses the absolute value because start_node and end_node drop the sign, and then the
            // fraction. With 3 nodes, -3.7 passes and becomes node 3, while 0.5 and 4 are refused.
            // The negated test also refuses NaN.
            const double number = std::fabs(member_table_[j][col]);
            if (!(number >= 1.0 && number < nodes_ + 1.0))
                throw zf_analysis_error(member_error(j, "names a node that does not exist"));
        }
    }
}

int zf_pframe::start_node(int j) const
{
    return static_cast<int>(std::fabs(member_table_[j][1]));
}

int zf_pframe::end_node(int j) const
{
    return static_cast<int>(std::fabs(member_table_[j][2]));
}

// Members in a run of the same section and lengths share one calculation. The lengths belong
// to the key: the member capacities depend on them.
void zf_pframe::compute_sections()
{
    std::string previous_key;
    std::string properties;
    std::string capacities;
    for (int j = 1; j <= members_; ++j) {
        const std::string &section = section_texts_[j];
        double *member = member_table_[j];
        const std::string data = format_double(0, member[6]) + ' ' + format_double(0, member[7]) + " 1";
        std::string key = section + '\n' + data;
        if (key != previous_key) {
            const std::string shape = get_list_word(section, 0);
            // Takes the dimensions from the fourth character on, so the section text must begin
            // with a two-character shape and one separator. A text of three characters or fewer
            // gives empty dimensions.
            const std::string dimensions = section.size() > 3 ? section.substr(3) : std::string();
            calc_section_capacities(design_code_, shape, dimensions, data, properties, capacities);
        }
        previous_key = std::move(key);
        property_lines_.push_back(properties + " X");
        // Column 3 becomes the second moment of area and column 4 the area used by
        // member_stiffness. Column 5 is the self-weight per length: an area of 1000 mm² gives
        // -0.07698 N/mm.
        member[3] = read_double(get_list_word(properties, 6));
        member[4] = read_double(get_list_word(properties, 1));
        member[5] = weight_per_area * member[4];
        capacity_texts_.push_back(capacities);
        for (int col = 1; col <= 13; ++col)
            capacity_table_[j][col] = read_double(get_list_word(capacities, col));
    }
}

// A frame resting only on rollers could slide, so if no node is held in both directions, the first
// roller is turned into a pinned support. Codes FRR and RFR thus become FFR and RFR. If there is
// no such roller, nothing changes. It has to run before number_dofs, which reads these codes.
void zf_pframe::fix_supports()
{
    for (int i = 1; i <= nodes_; ++i)
        if (node_codes_[i] == "FFR" || node_codes_[i] == "FFF")
            return;
    for (int i = 1; i <= nodes_; ++i) {
        if (node_codes_[i] == "RFR" || node_codes_[i] == "FRR") {
            node_codes_[i] = "FFR";
            return;
        }
    }
}

// Overrides the pins of members that meet at a node flagged rigid. It runs before fix_releases, so
// that no member there still counts as the one keeping a pin.
void zf_pframe::apply_rigid_joints()
{
    for (int j = 1; j <= members_; ++j) {
        std::string &code = member_codes_[j];
        if (node_table_[start_node(j)][12] == 1.0 && !code.empty())
            code[0] = 'F';
        if (node_table_[end_node(j)][12] == 1.0 && code.size() > 1)
            code[1] = 'F';
    }
}

// Where several members end pinned at one node, only the highest-numbered keeps its pin: the
// others become rigid there, so the node keeps a rotational stiffness.
void zf_pframe::fix_releases()
{
    // Going down from the highest number decides who keeps the pin. If members 1, 2 and 3 all
    // start pinned at one node, i = 3 makes 1 and 2 rigid there; when their turn comes they no
    // longer have a pin with which to clear member 3.
    for (int i = members_; i >= 1; --i) {
        const std::string code_i = member_codes_[i];
        const double start_i = member_table_[i][1];
        const double end_i = member_table_[i][2];
        for (int u = members_; u >= 1; --u) {
            if (u == i)
                continue;
            const std::string code_u = member_codes_[u];
            const double start_u = member_table_[u][1];
            const double end_u = member_table_[u][2];
            const bool i_start = letter(code_i, 0) == 'R';
            const bool i_end = letter(code_i, 1) == 'R';
            const bool u_start = letter(code_u, 0) == 'R';
            const bool u_end = letter(code_u, 1) == 'R';
            // Each rule rewrites u's code from the code read above.
            if (start_u == start_i && i_start && u_start)
                member_codes_[u] = with_letter(code_u, 0, 'F');
            if (end_u == start_i && i_start && u_end)
                member_codes_[u] = with_letter(code_u, 1, 'F');
            if (start_u == end_i && i_end && u_start)
                member_codes_[u] = with_letter(code_u, 0, 'F');
            if (end_u == end_i && i_end && u_end)
                member_codes_[u] = with_letter(code_u, 1, 'F');
        }
    }
}

// Numbers the free movements from 1: x from the first letter, y from the second, rotation from the
// last. Held movements keep 0, which relies on a zeroed table. Codes FFR, RRR, RFR give (0,0,1),
// (2,3,4) and (5,0,6).
void zf_pframe::number_dofs()
{
    dof_table_ = alloc_int_matrix(4, nodes_ + 1);
    int n = 0;
    for (int i = 1; i <= nodes_; ++i) {
        const std::string &code = node_codes_[i];
        if (letter(code, 0) == 'R')
            dof_table_[i][1] = ++n;
        if (letter(code, 1) == 'R')
            dof_table_[i][2] = ++n;
        if (!code.empty() && code.back() == 'R')
            dof_table_[i][3] = ++n;
        if (n > zf_max_free_dofs)
            throw zf_analysis_error("the frame has more free movements than one analysis solves");
    }
    free_dofs_ = n;
    stiffness_ = alloc_matrix(n + 1, n + 1);
    inverse_ = alloc_matrix(n + 1, n + 1);
    loads_ = alloc_matrix(2, n + 1);
    displacements_ = alloc_matrix(2, n + 1);
}

zf_pframe::member_geometry zf_pframe::geometry(int j) const
{
    // The length is read from the input and not derived from dx and dy, so the three must agree
    // for transformation to get true direction cosines.
    return {member_table_[j][6], member_table_[j][8], member_table_[j][9]};
}

// The order, x, y and rotation at the start and then at the end, must match the columns of
// transformation.
std::array<int, 6> zf_pframe::code_vector(int j) const
{
    const int s = start_node(j);
    const int e = end_node(j);
    return {dof_table_[s][1], dof_table_[s][2], dof_table_[s][3], dof_table_[e][1], dof_table_[e][2], dof_table_[e][3]};
}

real_matrix zf_pframe::transformation(int j) const
{
    const member_geometry g = geometry(j);
    const double cx = g.dx / g.length;
    const double cy = g.dy / g.length;
    const double sx = g.dx / (g.length * g.length);
    const double sy = g.dy / (g.length * g.length);
    real_matrix t = alloc_matrix(7, 4);
    // The first row gives the member's extension, the other two each end's rotation measured from
    // the chord. For a horizontal member of length 2000, sx is 0.0005, so the second row is 0,
    // 0.0005, 1, 0, -0.0005, 0.
    const double rows[3][6] = {
        {-cx, -cy, 0.0, cx, cy, 0.0}, {-sy, sx, 1.0, sy, -sx, 0.0}, {-sy, sx, 0.0, sy, -sx, 1.0}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 6; ++k)
            t[r + 1][k + 1] = rows[r][k];
    return t;
}

real_matrix zf_pframe::member_stiffness(int j) const
{
    const double length = member_table_[j][6];
    const double ei = youngs_modulus * member_table_[j][3];
    real_matrix k = alloc_matrix(4, 4);
    k[1][1] = youngs_modulus * member_table_[j][4] / length;
    const std::string &code = member_codes_[j];
    // With EI/L = 100, FF gives 400 on the diagonal and 200 beside it, and a single pin leaves 300
    // at the rigid end. Any other code, RR included, keeps only the axial term, so the member acts
    // as a bar. The codes must be final by now.
    if (code == "FF") {
        k[2][2] = k[3][3] = 4.0 * ei / length;
        k[2][3] = k[3][2] = 2.0 * ei / length;
    } else if (code == "FR") {
        k[2][2] = 3.0 * ei / length;
    } else if (code == "RF") {
        k[3][3] = 3.0 * ei / length;
    }
    return k;
}

void zf_pframe::assemble_stiffness()
{
    for (int j = 1; j <= members_; ++j) {
        const member_geometry g = geometry(j);
        const double *member = member_table_[j];
        // Checked before transformation and member_stiffness divide by the length. The negated
        // comparison catches NaN as well as zero and negative values.
        if (!(g.length > 0.0) || !std::isfinite(g.length) || !std::isfinite(g.dx) || !std::isfinite(g.dy))
            throw zf_analysis_error(member_error(j, "has no length"));
        if (!(member[3] > 0.0) || !(member[4] > 0.0) || !std::isfinite(member[3]) || !std::isfinite(member[4]))
            throw zf_analysis_error(member_error(j, "has a section without stiffness"));
        const real_matrix t = transformation(j);
        real_matrix tt = alloc_matrix(4, 7);
        transpose_matrix(t, 4, 7, tt);
        real_matrix kt = alloc_matrix(7, 4);
        // Forms the member's 6 x 6 matrix as transposed T times k times T. The size arguments are
        // one larger than the real sizes because index 0 is unused.
        multiply_matrices(member_stiffness(j), t, 4, 4, 7, kt);
        real_matrix ke = alloc_matrix(7, 7);
        multiply_matrices(tt, kt, 7, 4, 7, ke);
        const std::array<int, 6> code = code_vector(j);
        // Members meeting at a node add to the same rows; movements numbered 0 are held and have
        // no place in the system.
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 6; ++b)
                if (code[a] > 0 && code[b] > 0)
                    stiffness_[code[a]][code[b]] += ke[a + 1][b + 1];
    }
    // A movement that no member resists leaves a row of zeros, for example at a free node without
    // members, and such a matrix has no inverse.
    if (!invert_matrix(stiffness_, free_dofs_ + 1, inverse_))
        throw zf_analysis_error("the frame is a mechanism, or a node is held by no member");
}
