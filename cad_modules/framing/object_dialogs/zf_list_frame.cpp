// The wall panel dialog: reading and showing the panel records, the designer's edits, the
// amendment of the confirmed panels and the panel commands of its menu and buttons.
#include "zf_list_frame.h"
#include "common/text/text_helpers.h"
#include "object_dialog_util.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/commands/zf_integrity.h"
#include "framing/commands/zf_labels.h"
#include "framing/commands/zf_lock_job.h"
#include "framing/commands/zf_reverse.h"
#include "framing/commands/zf_run_update.h"
#include "framing/commands/zf_snx_noggin.h"
#include "framing/dialogs/zf_code_frame.h"
#include "framing/layout/zf_stud_array.h"
#include "framing/object_dialogs/dialog_numbers.h"
#include "framing/regeneration/zf_update_noggin.h"
#include "framing/settings/panel_records.h"
#include "gui/Dialogs.h"
#include "record_fields.h"
#include "zf_list_frame1.h"
#include "zf_list_load.h"

using gui::TControlKind;

namespace {

constexpr const char* kTrace = "panel trace";
constexpr const char* kCode = "panel code";
constexpr const char* kLoad = "panel load";
constexpr int kUsageColours[] = {20, 60, 212};

constexpr int kMenuBar = 26, kTop = 72, kPitch = 30, kPanelRowHeight = 24;
constexpr int kLeftLabel = 16, kLeftBox = 176, kRightLabel = 400, kRightBox = 568, kPanelLabelWidth = 156,
              kPanelBoxWidth = 176;

int panel_row_top(int row) { return kTop + row * kPitch; }

std::string word_of(const std::string& code, const char* const (&codes)[3], const char* const (&names)[3]) {
  for (int i = 0; i < 3; ++i)
    if (code == codes[i]) return names[i];
  return code;
}

constexpr const char* kLocationCodes[] = {"E", "I", "M"};
constexpr const char* kLocationNames[] = {"External", "Internal", "Mixed"};
constexpr const char* kFloorCodes[] = {"C", "S", "T"};
constexpr const char* kFloorNames[] = {"Concrete", "Steel", "Timber"};
constexpr const char* kUsageCodes[] = {"L", "N", "S"};
constexpr const char* kUsageNames[] = {"Load Bearing", "Non Load Bearing", "Structural"};
constexpr const char* kSpacingNames[] = {"Single Absolute", "Single Even",           "Boxed Absolute",
                                         "Boxed Even",      "Back to Back Absolute", "Back to Back Even"};

std::string first_letter(const std::string& text) { return text.substr(0, 1); }

// The red line texts that mean "none".
std::string red_line_value(const std::string& text) {
  const std::string t = trim_text(text);
  if (t == "Not Redlined" || t.size() < 4 || t == "None" || t == "NONE" || t == "NA") return "X";
  return t;
}

// A plain decimal number, nothing after it.
bool whole_number_text(const std::string& text, double& out) {
  const std::string t = trim_text(text);
  if (t.empty()) return false;
  const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
  auto [at, error] = std::from_chars(begin, t.data() + t.size(), out, std::chars_format::fixed);
  return error == std::errc() && at == t.data() + t.size();
}

// The "Detailing Options" page is the frame materials dialog, opened on the same panels.
void open_detailing_options(const sds_name selection) { zf_list_frame1::run(selection); }

double distance_of(const std::string& text, int mode, bool& ok) {
  double value = 0;
  ok = sds_distof(trim_text(text).c_str(), mode, &value) == RTNORM;
  return value;
}

}  // namespace

// The designer's changes, converted to what the records hold; a field left out stays as each panel has it.
struct zf_list_frame::amendment {
  std::optional<std::string> usage, system, wind, vertical_load, maximum_length, actual_width, actual_spacing,
      floor_level, snow, raking_angle, start_height, finish_height, floor_type, spacing_kind, truss_span, joist_span,
      red_line, label, location, nominal_spacing, wall_mass, noggins;
  std::string spacing_flag = "1";
  bool auto_noggins = false;
  bool any() const {
    for (const auto* value :
         {&usage,          &system,          &wind,       &vertical_load, &maximum_length, &actual_width,
          &actual_spacing, &floor_level,     &snow,       &raking_angle,  &start_height,   &finish_height,
          &floor_type,     &spacing_kind,    &truss_span, &joist_span,    &red_line,       &label,
          &location,       &nominal_spacing, &wall_mass,  &noggins})
      if (value->has_value()) return true;
    return auto_noggins;
  }
};

zf_list_frame::zf_list_frame() : zf_object_dialog("zf_list_frame", 760, 560) {
  gui::TControl& menu = add_control(TControlKind::MainMenu, -1);
  gui::TControl& tools = add_control(TControlKind::MenuItem, -1, "Tools", &menu);
  const std::pair<int, const char*> tool_items[] = {
      {kShowRedline, "Show Redline"},       {kMenuCodeFrame, "Code Frame"}, {kLabelPanels, "Label Panels"},
      {kReverseFrame, "Reverse Frame"},     {kStudArray, "Stud Array"},     {kSpecialNoggin, "Special Noggin"},
      {kIntegrityCheck, "Integrity Check"}, {kViewLoads, "View Loads"},     {kLockJob, "Lock/Unlock Job"}};
  for (const auto& [id, caption] : tool_items) add_control(TControlKind::MenuItem, id, caption, &tools);
  gui::TControl& options = add_control(TControlKind::MenuItem, -1, "Options", &menu);
  add_control(TControlKind::MenuItem, kLockStuds, "Lock Stud Positions", &options);

  gui::TControl& tabs = add_control(TControlKind::TabControl, kTabs);
  tabs.SetBounds(8, kMenuBar + 6, 744, 28);
  tabs.AddItem("Layout Options");
  tabs.AddItem("Detailing Options");
  tabs.SetActivePageIndex(0);

  struct row {
    int id;
    const char* caption;
    int label_id;
    TControlKind kind;
    bool read_only;
  };
  const row left[] = {{kSystem, "System", -1, TControlKind::ComboBox, false},
                      {kWind, "Wind (AS 4055)", kWindLabel, TControlKind::ComboBox, false},
                      {kLabel, "Label", -1, TControlKind::Edit, false},
                      {kDraftingWidth, "Frame Drafting Width", -1, TControlKind::Edit, true},
                      {kActualWidth, "Frame Actual Width", -1, TControlKind::Edit, false},
                      {kStartHeight, "Starting Height", -1, TControlKind::Edit, false},
                      {kFinishHeight, "Finishing Height", -1, TControlKind::Edit, false},
                      {kRakingAngle, "Raking Angle (deg)", -1, TControlKind::Edit, false},
                      {kActualSpacing, "Actual Stud Spacing", -1, TControlKind::Edit, false},
                      {kNominalSpacing, "Nominal Stud Spacing", -1, TControlKind::Edit, false},
                      {kSnow, "Snow Load (kPa)", kSnowLabel, TControlKind::Edit, false},
                      {kFloorType, "Floor Type", -1, TControlKind::ComboBox, false},
                      {kSpacingKind, "Stud Spacing", -1, TControlKind::ComboBox, false}};
  const row right[] = {{kVerticalLoad, "Vertical Load", -1, TControlKind::ComboBox, false},
                       {kUsage, "Usage Type", -1, TControlKind::ComboBox, false},
                       {kLocation, "Location", -1, TControlKind::ComboBox, false},
                       {kPanelLength, "Panel Length", -1, TControlKind::Edit, true},
                       {kMaximumLength, "Maximum Panel Length", -1, TControlKind::Edit, false},
                       {kFloorLevel, "Floor Level RL", -1, TControlKind::Edit, false},
                       {kTrussSpan, "Truss Span (m/m)", kTrussSpanLabel, TControlKind::Edit, false},
                       {kJoistSpan, "Joist Span (m/m)", kJoistSpanLabel, TControlKind::Edit, false},
                       {kWallMass, "Wall Mass (kPa)", kWallMassLabel, TControlKind::Edit, false},
                       {kRedLine, "Red Line Text", -1, TControlKind::Edit, false}};
  auto place_row = [this](const row& r, int top, int label_x, int box_x, int box_w) {
    add_label(r.caption, label_x, top + 3, kPanelLabelWidth, 18, r.label_id);
    if (r.kind == TControlKind::ComboBox) {
      add_field(TControlKind::ComboBox, r.id, box_x, top, box_w, kPanelRowHeight)
          .SetComboStyle(gui::TComboStyle::csDropDown);
    } else {
      add_state_edit(r.id, box_x, top, box_w, kPanelRowHeight, r.read_only);
    }
  };
  for (int i = 0; i < 13; ++i) {
    const row& r = left[i];
    if (r.id == kLabel) {
      add_label(r.caption, kLeftLabel, panel_row_top(i) + 3, kPanelLabelWidth, 18);
      add_state_edit(kLabel, kLeftBox, panel_row_top(i), 84, kPanelRowHeight);
      add_state_edit(kWallNumber, kLeftBox + 92, panel_row_top(i), kPanelBoxWidth - 92, kPanelRowHeight, true);
      continue;
    }
    place_row(r, panel_row_top(i), kLeftLabel, kLeftBox, kPanelBoxWidth);
  }
  for (int i = 0; i < 10; ++i) {
    const int width = right[i].id == kWallMass ? kPanelBoxWidth - 34 : kPanelBoxWidth;
    place_row(right[i], panel_row_top(i), kRightLabel, kRightBox, width);
  }
  add_button(kCalculate, "C", kRightBox + kPanelBoxWidth - 28, panel_row_top(8), 28, kPanelRowHeight);
  add_label("Wall Panel Loads Current", kRightLabel, panel_row_top(10) + 3, kRightBox + kPanelBoxWidth - kRightLabel,
            18, kLoadStatus)
      .SetAlignment(gui::TAlignment::taRightJustify);
  add_label("Noggin Heights", kLeftLabel, panel_row_top(13) + 3, kPanelLabelWidth, 18);
  add_state_edit(kNoggins, kLeftBox, panel_row_top(13), kRightBox + kPanelBoxWidth - kLeftBox - 136, kPanelRowHeight);
  add_button(kIgnoreNoggins, "Press to Ignore", kRightBox + kPanelBoxWidth - 128, panel_row_top(13), 128,
             kPanelRowHeight);

  const int buttons = panel_row_top(14) + 14;
  add_button(kOk, "Change", 16, buttons, 110);
  add_button(kCancel, "Cancel", 136, buttons, 110);
  add_button(kCodeFrame, "Code Frame", 400, buttons, 110);
  add_button(kUpdateAll, "Update All", 520, buttons, 110);
  add_button(kReverse, "Reverse", 640, buttons, 104);

  const std::pair<int, std::string*> texts[] = {{kSystem, &system},
                                                {kWind, &wind},
                                                {kLabel, &label},
                                                {kWallNumber, &wall_number},
                                                {kDraftingWidth, &drafting_width},
                                                {kActualWidth, &actual_width},
                                                {kStartHeight, &start_height},
                                                {kFinishHeight, &finish_height},
                                                {kRakingAngle, &raking_angle},
                                                {kActualSpacing, &actual_spacing},
                                                {kNominalSpacing, &nominal_spacing},
                                                {kSnow, &snow},
                                                {kFloorType, &floor_type},
                                                {kSpacingKind, &spacing_kind},
                                                {kNoggins, &noggins},
                                                {kVerticalLoad, &vertical_load},
                                                {kUsage, &usage},
                                                {kLocation, &location},
                                                {kPanelLength, &panel_length},
                                                {kMaximumLength, &maximum_length},
                                                {kFloorLevel, &floor_level},
                                                {kTrussSpan, &truss_span},
                                                {kJoistSpan, &joist_span},
                                                {kWallMass, &wall_mass},
                                                {kRedLine, &red_line},
                                                {kLoadStatus, &load_status}};
  for (const auto& [id, text] : texts) bind_text(id, *text);
  wire_editing();
}

void zf_list_frame::run(const sds_name selection) { run_with_follow_up<zf_list_frame>(selection); }

// ---- opening

bool zf_list_frame::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  read_units();
  SetCaption(get_dialog_title());
  read_first_panel();
  flag_differing_panels();
  enable_load_boxes();
  if (lunits_ != 2) values_to_display_units();
  show_load_status();
  set_unit_labels();
  add_tooltips();
  show_stud_lock();
  show_values();
  remember_opening_texts();
  return true;
}

void zf_list_frame::read_first_panel() {
  sds_name first;
  if (!entity(0, first)) return;
  panel_length = format_real(get_member_length(first) / factor_, 2, 0);
  first_trace_ = entity_record(first, kTrace);
  // The panel being shown is marked at the middle of its start edge.
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(first, c1, c2, c3, c4) == RTNORM) {
    const sds_point middle = {(c1[0] + c2[0]) / 2, (c1[1] + c2[1]) / 2, (c1[2] + c2[2]) / 2};
    mark_point(middle, 3);
  }
  first_code_ = entity_record(first, kCode);
  first_load_ = entity_record(first, kLoad);
  system = dialog_numbers::field_text(first_trace_, 0, "the wall's record");
  drafting_width = dialog_numbers::field_text(first_trace_, 2, "the wall's record");
  actual_width = dialog_numbers::field_text(first_trace_, 3, "the wall's record");
  maximum_length = dialog_numbers::field_text(first_trace_, 4, "the wall's record");

  floor_level = dialog_numbers::field_text(first_code_, 0, "the wall's record");
  start_height = dialog_numbers::field_text(first_code_, 1, "the wall's record");
  finish_height = dialog_numbers::field_text(first_code_, 2, "the wall's record");
  raking_angle = dialog_numbers::field_text(first_code_, 4, "the wall's record");
  label = dialog_numbers::field_text(first_code_, 5, "the wall's record");
  wall_number = dialog_numbers::field_text(first_code_, 6, "the wall's record");
  location = word_of(dialog_numbers::field_text(first_code_, 7, "the wall's record"), kLocationCodes, kLocationNames);
  floor_type = word_of(dialog_numbers::field_text(first_code_, 8, "the wall's record"), kFloorCodes, kFloorNames);
  red_line = dialog_numbers::field_text(first_code_, 14, "the wall's record");
  if (red_line.size() < 2) red_line = "Not Redlined";

  // A damaged load record (no "EOL" in its place) is shown as far as it goes, for the user to see
  // what to mend: the dialog never writes it back ("Error in Panel Loading Data").
  const bool whole_load = dialog_numbers::field_is(first_load_, 14, "EOL");
  const kept_record load_record =
      trimmed(first_load_).empty() ? kept_record{} : kept_record_of(first_load_, kLoad, "the wall");
  const auto load_field = [&](int n) {
    return whole_load ? load_record.field(n, "field " + std::to_string(n)) : load_record.trailing_field(n);
  };
  vertical_load = load_field(0);
  usage = word_of(load_field(1), kUsageCodes, kUsageNames);
  wind = load_field(2);
  snow = load_field(3);
  const std::string spans = load_field(4);
  // The load group holds the spans alone until the imposed load update writes its loads and the
  // joist span after them.
  const kept_record group =
      trimmed(spans).empty() ? kept_record{} : kept_record_of(spans, "panel load", "the wall's load group");
  truss_span = group.trailing_field(0);
  joist_span = group.trailing_field(9);
  actual_spacing = load_field(6);
  spacing_kind = spacing_kind_name(load_field(7));
  nominal_spacing = load_field(8);
  noggins = load_field(9);
  wall_mass = load_field(location == "External" ? 11 : 12);
}

void zf_list_frame::flag_differing_panels() {
  const long count = entity_count();
  if (count < 2) return;
  sds_name first;
  if (!entity(0, first)) return;
  const double first_length = get_member_length(first);
  const std::string first_spans = dialog_numbers::field_text(first_load_, 4, "the wall's record");
  for (long i = 1; i < count; ++i) {
    sds_name ent;
    if (!entity(i, ent) || !has_xdata(ent, kTrace)) continue;
    const std::string trace = entity_record(ent, kTrace), code = entity_record(ent, kCode),
                      load = entity_record(ent, kLoad);
    auto differs = [](const std::string& a, const std::string& b, int field) {
      return dialog_numbers::field_text(a, field, "the wall's record") !=
             dialog_numbers::field_text(b, field, "the wall's record");
    };
    // Read-only boxes keep their grey ground.
    if (differs(trace, first_trace_, 2)) edit_state(kDraftingWidth).set_text_colour(pink_red());
    if (differs(trace, first_trace_, 3)) show_white_pink(edit_state(kActualWidth));
    if (differs(trace, first_trace_, 4)) show_white_pink(edit_state(kMaximumLength));
    if (get_member_length(ent) != first_length) edit_state(kPanelLength).set_text_colour(pink_red());
    const std::pair<int, int> code_boxes[] = {{0, kFloorLevel},  {1, kStartHeight}, {2, kFinishHeight},
                                              {4, kRakingAngle}, {5, kLabel},       {6, kWallNumber},
                                              {14, kRedLine}};
    for (const auto& [field, id] : code_boxes)
      if (differs(code, first_code_, field)) {
        if (id == kWallNumber)
          edit_state(id).set_text_colour(pink_red());
        else
          show_white_pink(edit_state(id));
      }
    const std::pair<int, int> load_boxes[] = {{3, kSnow},          {4, kTrussSpan},      {5, kJoistSpan},
                                              {6, kActualSpacing}, {8, kNominalSpacing}, {9, kNoggins}};
    for (const auto& [field, id] : load_boxes)
      if (differs(load, first_load_, field)) show_white_pink(edit_state(id));
    const int mass_field = dialog_numbers::field_text(code, 7, "the wall's record") == "E" ? 11 : 12;
    if (differs(load, first_load_, mass_field)) show_white_pink(edit_state(kWallMass));
  }
}

void zf_list_frame::enable_load_boxes() {
  const bool enable = vertical_load.empty() || vertical_load[0] != 'A';
  for (int id : {kWind, kSnow, kTrussSpan, kJoistSpan, kActualSpacing, kNominalSpacing}) control(id).SetEnabled(enable);
}

void zf_list_frame::values_to_display_units() {
  for (std::string* length : {&drafting_width, &actual_width, &start_height, &finish_height, &panel_length,
                              &maximum_length, &floor_level, &actual_spacing, &nominal_spacing})
    *length = shown_length(*length);
  snow = dialog_numbers::shown_times(snow, kKpaToPsf, 2, 3);
  wall_mass = dialog_numbers::shown_times(wall_mass, kKpaToPsf, 2, 3);
  const std::string u = upper(noggins);
  if (!(u.rfind("N", 0) == 0 || u.rfind("A", 0) == 0)) {
    std::string shown;
    for (const std::string& height : text_words(noggins)) shown += (shown.empty() ? "" : " ") + shown_length(height);
    noggins = shown.empty() ? "None" : shown;
  }
  wind = wind_text_to_imperial(wind, lunits_);
  for (std::string* span : {&truss_span, &joist_span})
    if (!span->empty()) *span = dialog_numbers::shown_times(*span, factor_ / kFeetPerMetre, lunits_, luprec_);
}

void zf_list_frame::show_load_status() {
  // The job's record by the one rule: one given twice is refused naming the layer.
  const kept_record status = read_layer_zero_record("panel Status");
  load_status = status.present && status.field(1, "loads current") == "1" ? "Wall Panel Loads Current"
                                                                          : "Wall Panel Loads Not Current";
}

void zf_list_frame::set_wind_label() {
  const bool speed = !wind.empty() && wind[0] == 'W';
  control(kWindLabel).SetCaption(!speed ? "Wind (AS4055)" : lunits_ == 2 ? "Wind (m/s)" : "Wind (mph)");
}

void zf_list_frame::set_unit_labels() {
  set_wind_label();
  if (lunits_ == 2) return;
  control(kSnowLabel).SetCaption("Snow Load (psf)");
  control(kWallMassLabel).SetCaption("Wall Mass (psf)");
  control(kTrussSpanLabel).SetCaption("Truss Span (ft/ft)");
  control(kJoistSpanLabel).SetCaption("Joist Span (ft/ft)");
}

void zf_list_frame::add_tooltips() {
  const std::pair<int, const char*> tips[] = {
      {kReverse, "Pressing this button will reverse the viewing direction of the selected wall panels"},
      {kOk, "Pressing this button will update changes to all selected walls."},
      {kCancel, "Pressing this button will close this dialog box with no changes saved."},
      {kUpdateAll,
       "Pressing this button will update all engineering matters. Recalculate loads, opening heads and rebuild "
       "studs."},
      {kSystem,
       "To change the system, make the change here.\nChanging the system will not change the width\nof the wall "
       "panels already drawn."},
      {kWind,
       "Change the design wind speed as required. To add to the list please contact your systems administrator."},
      {kFloorType,
       "Change the correct floor type connecting to this wall.  This will determine the correct holddown type "
       "required."},
      {kSpacingKind,
       "Change the type of stud spacing required. This will override default system settings. To reset back to "
       "default set to 'Auto'."},
      {kVerticalLoad,
       "Change the imposed roof load, this will be\nused to calculate the imposed loads.\nWhere roof trusses are "
       "found then the\nroof truss loads will be used only."},
      {kUsage,
       "Change the wall loading support type here.\nFor walls with point vertical loads select 'Load "
       "Bearing'\nFor walls with distributed vertical loads select 'Structural'\nFor walls with no vertical loads "
       "select 'Non Load Bearing'"},
      {kLocation,
       "Change the wall location here.\nThis setting is used to calculate the horizontal wind\npressures against "
       "the walls. Where the wall is an\ninternal wall only internal wind pressure shall be used."},
      {kDraftingWidth,
       "This is the width of the wall as drawn on the layout.\nIf you wish to change this value it is too late!"},
      {kActualWidth,
       "This is the actual width of the wall. This figure is\nused to calculate any clearances required."},
      {kStartHeight,
       "This is the height at the starting end of the wall.\nThe starting end is the left hand end when\nviewed "
       "from the side the label is on."},
      {kFinishHeight,
       "This is the height at the finishing end of the wall.\nThe finishing end is the right hand end "
       "when\nviewed from the side the label is on."},
      {kRakingAngle,
       "This is the raking angle of the top plate.\nIf negitive the top plate rakes upwards.\nIf positive the top "
       "plate rakes downwards."},
      {kActualSpacing,
       "This is the maximum distance that the studs will be spaced.\nChanging this value will override the "
       "engineering."},
      {kNominalSpacing,
       "This is the absolute maximum distance the studs can be spaced.\nThis value is used to determine the "
       "quantity if jamb studs required."},
      {kSnow,
       "This is the snow load imposed on the top plate.\nIf trusses are present in the drawing then this "
       "value\nshould be zero. If this value is not zero then roof\ntruss loads will be ignored."},
      {kLabel, "This is the prefix to the wall label.\nPlease limit this to 3 characters only."},
      {kWallNumber, "This is the actual wall number. To change this value please use the 'PLI' command."},
      {kMaximumLength,
       "This is the maximum length of the wall that is allowed. This is informative only and does not generate "
       "an error. Frames over this length will generate a warning."},
      {kFloorLevel,
       "This is the Relative Level or Datun of the bottom plate. This value is vital for engineering to be "
       "correct. Associated trusses and floor systems should also have the RL correct."},
      {kPanelLength, "This is the actual length of the wall as drawn on the layout."},
      {kTrussSpan,
       "This is the span of the truss landing on the top plate. If trusses are present in the drawing then this "
       "value should be zero. If this value is not zero then roof truss loads will be ignored."},
      {kJoistSpan,
       "This is the span of the floor landing on the top plate. If floors are present in the drawing then this "
       "value should be zero. If this value is not zero then floor loads will be ignored."},
      {kWallMass, "This is the load imposed by the cladding on the wall."},
      {kRedLine,
       "This text will be written across a detailed panel. This text must contain more that four characters."},
      {kNoggins,
       "This is the height or location of the noggins relative to the bottom plate. To add additional noggins "
       "leave a space between each values. To allow software to use default values set to 'Auto'."},
      {kCalculate, "To calculate cladding loads press this button."},
      {kCodeFrame, "Pressing this button will take you to the simplified 'Code Frame' dialog box"},
      {kIgnoreNoggins, "Pressing this button will prevent noggins from being updated."}};
  for (const auto& [id, text] : tips) set_tool_tip(id, text);
}

void zf_list_frame::show_stud_lock() {
  stud_lock = "0";
  if (const kept_record stored = read_layer_zero_record("stud lock"); stored.present) stud_lock = stored.text;
  control(kLockStuds).SetChecked(stud_lock == "1");
}

// ---- stud spacing kinds and wall system files

std::string zf_list_frame::spacing_kind_name(const std::string& code) {
  if (code.size() == 1 && code[0] >= '0' && code[0] <= '5') return kSpacingNames[code[0] - '0'];
  return code;
}

std::string zf_list_frame::spacing_kind_code(const std::string& name) {
  if (name == "Auto") return "1";
  for (int i = 1; i < 6; ++i)
    if (name == kSpacingNames[i]) return std::to_string(i);
  return "0";
}

std::vector<std::string> zf_list_frame::read_available(const std::string& system, const std::string& keyword) {
  std::vector<std::string> entries;
  for (const std::string& line : wall_system_lines(system)) {
    if (dialog_numbers::field_text(line, 0, "the wall's record") != keyword) continue;
    for (int field = 1; field < record_field_count(line); ++field) {
      const std::string entry = dialog_numbers::field_text(line, field, "the wall's record");
      if (entry.size() < 2) break;
      entries.push_back(entry);
    }
    break;
  }
  return entries;
}

// ---- editing

void zf_list_frame::wire_editing() {
  for (int id : {kSystem, kWind, kVerticalLoad, kUsage, kLocation, kFloorType, kSpacingKind})
    on_user(id, notification::drop_down, [this, id] { fill_list(id); });
  on_action(kVerticalLoad, notification::selection_changed, [this] { enable_load_boxes(); });
  on_action(kWind, notification::selection_changed, [this] { set_wind_label(); });
  on_action(kSpacingKind, notification::selection_changed, [this] {
    if (control(kSpacingKind).ItemIndex() < 0) return;  // typing is no choice
    if (spacing_kind == "Auto") {
      actual_spacing = nominal_spacing = "0";
      mark_changed(kActualSpacing);
      mark_changed(kNominalSpacing);
    }
    edit_state(kActualSpacing).show_white_red();
    edit_state(kNominalSpacing).show_white_red();
  });
  // Only a usage the designer actually changed sends the panels to the automatic noggin update.
  on_action(kUsage, notification::selection_changed, [this] {
    if (control(kUsage).ItemIndex() >= 0 && usage != opening_text(kUsage)) set_noggins_auto();
  });
  for (int id : {kTrussSpan, kJoistSpan, kWallMass})
    on_user(id, notification::text_changed, [this] {
      load_status = "Wall Panel Loads Not Current";
      control(kLoadStatus).SetCaption(load_status);
    });
  on_action(kActualSpacing, notification::text_changed, [this] { on_spacing_edit(kActualSpacing, kNominalSpacing); });
  on_action(kNominalSpacing, notification::text_changed, [this] { on_spacing_edit(kNominalSpacing, kActualSpacing); });
  for (int id : {kStartHeight, kRakingAngle, kFinishHeight})
    on_action(id, notification::text_changed, [this, id] { on_height_edit(id); });
  on_user(kCalculate, notification::clicked, [this] { calculate_cladding_load(); });
  on_user(kIgnoreNoggins, notification::clicked, [this] { toggle_noggin_ignore(); });

  on_user(kShowRedline, notification::clicked, [this] { end_for([] { show_redline(); }); });
  auto code_frame = [this] { end_for([this] { zf_code_frame::code_picked(selection()); }); };
  on_user(kCodeFrame, notification::clicked, code_frame);
  on_user(kMenuCodeFrame, notification::clicked, code_frame);
  on_user(kLabelPanels, notification::clicked, [this] { end_for([] { zf_labels().label_panels(1); }); });
  auto reverse = [this] { end_for([this] { zf_reverse().reverse_panels(selection()); }, false); };
  on_user(kReverse, notification::clicked, reverse);
  on_user(kReverseFrame, notification::clicked, reverse);
  on_user(kStudArray, notification::clicked, [this] { end_for([] { zf_stud_array().insert_studs(); }); });
  on_user(kSpecialNoggin, notification::clicked, [this] { end_for([] { zf_special_noggin::show_dialog(); }); });
  on_user(kIntegrityCheck, notification::clicked, [this] { end_for([] { zf_integrity().run_checks(); }); });
  on_user(kUpdateAll, notification::clicked, [this] { end_for([] { zf_run_update().update_all_panels(); }); });
  on_user(kLockJob, notification::clicked, [] { zf_lock_job().toggle_lock(); });
  on_user(kViewLoads, notification::clicked, [this] { view_loads(); });
  on_user(kLockStuds, notification::clicked, [this] { toggle_stud_lock(); });
  // The other page ends this dialog without saving and opens on the same panels.
  on_user(kTabs, notification::selection_changed, [this] {
    // Its own tab chosen again before the dialog has closed takes the other page back.
    if (control(kTabs).ActivePageIndex() != 1) return set_follow_up(nullptr);
    const long* picked = selection();
    sds_name pick = {picked[0], picked[1]};
    close_for([pick] { open_detailing_options(pick); }, false);
  });
}

void zf_list_frame::fill_list(int id) {
  std::vector<std::string> entries;
  switch (id) {
    case kSystem: list_files_with_extension(get_library_path(), "wal", entries); break;
    case kVerticalLoad:
      entries = read_available(control(kSystem).Text(), "AVAILABLE_LOAD");
      if (entries.empty()) entries = {"Tile", "Sheet"};
      break;
    case kWind:
      for (const std::string& w : read_available(control(kSystem).Text(), "AVAILABLE_WIND"))
        entries.push_back(wind_text_to_imperial(w, lunits_));
      break;
    case kUsage: entries.assign(std::begin(kUsageNames), std::end(kUsageNames)); break;
    case kLocation: entries.assign(std::begin(kLocationNames), std::end(kLocationNames)); break;
    case kFloorType: entries = {"Concrete", "Timber", "Steel"}; break;
    case kSpacingKind:
      entries = {"Auto"};
      entries.insert(entries.end(), std::begin(kSpacingNames), std::end(kSpacingNames));
      break;
    default: return;
  }
  // The list sorts its entries; the text in the box stays as it was.
  std::sort(entries.begin(), entries.end());
  gui::TControl& list = control(id);
  const std::string text = list.Text();
  ++writing_;
  list.SetItems(entries);
  list.SetText(text);
  --writing_;
  control(kOk).SetEnabled(true);
}

void zf_list_frame::on_spacing_edit(int edited, int other) {
  if (trim_text(control(edited).Text()) != "0") return;
  (other == kNominalSpacing ? nominal_spacing : actual_spacing) = "0";
  spacing_kind = "Auto";
  mark_changed(other);
  mark_changed(kSpacingKind);
  edit_state(other).show_white_red();
}

void zf_list_frame::set_noggins_auto() {
  if (noggins_ignored_) return;
  noggins = "Auto";
  mark_changed(kNoggins);
  edit_state(kNoggins).show_white_red();
}

// Heights and raking angle follow each other over the panel length; a panel of no length has no
// slope, so the edit is refused rather than divided by zero.
void zf_list_frame::on_height_edit(int edited) {
  bool ok_length = false, ok_start = false;
  const double length = distance_of(panel_length, lunits_, ok_length);
  const double start = distance_of(start_height, lunits_, ok_start);
  if (!ok_length || length == 0) {
    sds_prompt("\nThe panel has no length: its heights and raking angle cannot follow each other...\n");
    return;
  }
  if (edited == kFinishHeight) {
    bool ok_finish = false;
    const double finish = distance_of(finish_height, lunits_, ok_finish);
    if (!ok_start || !ok_finish) return;
    raking_angle = format_real(std::atan((finish - start) / length) * 180 / std::numbers::pi, 2, 3);
    mark_changed(kRakingAngle);
    edit_state(kRakingAngle).show_white_red();
  } else {
    double angle = 0;
    if (!ok_start || !whole_number_text(raking_angle, angle)) return;
    finish_height = format_real(start + length * std::tan(angle * std::numbers::pi / 180), lunits_, luprec_);
    mark_changed(kFinishHeight);
    edit_state(kFinishHeight).show_white_red();
  }
  set_noggins_auto();
}

void zf_list_frame::calculate_cladding_load() {
  double load = 0;
  std::string value;
  if (!ask_dead_load(load) || read_lisp_symbol("Dead_load", value) != RTNORM) return;
  ++writing_;
  control(kWallMass).SetText(lunits_ == 2 ? reformat_number(value, 2, 3)
                                          : dialog_numbers::shown_times(value, kKpaToPsf, 2, 3));
  --writing_;
  wall_mass = control(kWallMass).Text();
  mark_changed(kWallMass);
  edit_state(kWallMass).show_white_blue();
  control(kOk).SetEnabled(true);
  load_status = "Wall Panel Loads Not Current";
  control(kLoadStatus).SetCaption(load_status);
  sds_prompt("\nValue Transfered OK...\n");
}

void zf_list_frame::toggle_noggin_ignore() {
  noggins_ignored_ = !noggins_ignored_;
  gui::TControl& box = control(kNoggins);
  control(kIgnoreNoggins).SetCaption(noggins_ignored_ ? "Ignored" : "Press to Ignore");
  box.SetReadOnly(noggins_ignored_);
  if (noggins_ignored_)
    edit_state(kNoggins).show_grey_blue();
  else
    edit_state(kNoggins).show_white_blue();
}

// ---- commands

int zf_list_frame::show_redline(bool end_line) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "trace,line,circle", -3, 1001, "r_line,panel code", 0);
  sds_name all = {0, 0};
  long count = 0;
  int redlined = 0;
  if (sds_ssget("X", nullptr, nullptr, filter, all) == RTNORM && sds_sslength(all, &count) == RTNORM) {
    for (long i = 0; i < count; ++i) {
      sds_name ent;
      if (sds_ssname(all, i, ent) != RTNORM) continue;
      std::string code;
      const bool marked = dialog_numbers::read_record(ent, kCode, "the wall", code)
                              ? dialog_numbers::field_text(code, 14, "the wall's record").size() > 2
                              : has_xdata(ent, "r_line");
      if (!marked) continue;
      mark_entity(ent, 2);
      ++redlined;
    }
    sds_ssfree(all);
  }
  sds_relrb(filter);
  sds_prompt(
      ("\nFound Total of " + format_integer(redlined, 2, 0) + " Items Redlined..." + (end_line ? "\n" : "")).c_str());
  return redlined;
}

void zf_list_frame::view_loads() {
  const std::string spans = dialog_numbers::field_text(first_load_, 4, "the wall's record");
  auto load = [&spans](int field) { return dialog_numbers::field_number(spans, field, "the wall's load spans"); };
  zf_list_load::show_applied_loads(load(3), load(4), load(7), load(5), load(6), load(10), load(8), load(11));
  control(kCancel).SetFocus();
}

void zf_list_frame::toggle_stud_lock() {
  stud_lock = stud_lock == "0" ? "1" : "0";
  control(kLockStuds).SetChecked(stud_lock == "1");
  sds_name layer;
  if (layer_zero_record(layer)) set_xdata_text(layer, "stud lock", stud_lock);
}

// ---- amendment

// Each value is read from its control only when the designer changed that control, in the
// records' units; nullopt (false) after an alert when a changed box holds no value.
bool zf_list_frame::read_amendment(amendment& a) const {
  const bool decimal = lunits_ == 2;
  auto length = [&](int id, const char* what, std::optional<std::string>& out) {
    if (!changed(id)) return true;
    out = typed_length(id, what);
    return out.has_value();
  };
  auto pressure = [&](int id, const char* what, std::optional<std::string>& out) {
    if (!changed(id)) return true;
    const std::optional<double> value = typed_number(id, what);
    if (!value) return false;
    out = decimal ? trim_text(control_text(id)) : format_real(*value / kKpaToPsf, 2, 3);
    return true;
  };
  auto span = [&](int id, const char* what, std::optional<std::string>& out) {
    if (!changed(id)) return true;
    if (decimal) {
      if (!typed_number(id, what)) return false;
      out = trim_text(control_text(id));
      return true;
    }
    const std::optional<std::string> millimetres = typed_length(id, what);
    if (!millimetres) return false;
    out = format_real(number_or_refuse(*millimetres, "the frame dialog", what) * kFeetPerMetre, 2, 0);
    return true;
  };
  auto text = [&](int id, std::optional<std::string>& out) {
    if (changed(id)) out = trim_text(control_text(id));
  };
  text(kUsage, a.usage);
  if (a.usage) a.usage = first_letter(*a.usage);
  text(kSystem, a.system);
  text(kWind, a.wind);
  if (a.wind && !decimal) a.wind = wind_text_to_metric(*a.wind, lunits_);
  text(kVerticalLoad, a.vertical_load);
  if (!length(kMaximumLength, "the maximum panel length", a.maximum_length) ||
      !length(kActualWidth, "the frame actual width", a.actual_width) ||
      !length(kFloorLevel, "the floor level RL", a.floor_level) ||
      !length(kStartHeight, "the starting height", a.start_height) ||
      !length(kFinishHeight, "the finishing height", a.finish_height) || !pressure(kSnow, "the snow load", a.snow) ||
      !pressure(kWallMass, "the wall mass", a.wall_mass) || !span(kTrussSpan, "the truss span", a.truss_span) ||
      !span(kJoistSpan, "the joist span", a.joist_span))
    return false;
  if (changed(kRakingAngle)) {
    if (!typed_number(kRakingAngle, "the raking angle")) return false;
    a.raking_angle = trim_text(control_text(kRakingAngle));
  }
  const std::string kind = trim_text(control_text(kSpacingKind));
  const bool auto_kind = kind == "Auto";
  for (auto [id, out, what] : {std::tuple{kActualSpacing, &a.actual_spacing, "the actual stud spacing"},
                               std::tuple{kNominalSpacing, &a.nominal_spacing, "the nominal stud spacing"}}) {
    if (!changed(id) && !(auto_kind && changed(kSpacingKind))) continue;
    if (auto_kind) {
      *out = "0";
    } else if (!length(id, what, *out)) {
      return false;
    }
  }
  if (changed(kSpacingKind)) a.spacing_kind = spacing_kind_code(kind);
  const bool zero_spacing =
      trim_text(control_text(kActualSpacing)) == "0" || trim_text(control_text(kNominalSpacing)) == "0";
  a.spacing_flag = auto_kind || zero_spacing ? "0" : "1";
  text(kFloorType, a.floor_type);
  if (a.floor_type) a.floor_type = first_letter(*a.floor_type);
  if (changed(kRedLine)) a.red_line = red_line_value(control_text(kRedLine));
  text(kLabel, a.label);
  text(kLocation, a.location);
  if (a.location) a.location = first_letter(*a.location);
  if (changed(kNoggins) && !noggins_ignored_) {
    const std::string heights = trim_text(control_text(kNoggins));
    const std::string u = upper(heights);
    if (u.rfind("A", 0) == 0) {
      a.auto_noggins = true;
    } else if (heights.empty() || u.rfind("N", 0) == 0) {
      a.noggins = heights.empty() ? "None" : heights;
    } else if (decimal) {
      a.noggins = heights;
    } else {
      std::string stored;
      for (const std::string& h : text_words(heights)) {
        double value = 0;
        if (sds_distof(h.c_str(), lunits_, &value) != RTNORM) {
          sds_alert(("\"" + h + "\" is no length for the noggin heights.\nNothing was changed.").c_str());
          return false;
        }
        stored += (stored.empty() ? "" : " ") + imperial_text_to_metric(lunits_, h, 0);
      }
      a.noggins = stored;
    }
  }
  return true;
}

void zf_list_frame::apply() {
  amendment a;
  if (!read_amendment(a) || !a.any()) return;
  sds_name noggin_set = {0, 0};
  const long count = entity_count();
  if (count == 1) set_amend_all();
  written_ = 0;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (!entity(i, ent) || !has_xdata(ent, kCode)) continue;
    if (confirm_amend(ent, kAmendPanelPrompt) != RTNORM) continue;
    if (amend_panel(ent, a, noggin_set)) ++written_;
  }
  // The regeneration steps must run again only when a panel was actually amended.
  if (written_ > 0) clear_job_status_flags("0 2 3 4 5 6");
  if (noggin_set[0] || noggin_set[1]) {
    zf_update_noggin().update_picked(noggin_set);
    sds_ssfree(noggin_set);
  }
}

// The field writers, in their order, over the panel's own records.
bool zf_list_frame::amend_panel(const sds_name ent, const amendment& a, sds_name& noggin_set) {
  std::string trace = entity_record(ent, kTrace), code = entity_record(ent, kCode), load = entity_record(ent, kLoad);
  const std::string old_trace = trace, old_code = code, old_load = load;
  auto put = [](std::string& rec, const std::optional<std::string>& value, int field) {
    if (value) set_record_field(rec, *value, field);
  };
  if (a.usage) {
    set_record_field(load, *a.usage, 1);
    const int colour = *a.usage == "L" ? 20 : *a.usage == "N" ? 60 : *a.usage == "S" ? 212 : 0;
    int current = 256;
    get_entity_integer(ent, current, 62);
    if (colour && std::find(std::begin(kUsageColours), std::end(kUsageColours), current) != std::end(kUsageColours))
      set_entity_integer(ent, colour, 62);
  }
  if (a.system) {
    set_record_field(trace, *a.system, 0);
    const std::string materials = std::string(kDefaultMaterials).substr(0, 200);
    set_xdata_text(ent, "panel material", materials);
    set_xdata_text(ent, "panel material b", make_material_b_text(materials));
    for (int field : {13, 8, 6}) set_record_field(load, "0", field);
    set_record_field(trace, "X", 12);
  }
  put(load, a.wind, 2);
  put(load, a.vertical_load, 0);
  put(trace, a.maximum_length, 4);
  put(trace, a.actual_width, 3);
  if (a.actual_spacing) {
    set_record_field(load, a.spacing_flag, 13);
    set_record_field(load, *a.actual_spacing, 6);
  }
  put(code, a.floor_level, 0);
  put(load, a.snow, 3);
  put(code, a.raking_angle, 4);
  put(code, a.start_height, 1);
  put(code, a.finish_height, 2);
  put(code, a.floor_type, 8);
  if (a.spacing_kind) {
    set_record_field(load, "1", 13);
    set_record_field(load, *a.spacing_kind, 7);
  }
  // Only the span itself changes in each panel's own loading record; its applied loads stay.
  if (a.truss_span || a.joist_span) {
    std::string spans = dialog_numbers::field_text(load, 4, "the wall's record");
    put(spans, a.truss_span, 0);
    put(spans, a.joist_span, 9);
    set_record_field(load, trim_text(spans), 4);
  }
  put(code, a.red_line, 14);
  if (a.label) {
    set_record_field(code, *a.label, 5);
    sds_name text;
    const std::string handle = dialog_numbers::field_text(code, 15, "the wall's record");
    if (!handle.empty() && sds_handent(handle.c_str(), text) == RTNORM)
      set_entity_string(text, *a.label + dialog_numbers::field_text(code, 6, "the wall's record"), 1);
  }
  put(code, a.location, 7);
  if (a.nominal_spacing) {
    set_record_field(load, a.spacing_flag, 13);
    set_record_field(load, *a.nominal_spacing, 8);
  }
  put(load, a.wall_mass, dialog_numbers::field_text(code, 7, "the wall's record") == "E" ? 11 : 12);
  if (a.auto_noggins) sds_ssadd(ent, noggin_set[0] || noggin_set[1] ? noggin_set : nullptr, noggin_set);
  put(load, a.noggins, 9);

  if (trace == old_trace && code == old_code && load == old_load) return false;
  set_xdata_text(ent, kTrace, trace);
  set_xdata_text(ent, kCode, code);
  if (load != old_load) {
    if (dialog_numbers::field_is(load, 14, "EOL"))
      set_xdata_text(ent, kLoad, load);
    else
      sds_alert("Error in Panel Loading Data...");
  }
  mark_amended(ent);
  return true;
}
