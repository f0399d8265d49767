#include "roof_settings.h"

#include <cstdlib>
#include <map>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/record_file.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_helpers.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/model/list_chooser.h"
#include "roof/model/model_helpers.h"
#include "roof/model/roof_model.h"
#include "roof/model/tolerances.h"

namespace zeltroof {

using gui::TControlKind;

const material_box kMaterialBoxes[20] = {{1000, "RS", 0, kRoofSheeting, "Roof Sheeting"},
                                         {1002, "CR", 0, kCurvedSheeting, "Curved Sheeting"},
                                         {1004, "BN", 0, kBullnoseSheeting, "Bullnose Sheeting"},
                                         {1006, "IN", 0, kInsulation, "Insulation"},
                                         {1008, "GU", 0, kGuttering, "Guttering"},
                                         {1010, "FC", 0, kFasciaBoard, "Fascia Board"},
                                         {1012, "VA", 1, kValleyGutter, "Valley Gutter"},
                                         {1032, "BC", 1, kBargeCapping, "Barge Capping"},
                                         {1034, "HC", 1, kHipCapping, "Hip Capping"},
                                         {1036, "RC", 1, kRidgeCapping, "Ridge Capping"},
                                         {1030, "DP", 1, kDownpipes, "Downpipes"},
                                         {1028, "AF", 1, kApronFlashing, "Apron Flashing"},
                                         {1026, "SF", 2, kSoakerFlashing, "Soaker Flashing"},
                                         {1022, "RB", 2, kRoofBatten, "Roof Batten"},
                                         {1014, "CB", 2, kCeilingBatten, "Ceiling Batten"},
                                         {1016, "BH", 2, kBullnoseHip, "Bullnose Hip"},
                                         {1018, "BV", 2, kBullnoseValley, "Bullnose Valley"},
                                         {1020, "BB", 2, kBullnoseBarge, "Bullnose Barge"},
                                         {1038, "BS", 2, kBullnoseSoaker, "Bullnose Soaker"},
                                         {1050, "SO", 3, kSoffits, "Soffits"}};

namespace {

constexpr int kSoffitBox = 19;

const char* const kNumberMessages[6] = {
    "Sorry...Main Roof Pitch is Incorrect...", "Sorry...Verandah Roof Pitch is Incorrect...",
    "Sorry...Curving Radius is Incorrect...",  "Sorry...Bullnose Curving Radius is Incorrect...",
    "Sorry...Truss Spacing is Incorrect...",   "Sorry...Verandah Rafter Spacing is Incorrect..."};

using model_helpers::dialog_units;

// A value as one quoted field; a quote inside would split the record, so it becomes an apostrophe.
std::string quoted_without_inner_quotes(std::string text) {
  for (char& c : text)
    if (c == '"') c = '\'';
  return "\"" + text + "\"";
}

int box_index(int id) {
  for (int i = 0; i < 20; ++i)
    if (kMaterialBoxes[i].id == id) return i;
  return -1;
}

// Why the SDD record of the file cannot be used, or empty: its six numbers (pitches, radii and
// spacings) are read as typed, so a text that is no number would be a pitch or spacing of 0.
std::string sdd_refusal(const record_file_text& file) {
  for (const library_record& r : library_records(file, {"SDD", true})) {
    std::string error;
    if (!has_fields(r, 7, error)) return error;
    const number_range pitch{0, 89.99}, length{1, 1e6};
    for (int n = 1; n <= 6; ++n) {
      double value = 0;
      if (!record_number(r, n, value, error, n <= 2 ? pitch : length)) return error;
    }
  }
  return {};
}

// Why the file gives a record twice for the same thing, or empty: the defaults and tolerances
// (SDA to SDD, TOA, TOB) once, every other record (a product, a screw, a colour, a drawing) once
// for its name (field 1). The lookups take the first copy and the take-off every copy: the SFS
// line given twice would count the roofing screws twice. A line of its keyword alone names nothing.
std::string twice_refusal(const record_file_text& file) {
  std::map<std::string, std::vector<library_record>> by_keyword;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const std::string key = line_keyword(file.lines[i]);
    if (key.empty() || key.front() == '[' || key.front() == ';' || record_field_count(file.lines[i]) < 2) continue;
    by_keyword[key].push_back(library_record_at(file, i));
  }
  std::string error;
  for (const auto& [key, records] : by_keyword) {
    const bool once = key == "SDA" || key == "SDB" || key == "SDC" || key == "SDD" || key == "TOA" || key == "TOB";
    if (!records_once(records, once ? std::vector<int>{} : std::vector<int>{1}, error)) return error;
  }
  return {};
}

}  // namespace

std::vector<std::string>& roof_settings_lines() {
  static std::vector<std::string> lines;
  return lines;
}

std::string& roof_settings_path() {
  static std::string path;
  return path;
}

std::string& roof_settings_refusal() {
  static std::string refusal;
  return refusal;
}

void refuse_missing_default(const std::string& key) {
  if (!roof_settings_refusal().empty() || roof_settings_lines().empty()) return;
  roof_settings_refusal() = roof_settings_path() + ": there is no " + key + " record";
  roof_settings_lines().clear();
}

std::string material_word(const std::string& fascia) {
  bool timber = fascia.find("Ti", 1) != std::string::npos || fascia.find("Pi", 1) != std::string::npos;
  return timber ? "Timber" : "Steel";
}

zr_roof_settings::zr_roof_settings() : module_dialog("zr_roof_settings") {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 400, 268);
  du.Place(add_control(TControlKind::GroupBox, -1, "Zelt Roof Material Selections"), 7, 3, 386, 236);
  auto box = [&](int id, const char* label, int x, int y, bool chooser) {
    du.Place(add_control(TControlKind::Label, -1, label), x, y + 2, 66, 8);
    gui::TControl& edit = add_control(TControlKind::Edit, id);
    du.Place(edit, x + 68, y, chooser ? 96 : 40, 12);
    if (chooser) {
      edit.SetReadOnly(true);
      du.Place(add_control(TControlKind::Button, id + 1, "S"), x + 166, y, 12, 12);
    }
  };
  // The system and the first thirteen materials on the left, the rest and the numbers on the right.
  box(kSystem, "System", 14, 16, true);
  for (int i = 0; i < 20; ++i) {
    int column = i < 13 ? 0 : 1;
    int row = i < 13 ? i + 1 : i - 13;
    box(kMaterialBoxes[i].id, kMaterialBoxes[i].label, column ? 204 : 14, 16 + 15 * row, true);
  }
  box(kConstruction, "Roof Construction", 204, 16 + 15 * 7, true);
  const char* number_labels[3] = {"Roof Pitch", "Radius", "Truss Spacing"};
  for (int r = 0; r < 3; ++r) {
    int y = 16 + 15 * (8 + r);
    du.Place(add_control(TControlKind::Label, -1, number_labels[r]), 204, y + 2, 66, 8);
    du.Place(add_control(TControlKind::Edit, kNumberBoxes[2 * r]), 272, y, 48, 12);
    du.Place(add_control(TControlKind::Edit, kNumberBoxes[2 * r + 1]), 324, y, 48, 12);
  }
  du.Place(add_control(TControlKind::CheckBox, kByEntity, "Select Flashings Using By Entity Method"), 204, 16 + 15 * 11,
           180, 10);
  du.Place(add_control(TControlKind::Button, kOk, "Update"), 128, 246, 56, 14);
  du.Place(add_control(TControlKind::Button, kDefaults, "Defaults"), 190, 246, 56, 14);
  du.Place(add_control(TControlKind::Button, kTolerances, "Tolerences"), 252, 246, 56, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 314, 246, 56, 14);

  bind_text(kSystem, system);
  for (int i = 0; i < 20; ++i) bind_text(kMaterialBoxes[i].id, materials[i]);
  for (int i = 0; i < 6; ++i) bind_text(kNumberBoxes[i], numbers[i]);
  bind_text(kConstruction, construction);
  bind_check(kByEntity, by_entity_check_);

  on(kChooseSystem, notification::clicked, [this] {
    UpdateData(true);
    list_roof_systems();
    choose(systems, system, &zr_roof_settings::reload_defaults);
  });
  for (int i = 0; i < 20; ++i) {
    int id = kMaterialBoxes[i].id;
    on(id + 1, notification::clicked, [this, id] { choose_material(id); });
  }
  on(kChooseConstruction, notification::clicked, [this] {
    UpdateData(true);
    choose({"Timber", "Steel"}, construction, nullptr);
  });
  on(kDefaults, notification::clicked, [this] {
    UpdateData(true);
    reload_defaults();
    show_values();
  });
  on(kTolerances, notification::clicked, [this] {
    UpdateData(true);
    zr_tolerance().run();
  });
}

zr_roof_settings::~zr_roof_settings() = default;

// ---- the settings service ----

void zr_roof_settings::read_roof_system() {
  std::string name;
  if (!read_drawing_value(kSystemApp, name) && !read_setting(kRoofSection, kSystemApp, name)) name = kDefaultSystem;
  system = name;
  write_drawing_value(kSystemApp, system);
}

void zr_roof_settings::load_settings_file() {
  std::vector<std::string>& lines = roof_settings_lines();
  lines.clear();
  roof_settings_refusal().clear();
  // The name comes from the drawing: one that could lead out of the library folder reads nothing.
  std::string path, error;
  if (!library_file_path(system, std::string(kSystemFileExtension).substr(1), path, error)) {
    roof_settings_path() = get_library_path() + system + kSystemFileExtension;
    roof_settings_refusal() = "The roof system \"" + system + "\" cannot name a file: " + error;
    return;
  }
  roof_settings_path() = path;
  const record_file_text file = read_library_file(path);
  roof_settings_refusal() = file.sound() ? sdd_refusal(file) : file.refusal();
  if (roof_settings_refusal().empty()) roof_settings_refusal() = twice_refusal(file);
  if (!roof_settings_refusal().empty()) return;
  lines = file.lines;
  lines.emplace_back();  // the final line break, as the lookups have always seen it
}

void zr_roof_settings::read_main(int which) {
  std::string text;
  std::string where = std::string(kLayerZeroEntity) + ": the \"" + kMainApps[which] + "\" record";
  bool found = read_drawing_value(kMainApps[which], text);
  if (!found) {
    found = read_setting(kRoofSection, kMainApps[which], text) == 1;
    where = std::string("the registry's roof settings (\"") + kMainApps[which] + "\" of \"" + kRoofSection + "\")";
  }
  // The pitches, radii and spacings of the main record are read as the file's SDD record is: a
  // text that is no number (or out of range) is refused naming where it was, never read as its
  // leading digits or 0.
  if (found && which == 3 && !trimmed(text).empty()) {
    const number_range pitch{0, 89.99}, length{1, 1e6};
    static const char* const kNames[] = {"main pitch",      "verandah pitch", "curving radius",
                                         "bullnose radius", "truss spacing",  "rafter spacing"};
    for (int n = 0; n < 6; ++n) {
      const std::string value =
          n < record_field_count(text) ? record_field(text, n, kMainApps[which], where, kNames[n]) : std::string();
      double read = 0;
      const std::string why = n < record_field_count(text) ? number_refusal(value, read, n < 2 ? pitch : length)
                                                           : std::string(" is missing");
      if (!why.empty())
        throw record_error(where + " has a field " + std::to_string(n) + " (" + kNames[n] + ", \"" + value +
                           "\") that" + why);
    }
  }
  if (text.empty() || text.front() != '"') text.insert(text.begin(), '"');
  if (text.back() != '"') text += '"';  // an empty text stays one quote
  if (!found && !find_line(kDefaultLineKeys[which], text)) refuse_missing_default(kDefaultLineKeys[which]);
  record[which] = text;
}

double zr_roof_settings::main_number(int field) const {
  static const char* const kNames[] = {"main pitch",      "verandah pitch", "curving radius",
                                       "bullnose radius", "truss spacing",  "rafter spacing"};
  // No record D at all (no drawing, registry or file record: the file that lacks it is named by the
  // command that needs its products) reads as 0; a record that is there is read whole.
  if (record[3].empty() || record[3] == "\"") return 0;
  return kept_record_of(record[3], kMainApps[3], "the roof settings")
      .number(field, field >= 0 && field < 6 ? kNames[field] : "number");
}

std::string zr_roof_settings::main_field(int which, int n, const char* name) const {
  return record_field(record[which], n, kMainApps[which], "the roof settings", name);
}

void zr_roof_settings::load_settings() {
  read_roof_system();
  load_settings_file();
  for (int i = 0; i < 4; ++i) read_main(i);
}

bool zr_roof_settings::find_line(const std::string& key, std::string& out) const {
  return find_line_from(key, out, key.size());
}

bool zr_roof_settings::find_line_from(const std::string& key, std::string& out, std::size_t n) const {
  for (const std::string& line : roof_settings_lines()) {
    if (line.size() > key.size() && line.compare(0, key.size(), key) == 0) {
      out = n + 1 < line.size() ? line.substr(n + 1) : std::string();
      return true;
    }
  }
  return false;
}

void zr_roof_settings::collect_names(const std::string& key) {
  options.clear();
  if (key.size() <= 1) return;
  for (const std::string& line : roof_settings_lines())
    if (line.compare(0, key.size(), key) == 0)
      options.push_back(record_field(line, 1, key, "the roof settings file", "name"));
}

void zr_roof_settings::collect_lines(const std::string& key) {
  options.clear();
  if (key.size() <= 1) return;
  for (const std::string& line : roof_settings_lines())
    if (line.compare(0, key.size(), key) == 0) options.push_back(line);
}

void zr_roof_settings::list_roof_systems() {
  systems.clear();
  for (const std::string& name : list_module_files(get_library_path(), std::string("*") + kSystemFileExtension))
    systems.push_back(name.substr(0, name.size() - 5));
}

void zr_roof_settings::run() {
  roof_settings_lines().clear();
  read_roof_system();
  load_settings_file();
  // Without its file the system offers no products: the user is told which file, and may still
  // choose another system in the dialog.
  if (!roof_settings_refusal().empty()) sds_printf("\n%s: its lists are empty...\n", roof_settings_refusal().c_str());
  for (int i = 0; i < 4; ++i) read_main(i);
  show_settings_dialog();
}

void zr_roof_settings::run_rset() {
  zr_roof_settings settings;
  settings.run();
}

// ---- the dialog ----

void zr_roof_settings::fields_from_records(const zr_roof_settings& reader) {
  system = reader.system;
  for (int i = 0; i < 20; ++i)
    materials[i] = reader.main_field(kMaterialBoxes[i].record, kMaterialBoxes[i].field, "material");
  for (int i = 0; i < 6; ++i) numbers[i] = reader.main_field(3, i, "pitch, radius or spacing");
  construction = reader.main_field(3, kRoofConstruction, "roof construction");
  // A tick kept as "1" or "0" in record D's by-entity field (the form's check box of the same name
  // is another number).
  by_entity = trimmed(reader.main_field(3, record_d_field::kByEntity, "by entity")) == "1" ? 1 : 0;
}

void zr_roof_settings::show_settings_dialog() {
  zr_roof_settings dialog;
  dialog.fields_from_records(*this);
  if (dialog.DoModal() == kOk) sds_prompt("\nZelt Roof Settings Updated...\n");
}

bool zr_roof_settings::OnInitDialog() { return module_dialog::OnInitDialog(); }

void zr_roof_settings::DoDataExchange(bool save) {
  if (!save) by_entity_check_ = by_entity == 1;
  module_dialog::DoDataExchange(save);
  if (save) by_entity = by_entity_check_ ? 1 : 0;
}

void zr_roof_settings::OnOK() {
  if (!UpdateData(true) || !validate_numbers()) return;
  EndDialog(kOk);
  save_settings();
}

// The chooser over a list: the box's text is preselected; a confirmed choice is stored, the extra
// step runs and the values are shown again. The dialog's values were taken in before the list
// opened, so nothing typed is lost by showing them.
void zr_roof_settings::choose(std::vector<std::string> list, std::string& value, void (zr_roof_settings::*then)()) {
  std::string choice;
  if (choose_from_list(list, choice, value) != 1) return;
  value = choice;
  if (then) (this->*then)();
  show_values();
}

void zr_roof_settings::choose_material(int box) {
  UpdateData(true);
  int i = box_index(box);
  collect_names(kMaterialBoxes[i].code);
  choose(options, materials[i], i == 0 ? &zr_roof_settings::apply_sheet_defaults : nullptr);
}

bool zr_roof_settings::validate_numbers() const {
  bool ok = true;
  for (int i = 0; i < 6; ++i) {
    // A typed value is a number as a whole ("2,5" or "22.5deg" is none), never its leading digits.
    double v = 0;
    const bool number = number_refusal(numbers[i], v).empty();
    // A pitch of 90 degrees or more has no run: every slope and area worked from it divides by 0.
    bool pitch = i < 2;
    if (!number || v < 1.0 || (pitch && v >= 90.0)) {
      sds_alert(kNumberMessages[i]);
      ok = false;
    }
  }
  return ok;
}

void zr_roof_settings::save_settings() const {
  const std::string word = material_word(materials[5]);
  write_drawing_value(kSystemApp, system);
  write_setting(kRoofSection, kSystemApp, system);
  std::string records[4];
  for (int i = 0; i < 19; ++i) {
    std::string& r = records[kMaterialBoxes[i].record];
    if (!r.empty()) r += ' ';
    r += quoted_without_inner_quotes(materials[i]);
  }
  std::string& d = records[3];
  for (int i = 0; i < 6; ++i) d += (i ? " " : "") + quoted_without_inner_quotes(numbers[i]);
  d += " " + quoted_without_inner_quotes(construction) + " " + quoted_without_inner_quotes(by_entity == 1 ? "1" : "0") +
       " " + quoted_without_inner_quotes(materials[kSoffitBox]) + " " + quoted_without_inner_quotes(word) + " " +
       quoted_without_inner_quotes(word);
  for (int i = 0; i < 4; ++i) {
    write_drawing_value(kMainWriteApps[i], records[i]);
    write_setting(kRoofSection, kMainApps[i], records[i]);  // a record of 255 characters or more: drawing only
  }
}

void zr_roof_settings::reload_defaults() {
  load_settings_file();
  for (int i = 0; i < 4; ++i) find_line(kDefaultLineKeys[i], record[i]);
  fields_from_defaults();
}

void zr_roof_settings::fields_from_defaults() {
  for (int i = 0; i < 20; ++i)
    // A system whose file has no default line for a record leaves its boxes empty.
    materials[i] = record[kMaterialBoxes[i].record].empty()
                       ? std::string()
                       : main_field(kMaterialBoxes[i].record, kMaterialBoxes[i].field, "material");
}

void zr_roof_settings::apply_sheet_defaults() {
  find_line(std::string(kSheetDefaultsKey) + " " + quoted_without_inner_quotes(materials[0]), sheet_defaults);
  if (sheet_defaults.size() <= 3) return;
  const int targets[5] = {7, 8, 9, 11, 12};  // barge, hip, ridge capping, apron and soaker flashing
  for (int f = 0; f < 5; ++f)
    materials[targets[f]] = record_field(sheet_defaults, f, kSheetDefaultsKey, "the roof settings file", "flashing");
}

}  // namespace zeltroof
