// The point load form.
#include "truss_point_form.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/editing/truss_point_load.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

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
  // A kept load that is no number is shown as it stands, and OK refuses it.
  for (int n = 0; n < 4; ++n)
    *texts[n] = truss_dialogs::shown_or_stored(later_field(record, n).empty() ? "0" : later_field(record, n),
                                               [this](double v) { return format_real(v * factor, 2, 3); });
  show_values();
  return true;
}

void truss_point_form::OnOK() {
  UpdateData(true);
  // The loads are kept only as numbers as a whole: the first that is none is named and the dialog
  // stays open, where its leading digits (or 0) were kept.
  const std::pair<const std::string*, const char*> loads[] = {
      {&dead_text, "Dead Load"}, {&live_text, "Live Load"}, {&wind_text, "Wind Load"}, {&snow_text, "Snow Load"}};
  double values[4] = {0, 0, 0, 0};
  for (int n = 0; n < 4; ++n)
    if (!truss_dialogs::whole_number(trimmed(*loads[n].first), values[n])) {
      sds_alert(("Sorry..." + std::string(loads[n].second) + " is not a Number...").c_str());
      return;
    }
  module_dialog::OnOK();
  std::string record;
  for (double v : values) record += (record.empty() ? "" : " ") + format_real(v / factor, 2, 3);
  write_setting("Zelttruss", truss_point_load::kSetting, record);
}
