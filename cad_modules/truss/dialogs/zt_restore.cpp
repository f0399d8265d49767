// The restore command's dialog.
#include "zt_restore.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;
using namespace zelttruss;

zt_restore::zt_restore() : module_dialog("zt_restore") {
  SetCaption("Zelt Series Software");
  SetClientSize(330, 220);
  add_control(TControlKind::GroupBox, -1, "Restore Options").SetBounds(11, 10, 308, 160);
  add_control(TControlKind::Label, -1, "These options will restore defaults from your").SetBounds(24, 30, 280, 16);
  add_control(TControlKind::Label, -1, "systems data file if ticked").SetBounds(24, 48, 280, 16);
  add_control(TControlKind::Label, -1, "Design Code").SetBounds(24, 79, 90, 16);
  add_control(TControlKind::ComboBox, kDesignCode)
      .SetBounds(120, 76, 180, 21)
      .SetComboStyle(gui::TComboStyle::csDropDown);
  add_control(TControlKind::CheckBox, kRestoreLoadings, "Restore Loadings").SetBounds(24, 110, 200, 18);
  add_control(TControlKind::CheckBox, kRestoreBattens, "Restore Battens").SetBounds(24, 136, 200, 18);
  add_control(TControlKind::Button, kOk, "Restore").SetBounds(40, 182, 90, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(200, 182, 90, 25);
  bind_check(kRestoreLoadings, restore_loadings);
  bind_check(kRestoreBattens, restore_battens);
  bind_text(kDesignCode, design_code);
  on(kDesignCode, notification::drop_down, [this] {
    UpdateData(true);
    std::vector<std::string> codes = design_codes_of(system, roof_load);
    std::sort(codes.begin(), codes.end());
    control(kDesignCode).SetItems(codes);
    show_values();
  });
}

void zt_restore::run_restore() {
  auto dialog = gui::CreateForm<zt_restore>();
  dialog->record = read_job_truss_settings();
  read_restore_flags(dialog->restore_loadings, dialog->restore_battens);
  dialog->system = record_field(dialog->record, "zt_main", "the restore dialog", 1, "value");
  dialog->roof_load =
      split_load_spec(record_field(dialog->record, "zt_main", "the restore dialog", 6, "value")).roof_load;
  dialog->design_code = default_design_code(dialog->system, dialog->roof_load);
  if (dialog->DoModal() != kOk) fail_command();  // cancelled: nothing restored
}

bool zt_restore::OnInitDialog() {
  SetCaption(get_dialog_title());
  show_values();
  return true;
}

void zt_restore::OnOK() {
  module_dialog::OnOK();
  write_restore_flags(restore_loadings, restore_battens);
  if (restore_loadings) restore_loads(system, roof_load, design_code);
  if (restore_battens) restore_batten_defaults(system, roof_load);
}
