// The steel section form.
#include "zj_steel.h"

#include <strings.h>

#include <algorithm>

#include "common/dialogs/list_dialog.h"
#include "common/host_sysvars.h"
#include "common/text/text_helpers.h"
#include "dialog_layout.h"
#include "floor/dialogs/steel_pictures.h"
#include "host/sds.h"

using gui::TControl;
using gui::TControlKind;

namespace {

const char* const kPositionNames[9] = {"Top Left",     "Top Middle",  "Top Right",     "Centre Left", "Centre",
                                       "Centre Right", "Bottom Left", "Bottom Middle", "Bottom Right"};
constexpr int kPositionPlaces[9][4] = {{19, 133, 43, 10}, {82, 133, 50, 10}, {161, 133, 47, 10},
                                       {19, 148, 53, 10}, {82, 148, 38, 10}, {161, 148, 57, 10},
                                       {19, 164, 53, 10}, {82, 164, 61, 10}, {161, 164, 57, 10}};

}  // namespace

zj_steel::zj_steel() : module_dialog("zj_steel") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 230, 213);
  du.Place(add_control(TControlKind::GroupBox, -1, "Zelt Steel Profiles"), 7, 7, 216, 199);
  du.Place(add_control(TControlKind::Edit, kType), 18, 20, 72, 14);
  du.Place(add_control(TControlKind::Button, kChooseType, "S"), 93, 20, 15, 14);
  du.Place(add_control(TControlKind::ListBox, kDesignations), 18, 38, 90, 85);
  TControl& frame = du.Place(add_control(TControlKind::PaintBox, kPicture), 118, 22, 95, 81);
  frame.OnPaint = [this](TControl& c, gui::TCanvas& canvas) {
    paint_steel_detail_picture(canvas, c.ClientRect(), picture);
  };
  du.Place(add_control(TControlKind::Label, -1, "Insert Scale"), 117, 113, 39, 8);
  du.Place(add_control(TControlKind::Edit, kScale), 179, 111, 33, 13).SetAlignment(gui::TAlignment::taRightJustify);
  for (std::size_t i = 0; i < kPositions.size(); ++i) {
    const int* at = kPositionPlaces[i];
    du.Place(add_control(TControlKind::CheckBox, kPositions[i], kPositionNames[i]), at[0], at[1], at[2], at[3]);
    bind_check(kPositions[i], checks_[i]);
    on_user(kPositions[i], notification::clicked, [this, i] { on_position(static_cast<int>(i)); });
  }
  du.Place(add_control(TControlKind::CheckBox, kRotate, "Allow Rotation"), 84, 185, 62, 10);
  du.Place(add_control(TControlKind::Button, kOk, "Insert"), 17, 182, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Close"), 162, 182, 50, 14);
  bind_text(kType, choice.type);
  bind_text(kScale, choice.scale);
  bind_check(kRotate, rotate_);
  on_user(kChooseType, notification::clicked, [this] { on_select_type(); });
  on_user(kDesignations, notification::double_clicked, [this] { on_designation_double_click(); });
}

bool zj_steel::OnInitDialog() {
  choice = parse_steel_settings(load_steel_settings());
  rotate_ = choice.rotate == 1;
  for (std::size_t i = 0; i < checks_.size(); ++i) checks_[i] = choice.positions[i] == 1;
  table = read_section_table(steel_table_path());
  module_dialog::OnInitDialog();
  fill_designations(choice.designation);
  show_type_picture();
  return true;
}

void zj_steel::fill_designations(const std::string& select_prefix) {
  TControl& list = control(kDesignations);
  list.ClearItems();
  // The list box keeps its entries sorted without regard to letter case.
  std::vector<std::string> items = list_designations(table, choice.type);
  std::stable_sort(items.begin(), items.end(),
                   [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  int chosen = -1;
  for (const std::string& item : items) {
    if (chosen < 0 && strncasecmp(item.c_str(), select_prefix.c_str(), select_prefix.size()) == 0)
      chosen = list.ItemCount();
    list.AddItem(item);
  }
  list.SetItemIndex(chosen);
}

void zj_steel::show_type_picture() {
  const int shown = steel_type_picture(choice.type);
  if (shown == 0) return;
  picture = shown;
  control(kPicture).Invalidate();
}

void zj_steel::on_select_type() {
  UpdateData(true);
  std::string chosen;
  if (choose_from_list(table.type_names, chosen, choice.type) != 1 || chosen.size() <= 1) return;
  choice.type = chosen;
  table = read_section_table(steel_table_path());
  fill_designations("");
  if (control(kDesignations).ItemCount() > 0) control(kDesignations).SetItemIndex(0);
  show_type_picture();
  show_values();
}

void zj_steel::on_position(int index) {
  UpdateData(true);
  checks_.fill(false);
  checks_[static_cast<std::size_t>(index)] = true;
  show_values();
}

bool zj_steel::take_selection() {
  const TControl& list = control(kDesignations);
  const int i = list.ItemIndex();
  if (i < 0) return false;
  choice.designation = list.Item(i).Caption;
  return true;
}

void zj_steel::OnOK() {
  if (!UpdateData(true)) return;
  choice.rotate = rotate_ ? 1 : 0;
  for (std::size_t i = 0; i < checks_.size(); ++i) choice.positions[i] = checks_[i] ? 1 : 0;
  insert_requested = take_selection();
  EndDialog(kOk);
}

void zj_steel::on_designation_double_click() { OnOK(); }

void zj_steel::insert_section() {
  save_steel_settings(choice);
  insert_steel_section(choice, table);
}

void zj_steel::run_qst() {
  set_sysvar_real("PLINEWID", 0);
  int osmode = 0;
  get_sysvar_integer("OSMODE", osmode);
  set_osmode(0);
  {
    auto dialog = gui::CreateForm<zj_steel>();
    // The section is placed once the form has closed, before the snaps come back.
    if (dialog->DoModal() == kOk && dialog->insert_requested) dialog->insert_section();
  }
  set_osmode(osmode);
  sds_redraw(nullptr, 1);
}
