// The point load form.
#include "truss_point_form.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "truss/editing/truss_point_load.h"

using gui::TControlKind;

truss_point_form::truss_point_form() : module_dialog("truss_point") {
  SetCaption("Zelt Series Software");
  SetClientSize(280, 190);
  add_control(TControlKind::GroupBox, -1, "Add Point Load").SetBounds(10, 8, 260, 138);
  const struct {
    int id, label;
    const char* caption;
    std::string* text;
  } rows[] = {{kDead, kDeadLabel, "Dead Load (kN)", &dead_text},
              {kLive, kLiveLabel, "Live Load (kN)", &live_text},
              {kWind, kWindLabel, "Wind Load (kN)", &wind_text},
              {kSnow, kSnowLabel, "Snow Load (kN)", &snow_text}};
  int top = 30;
  for (const auto& row : rows) {
    add_control(TControlKind::Label, row.label, row.caption).SetBounds(24, top + 3, 130, 16);
    add_control(TControlKind::Edit, row.id).SetBounds(160, top, 90, 21);
    bind_text(row.id, *row.text);
    top += 28;
  }
  add_control(TControlKind::Button, kOk, "Continue").SetBounds(40, 156, 90, 25);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(150, 156, 90, 25);
}

bool truss_point_form::show() {
  auto form = gui::CreateForm<truss_point_form>();
  return form->DoModal() == kOk;
}

bool truss_point_form::OnInitDialog() {
  SetCaption(get_dialog_title());
  double unit_factor = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(unit_factor, lunits, luprec);
  factor = 1;
  if (lunits != 2) {
    factor = kKipsPerKilonewton;
    control(kDeadLabel).SetCaption("Dead Load (kip)");
    control(kLiveLabel).SetCaption("Live Load (kip)");
    control(kWindLabel).SetCaption("Wind Load (kip)");
    control(kSnowLabel).SetCaption("Snow Load (kip)");
  }
  const std::string record = truss_point_load::read_load_record();
  std::string* texts[] = {&dead_text, &live_text, &wind_text, &snow_text};
  for (int n = 0; n < 4; ++n) *texts[n] = format_real(text_to_real(get_record_field(record, n)) * factor, 2, 3);
  show_values();
  return true;
}

void truss_point_form::OnOK() {
  module_dialog::OnOK();
  std::string record;
  for (const std::string* text : {&dead_text, &live_text, &wind_text, &snow_text})
    record += (record.empty() ? "" : " ") + format_real(text_to_real(*text) / factor, 2, 3);
  write_setting("Zelttruss", truss_point_load::kSetting, record);
}
