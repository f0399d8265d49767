// The bracing calculation command and its dialog, laid out as its resource (262 by 206 dialog
// units): tabs over three lists shown one at a time, the cladding choice and the buttons.
#include "zf_brace_calc.h"

#include <algorithm>

#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/dialogs/dialog_units.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/zf_qset0.h"
#include "zf_brace_area.h"
#include "zf_brace_density.h"
#include "zf_brace_outputs.h"
#include "zf_brace_rack.h"

using gui::TControlKind;

namespace {

// A row of the values list as the calculation wrote it (the earthquake force as its settings
// record holds it, empty when there is none): read whole, never by its leading digits.
double brace_calc_row(const std::string& text, int row) {
  return text.empty() ? 0 : number_or_refuse(text, "the bracing values", "row " + std::to_string(row + 1));
}

constexpr const char* kOptionsApp = "panel boptions";

const char* const kOptionTexts[11] = {"Include External Sheath One Side",
                                      "Include External Sheath Both Side",
                                      "Include Internal Sheath One Side",
                                      "Include Internal Sheath Both Side",
                                      "Include External Plasterboard",
                                      "Include Internal Plasterboard",
                                      "Include External Cladding",
                                      "Insert Wind Force Marker",
                                      "Insert Raking Resistance Marker",
                                      "Create Bracing Plan",
                                      "Create Uplift Plan"};

const char* const kValueTexts[16] = {"Wind Force 'X' Direction",
                                     "Wind Force 'Y' Direction",
                                     "Earthquake Force",
                                     "Shortage 'X' Direction",
                                     "Shortage 'Y' Direction",
                                     "Total Resistance 'X' Direction",
                                     "Total Resistance 'Y' Direction",
                                     "Brace Resistance 'X' Direction",
                                     "Brace Resistance 'Y' Direction",
                                     "Sheath Resistance 'X' Direction",
                                     "Sheath Resistance 'Y' Direction",
                                     "P/Board Resistance 'X' Direction",
                                     "P/Board Resistance 'Y' Direction",
                                     "Cladding Resistance 'X' Direction",
                                     "Cladding Resistance 'Y' Direction",
                                     "---Brace Density Too Low---"};

std::string f3(double v) { return format_real(v, 2, 3); }

bool view_entry(const std::string& name, sds_name view) {
  return !name.empty() && sds_tblobjname("VIEW", name.c_str(), view) == RTNORM;
}

// Sorts the entities into walls, braces and openings by the first record they carry; true when
// at least one carried "panel code".
bool sort_sets(const sds_name selection, sds_name walls, sds_name braces, sds_name openings) {
  sds_ssadd(nullptr, nullptr, walls);
  sds_ssadd(nullptr, nullptr, braces);
  sds_ssadd(nullptr, nullptr, openings);
  long count = 0;
  bool any_code = false;
  sds_sslength(selection, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    const bool code = has_xdata(ent, "panel code");
    any_code = any_code || code;
    if (code || has_xdata(ent, "panel beam") || has_xdata(ent, "panel hdown"))
      sds_ssadd(ent, walls, walls);
    else if (has_xdata(ent, "panel brace"))
      sds_ssadd(ent, braces, braces);
    else if (has_xdata(ent, "panel opening"))
      sds_ssadd(ent, openings, openings);
  }
  return any_code;
}

}  // namespace

// ---- the command

void zf_brace_calc::run_pcw() { calculate(); }

bool zf_brace_calc::calculate() {
  sds_redraw(nullptr, 1);
  sds_prompt("\nCalculating Bracing Requirements...\n");
  zf_brace_area area;
  area.run();
  sds_name selection = {0, 0};
  const bool selected = area.take_selection(selection);
  auto dialog = gui::CreateForm<zf_brace_calc>();
  zf_brace_calc& d = *dialog;
  const bool walls = selected && sort_sets(selection, d.wall_set, d.brace_set, d.opening_set);
  if (selected) sds_ssfree(selection);
  if (!walls) {
    sds_prompt("\nSorry...No Items Found...\n");
    return false;
  }
  d.wall_area_x = area.wall_area_x;
  d.wall_area_y = area.wall_area_y;
  d.roof_area_x = area.roof_area_x;
  d.roof_area_y = area.roof_area_y;
  d.plan_length_x = area.plan_length_x;
  d.plan_length_y = area.plan_length_y;
  d.unit_factor = area.unit_factor;
  d.view_name = area.view_name;
  d.build_settings = area.build_settings;
  d.earthquake_record = area.earthquake_record;
  d.wind_class = area.wind_class;
  d.units_mode = area.units_mode;
  d.units_precision = area.units_precision;
  std::copy(area.view_lower_left, area.view_lower_left + 3, d.view_lower_left);
  std::copy(area.view_upper_right, area.view_upper_right + 3, d.view_upper_right);
  d.DoModal();
  // The bracing results count as current only once a calculation's choices were stored, and only
  // when the calculation holds: bracing short of the wind, or a brace refused, is not current.
  const bool short_of_any = d.report_shortfall();
  if (d.saved && !short_of_any) set_job_status_flags("5 6");
  if (short_of_any) fail_command();
  return true;
}

// A storey whose bracing falls short of the force on it, in either direction, or whose braced
// lines stand too far apart, is said to be short, with the figures, and the command fails.
bool zf_brace_calc::report_shortfall() const {
  const auto shown = [this](int row) { return brace_calc_row(values[static_cast<std::size_t>(row)], row); };
  const std::string unit = force_factor == 1 ? " kN" : " kip";
  bool short_of_any = false;
  for (int d = 0; d < 2; ++d) {
    const double shortage = shown(3 + d);
    if (!(shortage > 0)) continue;
    short_of_any = true;
    const double force = std::max(shown(d), shown(2));
    sds_prompt(("\nBracing Short in the '" + std::string(d == 0 ? "X" : "Y") + "' Direction" +
                (view_name.empty() ? "" : " of View " + view_name) + ": the force " + f3(force) + unit +
                " against the resistance " + f3(shown(5 + d)) + unit + ", short by " + f3(shortage) + unit + "...\n")
                   .c_str());
  }
  // The density check appends its "1" when braced lines stand too far apart.
  if (brace_helpers::trailing_text(density_record, 3) == "1") {
    short_of_any = true;
    sds_prompt("\nBracing Density Too Low: braced lines stand farther apart than the wall system allows...\n");
  }
  // A brace the racking refused (each named as it was rated) counts for nothing.
  if (!refused_braces.empty()) {
    short_of_any = true;
    sds_prompt(
        ("\nBracing Not Designed: " + std::to_string(refused_braces.size()) + " brace(s) refused, named above...\n")
            .c_str());
  }
  return short_of_any;
}

zf_brace_calc::~zf_brace_calc() {
  for (long* set : {wall_set, brace_set, opening_set})
    if (set[0] || set[1]) sds_ssfree(set);
}

// ---- the dialog

zf_brace_calc::zf_brace_calc() : zf_dialog("zf_brace_calc") { declare_controls(); }

void zf_brace_calc::declare_controls() {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(262), dlu_y(206));
  gui::TControl& group = add_control(TControlKind::GroupBox, kGroup, "Wind Bracing Calculations");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  place(group, 7, 7, 248, 192);
  gui::TControl& tabs = add_control(TControlKind::TabControl, kTabs, {}, &group);
  place(tabs, 7, 12, 234, 14);
  for (int id : {kValues, kOptions, kFacts}) {
    gui::TControl& list = add_control(TControlKind::ListView, id, {}, &group);
    place(list, 7, 28, 234, 108);
    list.SetViewStyle(gui::TViewStyle::vsReport).SetShowColumnHeaders(false);
    list.SetCheckBoxes(id == kOptions);  // the options list carries a check box on each row
  }
  place(add_control(TControlKind::Label, -1, "External Cladding", &group), 7, 144, 70, 10);
  place(add_control(TControlKind::ComboBox, kCladding, {}, &group).SetComboStyle(gui::TComboStyle::csDropDown), 80, 142,
        154, 14);
  place(add_control(TControlKind::Label, kForceUnits, {}, &group).SetAlignment(gui::TAlignment::taRightJustify), 7, 160,
        227, 10);
  place(add_control(TControlKind::Button, kSaveInsert, "Save/Insert", &group), 7, 172, 60, 14);
  place(add_control(TControlKind::Button, kInsertBrace, "Insert Brace", &group), 87, 172, 60, 14);
  place(add_control(TControlKind::Button, kClose, "Close", &group), 174, 172, 60, 14);

  bind_text(kCladding, cladding_name);
  // Save/Insert is the OK button: its own handler, not the base's.
  on_user(kInsertBrace, notification::clicked, [this] { on_insert_brace(); });
  on_user(kCladding, notification::selection_changed, [this] { on_cladding_changed(); });
  on_user(kCladding, notification::drop_down, [this] { on_cladding_dropdown(); });
  tabs.OnChange = [this](gui::TControl&) { on_tab_changed(); };
  control(kOptions).OnItemChecked = [this](gui::TControl&, int item) { on_option_changed(item); };
}

bool zf_brace_calc::OnInitDialog() {
  quiet q(*this);
  module_dialog::OnInitDialog();
  system_name = brace_helpers::text(zf_qset0::read_panel_drawing_options(), 0);
  design_code = read_design_code();
  wind_class_shown = wind_class;
  if (units_mode != 2) {
    force_factor = kKipPerKn;
    wind_class_shown = wind_text_to_imperial(wind_class, units_mode);
    for (int n : {8, 9, 10}) {
      // The period and the forces are appended once the bracing has run.
      const std::string v = brace_helpers::trailing_text(earthquake_record, n);
      if (!v.empty())
        set_record_field(earthquake_record,
                         f3(number_or_refuse(v, "the earthquake settings record \"" + earthquake_record + "\"",
                                             "field " + std::to_string(n)) *
                            kKipPerKn),
                         n);
    }
  } else {
    force_factor = 1;
  }
  zf_brace_rack rack;
  rack.run(wall_set, brace_set);
  refused_braces = rack.refused();
  read_brace_library();
  read_options_record();
  run_density_check();
  gui::TControl& tabs = control(kTabs);
  tabs.SetItems({"Values", "Options", "Facts"});
  tabs.SetItemIndex(0);
  control(kOptions).SetVisible(false);
  control(kFacts).SetVisible(false);
  list_width_ = control(kValues).Width() - 20;
  fill_options_list();
  fill_facts_list();
  bool known = false;
  for (const std::string& line : brace_library) known = known || brace_helpers::text(line, 1) == cladding_name;
  if (!known) {
    cladding_name = "None";
    options_record = compose_options();
  }
  on_cladding_dropdown();
  compute_resistance();
  fill_values_list();
  control(kForceUnits).SetCaption("All Forces Shown in " + force_unit());
  control(kSaveInsert).SetEnabled(false);
  compute_values();
  show_values();
  return true;
}

void zf_brace_calc::read_options_record() {
  std::string text;
  sds_name view;
  const kept_record kept =
      view_entry(view_name, view)
          ? read_kept_record(view, kOptionsApp, describe_entity(view, "the view", view_name), record_need::optional)
          : kept_record{};
  const bool on_view = kept.present;
  if (on_view) text = kept.text;
  if (!on_view && !read_setting(panel_records::kRegistrySection, kOptionsApp, text)) text.clear();
  if (text.empty() || brace_helpers::trailing_text(text, 2) != "EOL") text = kBuiltInOptions;
  options_record = text;
  const std::string checks = brace_helpers::text(text, 0);
  options.fill(false);
  for (std::size_t i = 0; i < 8 && i < checks.size(); ++i) options[i] = checks[i] != '0';
  cladding_name = brace_helpers::text(text, 1);
}

void zf_brace_calc::run_density_check() {
  zf_brace_density density;
  std::copy(view_lower_left, view_lower_left + 3, density.lower_left);
  std::copy(view_upper_right, view_upper_right + 3, density.upper_right);
  density.wall_set = wall_set;
  density.brace_set = brace_set;
  density.build_settings = build_settings;
  density.run();
  density_record = density.density_record;
  density_x = density.density_x;
  density_y = density.density_y;
}

void zf_brace_calc::fill_options_list() {
  gui::TControl& list = control(kOptions);
  list.ClearItems();
  if (list.ListColumns().empty()) list.AddColumn({}, list_width_);
  for (const char* text : kOptionTexts) list.AddListItem(text);
  for (int i = 0; i < 11; ++i) list.SetItemChecked(i, options[static_cast<std::size_t>(i)]);
}

void zf_brace_calc::fill_facts_list() {
  gui::TControl& list = control(kFacts);
  list.ClearItems();
  const int half = list_width_ / 2;
  if (list.ListColumns().empty()) {
    list.AddColumn({}, half);
    list.AddColumn({}, half, gui::TAlignment::taRightJustify);
  }
  const bool decimal = units_mode == 2;
  const std::string area_unit = decimal ? "(sq m)" : "(sq ft)";
  const double area_factor = decimal ? 1 : kSquareFeetPerSquareMetre;
  const bool speed = wind_class_shown.rfind("W", 0) == 0;
  const std::string wind_unit = speed ? (decimal ? "(m/s)" : "(mph)") : "(AS4055)";
  const std::string force = "(" + force_unit() + ")";
  const auto row = [&list](const std::string& text, const std::string& value) { list.AddListItem(text, {value}); };
  row("Design Code", design_code);
  row("Current View", view_name);
  row("Wind Speed " + wind_unit, wind_class_shown);
  row("Wall Area 'X' " + area_unit, f3(wall_area_x * area_factor));
  row("Wall Area 'Y' " + area_unit, f3(wall_area_y * area_factor));
  row("Roof Area 'X' " + area_unit, f3(roof_area_x * area_factor));
  row("Roof Area 'Y' " + area_unit, f3(roof_area_y * area_factor));
  row("Brace Density 'X'", format_real(density_x, units_mode, units_precision));
  row("Brace Density 'Y'", format_real(density_y, units_mode, units_precision));
  if (!brace_helpers::trailing_text(earthquake_record, 7).empty()) {
    row("Earthquake Code", brace_helpers::text(earthquake_record, 0));
    row("Ground Acceleration", brace_helpers::text(earthquake_record, 4));
    row("Structural Response", brace_helpers::text(earthquake_record, 3));
    row("Fundimental Period", brace_helpers::text(earthquake_record, 7));
    row("Seismic Weight " + force, brace_helpers::text(earthquake_record, 8));
    row("Base Shear Force " + force, brace_helpers::text(earthquake_record, 9));
  }
}

void zf_brace_calc::fill_values_list() {
  gui::TControl& list = control(kValues);
  list.ClearItems();
  if (list.ListColumns().empty()) {
    const int id = static_cast<int>(0.7 * list_width_);
    list.AddColumn("ID", id);
    list.AddColumn("Value", list_width_ - id, gui::TAlignment::taRightJustify);
  }
  const int rows = brace_helpers::trailing_text(density_record, 3) == "1" ? 16 : 15;
  for (int i = 0; i < rows; ++i) list.AddListItem(kValueTexts[i], {std::string()});
}

std::vector<int> zf_brace_calc::options_unchecked_by(int n) {
  switch (n) {
    case 0: return {1, 4, 6};
    case 1: return {0, 4, 6};
    case 2: return {3, 5};
    case 3: return {2, 5};
    case 4: return {0, 1, 6};
    case 5: return {2, 3};
    case 6: return {0, 1, 4};
    default: return {};
  }
}

std::string zf_brace_calc::compose_options() const {
  std::string checks;
  for (std::size_t i = 0; i < 8; ++i) checks += options[i] ? '1' : '0';
  return checks + " \"" + cladding_name + "\" EOL";
}

void zf_brace_calc::compute_values() {
  double wx = 0, wy = 0;
  wind_forces(wind_class, wall_area_x, wall_area_y, roof_area_x, roof_area_y, design_code, wx, wy, plan_length_x,
              plan_length_y);
  values.fill({});
  values[0] = f3(wx * force_factor);
  values[1] = f3(wy * force_factor);
  if (!brace_helpers::trailing_text(earthquake_record, 7).empty())
    values[2] = brace_helpers::trailing_text(earthquake_record, 10);
  values[7] = f3(resistance[18]);
  values[8] = f3(resistance[19]);
  double sheath_x = 0, sheath_y = 0, board_x = 0, board_y = 0, clad_x = 0, clad_y = 0;
  for (int n = 0; n <= 3; ++n)
    if (options[static_cast<std::size_t>(n)]) {
      sheath_x += resistance[static_cast<std::size_t>(n)];
      sheath_y += resistance[static_cast<std::size_t>(n + 7)];
    }
  if (options[4]) {
    board_x += resistance[4];
    board_y += resistance[11];
  }
  if (options[5]) {
    board_x += resistance[5];
    board_y += resistance[12];
  }
  if (options[6]) {
    clad_x = resistance[6];
    clad_y = resistance[13];
  }
  values[9] = f3(sheath_x);
  values[10] = f3(sheath_y);
  values[11] = f3(board_x);
  values[12] = f3(board_y);
  values[13] = f3(clad_x);
  values[14] = f3(clad_y);
  const auto shown = [this](int row) { return brace_calc_row(values[static_cast<std::size_t>(row)], row); };
  const double total_x = shown(7) + shown(9) + shown(11) + shown(13);
  const double total_y = shown(8) + shown(10) + shown(12) + shown(14);
  const double quake = shown(2);
  const double short_x = std::max(shown(0), quake) - total_x, short_y = std::max(shown(1), quake) - total_y;
  lists_red = short_x > 0 || short_y > 0 || brace_helpers::trailing_text(density_record, 3) == "1";
  values[3] = f3(std::max(0.0, short_x));
  values[4] = f3(std::max(0.0, short_y));
  values[5] = f3(total_x);
  values[6] = f3(total_y);
  gui::TControl& list = control(kValues);
  for (int i = 0; i < 15 && i < list.ItemCount(); ++i) {
    list.Item(i).SubItems = {values[static_cast<std::size_t>(i)]};
    list.ItemChanged(i);
  }
  set_list_colours();
}

void zf_brace_calc::set_list_colours() {
  const gui::TColor colour = lists_red ? gui::clRed : gui::clBlue;
  for (int id : {kValues, kOptions, kFacts}) {
    gui::TFont font = control(id).Font();
    font.Color = colour;
    control(id).SetFont(font);
  }
}

void zf_brace_calc::on_tab_changed() {
  UpdateData(true);
  const int tab = control(kTabs).ActivePageIndex();
  const int lists[3] = {kValues, kOptions, kFacts};
  for (int id : lists) control(id).SetVisible(false);
  if (tab >= 0 && tab < 3) control(lists[tab]).SetVisible(true);
  if (tab == 1) options_seen = true;
  // The tab bar's view follows the chosen tab when its item is told of the change.
  if (tab >= 0) control(kTabs).ItemChanged(tab);
  show_values();
}

void zf_brace_calc::on_cladding_dropdown() {
  std::vector<std::string> names;
  for (const std::string& line : brace_library)
    if (brace_helpers::text(line, 0) == "BRACE_CLAD") names.push_back(brace_helpers::text(line, 1));
  sort_string_array(names);
  gui::TControl& combo = control(kCladding);
  combo.ClearItems();
  for (const std::string& name : names) combo.AddItem(name);
}

void zf_brace_calc::on_cladding_changed() {
  UpdateData(true);
  const gui::TControl& combo = control(kCladding);
  if (combo.ItemIndex() >= 0) cladding_name = combo.Item(combo.ItemIndex()).Caption;
  control(kSaveInsert).SetEnabled(true);
  options_record = compose_options();
  compute_resistance();
  compute_values();
  show_values();
}

void zf_brace_calc::on_option_changed(int item) {
  if (!options_seen || item < 0 || item >= 11) return;
  UpdateData(true);
  gui::TControl& list = control(kOptions);
  control(kSaveInsert).SetEnabled(true);
  const bool checked = list.ItemChecked(item);
  options[static_cast<std::size_t>(item)] = checked;
  if (checked) {
    for (int other : options_unchecked_by(item)) {
      options[static_cast<std::size_t>(other)] = false;
      list.SetItemChecked(other, false);
    }
  }
  options_record = compose_options();
  compute_values();
  show_values();
}

void zf_brace_calc::on_save_insert() {
  EndDialog(kOk);
  saved = true;
  sds_name view;
  if (view_entry(view_name, view)) set_xdata_text(view, kOptionsApp, options_record);
  write_setting(panel_records::kRegistrySection, kOptionsApp, options_record);
  brace_output_handlers& out = brace_outputs();
  if (out.insert_markers) {
    brace_marker_request marker{1, values[0], values[1], values[5], values[6], force_unit()};
    if (options[7]) out.insert_markers(marker);
    marker.mode = 2;
    if (options[8]) out.insert_markers(marker);
  }
  if (options[9] && out.bracing_plan) {
    brace_plan_request plan;
    plan.force_unit = force_unit();
    for (std::size_t i = 0; i < 15; ++i) plan.values[i] = reformat_number(values[i], 2, 3);
    plan.view_name = view_name;
    plan.earthquake_record = earthquake_record;
    plan.density_x = density_x;
    plan.density_y = density_y;
    plan.wall_set = wall_set;
    plan.opening_set = opening_set;
    plan.brace_set = brace_set;
    out.bracing_plan(plan);
  }
  if (options[10] && out.uplift_plan)
    out.uplift_plan({force_unit(), view_name, design_code, wall_set, opening_set, brace_set});
}

void zf_brace_calc::on_insert_brace() {
  EndDialog(kOk);
  if (brace_outputs().place_braces) brace_outputs().place_braces();
}
