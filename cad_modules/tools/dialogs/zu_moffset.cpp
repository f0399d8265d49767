#include "zu_moffset.h"

#include <array>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "dialog_layout.h"
#include "host/sds.h"
#include "tools/calculators/tools_settings.h"

using gui::TControlKind;

std::array<std::string, 7> zu_moffset::fields_of(const std::string& record) {
  std::array<std::string, 7> f;
  const kept_record r = kept_record_of(record, "multiple offset", "the registry's tools settings");
  for (int i = 0; i < 7; ++i) f[static_cast<std::size_t>(i)] = r.field(i, i % 2 ? "offset" : "colour");
  return f;
}

zu_moffset::zu_moffset(std::string r, double factor, int lunits, int luprec)
    : zf_dialog("zu_moffset"),
      record(std::move(r)),
      fields_(fields_of(record)),
      factor_(factor),
      lunits_(lunits),
      luprec_(luprec) {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 200, 118);
  du.Place(add_control(TControlKind::GroupBox, -1, "Multiple Offset Options"), 7, 7, 186, 84);
  du.Place(add_control(TControlKind::Label, -1, "Picked Entity Colour"), 14, 22, 80, 8);
  du.Place(add_control(TControlKind::Edit, kPickedColour), 140, 20, 30, 12).SetReadOnly(true);
  du.Place(add_control(TControlKind::Button, kPickedColourButton, "C"), 173, 20, 14, 12);
  const char* const labels[3] = {"Line Property Two", "Line Property Three", "Line Property Four"};
  for (int i = 0; i < 3; ++i) {
    const int y = 38 + 16 * i;
    du.Place(add_control(TControlKind::Label, -1, labels[i]), 14, y + 2, 70, 8);
    du.Place(add_control(TControlKind::Edit, kDistances[i]), 88, y, 48, 12);
    du.Place(add_control(TControlKind::Edit, kColours[i]), 140, y, 30, 12).SetReadOnly(true);
    du.Place(add_control(TControlKind::Button, kColourButtons[i], "C"), 173, y, 14, 12);
    distance_edits_[i].attach(control(kDistances[i]));
  }
  du.Place(add_control(TControlKind::Button, kOk, "Save"), 7, 98, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 143, 98, 50, 14);
  bind_text(kPickedColour, fields_[0]);
  for (int i = 0; i < 3; ++i) {
    bind_text(kDistances[i], fields_[1 + 2 * i]);
    bind_text(kColours[i], fields_[2 + 2 * i]);
    on_user(kDistances[i], notification::text_changed, [this, i] { distance_edits_[i].show_white_blue(); });
  }
  const int colour_buttons[4] = {kPickedColourButton, kColourButtons[0], kColourButtons[1], kColourButtons[2]};
  for (int i = 0; i < 4; ++i)
    on_user(colour_buttons[i], notification::clicked, [this, field = 2 * i] {
      UpdateData(true);
      choose_colour_text(fields_[field]);
      show_values();
    });
}

bool zu_moffset::OnInitDialog() {
  // The spacings in drawing units; a kept one that is no number shows as it stands, to be amended.
  for (int i = 1; i < 7; i += 2) {
    double value = 0;
    if (read_number_text(fields_[i], value) == number_reading::number)
      fields_[i] = format_real(value * factor_, lunits_, luprec_);
  }
  zf_dialog::OnInitDialog();
  return true;
}

void zu_moffset::OnOK() {
  UpdateData(true);
  // A distance that is no length is refused with the form left open, never kept as 0.
  const char* const labels[3] = {"Line Property Two", "Line Property Three", "Line Property Four"};
  std::array<double, 7> typed{};
  for (int i = 1; i < 7; i += 2)
    if (sds_distof(fields_[i].c_str(), lunits_, &typed[static_cast<std::size_t>(i)]) != RTNORM) {
      sds_alert(("\nSorry...The \"" + std::string(labels[i / 2]) + "\" distance \"" + fields_[i] +
                 "\" is not a length to amend...")
                    .c_str());
      return;
    }
  for (int i = 1; i < 7; i += 2) fields_[i] = format_real(typed[static_cast<std::size_t>(i)] / factor_, 2, 0);
  record = fields_[0];
  for (int i = 1; i < 7; ++i) record += " " + fields_[i];
  write_setting("zelttools", tools_settings::kMultipleOffset.name, record);
  zf_dialog::OnOK();
}
