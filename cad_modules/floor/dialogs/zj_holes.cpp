// The purlin hole form and the c:jp2 procedure.
#include "zj_holes.h"

#include "dialog_layout.h"
#include "floor/dialogs/steel_pictures.h"
#include "host/sds.h"

using gui::TControl;
using gui::TControlKind;

zj_holes::zj_holes() : module_dialog("zj_holes") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 197, 141);
  du.Place(add_control(TControlKind::GroupBox, -1, "Purlin Hole Options"), 7, 7, 183, 105);
  du.Place(add_control(TControlKind::CheckBox, kWeb, "Web Holes"), 16, 22, 60, 10);
  du.Place(add_control(TControlKind::CheckBox, kFlange, "Flange Holes"), 16, 38, 60, 10);
  du.Place(add_control(TControlKind::CheckBox, kCentre, "Centre Holes"), 16, 54, 60, 10);
  du.Place(add_control(TControlKind::CheckBox, kAuto, "Auto Holes"), 16, 70, 60, 10);
  du.Place(add_control(TControlKind::Label, -1, "Spacing"), 16, 90, 30, 8);
  du.Place(add_control(TControlKind::Edit, kSpacing), 48, 88, 34, 13).SetAlignment(gui::TAlignment::taRightJustify);
  TControl& frame = du.Place(add_control(TControlKind::PaintBox, kPicture), 92, 18, 90, 86);
  frame.OnPaint = [this](TControl& c, gui::TCanvas& canvas) {
    paint_steel_detail_picture(canvas, c.ClientRect(), picture);
  };
  du.Place(add_control(TControlKind::Button, kOk, "Add"), 7, 120, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Close"), 140, 120, 50, 14);
  bind_check(kWeb, settings.web);
  bind_check(kFlange, settings.flange);
  bind_check(kCentre, settings.centre);
  bind_check(kAuto, settings.automatic);
  bind_text(kSpacing, settings.spacing);
  on_user(kAuto, notification::clicked, [this] { on_auto_holes(); });
  for (int id : {kWeb, kFlange, kCentre}) on_user(id, notification::clicked, [this] { on_hole_kind(); });
}

bool zj_holes::OnInitDialog() {
  module_dialog::OnInitDialog();
  control(kSpacing).SetEnabled(settings.automatic);
  return true;
}

void zj_holes::on_auto_holes() {
  UpdateData(true);
  control(kSpacing).SetEnabled(settings.automatic);
}

void zj_holes::on_hole_kind() {
  UpdateData(true);
  const int shown = hole_picture(settings.web, settings.flange, settings.centre);
  if (shown == 0) return;
  picture = shown;
  control(kPicture).Invalidate();
}

void zj_holes::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
  save_hole_settings(settings);
}

int zj_holes::show_dialog() {
  auto dialog = gui::CreateForm<zj_holes>();
  dialog->settings = load_hole_settings();
  return dialog->DoModal() == kOk ? 1 : 2;
}

void zj_holes::punch_picked_purlin() {
  if (show_dialog() != 1) return;
  punched_purlin purlin;
  if (!pick_purlin(purlin)) return;
  punch_purlin(load_hole_settings(), purlin);
}

void zj_holes::punch_given_purlin(const punched_purlin& purlin) {
  if (show_dialog() != 1) return;
  punch_purlin(load_hole_settings(), purlin);
}

void zj_holes::run_jp2() {
  punch_picked_purlin();
  sds_redraw(nullptr, 1);
}
