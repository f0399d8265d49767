// The connection detail insertion form.
#include "zj_insert.h"

#include "common/data_records.h"
#include "common/drawing/detail_drawings.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "dialog_layout.h"
#include "floor/library/connection_drawings.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/option_records.h"
#include "host/sds.h"

using gui::TControlKind;

zj_insert::zj_insert(std::vector<std::string> names, std::vector<std::string> descriptions)
    : module_dialog("zj_insert"), names_(std::move(names)), descriptions_(std::move(descriptions)) {
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 200, 176);
  du.Place(add_control(TControlKind::GroupBox, -1, "Available Connection Details"), 7, 4, 186, 144);
  du.Place(add_control(TControlKind::ListBox, kList), 14, 16, 172, 102);
  du.Place(add_control(TControlKind::Label, -1, "Drawing Insertion Scale"), 14, 128, 90, 8);
  du.Place(add_control(TControlKind::Edit, kScale), 110, 126, 50, 12);
  du.Place(add_control(TControlKind::Button, kOk, "Insert"), 7, 155, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Close"), 143, 155, 50, 14);
  bind_text(kScale, scale_text);
  bind_selected_string(kList, selected);
  bind_control(kScale, [this](gui::TControl& c) { scale_box.attach(c); });
  on_user(kScale, notification::text_changed, [this] { scale_box.show_white_blue(); });
  on_user(kList, notification::double_clicked, [this] { OnOK(); });
}

void zj_insert::run_jid() {
  for (;;) {
    const std::string system = floor_setting(get_floor_settings(), floor_field::system, "floor system");
    const connection_details details = read_connection_details(read_system_file(system).lines);
    auto dialog = gui::CreateForm<zj_insert>(details.names, details.descriptions);
    read_setting("Zeltfloor", "Insert Scale", dialog->scale_text);
    if (dialog->DoModal() != kOk) break;
    dialog->insert_chosen();
  }
  sds_redraw(nullptr, 1);
}

bool zj_insert::OnInitDialog() {
  get_drawing_units(factor_, lunits_, luprec_);
  control(kList).SetItems(descriptions_);
  return module_dialog::OnInitDialog();
}

void zj_insert::OnOK() {
  if (!UpdateData(true)) return;
  // A scale that is no number is refused with the form left open, before it is kept.
  if (const std::string why = number_entry_refusal(scale_text); !why.empty()) {
    sds_alert(("\nSorry...The \"Drawing Insertion Scale\" " + why + " to amend...").c_str());
    return;
  }
  write_setting("Zeltfloor", "Insert Scale", scale_text);
  // The first record of the description wins when two share it.
  const int at = selected.empty() ? 9999 : find_string_in_array(descriptions_, selected);
  if (at != 9999) chosen_name = names_[static_cast<std::size_t>(at)];
  EndDialog(kOk);
}

void zj_insert::insert_chosen() const {
  if (chosen_name.empty()) return;
  if (const std::string refused = drawing_name_refusal(chosen_name); !refused.empty()) {
    sds_printf("\nSorry...Connection drawing \"%s\" refused: %s...\n", chosen_name.c_str(), refused.c_str());
    return;
  }
  char found[SDS_MAX_PATH] = "";
  if (sds_findfile(detail_drawing_path(kConnectionFolder, chosen_name).c_str(), found) != RTNORM) return;
  set_sysvar_integer("expert", 5);
  sds_point centre = {0, 0, 0};
  get_sysvar_point("viewctr", centre);
  const double scale =
      number_or_refuse(trimmed(scale_text), "the connection detail insertion", "drawing insertion scale") * factor_;
  sds_prompt("\nSelect Location Point for Connection Detail Drawing...\n");
  if (sds_command(RTSTR, "insert", RTSTR, found, RTPOINT, centre, RTREAL, scale, RTREAL, scale, RTSTR, "0", 0) ==
      RTNORM)
    sds_command(RTSTR, "move", RTSTR, "l", RTSTR, "", RTPOINT, centre, RTSTR, "\\", 0);
  set_sysvar_integer("expert", 1);
}
