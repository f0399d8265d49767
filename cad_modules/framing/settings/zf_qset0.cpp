// The panel drawing, earthquake and brace options page.
#include "zf_qset0.h"

#include <algorithm>
#include <charconv>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/settings/module_settings.h"
#include "common/text/number_text.h"
#include "common/text/unit_texts.h"
#include "framing/settings/record_fields.h"
#include "host/sds.h"
#include "panel_records.h"
#include "system_choices.h"
#include "wall_system_file.h"
#include "zf_qset.h"

using gui::TControlKind;
namespace tf = panel_records::trace;
namespace ef = panel_records::earthquake;

namespace {

// The controls that show the drafting options of "panel trace".
constexpr int kOptionIds[] = {zf_qset0::kDraftingWidth,  zf_qset0::kActualWidth, zf_qset0::kMaximumLength,
                              zf_qset0::kOffset,         zf_qset0::kPlasterStud, zf_qset0::kTrussTolerance,
                              zf_qset0::kJoistTolerance, zf_qset0::kLbClusters,  zf_qset0::kStClusters,
                              zf_qset0::kNlbClusters,    zf_qset0::kModel};
constexpr int kEarthquakeIds[] = {
    zf_qset0::kDesignCode,         zf_qset0::kFoundation,       zf_qset0::kImportance, zf_qset0::kStructuralResponse,
    zf_qset0::kGroundAcceleration, zf_qset0::kSpectralResponse, zf_qset0::kPeriod};

const char* const kSpectralLabelText = "0.2s Spectral Response (%)";

// A stud-bay limit: the whole number typed when it is at least 1, else 1.
int bay_limit_of(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 1 ? value : 1;
}

// A loaded stud-bay limit (field 2 of the brace options): the field read whole, at least 1; one
// that is no number is refused naming the setting, never read as 1 or as its leading digits.
int stored_bay_limit(const std::string& record) {
  if (record.empty()) return 1;
  const double value =
      kept_record_of(record, zf_qset0::kBraceOptions, "the wall settings").number(2, "bay limit", {-1e9, 1e9});
  return value >= 1 ? static_cast<int>(value) : 1;
}

std::string last_character(const std::string& text) { return text.empty() ? text : text.substr(text.size() - 1); }

bool takes_bay_limit(const std::string& brace) {
  return brace == "K Brace" || brace == "X Brace" || brace == "Type A Brace" || brace == "Type B Brace";
}

}  // namespace

zf_qset0::zf_qset0() : qset_page("zf_qset0", 0, 350) {}

std::string zf_qset0::read_panel_drawing_options() {
  const std::string name = panel_records::kTrace;
  const record_test valid = eol_at_field(tf::kEol);
  settings_record record = load_settings_record(name, panel_records::kDefaultDrawingOptions, valid);
  if (!record.defaulted()) return record.text;
  // The job has no options yet: the user sets them, and the caller goes on with what was saved.
  zf_qset::show_page(0);
  return load_settings_record(name, panel_records::kDefaultDrawingOptions, valid).text;
}

// ---- layout

void zf_qset0::build() {
  build_drawing_options();
  build_earthquake();
  build_brace();
  set_tool_tips({
      {kSystem,
       "To change the system, make the change here. On changing the system defaults will be restored. Thus settings "
       "the correct widths and clearances etc. The system can be changed when the frames are codes at a later stage "
       "if desired."},
      {kModel, "Select the desired model here. For no model set to 'Default'."},
      {kMaximumLength,
       "This is the maximum length of the wall that is allowed. This is informative only and does not generate an "
       "error. Frames over this length will generate a warning."},
      {kDraftingWidth,
       "This is the width of the wall as drawn on the layout. This width of the drawn panel CAN NOT be edited or "
       "changed at a later stage."},
      {kActualWidth, "This is the actual wall number. To change this value please use the 'PLI' command."},
      {kOffset, "This is the distance the frame will be offset from the two points selected."},
      {kPlasterStud,
       "This value will offset the plaster stud from the face of the oncoming wall. To move outwards use a positive "
       "number. To move inwards use a negative number"},
      {kJoistTolerance,
       "This is the stud search distance for a support stud under a joist. Where no other stud is found within this "
       "value a specific stud will be placed directly under the joist"},
      {kTrussTolerance,
       "This is the stud search distance for a support stud under a truss. Where no other stud is found within this "
       "value a specific stud will be placed directly under the truss"},
      {kCodeAsYouGo, "Enabling this option will code each wall panel as it is drawn"},
      {kLbClusters, "Enabling this option will use clusters studs on load beraring wall intersections"},
      {kStClusters, "Enabling this option will use clusters studs on structural wall intersections"},
      {kNlbClusters, "Enabling this option will use clusters studs on non load beraring wall intersections"},
      {kDesignCode,
       "This is the current design code. To select a different code select from the list of available codes."},
      {kFoundation,
       "Class A for rock,stiff sand, gravel or clay. Class B for stiff to medium dense sand, gravel or clay. Class C "
       "for medium to dense sand, gravel or clay. Class D for medium to loose sand, gravel or clay. Class E for loose "
       "sand, gravel or clay"},
      {kImportance, "Level 1 for residential housing. Level 2 for public buildings. Level 3 for essential services."},
      {kStructuralResponse,
       "For IBC code typical value of 4. For Euro code typical value of 5. For Australian code typical value of 6. "
       "For New Zealand code typical value of 4."},
      {kGroundAcceleration, "Obtain this value from the geological map of the region concerned"},
      {kSpectralResponse, "Obtain this value from the geological map of the region concerned"},
      {kPeriod,
       "You may override the fundimental period only if the calculations have been done by higher order software, "
       "otherwise set this value to zero."},
      {kBraceType,
       "Select the bracing type required. If the bracing type required is not shown then contact your systems "
       "administrator."},
      {kBayLimit, "This figure will limit a K-Brace to the number of stud bays it is spread over."},
  });
}

void zf_qset0::build_drawing_options() {
  gui::TControl& group = add_group("Panel Drawing Options", 4, 4, 300, 392);
  const row_layout at{10, 154, 126};
  add_row(group, at, 22, "System Name", TControlKind::ComboBox, kSystem);
  add_row(group, at, 50, "Current Model", TControlKind::ComboBox, kModel);
  const std::pair<int, const char*> lengths[] = {
      {kDraftingWidth, "Drafting Width"},           {kActualWidth, "Actual Width"},
      {kMaximumLength, "Maximum Length"},           {kOffset, "Offset Distance"},
      {kPlasterStud, "Plaster Stud Increase"},      {kTrussTolerance, "Truss Location Tolerance"},
      {kJoistTolerance, "Joist Location Tolerance"}};
  int top = 78;
  for (const auto& [id, label] : lengths) {
    add_row(group, at, top, label, TControlKind::Edit, id);
    top += 28;
  }
  const std::pair<int, const char*> checks[] = {{kLbClusters, "Use LB Clusters"},
                                                {kStClusters, "Use ST Clusters"},
                                                {kNlbClusters, "Use NLB Clusters"},
                                                {kCodeAsYouGo, "Code As You Go"}};
  for (const auto& [id, caption] : checks) {
    add_value(TControlKind::CheckBox, id, caption, &group).SetBounds(10, top + 4, 200, 22);
    top += 26;
  }
  bind_text(kSystem, system_name);
  bind_text(kModel, model);
  bind_text(kDraftingWidth, drafting_width);
  bind_text(kActualWidth, actual_width);
  bind_text(kMaximumLength, maximum_length);
  bind_text(kOffset, offset);
  bind_text(kPlasterStud, plaster_stud);
  bind_text(kTrussTolerance, truss_tolerance);
  bind_text(kJoistTolerance, joist_tolerance);
  bind_check(kLbClusters, lb_clusters);
  bind_check(kStClusters, st_clusters);
  bind_check(kNlbClusters, nlb_clusters);
  bind_check(kCodeAsYouGo, code_as_you_go);
  for (int id : {kDraftingWidth, kActualWidth, kMaximumLength, kOffset, kPlasterStud, kTrussTolerance, kJoistTolerance,
                 kLbClusters, kStClusters, kNlbClusters})
    on_value(id);
  on_value(kCodeAsYouGo, [this] { set_lisp_integer("M_CAG", code_as_you_go ? 1 : 0); });
  on(kSystem, notification::selection_changed, [this] {
    if (!writing()) choose_system();
  });
  on(kModel, notification::selection_changed, [this] {
    if (!writing()) choose_model();
  });
  for (int id : {kSystem, kModel, kDesignCode, kFoundation, kImportance, kBraceType})
    on(id, notification::drop_down, [this, id] { refill_list(id); });
}

void zf_qset0::build_earthquake() {
  gui::TControl& group = add_group("Earthquake Settings", 312, 4, 296, 226);
  const row_layout at{10, 170, 106};
  add_row(group, at, 22, "Design Code", TControlKind::ComboBox, kDesignCode);
  add_row(group, at, 50, "Foundation Type", TControlKind::ComboBox, kFoundation);
  add_row(group, at, 78, "Importance Level", TControlKind::ComboBox, kImportance);
  add_row(group, at, 106, "Structural Response", TControlKind::Edit, kStructuralResponse);
  add_row(group, at, 134, ground_label, TControlKind::Edit, kGroundAcceleration, kGroundLabel);
  add_row(group, at, 162, "1s Spectral Response (%)", TControlKind::Edit, kSpectralResponse, kSpectralLabel);
  add_row(group, at, 190, "Fundimental Period", TControlKind::Edit, kPeriod);
  control(kFoundation).SetItems({"Class A", "Class B", "Class C", "Class D", "Class E"});
  control(kImportance).SetItems({"Level 1", "Level 2", "Level 3"});
  bind_text(kDesignCode, design_code);
  bind_text(kFoundation, foundation);
  bind_text(kImportance, importance);
  bind_text(kStructuralResponse, structural_response);
  bind_text(kGroundAcceleration, ground_acceleration);
  bind_text(kGroundLabel, ground_label);
  bind_text(kSpectralResponse, spectral_response);
  bind_text(kPeriod, period);
  for (int id : {kFoundation, kImportance, kStructuralResponse, kSpectralResponse, kPeriod}) on_value(id);
  // New Zealand codes take a ground acceleration of at least 0.13.
  on_value(kGroundAcceleration, [this] { raise_nz_ground_acceleration(design_code, ground_acceleration); });
  on(kDesignCode, notification::selection_changed, [this] {
    if (!writing()) choose_design_code();
  });
}

void zf_qset0::build_brace() {
  gui::TControl& group = add_group("Brace Panel Options", 312, 238, 296, 86);
  const row_layout at{10, 170, 106};
  add_row(group, at, 22, "Brace Type", TControlKind::ComboBox, kBraceType);
  add_row(group, at, 50, "Limit to Number Stud Bays", TControlKind::Edit, kBayLimit, kBayLimitLabel);
  bind_text(kBraceType, brace_type);
  bind_text(kBayLimit, bay_limit);
  on_value(kBayLimit);
  on_value(kBraceType, [this] { enable_bay_limit(); });
}

// ---- loading and saving

void zf_qset0::load_page() {
  read_values();
  get_drawing_units(factor_, lunits_, luprec_);
  settings_record trace =
      load_record(panel_records::kTrace, panel_records::kDefaultDrawingOptions, eol_at_field(tf::kEol), {});
  if (trace.defaulted() && interactive()) {
    colour_options(kRed);
    set_colour(kSystem, kRed);
  }
  settings_record quake = load_record(panel_records::kEarthquake, panel_records::kDefaultEarthquake, any_record, {});
  if (quake.defaulted() && interactive()) colour_earthquake(kRed);
  settings_record brace = load_record(kBraceOptions, kDefaultBraceOptions, eol_at_field(3), {kBraceType, kBayLimit});

  system_name = kept_field(trace.text, tf::kSystem);
  show_options(trace.text, true);
  design_code = kept_field(quake.text, ef::kDesignCode);
  foundation = "Class " + kept_field(quake.text, ef::kFoundationType);
  importance = "Level " + kept_field(quake.text, ef::kImportanceLevel);
  structural_response = kept_field(quake.text, ef::kStructuralResponse);
  ground_acceleration = kept_field(quake.text, ef::kGroundAcceleration);
  spectral_response = kept_field(quake.text, ef::kSpectralResponse);
  period = kept_field(quake.text, ef::kPeriod);
  apply_design_code_rules();
  brace_type = kept_field(brace.text, 0);
  bay_limit = std::to_string(stored_bay_limit(brace.text));

  const std::string code = model;
  lines_ = wall_system_lines(system_name);
  models_ = model_lines(lines_);
  model = model_name_of_code(models_, code);
  int cag = 0;
  code_as_you_go = read_lisp_symbol_int("M_CAG", cag) == RTNORM && cag == 1;
  enable_bay_limit();
  fill_lists();
  show_values();
}

std::string zf_qset0::trace_record() const {
  auto metric = [this](const std::string& length) { return imperial_text_to_metric(lunits_, length, 0) + " "; };
  auto flag = [](bool on) { return std::string(on ? "1 " : "0 "); };
  const std::string quoted = "\"" + system_name + "\" ";
  return quoted + quoted + metric(drafting_width) + metric(actual_width) + metric(maximum_length) + metric(offset) +
         "1 1 " + flag(lb_clusters) + flag(st_clusters) + flag(nlb_clusters) + metric(plaster_stud) + "\"" +
         model_code_of_name(models_, model) + "\" " + metric(truss_tolerance) + metric(joist_tolerance) + " EOL";
}

bool zf_qset0::save_page() {
  read_values();
  bool stored = true;
  const std::string trace = trace_record();
  if (kept_trailing_field(trace, tf::kEol) == "EOL") {
    stored = save_settings_record(panel_records::kTrace, trace);
  } else {
    // A length left empty or holding a blank shifts the fields: the job keeps its old options.
    sds_alert("Error Panel Trace Settings...");
    stored = false;
  }
  if (code_as_you_go && edit_code_defaults) edit_code_defaults();
  const std::string brace = "\"" + brace_type + "\" 1 " + std::to_string(bay_limit_of(bay_limit)) + " EOL";
  stored = save_settings_record(kBraceOptions, brace) && stored;
  const std::string quake = "\"" + design_code + "\" " + last_character(foundation) + " " + last_character(importance) +
                            " " + structural_response + " " + ground_acceleration + " " + spectral_response + " " +
                            period;
  return save_settings_record(panel_records::kEarthquake, quake) && stored;
}

// ---- the page's rules

void zf_qset0::show_options(const std::string& trace, bool with_model, const std::string& app,
                            const std::string& where) {
  auto length = [&](int field) { return format_length_text(kept_field(trace, field), lunits_, luprec_); };
  drafting_width = length(tf::kDraftingWidth);
  actual_width = length(tf::kActualWidth);
  maximum_length = length(tf::kMaximumLength);
  offset = length(tf::kOffset);
  plaster_stud = length(tf::kPlasterStudIncrease);
  truss_tolerance = length(tf::kTrussTolerance);
  joist_tolerance = length(tf::kJoistTolerance);
  // The cluster flags are "1" (on) or "0" (off); any other text is refused naming the setting.
  lb_clusters = kept_flag(trace, tf::kClusterLoadBearing, app, "load bearing clusters", where);
  st_clusters = kept_flag(trace, tf::kClusterStructural, app, "structural clusters", where);
  nlb_clusters = kept_flag(trace, tf::kClusterNonLoadBearing, app, "non load bearing clusters", where);
  if (with_model) model = kept_field(trace, tf::kModel);
}

void zf_qset0::fill_lists() {
  control(kSystem).SetItems(sorted_items(list_systems()));
  control(kModel).SetItems(sorted_items(model_names(models_)));
  control(kDesignCode).SetItems(design_code_list(lines_));
  control(kBraceType).SetItems(brace_type_list(lines_));
}

void zf_qset0::refill_list(int id) {
  read_values();
  std::vector<std::string> items;
  switch (id) {
    case kSystem: items = sorted_items(list_systems()); break;
    case kModel: items = sorted_items(model_names(models_)); break;
    case kDesignCode: items = design_code_list(lines_); break;
    case kBraceType: items = brace_type_list(lines_); break;
    case kFoundation: items = {"Class A", "Class B", "Class C", "Class D", "Class E"}; break;
    case kImportance: items = {"Level 1", "Level 2", "Level 3"}; break;
    default: return;
  }
  control(id).SetItems(items);
  show_values();  // the field keeps the text it had
}

bool zf_qset0::apply_system_default() {
  const std::string options = system_default_options(lines_);
  if (options.empty()) return false;
  show_options(options, true, "DEFAULT", "the wall system file \"" + system_name + "\"");
  model = model_name_of_code(models_, model);
  colour_options(kRed);
  mark_changed();
  return true;
}

void zf_qset0::apply_design_code_rules() {
  control(kPeriod).SetEnabled(true);
  for (int id : {kSpectralResponse, kSpectralLabel, kImportance}) control(id).SetEnabled(false);
  ground_label = "Ground Acceleration";
  if (design_code.rfind("IBC", 0) == 0) {
    for (int id : {kSpectralResponse, kSpectralLabel, kImportance}) control(id).SetEnabled(true);
    ground_label = kSpectralLabelText;
  } else if (design_code.rfind("AS ", 0) == 0) {
    control(kImportance).SetEnabled(true);
  }
}

void zf_qset0::enable_bay_limit(bool only_k_brace) {
  control(kBayLimit).SetEnabled(only_k_brace ? brace_type == "K Brace" : takes_bay_limit(brace_type));
}

void zf_qset0::choose_system() {
  read_values();
  // Text typed into the box names a system only once it is one of the library's.
  if (control(kSystem).IndexOfItem(system_name) < 0) return;
  lines_ = wall_system_lines(system_name);
  const std::string code = model_code_of_name(models_, model);
  models_ = model_lines(lines_);
  model = model_name_of_code(models_, code);
  apply_system_default();
  set_colour(kSystem, kBlue);
  if (!design_code_available(lines_, design_code)) {
    design_code = "None";
    apply_design_code_rules();
    colour_earthquake(kRed);
  }
  if (fall_back_brace_type(lines_, brace_type)) {
    bay_limit = "1";
    enable_bay_limit(true);
    set_colour(kBraceType, kRed);
    set_colour(kBayLimit, kRed);
  }
  // The new system is part of "panel trace": this page is saved with it.
  mark_changed();
  send(kSystemChanged);
  fill_lists();
  show_values();
}

void zf_qset0::choose_model() {
  const std::string before = shown_value(kModel);
  read_values();
  if (model == "Default") {
    apply_system_default();
  } else if (std::string options = model_options(models_, model); !options.empty()) {
    show_options(options, false, "model " + model, "the wall system file \"" + system_name + "\"");
    colour_options(kRed);
    mark_changed();
  }
  set_colour(kModel, kBlue);
  if (model != before) mark_changed();
  show_values();
}

void zf_qset0::choose_design_code() {
  read_values();
  earthquake_values values{structural_response, ground_acceleration, spectral_response};
  apply_design_code_defaults(design_code, values);
  structural_response = values.structural_response;
  ground_acceleration = values.ground_acceleration;
  spectral_response = values.spectral_response_1s;
  set_colour(kDesignCode, kBlue);
  for (int id : {kStructuralResponse, kGroundAcceleration, kSpectralResponse}) set_colour(id, kRed);
  mark_changed();
  apply_design_code_rules();
  show_values();
}

void zf_qset0::colour_options(gui::TColor colour) {
  for (int id : kOptionIds) set_colour(id, colour);
}

void zf_qset0::colour_earthquake(gui::TColor colour) {
  for (int id : kEarthquakeIds) set_colour(id, colour);
}
