#include "truss_file.h"

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/record_file.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

namespace {

bool begins(const std::string& line, const std::string& key) { return line.compare(0, key.size(), key) == 0; }

// The job's record of the application: the job record's, else the registry's, else empty.
std::string job_record(const std::string& app) {
  // A job record given twice is refused, as which copy was read would be chance.
  std::string text = read_layer_zero_record(app).text;
  if (!text.empty()) return text;
  read_setting(zelttruss::kSettingsSection, app, text);
  return text;
}

// The set name of a loading set "<wind>-<roof>[@<snow>]": the roof type, as the settings store it.
std::string set_name_of(const std::string& text) { return text_after_dash(text); }

// The keyword (field 0) of a cached line of the system file; a blank line has none.
std::string system_line_key(const std::string& line) {
  return trimmed(line).empty() ? std::string()
                               : kept_record_of(line, "system file line", "the system file").field(0, "keyword");
}

// A library record as a kept record, so that a refusal names the file, the line and the keyword.
kept_record system_record(const library_record& record) {
  return kept_record_of(record.text, system_line_key(record.text),
                        record.path + ", line " + std::to_string(record.line));
}

}  // namespace

bool truss_system_path(const std::string& system, std::string& path, std::string& error) {
  // The one name check of the library files, which the settings' rewrites of the file use too.
  if (!library_file_path(system, "da6", path, error)) {
    error = "The system name \"" + system + "\" cannot name a system data file: " + error;
    return false;
  }
  return true;
}

int truss_file::load_truss_data(truss_globals& t) {
  refusal.clear();
  t.material_library.clear();
  t.fixing_library.clear();
  if (t.build_mode < 3) t.shape_records.clear();
  for (const std::string& text : t.takeoff_records) {
    // A take-off record cut before the system, loading set or shape is refused like a system file
    // that cannot be used: the trusses are not loaded and the refusal says why.
    kept_record takeoff;
    try {
      takeoff = kept_record_of(text, "takeoff data", "the truss take-off");
      takeoff.require_fields(t.build_mode < 3 ? 5 : 4);
    } catch (const record_error& e) {
      if (refusal.empty()) refusal = e.what();
      continue;
    }
    read_system_file(t, takeoff.field(1, "system"));
    if (t.build_mode < 3) {
      read_shapes(t, takeoff.field(4, "shape"));
      read_job_battens(t, takeoff.field(3, "loading set"));
      read_job_loads(t, takeoff.field(3, "loading set"));
    }
    set_name = takeoff.field(3, "loading set");
  }
  t.job_details = build_job_details();
  const std::size_t n = t.takeoff_records.size();
  return refusal.empty() && n > 0 && t.shape_records.size() == n && t.geometry_records.size() == n &&
                 t.load_records.size() == n && t.engineer_records.size() == n && t.batten_records.size() == n
             ? 1
             : 0;
}

void truss_file::read_system_file(truss_globals& t, const std::string& system) {
  if (system == system_name) return;
  line_cache.clear();
  std::string path, error;
  if (!truss_system_path(system, path, error)) {
    sds_prompt(("\n" + error + "...\n").c_str());
    system_name.clear();
    return;
  }
  // A file cut short, garbled or empty is refused whole: what it holds cannot be trusted.
  file_ = read_library_file(path);
  if (!file_.sound()) {
    if (refusal.empty())
      refusal =
          file_.opened ? "The system data file " + file_.refusal() : "The system data file " + path + " cannot be read";
    file_ = {};
    system_name.clear();
    return;
  }
  line_cache = file_.lines;
  for (std::size_t i = 0; i < line_cache.size(); ++i) {
    const std::string& line = line_cache[i];
    if (!check_numbers(library_record_at(file_, i))) {
      file_ = {};
      line_cache.clear();
      system_name.clear();
      return;
    }
    if (begins(line, "MATERIAL_")) {
      if (!check_material(library_record_at(file_, i))) {
        file_ = {};
        line_cache.clear();
        system_name.clear();
        return;
      }
      t.material_library.push_back(line);
    } else if (begins(line, "FIXING_"))
      t.fixing_library.push_back(line);
    else if (begins(line, "AVAILABLE_LOAD") || begins(line, "AVAILABLE_WIND") || begins(line, "BATTEN_DEFAULT"))
      t.load_library.push_back(line);
  }
  // A record given twice for the same thing is taken by one reader in its first copy, by another
  // in its last (the settings' one rule of what names each record).
  std::string twice;
  if (!records_given_once(twice)) {
    refusal = twice;
    t.material_library.clear();
    t.fixing_library.clear();
    t.load_library.clear();
    file_ = {};
    line_cache.clear();
    system_name.clear();
    return;
  }
  system_name = system;
}

bool truss_file::records_given_once(std::string& error) const {
  return zelttruss::system_records_once(file_.path, file_.lines, error);
}

// A material has its 17 fields whatever its layout (the oldest has more, and field 16 is what tells
// the layouts apart): a record cut short would be taken for the oldest layout and its members built
// without a section. One of the newer layouts ("2006", "2007") has its section dimensions (field 13:
// height, width, lip, radius, thickness, yield and tensile strength) as numbers, the height, width,
// thickness and strengths above 0: a thickness that is no number would be read as 0 and leave every
// member of the section without a capacity.
bool truss_file::check_material(const library_record& record) {
  std::string error;
  if (!has_fields(record, 17, error)) {
    const int count = record_field_count(record.text);
    refusal =
        error + (count < 16 ? " (fields " + std::to_string(count) + " to 16 are missing)" : " (field 16 is missing)");
    return false;
  }
  const kept_record material = system_record(record);
  const std::string layout = material.field(16, "layout");
  if (layout != "2006" && layout != "2007") return true;
  const std::string dimensions = material.field(13, "section dimensions");
  const library_record words{record.path, record.line, material.app + " " + dimensions};
  static const char* const kNames[] = {"height",         "width",           "lip", "inside radius", "thickness",
                                       "yield strength", "tensile strength"};
  for (int k = 0; k < 7; ++k) {
    const bool positive = k != 2 && k != 3;
    double value = 0;
    if (record_number(words, k + 1, value, error, {positive ? 1e-6 : 0, 1e5})) continue;
    const std::string word = kept_record_of(words.text, material.app, "").trailing_field(k + 1);
    refusal = record.path + ", line " + std::to_string(record.line) + ": the " + kNames[k] + " of the " + material.app +
              " record's section dimensions (field 13, \"" + dimensions + "\") is " +
              (word.empty() ? std::string("missing")
                            : "\"" + word + "\", " + (positive ? "not a number above 0" : "not a number of 0 or more"));
    return false;
  }
  return true;
}

bool truss_file::check_numbers(const library_record& record) {
  const kept_record line = system_record(record);
  const std::string key = line.app;
  const int count = record_field_count(record.text);
  std::vector<int> fields;
  if (key == "AVAILABLE_LOAD") {
    // The loads, spacings and factors after the roof load, the design code and the set name.
    for (int n = 4; n < count; ++n) fields.push_back(n);
  } else if (begins(key, "MATERIAL_") && count >= 17) {
    // The depth, the masses per metre, the longest length and (2007) the drafting colour, by layout
    // (a record short of its layout tag is told by its own check).
    const std::string layout = line.field(16, "layout");
    fields = layout == "2007"   ? std::vector<int>{1, 5, 6, 7, 11}
             : layout == "2006" ? std::vector<int>{1, 6, 7}
                                : std::vector<int>{1};
  } else if (begins(key, "SHAPE_") && count >= 25) {
    // The type and counts the build reads, and the least count of a joint's fixings (a record short
    // of fields is told by its own check).
    fields = {1, 2, 8, 9, 15};
  } else if (begins(key, "FIXING_")) {
    fields = {2, 3, 6};  // the diameter, the length and the count of a joint
  } else if (begins(key, "GEOMETRY_")) {
    // Every field but the quoted pair of web offsets (field 19).
    for (int n = 1; n < count; ++n)
      if (n != 19) fields.push_back(n);
  } else if (key.size() > 6 && key.compare(key.size() - 6, 6, "_TRUSS") == 0) {
    // A roof load's default layout: its spacings, truncation and jack distances, eave search and
    // least eave and the offset (the system name, load text, flags and codes are words).
    fields = {2, 3, 4, 5, 7, 9, 11, 12, 14, 15, 16};
  } else if (key == "SCREW") {
    fields = {4, 5, 6, 7, 10};  // the capacity, the two sizes before the kind and the strength
  } else if (key == "BATTEN_DEFAULT") {
    // The lengths and spacings after the two batten names; the ceiling battens' usage is two words.
    const int shift = line.trailing_field(1) == "CEILING" && line.trailing_field(2) == "BATTEN";
    for (int n = 4; n <= 9; ++n) fields.push_back(n + shift);
    fields.push_back(11 + shift);
    fields.push_back(12 + shift);
  } else if (key == "AVAILABLE_BATTEN") {
    fields = {4, 5, 6, 7};  // the screw count, the longest length and the two counts before the section
    if (!check_batten_section(record)) return false;
  }
  for (int n : fields) {
    if (n >= count) continue;  // a record short of fields is told by its own check
    double value = 0;
    std::string error;
    if (record_number(record, n, value, error)) continue;
    refusal = error;
    return false;
  }
  return true;
}

// A batten's section (field 8, "TH 40 40 20 0.55 550 22206 86.0": its shape, then the height, the
// width of its top, the distance to its centroid, the thickness, the yield stress, Ixx and the
// area) is read by the batten check and the hold-down design as numbers: a word that is no number
// ("222O6" read as 222 would check another batten) is refused here, naming the file, the line, the
// record and the word.
bool truss_file::check_batten_section(const library_record& record) {
  const kept_record batten = system_record(record);
  // A record cut before its section is told by its readers.
  const std::string section = batten.trailing_field(8);
  if (section.empty()) return true;
  const library_record words{record.path, record.line, "AVAILABLE_BATTEN " + section};
  const int count = record_field_count(words.text);
  static const char* const kNames[] = {"height", "width", "centroid distance", "thickness", "strength", "Ixx", "area"};
  for (int k = 2; k < count && k <= 8; ++k) {
    double value = 0;
    std::string error;
    if (record_number(words, k, value, error)) continue;
    refusal = record.path + ", line " + std::to_string(record.line) + ": the " + kNames[k - 2] + " of the batten \"" +
              batten.field(1, "batten name") + "\" section (field 8, \"" + section + "\") is \"" +
              kept_record_of(words.text, "AVAILABLE_BATTEN", "").field(k, kNames[k - 2]) + "\", not a number";
    return false;
  }
  return true;
}

// A shape has its 25 fields, and the lengths and spacings its trusses are built with are numbers in
// a sane range: the greatest panel (field 10), the web length beyond which a web is doubled (11),
// the greatest spacing of rails (12, 0 for none), the box fixings' end distance and greatest
// spacing (23, 24, 0 for none). A spacing of a few millimetres would build thousands of members.
bool truss_file::check_shape(const library_record& record) {
  std::string error;
  double value = 0;
  const struct {
    int field;
    number_range range;
    bool zero_allowed;
  } kChecks[] = {{10, {100, 20000}, false},
                 {11, {0, 100000}, false},
                 {12, {100, 20000}, true},
                 {23, {0, 1000}, false},
                 {24, {10, 20000}, true}};
  if (!has_fields(record, 25, error)) {
    refusal = error;
    return false;
  }
  for (const auto& c : kChecks) {
    if (c.zero_allowed && record_number(record, c.field, value, error, {0, 0})) continue;
    if (!record_number(record, c.field, value, error, c.range)) {
      refusal = error + (c.zero_allowed ? " (0 for none)" : "");
      return false;
    }
  }
  return true;
}

void truss_file::read_shapes(truss_globals& t, const std::string& shape) {
  // A right-hand shape uses the record of its left-hand form.
  std::string name = shape;
  for (std::size_t at; (at = name.find("RH")) != std::string::npos;) name.erase(at, 2);
  const std::string key = "SHAPE_" + name;
  // A shape whose own record is missing must not be built from a longer shape's record that its
  // key begins (the gable truss from SHAPE_GABLE_FRAME); a right-hand shape takes its left-hand
  // form's record by the key's beginning ("HIP-RH" the SHAPE_HIP-LH record).
  if (name == shape && !has_record(trimmed(key))) {
    if (refusal.empty() && !file_.path.empty()) refusal = file_.path + ": there is no " + trimmed(key) + " record";
    return;
  }
  for (std::size_t i = 0; i < line_cache.size(); ++i) {
    const std::string& cached = line_cache[i];
    if (!begins(cached, key)) continue;
    if (!check_shape(library_record_at(file_, i)) || !check_named_records(library_record_at(file_, i))) return;
    std::string line = cached;
    if (begins(line, "SHAPE_GABLE_FRAME")) set_record_field(line, "N", 17);
    t.shape_records.push_back(line);
    library_record built = library_record_at(file_, i);
    built.text = line;
    const kept_record shape_record = system_record(built);
    t.engineer_records.push_back(shape_record.field(17, "engineer"));
    read_geometry(t, shape_record.field(3, "geometry"));
    return;
  }
  // A truss whose shape the system does not hold cannot be built: the file and the record are told.
  if (refusal.empty() && !file_.path.empty()) refusal = file_.path + ": there is no " + key + " record";
}

bool truss_file::has_record(const std::string& key) const {
  for (const std::string& line : line_cache)
    if (system_line_key(line) == key) return true;
  return false;
}

// The materials (fields 4 to 7) and fixings (fields 18 to 22) a shape names are records of its
// file: a member without its material has no section, a joint without its fixing no screw holes.
bool truss_file::check_named_records(const library_record& shape) {
  for (int field = 4; field <= 22; field = field == 7 ? 18 : field + 1) {
    const kept_record record = system_record(shape);
    const std::string key = (field <= 7 ? "MATERIAL_" : "FIXING_") + record.field(field, "record name");
    if (has_record(key)) continue;
    refusal = shape.path + ", line " + std::to_string(shape.line) + ": the " + record.app + " record names " + key +
              " (field " + std::to_string(field) + "), and there is no " + key + " record";
    return false;
  }
  return true;
}

void truss_file::read_geometry(truss_globals& t, const std::string& geometry) {
  const std::string key = "GEOMETRY_" + geometry;
  for (std::size_t i = 0; i < line_cache.size(); ++i)
    if (system_line_key(line_cache[i]) == key) {
      std::string error;
      if (!has_fields(library_record_at(file_, i), 17, error)) {
        refusal = error;
        return;
      }
      t.geometry_records.push_back(line_cache[i]);
      return;
    }
  if (refusal.empty() && !file_.path.empty()) refusal = file_.path + ": there is no " + key + " record";
}

void truss_file::read_job_loads(truss_globals& t, const std::string& text) {
  if (text != set_name || loads_record.size() < 5) {
    // The loads the settings dialog shows: the job's, the registry's, the system's or the built-in.
    const zelttruss::loads_lookup found = zelttruss::read_loads_record(system_name, set_name_of(text));
    loads_record = found.record;
    // Loads neither the job, the user nor the system holds would be made up: the truss is not
    // designed on them.
    if (found.source.empty() && refusal.empty() && !file_.path.empty())
      refusal = file_.path + ": there is no AVAILABLE_LOAD record of the roof load " + set_name_of(text);
  }
  t.load_records.push_back(loads_record);
}

void truss_file::read_job_battens(truss_globals& t, const std::string& text) {
  if (text != set_name || battens_record.size() < 5) {
    battens_record = job_record("zt_batten_" + set_name_of(text));
    if (battens_record.empty()) battens_record = "None None 0 0 0 0 1200 1800 None 0 0 EOL";
  }
  t.batten_records.push_back(battens_record);
}
