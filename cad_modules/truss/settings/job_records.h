// The job's loading, batten and valley records (one of each per roof load, on the job record as
// "zt_load_", "zt_batten_" and "zt_valley_" + the roof load, with registry copies of the same
// names), the user's truss label prefixes and the restore command's choices (registry only), and
// the factory defaults of the system data file they are restored from.
#pragma once

#include <string>
#include <vector>

namespace zelttruss {

// ---- loading records: 21 fields, loads in kPa, lengths in millimetres.
extern const char* const kDefaultLoads;
// Appends the values of fields 11 to 20 that an older record lacks; a record that ends with
// "EOL" at field 17 (written by an older settings sheet) loses it first. Every editor of the
// loads writes the whole 21 fields and keeps those it does not show.
void complete_loads_record(std::string& record);
// The loads record of an AVAILABLE_LOAD line: the line from its design code on, the code quoted.
std::string loads_record_of_line(const std::string& line);

struct loads_lookup {
  std::string record, source;  // source: where it came from, as the dialog's group box says
};
// The record of the roof load: the drawing's, the registry's, the system file's first
// AVAILABLE_LOAD line of the roof load, or the built-in default (its source empty); written onto
// the drawing when it came from the registry or the system file. Every reader of the job's loads (the truss build too)
// takes it here.
loads_lookup read_loads_record(const std::string& system, const std::string& roof_load);
// The factory default of the roof load and design code; false, leaving both, without one.
bool find_load_default(const std::string& system, const std::string& roof_load, const std::string& design_code,
                       loads_lookup& found);
// Onto the drawing under "zt_load_" + roof load and into the registry.
void write_loads_record(const std::string& roof_load, const std::string& record);
// The factory default of the roof load and design code, completed and written; the built-in
// default (with this roof load) when the file has none.
void restore_loads(const std::string& system, const std::string& roof_load, const std::string& design_code);
// Field 2 of the first AVAILABLE_LOAD line of the roof load; empty without one.
std::string default_design_code(const std::string& system, const std::string& roof_load);
// Field 2 of the AVAILABLE_LOAD lines of the roof load, or field 1 of those of the design code,
// each once (letter case ignored), in file order.
std::vector<std::string> design_codes_of(const std::string& system, const std::string& roof_load);
std::vector<std::string> roof_loads_of(const std::string& system, const std::string& design_code);

// A job record as it stands, without a default: the drawing's, else the registry's copy, else
// empty ("zt_load_SHEET", "zt_batten_SHEET").
std::string find_job_record(const std::string& app);

// ---- batten and valley records.
extern const char* const kDefaultBattens;
extern const char* const kDefaultValleys;
// The record of the usage with its fallbacks (drawing, registry, the system's BATTEN_DEFAULT
// line of the usage when a system is named, built-in); an older batten record gains its safety
// batten, one without "EOL" at field 11 is replaced by the default with the alert. Written onto
// the drawing when it did not come from there.
std::string read_batten_record(const std::string& usage, const std::string& system = {});
// The system's BATTEN_DEFAULT record of the usage (letter case ignored), the text after the
// usage; empty without such a line.
std::string system_batten_default(const std::string& system, const std::string& usage);
// The job's batten record as it stands (drawing, registry), else the system's default of the
// usage; empty when neither holds one. Writes nothing.
std::string find_job_batten_record(const std::string& system, const std::string& usage);
// The job's batten record as the batten commands (c:tbe, c:tbh) read it, found as
// find_job_batten_record finds it, and where it was found.
struct job_battens {
  std::string record;
  std::string source;       // "the drawing's job record", "the registry" or "the system file <name>"
  std::string first, next;  // the first and next batten types (fields 0, 1)
  double end_spacing = 0, intermediate_spacing = 0;  // fields 6 and 7 (mm)
};
// False, with the refusal in `error` naming the record (zt_batten_<usage>, or the BATTEN_DEFAULT
// line), where it was found and the field, when the record is missing, is cut before its spacings,
// names no batten, or has a length, lap or spacing (fields 2 to 7) that is no number as a whole
// ("9OO", "0,9", "nan"), or a spacing below 1 mm or above 100 m: no batten is designed from a
// spacing read as 9 mm, 0 or -900.
bool read_job_battens(const std::string& system, const std::string& usage, job_battens& battens, std::string& error);
std::string read_valley_record(const std::string& usage);
// Onto the drawing and into the registry.
void write_batten_record(const std::string& usage, const std::string& record);
void write_valley_record(const std::string& usage, const std::string& record);
// The record texts as the dialog writes them: the names quoted.
std::string batten_record_text(const std::vector<std::string>& fields);  // fields 0 to 10
std::string valley_record_text(const std::vector<std::string>& fields);  // fields 0 to 5

// The system file's defaults: each leaves its record as it was without a matching line; the
// usage and load spec turn upper case.
bool restore_ceiling_batten_default(const std::string& system);
bool restore_batten_default(const std::string& system, std::string& usage, std::string& load_spec, std::string& record);
bool restore_valley_default(const std::string& system, std::string& usage, std::string& record);
// The restore command's batten part: the ceiling batten, batten and valley defaults of the usage
// (the roof load, or the first word after the dash of a load spec) written to the job.
void restore_batten_defaults(const std::string& system, const std::string& load_spec);
// The records as the system's defaults of the usage, directly under "[BATTEN LIBRARY]" and
// "[VALLEY LIBRARY]" (added at the end when missing), replacing the usage's old default lines.
// False, said on the command line, when the file cannot be read or written.
bool save_batten_defaults(const std::string& system, const std::string& usage, const std::string& batten,
                          const std::string& valley);
// Field 1 of the lines of the kind ("AVAILABLE_BATTEN"), each once (letter case ignored).
std::vector<std::string> names_of(const std::string& system, const std::string& kind);

// ---- truss label prefixes (registry "truss prefix").
extern const char* const kDefaultPrefixes;
// The stored record (the default, with the prompt and stored, when its flags are not "0"/"1"),
// with " Vs" appended.
std::string load_prefix_labels();
// True when fields 30 and 31 are each "0" or "1".
bool prefix_record_valid(const std::string& record);

// ---- the restore command's choices (registry "load defaults": loadings, battens).
void read_restore_flags(bool& loadings, bool& battens);
void write_restore_flags(bool loadings, bool battens);

}  // namespace zelttruss

namespace zelttruss {

// ---- sheet settings (registry "sheet options") and the detailing option "delete last view".
extern const char* const kDefaultSheetOptions;
// The stored record when it has a field 12, else the built-in one; nothing is written.
std::string read_sheet_settings();
// The record as the sheet settings write it: fields 0 to 7 "x".
std::string sheet_options_text(const std::string& roof_colour, const std::string& line_type,
                               const std::string& support_colour, int aperture, int pick_box);
bool read_delete_last_view();  // on when nothing is stored
void write_delete_last_view(bool on);

}  // namespace zelttruss
