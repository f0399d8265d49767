// The purlin detail form and the c:jp1 procedure.
#include "zj_purlin.h"

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/module_frame.h"
#include "dialog_layout.h"
#include "floor/dialogs/steel_pictures.h"
#include "floor/dialogs/zj_holes.h"
#include "host/sds.h"

using gui::TControl;
using gui::TControlKind;

zj_purlin::zj_purlin() : module_dialog("zj_purlin") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 273, 149);
  du.Place(add_control(TControlKind::GroupBox, -1, "Purlin Detailer Options"), 7, 7, 259, 113);
  struct row {
    int id;
    const char* label;
    std::string* value;
  };
  const row rows[] = {{kType, "Member Type", &purlin.type},
                      {kMark, "Mark or Label", &purlin.mark},
                      {kLength, "Length Required", &purlin.length},
                      {kQuantity, "Quantity Required", &purlin.quantity},
                      {kLeftJoin, "Left Hand Join", &purlin.left_join},
                      {kRightJoin, "Right Hand Join", &purlin.right_join},
                      {kTextHeight, "Text Height", &purlin.text_height}};
  int y = 19;
  for (const row& r : rows) {
    du.Place(add_control(TControlKind::Label, -1, r.label), 15, y + 2, 62, 8);
    du.Place(add_control(TControlKind::Edit, r.id), 80, y, 60, 12);
    bind_text(r.id, *r.value);
    y += 14;
  }
  du.Place(add_control(TControlKind::Button, kChooseType, "S"), 143, 19, 15, 12);
  TControl& frame = du.Place(add_control(TControlKind::PaintBox, kPicture), 168, 19, 90, 94);
  frame.OnPaint = [this](TControl& c, gui::TCanvas& canvas) {
    paint_steel_detail_picture(canvas, c.ClientRect(), picture);
  };
  du.Place(add_control(TControlKind::CheckBox, kPunch, "Continue With Punching"), 15, 126, 100, 10);
  du.Place(add_control(TControlKind::Button, kOk, "Build"), 150, 126, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Close"), 216, 126, 50, 14);
  bind_check(kPunch, punch_);
  on_user(kChooseType, notification::clicked, [this] { on_select_type(); });
}

void zj_purlin::show_section_picture() {
  const int shown = purlin_section_picture(purlin.type);
  if (shown == 0) return;
  picture = shown;
  control(kPicture).Invalidate();
}

void zj_purlin::on_select_type() {
  // All boxes are set again from the members, so what was typed since the form opened is lost,
  // as the type list has always done.
  std::string chosen;
  if (choose_from_list(purlin_member_types(), chosen, purlin.type) != 1 || chosen.size() <= 1) return;
  purlin.type = chosen;
  show_section_picture();
  show_values();
}

void zj_purlin::OnOK() {
  if (!UpdateData(true)) return;
  purlin.punch = punch_ ? 1 : 0;
  EndDialog(kOk);
}

void zj_purlin::build() {
  // A length or text height that is no number is refused before anything is saved or drawn.
  purlin_number(purlin.length, "length");
  purlin_number(purlin.text_height, "text height");
  const std::string record = purlin_record_text(purlin);
  save_purlin_settings(record);
  sds_point start;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect a Starting Point for Purlin...", start)) != RTNORM) return;
  draw_purlin_detail(purlin, record, start);
  if (purlin.punch != 1) return;
  punched_purlin given;
  given.start[0] = start[0];
  given.start[1] = start[1];
  given.start[2] = start[2];
  given.length = purlin_number(purlin.length, "length");
  given.text_height = purlin_number(purlin.text_height, "text height");
  zj_holes::punch_given_purlin(given);
}

void zj_purlin::run_jp1() {
  {
    auto dialog = gui::CreateForm<zj_purlin>();
    dialog->purlin = parse_purlin_record(load_purlin_settings());
    dialog->punch_ = dialog->purlin.punch == 1;
    dialog->picture = 143;
    dialog->show_section_picture();
    if (dialog->DoModal() == kOk) dialog->build();
  }
  sds_redraw(nullptr, 1);
}
