// The applied loads viewer.
#include "zf_list_load.h"
#include "object_dialog_util.h"

#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"

using gui::TControlKind;

namespace {

struct row {
  int edit, label;
  const char* metric;
  const char* imperial;
};

constexpr row kRows[] = {
    {zf_list_load::kDead, zf_list_load::kDeadLabel, "Dead Load  (kN/m)", "Dead Load  (psf)"},
    {zf_list_load::kRoofLive, zf_list_load::kRoofLiveLabel, "Roof Live Load  (kN/m)", "Live Load  (psf)"},
    {zf_list_load::kSnow, zf_list_load::kSnowLabel, "Snow Load  (kN/m)", "Snow Load  (psf)"},
    {zf_list_load::kWindUp, zf_list_load::kWindUpLabel, "Wind Load Up  (kN/m)", "Wind Load Up  (psf)"},
    {zf_list_load::kWindDown, zf_list_load::kWindDownLabel, "Wind Load Down  (kN/m)", "Wind Load Down  (psf)"},
    {zf_list_load::kFloorLive, zf_list_load::kFloorLiveLabel, "Floor Live Load  (kN/m)", "Floor Live Load  (psf)"},
    {zf_list_load::kWallMass, zf_list_load::kWallMassLabel, "Wall Mass (kN/m)", "Wall Mass  (psf)"},
    {zf_list_load::kHorizontalWind, zf_list_load::kHorizontalWindLabel, "Horizontal Wind Load (kN/m2)",
     "Horizontal Wind Load  (psf)"},
};

constexpr int kLoadRowTop = 30, kLoadRowPitch = 30, kLoadLabelX = 22, kLoadLabelWidth = 210, kEditX = 240,
              kEditWidth = 110;

}  // namespace

zf_list_load::zf_list_load() : module_dialog("zf_list_load") {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(380, 330);
  add_control(TControlKind::GroupBox, -1, "Applied Loads").SetBounds(10, 6, 360, 268);
  std::string* texts[] = {&dead, &roof_live, &snow, &wind_up, &wind_down, &floor_live, &wall_mass, &horizontal_wind};
  for (int i = 0; i < 8; ++i) {
    const int top = kLoadRowTop + i * kLoadRowPitch;
    add_control(TControlKind::Label, kRows[i].label, kRows[i].metric)
        .SetBounds(kLoadLabelX, top + 3, kLoadLabelWidth, 18);
    gui::TControl& edit = add_control(TControlKind::Edit, kRows[i].edit);
    edit.SetReadOnly(true);
    edit.SetAlignment(gui::TAlignment::taRightJustify).SetBounds(kEditX, top, kEditWidth, 24);
    bind_text(kRows[i].edit, *texts[i]);
  }
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(142, 288, 96, 28);
}

void zf_list_load::show_applied_loads(double dead, double roof_live, double snow, double wind_up, double wind_down,
                                      double floor_live, double wall_mass, double horizontal_wind) {
  auto dialog = gui::CreateForm<zf_list_load>();
  get_drawing_unit_factor(dialog->unit_factor);
  const double scale = dialog->unit_factor == 1 ? 1 : kKpaToPsf;
  dialog->dead = three_places(dead * scale);
  dialog->roof_live = three_places(roof_live * scale);
  dialog->snow = three_places(snow * scale);
  dialog->wind_up = three_places(wind_up * scale);
  dialog->wind_down = three_places(wind_down * scale);
  dialog->floor_live = three_places(floor_live * scale);
  dialog->wall_mass = three_places(wall_mass * scale);
  dialog->horizontal_wind = three_places(horizontal_wind);
  dialog->DoModal();
}

bool zf_list_load::OnInitDialog() {
  module_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  if (unit_factor != 1)
    for (const row& r : kRows) control(r.label).SetCaption(r.imperial);
  UpdateData(false);
  return true;
}
