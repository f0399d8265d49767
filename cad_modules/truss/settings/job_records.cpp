// The job's loading, batten and valley records, the label prefixes and the restore choices.
#include "job_records.h"

#include <algorithm>
#include <cstdlib>

#include "common/data_records.h"
#include "common/files/record_file.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "truss_settings.h"

namespace zelttruss {

const char* const kDefaultLoads = "\"AS/NZS 4600:2005-S\" TILE 0.5 0 0.7 0 0 2000 20 20 1 1 0 1 1 0 0 1 1 0.3 1";
const char* const kDefaultBattens = " None None 6100 200 6100 200 900 1200 None 6100 200 EOL";
const char* const kDefaultValleys = " None None 6100 200 6100 200";
const char* const kDefaultPrefixes =
    "N GI R S G T D HD TI TS TG HN HT HA HS HG HB HC HE GF PC V J H RH LH CJ HR O Br 0 0";

namespace {

// The job record's text of the application: a record given twice is refused naming it (which copy a
// reader took would be chance); none, or one empty text, is none.
std::string drawing_text(const std::string& app) {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) != RTNORM) return {};
  const std::vector<std::string> texts = get_xdata_texts(layer, app);
  if (texts.empty() || (texts.size() == 1 && texts.front().empty())) return {};
  return read_kept_record(layer, app, kLayerZeroEntity).text;
}

void put_on_drawing(const std::string& app, const std::string& text) {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM) set_xdata_text(layer, app, text);
}

void store(const std::string& app, const std::string& text) {
  put_on_drawing(app, text);
  if (!write_setting(kSettingsSection, app, text))
    sds_prompt(("\nSorry..." + app + " could not be kept as your default...\n").c_str());
}

std::string stored(const std::string& app) {
  std::string text;
  read_setting(kSettingsSection, app, text);
  return text;
}

std::vector<std::string> system_lines(const std::string& system) {
  std::vector<std::string> lines;
  read_system_lines(system, lines);
  return lines;
}

bool is_load_line(const std::string& line) { return record_keyword(line) == "AVAILABLE_LOAD"; }

// Field n of a line of the system file by the strict reader, named by its keyword; refused when the
// line is cut before it.
std::string line_field(const std::string& line, int n, const char* name) {
  return kept_record_of(line, record_keyword(line), "the system data file").field(n, name);
}

// Field n of a settings record whose older versions end before it (the records are completed
// below from these): empty where the record ends first.
std::string later_field(const std::string& record, int n) {
  return trimmed(record).empty() ? std::string() : kept_record_of(record, "settings", "the job").trailing_field(n);
}

void add_once(std::vector<std::string>& list, const std::string& value) {
  if (value.empty()) return;
  if (std::none_of(list.begin(), list.end(), [&](const std::string& v) { return same_text(v, value); }))
    list.push_back(value);
}

// The text after the key and one separator, trimmed.
std::string after_key(const std::string& line, const std::string& key) {
  return line.size() > key.size() + 1 ? trimmed(line.substr(key.size() + 1)) : std::string();
}

std::vector<std::string> fields_of(const std::string& record, int count) {
  std::vector<std::string> f;
  // The default records are completed to their count before they are written again.
  for (int i = 0; i < count; ++i) f.push_back(later_field(record, i));
  return f;
}

}  // namespace

// ---- loading records

void complete_loads_record(std::string& record) {
  static const char* const kValues[] = {"1.0", "0.0", "0.2", "1.0", "0", "0", "1.0", "1.0", "0.3", "1.0"};
  // The older sheet's record ends with "EOL" at field 17: the fields after 16 are still to come.
  if (later_field(record, 17) == "EOL" && later_field(record, 18).empty()) {
    const std::size_t end = record.find_last_not_of(" \t");
    const std::size_t at = record.rfind("EOL", end);
    if (at != std::string::npos) record = trimmed(record.substr(0, at));
  }
  for (int i = 11; i <= 20; ++i)
    if (later_field(record, i).empty()) record += std::string(" ") + kValues[i - 11];
}

std::string loads_record_of_line(const std::string& line) {
  const std::string code = line_field(line, 2, "design code");
  const std::size_t at = code.empty() ? std::string::npos : line.find(code);
  return at == std::string::npos ? std::string() : "\"" + line.substr(at);
}

loads_lookup read_loads_record(const std::string& system, const std::string& roof_load) {
  const std::string name = "zt_load_" + roof_load;
  loads_lookup found{drawing_text(name), "Loading Settings Retrieved From Current Drawing"};
  if (!found.record.empty()) return found;
  found = {stored(name), "Loading Settings Retrieved From Registers"};
  if (found.record.empty()) {
    found = {kDefaultLoads, ""};
    for (const std::string& line : system_lines(system)) {
      if (is_load_line(line) && line_field(line, 1, "roof load") == roof_load) {
        found = {loads_record_of_line(line), "Loading Setting Defaults Found and Restored"};
        break;
      }
    }
  }
  // The built-in loads stay off the drawing: a later reader must find the job without loads of
  // its own and say so, not take made-up loads as the job's.
  if (!found.source.empty()) put_on_drawing(name, found.record);
  return found;
}

bool find_load_default(const std::string& system, const std::string& roof_load, const std::string& design_code,
                       loads_lookup& found) {
  for (const std::string& line : system_lines(system)) {
    if (is_load_line(line) && line_field(line, 1, "roof load") == roof_load &&
        line_field(line, 2, "design code") == design_code) {
      found = {loads_record_of_line(line), "Loading Setting Defaults Found and Restored"};
      return true;
    }
  }
  return false;
}

void write_loads_record(const std::string& roof_load, const std::string& record) {
  store("zt_load_" + roof_load, record);
}

void restore_loads(const std::string& system, const std::string& roof_load, const std::string& design_code) {
  loads_lookup found;
  if (!find_load_default(system, roof_load, design_code, found)) {
    // No factory line: the built-in loads, named for this roof load.
    found.record = kDefaultLoads;
    set_record_field(found.record, roof_load, 1);
  }
  complete_loads_record(found.record);
  write_loads_record(roof_load, found.record);
  sds_prompt(("\nRestored Values For " + roof_load + " Loadings Saved...\n").c_str());
}

std::string default_design_code(const std::string& system, const std::string& roof_load) {
  for (const std::string& line : system_lines(system))
    if (is_load_line(line) && line_field(line, 1, "roof load") == roof_load) return line_field(line, 2, "design code");
  return {};
}

std::vector<std::string> design_codes_of(const std::string& system, const std::string& roof_load) {
  std::vector<std::string> codes;
  for (const std::string& line : system_lines(system))
    if (is_load_line(line) && line_field(line, 1, "roof load") == roof_load)
      add_once(codes, line_field(line, 2, "design code"));
  return codes;
}

std::vector<std::string> roof_loads_of(const std::string& system, const std::string& design_code) {
  std::vector<std::string> loads;
  for (const std::string& line : system_lines(system))
    if (is_load_line(line) && line_field(line, 2, "design code") == design_code)
      add_once(loads, line_field(line, 1, "roof load"));
  return loads;
}

// ---- batten and valley records

std::string find_job_record(const std::string& app) {
  const std::string text = drawing_text(app);
  return text.empty() ? stored(app) : text;
}

std::string system_batten_default(const std::string& system, const std::string& usage) {
  // A usage is a whole name ("CEILING BATTEN" is two words): "SHEET" takes no "SHEETX" line.
  const std::string key = "BATTEN_DEFAULT " + upper(usage);
  for (const std::string& line : system_lines(system))
    if (upper(line).compare(0, key.size() + 1, key + " ") == 0) return after_key(line, key);
  return {};
}

std::string find_job_batten_record(const std::string& system, const std::string& usage) {
  const std::string record = find_job_record("zt_batten_" + usage);
  return record.empty() ? system_batten_default(system, usage) : record;
}

bool read_job_battens(const std::string& system, const std::string& usage, job_battens& b, std::string& error) {
  const std::string name = "zt_batten_" + usage;
  b = job_battens();
  std::string what = "The batten settings " + name;
  if (!(b.record = drawing_text(name)).empty()) {
    b.source = "the drawing's job record";
  } else if (!(b.record = stored(name)).empty()) {
    b.source = "the registry";
  } else if (!(b.record = system_batten_default(system, usage)).empty()) {
    b.source = "the system file " + system;
    what = "The BATTEN_DEFAULT " + upper(usage) + " line";
  } else {
    error = what + " are set nowhere: not on the drawing's job record, in the registry or as a BATTEN_DEFAULT " +
            upper(usage) + " line of the system file " + system;
    return false;
  }
  const std::string place = what + " of " + b.source;
  const int count = record_field_count(b.record);
  if (count < 8) {
    error = place + ": the record is cut after field " + std::to_string(count - 1) + " (\"" + b.record +
            "\"): the end and intermediate batten spacings, fields 6 and 7, are missing";
    return false;
  }
  const kept_record battens = kept_record_of(b.record, "batten settings", place);
  b.first = battens.field(0, "first batten");
  b.next = battens.field(1, "next batten");
  if (b.first.empty() || b.next.empty()) {
    error = place + ": the record names no " + (b.first.empty() ? "first" : "next") + " batten (field " +
            (b.first.empty() ? "0" : "1") + " is empty)";
    return false;
  }
  static const char* const kFields[] = {"the first batten's length", "the first batten's lap",
                                        "the next batten's length",  "the next batten's lap",
                                        "the end batten spacing",    "the intermediate batten spacing"};
  double value[8] = {};
  for (int n = 2; n <= 7; ++n) {
    const std::string text = battens.field(n, kFields[n - 2]);
    const std::string field = "field " + std::to_string(n) + ", " + kFields[n - 2] + " (\"" + text + "\"),";
    if (read_number_text(text, value[n]) != number_reading::number) {
      error = place + ": " + field + " is no number";
      return false;
    }
    const bool spacing = n >= 6;
    if (value[n] < (spacing ? 1 : 0) || value[n] > 100000) {
      error =
          place + ": " + field + (spacing ? " is not a spacing of 1 mm to 100 m" : " is not a length of 0 to 100 m");
      return false;
    }
  }
  b.end_spacing = value[6];
  b.intermediate_spacing = value[7];
  return true;
}

std::string read_batten_record(const std::string& usage, const std::string& system) {
  const std::string name = "zt_batten_" + usage;
  std::string record = drawing_text(name);
  const bool from_drawing = !record.empty();
  if (record.empty()) record = stored(name);
  // A job not set yet takes its system's default battens of the usage.
  if (record.empty() && !system.empty()) record = system_batten_default(system, usage);
  if (record.empty()) {
    record = kDefaultBattens;
    sds_alert("Defaults Used...Please Check All Values...");
  }
  // An older record ends before its ceiling batten (fields 8 to 10), which is completed.
  if (later_field(record, 8).size() < 2) record += " None 6100 200 EOL";
  if (later_field(record, 11) != "EOL") {
    record = kDefaultBattens;
    sds_alert("Defaults Used...Please Check All Values...");
  }
  if (!from_drawing) put_on_drawing(name, record);
  return record;
}

std::string read_valley_record(const std::string& usage) {
  const std::string name = "zt_valley_" + usage;
  std::string record = drawing_text(name);
  if (!record.empty()) return record;
  record = stored(name);
  if (record.empty()) record = kDefaultValleys;
  put_on_drawing(name, record);
  return record;
}

void write_batten_record(const std::string& usage, const std::string& record) { store("zt_batten_" + usage, record); }
void write_valley_record(const std::string& usage, const std::string& record) { store("zt_valley_" + usage, record); }

std::string batten_record_text(const std::vector<std::string>& f) {
  std::string r = "\"" + f.at(0) + "\" \"" + f.at(1) + "\" ";
  for (int i = 2; i <= 7; ++i) r += f.at(static_cast<std::size_t>(i)) + " ";
  return r + " \"" + f.at(8) + "\" " + f.at(9) + " " + f.at(10) + " EOL";
}

std::string valley_record_text(const std::vector<std::string>& f) {
  return "\"" + f.at(0) + "\" \"" + f.at(1) + "\" " + f.at(2) + " " + f.at(3) + " " + f.at(4) + " " + f.at(5) + " ENDV";
}

bool restore_ceiling_batten_default(const std::string& system) {
  for (const std::string& line : system_lines(system)) {
    if (starts_with(line, "BATTEN_DEFAULT CEILING BATTEN")) {
      store("zt_batten_Ceiling Batten", after_key(line, "BATTEN_DEFAULT CEILING BATTEN"));
      sds_prompt("\nCeiling Batten Defaults Restored...\n");
      return true;
    }
  }
  return false;
}

bool restore_batten_default(const std::string& system, std::string& usage, std::string& load_spec,
                            std::string& record) {
  usage = upper(usage);
  load_spec = upper(load_spec);
  const std::string a = "BATTEN_DEFAULT " + usage, b = "BATTEN_DEFAULT " + load_spec;
  for (const std::string& line : system_lines(system)) {
    const bool by_usage = record_keyword(line) == "BATTEN_DEFAULT" && line_field(line, 1, "usage") == usage;
    if (!by_usage && !starts_with(line, b)) continue;
    record = after_key(line, by_usage ? a : b);
    if (later_field(record, 8).size() < 2) record += " None 7500 200";
    sds_prompt(("\nBattens for " + (by_usage ? usage : load_spec) + " Restored...\n").c_str());
    return true;
  }
  return false;
}

bool restore_valley_default(const std::string& system, std::string& usage, std::string& record) {
  usage = upper(usage);
  const std::string key = "VALLEY_DEFAULT " + usage;
  for (const std::string& line : system_lines(system)) {
    if (!starts_with(line, key)) continue;
    record = after_key(line, key);
    sds_prompt(("\nValleys for " + usage + " Restored...\n").c_str());
    return true;
  }
  return false;
}

void restore_batten_defaults(const std::string& system, const std::string& load_spec) {
  std::string spec = load_spec;
  std::string usage = spec.find('-') != std::string::npos ? text_after_dash(spec) : later_field(spec, 0);
  // Without a factory line the built-in records are written, never empty ones.
  std::string battens = kDefaultBattens, valleys = kDefaultValleys;
  restore_ceiling_batten_default(system);
  restore_batten_default(system, usage, spec, battens);
  restore_valley_default(system, usage, valleys);
  write_batten_record(usage, batten_record_text(fields_of(battens, 11)));
  write_valley_record(usage, valley_record_text(fields_of(valleys, 6)));
}

bool save_batten_defaults(const std::string& system, const std::string& usage_in, const std::string& batten,
                          const std::string& valley) {
  std::vector<std::string> lines;
  // The file as it stands: a default given twice is mended here, not refused.
  if (!read_system_lines_as_stored(system, lines)) {
    sds_prompt(("\nSorry...The system data file of \"" + system + "\" cannot be read...\n").c_str());
    return false;
  }
  // One header rule, for finding the header and for storing below it: the line begins with it.
  for (const char* header : {"[BATTEN LIBRARY]", "[VALLEY LIBRARY]"})
    if (std::none_of(lines.begin(), lines.end(), [&](const std::string& l) { return starts_with(l, header); }))
      lines.push_back(header);
  const std::string usage = upper(usage_in);
  const auto place = [&lines](const std::string& key, const std::string& record, const std::string& header) {
    // A usage is a whole name: "SHEET" leaves the defaults of "SHEETX" alone.
    const auto is_key = [&](const std::string& l) { return l == key || starts_with(l, key + " "); };
    std::vector<std::size_t> copies;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (is_key(lines[i])) copies.push_back(i + 1);
    if (copies.size() > 1)
      sds_prompt(("\nThe " + key + " record was given " +
                  (copies.size() == 2 ? std::string("twice") : std::to_string(copies.size()) + " times") + " (lines " +
                  std::to_string(copies[0]) + " and " + std::to_string(copies[1]) +
                  "); the one saved replaces them...\n")
                     .c_str());
    lines.erase(std::remove_if(lines.begin(), lines.end(), is_key), lines.end());
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (starts_with(lines[i], header))
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(++i), key + " " + record);
  };
  place("BATTEN_DEFAULT " + usage, batten, "[BATTEN LIBRARY]");
  place("VALLEY_DEFAULT " + usage, valley, "[VALLEY LIBRARY]");
  if (!write_system_lines(system, lines)) {
    sds_prompt(("\nSorry...The system data file of \"" + system + "\" cannot be written...\n").c_str());
    return false;
  }
  sds_prompt("\nNew Defaults Created...\n");
  return true;
}

std::vector<std::string> names_of(const std::string& system, const std::string& kind) {
  std::vector<std::string> names;
  for (const std::string& line : system_lines(system))
    if (record_keyword(line) == kind) add_once(names, line_field(line, 1, "name"));
  return names;
}

// ---- label prefixes

bool prefix_record_valid(const std::string& record) {
  // A record cut before its flags is no valid one: the defaults are loaded, and said.
  const std::string a = later_field(record, 30), b = later_field(record, 31);
  return (a == "0" || a == "1") && (b == "0" || b == "1");
}

std::string load_prefix_labels() {
  std::string record = kDefaultPrefixes;
  std::string text;
  if (read_setting("zelttruss", "truss prefix", text) && !text.empty()) record = text;
  if (!prefix_record_valid(record)) {
    record = kDefaultPrefixes;
    sds_prompt("\nDefaut Prefix Labels Loaded...\n");
    write_setting("zelttruss", "truss prefix", record);
  }
  return record + " Vs";
}

// ---- restore choices

void read_restore_flags(bool& loadings, bool& battens) {
  std::string flags = "1 1";
  std::string text;
  if (read_setting(kSettingsSection, "load defaults", text) && !text.empty()) flags = text;
  const kept_record f = kept_record_of(flags, "load defaults", "the truss settings");
  loadings = f.field(0, "loadings") == "1";
  battens = f.field(1, "battens") == "1";
}

void write_restore_flags(bool loadings, bool battens) {
  write_setting(kSettingsSection, "load defaults",
                flag_to_text(loadings ? 1 : 0) + " " + flag_to_text(battens ? 1 : 0));
}

}  // namespace zelttruss

namespace zelttruss {

const char* const kDefaultSheetOptions = "x x x x x x x 1 4 Dot 30 8 8";

std::string read_sheet_settings() {
  std::string text;
  read_setting(kSettingsSection, "sheet options", text);
  // Options saved before the last field (12) was added are replaced by the defaults.
  return later_field(text, 12).empty() ? std::string(kDefaultSheetOptions) : text;
}

std::string sheet_options_text(const std::string& roof_colour, const std::string& line_type,
                               const std::string& support_colour, int aperture, int pick_box) {
  return "x x x x x x x x  " + roof_colour + " " + line_type + " " + support_colour + " " + std::to_string(aperture) +
         " " + std::to_string(pick_box);
}

bool read_delete_last_view() {
  std::string text;
  read_setting(kSettingsSection, "delete last view", text);
  return text.empty() || number_or_refuse(text, "the truss setting \"delete last view\"", "its value") != 0;
}

void write_delete_last_view(bool on) { write_setting(kSettingsSection, "delete last view", on ? "1" : "0"); }

}  // namespace zelttruss
