#include "zf_insert.h"

#include "common/data_records.h"
#include "framing/dialogs/af_add_dwg.h"
#include "framing/dialogs/dialog_units.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset0.h"

using gui::TControlKind;

zf_insert::zf_insert()
    : detail_insert_dialog("zf_insert", {"Zeltwall", "zeltwall", "\nSelect Location for Insert...\n"}) {
  SetCaption("Zelt Series Software");
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(204), dlu_y(178 + kMenuBarDlu));
  gui::TControl& menu = add_control(TControlKind::MainMenu, -1);
  add_control(TControlKind::MenuItem, kAddDwg, "Add Dwg", &menu);
  gui::TControl& group = add_control(TControlKind::GroupBox, -1, "Available Detail Drawings");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  place(group, 7, 7 + kMenuBarDlu, 190, 142);
  place(add_control(TControlKind::ListBox, kList, {}, &group), 7, 12, 176, 90);
  place(add_control(TControlKind::Label, -1, "Drawing Insertion Scale", &group), 7, 110, 90, 9);
  place(add_control(TControlKind::Edit, kScale, {}, &group), 100, 108, 50, 13);
  place(add_control(TControlKind::CheckBox, kConstruction, "Construction", &group), 7, 126, 70, 10);
  place(add_control(TControlKind::CheckBox, kFabrication, "Fabrication", &group), 100, 126, 70, 10);
  place(add_control(TControlKind::Button, kOk, "Insert"), 7, 157 + kMenuBarDlu, 50, 14);
  place(add_control(TControlKind::Button, kCancel, "Close"), 147, 157 + kMenuBarDlu, 50, 14);
  bind_controls();
}

// "Add Dwg" closes the dialog, runs the library dialog and shows this one again on the file as
// it is then.
void zf_insert::run_pid() {
  for (;;) {
    const std::string system = kept_field(zf_qset0::read_panel_drawing_options(), 0);
    if (system.size() < 2) return;
    auto dialog = gui::CreateForm<zf_insert>();
    dialog->load_detail_drawings(system);
    dialog->read_insert_settings();
    if (dialog->DoModal() != kOk) return;
    dialog->save_insert_settings();
    if (!dialog->add_dwg_chosen()) return dialog->insert_selected();
    af_add_dwg::run_paneladddetail();
  }
}

void zf_insert::load_detail_drawings(const std::string& system) { load_detail_records(wall_system_records(system)); }
