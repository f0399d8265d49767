// Small routines of the truss module's reports and commands: a LISP real read back, selection and
// extended-data conveniences, and the text and list routines the report lines are built with.
// The unit settings, text helpers and LISP writers every module uses are common's
// (text/unit_texts.h, text/record_texts.h, settings/module_settings.h).
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

// Host symbols and entities.
// A string by its leading number (0 without one), a real or an integer as its value; any other
// type leaves out as it was. Answers the host's status of the read.
int get_lisp_real(const std::string& symbol, double& out);
// Removes the entity from the set and lowers the loop's index and count by one, so that a loop
// over the set goes on at the same index.
void remove_from_selection(sds_name ss, const sds_name ent, long& index, long& count);
// A line from the point to 0,0 on layer "temp", linetype "Continuous", colour 1; 5100.
int draw_line_to_origin(const sds_point point);
// The point as a world position (1011) under the application on the last entity; "zt_p1" and
// "zt_p2" are written as "tstart" and "tend".
void set_xdata_point_on_last_entity(std::string app, const sds_point point);
// The drawing border at the view centre as common's find_border_corners finds it, of the outlines
// only those carrying "bor7_size" (the truss sheets' own, not the walls' "border size").
int find_border_corners_bor7_only(sds_point insertion, sds_point opposite);
// common's find_free_text_position for the truss texts, which run 0.55 of their height wide per
// character.
void find_free_text_position_wide(sds_point point, const std::string& text, double angle, double height, double scale);

// A support whose restraint code leaves the vertical free ("FRR", the Y roller: it holds the truss
// along X only, rolling up and down) carries no vertical load: the analyses and c:tas say so,
// naming it at its place (drawing units), as the truss then stands on its other supports alone.
// Nothing for a code that holds the vertical.
void say_support_carries_no_vertical_load(const std::string& code, double x, double y);

// Texts and lists.
int count_in_list(const std::vector<std::string>& list, const std::string& text);               // exact matches
std::string index_text_of(const std::vector<std::string>& list, const std::string& text);       // "" for none
std::string contains_flag_text(const std::vector<std::string>& list, const std::string& text);  // "1" or "0"
void sort_text_list(std::vector<std::string>& list, int descending);  // byte order; ascending for 0
// Adds the value to the name's total, or appends the name with the value.
void tally_integer(std::vector<std::string>& names, std::vector<double>& totals, const std::string& name, int value);
void tally_real(std::vector<std::string>& names, std::vector<double>& totals, const std::string& name, double value);
// The numbers of a text in which each number is followed by a blank; a last number without a
// blank after it is read too. Each is read whole: one that is no number is refused (record_error)
// naming `where` and its place in the list.
void parse_real_list(const std::string& text, std::vector<double>& values, const std::string& where);
// Field n of a record read whole, for the records whose unset numbers the system files and the
// program write as "x", "X" or "-": such a placeholder, an empty field or one the record leaves
// out reads as 0 (not set); any other text that is no number is refused (record_error) naming
// `where` and the field, never read as its leading digits.
// Field n of the job details record (build_job_details: company, client, job, drawing, date,
// address, address line and drafter), refused when the record is cut before it; empty when there
// are no job details at all.
std::string job_detail(const std::string& details, int n);
// Field n of a record the program keeps or builds (a take-off record, a report's row), refused
// naming the record (`what`: "the take-off record") and the field when it is cut before it.
std::string kept_field(const std::string& record, int n, const std::string& what);
// The label of a doubled member's second piece from the program's own label of its first ("W3":
// "W4"): the number after the letter one up, by a whole-number rule on the digits the program
// wrote; a label holding other characters there (one edited by hand) is shown as it stands with a
// question mark.
std::string next_piece_label(const std::string& label);
double field_or_unset(const std::string& record, int n, const std::string& where, const std::string& name);
void format_real_into(std::string& out, double value, int mode, int decimals);
// A text shorter than the width padded with blanks to it, then the suffix; a text as long or
// longer comes back unchanged, without the suffix.
std::string pad_to_width(const std::string& text, int width, const std::string& suffix);
// A real as a C++ stream writes it by default: at most six significant digits, fixed notation
// without trailing zeros unless the exponent is below -4 or at least 6; minus zero as 0. The
// analysis exchange files carry their table values so.
std::string stream_real_text(double value);
// Appends the whole number so that it ends at the column (nothing when the line reaches it).
std::string append_right_aligned_integer(std::string& line, int value, int column);
// A cyclonic wind class: the class of the wind load name (the text before its first dash, "C2" of
// "C2-SHEET") begins or ends with "C". Every reader of the internal pressures asks here.
bool is_cyclonic_wind(const std::string& wind_load);
// The caption of the wind speed field: a wind class names the standard, a speed ("W...") its unit.
std::string wind_speed_caption(const std::string& wind, int units_mode);
// A LISP point: a point value or a list of two or three numbers (z 0 for two). Answers the
// host's status of the read; any other value leaves out as it was and answers -5001.
int get_lisp_point(const std::string& symbol, sds_point out);
