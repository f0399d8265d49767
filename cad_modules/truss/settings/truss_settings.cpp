// The job's truss settings records, their lookups and the system data file's default lines.
#include "truss_settings.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/record_file.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/HostFiles.h"
#include "host/sds.h"
#include "system/AtomicFile.h"

namespace zelttruss {

const char* const kDefaultTrussSet =
    "TRUSS_SET Generic 1500 1500 1500 1500 W35N-SHEET 25000 000 200 3 200 1600 1 0 2440";
const char* const kDefaultVerandahSet = "VERANDAH_SET Generic STANDARD N2-SHEET 1500 7500 1 1 2440";

const std::vector<std::string> kOverhangMethods = {"Outriggers", "Overhang Battens", "Gable Frame", "NONE"};
const std::vector<std::string> kConstructions = {"Brick Veneer",   "Double Brick", "Frame Only",   "Post and Beam",
                                                 "Full Blockwork", "Rammed Earth", "Single Brick", "Concrete Beams"};
const std::vector<std::string> kHipTypes = {"Half Truss", "Jack Rafters"};
const std::vector<std::string> kVerandahMethods = {"To Wall Frame", "Over Wall Frame"};

namespace {

// A system data file is a few hundred kilobytes; anything far larger is not one.
constexpr std::uint64_t kLargestSystemFile = std::uint64_t(64) << 20;

bool job_record_entity(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

// As the job's other records: one given twice is refused naming it; none, or one empty text, is none.
std::string drawing_text(const char* app) {
  sds_name layer;
  if (!job_record_entity(layer)) return {};
  const std::vector<std::string> texts = get_xdata_texts(layer, app);
  if (texts.empty() || (texts.size() == 1 && texts.front().empty())) return {};
  return read_kept_record(layer, app, kLayerZeroEntity).text;
}

void put_on_job_record(const char* app, const std::string& text) {
  sds_name layer;
  if (job_record_entity(layer)) set_xdata_text(layer, app, text);
}

int field_count(const std::string& record) {
  int n = 0;
  // Fields up to the first empty one: a record read by the strict reader, none when blank.
  if (trimmed(record).empty()) return 0;
  const kept_record r = kept_record_of(record, "settings", "the job");
  while (!r.trailing_field(n).empty()) ++n;
  return n;
}

// A line of the file that holds `key` anywhere.
bool holds(const std::string& line, const std::string& key) { return line.find(key) != std::string::npos; }

}  // namespace

void put_field(std::string& record, int n, const std::string& value) {
  int have = field_count(record);
  if (n < have) {
    set_record_field(record, value, n);
    return;
  }
  for (; have < n; ++have) record += (record.empty() ? "" : " ") + std::string("0");
  std::string v = value.empty() ? "\"\"" : value.find(' ') != std::string::npos ? "\"" + value + "\"" : value;
  record += (record.empty() ? "" : " ") + v;
}

load_spec split_load_spec(const std::string& text) {
  return {text_before_dash(text), text_after_dash(text), text_after_at(text)};
}

namespace {

// How a kind of record is told and what names the thing it is for (fields after the keyword).
struct record_kind {
  enum class match { whole, prefix, suffix, two_words };
  const char* keyword;
  match how;
  std::vector<int> names;  // none: the file holds one record of each keyword of the kind
};

const std::vector<record_kind>& record_kinds() {
  using m = record_kind::match;
  static const std::vector<record_kind> kinds = {
      // One roof load may stand under several design codes (the loading page offers each code's).
      {"AVAILABLE_LOAD", m::whole, {1, 2}},
      {"AVAILABLE_WIND", m::whole, {1}},
      {"BATTEN_DEFAULT", m::whole, {1}},
      {"VALLEY_DEFAULT", m::whole, {1}},
      {"AVAILABLE_BATTEN", m::whole, {1}},
      {"AVAILABLE_VALLEY", m::whole, {1}},
      {"VER_SYSTEM", m::whole, {1}},
      {"SCREW", m::whole, {1}},  // a fastener by its data ID: several fasteners are a list
      {"PART", m::whole, {1}},
      {"TRUSS_PACKER", m::whole, {1}},
      {"CON_DWG", m::whole, {1}},
      {"FAB_DWG", m::whole, {1}},
      {"BOXING_SPECIFICATION", m::whole, {}},
      {"CNC_OPTIONS", m::whole, {}},
      {"IC_WARN", m::whole, {}},
      {"SYS_NAME", m::whole, {}},
      // Tags of two words, the name after them: "JOINT DETAIL <name> <drawing>".
      {"[WIND SPEEDS]", m::two_words, {}},
      {"JOINT DETAIL", m::two_words, {1}},
      {"DWG DETAIL", m::two_words, {1}},
      {"MATERIAL_", m::prefix, {}},
      {"FIXING_", m::prefix, {}},
      {"SHAPE_", m::prefix, {}},
      {"GEOMETRY_", m::prefix, {}},
      {"SYS_LAYOUT_", m::prefix, {}},
      {"SYS_VER_", m::prefix, {}},
      {"SYS_DETAIL_", m::prefix, {}},
      {"DEFAULT_VER_", m::prefix, {}},
      {"PROFILE_", m::prefix, {}},
      {"ROOF_BRACING_", m::prefix, {}},
      {"_TRUSS", m::suffix, {}},  // a default layout of a roof load: "SHEET_TRUSS"
  };
  return kinds;
}

}  // namespace

bool system_records_once(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
  using m = record_kind::match;
  // The records of each keyword (a two-word tag taken as one quoted field), with their kind.
  std::map<std::string, std::pair<const record_kind*, std::vector<library_record>>> groups;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string key = record_keyword(line);
    if (key.empty()) continue;
    for (const record_kind& kind : record_kinds()) {
      const std::string word = kind.keyword;
      library_record record{path, i + 1, line};
      bool is = false;
      switch (kind.how) {
        case m::whole: is = key == word; break;
        case m::prefix: is = key.size() > word.size() && key.compare(0, word.size(), word) == 0; break;
        case m::suffix:
          is = key.size() > word.size() && key.compare(key.size() - word.size(), word.size(), word) == 0;
          break;
        case m::two_words:
          is = line.compare(0, word.size(), word) == 0 &&
               (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t');
          if (is) record.text = "\"" + word + "\"" + line.substr(word.size());
          break;
      }
      if (!is) continue;
      auto& group = groups[kind.how == m::two_words ? word : key];
      group.first = &kind;
      group.second.push_back(record);
      break;
    }
  }
  for (const auto& [key, group] : groups)
    if (!records_once(group.second, group.first->names, error)) return false;
  return true;
}

namespace {

bool read_lines(const std::string& system, std::vector<std::string>& lines, std::string& path) {
  lines.clear();
  std::string error;
  if (!library_file_path(system, "da6", path, error)) return false;
  std::vector<std::uint8_t> bytes;
  if (sys::ReadWholeFile(module_file_path(path), bytes, kLargestSystemFile) != 0) return false;
  lines = host::text_lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

}  // namespace

namespace {

int g_mending = 0;                // the system_file_mending scopes alive
std::vector<std::string> g_told;  // the files whose record given twice they have named

}  // namespace

system_file_mending::system_file_mending() { ++g_mending; }

system_file_mending::~system_file_mending() {
  if (--g_mending == 0) g_told.clear();
}

bool read_system_lines(const std::string& system, std::vector<std::string>& lines) {
  std::string path, error;
  if (!read_lines(system, lines, path)) return false;
  if (system_records_once(path, lines, error)) return true;
  if (g_mending > 0) {
    if (std::find(g_told.begin(), g_told.end(), path) == g_told.end()) {
      g_told.push_back(path);
      sds_prompt(("\n" + error + ": mend it before it is used...\n").c_str());
    }
    return true;
  }
  lines.clear();
  // A handler that catches the refusal (a dialog's) still ends its command as failed.
  fail_command();
  throw record_error(error);
}

bool read_system_lines_as_stored(const std::string& system, std::vector<std::string>& lines) {
  std::string path;
  return read_lines(system, lines, path);
}

bool write_system_lines(const std::string& system, const std::vector<std::string>& lines) {
  std::string path, error;
  if (!library_file_path(system, "da6", path, error)) return false;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return write_module_text(path, text);
}

void truss_settings::load_job_settings(bool with_layout) {
  record = drawing_text(kTrussSetApp);
  bool from_drawing = !record.empty(), from_registry = false;
  if (!from_drawing) {
    std::string stored;
    if (read_setting(kSettingsSection, "Zt_main", stored) && !stored.empty()) {
      record = stored;
      from_registry = true;
    }
  }
  // A record cut before its span, roof load or roof line is no settings record: the defaults are
  // used, and said.
  const auto at = [this](int n) {
    return trimmed(record).empty() ? std::string()
                                   : kept_record_of(record, kTrussSetApp, kLayerZeroEntity).trailing_field(n);
  };
  if (at(2).size() < 2 || at(6).size() < 3) from_drawing = from_registry = false;
  if (at(15).empty() || (!from_drawing && !from_registry)) {
    from_drawing = false;
    record = kDefaultTrussSet;
    sds_prompt("\nDefaults Used..\n");
  }
  // A record without the filler fields is completed on the drawing too, so that every reader finds
  // field 20.
  const bool completed = at(20).empty();
  if (completed) record += " 0 0 0 0 0 0 0";
  if (!from_drawing || completed) put_on_job_record(kTrussSetApp, record);
  const kept_record settings = kept_record_of(record, kTrussSetApp, kLayerZeroEntity);
  system = settings.field(1, "system");
  const load_spec spec = split_load_spec(settings.field(6, "roof load"));
  wind = spec.wind;
  roof_load = spec.roof_load;
  snow = spec.snow;
  if (with_layout) find_layout_line();
}

// The first line of the file that is the default layout, the layout of any wind for the roof load
// or the layout of this wind and roof load wins.
void truss_settings::find_layout_line() {
  layout_line.clear();
  const std::string k1 = "SYS_LAYOUT_" + wind + "-" + roof_load;
  roof_load = upper(roof_load);
  const std::string k2 = "SYS_LAYOUT_XXXX-" + roof_load;
  std::vector<std::string> lines;
  if (!read_system_lines(system, lines)) return;
  for (const std::string& line : lines) {
    if (starts_with(line, "SYS_LAYOUT_DEFAULT")) {
      layout_line = line.size() > 19 ? trimmed(line.substr(19)) : std::string();
      return;
    }
    for (const std::string* key : {&k2, &k1}) {
      if (starts_with(line, *key)) {
        layout_line = line.size() > key->size() + 1 ? line.substr(key->size() + 1) : std::string();
        return;
      }
    }
  }
}

void truss_settings::load_verandah_settings() {
  verandah_record = drawing_text(kVerandahSetApp);
  if (!verandah_record.empty()) return;
  if (!read_setting(kSettingsSection, "Zt_ver", verandah_record) || verandah_record.empty())
    verandah_record = kDefaultVerandahSet;
  put_on_job_record(kVerandahSetApp, verandah_record);
}

void truss_settings::restore_truss_default() {
  system = upper(system);
  const std::string a = wind + "_TRUSS " + system, b = "DEFAULT_TRUSS " + system, c = roof_load + "_TRUSS " + system,
                    d = "_TRUSS " + system;
  std::vector<std::string> lines;
  if (!read_system_lines(system, lines)) return;
  for (const std::string& line : lines) {
    if (holds(line, d)) record = line;
    if (holds(line, a) || holds(line, b) || holds(line, c)) {
      record = line;
      return;
    }
  }
}

void truss_settings::restore_verandah_default() {
  roof_load = upper(roof_load);
  const std::string e = "DEFAULT_VER_" + roof_load;
  std::vector<std::string> lines;
  if (!read_system_lines(system, lines)) return;
  for (const std::string& line : lines) {
    if (holds(line, "DEFAULT_VER_")) verandah_record = line;
    if (holds(line, e)) {
      verandah_record = line;
      return;
    }
  }
}

bool truss_settings::make_system_default() {
  std::string t = record, v = verandah_record;
  set_record_field(t, roof_load + "_TRUSS", 0);
  // The default lines are found by the system name in upper case.
  set_record_field(t, upper(job_setting_field(t, kTrussSetApp, 1, "system")), 1);
  set_record_field(v, "DEFAULT_VER_" + roof_load, 0);
  std::vector<std::string> lines, kept;
  // The file as it stands: a record it gives twice is mended here, not refused.
  if (!read_system_lines_as_stored(system, lines)) {
    sds_prompt(("\nSorry...The system data file of \"" + system + "\" cannot be read...\n").c_str());
    return false;
  }
  const std::string tkey = record_keyword(t), vkey = record_keyword(v);
  std::size_t tline = 0, vline = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string key = record_keyword(lines[i]);
    std::size_t* first = key == tkey ? &tline : key == vkey ? &vline : nullptr;
    if (!first) {
      kept.push_back(lines[i]);
      continue;
    }
    if (*first == 0) {
      *first = i + 1;
      kept.push_back(key == tkey ? t : v);
      continue;
    }
    // A later copy would be read by some commands and not by others: the one saved replaces both.
    sds_prompt(("\nThe " + key + " record was given twice (lines " + std::to_string(*first) + " and " +
                std::to_string(i + 1) + "); the one saved replaces both...\n")
                   .c_str());
  }
  lines = kept;
  if (!write_system_lines(system, lines)) {
    sds_prompt(("\nSorry...The system data file of \"" + system + "\" cannot be written...\n").c_str());
    return false;
  }
  sds_prompt("\nSystem Defaults Updated...\n");
  return true;
}

void store_truss_settings(const std::string& record) {
  put_on_job_record(kTrussSetApp, record);
  if (!write_setting(kSettingsSection, "Zt_main", record))
    sds_prompt("\nSorry...The truss settings could not be kept as your defaults...\n");
  sds_prompt("\nTruss Settings Updated...\n");
}

void store_verandah_settings(const std::string& record) {
  put_on_job_record(kVerandahSetApp, record);
  if (!write_setting(kSettingsSection, "Zt_ver", record))
    sds_prompt("\nSorry...The verandah settings could not be kept as your defaults...\n");
  sds_prompt("\nVerandah Settings Updated...\n");
}

std::string read_job_truss_settings() {
  truss_settings s;
  // The record alone: an editor of the system data file that takes the system from it opens
  // on a file that gives a layout twice, so that the user can mend it.
  s.load_job_settings(false);
  return s.record;
}

std::string read_job_layout_line() {
  truss_settings s;
  s.load_job_settings();
  return s.layout_line;
}

double job_setting_number(const std::string& record, const char* app, int n, const char* name, number_range range) {
  return kept_record_of(record, app, "the job's settings").number(n, name, range);
}

std::string job_setting_field(const std::string& record, const char* app, int n, const char* name) {
  return kept_record_of(record, app, "the job's settings").field(n, name);
}

std::string job_system() { return job_setting_field(read_job_truss_settings(), kTrussSetApp, 1, "system"); }

std::string record_keyword(const std::string& line) {
  return trimmed(line).empty() ? std::string() : kept_record_of(line, "line", "the file").field(0, "keyword");
}

std::string read_job_verandah_settings() {
  truss_settings s;
  s.load_verandah_settings();
  return s.verandah_record;
}

}  // namespace zelttruss
