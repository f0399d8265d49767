// The ceiling panel and stud array settings page.
#include "zf_qset6.h"
#include "common/text/text_helpers.h"
#include "framing/settings/record_fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "system_choices.h"
#include "wall_system_file.h"

using gui::TControlKind;

namespace {

// Names by their code: the ceiling stud types (field 9) and layout types (field 10).
const std::vector<std::string> kCeilingStudTypes = {"Single Absolute", "Single Even",           "Boxed Absolute",
                                                    "Boxed Even",      "Back to Back Absolute", "Back to Back Even"};
const std::vector<std::string> kLayoutTypes = {"Standard Absolute", "Standard Even", "Hatched Absolute",
                                               "Hatched Even"};
const std::vector<std::string> kInsertTypes = {"By Entities", "By Points", "Single Insert"};

// The name of a code; another code gives the fallback's name.
std::string name_of_code(const std::vector<std::string>& names, const std::string& code, int fallback) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (code == std::to_string(i)) return names[i];
  return names[static_cast<std::size_t>(fallback)];
}

// The code of a name; a name outside the list gives the fallback.
std::string code_of_name(const std::vector<std::string>& names, const std::string& name, int fallback) {
  auto it = std::find(names.begin(), names.end(), name);
  return std::to_string(it == names.end() ? fallback : it - names.begin());
}

// Whether the names hold the name, letter case aside.
bool holds_name(const std::vector<std::string>& names, const std::string& name) {
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (const std::string& n : names)
    if (lower(n) == lower(name)) return true;
  return false;
}

// A settings line that ends before the switch allows none.
bool boxed_studs_allowed(const std::string& build_settings) { return kept_trailing_field(build_settings, 12) == "1"; }

}  // namespace

zf_qset6::zf_qset6() : qset_page("zf_qset6", 6, 354) {}

void zf_qset6::build() {
  gui::TControl& ceiling = add_group("Ceiling Panel Options", 4, 4, 300, 334);
  const row_layout at{10, 140, 140};
  add_row(ceiling, at, 22, "Ceiling System", TControlKind::ComboBox, kCeilingSystem);
  add_row(ceiling, at, 50, "Current Model", TControlKind::ComboBox, kModel);
  add_row(ceiling, at, 78, "Maximum Length", TControlKind::Edit, kMaximumLength);
  add_row(ceiling, at, 106, "Maximum Depth", TControlKind::Edit, kMaximumDepth);
  add_row(ceiling, at, 134, "Noggin Spacing", TControlKind::Edit, kNogginSpacing);
  add_row(ceiling, at, 162, "Panel RL", TControlKind::Edit, kPanelRl);
  add_row(ceiling, at, 190, "Layout Colour #", TControlKind::Edit, kLayoutColour, kColourLabel)
      .SetAlignment(gui::TAlignment::taRightJustify);
  control(kLayoutColour).SetReadOnly(true);
  add_row(ceiling, at, 218, "Stud Space", TControlKind::Edit, kStudSpace);
  add_row(ceiling, at, 246, "Side Offset", TControlKind::Edit, kSideOffset);
  add_row(ceiling, at, 274, "Stud Type", TControlKind::ComboBox, kCeilingStudType);
  add_row(ceiling, at, 302, "Layout Type", TControlKind::ComboBox, kLayoutType);

  gui::TControl& array = add_group("Stud Array Options", 312, 4, 296, 166);
  const row_layout narrow{10, 140, 136};
  add_row(array, narrow, 22, "Material Type", TControlKind::ComboBox, kMaterialType);
  add_row(array, narrow, 50, "Starting Position", TControlKind::Edit, kStartingPosition);
  add_row(array, narrow, 78, "Stud Spacing", TControlKind::Edit, kStudSpacing);
  add_row(array, narrow, 106, "Stud Type", TControlKind::ComboBox, kArrayStudType);
  add_row(array, narrow, 134, "Stud Insert Type", TControlKind::ComboBox, kInsertType);

  const std::pair<int, std::string*> texts[] = {{kCeilingSystem, &ceiling_system},
                                                {kModel, &model},
                                                {kMaximumLength, &maximum_length},
                                                {kMaximumDepth, &maximum_depth},
                                                {kNogginSpacing, &noggin_spacing},
                                                {kPanelRl, &panel_rl},
                                                {kLayoutColour, &layout_colour},
                                                {kStudSpace, &stud_space},
                                                {kSideOffset, &side_offset},
                                                {kCeilingStudType, &ceiling_stud_type},
                                                {kLayoutType, &layout_type},
                                                {kMaterialType, &material_type},
                                                {kStartingPosition, &starting_position},
                                                {kStudSpacing, &stud_spacing},
                                                {kArrayStudType, &array_stud_type},
                                                {kInsertType, &insert_type}};
  for (const auto& [id, member] : texts) bind_text(id, *member);
  // Every change marks the page, whether or not the value differs.
  for (int id : {kMaximumLength, kMaximumDepth, kNogginSpacing, kPanelRl, kStudSpace, kSideOffset, kStartingPosition,
                 kStudSpacing, kModel, kCeilingStudType, kLayoutType, kMaterialType, kArrayStudType})
    on_value(id, {}, true);
  on_value(
      kInsertType, [this] { enable_insert_fields(); }, true);
  on_value(
      kCeilingSystem,
      [this] {
        model = "Default";
        fill_ceiling_lists();
      },
      true);
  // Colouring after the scheme, which turned the box blue.
  on(kCeilingSystem, notification::selection_changed, [this] {
    if (!writing()) set_colour(kModel, kRed);
  });
  on(kColourLabel, notification::clicked, [this] { choose_colour(); });
  // Every list but the material's is made again as it opens; the fields keep their texts.
  for (int id : {kCeilingSystem, kModel, kCeilingStudType, kLayoutType, kArrayStudType, kInsertType})
    on(id, notification::drop_down, [this] {
      read_values();
      fill_type_lists();
      fill_ceiling_lists();
      show_values();
    });

  set_tool_tips({
      {kCeilingSystem,
       "This is the system that will be used for the detailing of the ceiling panels. This can be different to that "
       "of the wall panels if desired. The system contains all the required settings and definitions to operate "
       "correctly, so select wisely."},
      {kModel, "Select the desired model here. For no model set to 'Default'."},
      {kMaximumLength,
       "This is the maximum length that will be generated. Where the required length exceeds this value, the "
       "software will break the panels so the length does not exceed this value."},
      {kMaximumDepth,
       "This is the maximum depth that will be generated. Where the required length exceeds this value, the software "
       "will break the panels so the depth does not exceed this value."},
      {kNogginSpacing,
       "This is the maximum spacing that the noggins will be placed at. The noggins will be placed automatically, "
       "however if you wisth their positions may be edited with the 'PLI' command."},
      {kPanelRl,
       "This is the level at which the ceiling panel will be used. This value will be taken to the underside of the "
       "panel. Where the panel is raking, the reference point is marked with an 'r' in one corner."},
      {kLayoutColour,
       "This is the colour that the ceiling panel will be drawn in on the layout. To change this value click on the "
       "text to the left of this field."},
      {kColourLabel, "Clicking on this text will allow you to change the ceiling panel detailing colour."},
      {kStudSpace,
       "This is the spacing of the studs in the ceiling panel. This value is defined as the distance from the face of "
       "one stud to the face of another. Where studs are evenly spaced, this distance will not be exceeded."},
      {kSideOffset,
       "When this value is greater than zero, the celing panels will be offset by this distance around the "
       "perimeter. If the value is zero, then no offset will occur."},
      {kCeilingStudType,
       "This is the arrangments of studs that will be used. Boxed studs will only be shown if it is enabled in the "
       "data file. If using a boxed stud, please ensure the material is boxable as the software will not check for "
       "this."},
      {kLayoutType,
       "This is the method that will be used to layout the panels. This option is only used where multiple panels "
       "are being detailed."},
      {kMaterialType,
       "Select material type if a specific material is required. Otherwise leave set to auto and whatever material "
       "that has been set by the data file will be used. If the material you wish to use is not available, then you "
       "will need to have it added to the data file. To do this please contact your systems administrator."},
      {kStartingPosition,
       "This is the location of the first stud that will be inserted. It is defined as the distance from the "
       "selected starting point to the face of the first stud. Please set this distance as desired. This option is "
       "only available when using the 'By Points' option."},
      {kStudSpacing,
       "This is the spacing between studs. It is defined as the distance from the face of one stud to the face of "
       "the next stud. When the first stud location is active, the first stud ignores this setting."},
      {kArrayStudType,
       "This is the arrangements of studs that will be used. Boxed studs will only be shown if it is enabled in the "
       "data file. If using a boxed stud, please ensure the material is boxable as the software will not check for "
       "this."},
      {kInsertType,
       "This field defines the way you wish to insert the studs. You may insert a single stud or an array of studs. "
       "Please select the method required to suit your needs."},
  });
}

void zf_qset6::load_page() {
  read_values();
  get_drawing_units(factor_, lunits_, luprec_);
  // Defaults are taken quietly here: they reach the registry when the page is saved.
  const std::string ceiling = load_settings_record(kPanelCeiling, kDefaultCeiling, eol_at_field(25)).text;
  settings_record array = load_settings_record(kPanelArray, kDefaultArray, eol_at_field(6));
  if (array.origin != settings_origin::drawing) {
    // A drawing receiving the array settings starts with the material the system sets.
    set_record_field(array.text, "Auto", 0);
    array.text = trimmed(array.text, " ");
    put_on_drawing(kPanelArray, array.text);
  }
  show_ceiling_record(ceiling);
  show_array_record(array.text);
  read_system_lists();
  fill_ceiling_lists();
  show_values();
}

std::vector<std::string> zf_qset6::ceiling_models() const { return model_lines(wall_system_lines(ceiling_system)); }

void zf_qset6::show_ceiling_record(const std::string& record) {
  auto length = [&](int field) { return format_length_text(kept_field(record, field), lunits_, luprec_); };
  ceiling_system = kept_field(record, 0);
  const std::string code = kept_field(record, 1);
  // The model whose code is exactly the stored one (M1 is not M12).
  model = "Default";
  if (code != "X")
    for (const std::string& line : ceiling_models())
      if (kept_field(line, 0) == "MODEL-" + code) {
        model = kept_field(line, 1);
        break;
      }
  maximum_length = length(2);
  maximum_depth = length(3);
  noggin_spacing = length(4);
  panel_rl = length(5);
  layout_colour = kept_field(record, 6);
  stud_space = length(8);
  ceiling_stud_type = name_of_code(kCeilingStudTypes, kept_field(record, 9), 1);
  layout_type = name_of_code(kLayoutTypes, kept_field(record, 10), 1);
  side_offset = length(11);
}

void zf_qset6::show_array_record(const std::string& record) {
  material_type = kept_field(record, 0);
  // A length read whole is shown in the drawing's units; a field that is no number is shown as it
  // stands, for the user to mend, never as its leading digits.
  const auto length = [this](const std::string& field) {
    double value = 0;
    return read_number_text(field, value) == number_reading::number ? metric_to_unit_text(value, lunits_, luprec_)
                                                                    : field;
  };
  starting_position = length(kept_field(record, 1));
  stud_spacing = length(kept_field(record, 2));
  array_stud_type = kept_field(record, 3);
  const std::string code = kept_field(record, 5);
  insert_type.clear();
  for (std::size_t i = 0; i < kInsertTypes.size(); ++i)
    if (code == std::to_string(i)) insert_type = kInsertTypes[i];
  enable_insert_fields();
}

void zf_qset6::enable_insert_fields() {
  control(kStartingPosition).SetEnabled(insert_type != "Single Insert" && insert_type != "By Entities");
  control(kStudSpacing).SetEnabled(insert_type != "Single Insert");
}

void zf_qset6::read_system_lists() {
  std::vector<std::string> materials{"Auto"};
  std::vector<std::string> from_file;
  build_settings_.clear();
  for (const std::string& line : wall_system_lines(system_name)) {
    if (line.compare(0, 14, "BUILD_SETTINGS") == 0) build_settings_ = line;
    if (line.compare(0, 8, "MATERIAL") != 0 || kept_field(line, 2) != "STUD") continue;
    std::string name = kept_field(line, 9);
    if (!holds_name(from_file, name)) from_file.push_back(name);
  }
  materials.insert(materials.end(), from_file.begin(), from_file.end());
  control(kMaterialType).SetItems(materials);
  fill_type_lists();
}

void zf_qset6::fill_type_lists() {
  const bool boxed = boxed_studs_allowed(build_settings_);
  std::vector<std::string> studs{"Single Stud"};
  if (boxed) studs.push_back("Boxed Studs");
  studs.push_back("Back to Back");
  control(kArrayStudType).SetItems(studs);
  std::vector<std::string> ceiling_studs;
  for (const std::string& name : kCeilingStudTypes)
    if (boxed || name.rfind("Boxed", 0) != 0) ceiling_studs.push_back(name);
  control(kCeilingStudType).SetItems(sorted_items(ceiling_studs));
  control(kLayoutType).SetItems(sorted_items(kLayoutTypes));
  control(kInsertType).SetItems(kInsertTypes);
}

void zf_qset6::fill_ceiling_lists() {
  control(kCeilingSystem).SetItems(sorted_items(list_systems()));
  control(kModel).SetItems(sorted_items(model_names(ceiling_models())));
}

void zf_qset6::choose_auto_material() {
  read_system_lists();
  material_type = "Auto";
  set_colour(kMaterialType, kRed);
  show_values();
}

void zf_qset6::choose_colour() {
  read_values();
  std::string colour = layout_colour;
  if (choose_colour_text(colour) == RTNORM) {
    double chosen = 0;
    if (read_number_text(colour, chosen) == number_reading::number && std::isfinite(chosen))
      layout_colour = std::to_string(static_cast<int>(std::clamp(chosen, 1.0, 256.0)));
    set_colour(kLayoutColour, kBlue);
  }
  mark_changed();
  show_values();
}

std::string zf_qset6::ceiling_record() const {
  auto metric = [this](const std::string& length) { return imperial_text_to_metric(lunits_, length, 0) + " "; };
  std::string code = "X";
  if (model != "Default")
    for (const std::string& line : ceiling_models())
      if (kept_field(line, 1) == model) {
        code = model_code_of_line(line);
        break;
      }
  return "\"" + ceiling_system + "\" \"" + code + "\" " + metric(maximum_length) + metric(maximum_depth) +
         metric(noggin_spacing) + metric(panel_rl) + reformat_number(layout_colour, 2, 0) + " C " + metric(stud_space) +
         code_of_name(kCeilingStudTypes, ceiling_stud_type, 0) + " " + code_of_name(kLayoutTypes, layout_type, 1) +
         " " + metric(side_offset) + " X ? X X 0 0 X X X X X X \"Ceiling Panel\" EOL";
}

std::string zf_qset6::array_record() const {
  auto metric = [this](const std::string& length) { return imperial_text_to_metric(lunits_, length, 0); };
  const std::string insert = insert_type == "By Points" ? "1" : insert_type == "Single Insert" ? "2" : "0";
  return "\"" + material_type + "\" " + metric(starting_position) + " " + metric(stud_spacing) + " \"" +
         array_stud_type + "\" X " + insert + " EOL";
}

bool zf_qset6::save_page() {
  read_values();
  const bool stored = save_settings_record(kPanelCeiling, ceiling_record());
  return save_settings_record(kPanelArray, array_record()) && stored;
}
