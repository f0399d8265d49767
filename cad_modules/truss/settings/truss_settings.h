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

// Whole lines of a system's data file "<library folder><system>.da6"; false (no lines) when the
// name is refused or the file cannot be read. Lines are never cut.
bool read_system_lines(const std::string& system, std::vector<std::string>& lines);
// Replaces the file by the lines through a temporary file; false, with the file as it was, when the
// name is refused or the write fails.
bool write_system_lines(const std::string& system, const std::vector<std::string>& lines);

// The job's settings as the loader finds them.
struct truss_settings {
  std::string record, verandah_record, layout_line;
  std::string system, wind, roof_load, snow;

  // The TRUSS_SET lookup: drawing, registry, built-in default (with "\nDefaults Used..\n"),
  // filler fields appended, written back to the drawing when it did not come from there; then the
  // derived texts and the layout line.
  void load_job_settings();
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
  // and "DEFAULT_VER_" + roof load) by the records; lines are only replaced, never added. False,
  // said on the command line, when the file cannot be read or written.
  bool make_system_default();
};

// Writes the records onto the job record and into the registry, with the command-line notes.
void store_truss_settings(const std::string& record);
void store_verandah_settings(const std::string& record);

// The reading operations of the truss commands.
std::string read_job_truss_settings();
std::string read_job_layout_line();
std::string read_job_verandah_settings();

// The field of `record` (blank-separated, quotes kept out), with fields appended as "0" up to `n`
// when the record is shorter, then set to `value` (quoted when it holds a blank).
void put_field(std::string& record, int n, const std::string& value);

}  // namespace zelttruss
