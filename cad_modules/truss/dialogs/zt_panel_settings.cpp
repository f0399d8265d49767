// The sheet settings and detailing options dialogs.
#include "zt_panel_settings.h"

#include <cmath>
#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;

using gui::TControlKind;
using namespace zelttruss;

namespace {

// A whole number from 1 to 50, as the text stands ("8.0" typed is the size 8).
bool in_range(const std::string& text, int& value) {
  double v = 0;
  if (read_number_text(text, v) != number_reading::number || v != static_cast<int>(v) || v < 1 || v > 50) return false;
  value = static_cast<int>(v);
  return true;
}

// A stored size (field n of the sheet options) as a count: a number that is no whole number
// ("8.5") is damage, refused naming the field, never cut to its whole part.
std::string stored_size(const std::string& record, int n, const std::string& name) {
  const kept_record r = kept_record_of(record, "sheet options", "the panel settings dialog");
  const double v = r.number(n, name, {-2147483647.0, 2147483647.0});
  if (v != std::floor(v))
    r.refuse("has a field " + std::to_string(n) + " (" + name + ", \"" + r.field(n, name) +
             "\") that is no whole number");
  return std::to_string(static_cast<int>(v));
}

}  // namespace

zt_panel_settings::zt_panel_settings() : module_dialog("zt_panel_settings") {
  SetCaption("Zelt Series Software");
  SetClientSize(330, 230);
  add_control(TControlKind::GroupBox, -1, "Truss Sheet Options").SetBounds(11, 10, 308, 172);
  const struct {
    int id;
    const char* label;
  } rows[] = {{kAperture, "Aperture Size"},
              {kPickBox, "PickBox Size"},
              {kRoofColour, "Roof Line Colour"},
              {kSupportColour, "Support Line Colour"},
              {kLineType, "Roof Line Type"}};
  for (int i = 0; i < 5; ++i) {
    const int y = 30 + 28 * i;
    add_control(TControlKind::Label, -1, rows[i].label).SetBounds(24, y + 3, 120, 16);
    if (rows[i].id == kLineType)
      add_control(TControlKind::ComboBox, kLineType)
          .SetBounds(150, y, 120, 21)
          .SetComboStyle(gui::TComboStyle::csDropDown);
    else
      add_control(TControlKind::Edit, rows[i].id)
          .SetBounds(150, y, 90, 21)
          .SetReadOnly(rows[i].id == kRoofColour || rows[i].id == kSupportColour);
  }
  add_control(TControlKind::Button, kRoofColourButton, "S").SetBounds(246, 30 + 56, 22, 21);
  add_control(TControlKind::Button, kSupportColourButton, "S").SetBounds(246, 30 + 84, 22, 21);
  add_control(TControlKind::Button, kOk, "Save").SetBounds(40, 194, 90, 25);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(200, 194, 90, 25);
  bind_text(kRoofColour, roof_colour);
  bind_text(kLineType, line_type);
  bind_text(kSupportColour, support_colour);
  bind_text(kAperture, aperture);
  bind_text(kPickBox, pick_box);
  for (int id : {kRoofColourButton, kSupportColourButton}) {
    on_user(id, notification::clicked, [this, id] {
      UpdateData(true);
      choose_colour_text(id == kRoofColourButton ? roof_colour : support_colour);
      show_values();
    });
  }
  on(kLineType, notification::drop_down, [this] {
    UpdateData(true);
    control(kLineType).SetItems({"Center", "DashDot", "Dashed", "Dot", "Hidden", "Phantom"});
    show_values();
  });
}

void zt_panel_settings::run_sheet_settings() {
  const std::string record = read_sheet_settings();
  auto dialog = gui::CreateForm<zt_panel_settings>();
  dialog->roof_colour = record_field(record, "sheet options", "the panel settings dialog", 8, "value");
  dialog->line_type = record_field(record, "sheet options", "the panel settings dialog", 9, "value");
  dialog->support_colour = record_field(record, "sheet options", "the panel settings dialog", 10, "value");
  dialog->aperture = stored_size(record, 11, "aperture size");
  dialog->pick_box = stored_size(record, 12, "pick box size");
  if (dialog->DoModal() != kOk) fail_command();  // cancelled: nothing saved
}

bool zt_panel_settings::OnInitDialog() {
  SetCaption(get_dialog_title());
  show_values();
  return true;
}

void zt_panel_settings::OnOK() {
  if (!UpdateData(true)) return;
  int a = 0, p = 0;
  if (!in_range(aperture, a) || !in_range(pick_box, p)) {
    sds_alert("Please enter an integer between 1 and 50.");
    return;
  }
  EndDialog(kOk);
  // A line type with a blank would move the fields after it.
  const std::string type = later_field(line_type, 0).empty() ? std::string("Dot") : later_field(line_type, 0);
  write_setting(kSettingsSection, "sheet options", sheet_options_text(roof_colour, type, support_colour, a, p));
}

zt_panel_options::zt_panel_options() : module_dialog("zt_panel_options") {
  SetCaption("Zelt Series Software");
  SetClientSize(330, 200);
  add_control(TControlKind::GroupBox, -1, "Truss Detailing Options").SetBounds(11, 10, 308, 142);
  add_control(TControlKind::CheckBox, kDeleteLastView, "Delete Last View").SetBounds(24, 32, 130, 18);
  const struct {
    int id;
    const char* caption;
    int x, y;
  } idle[] = {{1035, "Use Auto Web", 24, 60},
              {1036, "Use Auto Gauge", 24, 88},
              {1037, "Delete Last View", 170, 32},
              {1038, "Use Auto Web", 170, 60},
              {1039, "Use Auto Gauge", 170, 88}};
  for (const auto& c : idle)
    add_control(TControlKind::CheckBox, c.id, c.caption).SetBounds(c.x, c.y, 130, 18).SetEnabled(false);
  add_control(TControlKind::Button, kOk, "Save").SetBounds(40, 164, 90, 25);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(200, 164, 90, 25);
  bind_check(kDeleteLastView, delete_last_view);
}

void zt_panel_options::run_panel_options() {
  auto dialog = gui::CreateForm<zt_panel_options>();
  dialog->delete_last_view = read_delete_last_view();
  if (dialog->DoModal() != kOk) fail_command();  // cancelled: nothing saved
}

void zt_panel_options::OnOK() {
  module_dialog::OnOK();
  write_delete_last_view(delete_last_view);
}
