// The panel loop of the stud spacing update: ordering, records, wall system lines, STUD_DATA and
// stud material, the derived design inputs, the write-back and the report lines.
#include "zf_update_stud.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/design_code_names.h"
#include "common/records/job_data.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "common/views/view_helpers.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"
#include "load_combinations.h"
#include "load_update_data.h"
#include "regeneration_records.h"

namespace pr = panel_records;

namespace {

// STUD_DATA fields.
constexpr int kSetField = 1, kWindField = 2, kMaxSpacingField = 4, kTypeField = 5, kTypeLimitField = 6,
              kSmallTypeField = 7, kDataFieldA = 8, kDataFieldB = 9, kMinSpacingField = 10, kDataGroupField = 17;
// Without a smallest spacing of its own the system builds no studs closer than this: closer, the
// linings and noggins between them cannot be fixed.
constexpr double kDefaultMinimumSpacing = 300;
// Stud entry fields (the MATERIAL line from its member kind on).
constexpr int kEntryName = 7, kEntryShape = 10, kEntryDimensions = 11;
constexpr const char* kDefaultStudData = "1 0 0 0 1 0 75";

const char* stud_kind(const std::string& type) {
  if (type == "2" || type == "3") return "Boxed";
  if (type == "4" || type == "5") return "Double";
  return "Single";
}

// The truss whose reaction on the wall is the heaviest (its dead load), as the imposed load update
// kept each one where it stands: a stud under a truss that fails is named with it, a girder's
// end with the girder. Empty where the wall keeps none with a label.
std::string heaviest_truss(const std::vector<panel_truss_point>& points) {
  const panel_truss_point* heaviest = nullptr;
  for (const panel_truss_point& p : points)
    if (!p.label.empty() && (!heaviest || p.values[1] > heaviest->values[1])) heaviest = &p;
  return heaviest ? "; the heaviest truss on the wall is " + heaviest->label + ", " +
                        format_real(heaviest->values[1], 2, 2) + " kN dead"
                  : "";
}

}  // namespace

zf_update_stud::wind_pressures zf_update_stud::wind_on_studs(const std::string& wind_class, const std::string& code,
                                                             bool internal_wall, bool cyclonic_factors_off) {
  wind_pressures w;
  w.speed = wind_speed_of_class(wind_class);
  w.dynamic = 0.0006 * w.speed * w.speed;
  if (code.compare(0, 2, "BS") == 0) w.dynamic *= 1.0217;
  w.studs = internal_wall ? 0.3 * w.dynamic : w.dynamic;
  if (!cyclonic_factors_off && wind_class.find('C') != std::string::npos)
    w.studs = (internal_wall ? 0.7 : 1.35) * w.dynamic;
  return w;
}

void zf_update_stud::update_stud_spacings(sds_name selection, int report_mode) {
  sds_prompt("\nUpdating Stud Spacings...\n");
  report_mode_ = report_mode;
  get_drawing_unit_factor(unit_factor_);
  skipped_.clear();
  failed_.clear();
  missing_record_.clear();
  order_selection(selection);
  long count = 0;
  if (sds_sslength(selection, &count) != RTNORM) count = 0;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM || !has_xdata(ent, pr::kLoad)) continue;
    if (!design_panel(ent)) skipped_.push_back(panel_name(ent));
  }
  if (!skipped_.empty()) prompt_not_updated("Stud Spacings", skipped_);
  if (!missing_record_.empty()) {
    sds_prompt(("\n" + missing_record_ + ": its studs were not designed...\n").c_str());
    fail_command();
  }
  // A wall whose studs cannot carry its loads is never left looking designed: each is named with
  // the combination and check it fails, and the command fails.
  for (const std::string& f : failed_) sds_prompt(("\nStud Design Failed for Panel " + f + "...\n").c_str());
  if (!failed_.empty()) fail_command();
  if (skipped_.empty() && failed_.empty()) set_job_status_flags("2");
}

// By panel number, panels without one last; equal keys by handle.
void zf_update_stud::order_selection(sds_name selection) const {
  long count = 0;
  if (sds_sslength(selection, &count) != RTNORM) return;
  std::vector<std::pair<std::string, std::string>> keyed;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    std::string handle;
    get_entity_string(ent, handle, 5);
    // The label's number orders the walls; a label without one ("X") sorts last.
    const kept_record code = read_kept_record(ent, pr::kCode, describe_panel(ent), record_need::optional);
    const std::string number_text =
        code.field_count() > pr::code::kLabelNumber ? code.field(pr::code::kLabelNumber, "label number") : "";
    double number = 0;
    const bool numbered = read_number_text(number_text, number) == number_reading::number && number > 0;
    const std::string prefix = numbered ? pad_with_zeros(number_text, 7) : "9999999";
    keyed.push_back({prefix + " " + handle, handle});
  }
  std::sort(keyed.begin(), keyed.end());
  for (const auto& k : keyed) {
    sds_name ent;
    if (sds_handent(k.second.c_str(), ent) == RTNORM) sds_ssdel(ent, selection);
  }
  for (const auto& k : keyed) {
    sds_name ent;
    if (sds_handent(k.second.c_str(), ent) == RTNORM) sds_ssadd(ent, selection, selection);
  }
}

// Each record read whole by the one rule: one given twice, empty or cut short is refused naming the
// wall; a wall that lacks one is not updated, and named.
bool zf_update_stud::read_panel(const sds_name ent, panel& p) const {
  p.wall = describe_panel(ent);
  const auto read = [&](const char* app) { return read_kept_record(ent, app, p.wall, record_need::optional); };
  const kept_record load = read(pr::kLoad), code = read(pr::kCode), trace = read(pr::kTrace),
                    first = read(pr::kMaterial), rest = read(pr::kMaterialB);
  if (!load.present || !code.present || !trace.present || !first.present || !rest.present) return false;
  p.load_record = read_panel_load(ent, p.wall);
  p.code_record = code;
  code.require_fields(pr::code::kStudRestraint + 1);
  trace.require_fields(pr::trace::kSystem + 1);
  first.require_fields(7);
  p.load = load.text;
  p.code = code.text;
  p.trace = trace.text;
  p.material = first.text + rest.text;
  return true;
}

// Each panel is designed under the loading set its loads came from, by one reader, so its
// combinations are those of the code of that very set; a set is looked up once per run.
bool zf_update_stud::read_loading_set(const std::string& name) {
  auto it = loading_sets_.find(name);
  if (it == loading_sets_.end()) {
    it = loading_sets_.emplace(name, find_roof_loading_set(name, false)).first;
    if (it->second.built_in &&
        std::find(default_sets_.begin(), default_sets_.end(), it->second.name) == default_sets_.end()) {
      default_sets_.push_back(it->second.name);
      sds_prompt(("\nNo loading set " + it->second.name +
                  " of the job's own nor of a truss system: its walls carry the built-in default loads and their "
                  "studs are designed to " +
                  it->second.code + "...\n")
                     .c_str());
    }
  }
  loading_set_ = it->second.record;
  code_ = it->second.code;
  return true;
}

bool zf_update_stud::read_wall_system(const std::string& name) {
  if (!system_read_ || name != system_ || lines_.empty()) {
    system_ = name;
    system_read_ = true;
    lines_.clear();
    line_records_.clear();
    stud_material_.clear();  // a stud of one system never stands in for another's
    std::string path, error;
    wall_system_path(name, path, error);
    const std::vector<std::string> lines = wall_system_records(name);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line.compare(0, 8, "MATERIAL") != 0 && line.compare(0, 9, "STUD_DATA") != 0) continue;
      lines_.push_back(line);
      line_records_.push_back({path, i + 1, line});
    }
  }
  return !lines_.empty();
}

bool zf_update_stud::match_stud_data(const panel& p, const std::string& key) {
  if (key == previous_key_ && !stud_data_.empty()) return true;
  const std::string set = p.load_record.field(pr::load::kVerticalLoad, "roof type"),
                    wind = p.load_record.field(pr::load::kWind, "wind class");
  const bool non_load_bearing = p.load_record.field(pr::load::kSupportType, "support type") == "N";
  for (const library_record& record : line_records_) {
    const std::string& line = record.text;
    if (line.compare(0, 9, "STUD_DATA") != 0) continue;
    require_fields(record, kSmallTypeField + 1);
    const kept_record r = held_record(line, "STUD_DATA", record.path + ", line " + std::to_string(record.line));
    const std::string line_set = upper(r.field(kSetField, "loading set")),
                      line_wind = r.field(kWindField, "wind class");
    const bool by_set = (line_set == set || line_set == "XXXX") && (line_wind == wind || line_wind == "XXXX");
    if (by_set || (non_load_bearing && line_set == "NLB")) {
      stud_data_ = line;
      stud_data_record_ = record;
      return true;
    }
  }
  std::string path, error;
  if (missing_record_.empty() && wall_system_path(system_, path, error))
    missing_record_ = path + ": there is no STUD_DATA record for the load " + set + " and the wind " + wind;
  return false;
}

// The stud is found by its member kind and name fields, so "C15" never matches "C15010".
void zf_update_stud::match_stud_material(const std::string& name) {
  if (!stud_material_.empty() && name == stud_entry().field(kEntryName, "material name")) return;
  for (const library_record& record : line_records_) {
    const kept_record r = held_record(record.text, "MATERIAL", record.path + ", line " + std::to_string(record.line));
    if (r.field(0, "keyword") == "MATERIAL" && r.field(2, "member kind") == "STUD" &&
        r.field(9, "material name") == name) {
      stud_material_ = text_from_field(record.text, 2);
      return;
    }
  }
}

kept_record zf_update_stud::stud_entry() const {
  return held_record(stud_material_, "MATERIAL", "the wall system " + system_);
}

kept_record zf_update_stud::stud_data() const {
  return held_record(stud_data_, "STUD_DATA",
                     stud_data_record_.path + ", line " + std::to_string(stud_data_record_.line));
}

// The longest stretch of stud between the plates and the noggin rows.
double zf_update_stud::unbraced_length(const std::vector<double>& rows) const {
  if (rows.empty()) return height_;
  std::vector<double> heights = rows;
  heights.push_back(0);
  heights.push_back(height_);
  std::sort(heights.begin(), heights.end());
  double longest = 0;
  for (std::size_t i = 1; i < heights.size(); ++i) longest = std::max(longest, heights[i] - heights[i - 1]);
  return longest;
}

void zf_update_stud::derive_inputs(const panel& p) {
  // The noggin rows' heights, each a number by the one rule ("NONE" for a wall without rows).
  const std::string noggins = p.load_record.field(pr::load::kNoggins, "noggin rows");
  std::vector<double> rows;
  if (upper(noggins) != "NONE") {
    const kept_record row_list = p.load_record.group(pr::load::kNoggins, "noggin rows");
    for (int n = 0; n < row_list.field_count(); ++n)
      rows.push_back(row_list.number(n, "row " + std::to_string(n + 1) + " height", kNotNegative));
  }
  unbraced_ = unbraced_length(rows);
  const bool internal_wall = p.code_record.field(pr::code::kLocation, "location") == "I";
  wind_ = wind_on_studs(p.load_record.field(pr::load::kWind, "wind class"), code_, internal_wall,
                        // The non-cyclonic flag came later: an older loading set ends before it.
                        held_text(loading_set_, 15, held_field::trailing) == "1");
  // A system without the wall's stud material names none.
  material_name_ = stud_material_.empty() ? "" : stud_entry().field(kEntryName, "material name");
  section_ = stud_material_.empty()
                 ? ""
                 : stud_entry().field(kEntryShape, "shape") + " " + stud_entry().field(kEntryDimensions, "dimensions");
  // The stud buckles about its major axis over its height and between its noggins about the
  // other; the wind's moment factor is taken on the segment it is least for. The BS 5950 family
  // reads no such factor: 1 leaves its member moment as the code gives it.
  const double cb = code_.compare(0, 2, "BS") == 0 ? 1.0 : stud_moment_factor(rows, height_);
  member_text_ = whole_number(height_) + " " + whole_number(unbraced_) + " " + format_real(cb, 2, 3) + " 1";
  properties_ = sources_.properties_of(section_);
  capacities_ = sources_.capacities_of(section_, member_text_, properties_, code_);
}

double zf_update_stud::minimum_spacing() const {
  // A record that stops before the field has no smallest spacing of its own; one it holds is a number.
  if (record_field_count(stud_data_record_.text) <= kMinSpacingField) return kDefaultMinimumSpacing;
  const double m = require_number(stud_data_record_, kMinSpacingField, kNotNegative);
  return m > 0 ? m : kDefaultMinimumSpacing;
}

bool zf_update_stud::design_panel(const sds_name ent) {
  panel p;
  if (!read_panel(ent, p) || !read_loading_set(p.load_record.field(pr::load::kVerticalLoad, "roof type"))) return false;
  // A code the section calculator does not hold checks no stud: the wall fails naming its set.
  std::string calculator_code;
  if (!calculator_design_code(code_, calculator_code)) {
    failed_.push_back(panel_name(ent) + ": the loading set " +
                      p.load_record.field(pr::load::kVerticalLoad, "roof type") + " names the design code \"" + code_ +
                      "\", which the section calculator does not hold");
    set_xdata_text(ent, pr::kStudFailed, "Stud Design Failed for Panel " + failed_.back());
    return true;
  }
  height_ = (p.code_record.number(pr::code::kStartHeight, "start height", kNotNegative) +
             2 * p.code_record.number(pr::code::kEndHeight, "end height", kNotNegative)) /
            3;
  // A wall without a restraint below its top keeps "X" there; any other word is a height.
  const bool restrained = p.code_record.field(pr::code::kStudRestraint, "stud restraint height") != "X";
  const double cap =
      restrained ? p.code_record.number(pr::code::kStudRestraint, "stud restraint height", kNotNegative) : 0;
  if (cap > 100 && cap <= height_) height_ = cap;
  const kept_record trace = held_record(p.trace, pr::kTrace, p.wall),
                    material = held_record(p.material, pr::kMaterial, p.wall);
  const std::string system = trace.field(pr::trace::kSystem, "system"), stud = material.field(6, "stud");
  const std::string key = p.load_record.field(pr::load::kSupportType, "support type") + system +
                          p.load_record.field(pr::load::kVerticalLoad, "roof type") +
                          p.load_record.field(pr::load::kWind, "wind class") + material.field(0, "bottom plate") +
                          material.field(1, "top plate") + stud;
  if (!read_wall_system(system) || !match_stud_data(p, key)) return false;
  match_stud_material(stud);
  derive_inputs(p);

  // What the imposed load update wrote on the wall, read whole: a record it cannot read fails the
  // wall's design by name, never designs the studs for less.
  const std::string& wall = p.wall;
  const kept_record group = panel_load_group(p.load_record, pr::load::kGroupLoadValues);
  inputs_ = {};
  inputs_.code = code_;
  inputs_.dead = group.number(3, "dead load");
  inputs_.roof_live = group.number(4, "roof live load");
  inputs_.loading_set = loading_set_;
  inputs_.floor_live = group.number(10, "floor live load");
  inputs_.snow = group.number(7, "snow load");
  inputs_.wind_up = group.number(5, "wind uplift");
  inputs_.wind_down = group.number(6, "downward wind");
  inputs_.wind_pressure = wind_.studs;
  inputs_.height = height_;
  inputs_.capacities = capacities_;
  inputs_.second_moment = properties_.ix;
  inputs_.minimum_spacing = minimum_spacing();
  // The heaviest truss on the wall, as the imposed load update found it (kN, to N).
  const std::array<double, 5> truss = read_panel_truss_load(ent, wall);
  inputs_.truss.dead = truss[0] * 1000;
  inputs_.truss.roof_live = reaction_roof_live(inputs_.loading_set, truss[1]) * 1000;
  inputs_.truss.wind_up = truss[2] * 1000;
  inputs_.truss.wind_down = truss[3] * 1000;
  inputs_.truss.snow = truss[4] * 1000;
  evaluate_combinations();
  if (!design_.designed) return false;
  choose_spacing();
  if (design_.failure.find("the stud under a truss") != std::string::npos)
    design_.failure += heaviest_truss(read_panel_truss_points(ent, wall));
  if (!design_.failure.empty()) {
    failed_.push_back(panel_name(ent) + ": " + design_.failure);
    set_xdata_text(ent, pr::kStudFailed, "Stud Design Failed for Panel " + failed_.back());
    write_failed(ent, p);
    if (report_mode_ == 1) add_report_lines(ent, p, "Failed");
  } else {
    if (has_xdata(ent, pr::kStudFailed)) clear_xdata(ent, pr::kStudFailed);
    if (!write_back(ent, p)) return false;
  }
  previous_key_ = key;
  return true;
}

void zf_update_stud::evaluate_combinations() {
  design_ = design_stud(inputs_);
  if (report_.labels.empty()) report_.labels = design_.labels;
}

void zf_update_stud::choose_spacing() {
  const double governing = design_.governing;
  spacing_ = std::min(require_number(stud_data_record_, kMaxSpacingField, kNotNegative), governing);
  const kept_record data = stud_data();
  type_ = require_number(stud_data_record_, kTypeLimitField) > governing ? data.field(kSmallTypeField, "small type")
                                                                         : data.field(kTypeField, "type");
}

bool zf_update_stud::write_back(const sds_name ent, panel& p) {
  const double governing = design_.governing;
  // An older load record ends before its stud lock and its "EOL": such a wall is not written.
  const bool unlocked = held_record(p.load, pr::kLoad, p.wall).trailing_field(pr::load::kStudLock) == "0";
  if (unlocked) {
    set_record_field(p.load, whole_number(spacing_), pr::load::kStudSpacing);
    set_record_field(p.load, type_, pr::load::kStudLayout);
    set_record_field(p.load, whole_number(governing), pr::load::kNominalStudSpacing);
  }
  const kept_record line = stud_data();
  // The stud data group came later: a line that ends before it takes the built-in one.
  std::string data = line.trailing_field(kDataGroupField);
  if (data.size() < 10) data = kDefaultStudData;
  set_record_field(p.load, data + " " + line.field(kDataFieldA, "data A") + " " + line.field(kDataFieldB, "data B"),
                   pr::load::kStudData);
  if (held_record(p.load, pr::kLoad, p.wall).trailing_field(pr::load::kEol) != "EOL") {
    sds_alert("Error in Panel Loading Data...");
    return false;
  }
  set_xdata_text(ent, pr::kLoad, p.load);
  if (report_mode_ == 1) add_report_lines(ent, p, unlocked ? "No" : "Yes");
  return true;
}

// A wall that fails is not designed: an unlocked record keeps no spacing of an earlier design, but
// the one its checks were worked at (the smallest the system builds), as its spacing and as its
// governing one, which the report shows with "Not Designed".
void zf_update_stud::write_failed(const sds_name ent, panel& p) {
  const kept_record load = held_record(p.load, pr::kLoad, p.wall);
  if (load.trailing_field(pr::load::kStudLock) != "0" || load.trailing_field(pr::load::kEol) != "EOL") return;
  const std::string at = whole_number(std::max(spacing_, inputs_.minimum_spacing));
  set_record_field(p.load, at, pr::load::kStudSpacing);
  set_record_field(p.load, at, pr::load::kNominalStudSpacing);
  set_xdata_text(ent, pr::kLoad, p.load);
}

void zf_update_stud::add_report_lines(const sds_name ent, const panel& p, const std::string& locked) {
  // A wall that fails is not designed: its line shows the one spacing its checks are worked at (the
  // smallest the system builds), not a spacing it would need nor the one its record still holds.
  const bool failed = !design_.failure.empty();
  const double at = failed ? std::max(spacing_, inputs_.minimum_spacing) : spacing_;
  const double governing = failed ? at : design_.governing;
  const double length = get_member_length(ent) / unit_factor_;
  const double studs = governing > 0 ? std::max(std::ceil(length / governing) + 1, 2.0) : 0;
  const std::string key =
      p.code_record.field(pr::code::kLabel, "label") + p.code_record.field(pr::code::kLabelNumber, "label number");
  report_.results.push_back(key + " \"" + material_name_ + "\" " + (failed ? "\"Not Designed\"" : stud_kind(type_)) +
                            " " + whole_number(height_) + " " + whole_number(unbraced_) + " " +
                            whole_number(governing) + " " + whole_number(at) + " " + whole_number(studs) + " " +
                            locked + " " + design_.spacing_list);
  report_.capacities.push_back(capacities_.text());
  report_.properties.push_back(properties_.text());
  report_.sections.push_back(section_);
  const stud_inputs& in = inputs_;
  std::string loads;
  for (double v : {in.dead, in.roof_live + in.floor_live, in.snow, in.wind_up, in.wind_down, wind_.studs,
                   design_.service_pressure})
    loads += format_real(v, 2, 3) + " ";
  report_.loads.push_back(loads + format_real(wind_.speed, 2, 1) + " ");
  // What the studs were checked with, and at the spacing they stand at (the smallest the system
  // builds when they fail): the lengths and moment factor, Ne, the capacities, both wind
  // combinations and the two deflections.
  const stud_checks c = check_stud_at(in, at);
  auto n = [](double v, int places) { return format_real(std::isfinite(v) ? v : 0, 2, places) + " "; };
  std::string line = key + " " + member_text_.substr(0, member_text_.rfind(' ')) + " " + n(design_.buckling_load, 0);
  for (double cap : {capacities_.section_compression, capacities_.member_compression, capacities_.section_moment,
                     capacities_.member_moment})
    line += n(cap, 0);
  line += n(at, 0);
  for (const stud_wind_check* w : {&c.downward, &c.uplift})
    line += n(w->axial, 0) + n(w->moment, 0) + n(w->amplification, 3) + n(w->utilisation, 1) + "\"" + w->check + "\" ";
  line += n(c.wind_deflection, 1) + n(design_.wind_deflection_limit, 1) + n(design_.impact_deflection, 1) +
          n(design_.impact_deflection_limit, 1);
  report_.checks.push_back(line + "\"" + (design_.failure.empty() ? "Pass" : "Fails " + design_.failure) + "\"");
}
