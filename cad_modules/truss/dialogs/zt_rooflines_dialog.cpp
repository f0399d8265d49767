// The dropped saddle options.
#include "zt_rooflines_dialog.h"

#include "common/registry_key.h"

using gui::TControlKind;

zt_rooflines_dialog::zt_rooflines_dialog() : module_dialog("zt_rooflines_dialog") {
  SetCaption("Zelt Series Software");
  SetClientSize(300, 142);
  add_control(TControlKind::GroupBox, -1, "Dropped Saddle Options").SetBounds(10, 8, 280, 88);
  add_control(TControlKind::Label, -1, "Distance to Lower Saddles").SetBounds(24, 34, 160, 16);
  add_control(TControlKind::Edit, kLowerSaddle).SetBounds(190, 31, 86, 21);
  add_control(TControlKind::Label, -1, "Current Roof Pitch").SetBounds(24, 64, 160, 16);
  add_control(TControlKind::Edit, kMainPitch).SetBounds(190, 61, 86, 21).SetReadOnly(true);
  bind_text(kLowerSaddle, lower_saddle);
  bind_text(kMainPitch, main_pitch);
  add_control(TControlKind::Button, kOk, "OK").SetBounds(40, 106, 90, 25);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(170, 106, 90, 25);
}

bool zt_rooflines_dialog::OnInitDialog() {
  SetCaption(get_dialog_title());
  show_values();
  return true;
}

void zt_rooflines_dialog::show(std::string& lower, std::string& pitch) {
  auto dialog = gui::CreateForm<zt_rooflines_dialog>();
  dialog->lower_saddle = lower;
  dialog->main_pitch = pitch;
  // Cancel leaves the members as they were shown.
  dialog->DoModal();
  lower = dialog->lower_saddle;
  pitch = dialog->main_pitch;
}
