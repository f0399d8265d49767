// The job's truss settings: the TRUSS_SET and VERANDAH_SET records kept on the job record (the
// record of layer "0"), with a per-user copy in the registry section "Zelttruss" and a built-in
// default, and the layout line looked up in the system data file at every read. Nearly every truss
// command reads them through read_job_truss_settings.
//
// One layout of the TRUSS_SET record serves every editor (the c:tset dialog and the tabbed sheet):
//   0 "TRUSS_SET", 1 system (quoted), 2 truss spacing, 3 first truncated truss, 4 truncated truss
//   spacing, 5 eave search, 6 load spec (quoted, "<wind>-<roof load>[@<snow kPa>]"), 7 roof pitch in
//   thousandths of a degree, or a quoted pair "<first> <second>", 8 spacing flags, 9 minimum eave
//   length, 10 overhang method index, 11 first jack, 12 next jack, 13 hip type index, 14 jack
//   spacing ("0": the truss spacing), 15 roof reduced level, 16 truss offset, 17 construction index,
//   18 pitch mode (0 single, 1 dual, 2 multiple, 3 split), 19 "EOL", then filler fields.
// Spacing flags, character by character: truss spacing, truncated truss spacing and jack spacing
// ("0" E, "1" A), then the first truncated truss, where "1" (also when the character is missing)
// is "S" and "0" is "N". An editor writes back unchanged every field it does not show.
#pragma once

#include <string>
#include <vector>

#include "common/text/number_text.h"

namespace zelttruss {

constexpr const char* kSettingsSection = "Zelttruss";
constexpr const char* kTrussSetApp = "zt_main";
constexpr const char* kVerandahSetApp = "zt_ver";
extern const char* const kDefaultTrussSet;
extern const char* const kDefaultVerandahSet;

// The choice lists whose positions the records store.
extern const std::vector<std::string> kOverhangMethods;
extern const std::vector<std::string> kConstructions;
extern const std::vector<std::string> kHipTypes;
extern const std::vector<std::string> kVerandahMethods;

// The parts of a load spec "<wind>-<roof load>[@<snow>]".
struct load_spec {
  std::string wind, roof_load, snow;
};
load_spec split_load_spec(const std::string& text);

// Whether the lines of a system data file (read from `path`) give every record once for the thing
// it is for: its kind and the fields that name it. A material, fixing, shape, geometry, layout,
// default truss or verandah setting, verandah geometry, detail, profile, boxing record,
// machine options, warning switches, system name or wind speed line once by its keyword; a load
// once for each roof load and design code; a wind class, batten default, valley default, batten,
// valley support, verandah type, fastener, part, packer, detail drawing and joint or drawing
// detail once for each name. Readers take one copy of a record given twice without a word, and
// which one differs from reader to reader. False and the refusal in `error`, naming the file,
// both lines and the record. Lines of other kinds are not judged.
bool system_records_once(const std::string& path, const std::vector<std::string>& lines, std::string& error);

// Whole lines of a system's data file "<library folder><system>.da6" for a reader that uses its
// records; false (no lines) when the name is refused or the file cannot be read. Lines are never
// cut. A file that gives a record twice stops the command (record_error, which the module frame
// tells; the command fails), naming the file, both lines and the record.
bool read_system_lines(const std::string& system, std::vector<std::string>& lines);
// The lines as the file holds them, a record given twice or not: for the editors that rewrite
// the file, so that the user can mend it.
bool read_system_lines_as_stored(const std::string& system, std::vector<std::string>& lines);
// While one lives, read_system_lines reads a file that gives a record twice as it stands and
// names both lines on the command line (once for each file) instead of stopping the command: the
// settings dialogs that save defaults into the file open on it, so that the user can mend it.
class system_file_mending {
 public:
  system_file_mending();
  ~system_file_mending();
  system_file_mending(const system_file_mending&) = delete;
  system_file_mending& operator=(const system_file_mending&) = delete;
};
// Replaces the file by the lines through a temporary file; false, with the file as it was, when the
// name is refused or the write fails.
bool write_system_lines(const std::string& system, const std::vector<std::string>& lines);

// The job's settings as the loader finds them.
struct truss_settings {
  std::string record, verandah_record, layout_line;
  std::string system, wind, roof_load, snow;

  // The TRUSS_SET lookup: drawing, registry, built-in default (with "\nDefaults Used..\n"),
  // filler fields appended, written back to the drawing when it did not come from there; then the
  // derived texts and, when `with_layout`, the layout line (the one part that reads the system
  // data file).
  void load_job_settings(bool with_layout = true);
  void find_layout_line();
  // The VERANDAH_SET lookup: drawing, registry, built-in default; written to the drawing when it
  // did not come from there.
  void load_verandah_settings();

  // The system's default lines of its data file for the current wind and roof load; each leaves
  // its record as it was when the file has none. The system text becomes upper case, as does the
  // roof load.
  void restore_truss_default();
  void restore_verandah_default();
  // Replaces the system's default lines (the first field of each equal to the roof load + "_TRUSS"
  // and "DEFAULT_VER_" + roof load) by the records; lines are only replaced, never added: a
  // record the file gives twice has its first copy replaced and the later ones left out, which
  // the command line says. False, said on the command line, when the file cannot be read or
  // written.
  bool make_system_default();
};

// Writes the records onto the job record and into the registry, with the command-line notes.
void store_truss_settings(const std::string& record);
void store_verandah_settings(const std::string& record);

// The reading operations of the truss commands.
std::string read_job_truss_settings();
std::string read_job_layout_line();
std::string read_job_verandah_settings();
// Field n of the job's truss settings (app kTrussSetApp) or verandah settings (kVerandahSetApp)
// as a number by the kept records' rule: a field missing or no number of the range is refused
// (record_error) naming the settings record and the field, never read as its leading digits or 0.
double job_setting_number(const std::string& record, const char* app, int n, const char* name, number_range range = {});

// Field n of the job's truss or verandah settings as it stands, by the same rule: a record cut
// before it is refused naming the settings record and the field.
std::string job_setting_field(const std::string& record, const char* app, int n, const char* name);
// The system the job's truss settings name (their field 1), read by that rule.
std::string job_system();
// The keyword a line of a system or library file starts with (its field 0); empty for a blank
// line, which holds no record.
std::string record_keyword(const std::string& line);

// The field of `record` (blank-separated, quotes kept out), with fields appended as "0" up to `n`
// when the record is shorter, then set to `value` (quoted when it holds a blank).
void put_field(std::string& record, int n, const std::string& value);

}  // namespace zelttruss
