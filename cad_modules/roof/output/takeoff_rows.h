// The materials take-off without the drawing: the report switches, the part rows a component's
// parts lists give, the end contacts of a component line with the roof lines, and the merging,
// rounding and totalling of the rows. The take-off run (takeoff.h) feeds these from the drawing.
//
// A take-off row is "|"-delimited: 0 kind (the record's application, blank in part rows), 1 item
// name, 2 code (its leading whole number is the ordering multiple), 3 further text, 4 unit,
// 5 quantity, 6 size ("1" in part rows), 7 and 8 not carried, 9 colour, 10 colour code.
// A merged row is eight quoted fields: item name, size, quantity, code, colour, colour code, unit,
// further text.
#pragma once

#include <string>
#include <vector>

#include "common/records/kept_records.h"

namespace zeltroof {

inline constexpr const char* kReportSettings = "report_settings";
inline constexpr const char* kNoColourColumns = " | |";
// Positions of the report switches.
enum report_position {
  kReportSheets = 0,
  kReportBattens = 1,
  kReportInsulation = 2,
  kReportCappings = 3,
  kReportGutters = 4,
  kReportFascias = 5,
  kReportDownpipes = 6,
  kReportCeilingBattens = 7,
  kReportRoofFixings = 8,
  kReportBattenFixings = 9,
  kReportCappingFixings = 10,
  kReportGutterParts = 11,
  kReportGutterFixings = 12,
  kReportFasciaParts = 13,
  kReportFasciaFixings = 14,
  kReportDownpipeParts = 15,
  kReportDownpipeFixings = 16,
  kReportCeilingBattenFixings = 17,
  kReportEaveLinings = 19,
  kReportJoiningStrips = 20,
  kReportLiningFixings = 21,
  kReportCappingParts = 22,
};

// Thirty-one "1": every switch on.
std::string default_report_settings();
// Position n is on when it holds "1"; a missing position is off.
bool report_on(const std::string& settings, int position);

// The colour columns of a component: "<colour>|<code>|", the code "??" when the colour table has
// none for the colour or lists it as "NONE"; " | |" for a component without colour. The table
// alternates colour names and codes.
std::string colour_columns(const std::string& colour, const std::vector<std::string>& colour_table);

// ---- the roof system's lines (the lines loaded last by the roof settings) ----
// Every line that begins with the key and a blank, whole, in file order; an empty key takes none.
std::vector<std::string> collect_setting_lines(const std::string& key);
// The line that begins with the code, a blank and the quoted name, less that beginning and the
// character after it; empty when there is none.
std::string find_setting_line(const std::string& code, const std::string& name);

// ---- part rows ----
// The part row of one parts line: its name, code, unit and further text, the quantity with three
// places, size "1", and no colour when the line's colour flag is "NC", else the component's.
std::string part_row(const std::string& parts_line, double quantity, const std::string& component_colours);

// How the ends of a component line meet the other lines of the take-off: the ends that meet no
// other line of its own kind (2, 1 or 0), the ends at hip, valley, barge and ridge lines, and the
// angle class of its valley meetings.
struct takeoff_contacts {
  double free_ends = 2;
  int hip = 0, valley = 0, barge = 0, ridge = 0;
  int hip_class = 0, valley_class = 0;  // 0, or 7 / 9 at 45 degrees and 11 / 13 at 22.5 or 67.5
};

// What a row builder knows of the current component besides its record.
struct takeoff_component {
  std::string settings = default_report_settings();  // the report switches
  std::string colours = kNoColourColumns;            // its colour columns
  std::string entity = "the roof component";         // the component as a refusal names it
  std::string basics;                                // its zr_basics record
  std::string runs;                                  // its zr_runs text
  takeoff_contacts contacts;
  // Records whose rows cannot be worked out, each with the reason; the run names them.
  std::vector<std::string>* problems = nullptr;
};

// Field n of the component's record (its quantity, size) or of its basics record, as a number read
// whole: one that is no number, or a record cut before it, throws record_error naming the
// component, the record (its field 0, the application) and the field.
double component_number(const takeoff_component& c, const std::string& record, int n, const char* name);
// Its size (field 6) by the same rule; -1 when the field is blank (a component with no length).
double component_size(const takeoff_component& c, const std::string& record);

// The parts-list block: nothing unless the position is on and the key field of the component's
// settings line is not "NONE"; else one row per line of that parts list, its quantity the line's
// quantity per unit times `count` (or `count` alone when the line's quantity is not used).
void add_parts_list_rows(const takeoff_component& c, const std::string& settings_line, int key_field, int position,
                         double count, std::vector<std::string>& rows, bool per_line_quantity = true);

// The fixings of sheets (per sheet over the batten runs), roof and ceiling battens (per truss
// crossing) and cappings (per metre). A batten builder adds nothing when the truss spacing is not
// a positive number, as the crossings cannot be counted then.
void add_sheet_fixing_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_roof_batten_fixing_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_capping_fixing_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_ceiling_batten_fixing_rows(const takeoff_component& c, const std::string& record,
                                    std::vector<std::string>& rows);

// Gutters: the parts along the run (each length less 1000 at the line's rate a metre), at its
// free ends and at the joints between its lengths; a run whose lengths are shorter than 1000 (or
// have no length) is named in `problems` and gets no parts along the run. Downpipes: their parts
// and fixings.
void add_gutter_length_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_gutter_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_gutter_joint_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_downpipe_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);

// Fascias: parts and fixings at free ends, joints, valley, hip, barge and ridge ends and per truss;
// barge cappings: parts and fixings where they meet a ridge. A truss spacing that is no positive
// number gives no per-truss rows.
void add_fascia_free_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_fascia_joint_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_fascia_valley_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_fascia_hip_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_fascia_per_truss_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_fascia_barge_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_fascia_ridge_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_barge_capping_ridge_end_rows(const takeoff_component& c, const std::string& record,
                                      std::vector<std::string>& rows);

// Eave linings: joining strips and fixings in proportion to the lining's quantity, never coloured.
// Gutter corners at valleys and hips, their parts list by the angle class and the construction
// word; an end at an unrecognised angle (class 0) has no corner parts.
void add_joining_strip_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_lining_fixing_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_gutter_valley_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);
void add_gutter_hip_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows);

// ---- end contacts ----
struct roof_segment {
  double start[3];
  double end[3];
};
// How many ends of the line (0, 1 or 2) lie less than 10 units from an end of one of the lines.
int count_contacts(const double* start, const double* end, const std::vector<roof_segment>& lines);
// The same walk, with the angle class of the last meeting whose cosine of the plan angle between
// the lines reads "0.71" (at 45 degrees: 9 for valleys, 7 for hips) or "0.92" / "0.38" (at 22.5 or
// 67.5 degrees: 13 for valleys, 11 for hips).
struct valley_contacts {
  int angle_class = 0;
  double count = 0;
};
valley_contacts classify_valley_contacts(const double* start, const double* end,
                                         const std::vector<roof_segment>& lines);
valley_contacts classify_hip_contacts(const double* start, const double* end, const std::vector<roof_segment>& lines);
// 2 less one for each end of the line that lies less than 10 units from an end of another line of
// its kind, per meeting line; never below 0.
double count_free_ends(const double* start, const double* end, const std::vector<roof_segment>& others);

// ---- merging, rounding, totals ----
// Rows equal in kind, name, code, further text, unit, size and colour merge into one merged row
// with the summed quantity (no places), in the order of their first rows.
std::vector<std::string> merge_rows(std::vector<std::string> rows);
// Sorted by their text, each quantity rounded up to a whole multiple of the ordering multiple the
// code begins with (its first word, a whole number: "20 pack"; 1 when it begins with none).
void round_quantities(std::vector<std::string>& merged);
// Mode 2: one row per item name, "<name>" "<total>" with the sum of size times quantity.
std::vector<std::string> total_by_name(const std::vector<std::string>& merged);
// The name column's width in text heights: 28, or the longest name.
// The take-off's name column of a merged row: its name, and its note in brackets (field 8: for a
// roof sheet run the pitch it was cut to and whether a hip or valley crosses it).
std::string shown_name(const std::string& merged_row);
// The note of a roof sheet run: `cut_pitch` as the run carries it ("22.5 plane", "22.5 system",
// empty for a run laid before the note was kept), and whether a hip or valley line crosses it,
// whose sheets are ordered full length and cut to the line on site.
std::string sheet_run_note(const std::string& cut_pitch, bool hip, bool valley);
int name_column_width(const std::vector<std::string>& merged);

}  // namespace zeltroof
