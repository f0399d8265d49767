// Small text, number and list functions for the modules' reports, output files and records.
// Every number is written by the host's own formatting (sds_rtos), so the digits follow the
// drawing's settings exactly as the host writes them.
#pragma once

#include <map>
#include <string>
#include <vector>

// Numbers to text. Mode 2 is decimal notation.
std::string format_integer(int value, int mode, int decimals);
std::string format_real(double value, int mode, int decimals);
// A number text written again by the host's formatting; a text that is no number by the suite's
// rule ("9OO", "1,5", "X") is answered as it stands, never shown as 0 or its leading digits; an
// empty text (a field left out) shows as 0.
std::string reformat_number(const std::string& number, int mode, int decimals);
double round_real(double value, int decimals);
std::string pad_with_zeros(const std::string& text, int width);  // "7", 3 -> "007"
// As pad_with_zeros for a field a machine reads as a count: false, with `out` left alone, when
// the text is not a plain run of digits or is longer than the width, where pad_with_zeros would
// keep only its last characters ("12345", 4 -> "2345") and the machine would cut a wrong length.
bool pad_with_zeros_checked(const std::string& text, int width, std::string& out);
std::string format_real_zero_padded(double value, int width, int decimals);
// As format_real in decimal mode, with every decimal written and the zero before the point kept,
// whatever zeros the drawing's DIMZIN suppresses: a machine file reads the same from every drawing
// (1.9 with 2 decimals is "1.90", 0.5 with 1 is "0.5").
std::string format_real_fixed(double value, int decimals);
// Whole units, a half always up, for a length or count written without decimals. The arithmetic's
// noise (4162.4999999 for 4162.5) is taken off first, to a millionth: it would otherwise round one
// value down and another, alike on paper, up.
std::string format_real_whole(double value);
std::string flag_to_text(int flag);  // "1" for 1, else "0"

// Report columns. The pad sources are fixed runs of blanks, so a text is padded by at most
// 69 (pad_right) or 75 (pad_left, append_right_aligned) characters.
std::string pad_right(std::string& text, const std::string& suffix, int width);
std::string pad_left(std::string& out, std::string& text, int width);
std::string append_right_aligned(std::string& line, const std::string& field, int column);

// The module's string table: each module compiles this library in, so each has its own table.
void set_string_table(std::map<int, std::string> table);
std::string load_string_resource(int id);  // empty when the id has no text
void prompt_string_resource(int id);
std::string text_after_dash(const std::string& text);
// Everything after the first dash ("W-W3" gives "W3"), or the whole text when it has none.
std::string text_past_dash(const std::string& text);

// Lists.
int find_string_in_array(const std::vector<std::string>& items, const std::string& text);  // 9999: none
void sort_string_array(std::vector<std::string>& items);
void sort_real_array(std::vector<double>& values);
// Sorts, then keeps the first value and every value above its predecessor by more than the
// tolerance: a chain of close values collapses to its first.
void sort_unique_reals(std::vector<double>& values, double tolerance);
int order_and_scale_pair(double& a, double& b, double divisor);  // 5100
void round_up_to_multiple(double value, double step, double& out);

// Angles in radians, compared in degrees rounded to the decimals.
int angles_equal(double a, double b, int decimals);
int angles_parallel(double a, double b, int decimals);
int angles_parallel_whole(double a, double b);
