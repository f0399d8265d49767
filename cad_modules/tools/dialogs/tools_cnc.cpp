#include "tools_cnc.h"

#include "dialog_layout.h"

using gui::TControlKind;

tools_cnc::tools_cnc() : zf_dialog("tools_cnc") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 81, 175);
  du.Place(add_control(TControlKind::GroupBox, -1, "CNC Options"), 7, 7, 67, 161);
  int y = 20;
  for (const tool& t : kTools) {
    du.Place(add_control(TControlKind::Button, t.id, t.caption), 14, y, 53, 14);
    on_user(t.id, notification::clicked, [this, word = t.word] {
      chosen = word;
      OnOK();
    });
    y += 16;
  }
}
