// The truss record: loading one truss of the job's record lists into the working members.
#include "truss_globals.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/record_texts.h"
#include "common/text/text_helpers.h"

namespace {

bool contains(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

void require_fields(const std::vector<std::string>& fields, std::size_t count, const char* what) {
  if (fields.size() < count)
    throw record_error(std::string(what) + " record of " + std::to_string(fields.size()) + " fields, " +
                       std::to_string(count) + " needed");
}

// A number of one of the truss's records (its take-off, shape, geometry and materials, from the
// system file or a builder sheet), read whole by the suite's number rule; refused naming the
// record, the field and its text, never read as its leading digits or 0.
double record_number(const std::string& text, const std::string& record, int field, const std::string& name,
                     number_range range = {}) {
  double value = 0;
  const std::string why = number_refusal(text, value, range);
  if (!why.empty())
    throw record_error(record + " has a field " + std::to_string(field) + " (" + name + ", \"" + text + "\") that" +
                       why);
  return value;
}

// Word n of a field of blank-separated numbers ("20.000 20.000"); `absent` when the field holds no
// such word and the word may be left out.
double word_number(const std::string& field, std::size_t n, const std::string& record, int at, const std::string& name,
                   bool optional = false, double absent = 0) {
  std::vector<std::string> words;
  split_quoted_fields(field, words);
  if (n >= words.size()) {
    if (optional) return absent;
    throw record_error(record + " has a field " + std::to_string(at) + " (" + name + ", \"" + field +
                       "\") that is cut short");
  }
  return record_number(words[n], record, at, name);
}

}  // namespace

void truss_globals::clear_members() {
  member_total = 0;
  drawn_mass.fill(-1);
  for (member_table* t : {&bottom_chord_members, &top_chord_members, &horizontal_chord_members, &web_members,
                          &rail_members, &bearing_members, &marked_holes, &joint_nodes, &point_loads})
    t->clear();
  for (segment_table* t :
       {&bottom_chord_segments, &top_chord_segments, &horizontal_chord_segments, &web_segments, &rail_segments})
    t->clear();
  for (member_table& t : dimension_tables) t.clear();
  support_positions.clear();
  analysis_nodes.clear();
  case_names.clear();
  element_dimensions.clear();
  element_shapes.clear();
  element_properties.clear();
  unplaced_screws.clear();
}

void truss_globals::load_truss_spec(int n) {
  takeoff_record = string_list_get(takeoff_records, n);
  shape_record = string_list_get(shape_records, n);
  geometry_record = string_list_get(geometry_records, n);
  load_record = string_list_get(load_records, n);
  batten_record = string_list_get(batten_records, n);
  split_quoted_fields(shape_record, shape_fields);
  split_quoted_fields(geometry_record, geometry_fields);
  read_takeoff_record(takeoff_record);
  load_name = kept_record_of(load_record, "load data", "truss " + truss_label).field(0, "load name");
  parse_loading_set(kept_record_of(takeoff_record, "takeoff data", "truss " + truss_label).field(3, "loading set"));
  read_shape_fields();
  expand_part_trusses();
  require_fields(geometry_fields, 17, "geometry");
  least_web_length = geometry_real(16);
  bottom_chord_depth = material_depth(bottom_chord_material);
  top_chord_depth = material_depth(top_chord_material);
  web_depth = material_depth(web_material);
  rail_depth = material_depth(rail_material);
  set_truss_status(n);
}

void truss_globals::read_takeoff_record(const std::string& record) {
  std::vector<std::string> f;
  split_quoted_fields(record, f);
  const std::size_t n = f.size();
  const std::string named = "the take-off record of truss " + (n > 2 ? f[2] : std::string("??"));
  const auto number = [&](std::size_t k, const char* name, number_range range = {}) {
    return record_number(f[k], named, static_cast<int>(k), name, range);
  };
  const auto word = [&](std::size_t k, std::size_t w, const char* name, bool optional = false) {
    return word_number(f[k], w, named, static_cast<int>(k), name, optional);
  };
  // Each field is read while the record holds it; the first one missing ends the reading.
  auto has = [&](std::size_t k) { return n > k; };
  if (!has(1)) return;
  system_name = f[1];
  if (!has(2)) return;
  truss_label = f[2];
  if (!has(4)) return;
  shape_name = f[4];
  if (!has(5)) return;
  spacing = number(5, "spacing", {1, 1e5});
  if (!has(6)) return;
  left_pitch = word(6, 0, "left pitch");
  right_pitch = word(6, 1, "right pitch", true);
  if (!has(7)) return;
  left_bottom_pitch = word(7, 0, "left bottom pitch");
  right_bottom_pitch = word(7, 1, "right bottom pitch", true);
  if (!has(8)) return;
  span = number(8, "span", kNotNegative);
  if (!has(9)) return;
  left_truncation = number(9, "left truncation");
  if (!has(10)) return;
  right_truncation = number(10, "right truncation");
  if (!has(11)) return;
  truss_height = number(11, "height");
  if (!has(12)) return;
  left_overhang = number(12, "left overhang");
  if (!has(13)) return;
  right_overhang = number(13, "right overhang");
  if (!has(14)) return;
  left_drop_off = f[14];
  if (!has(15)) return;
  right_drop_off = f[15];
  if (!has(16)) return;
  left_heel_height = word(16, 0, "left heel height");
  right_heel_height = word(16, 1, "right heel height", true);
  if (!has(17)) return;
  rail_height = word(17, 0, "rail height", true);
  if (!has(18)) return;
  read_support_positions(f[18]);
  if (!has(19)) return;
  girder_carried_width = number(19, "girder carried width");
  if (!has(20)) return;
  girder_load_positions = f[20];
  // A girder carries the end: an overhang of exactly -1 means none.
  no_left_overhang = no_right_overhang = 0;
  if (left_overhang == -1) no_left_overhang = 1, left_overhang = 0;
  if (right_overhang == -1) no_right_overhang = 1, right_overhang = 0;
  if (!has(24)) return;
  quantity = std::trunc(number(24, "quantity", kNotNegative));
}

void truss_globals::parse_loading_set(const std::string& text) {
  snow_load = 0;
  const std::size_t dash = text.find('-');
  wind_class = dash == std::string::npos ? "" : text.substr(0, dash);
  roof_type = dash == std::string::npos ? text : text.substr(dash + 1);
  const std::size_t at = roof_type.find('@');
  // Without "@" the roof takes no snow.
  if (at == std::string::npos) return;
  const std::string snow = roof_type.substr(at + 1);
  double value = 0;
  const std::string why = number_refusal(snow, value, kNotNegative);
  if (!why.empty())
    throw record_error("the loading \"" + text + "\" of truss " + truss_label + " has a snow load after \"@\" (\"" +
                       snow + "\") that" + why);
  snow_load = value;
  if (at != 0) roof_type.erase(at);
}

void truss_globals::read_support_positions(const std::string& text) {
  std::vector<std::string> words;
  split_quoted_fields(text, words);
  const std::string named = "the take-off record of truss " + truss_label;
  for (const std::string& word : words) {
    if (trimmed(word).empty()) break;
    support_positions.push_back(record_number(word, named, 18, "support position"));
  }
  std::sort(support_positions.begin(), support_positions.end());
}

void truss_globals::read_shape_fields() {
  require_fields(shape_fields, 3, "shape");
  truss_type = static_cast<int>(shape_real(1));
  web_pattern = static_cast<int>(shape_real(2));
  select_materials();
  collect_fixings();
}

void truss_globals::select_materials() {
  require_fields(shape_fields, 8, "shape");
  std::string bottom = "MATERIAL_" + shape_fields[4], top = "MATERIAL_" + shape_fields[5],
              web = "MATERIAL_" + shape_fields[6];
  const std::string rail = "MATERIAL_" + shape_fields[7];
  apply_material_selection(bottom, top, web);
  for (const std::string& record : material_library) {
    const std::string key = kept_record_of(record, "material", "the system's materials").field(0, "key");
    if (key == bottom) bottom_chord_material = record;
    if (key == top) top_chord_material = record;
    if (key == web) web_material = record;
    if (key == rail) rail_material = record;
  }
}

void truss_globals::apply_material_selection(std::string& bottom, std::string& top, std::string& web) const {
  if (material_selection.size() < 11) return;
  std::string* names[] = {&bottom, &top, &web};
  for (int k = 0; k < 3; ++k) {
    const std::string field =
        kept_record_of(material_selection, "material selection", "truss " + truss_label).trailing_field(k);
    // A selection of fewer than three fields chooses nothing for the ones it lacks.
    if (field.empty()) continue;
    const std::string word = upper(field);
    if (word != "AUTO" && word != "NA") *names[k] = "MATERIAL_" + field;
  }
}

void truss_globals::collect_fixings() {
  require_fields(shape_fields, 22, "shape");
  fixings.clear();
  const std::string names[] = {"FIXING_" + shape_fields[18], "FIXING_" + shape_fields[19], "FIXING_" + shape_fields[20],
                               "FIXING_" + shape_fields[21]};
  for (const std::string& record : fixing_library) {
    if (record.compare(0, 7, "FIXING_") != 0) continue;
    const std::string key = kept_record_of(record, "fixing", "the system's fixings").field(0, "key");
    for (const std::string& name : names)
      if (key == name) fixings.push_back(record);
  }
}

void truss_globals::expand_part_trusses() {
  for (const char* word : {"HALF", "JACK", "HIP", "VER"}) make_half_truss_whole(word);
  make_parallel_truss_whole("PARRALEL");
  for (std::size_t at; (at = shape_name.find("RH")) != std::string::npos;) shape_name.erase(at, 2);
}

// A part truss is built as the whole truss it is part of, cut at the middle.
void truss_globals::make_half_truss_whole(const std::string& word) {
  if (!contains(shape_name, word)) return;
  if (!contains(shape_name, "RH")) {
    right_truncation = span;
    span *= 2;
    return;
  }
  left_truncation = span;
  span *= 2;
  std::swap(left_overhang, right_overhang);
  for (double& x : support_positions) x = span / 2 - x;
  std::sort(support_positions.begin(), support_positions.end());
}

void truss_globals::make_parallel_truss_whole(const std::string& word) {
  if (!contains(shape_name, word)) return;
  right_truncation = span;
  span *= 2;
  left_heel_height = right_heel_height = truss_height;
  truss_height = 0;
  right_bottom_pitch = left_bottom_pitch;
  right_pitch = left_pitch;
}

bool truss_globals::mark_span_too_short(int n) {
  if (truss_type < 1 || truss_type > 7) return false;
  // A standard, truncated or parallel-chord truss of a web pattern is held by its webs: one the
  // pattern could put no web in is no truss; the other types are too short when nothing at all
  // was placed.
  const bool webbed = (truss_type == 1 || truss_type == 2 || truss_type == 4) && web_pattern >= 1 && web_pattern <= 8;
  const int placed = bottom_chord_members.count() + top_chord_members.count() + horizontal_chord_members.count() +
                     web_members.count() + rail_members.count();
  if (webbed ? web_members.count() > 0 : placed > 0) return false;
  string_list_get(engineer_records, n);  // refuses an index outside the list
  engineer_records[static_cast<std::size_t>(n)] = "T";
  status_text = kSpanTooShort;
  return true;
}

// A truss needs two bearings to stand: with fewer it fails on its supports, unless it is a jack or
// hip truss, which is not designed as a structure of its own.
void truss_globals::set_truss_status(int n) {
  string_list_get(engineer_records, n);  // refuses an index outside the list
  std::string& engineer = engineer_records[static_cast<std::size_t>(n)];
  std::string code = engineer_code(engineer);
  std::string percentage = engineer_percentage(engineer);
  // A span too short to build is told by the build itself, each time anew.
  if (code == "T") code = engineer = "", percentage.clear();
  // The single member, the member with a post and the frame get no bearings: there is nothing
  // to engineer them on, so they are not engineered at all (not a calculation that fails).
  if (truss_type >= 5 && truss_type <= 7) {
    code = engineer = "N";
    percentage.clear();
  }
  if (support_positions.size() < 2) {
    if (code != "N") code = engineer = "S";
    if (contains(shape_name, "JACK") || contains(shape_name, "HIP")) code = engineer = "N";
  }
  if (code == "N")
    status_text = "Non Structural";
  else if (code == "F")
    status_text = "Failed";
  else if (code == "P")
    status_text = "Passed";
  else if (code == "S")
    status_text = "Support Failure";
  else if (code == "T")
    status_text = kSpanTooShort;
  else if (code == "W")
    status_text = "Suspect";
  else if (code == "E")
    status_text = "Calculation Error";
  else
    status_text = "Unknown";
  if (!percentage.empty()) status_text += " " + percentage + "%";
}

std::string truss_globals::find_material(const std::string& name) const {
  const std::string key = "MATERIAL_" + name;
  for (const std::string& record : material_library)
    if (record.compare(0, key.size(), key) == 0) return record;
  return "";
}

std::string truss_globals::find_fixing_record(const std::string& name) const {
  const std::string key = "FIXING_" + name;
  for (const std::string& record : fixing_library)
    if (record.compare(0, key.size(), key) == 0) return record;
  return "";
}

const std::string& truss_globals::shape_field(int i) const { return string_list_get(shape_fields, i); }
const std::string& truss_globals::geometry_field(int i) const { return string_list_get(geometry_fields, i); }
double truss_globals::shape_real(int i) const {
  return record_number(shape_field(i),
                       "the shape record " + string_list_get(shape_fields, 0) + " of truss " + truss_label, i,
                       "shape field " + std::to_string(i));
}
double truss_globals::geometry_real(int i) const {
  return record_number(geometry_field(i),
                       "the geometry record " + string_list_get(geometry_fields, 0) + " of truss " + truss_label, i,
                       "geometry field " + std::to_string(i));
}
double truss_globals::geometry_word(int i, std::size_t n, bool optional, double absent) const {
  return word_number(geometry_field(i), n,
                     "the geometry record " + string_list_get(geometry_fields, 0) + " of truss " + truss_label, i,
                     "geometry field " + std::to_string(i), optional, absent);
}
// A member material's depth (field 1); a material the truss has none of (no rail) has none.
double truss_globals::material_depth(const std::string& material) const {
  std::vector<std::string> f;
  split_quoted_fields(material, f);
  if (f.empty()) return 0;
  if (f.size() < 2) throw record_error("the material record " + f[0] + " of truss " + truss_label + " has no depth");
  return record_number(f[1], "the material record " + f[0] + " of truss " + truss_label, 1, "depth", kNotNegative);
}
