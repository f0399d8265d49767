#include "zt_wind_convert.h"

#include "dialog_layout.h"
#include "tools/calculators/tools_settings.h"

using conversions::wind_input;
using gui::TControl;
using gui::TControlKind;

zt_wind_convert::zt_wind_convert() : zf_dialog("zt_wind_convert") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 270, 190);
  du.Place(add_control(TControlKind::GroupBox, -1, "Wind Load Conversions"), 7, 7, 256, 176);
  du.Place(add_control(TControlKind::Label, -1, "Design Standard"), 17, 22, 60, 8);
  du.Place(add_control(TControlKind::Edit, kStandard), 80, 20, 100, 12).SetReadOnly(true);
  du.Place(add_control(TControlKind::Button, kChoose, "S"), 184, 20, 14, 12).SetEnabled(false);
  const struct {
    const char* title;
    int speed, pressure, mass;
  } groups[] = {{"Ultimate Design (Vu)", kVu, kQu, kMu},
                {"Permisable Design (Vp)", kVp, kQp, kMp},
                {"Serviceability Design (Vs)", kVs, kQs, kMs}};
  int x = 14;
  for (const auto& g : groups) {
    du.Place(add_control(TControlKind::GroupBox, -1, g.title), x, 40, 80, 80);
    int y = 56;
    for (const auto& row : {std::pair{g.speed, "m/s"}, std::pair{g.pressure, "kPa"}, std::pair{g.mass, "kg/m2"}}) {
      TControl& edit = du.Place(add_control(TControlKind::Edit, row.first), x + 8, y, 40, 12);
      edit.SetAlignment(gui::TAlignment::taRightJustify);
      edit.SetReadOnly(row.first == kQu || row.first == kQs || row.first == kMu || row.first == kMs);
      du.Place(add_control(TControlKind::Label, -1, row.second), x + 52, y + 2, 24, 8);
      y += 20;
    }
    x += 82;
  }
  du.Place(add_control(TControlKind::Label, -1, "Pressure Coefficient"), 17, 134, 80, 8);
  du.Place(add_control(TControlKind::Edit, kCp), 100, 132, 40, 12).SetAlignment(gui::TAlignment::taRightJustify);
  close_on_escape_or_return(*this);

  bind_text(kStandard, fields.standard);
  const std::pair<int, std::string*> texts[] = {
      {kVu, &fields.vu}, {kVp, &fields.vp}, {kVs, &fields.vs}, {kQu, &fields.qu}, {kQp, &fields.qp},
      {kQs, &fields.qs}, {kMu, &fields.mu}, {kMp, &fields.mp}, {kMs, &fields.ms}, {kCp, &fields.cp}};
  for (const auto& t : texts) bind_text(t.first, *t.second);
  const std::pair<int, wind_input> inputs[] = {{kVp, wind_input::vp}, {kVu, wind_input::vu}, {kVs, wind_input::vs},
                                               {kQp, wind_input::qp}, {kMp, wind_input::mp}, {kCp, wind_input::cp}};
  for (const auto& in : inputs) on_user(in.first, notification::text_changed, [this, in] { convert(in.second); });
}

void zt_wind_convert::run_qwc() {
  auto dialog = gui::CreateForm<zt_wind_convert>();
  dialog->DoModal();
}

bool zt_wind_convert::OnInitDialog() {
  fields = conversions::wind_from_record(tools_settings::read_text(tools_settings::kWindConvert));
  zf_dialog::OnInitDialog();
  return true;
}

void zt_wind_convert::convert(wind_input changed) {
  UpdateData(true);
  conversions::convert_wind(fields, changed);
  show_values();
}
