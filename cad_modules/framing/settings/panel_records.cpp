// Wall panel records: validity tests, defaults, the material split and the dialogs' lookups.
#include "panel_records.h"

#include <algorithm>
#include <cctype>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "framing/settings/record_fields.h"

namespace panel_records {

const char* const kDefaultTrace = "Generic Generic 75 75 7500 0 1 1 1 1 1 10 20 100 100 EOL";
const char* const kDefaultDrawingOptions = "Generic Generic 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL";
const char* const kDefaultCode = "0 2400 2400 2400 0 X X E C X X 0 0 1 X X 20 EOL";
const char* const kDefaultLoad = "Sheet L W35 0 \"0 0 23\" 0 600 0 900 1200 1 0.11 0.22 0 EOL";
const char* const kDefaultShortMaterial = "Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto 0 EOL";
const char* const kDefaultLongMaterial = "Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto 0 Auto EOL";
const char* const kDefaultBeam = "C20015 C20015 200 75 0 \"Lipped Cee\" X 0 X 5.63 0 256 0 0 0 X X X X X X X EOL";
const char* const kDefaultEarthquake = "None C 1 6 0.12 0.12 0";

}  // namespace panel_records

namespace pr = panel_records;

namespace {

// A validity test: a record that ends before the field does not end there.
bool eol_at(const std::string& text, int field) { return kept_trailing_field(text, field) == "EOL"; }

// The alert of a record refused as a default: "'Panel Trace'" for "panel trace".
std::string quoted_title(const std::string& name) {
  std::string title = name;
  bool start = true;
  for (char& c : title) {
    if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    start = c == ' ';
  }
  return "'" + title + "'";
}

bool layer_zero(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

}  // namespace

bool panel_record_is_valid(const std::string& name, const std::string& text) {
  if (name == pr::kTrace) return eol_at(text, pr::trace::kEol);
  if (name == pr::kCode) return eol_at(text, pr::code::kEol);
  if (name == pr::kLoad) return eol_at(text, pr::load::kEol);
  if (name == pr::kMaterial) return eol_at(text, pr::material::kShortEol) || eol_at(text, pr::material::kLongEol);
  if (name == pr::kBeam) return text.size() >= 3 && text.compare(text.size() - 3, 3, "EOL") == 0;
  return true;
}

std::string make_material_b_text(const std::string& material) {
  std::string rest = material.size() > pr::material::kFirstPartLength ? material.substr(pr::material::kFirstPartLength)
                                                                      : std::string();
  return rest + "     X";
}

void set_panel_material(const sds_name panel, const std::string& material) {
  set_xdata_text(panel, pr::kMaterial, material.substr(0, pr::material::kFirstPartLength));
  set_xdata_text(panel, pr::kMaterialB, make_material_b_text(material));
}

std::string get_panel_material(const sds_name panel) {
  // Both parts read by the one rule: a part given twice is refused naming the panel.
  const std::string wall = describe_panel(panel);
  return read_kept_record(panel, pr::kMaterial, wall, record_need::optional).text +
         read_kept_record(panel, pr::kMaterialB, wall, record_need::optional).text;
}

const char* code_frame_source_label(record_source source) {
  switch (source) {
    case record_source::drawing: return "Settings From Drawing";
    case record_source::registry: return "Settings From Register";
    case record_source::entity: return "Settings From Entity";
    default: return "WARNING...Default Values";
  }
}

const char* code_beam_source_label(record_source source) {
  switch (source) {
    case record_source::entity: return "Settings From Entity";
    case record_source::drawing: return "Settings From Drawing";
    case record_source::registry: return "Settings From Registers";
    default: return "Settings From Defaults";
  }
}

std::string lookup_code_frame_record(const std::string& name, record_source& source) {
  std::string text;
  source = record_source::defaults;
  // The drawing's record by the one rule: one given twice is refused naming the layer.
  if (const kept_record kept = read_layer_zero_record(name); kept.present) {
    text = kept.text;
    source = record_source::drawing;
  }
  if (!panel_record_is_valid(name, text) && read_setting(pr::kRegistrySection, name, text))
    source = record_source::registry;
  if (panel_record_is_valid(name, text)) return text;
  if (name == pr::kTrace) return pr::kDefaultTrace;
  if (name == pr::kCode) return pr::kDefaultCode;
  return pr::kDefaultLoad;
}

std::string lookup_beam_record(const sds_name selection, record_source& source) {
  std::string text;
  source = record_source::defaults;
  sds_name first;
  // The picked beam's record, else the drawing's, each by the one rule (one given twice refused).
  const kept_record own =
      selection && sds_ssname(selection, 0, first) == RTNORM
          ? read_kept_record(first, pr::kBeam, describe_entity(first, "the beam"), record_need::optional)
          : kept_record{};
  const kept_record drawing = own.present ? kept_record{} : read_layer_zero_record(pr::kBeam);
  if (own.present) {
    text = own.text;
    source = record_source::entity;
  } else if (drawing.present) {
    text = drawing.text;
    source = record_source::drawing;
  } else if (read_setting(pr::kRegistrySection, pr::kBeam, text))
    source = record_source::registry;
  return panel_record_is_valid(pr::kBeam, text) ? text : pr::kDefaultBeam;
}

bool store_default_record(const std::string& name, const std::string& text) {
  if (!panel_record_is_valid(name, text)) {
    sds_alert(("WARNING..." + quoted_title(name) + " Data Not Correct...").c_str());
    return false;
  }
  sds_name layer;
  if (layer_zero(layer)) set_xdata_text(layer, name, text);
  return write_setting(pr::kRegistrySection, name, text) == 1;
}

std::string describe_panel(const sds_name panel) {
  // Naming only: the label of the panel's code where every copy gives the same one (a reader of the
  // record refuses one given twice itself); a code that ends before its label names the handle.
  const std::vector<std::string> texts = get_xdata_texts(panel, panel_records::kCode);
  const bool one = !texts.empty() &&
                   std::all_of(texts.begin(), texts.end(), [&](const std::string& t) { return t == texts.front(); });
  const std::string code = one ? texts.front() : std::string();
  std::string label = kept_trailing_field(code, panel_records::code::kLabel);
  if (label == "??") label.clear();
  const std::string second = kept_trailing_field(code, panel_records::code::kLabel + 1);
  if (!label.empty() && second != "??") label += second;
  return describe_entity(panel, "the wall panel", label);
}

double panel_mean_height(const std::string& code, const std::string& wall) {
  const kept_record record = kept_record_of(code, panel_records::kCode, wall);
  return (record.number(panel_records::code::kStartHeight, "start height") +
          2 * record.number(panel_records::code::kEndHeight, "end height")) /
         3;
}

kept_record read_panel_load(const sds_name panel, const std::string& wall) {
  namespace load = panel_records::load;
  const kept_record record = read_kept_record(panel, panel_records::kLoad, wall);
  // (Its end word is the record's validity test, which each step applies as it always has: a
  // record without it at field 14 is not updated, and named.)
  record.require_fields(load::kEol + 1);
  record.number(load::kSnow, "snow load", kNotNegative);
  record.number(load::kExternalMass, "external cladding mass", kNotNegative);
  record.number(load::kInternalMass, "internal cladding mass", kNotNegative);
  // The wind class is read here whole, so a speed that is no number is refused naming the wall,
  // not by whichever step of the loads or the studs first turns it into a pressure.
  wind_speed_of_class(record.field(load::kWind, "wind class"), wall + ": the \"" + record.app + "\" record's field " +
                                                                   std::to_string(load::kWind) + " (wind class)");
  panel_load_group(record, 0);
  return record;
}

kept_record panel_load_group(const kept_record& load, int needed) {
  const kept_record group = load.group(panel_records::load::kLoadGroup, "load group");
  const int count = group.field_count();
  if (count < needed)
    group.refuse("holds " + std::to_string(count) + (count == 1 ? " value" : " values") + "; it needs " +
                 std::to_string(needed) + " (the imposed loads write them)");
  for (int n = 0; n < count; ++n) group.number(n, "value " + std::to_string(n));
  return group;
}

std::array<double, 5> read_panel_truss_load(const sds_name panel, const std::string& wall) {
  std::array<double, 5> loads{};
  const kept_record record = read_kept_record(panel, panel_records::kTrussLoad, wall, record_need::optional);
  if (!record.present) return loads;
  if (record.field_count() != 5)
    record.refuse("holds " + std::to_string(record.field_count()) + (record.field_count() == 1 ? " value" : " values") +
                  "; it holds 5 (G, Q, Wu, Wd and S)");
  static const char* const names[] = {"G", "Q", "Wu", "Wd", "S"};
  for (int k = 0; k < 5; ++k) loads[static_cast<std::size_t>(k)] = record.number(k, names[k]);
  return loads;
}

namespace {
void read_points_of(const sds_name panel, const char* app, const std::string& wall,
                    std::vector<panel_truss_point>& points) {
  static const char* const names[] = {"its place", "G", "Q", "Wu", "Wd", "S"};
  for (const kept_record& entry : read_kept_list(panel, app, wall)) {
    if (entry.field_count() != 7)
      entry.refuse("entry \"" + entry.text + "\" holds " + std::to_string(entry.field_count()) +
                   " fields; each holds 7 (its place, G, Q, Wu, Wd, S and the truss's label)");
    panel_truss_point p;
    for (int k = 0; k < 6; ++k) p.values[static_cast<std::size_t>(k)] = entry.number(k, names[k]);
    p.label = trimmed(entry.field(6, "the truss's label"));
    points.push_back(std::move(p));
  }
}
}  // namespace

std::vector<panel_truss_point> read_panel_truss_points(const sds_name panel, const std::string& wall) {
  std::vector<panel_truss_point> points;
  read_points_of(panel, panel_records::kTrussPoints, wall, points);
  return points;
}

std::vector<panel_truss_point> read_panel_uplift_points(const sds_name panel, const std::string& wall) {
  std::vector<panel_truss_point> points;
  read_points_of(panel, panel_records::kTrussPoints, wall, points);
  read_points_of(panel, panel_records::kCornerPoints, wall, points);
  return points;
}

std::vector<double> read_panel_hold_downs(const sds_name panel, const std::string& wall) {
  std::vector<double> places;
  const kept_record record = read_kept_record(panel, "panel hdown", wall, record_need::optional);
  for (int k = 0; record.present && k < record.field_count(); ++k)
    // Measured from the wall's start: a frame that runs on past it (an acute corner's) holds its
    // end tie-down before it, at a place below 0.
    places.push_back(record.number(k, "tie-down " + std::to_string(k + 1)));
  return places;
}

std::array<double, 2> read_panel_build_ends(const sds_name panel, const std::string& wall) {
  const kept_record record = read_kept_record(panel, "panel build", wall, record_need::optional);
  if (!record.present) return {0, 0};
  return {record.number(0, "start clearance"), record.number(1, "end clearance")};
}
