// Wall system files: the ".wal" kind of the library record files.
#include "wall_system_file.h"

#include <algorithm>
#include <set>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "framing/settings/record_fields.h"
#include "host/sds.h"
#include "panel_records.h"

const record_file_kind kWallSystemFile = {"wal", "wall system", header_rule::trailing_blanks_ignored};

const std::vector<std::string> kDefaultPostRecords = {
    "POST 90 3000 90 S \"90 x 90 x 2.5 SHS\" \"NA\" 6.704 RL HEIGHT LABEL BB TB ENDP",
    "POST 75 3000 75 S \"75 x 75 x 2.5 SHS\" \"NA\" 5.566 RL HEIGHT LABEL BB TB ENDP",
    "POST 65 3000 65 S \"65 x 65 x 2.5 SHS\" \"NA\" 4.780 RL HEIGHT LABEL BB TB ENDP",
};

bool wall_system_path(const std::string& system, std::string& path, std::string& error) {
  return record_file_path(kWallSystemFile, system, path, error);
}

bool wall_system_path(const std::string& system, std::string& path) {
  return record_file_path(kWallSystemFile, system, path);
}

std::vector<std::string> list_systems() { return list_record_files(kWallSystemFile); }

wall_system_text read_lines(const std::string& system) { return read_record_file(kWallSystemFile, system); }

void report_unreadable_wall_system(const std::string& system) {
  std::string path, error;
  // A refused name has been explained already by the reader.
  if (wall_system_path(system, path, error))
    sds_prompt(("\nSorry...The wall system file \"" + path + "\" is missing or cannot be read...\n").c_str());
  fail_command();
}

namespace {

// The least spacing a positive spacing of the system may have (mm). Zero or less stands for "none"
// in these records, as the readers have always taken it.
constexpr double kLeastSpacing = 100;
// A hold-down spacing below 10 counts stud spacings; below half a stud spacing it is no spacing.
constexpr double kLeastSpacingInStuds = 0.5, kStudSpacingsBelow = 10;
// The longest length a wall system's record may give (mm), and the most members of a kind.
constexpr double kLongest = 100000, kMostCount = 1000;
const number_range kLength{0, kLongest};
const number_range kCount{0, kMostCount};

// "<file>, line <n>: field <f> of the <KEYWORD> record ("<text>") <what>", as the common checks
// word their refusals.
std::string field_refusal(const library_record& record, int n, const std::string& what) {
  return record.path + ", line " + std::to_string(record.line) + ": field " + std::to_string(n) + " of the " +
         kept_trailing_field(record.text, 0) + " record (\"" + kept_trailing_field(record.text, n) + "\") " + what;
}

// A spacing field: a number, none (0 or less), or at least the least spacing; with `in_studs`
// values below 10 count stud spacings and must reach half of one.
bool spacing_ok(const library_record& record, int n, bool in_studs, std::string& error) {
  double v = 0;
  if (!record_number(record, n, v, error, {-kLongest, kLongest})) return false;
  if (!(v > 0)) return true;
  if (in_studs && v < kStudSpacingsBelow) {
    if (v >= kLeastSpacingInStuds) return true;
    error = field_refusal(record, n, "is less than half a stud spacing");
    return false;
  }
  if (v >= kLeastSpacing) return true;
  error = field_refusal(record, n, "is a spacing of less than 100 mm");
  return false;
}

struct field_rule {
  int field;
  enum { length, signed_length, count, spacing, spacing_in_studs } kind;
};

struct record_rule {
  const char* keyword;
  int fields;  // the keyword counted as field 0
  std::vector<field_rule> numbers;
};

// The records the engineering and the panel build read their numbers from, and those numbers:
// MATERIAL count, width, depth and the third size; the noggin spacing; the stud
// spacing and its type limit; the hold-down spacings, end distance, brace distance and minimum
// spacing; the plate piece length and the least end clearance of the build settings; a lintel's
// width, depth, end inset and weight; the head type and the two build-up switches of the head
// settings; and the widths, longest panel, offset, switches, plaster stud increase and location
// tolerances of the default panel options.
const std::vector<record_rule>& record_rules() {
  static const std::vector<record_rule> rules = {
      {"MATERIAL",
       14,
       {{3, field_rule::count}, {4, field_rule::length}, {5, field_rule::length}, {6, field_rule::length}}},
      {"NOGGIN_SETTING", 6, {{4, field_rule::spacing}}},
      {"STUD_DATA", 7, {{4, field_rule::spacing}, {6, field_rule::length}}},
      {"HDOWN",
       11,
       {{3, field_rule::spacing_in_studs},
        {4, field_rule::spacing_in_studs},
        {5, field_rule::spacing_in_studs},
        {6, field_rule::spacing_in_studs},
        {7, field_rule::spacing_in_studs},
        {8, field_rule::length},
        {9, field_rule::length},
        {10, field_rule::length}}},
      {"BUILD_SETTINGS", 22, {{10, field_rule::length}, {21, field_rule::length}}},
      {"LINTEL",
       10,
       {{1, field_rule::length}, {2, field_rule::length}, {3, field_rule::length}, {9, field_rule::length}}},
      {"HEAD_SETTINGS", 4, {{1, field_rule::count}, {2, field_rule::count}, {3, field_rule::count}}},
      {"DEFAULT",
       16,
       {{3, field_rule::length},
        {4, field_rule::length},
        {5, field_rule::length},
        {6, field_rule::signed_length},
        {7, field_rule::count},
        {8, field_rule::count},
        {9, field_rule::count},
        {10, field_rule::count},
        {11, field_rule::count},
        {12, field_rule::length},
        {14, field_rule::length},
        {15, field_rule::length}}},
  };
  return rules;
}

bool field_ok(const library_record& record, const field_rule& rule, std::string& error) {
  double v = 0;
  switch (rule.kind) {
    case field_rule::length: return record_number(record, rule.field, v, error, kLength);
    case field_rule::signed_length: return record_number(record, rule.field, v, error, {-kLongest, kLongest});
    case field_rule::count: return record_number(record, rule.field, v, error, kCount);
    case field_rule::spacing: return spacing_ok(record, rule.field, false, error);
    case field_rule::spacing_in_studs: return spacing_ok(record, rule.field, true, error);
  }
  return true;
}

// The records a wall system holds once for each thing they are for, and the fields that name it:
// a member material by its wall type, member kind and name, the stud data by load, wind and type,
// the hold-downs by wind class; a lintel and a pre-made head by their name (the openings find them
// by it), a post by its type name, a beam by its name, a bracing material by its wall type and
// brace kind, a board by its code word and a cladding by its name, a component by its code (the
// members' fixings find it by it), a detail drawing by its name; the settings, the default panel
// options and the lists of loads, winds and codes once in a file. A second copy would be taken by
// one reader and not by another. The saved frame models are held apart (models_once). Special
// noggins are a list: the insert offers each line by its place, two of one description too.
const std::vector<std::pair<const char*, std::vector<int>>>& once_rules() {
  static const std::vector<std::pair<const char*, std::vector<int>>> rules = {{"MATERIAL", {1, 2, 9}},
                                                                              {"STUD_DATA", {1, 2, 3}},
                                                                              {"HDOWN", {1}},
                                                                              {"BUILD_SETTINGS", {}},
                                                                              {"HEAD_SETTINGS", {}},
                                                                              {"NOGGIN_SETTING", {}},
                                                                              {"DEFAULT", {}},
                                                                              {"AVAILABLE_LOAD", {}},
                                                                              {"AVAILABLE_WIND", {}},
                                                                              {"AVAILABLE_CODE", {}},
                                                                              {"LINTEL", {7}},
                                                                              {"PHEAD", {7}},
                                                                              {"POST", {5}},
                                                                              {"BEAM", {1}},
                                                                              {"BRACE_MATERIAL", {1, 2}},
                                                                              {"BRACE_OPTIONS", {1}},
                                                                              {"BRACE_CLAD", {1}},
                                                                              {"COMPONENT", {1}},

                                                                              {"CON_DWG", {1}},
                                                                              {"FAB_DWG", {1}}};
  return rules;
}

// A saved frame model is named twice over: by its code (field 0 is "MODEL-" and the code: a frame
// coded with the model finds it by it) and by its name (field 1: the lists offer it, and the model
// chosen by it is the first or the last of that name, as the dialog goes). Either given twice is
// refused, naming both lines.
bool models_once(const wall_system_text& file, std::string& error) {
  const std::vector<library_record> models = library_records(file, {"MODEL", false});
  if (!records_once(models, {}, error)) return false;
  // The names compared across every model, whatever its code: each as a plain MODEL record.
  std::vector<library_record> named = models;
  for (library_record& model : named) {
    const std::size_t start = model.text.find_first_not_of(" \t");
    const std::size_t end = model.text.find_first_of(" \t", start);
    model.text = "MODEL" + (end == std::string::npos ? std::string() : model.text.substr(end));
  }
  return records_once(named, {1}, error);
}

// The first record of the once rules the file gives twice for the same thing, naming the file,
// both lines and the record; empty when there is none.
std::string twice_refusal(const wall_system_text& file) {
  std::string error;
  for (const auto& [keyword, names] : once_rules())
    if (!records_once(library_records(file, {keyword, true}), names, error)) return error;
  if (!models_once(file, error)) return error;
  return {};
}

// Why a file that was opened may not be read (its damage, or a record of the rules short of fields
// or out of range, or given twice); empty when it may.
std::string records_refusal(const wall_system_text& file) {
  if (!file.sound()) return file.refusal();
  std::string error;
  for (const record_rule& rule : record_rules())
    for (const library_record& record : library_records(file, {rule.keyword, true})) {
      if (!has_fields(record, rule.fields, error)) return error;
      for (const field_rule& f : rule.numbers)
        if (!field_ok(record, f, error)) return error;
    }
  return twice_refusal(file);
}

}  // namespace

std::string wall_system_refusal(const std::string& system) {
  std::string path, error;
  if (!wall_system_path(system, path, error)) return error;
  const wall_system_text file = read_lines(system);
  // A file that is not there is told by each reader that needs it (report_unreadable_wall_system).
  if (!file.opened) return {};
  error = records_refusal(file);
  if (!error.empty()) return error;
  // Every frame has studs: a file without a stud material (cut short at a line's end, after the
  // plates it lists first) would make frames of two plates and nothing else.
  bool studs = false;
  for (const library_record& record : library_records(file, {"MATERIAL", true}))
    studs = studs || kept_field(record.text, 2) == "STUD";
  if (!studs) return path + ": there is no MATERIAL record of the STUD kind; the file may have been cut short";
  return {};
}

std::string wall_system_twice_refusal(const std::string& system) {
  if (!file_name_refusal(system).empty()) return {};
  const wall_system_text file = read_lines(system);
  if (!file.opened) return {};
  if (!file.sound()) return file.refusal();
  return twice_refusal(file);
}

std::vector<std::string> wall_system_records(const std::string& system) {
  // A refused name has no file: read_lines has told the user and gives no lines.
  wall_system_text file = read_lines(system);
  if (!file.opened) return {};
  require_sound(file);
  // Which copy a reader takes differs from reader to reader: none may be taken.
  const std::string twice = twice_refusal(file);
  if (!twice.empty()) throw record_error(twice);
  return std::move(file.lines);
}

namespace {

// The refusals told while a wall_refusals_told_once lives, and how many live.
int g_told_once_scopes = 0;
std::set<std::string> g_told_refusals;

// The lines of a file a dialog may show: none when the name is refused, the file is not there or
// it is damaged (told on the command line).
std::vector<std::string> shown_lines(const std::string& system, bool refuse_twice) {
  if (!file_name_refusal(system).empty()) return {};
  wall_system_text file = read_lines(system);
  if (!file.opened) return {};
  const auto tell = [](const std::string& refusal) {
    if (g_told_once_scopes == 0 || g_told_refusals.insert(refusal).second)
      sds_prompt(("\n" + refusal + "...\n").c_str());
  };
  if (!file.sound()) {
    tell(file.refusal());
    return {};
  }
  const std::string twice = refuse_twice ? twice_refusal(file) : std::string();
  if (twice.empty()) return std::move(file.lines);
  // A dialog's lists filled from one of the copies would set what the user did not choose.
  tell(twice);
  fail_command();
  return {};
}

}  // namespace

wall_refusals_told_once::wall_refusals_told_once() { ++g_told_once_scopes; }

wall_refusals_told_once::~wall_refusals_told_once() {
  if (--g_told_once_scopes == 0) g_told_refusals.clear();
}

std::vector<std::string> wall_system_lines(const std::string& system) { return shown_lines(system, true); }

std::vector<std::string> wall_system_editor_lines(const std::string& system) { return shown_lines(system, false); }

std::string wall_record_refusal(const std::string& system, const std::string& keyword) {
  std::string path, error;
  if (!wall_system_path(system, path, error)) return {};
  const wall_system_text file = read_lines(system);
  for (const record_rule& rule : record_rules()) {
    if (keyword != rule.keyword) continue;
    for (const library_record& record : library_records(file, {rule.keyword, true})) {
      if (!has_fields(record, rule.fields, error)) return error;
      for (const field_rule& f : rule.numbers)
        if (!field_ok(record, f, error)) return error;
    }
  }
  for (const auto& [once, names] : once_rules())
    if (keyword == once && !records_once(library_records(file, {once, true}), names, error)) return error;
  if (keyword == "MODEL" && !models_once(file, error)) return error;
  return {};
}

namespace {

// A wall coded with a wind class or a roof type its system does not list would be designed for a
// wind or a roof nobody chose (an unknown class reads as 50 m/s, a blank one without its cyclonic
// factors): the word, the wall and the file that lists the known ones.
std::string coded_words_refusal(const std::string& system, const std::string& panel_load, const std::string& wall) {
  std::string path, error;
  if (!wall_system_path(system, path, error)) return {};
  const wall_system_text file = read_lines(system);
  if (!file.opened || !file.sound()) return {};
  const struct {
    int field;
    const char* keyword;
    const char* what;
  } words[] = {{panel_records::load::kWind, "AVAILABLE_WIND", "wind class"},
               {panel_records::load::kVerticalLoad, "AVAILABLE_LOAD", "roof type"}};
  for (const auto& w : words) {
    const std::vector<std::string> known = available_values(file.lines, w.keyword);
    if (known.empty()) continue;  // the system lists none: nothing to hold the word against
    const std::string word = kept_field(panel_load, w.field);
    if (std::find(known.begin(), known.end(), word) != known.end()) continue;
    std::string listed;
    for (const std::string& k : known) listed += (listed.empty() ? "" : " ") + k;
    return "Panel " + wall + " is coded with the " + w.what + " \"" + word + "\", which " + path +
           " does not list (its " + w.keyword + " line: " + listed + ")";
  }
  return {};
}

}  // namespace

std::string wall_systems_refusal(const sds_name selection) {
  long count = 0;
  if (sds_sslength(selection, &count) != RTNORM) return {};
  std::set<std::string> systems;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    std::string record, load;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    // A wall's records by the one rule, refused naming the wall by its label.
    const auto wall_text = [&](const char* app, std::string& out) {
      const kept_record kept = read_kept_record(ent, app, describe_panel(ent), record_need::optional);
      out = kept.text;
      return kept.present;
    };
    if (wall_text("panel trace", record) && !kept_field(record, 0).empty()) {
      systems.insert(kept_field(record, 0));
      if (wall_text("panel load", load) && wall_system_refusal(kept_field(record, 0)).empty()) {
        std::string code, handle;
        wall_text(panel_records::kCode, code);
        std::string wall =
            kept_field(code, panel_records::code::kLabel) + kept_field(code, panel_records::code::kLabelNumber);
        if (wall.empty() || wall.find('?') != std::string::npos || wall == "XX")
          wall = get_entity_string(ent, handle, 5) == RTNORM ? "handle " + handle : "?";
        const std::string refusal = coded_words_refusal(kept_field(record, 0), load, wall);
        if (!refusal.empty()) return refusal;
      }
    } else if (kept_text(ent, "panel beam", "the beam", record) && !kept_field(record, 8).empty())
      systems.insert(kept_field(record, 8));
    else if (kept_text(ent, "panel ceiling", "the ceiling", record) && !kept_field(record, 0).empty())
      systems.insert(kept_field(record, 0));
  }
  for (const std::string& system : systems) {
    const std::string refusal = wall_system_refusal(system);
    if (!refusal.empty()) return refusal;
  }
  return {};
}

bool write_lines(const std::string& system, const std::vector<std::string>& lines) {
  return write_record_file(kWallSystemFile, system, lines);
}

bool append_line(const std::string& system, const std::string& line) {
  return append_record_line(kWallSystemFile, system, line);
}

std::string first_record(const std::string& system, const record_reader& reader) {
  return first_record(wall_system_records(system), reader);
}

std::string last_record(const std::string& system, const record_reader& reader) {
  return last_record(wall_system_records(system), reader);
}

bool store_record(const std::string& system, const record_editor& editor, const std::string& name,
                  const std::string& record, std::string* why) {
  return store_record(kWallSystemFile, system, editor, name, record, why);
}

bool delete_record(const std::string& system, const record_editor& editor, const std::string& name, std::string* why) {
  return delete_record(kWallSystemFile, system, editor, name, why);
}

bool store_gathered_record(const std::string& system, const record_editor& editor, const std::string& name,
                           const std::string& record) {
  return store_gathered_record(kWallSystemFile, system, editor, name, record);
}

bool ensure_header(const std::string& system, const std::string& header,
                   const std::vector<std::string>& default_records, std::string* why) {
  return ensure_header(kWallSystemFile, system, header, default_records, why);
}
