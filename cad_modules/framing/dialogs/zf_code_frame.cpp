// The code frame dialog: its controls, loading the records, the calculators, and coding.
#include "zf_code_frame.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/settings/settings_store.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/dialogs/dialog_fields.h"
#include "framing/regeneration/zf_update_noggin.h"
#include "framing/settings/frame_coding.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/system_choices.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset.h"
#include "zf_code_beam.h"

using gui::TControlKind;
namespace pr = panel_records;

namespace {

struct shown_name {
  const char* code;
  const char* name;
};
constexpr shown_name kSupportTypes[] = {{"L", "Load Bearing"}, {"N", "Non Load Bearing"}, {"S", "Structural"}};
constexpr shown_name kFloorTypes[] = {{"C", "Concrete"}, {"S", "Steel"}, {"T", "Timber"}};

template <std::size_t N>
std::string name_of(const shown_name (&names)[N], const std::string& code) {
  for (const shown_name& n : names)
    if (code == n.code) return n.name;
  return code;
}

template <std::size_t N>
std::vector<std::string> names_of(const shown_name (&names)[N]) {
  std::vector<std::string> out;
  for (const shown_name& n : names) out.push_back(n.name);
  return out;
}

std::string first_letter(const std::string& text) { return text.substr(0, 1); }

}  // namespace

zf_code_frame::zf_code_frame() : code_dialog("zf_code_frame", kFrameTab, 640, 370) { declare_controls(); }

void zf_code_frame::declare_controls() {
  add_state_edit(kStructuralCode, "Structural Code", 0, 0, -1, true);
  add_state_edit(kEarthquakeCode, "Earthquake Code", 0, 1, -1, true);
  add_small_button(kEarthquakeButton, "S", 0, 1);
  add_row(TControlKind::ComboBox, kSystem, "System", 0, 2);
  add_row(TControlKind::ComboBox, kWind, "Wind Speed (m/s)", 0, 3, kWindLabel);
  add_small_button(kWindCalculator, "C", 0, 3);
  add_row(TControlKind::ComboBox, kVerticalLoad, "Vertical Load", 0, 4);
  add_row(TControlKind::ComboBox, kSupportType, "Support Type", 0, 5);
  add_row(TControlKind::ComboBox, kFloorType, "Floor Type", 0, 6);
  add_row(TControlKind::ComboBox, kModel, "Current Model", 0, 7);
  add_state_edit(kColour, "Colour", 0, 8, -1, true);
  add_small_button(kColourButton, "S", 0, 8);
  add_state_edit(kWallHeight, "Wall Height", 1, 0);
  add_state_edit(kBaseLevel, "Base Level", 1, 1);
  add_state_edit(kTrussSpan, "Truss Span", 1, 2, 1059);
  add_state_edit(kRoofPitch, "Roof Pitch", 1, 3, 1060);
  add_state_edit(kJoistSpan, "Joist Span", 1, 4, 1061);
  add_state_edit(kSnow, "Snow (kpa)", 1, 5, kSnowLabel);
  add_state_edit(kExternalMass, "External Wall Mass (kPa)", 1, 6, kExternalMassLabel);
  add_small_button(kExternalCalculator, "C", 1, 6);
  add_state_edit(kInternalMass, "Internal Wall Mass (kPa)", 1, 7, kInternalMassLabel);
  add_small_button(kInternalCalculator, "C", 1, 7);
  add_button(kRunFset, "Run FSET", 12, 100);
  add_button(kOk, "Code Frame", 420, 100);
  add_button(kCancel, "Cancel", 528, 100);

  for (auto [id, member] : {std::pair{kStructuralCode, &structural_code},
                            {kEarthquakeCode, &earthquake_code},
                            {kWallHeight, &wall_height},
                            {kBaseLevel, &base_level},
                            {kColour, &colour},
                            {kTrussSpan, &truss_span},
                            {kRoofPitch, &roof_pitch},
                            {kJoistSpan, &joist_span},
                            {kSnow, &snow},
                            {kExternalMass, &external_mass},
                            {kInternalMass, &internal_mass}})
    bind_text(id, *member);
  for (auto [id, member] : {std::pair{kSystem, &system},
                            {kWind, &wind},
                            {kVerticalLoad, &vertical_load},
                            {kSupportType, &support_type},
                            {kFloorType, &floor_type},
                            {kModel, &model}})
    bind_selected_string(id, *member);

  for (int id : {kTrussSpan, kRoofPitch, kJoistSpan, kWallHeight, kBaseLevel, kExternalMass, kInternalMass})
    on_user(id, notification::text_changed, [this, id] { edit_state(id).show_white_blue(); });
  on_action(kSystem, notification::selection_changed, [this] {
    wind_listed();
    fill_lists();
  });
  // Each list is made again as it opens (a system file added meanwhile shows); the fields keep their texts.
  for (int id : {kSystem, kWind, kVerticalLoad, kSupportType, kFloorType, kModel})
    on_action(id, notification::drop_down, [this] { fill_lists(); });
  on_action(kWind, notification::selection_changed, [this] {
    set_labels();
    control(kOk).SetFocus();
  });
  on_user(kModel, notification::selection_changed, [this] {
    const std::string before = model;
    UpdateData(true);
    if (model != before) model_changed_ = true;
    show_values();
  });
  on_user(kWindCalculator, notification::clicked, [this] {
    invoke("c:qcw");
    control(kOk).SetFocus();
  });
  on_action(kExternalCalculator, notification::clicked, [this] { take_dead_load(kExternalMass, external_mass); });
  on_action(kInternalCalculator, notification::clicked, [this] { take_dead_load(kInternalMass, internal_mass); });
  on_action(kColourButton, notification::clicked, [this] {
    if (choose_colour(colour)) edit_state(kColour).show_grey_blue();
    control(kOk).SetFocus();
  });
  on_action(kRunFset, notification::clicked, [this] { run_fset(); });
}

void zf_code_frame::prepare(const sds_name selection, bool defaults) {
  set_selection(selection);
  defaults_ = defaults;
}

bool zf_code_frame::OnInitDialog() {
  SetCaption(get_dialog_title());
  model_changed_ = false;
  read_units();
  load_defaults();
  if (has_selection()) load_picked();
  fill_members();
  settings_record earthquake = load_settings_record(pr::kEarthquake, pr::kDefaultEarthquake, any_record);
  earthquake_code = dialog_fields::field_text(earthquake.text, pr::earthquake::kDesignCode, "the wall's record");
  set_labels();
  if (!metric()) show_in_drawing_units();
  if (defaults_) {
    control(kTabs).SetEnabled(false);
    control(kModel).SetEnabled(false);
  }
  set_tool_tips({
      {kStructuralCode,
       "This is the current design code. To select a different\ncode press the button to the left of this field."},
      {kSystem,
       "To change the system, make the change here. On changing the system defaults will be restored. Thus settings "
       "the correct widths and clearances etc. The system can be changed when the frames are codes at a later stage "
       "if desired."},
      {kWind,
       "Change the design wind speed as required. To add to the list please contact your systems administrator."},
      {kVerticalLoad,
       "Change the imposed roof load, this will be\nused to calculate the imposed loads.\nWhere roof trusses are found "
       "then the\nroof truss loads will be used only."},
      {kSupportType,
       "Change the wall loading support type here.\nFor walls with point vertical loads select 'Load Bearing'\nFor "
       "walls with distributed vertical loads select 'Structural'\nFor walls with no vertical loads select 'Non Load "
       "Bearing'"},
      {kFloorType,
       "Change the correct floor type connecting to this wall.  This will determine the correct holddown type "
       "required."},
      {kModel, "Select the desired model here. For no model set to 'Default'."},
      {kWallHeight,
       "This is the height of the wall frame.\nTo change the finishing height or to\nrake the frame use the'PLI' "
       "command\nafter coding the wall frame."},
      {kBaseLevel,
       "This is the Relative Level or Datun of the bottom plate. This value is vital for engineering to be correct. "
       "Associated trusses and floor systems should also have the RL correct."},
      {kTrussSpan,
       "This is the span of the truss landing on the top plate. If trusses are present in the drawing then this "
       "value should be zero. If this value is not zero then roof truss loads will be ignored."},
      {kJoistSpan,
       "This is the span of the floor landing on the top plate. If floors are present in the drawing then this value "
       "should be zero. If this value is not zero then floor loads will be ignored."},
      {kColour,
       "This is the colour the frame will be drawn in.\nTo change the colour press the button at the left\nof this "
       "field. To set to default select 'By Layer'."},
      {kRoofPitch,
       "This is the design roof pitch of the job. This field is\nonly used is a manual truss span has been used.\nIts "
       "purpose is to calculate the overall roof height."},
      {kSnow,
       "This is the snow load imposed on the top plate.\nIf trusses are present in the drawing then this value\nshould "
       "be zero. If this value is not zero then roof\ntruss loads will be ignored."},
      {kExternalMass,
       "This is the weight of mass of cladding on external wall\nframes. This value is used for engineering "
       "calculations."},
      {kInternalMass,
       "This is the weight of mass of cladding on internal wall\nframes. This value is used for engineering "
       "calculations."},
      {kRunFset, "Pressing this button will take you to the 'PTF' selttings."},
      {kCancel, "Pressing this button will close this dialog box with no changes saved."},
      {kOk, "Pressing this button will proceed to code the selected frames."},
      {kWindCalculator, "Pressing this button will take you to the wind speed calculator."},
      {kColourButton,
       "Pressing this button will show the colour wheel.\nTo change the colour press the button at the left\nof this "
       "field. To set to default select 'By Layer'."},
      {kExternalCalculator,
       "Pressing this button will show the dead load calculator.\nYou may type the required value in the field to "
       "the right."},
      {kInternalCalculator,
       "Pressing this button will show the dead load calculator.\nYou may type the required value in the field to "
       "the right."},
      {kTabs, "This will toggle between the 'Code Frame'\nand the 'Code Beam' dialog box's"},
  });
  fill_lists();
  show_values();
  return true;
}

// Each of the three records from the drawing, the registry or the built-in text; the label
// says where "panel load" came from.
void zf_code_frame::load_defaults() {
  record_source source = record_source::defaults;
  trace = lookup_code_frame_record(pr::kTrace, source);
  code = lookup_code_frame_record(pr::kCode, source);
  load = lookup_code_frame_record(pr::kLoad, source);
  source_label_ = code_frame_source_label(source);
}

// The first picked entity with a "panel trace" lends it, and its "panel load" and "panel code"
// when it has a load; its records are taken as they stand.
void zf_code_frame::load_picked() {
  long count = 0;
  if (sds_sslength(selection(), &count) != RTNORM) return;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    // The picked wall's records by the one rule: one given twice or empty is refused naming the
    // wall, never shown (and saved back) as its first copy.
    if (sds_ssname(selection(), i, ent) != RTNORM) continue;
    const std::string wall = describe_entity(ent, "the wall");
    const kept_record own_trace = read_kept_record(ent, pr::kTrace, wall, record_need::optional);
    if (!own_trace.present) continue;
    trace = own_trace.text;
    if (const kept_record own_load = read_kept_record(ent, pr::kLoad, wall, record_need::optional); own_load.present) {
      load = own_load.text;
      if (const kept_record own_code = read_kept_record(ent, pr::kCode, wall, record_need::optional); own_code.present)
        code = own_code.text;
      source_label_ = code_frame_source_label(record_source::entity);
    }
    return;
  }
}

void zf_code_frame::fill_members() {
  system = dialog_fields::field_text(trace, pr::trace::kSystem, "the wall's record");
  model = model_name(system, dialog_fields::field_text(trace, pr::trace::kModel, "the wall's record"));
  base_level = dialog_fields::field_text(code, pr::code::kFloorLevel, "the wall's record");
  wall_height = dialog_fields::field_text(code, pr::code::kStartHeight, "the wall's record");
  floor_type = name_of(kFloorTypes, dialog_fields::field_text(code, pr::code::kFloorType, "the wall's record"));
  colour = dialog_fields::field_text(code, pr::code::kColour, "the wall's record");
  vertical_load = dialog_fields::field_text(load, pr::load::kVerticalLoad, "the wall's record");
  wind = dialog_fields::field_text(load, pr::load::kWind, "the wall's record");
  snow = reformat_number(dialog_fields::field_text(load, pr::load::kSnow, "the wall's record"), 2, 3);
  const std::string roof = dialog_fields::field_text(load, pr::load::kLoadGroup, "the wall's record");
  // The load group holds the span, rise and pitch alone until the imposed load update writes its
  // loads and the joist span after them.
  const kept_record group = roof.empty() ? kept_record{} : kept_record_of(roof, "panel load", "the wall's load group");
  truss_span = reformat_number(group.trailing_field(0), 2, 0);
  roof_pitch = reformat_number(group.trailing_field(2), 2, 3);
  joist_span = reformat_number(group.trailing_field(9), 2, 0);
  support_type = name_of(kSupportTypes, dialog_fields::field_text(load, pr::load::kSupportType, "the wall's record"));
  external_mass = dialog_fields::field_text(load, pr::load::kExternalMass, "the wall's record");
  internal_mass = dialog_fields::field_text(load, pr::load::kInternalMass, "the wall's record");
  structural_code =
      dialog_fields::field_text(find_roof_loading_set(vertical_load, false).record, 0, "the wall's record");
}

// A value that is no number is shown (and kept) as it stands, for the user to mend, never
// converted from its leading digits.
void zf_code_frame::show_in_drawing_units() {
  double v = 0;
  for (std::string* length : {&wall_height, &base_level, &truss_span, &joist_span})
    if (read_number_text(*length, v) == number_reading::number) *length = format_real(v * factor_, lunits_, luprec_);
  wind = wind_text_to_imperial(wind, lunits_);
  for (std::string* pressure : {&snow, &external_mass, &internal_mass})
    if (read_number_text(*pressure, v) == number_reading::number) *pressure = format_real(v * kPsfPerKpa, 2, 3);
}

void zf_code_frame::to_metric() {
  for (std::string* length : {&wall_height, &base_level, &truss_span, &joist_span})
    *length = imperial_text_to_metric(lunits_, *length, luprec_);
  wind = wind_text_to_metric(wind, lunits_);
  double v = 0;
  for (std::string* pressure : {&snow, &external_mass, &internal_mass})
    if (read_number_text(*pressure, v) == number_reading::number) *pressure = format_real(v / kPsfPerKpa, 2, 3);
}

void zf_code_frame::set_labels() {
  const bool speed = !wind.empty() && wind[0] == 'W';
  control(kWindLabel).SetCaption(!speed ? "Wind Load (AS4055)" : metric() ? "Wind Load (m/s)" : "Wind Load (mph)");
  if (defaults_) control(kOk).SetCaption("Save");
  if (!metric()) {
    control(kSnowLabel).SetCaption("Snow (psf)");
    control(kExternalMassLabel).SetCaption("External Wall Mass (psf)");
    control(kInternalMassLabel).SetCaption("Internal Wall Mass (psf)");
  }
  set_source_label(source_label_);
}

void zf_code_frame::fill_lists() {
  const std::vector<std::string> lines = wall_system_records(system);
  std::vector<std::string> winds = available_values(lines, "AVAILABLE_WIND");
  if (!metric())
    for (std::string& w : winds) w = wind_text_to_imperial(w, lunits_);
  std::vector<std::string> loads = available_values(lines, "AVAILABLE_LOAD");
  if (loads.empty()) loads = {"Sheet", "Tile"};
  fill_list(kSystem, list_systems(), system);
  fill_list(kWind, winds, wind);
  fill_list(kVerticalLoad, loads, vertical_load);
  fill_list(kSupportType, names_of(kSupportTypes), support_type);
  fill_list(kFloorType, names_of(kFloorTypes), floor_type);
  // The models of the system the dialog opened with.
  const std::string opened = dialog_fields::field_text(trace, pr::trace::kSystem, "the wall's record");
  fill_list(kModel, model_names(model_lines(opened == system ? lines : wall_system_records(opened))), model);
}

void zf_code_frame::take_dead_load(int id, std::string& mass) {
  double load = 0;
  if (ask_dead_load(load)) {
    mass = format_real(metric() ? load : load * kPsfPerKpa, 2, 3);
    edit_state(id).show_white_blue();
    sds_prompt("\nValue Transfered OK...\n");
  }
  control(kOk).SetFocus();
}

void zf_code_frame::run_fset() {
  zf_qset::show_page(0);
  sds_name layer;
  const kept_record options =
      layer_zero(layer) ? read_kept_record(layer, pr::kTrace, kLayerZeroEntity, record_need::optional) : kept_record{};
  if (options.present) {
    trace = options.text;
    system = dialog_fields::field_text(trace, pr::trace::kSystem, "the wall's record");
    fill_lists();
  }
}

// The class must be one of the system's list word for word: a class typed that the list does not
// hold leaves the list with no choice, and a blank class would be designed at 50 m/s.
bool zf_code_frame::wind_listed() {
  const std::string speed = wind_text_to_metric(wind, lunits_);
  const std::vector<std::string> lines = wall_system_records(system);
  const std::vector<std::string> known = available_values(lines, "AVAILABLE_WIND");
  if (!speed.empty() && std::find(known.begin(), known.end(), speed) != known.end()) return true;
  std::string path, listed;
  wall_system_path(system, path);
  for (const std::string& k : known) listed += " " + k;
  const bool has_list = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return dialog_fields::field_text(line, 0, "the wall's record") == "AVAILABLE_WIND";
  });
  // A drop-down list keeps no text it does not hold: a class typed that it lacks arrives blank.
  const std::string said =
      wind.empty() ? "No wind class of the list is chosen" : "The wind class \"" + wind + "\" is not one of the list";
  if (!has_list)
    sds_prompt(("\n" + path + " has no AVAILABLE_WIND record: no wind class can be chosen in it.\n").c_str());
  else
    sds_prompt(("\n" + said + ": " + path + " lists AVAILABLE_WIND" + listed + "...\n").c_str());
  sds_alert(has_list ? "Sorry...Wind Load Incorrect..."
                     : ("Sorry...Wind Load Incorrect: " + path + " has no AVAILABLE_WIND record...").c_str());
  return false;
}

void zf_code_frame::OnOK() {
  UpdateData(true);
  if (wind_listed()) EndDialog(kOk);
}

std::string zf_code_frame::build_load(const std::string& noggins) const {
  std::string text = load;
  const std::string roof = truss_span + " 0 " + roof_pitch + " 0 0 0 0 0 0 " + joist_span + " 0 0 0 0 0";
  const std::pair<int, std::string> fields[] = {
      {pr::load::kVerticalLoad, vertical_load},
      {pr::load::kSupportType, first_letter(support_type)},
      {pr::load::kWind, wind},
      {pr::load::kSnow, snow},
      {pr::load::kLoadGroup, roof},
      {pr::load::kStudSpacing, "600"},
      {pr::load::kStudLayout, "1"},
      {pr::load::kNominalStudSpacing, "900"},
      {pr::load::kNoggins, noggins},
      {pr::load::kExternalMass, external_mass},
      {pr::load::kInternalMass, internal_mass},
      {pr::load::kStudLock, "0"},
  };
  for (const auto& [field, value] : fields) set_record_field(text, value, field);
  return text;
}

// The drawing keeps the roof group; the user's default starts new drawings without one.
void zf_code_frame::store_load() const {
  if (!panel_record_is_valid(pr::kLoad, load)) {
    store_default_record(pr::kLoad, load);  // tells the user
    return;
  }
  sds_name layer;
  if (layer_zero(layer)) set_xdata_text(layer, pr::kLoad, load);
  std::string user = load;
  set_record_field(user, "0", pr::load::kLoadGroup);
  write_setting(pr::kRegistrySection, pr::kLoad, user);
}

void zf_code_frame::apply() {
  std::string service_holes, building_options;
  read_build_settings(system, service_holes, building_options);
  colour = frame_colour(colour, support_type);
  if (!metric()) to_metric();
  const std::string noggins = zf_update_noggin().compute_noggins(system, wall_height, first_letter(support_type));
  set_record_field(trace, system, pr::trace::kSystem);
  store_default_record(pr::kTrace, trace);
  const std::string new_code = build_panel_code(code, base_level, wall_height, floor_type, colour, service_holes);
  if (panel_record_is_valid(pr::kCode, new_code)) code = new_code;
  store_default_record(pr::kCode, new_code);
  load = build_load(noggins);
  store_load();
  if (defaults_) return;
  if (model_changed_)
    set_record_field(trace, model_code_of_name(model_lines(wall_system_records(system)), model), pr::trace::kModel);
  set_record_field(trace, building_options, pr::trace::kBuildOptions);
  code_picked_panels(selection(), {trace, code, load});
}

void zf_code_frame::code_picked(const sds_name selection) {
  auto dialog = gui::CreateForm<zf_code_frame>();
  dialog->prepare(selection, false);
  const int result = dialog->DoModal();
  if (result == kOk) return dialog->apply();
  const bool other = dialog->switch_to_other();
  dialog.reset();
  if (other) zf_code_beam::code_picked(selection);
}

void zf_code_frame::edit_defaults() {
  sds_redraw(nullptr, 1);
  auto dialog = gui::CreateForm<zf_code_frame>();
  dialog->prepare(nullptr, true);
  if (dialog->DoModal() == kOk) dialog->apply();
}

void zf_code_frame::code_last_entity() {
  zf_code_frame dialog;
  dialog.read_units();
  dialog.load_defaults();
  std::string service_holes, building_options;
  read_build_settings(dialog_fields::field_text(dialog.trace, pr::trace::kSystem, "the wall's record"), service_holes,
                      building_options);
  set_record_field(dialog.trace, building_options, pr::trace::kBuildOptions);
  set_record_field(dialog.code, service_holes, pr::code::kServiceHoles);
  ::code_last_entity({dialog.trace, dialog.code, dialog.load});
}
