// The support options form.
#include "truss_asupport_form.h"

#include "common/registry_key.h"
#include "gui/canvas/DeviceContext.h"
#include "truss/editing/truss_asupport.h"

using gui::TControlKind;

namespace {

// The symbol as drawn: a triangle under the support point; the pinned support has a second one
// beside it, a roller stands on a line.
void paint_symbol(gui::TControl& c, gui::TCanvas& canvas, int kind) {
  gui::TDeviceContext dc(canvas);
  const gui::TRect r = c.ClientRect();
  const int x = r.Left + r.Width() / 2, y = r.Top + 12;
  dc.SelectPen(gui::clWhite);
  dc.SelectBrush(gui::clWhite);
  dc.Rectangle(r.Left, r.Top, r.Left + r.Width(), r.Top + r.Height());
  dc.SelectPen(gui::clGreen);
  if (kind == 2) {
    const gui::TPoint side[] = {{x, y + 10}, {x - 17, y}, {x - 17, y + 20}, {x, y + 10}};
    dc.Polyline(side);
    const gui::TPoint wall[] = {{x - 21, y - 2}, {x - 21, y + 22}};
    dc.Polyline(wall);
    return;
  }
  const gui::TPoint below[] = {{x, y}, {x - 10, y + 17}, {x + 10, y + 17}, {x, y}};
  dc.Polyline(below);
  if (kind == 0) {
    const gui::TPoint beside[] = {{x, y}, {x + 17, y + 10}, {x + 17, y - 10}, {x, y}};
    dc.Polyline(beside);
  } else {
    const gui::TPoint ground[] = {{x - 14, y + 20}, {x + 14, y + 20}};
    dc.Polyline(ground);
  }
}

}  // namespace

truss_asupport_form::truss_asupport_form() : module_dialog("truss_asupport") {
  SetCaption("Zelt Series Software");
  SetClientSize(260, 240);
  add_control(TControlKind::GroupBox, -1, "Support Options").SetBounds(10, 8, 240, 188);
  // Under each button, the directions its support holds, so that a support that carries no
  // vertical load is not chosen for one that does.
  const struct {
    int id, picture, kind, holds;
    const char* caption;
    const char* says;
    bool* checked;
    const char* type;
  } rows[] = {{kPinned, kPinnedPicture, 0, kPinnedHolds, "Pinned Restraint", "Holds X and Y: carries vertical load",
               &pinned, "0"},
              {kXRoller, kXRollerPicture, 1, kXRollerHolds, "X Roller Restraint",
               "Holds Y, rolls along X: carries vertical load", &x_roller, "1"},
              {kYRoller, kYRollerPicture, 2, kYRollerHolds, "Y Roller Restraint",
               "Holds X, rolls along Y: carries no vertical load", &y_roller, "2"}};
  int top = 28;
  for (const auto& row : rows) {
    add_control(TControlKind::RadioButton, row.id, row.caption).SetBounds(24, top + 10, 150, 18);
    bind_check(row.id, *row.checked);
    add_control(TControlKind::Label, row.holds, row.says).SetBounds(24, top + 38, 220, 14);
    const int kind = row.kind;
    add_control(TControlKind::PaintBox, row.picture).SetBounds(184, top, 50, 36).OnPaint =
        [kind](gui::TControl& c, gui::TCanvas& canvas) { paint_symbol(c, canvas, kind); };
    const char* type = row.type;
    on_user(row.id, notification::clicked, [type] { write_setting("Zelttruss", truss_asupport::kSetting, type); });
    top += 56;
  }
  add_control(TControlKind::Button, kOk, "OK").SetBounds(30, 206, 90, 25);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(140, 206, 90, 25);
}

bool truss_asupport_form::show() {
  auto form = gui::CreateForm<truss_asupport_form>();
  return form->DoModal() == kOk;
}

bool truss_asupport_form::OnInitDialog() {
  SetCaption(get_dialog_title());
  const std::string type = truss_asupport::read_support_type();
  pinned = type == "0";
  x_roller = type == "1";
  y_roller = type == "2";
  show_values();
  return true;
}
