// The detail drawing insertion dialog of the truss module.
#include "truss/dialogs/zt_insert.h"

#include "common/data_records.h"
#include "common/module_frame.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/library/zt_add_dwg.h"
#include "truss/settings/truss_settings.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

zt_insert::zt_insert()
    : detail_insert_dialog("zt_insert", {"Zelttruss", zt_add_dwg::kFolder, "\nSelect Insert Point for Detail\n"}) {
  SetCaption("Zelt Series Software");
  SetClientSize(310, 354);  // the menu bar above the controls
  gui::TControl& menu = add_control(TControlKind::MainMenu, -1);
  add_control(TControlKind::MenuItem, kAddDwg, "Add Dwg", &menu);
  add_control(TControlKind::GroupBox, -1, "Available Detail Drawings").SetBounds(10, 34, 290, 264);
  add_control(TControlKind::ListBox, kList).SetBounds(22, 56, 266, 160);
  add_control(TControlKind::Label, -1, "Drawing Insertion Scale").SetBounds(22, 230, 150, 16);
  add_control(TControlKind::Edit, kScale).SetBounds(178, 227, 80, 21);
  add_control(TControlKind::CheckBox, kConstruction, "Construction").SetBounds(22, 262, 120, 20);
  add_control(TControlKind::CheckBox, kFabrication, "Fabrication").SetBounds(168, 262, 120, 20);
  add_control(TControlKind::Button, kOk, "Insert").SetBounds(10, 314, 90, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(210, 314, 90, 25);
  bind_controls();
}

void zt_insert::run() {
  for (bool first = true;; first = false) {
    auto dialog = gui::CreateForm<zt_insert>();
    dialog->load_detail_records(
        record_field(zelttruss::read_job_truss_settings(), "zt_main", "the insert dialog", 1, "value"));
    dialog->read_insert_settings();
    if (dialog->DoModal() != kOk) {
      if (first) fail_command();  // cancelled before anything was inserted or added
      return;
    }
    dialog->save_insert_settings();
    if (!dialog->add_dwg_chosen()) return dialog->insert_selected();
    zt_add_dwg::run();
  }
}

// A missing or unreadable system file lists nothing; one that gives a detail drawing (or any
// record) twice stops the command, naming both lines.
void zt_insert::load_detail_records(const std::string& system) {
  std::vector<std::string> lines;
  if (!zelttruss::read_system_lines(system, lines)) lines.clear();
  detail_insert_dialog::load_detail_records(lines);
}
