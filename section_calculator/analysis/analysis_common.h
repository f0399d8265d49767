// What the beam and frame analyses share: their failure, their size limit, the section
// calculator calls and the writing of their result files.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "zf_text.h"

// The model cannot be analysed: a mechanism, a node that no member holds, a member without
// length or stiffness, or a model beyond the size the dense solver takes. The exports report
// it as their failure status; no result file is written.
class zf_analysis_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Largest number of free degrees of freedom solved: the stiffness matrix, its inverse and the
// working copy of the inversion are dense, about 70 MB each at this size.
inline constexpr int zf_max_free_dofs = 3000;

// Largest number of rows of one result table (nodes or members times load cases).
inline constexpr long long zf_max_table_rows = 100000;

// Columns of the analyses' working tables of nodes and members (columns 1 .. 25 used).
inline constexpr int zf_table_columns = 26;

inline constexpr double zf_degrees_per_radian = 57.2958;

// The number in word `index` of a record of comma-separated words.
inline double zf_word_number(const std::string &record, int index)
{
    return read_double(get_list_word(record, index));
}

// Section properties, then the member's capacities, exactly as the export VdCode computes
// them. Returns 1. Throws zf_short_record when a record is too short.
int calc_section_capacities(std::string design_code, std::string shape, std::string dimensions, std::string member,
                            std::string &properties, std::string &capacities);

// The combined action checks, exactly as the export VdComply runs them; returns the largest
// utilisation in percent, never below 0.
double check_compliance(std::string design_code, std::string capacities, std::string orientation, std::string actions,
                        std::string &ratios, std::string &governing);

// Writes the lines, each followed by a line break, to a new file beside `path` and renames it
// onto `path`, so the file is never seen half-written. Returns false, leaving any earlier file
// as it was, when the file cannot be written.
bool zf_write_lines_file(const std::string &path, const std::vector<std::string> &lines);

// Where the beam analysis writes its results file: the environment variable
// ZELTCODES_BEAM_OUTPUT when set and not empty; otherwise "output.txt" in the folder "ZeltCodes"
// of the per-user runtime folder (XDG_RUNTIME_DIR), or, without one, in the folder
// "ZeltCodes-<user>" of the temporary folder.
std::string zf_beam_output_path();
