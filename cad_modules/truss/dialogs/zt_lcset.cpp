// The portal-frame building's settings dialog.
#include "zt_lcset.h"

#include <cmath>
#include <vector>

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/dialogs/zt_lcrpt.h"
#include "truss/portal/lch_records.h"
#include "truss/portal/zt_lc3d.h"
#include "truss/portal/zt_lcblk.h"
#include "truss/portal/zt_lcdet.h"
#include "truss/portal/zt_lceng.h"
#include "truss/portal/zt_lcudb.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

namespace {

constexpr const char* kNotGiven = "Not Given";
constexpr const char* kPleaseSelect = "Please Select";

int field_of_box(int id) {
  for (int k = 0; k < 9; ++k)
    if (zt_lcset::kNumberBoxes[k] == id) return lch::kFirstNumber + k;
  return -1;
}

// The boxes' captions, fields 4..12, as a refusal of a typed value names them.
constexpr const char* kSizeCaptions[9] = {"Building Length (mm)", "Building Width (mm)", "Floor Height (mm)",
                                          "Ceiling Height (mm)",  "Eave Overhang (mm)",  "Roof Slope (degrees)",
                                          "Portal Spacing (mm)",  "Joist Spacing (mm)",  "Bearer Spacing (mm)"};
constexpr const char* kWindSpeedCaption = "Wind Speed (m/s)";

// A size or speed as the settings hold it, read whole: an empty one is 0 (the dialog's empty box,
// and a record without a wind speed); false for a text that is no number, never its leading digits.
bool portal_settings_number(const std::string& text, double& value) {
  const std::string t = trimmed(text);
  if (t.empty()) {
    value = 0;
    return true;
  }
  return truss_dialogs::whole_number(t, value);
}

// The settings record's numbers that are none, as the user is told of them ("length \"9OO\""),
// a record cut before its last size told too; empty when every one reads.
std::string damaged_portal_numbers(const std::string& record) {
  static const char* const kNames[] = {"wind speed",     "length",        "width",      "floor height",
                                       "ceiling height", "eave overhang", "roof slope", "portal spacing",
                                       "joist spacing",  "bearer spacing"};
  std::string out;
  if (kept_record_of(record, lch::kSettingsApp, "the portal settings").field_count() < lch::kFieldCount)
    out = "the record is cut short before its bearer spacing";
  for (int k = 3; k <= lch::kLastNumber; ++k) {
    // A record cut short is told above, its missing sizes shown empty.
    const std::string text = later_field(record, k);
    double v = 0;
    if (portal_settings_number(text, v)) continue;
    out += std::string(out.empty() ? "" : ", ") + kNames[k - 3] + " \"" + text + "\"";
  }
  return out;
}

void restore_view(const char* name) { sds_command(RTSTR, "view", RTSTR, "r", RTSTR, name, 0); }

void set_sorted_items(gui::TControl& combo, std::vector<std::string> items) {
  sort_string_array(items);
  combo.SetItems(items);
}

}  // namespace

zt_lcset::zt_lcset() : module_dialog("zt_lcset") {
  SetClientSize(680, 430);
  add_control(TControlKind::GroupBox, -1, "Low Cost Housing Options").SetBounds(10, 8, 350, 414);
  const auto combo = [this](int id, const char* label, int row, std::string& value) {
    add_control(TControlKind::Label, -1, label).SetBounds(20, 32 + 28 * row, 140, 16);
    add_control(TControlKind::ComboBox, id)
        .SetBounds(160, 29 + 28 * row, 190, 21)
        .SetComboStyle(gui::TComboStyle::csDropDown);
    bind_text(id, value);
  };
  combo(kSystem, "System Name", 0, fields[1]);
  combo(kCladding, "Roof Cladding", 1, fields[2]);
  combo(kWind, kWindSpeedCaption, 2, fields[3]);
  for (int k = 0; k < 9; ++k) {
    const int id = kNumberBoxes[k], field = lch::kFirstNumber + k, row = 3 + k;
    add_control(TControlKind::Label, -1, kSizeCaptions[k]).SetBounds(20, 32 + 28 * row, 140, 16);
    add_control(TControlKind::Edit, id).SetBounds(160, 29 + 28 * row, 100, 21);
    bind_text(id, fields[field]);
    CReadOnlyEdit* look = &looks_[id];
    bind_control(id, [look](gui::TControl& edit) { look->attach(edit); });
    on_user(id, notification::text_changed, [this, id] {
      UpdateData(true);
      looks_.at(id).show_white_blue();
      show_values();
    });
    on_user(id, notification::kill_focus, [this, field] { clamp_to_limits(field); });
  }

  add_control(TControlKind::GroupBox, -1, "Client Information").SetBounds(370, 8, 300, 200);
  const auto client_row = [this](int id, const char* label, int row, std::string& value, bool is_combo) {
    add_control(TControlKind::Label, -1, label).SetBounds(380, 32 + 28 * row, 100, 16);
    gui::TControl& c =
        add_control(is_combo ? TControlKind::ComboBox : TControlKind::Edit, id).SetBounds(480, 29 + 28 * row, 180, 21);
    if (is_combo) c.SetComboStyle(gui::TComboStyle::csDropDown);
    bind_text(id, value);
  };
  client_row(kCompany, "Company Name", 0, company, true);
  client_row(kDrawn, "Drawn By", 1, drawn, true);
  client_row(kClient, "Client Name", 2, client, false);
  client_row(kAddress, "Address 1", 3, address, false);
  client_row(kAddress1, "Address 2", 4, address1, false);
  client_row(kJob, "Job Number", 5, job, false);

  add_control(TControlKind::GroupBox, -1, "Actions").SetBounds(370, 214, 300, 208);
  const struct {
    int id;
    const char* caption;
    int x, y;
  } buttons[] = {{kOk, "Build", 385, 238},
                 {kSaveDwg, "Save Dwg", 525, 238},
                 {kUpdateClient, "Update Client", 385, 274},
                 {kIsoView, "ISO View", 525, 274},
                 {kViewDetails, "View Details", 385, 310},
                 {kViewDesign, "View Design", 525, 310},
                 {kReport, "Report", 385, 346},
                 {kEngineering, "Engineering", 525, 346},
                 {kCancel, "Close", 455, 384}};
  for (const auto& b : buttons) add_control(TControlKind::Button, b.id, b.caption).SetBounds(b.x, b.y, 125, 26);
  for (int id : {kUpdateClient, kIsoView, kReport, kViewDesign, kViewDetails, kEngineering})
    control(id).SetEnabled(false);

  on(kSystem, notification::drop_down, [this] {
    UpdateData(true);
    set_sorted_items(control(kSystem), lch::list_systems());
    show_values();
  });
  on_user(kSystem, notification::selection_changed, [this] { on_system_chosen(); });
  // A name typed into the box counts once the user leaves it.
  on_user(kSystem, notification::kill_focus, [this] { on_system_typed(); });
  on(kCladding, notification::drop_down, [this] {
    UpdateData(true);
    set_sorted_items(control(kCladding), lch::names_of(lch::system_file_lines(fields[1]), "LCH_ROOF"));
    show_values();
  });
  on(kWind, notification::drop_down, [this] {
    UpdateData(true);
    set_sorted_items(control(kWind), lch::names_of(lch::system_file_lines(fields[1]), "AVAILABLE_WIND"));
    show_values();
  });
  on(kCompany, notification::drop_down, [this] {
    UpdateData(true);
    set_sorted_items(control(kCompany), lch::names_file_entries("COMPANY_NAME"));
    show_values();
  });
  on(kDrawn, notification::drop_down, [this] {
    UpdateData(true);
    set_sorted_items(control(kDrawn), lch::names_file_entries("DRAFTER_NAME"));
    show_values();
  });
  on_user(kSaveDwg, notification::clicked, [this] { close_with(action::save); });
  on_user(kIsoView, notification::clicked, [this] { close_with(action::iso); });
  on_user(kViewDetails, notification::clicked, [this] { close_with(action::details); });
  on_user(kViewDesign, notification::clicked, [this] { close_with(action::design); });
  on_user(kReport, notification::clicked, [this] { close_with(action::report); });
  on_user(kEngineering, notification::clicked, [this] { close_with(action::engineering); });
  on_user(kUpdateClient, notification::clicked, [this] { on_update_client(); });
}

void zt_lcset::leave_focused_box() {
  gui::TControl* active = ActiveControl();
  if (!active) return;
  for (int id : kNumberBoxes)
    if (&control(id) == active) clamp_to_limits(field_of_box(id));
}

void zt_lcset::close_with(action a) {
  if (a == action::build || a == action::save) {
    leave_focused_box();
    UpdateData(true);
    // Only numbers as a whole are stored and built: the first box that holds none is named and the
    // dialog stays open, where its leading digits (or 0) were kept.
    double v = 0;
    if (!portal_settings_number(record_field(fields[3], "load case", "the load case settings dialog", 0, "value"), v)) {
      sds_alert((std::string("Sorry...") + kWindSpeedCaption + " is not a Number...").c_str());
      return;
    }
    for (int k = 0; k < 9; ++k)
      if (!portal_settings_number(fields[lch::kFirstNumber + k], v)) {
        sds_alert((std::string("Sorry...") + kSizeCaptions[k] + " is not a Number...").c_str());
        return;
      }
  }
  chosen = a;
  EndDialog(a == action::build ? kOk : kCancel);
}

bool zt_lcset::OnInitDialog() {
  SetCaption(get_dialog_title());
  load_settings();
  load_job();
  show_settings();
  load_limits();
  taken_system_ = fields[1];
  // A record from the drawing, the registry or a system file may hold sizes the build cannot use.
  if (clamp_and_say()) {
    show_settings();
    if (copied_to_drawing_) lch::set_layer_zero_text(lch::kSettingsApp, record);
  }
  show_values();
  return true;
}

void zt_lcset::load_settings() {
  std::string text = lch::drawing_record();
  if (!text.empty()) {
    record = text;
    return;
  }
  const bool in_registry = read_setting(lch::kSection, lch::kSettingsApp, text) == 1 && !text.empty();
  record = in_registry ? text : lch::kDefaultRecord;
  lch::set_layer_zero_text(lch::kSettingsApp, record);
  copied_to_drawing_ = true;
  if (!in_registry) write_setting(lch::kSection, lch::kSettingsApp, record);
}

void zt_lcset::load_job() {
  company = drawn = kPleaseSelect;
  if (!lch::layer_zero_text("vd_company", company)) read_setting("Zeltroof", "company", company);
  if (!lch::layer_zero_text("vd_drawn", drawn)) read_setting("Zeltroof", "drawn", drawn);
  if (company.empty()) company = kPleaseSelect;
  if (drawn.empty()) drawn = kPleaseSelect;
  if (lch::layer_zero_text("vd_client", client)) {
    for (int id : {kUpdateClient, kIsoView, kReport, kViewDesign, kViewDetails, kEngineering})
      control(id).SetEnabled(true);
    control(kOk).SetCaption("Re-Build");
  }
  lch::layer_zero_text("vd_address", address);
  lch::layer_zero_text("vd_address1", address1);
  lch::layer_zero_text("vd_job", job);
}

void zt_lcset::show_settings() {
  for (int k = 1; k < lch::kFieldCount; ++k)
    fields[k] = later_field(record, k);  // a record cut short is told, its missing fields shown empty
}

void zt_lcset::load_limits() {
  limits = lch::kDefaultLimits;
  const std::string line = lch::first_line_of(lch::system_file_lines(fields[1]), "LCH_MIN_MAX");
  if (!line.empty()) limits = line;
}

void zt_lcset::load_system_defaults() {
  const std::string line = lch::first_line_of(lch::system_file_lines(fields[1]), "LCH_SET");
  if (!line.empty()) record = line;
}

void zt_lcset::on_system_chosen() {
  const gui::TControl& list = control(kSystem);
  if (list.ItemIndex() < 0) return;
  UpdateData(true);
  take_system(list.Item(list.ItemIndex()).Caption);
}

void zt_lcset::on_system_typed() {
  UpdateData(true);
  const std::string name = fields[1];
  if (name == taken_system_ || lch::system_file_lines(name).empty()) return;
  take_system(name);
}

void zt_lcset::take_system(const std::string& name) {
  fields[1] = name;
  taken_system_ = name;
  load_system_defaults();
  load_limits();
  clamp_and_say();
  show_settings();
  for (int id : kNumberBoxes) looks_[id].show_white_red();
  show_values();
}

bool zt_lcset::clamp_and_say() {
  // A stored record (the drawing's, the registry's) holding a size that is no number is told and
  // left as it stands, in its box: nothing is clamped or built from its leading digits, and Build
  // refuses it until a number is typed.
  const std::string damaged = damaged_portal_numbers(record);
  if (!damaged.empty()) {
    sds_printf("\nThe portal settings of the system %s hold no number for: %s; they are shown as they stand...\n",
               record_field(record, "load cases", "the load case settings dialog", 1, "value").c_str(),
               damaged.c_str());
    return false;
  }
  const bool wind_moved = offered_wind_and_say();
  const std::string before = record;
  if (!lch::clamp_record(record, limits)) return wind_moved;
  static const char* const kNames[] = {"building length", "building width", "floor height",
                                       "ceiling height",  "eave overhang",  "roof slope",
                                       "portal spacing",  "joist spacing",  "bearer spacing"};
  std::string moved;
  for (int k = lch::kFirstNumber; k <= lch::kLastNumber; ++k) {
    const std::string was = later_field(before, k), now = later_field(record, k);
    double a = 0, b = 0;
    if (portal_settings_number(was, a) && portal_settings_number(now, b) && a == b) continue;
    moved += std::string(moved.empty() ? "" : ", ") + kNames[k - lch::kFirstNumber] + " " + was + " to " + now;
  }
  sds_printf("\nOutside the limits of the system %s, brought inside them: %s...\n",
             record_field(record, "load cases", "the load case settings dialog", 1, "value").c_str(), moved.c_str());
  return true;
}

// A design wind speed the system offers none of is brought up to the next one it offers: a lower
// one would design the building for less wind than it stands in. One above every speed offered is
// kept, and the user told that the system offers none that high; a system that offers none leaves
// it as it is.
bool zt_lcset::offered_wind_and_say() {
  std::vector<std::string> offered = lch::names_of(
      lch::system_file_lines(record_field(record, "load cases", "the load case settings dialog", 1, "value")),
      "AVAILABLE_WIND");
  std::vector<std::string> fields_now = lch::record_fields(record);
  const std::string wind = fields_now[3];
  // Both read whole: the record's was checked by clamp_and_say, the system file's speeds when it was read.
  double speed = 0, next_speed = 0;
  if (!portal_settings_number(wind, speed)) return false;
  std::string next, list;
  for (const std::string& o : offered) {
    double v = 0;
    if (!truss_dialogs::whole_number(o, v)) continue;
    if (v == speed && !wind.empty()) return false;
    list += (list.empty() ? "" : ", ") + o;
    if (v >= speed && (next.empty() || v < next_speed)) {
      next = o;
      next_speed = v;
    }
  }
  if (list.empty()) return false;
  const std::string system = record_field(record, "load cases", "the load case settings dialog", 1, "system");
  if (next.empty()) {
    sds_printf(
        "\n%s m/s is above every wind speed the system %s offers (%s): it is kept, and the system does not "
        "cover it...\n",
        wind.c_str(), system.c_str(), list.c_str());
    return false;
  }
  fields_now[3] = next;
  record = lch::written_record(fields_now);
  sds_printf("\n%s m/s is no wind speed the system %s offers (%s): %s m/s is taken...\n",
             wind.empty() ? "No speed" : wind.c_str(), system.c_str(), list.c_str(), next.c_str());
  return true;
}

void zt_lcset::clamp_to_limits(int field) {
  UpdateData(true);
  std::string& text = fields[field];
  double v = 0;
  // A text that is no number is left as typed, in red: Build names it.
  if (!portal_settings_number(text, v)) {
    looks_[kNumberBoxes[field - lch::kFirstNumber]].show_white_red();
    show_values();
    return;
  }
  const bool low = lch::limit_min(limits, field) > v, high = lch::limit_max(limits, field) < v;
  const std::string typed = text;
  if (low) text = lch::limit_min_text(limits, field);
  if (high) text = lch::limit_max_text(limits, field);
  if (low || high) {
    looks_[kNumberBoxes[field - lch::kFirstNumber]].show_white_red();
    sds_printf("\n%s lies outside the limits of the system %s (%s to %s): %s is taken...\n", typed.c_str(),
               fields[1].c_str(), lch::limit_min_text(limits, field).c_str(),
               lch::limit_max_text(limits, field).c_str(), text.c_str());
  }
  show_values();
}

void zt_lcset::store_settings() {
  // The wind speed is written as entered: a blank in it would shift every later field.
  const std::string wind = fields[3];
  fields[3] = later_field(wind, 0);
  std::vector<std::string> f(std::begin(fields), std::end(fields));
  record = lch::written_record(f);
  // A system typed and built at once brings its own limits.
  if (taken_system_ != fields[1]) load_limits();
  clamp_and_say();
  write_setting(lch::kSection, lch::kSettingsApp, record);
  lch::set_layer_zero_text(lch::kSettingsApp, record);
}

void zt_lcset::store_job() {
  for (std::string* s : {&client, &job, &address, &address1})
    if (s->empty()) *s = kNotGiven;
  const std::pair<const char*, const std::string*> apps[] = {{"vd_company", &company}, {"vd_drawn", &drawn},
                                                             {"vd_client", &client},   {"vd_job", &job},
                                                             {"vd_address", &address}, {"vd_address1", &address1}};
  for (const auto& [app, value] : apps) lch::set_layer_zero_text(app, *value);
}

void zt_lcset::on_update_client() {
  UpdateData(true);
  sds_printf("\nUpdating Borders...Please Wait...\n");
  store_job();
  zt_lcudb::instance().update_borders();
  borders_updated = true;
  sds_printf("\nBorder Information Updated...\n");
  show_values();
}

void zt_lcset::run() {
  auto dialog = gui::CreateForm<zt_lcset>();
  dialog->DoModal();
  switch (dialog->chosen) {
    case action::build: {
      dialog->store_settings();
      dialog->store_job();
      const std::string record = dialog->record;
      if (!zt_lc3d::instance().draw_building(record)) {
        fail_command();  // the refusal is said by the build
        return;
      }
      zt_lcblk::instance().build(record);
      zt_lcdet::instance().build(record);
      restore_view("z");
      sds_printf("\nThe building is drawn. %s..\n", lch::not_engineered_text().c_str());
      return;
    }
    case action::save:
      dialog->store_settings();
      dialog->store_job();
      sds_command(RTSTR, "save", RTSTR, "", 0);
      return;
    case action::iso:
      restore_view("iso");
      sds_command(RTSTR, "hide", 0);
      return;
    case action::details: restore_view("z"); return;
    case action::design: restore_view("design"); return;
    case action::report: zt_lcrpt::run(); return;
    case action::engineering:
      if (!zt_lceng::instance().run()) fail_command();
      return;
    case action::none:
      // Closed having done nothing: the run was ended by its user.
      if (!dialog->borders_updated) fail_command();
      return;
  }
}
