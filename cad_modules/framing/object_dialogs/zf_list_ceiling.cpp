// The ceiling panel dialog: reading the first panel and its system file, the designer's choices
// and the amendment of the confirmed panels.
#include "zf_list_ceiling.h"
#include "object_dialog_util.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <span>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_status.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/object_dialogs/dialog_numbers.h"
#include "framing/settings/panel_records.h"
#include "record_fields.h"

using gui::TControlKind;

namespace {

constexpr const char* kCeilingApp = "panel ceiling";
constexpr gui::TColor kLightGrey = 235 | (235 << 8) | (235 << 16);
constexpr const char* kSpacingTypes[] = {"Single Absolute", "Single Even",           "Boxed Absolute",
                                         "Boxed Even",      "Back to Back Absolute", "Back to Back Even"};
constexpr const char* kNogginTypes[] = {"None", "Continuous", "Staggered"};
// What a box text is trimmed of.
constexpr const char* kBlanks = " \t\r\n";

bool starts(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

}  // namespace

zf_list_ceiling::zf_list_ceiling() : zf_object_dialog("zf_list_ceiling", 720, 480) {
  add_group("Ceiling Panel Properties", 10, 6, 700, 414);
  constexpr int kTop = 30, kPitch = 30, kLeftLabel = 24, kLeftBox = 190, kRightLabel = 372, kRightBox = 540, kBox = 156,
                kLabelW = 160;
  auto top = [](int row) { return kTop + row * kPitch; };
  struct row {
    int id;
    const char* caption;
    TControlKind kind;
    bool read_only;
  };
  const row left[] = {{kSystem, "System", TControlKind::ComboBox, false},
                      {kModel, "Model", TControlKind::ComboBox, false},
                      {kLength, "Panel Length", TControlKind::Edit, true},
                      {kWidth, "Panel Width", TControlKind::Edit, true},
                      {kLevel, "Level", TControlKind::Edit, false},
                      {kColour, "Colour #", TControlKind::Edit, true},
                      {kLabel, "Label", TControlKind::Edit, false},
                      {kRakeLength, "Raking Angle (Length)", TControlKind::Edit, false},
                      {kRakeWidth, "Raking Angle (Width)", TControlKind::Edit, false}};
  const row right[] = {{kTopPlate, "Top Plate", TControlKind::ComboBox, false},
                       {kBottomPlate, "Bottom Plate", TControlKind::ComboBox, false},
                       {kNoggin, "Noggin", TControlKind::ComboBox, false},
                       {kStud, "Stud", TControlKind::ComboBox, false},
                       {kStudSpacing, "Stud Spacing", TControlKind::Edit, false},
                       {kSpacingType, "Stud Spacing Type", TControlKind::ComboBox, false},
                       {kNogginType, "Noggin Type", TControlKind::ComboBox, false},
                       {kStaggerOffset, "Staggered Noggin Offset", TControlKind::Edit, false},
                       {kFastenerQuantity, "Fastener Quantity", TControlKind::Edit, false},
                       {kFastenerType, "Fastener Type", TControlKind::Edit, true}};
  auto place = [&](const row& r, int y, int label_x, int box_x, int box_w) {
    add_label(r.caption, label_x, y + 3, kLabelW, 18, r.id == kColour ? kColourLabel : -1);
    if (r.kind == TControlKind::ComboBox)
      add_field(TControlKind::ComboBox, r.id, box_x, y, box_w);
    else
      add_state_edit(r.id, box_x, y, box_w, 24, r.read_only);
  };
  for (int i = 0; i < 9; ++i) place(left[i], top(i), kLeftLabel, kLeftBox, left[i].id == kLabel ? 92 : kBox);
  add_state_edit(kLabelSuffix, kLeftBox + 100, top(6), kBox - 100, 24, true);
  add_label("Redline Text", kLeftLabel, top(9) + 3, kLabelW, 18);
  add_state_edit(kRedLine, kLeftBox, top(9), kBox, 54);
  for (int i = 0; i < 10; ++i) place(right[i], top(i), kRightLabel, kRightBox, kBox);
  add_label("Noggin Locations", kLeftLabel, top(11) + 3, kLabelW, 18);
  add_state_edit(kNogginLocations, kLeftBox, top(11), kRightBox + kBox - kLeftBox, 54);
  add_button(kOk, "Change", 200, 436);
  add_button(kCancel, "Cancel", 424, 436);

  const std::pair<int, std::string*> texts[] = {{kSystem, &system},
                                                {kModel, &model},
                                                {kLength, &length},
                                                {kWidth, &width},
                                                {kLevel, &level},
                                                {kColour, &colour},
                                                {kLabel, &label},
                                                {kLabelSuffix, &label_suffix},
                                                {kRakeLength, &rake_length},
                                                {kRakeWidth, &rake_width},
                                                {kRedLine, &red_line},
                                                {kTopPlate, &top_plate},
                                                {kBottomPlate, &bottom_plate},
                                                {kNoggin, &noggin},
                                                {kStud, &stud},
                                                {kStudSpacing, &stud_spacing},
                                                {kSpacingType, &spacing_type},
                                                {kNogginType, &noggin_type},
                                                {kStaggerOffset, &stagger_offset},
                                                {kFastenerQuantity, &fastener_quantity},
                                                {kFastenerType, &fastener_type},
                                                {kNogginLocations, &noggin_locations}};
  for (const auto& [id, text] : texts) bind_text(id, *text);

  for (int id : {kSystem, kModel, kSpacingType, kNogginType})
    on_user(id, notification::drop_down, [this, id] { fill_list(id); });
  // A new system or model is a chosen entry; a name being typed changes nothing yet.
  on_action(kSystem, notification::selection_changed, [this] {
    if (control(kSystem).ItemIndex() >= 0) change_system();
  });
  on_action(kModel, notification::selection_changed, [this] {
    if (control(kModel).ItemIndex() >= 0) reset_materials();
  });
  on_action(kNogginType, notification::selection_changed, [this] { update_stagger_offset(); });
  on_action(kLabel, notification::text_changed, [this] {
    // Only the first word is a label: the suffix stands beside it.
    const std::string first = dialog_numbers::field_text(label, 0, "the ceiling's record");
    if (first != label) label = first;
  });
  on_action(kColourLabel, notification::clicked, [this] {
    if (choose_colour_text(colour) != RTNORM) return;
    mark_changed(kColour);
    edit_state(kColour).show_white_blue();
    control(kOk).SetEnabled(true);
  });
}

void zf_list_ceiling::run(const sds_name selection) { run_on<zf_list_ceiling>(selection, false); }

bool zf_list_ceiling::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  read_units();
  sds_name first;
  sds_point c1 = {0, 0, 0}, c2 = {0, 0, 0}, c3 = {0, 0, 0}, c4 = {0, 0, 0};
  if (entity(0, first)) {
    dialog_numbers::read_record(first, kCeilingApp, "the ceiling", first_record_);
    first_materials_ = materials_of(first);
    get_entity_corners(first, c1, c2, c3, c4);
  }
  const std::string& r = first_record_;
  system = dialog_numbers::field_text(r, 0, "the ceiling's record");
  load_system_file();
  read_model(dialog_numbers::field_text(r, 1, "the ceiling's record"));
  // Millimetres, whatever the drawing's units: an inch drawing shows them converted back.
  length = format_real(sds_distance(c1, c3) / factor_, 2, lunits_ == 2 ? 0 : 3);
  width = format_real(sds_distance(c1, c2) / factor_, 2, lunits_ == 2 ? 0 : 3);
  level = dialog_numbers::field_text(r, 5, "the ceiling's record");
  colour = dialog_numbers::field_text(r, 6, "the ceiling's record");
  label = dialog_numbers::field_text(r, 7, "the ceiling's record");
  label_suffix = dialog_numbers::field_text(r, 13, "the ceiling's record");
  rake_length = dialog_numbers::field_text(r, 17, "the ceiling's record");
  rake_width = dialog_numbers::field_text(r, 16, "the ceiling's record");
  red_line = dialog_numbers::field_text(r, 12, "the ceiling's record");
  if (red_line == "X") red_line = "None";
  stud_spacing = dialog_numbers::field_text(r, 8, "the ceiling's record");
  stagger_offset = dialog_numbers::field_text(r, 19, "the ceiling's record");
  noggin_locations = dialog_numbers::field_text(r, 4, "the ceiling's record");
  const std::string spacing_code = dialog_numbers::field_text(r, 9, "the ceiling's record");
  spacing_type = spacing_code.size() == 1 && spacing_code[0] >= '0' && spacing_code[0] <= '5'
                     ? kSpacingTypes[spacing_code[0] - '0']
                     : kSpacingTypes[1];
  const std::string noggin_code = dialog_numbers::field_text(r, 18, "the ceiling's record");
  noggin_type = noggin_code == "1" ? kNogginTypes[1] : noggin_code == "2" ? kNogginTypes[2] : kNogginTypes[0];
  split_fastener(dialog_numbers::field_text(r, 20, "the ceiling's record"));
  top_plate = dialog_numbers::field_text(first_materials_, 1, "the ceiling's record");
  bottom_plate = dialog_numbers::field_text(first_materials_, 0, "the ceiling's record");
  noggin = dialog_numbers::field_text(first_materials_, 4, "the ceiling's record");
  stud = dialog_numbers::field_text(first_materials_, 6, "the ceiling's record");
  fill_materials();
  update_stagger_offset();
  for (int id : {kColour, kLabelSuffix, kLength, kWidth}) edit_state(id).set_background_colour(kLightGrey);
  if (lunits_ != 2) {
    length = shown_length(length);
    width = shown_length(width);
    stud_spacing = shown_length(stud_spacing);
    std::string shown;
    for (const std::string& at : text_words(noggin_locations)) {
      if (at.size() < 2) break;
      shown += (shown.empty() ? "" : " ") + shown_length(at);
    }
    noggin_locations = shown;
  }
  show_values();
  remember_opening_texts();
  return true;
}

void zf_list_ceiling::load_system_file() {
  lines_.clear();
  for (const std::string& line : wall_system_lines(system)) {
    if (starts(line, "BUILD_SETTINGS")) build_settings_ = line;
    if (starts(line, "NOGGIN_SETTING")) noggin_settings_ = line;
    lines_.push_back(line);
  }
}

void zf_list_ceiling::read_model(const std::string& code) {
  model = "Default";
  if (code == "X") return;
  const std::string key = "MODEL-" + code;
  for (const std::string& line : lines_)
    if (dialog_numbers::field_text(line, 0, "the ceiling's record") == key)
      model = dialog_numbers::field_text(line, 1, "the ceiling's record");
}

void zf_list_ceiling::split_fastener(const std::string& text) {
  const std::size_t dash = text.find('-');
  fastener_quantity = dash == std::string::npos ? text : text.substr(dash + 1);
  std::string code = dash == std::string::npos ? std::string() : text.substr(0, dash);
  if (code.size() < 3) {
    fastener_type = "None";
  } else if (code == "WELD") {
    fastener_type = "Welded";
  } else {
    fastener_type = code;
    for (const std::string& line : lines_)
      if (starts(line, "COMPONENT") && dialog_numbers::field_text(line, 1, "the ceiling's record") == code)
        fastener_type = dialog_numbers::field_text(line, 3, "the ceiling's record");
  }
}

// Names are compared whole: a name that is part of another (C75 in C7510) is still offered.
std::vector<std::string> zf_list_ceiling::material_names(const std::vector<std::string>& lines,
                                                         const std::string& kind) {
  std::vector<std::string> names = {"Auto"};
  for (const std::string& line : lines) {
    if (!starts(line, "MATERIAL")) continue;
    const std::size_t at = line.find(kind);
    if (at == std::string::npos) continue;
    const std::string name = dialog_numbers::field_text(line.substr(at), 7, "the ceiling's record");
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

void zf_list_ceiling::fill_materials() {
  const std::pair<int, const char*> lists[] = {
      {kTopPlate, "T_PLATE"}, {kBottomPlate, "B_PLATE"}, {kNoggin, "N_NOGGIN"}, {kStud, "STUD"}};
  ++writing_;
  for (const auto& [id, kind] : lists) {
    std::vector<std::string> names = material_names(lines_, kind);
    std::sort(names.begin(), names.end());
    gui::TControl& box = control(id);
    const std::string text = box.Text();
    box.SetItems(names);
    box.SetText(text);
  }
  --writing_;
}

void zf_list_ceiling::update_stagger_offset() {
  const bool staggered = noggin_type == "Staggered";
  control(kStaggerOffset).SetEnabled(staggered);
  edit_state(kStaggerOffset).set_background_colour(staggered ? kWhite : kLightGrey);
}

void zf_list_ceiling::fill_list(int id) {
  std::vector<std::string> entries;
  switch (id) {
    case kSystem:
      list_files_with_extension(get_library_path(), "wal", entries);
      std::sort(entries.begin(), entries.end());
      break;
    case kModel:
      entries = {"Default"};
      for (const std::string& line : lines_)
        if (starts(line, "MODEL")) entries.push_back(dialog_numbers::field_text(line, 1, "the ceiling's record"));
      std::sort(entries.begin(), entries.end());
      break;
    case kSpacingType:
      entries = {"Single Even", "Single Absolute"};
      if (dialog_numbers::setting_text(build_settings_, 12) == "1")
        entries.insert(entries.end(), {"Boxed Absolute", "Boxed Even"});
      entries.insert(entries.end(), {"Back to Back Absolute", "Back to Back Even"});
      break;
    case kNogginType:
      entries = {"None"};
      if (dialog_numbers::setting_text(noggin_settings_, 16) != "1") entries.push_back("Continuous");
      entries.push_back("Staggered");
      break;
    default: return;
  }
  gui::TControl& box = control(id);
  const std::string text = box.Text();
  ++writing_;
  box.SetItems(entries);
  box.SetText(text);
  --writing_;
  control(kOk).SetEnabled(true);
}

void zf_list_ceiling::reset_materials() {
  for (std::string* m : {&top_plate, &bottom_plate, &noggin, &stud}) *m = "Auto";
  for (int id : {kTopPlate, kBottomPlate, kNoggin, kStud}) mark_changed(id);
}

void zf_list_ceiling::change_system() {
  load_system_file();
  read_model(dialog_numbers::field_text(first_record_, 1, "the ceiling's record"));
  fill_materials();
  reset_materials();
  for (const std::string& line : lines_)
    if (starts(line, "STUD_DATA")) {
      system_fastener_ = dialog_numbers::field_text(line, 8, "the ceiling's record");
      split_fastener(system_fastener_);
    }
  if (!system_fastener_.empty()) {
    mark_changed(kFastenerQuantity);
    mark_changed(kFastenerType);
    edit_state(kFastenerQuantity).show_white_red();
    edit_state(kFastenerType).show_white_red();
  }
  if (dialog_numbers::setting_text(noggin_settings_, 16) == "1" && noggin_type == "Continuous") {
    noggin_type = "Staggered";
    mark_changed(kNogginType);
    update_stagger_offset();
  }
  model = "Default";
  mark_changed(kModel);
}

// ---- amendment

std::string zf_list_ceiling::model_code() const {
  const std::string shown = trim_text(control_text(kModel), kBlanks);
  std::string code = shown;
  for (const std::string& line : lines_)
    if (starts(line, "MODEL") && dialog_numbers::field_text(line, 1, "the ceiling's record") == shown)
      code = dialog_numbers::field_text(line, 0, "the ceiling's record").substr(6);
  return code == "Default" ? "X" : code;
}

std::string zf_list_ceiling::fastener_code() const {
  std::string type = trim_text(control_text(kFastenerType), kBlanks);
  if (type == "Welded") type = "WELD";
  if (type == "None") type = "X";
  const std::string base = system_fastener_.size() > 3
                               ? system_fastener_
                               : dialog_numbers::field_text(first_record_, 20, "the ceiling's record");
  const std::size_t dash = base.find('-');
  if (dash != std::string::npos && dash > 3)
    return base.substr(0, dash) + "-" + reformat_number(trim_text(control_text(kFastenerQuantity), kBlanks), 2, 0);
  return type;
}

std::optional<std::string> zf_list_ceiling::stored_noggin_locations() const {
  std::string stored;
  for (const std::string& at : text_words(control_text(kNogginLocations))) {
    double value = 0;
    // In a decimal drawing a location is a millimetre number by the one rule, stored as typed.
    if (lunits_ != 2 ? sds_distof(at.c_str(), lunits_, &value) != RTNORM
                     : read_number_text(at, value) != number_reading::number) {
      sds_alert(("\"" + at + "\" is no length for the noggin locations.\nNothing was changed.").c_str());
      return std::nullopt;
    }
    stored += (stored.empty() ? "" : " ") + (lunits_ == 2 ? at : imperial_text_to_metric(lunits_, at, 0));
  }
  return stored;
}

// Every value in its stored form. One that differs from the first panel's record as read is
// written into each confirmed panel; an equal one leaves each panel's own. So a stored noggin
// type "X" (shown "None") goes back as "0" and a red line "X" as "None". A length shown in feet
// and inches is written only once it was typed: converting the shown text back could only move
// the stored millimetres.
std::optional<std::vector<std::pair<int, std::string>>> zf_list_ceiling::stored_values() const {
  std::vector<std::pair<int, std::string>> values;
  auto text = [&](int id, int field) { values.push_back({field, trim_text(control_text(id), kBlanks)}); };
  text(kSystem, 0);
  values.push_back({1, model_code()});
  if (lunits_ == 2 || changed(kNogginLocations)) {
    const std::optional<std::string> locations = stored_noggin_locations();
    if (!locations) return std::nullopt;
    values.push_back({4, *locations});
  }
  text(kLevel, 5);
  text(kColour, 6);
  if (changed(kStudSpacing)) {
    const std::optional<std::string> spacing = typed_length(kStudSpacing, "the stud spacing");
    if (!spacing) return std::nullopt;
    values.push_back({8, *spacing});
  } else if (lunits_ == 2) {
    text(kStudSpacing, 8);
  }
  const auto code = [&](int id, int field, std::span<const char* const> captions) {
    const std::string shown = trim_text(control_text(id), kBlanks);
    std::string stored = shown;
    for (std::size_t i = 0; i < captions.size(); ++i)
      if (shown == captions[i]) stored = std::to_string(i);
    values.push_back({field, stored});
  };
  code(kSpacingType, 9, kSpacingTypes);
  text(kRedLine, 12);
  text(kRakeWidth, 16);
  text(kRakeLength, 17);
  code(kNogginType, 18, kNogginTypes);
  text(kStaggerOffset, 19);
  values.push_back({20, fastener_code()});
  std::vector<std::pair<int, std::string>> differing;
  for (auto& [field, value] : values) {
    if (value.empty()) value = "X";
    if (value != dialog_numbers::field_text(first_record_, field, "the ceiling's record"))
      differing.push_back({field, value});
  }
  return differing;
}

void zf_list_ceiling::apply() {
  const std::optional<std::vector<std::pair<int, std::string>>> fields = stored_values();
  if (!fields) return;
  const std::string new_label = trim_text(control_text(kLabel), kBlanks);
  const bool relabel = new_label != dialog_numbers::field_text(first_record_, 7, "the ceiling's record");
  const std::pair<int, int> materials[] = {{kBottomPlate, 0}, {kTopPlate, 1}, {kNoggin, 4}, {kStud, 6}};
  std::vector<std::pair<int, std::string>> material_fields;
  for (const auto& [id, field] : materials)
    if (const std::string shown = trim_text(control_text(id), kBlanks);
        shown != dialog_numbers::field_text(first_materials_, field, "the ceiling's record"))
      material_fields.push_back({field, shown});

  const long count = entity_count();
  if (count == 1) set_amend_all();
  int amended = 0;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (!entity(i, ent) || !has_xdata(ent, kCeilingApp)) continue;
    if (confirm_amend(ent, kAmendOpeningPrompt) != RTNORM) continue;
    std::string record;
    dialog_numbers::read_record(ent, kCeilingApp, "the ceiling", record);
    if (relabel) {
      set_record_field(record, new_label, 7);
      sds_name text_entity;
      const std::string handle = dialog_numbers::field_text(record, 14, "the ceiling's record");
      if (!handle.empty() && sds_handent(handle.c_str(), text_entity) == RTNORM)
        set_entity_string(text_entity, new_label + dialog_numbers::field_text(record, 13, "the ceiling's record"), 1);
    }
    for (const auto& [field, value] : *fields) set_record_field(record, value, field);
    if (dialog_numbers::field_is(record, 25, "EOL"))
      set_xdata_text(ent, kCeilingApp, record);
    else
      sds_alert("Error With Ceiling Data...");
    if (relabel || !fields->empty()) {
      mark_entity(ent, 5);
      ++amended;
    }
    if (material_fields.empty()) continue;
    std::string panel_materials = materials_of(ent);
    const std::string unchanged = panel_materials;
    for (const auto& [field, value] : material_fields) set_record_field(panel_materials, value, field);
    if (panel_materials == unchanged) continue;
    if (!dialog_numbers::field_is(panel_materials, 14, "EOL") &&
        !dialog_numbers::field_is(panel_materials, 15, "EOL")) {
      sds_alert("Error in Panel Loading Data...");
      continue;
    }
    set_xdata_text(ent, panel_records::kMaterial, panel_materials.substr(0, 200));
    set_xdata_text(ent, panel_records::kMaterialB, make_material_b_text(panel_materials));
    clear_job_status_flags("0");
  }
  if (amended) sds_prompt("\nMarked Item Amended...\n");
}
