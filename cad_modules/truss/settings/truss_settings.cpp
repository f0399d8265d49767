// The job's truss settings records, their lookups and the system data file's default lines.
#include "truss_settings.h"

#include <cstdint>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/record_file.h"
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

std::string drawing_text(const char* app) {
  std::string text;
  sds_name layer;
  if (job_record_entity(layer)) get_xdata_text(layer, text, 1000, app);
  return text;
}

void put_on_job_record(const char* app, const std::string& text) {
  sds_name layer;
  if (job_record_entity(layer)) set_xdata_text(layer, app, text);
}

int field_count(const std::string& record) {
  int n = 0;
  while (!get_record_field(record, n).empty()) ++n;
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

bool read_system_lines(const std::string& system, std::vector<std::string>& lines) {
  lines.clear();
  std::string path, error;
  if (!library_file_path(system, "da6", path, error)) return false;
  std::vector<std::uint8_t> bytes;
  if (sys::ReadWholeFile(module_file_path(path), bytes, kLargestSystemFile) != 0) return false;
  lines = host::text_lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

bool write_system_lines(const std::string& system, const std::vector<std::string>& lines) {
  std::string path, error;
  if (!library_file_path(system, "da6", path, error)) return false;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return write_module_text(path, text);
}

void truss_settings::load_job_settings() {
  record = drawing_text(kTrussSetApp);
  bool from_drawing = !record.empty(), from_registry = false;
  if (!from_drawing) {
    std::string stored;
    if (read_setting(kSettingsSection, "Zt_main", stored) && !stored.empty()) {
      record = stored;
      from_registry = true;
    }
  }
  if (get_record_field(record, 2).size() < 2 || get_record_field(record, 6).size() < 3)
    from_drawing = from_registry = false;
  if (get_record_field(record, 15).empty() || (!from_drawing && !from_registry)) {
    from_drawing = false;
    record = kDefaultTrussSet;
    sds_prompt("\nDefaults Used..\n");
  }
  // A record without the filler fields is completed on the drawing too, so that every reader finds
  // field 20.
  const bool completed = get_record_field(record, 20).empty();
  if (completed) record += " 0 0 0 0 0 0 0";
  if (!from_drawing || completed) put_on_job_record(kTrussSetApp, record);
  system = get_record_field(record, 1);
  const load_spec spec = split_load_spec(get_record_field(record, 6));
  wind = spec.wind;
  roof_load = spec.roof_load;
  snow = spec.snow;
  find_layout_line();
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
  set_record_field(t, upper(get_record_field(t, 1)), 1);
  set_record_field(v, "DEFAULT_VER_" + roof_load, 0);
  std::vector<std::string> lines;
  if (!read_system_lines(system, lines)) {
    sds_prompt(("\nSorry...The system data file of \"" + system + "\" cannot be read...\n").c_str());
    return false;
  }
  const std::string tkey = get_record_field(t, 0), vkey = get_record_field(v, 0);
  for (std::string& line : lines) {
    const std::string key = get_record_field(line, 0);
    if (key == tkey)
      line = t;
    else if (key == vkey)
      line = v;
  }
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
  s.load_job_settings();
  return s.record;
}

std::string read_job_layout_line() {
  truss_settings s;
  s.load_job_settings();
  return s.layout_line;
}

std::string read_job_verandah_settings() {
  truss_settings s;
  s.load_verandah_settings();
  return s.verandah_record;
}

}  // namespace zelttruss
