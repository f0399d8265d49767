#include "zf_snx_noggin.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/dialogs/dialog_units.h"
#include "framing/dialogs/zf_add_snx.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset0.h"
#include "selection.h"

using gui::TControlKind;

namespace {

// How far to step from the click along the wall when testing which face it lies on.
constexpr double kFaceDistance = 5;

void move_towards(const sds_point from, const sds_point a, const sds_point b, sds_point out) {
  sds_polar(from, sds_angle(a, b), kFaceDistance, out);
}

std::string degrees_text(const sds_point from, const sds_point to) {
  return format_real(radians_to_degrees(sds_angle(from, to)), 2, 0);
}

}  // namespace

zf_special_noggin::zf_special_noggin() : zf_dialog("zf_special_noggin") {
  SetCaption("Zelt Series Software");
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(180), dlu_y(160 + kMenuBarDlu));
  gui::TControl& menu = add_control(TControlKind::MainMenu, -1);
  gui::TControl& more = add_control(TControlKind::MenuItem, -1, "More Options", &menu);
  add_control(TControlKind::MenuItem, kAddEditData, "Add/Edit Data", &more);
  gui::TControl& group = add_control(TControlKind::GroupBox, -1, "Insert Special Noggin");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  place(group, 7, 7 + kMenuBarDlu, 166, 124);
  place(add_control(TControlKind::ListBox, kList, {}, &group), 7, 12, 152, 88);
  place(add_control(TControlKind::CheckBox, kWeak, "Weak Axis", &group), 7, 107, 60, 10);
  place(add_control(TControlKind::CheckBox, kStrong, "Strong Axis", &group), 90, 107, 60, 10);
  place(add_control(TControlKind::Button, kOk, "Insert"), 7, 139 + kMenuBarDlu, 50, 14);
  place(add_control(TControlKind::Button, kCancel, "Close"), 123, 139 + kMenuBarDlu, 50, 14);
  bind_check(kWeak, weak);
  bind_check(kStrong, strong);
  on_user(kList, notification::double_clicked, [this] { on_insert(); });
  on_user(kList, notification::selection_changed, [this] { on_select_noggin(); });
  on_user(kWeak, notification::clicked, [this] { on_weak_axis(); });
  on_user(kStrong, notification::clicked, [this] { on_strong_axis(); });
  on_user(kAddEditData, notification::clicked, [this] { on_add_edit_data(); });
}

void zf_special_noggin::run_psn() { show_dialog(); }

// The editor asks for points, which a modal window would block; reopening afterwards shows the
// edited library.
void zf_special_noggin::show_dialog() {
  for (;;) {
    auto dialog = gui::CreateForm<zf_special_noggin>();
    if (dialog->DoModal() != kOk) return;
    if (!dialog->add_edit_) return dialog->insert_chosen();
    zf_add_snx::run_paneladdsnx();
  }
}

bool zf_special_noggin::OnInitDialog() {
  zf_dialog::OnInitDialog();
  load_noggin_library();
  update_orientation_checks();
  show_values();
  return true;
}

void zf_special_noggin::load_noggin_library() {
  const std::string system = kept_field(zf_qset0::read_panel_drawing_options(), 0);
  gui::TControl& list = control(kList);
  list.ClearItems();
  lines.clear();
  for (const std::string& line : wall_system_records(system))
    if (line.compare(0, 3, "SNX") == 0 && kept_trailing_field(line, 6) == "EOL") {
      list.AddItem(kept_field(line, 1));
      lines.push_back(line);
    }
}

void zf_special_noggin::enable_checks(bool enabled) {
  control(kWeak).SetEnabled(enabled);
  control(kStrong).SetEnabled(enabled);
}

void zf_special_noggin::update_orientation_checks() {
  weak = strong = false;
  const int selected = control(kList).ItemIndex();
  std::string orientation;
  if (!lines.empty()) orientation = kept_field(lines[selected >= 0 ? static_cast<std::size_t>(selected) : 0], 3);
  weak = orientation == "A" || orientation == "W";
  strong = orientation == "S";
  enable_checks(orientation == "A");
}

void zf_special_noggin::on_select_noggin() {
  UpdateData(true);
  const int selected = control(kList).ItemIndex();
  const std::string orientation = selected >= 0 ? kept_field(lines[static_cast<std::size_t>(selected)], 3) : "";
  if (orientation == "W" || orientation == "S") {
    weak = orientation == "W";
    strong = orientation == "S";
  }
  enable_checks(orientation == "A");
  show_values();
}

void zf_special_noggin::on_weak_axis() {
  UpdateData(true);
  weak = true;
  strong = false;
  show_values();
}

void zf_special_noggin::on_strong_axis() {
  UpdateData(true);
  weak = false;
  strong = true;
  show_values();
}

void zf_special_noggin::on_add_edit_data() {
  add_edit_ = true;
  EndDialog(kOk);
}

// Two library entries may share a name, so remember the entry itself.
void zf_special_noggin::on_insert() {
  const int selected = control(kList).ItemIndex();
  if (selected < 0) {
    sds_prompt("\nPlease Make A Selection First...\n");
    return;
  }
  UpdateData(true);
  chosen = lines[static_cast<std::size_t>(selected)];
  EndDialog(kOk);
}

void zf_special_noggin::insert_chosen() {
  if (chosen.empty()) return;
  get_drawing_unit_factor(factor_);
  if (pick_location() != RTNORM) return;
  compute_rotation();
  const std::string block = kept_field(chosen, 2);
  const std::string path = get_block_path() + "zeltwall\\" + block + ".dwg";
  char found[SDS_MAX_PATH] = "";
  if (!file_name_refusal(block).empty() || sds_findfile(path.c_str(), found) != RTNORM) {
    sds_prompt(("\nSorry...The Block '" + block + "' Not Found...\n").c_str());
    return;
  }
  int expert = 0;
  get_sysvar_integer("expert", expert);
  set_sysvar_integer("expert", 5);
  sds_name before = {0, 0}, after = {0, 0};
  sds_entlast(before);
  sds_command(RTSTR, "insert", RTSTR, found, RTPOINT, picked, RTREAL, factor_, RTREAL, factor_, RTSTR, rotation.c_str(),
              0);
  // A refused insert leaves entlast on the old last entity, which must keep its data.
  if (sds_entlast(after) == RTNORM && !(after[0] == before[0] && after[1] == before[1])) tag_inserted_noggin();
  set_sysvar_integer("expert", expert);
}

int zf_special_noggin::pick_location() {
  int osmode = 0;
  get_sysvar_integer("osmode", osmode);
  set_sysvar_integer("osmode", 512);
  int rc = 0;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect Location for Special Noggin...", picked)) == RTNORM) {
    owned_selection at_point;
    rc = at_point.select(nullptr, "trace", "", picked);
    if (rc == RTNORM) at_point.at(0, wall);
  }
  set_sysvar_integer("osmode", osmode);
  return rc;
}

// Face the block along the wall, flipped when the click lies across the wall's first edge.
void zf_special_noggin::compute_rotation() {
  sds_point c1, c2, c3, c4, q1, q2, crossing;
  get_entity_corners(wall, c1, c2, c3, c4);
  move_towards(picked, c1, c2, q1);
  move_towards(picked, c2, c1, q2);
  rotation = degrees_text(c1, c2);
  if (sds_inters(q1, q2, c1, c3, 1, crossing) == RTNORM) rotation = degrees_text(c2, c1);
}

void zf_special_noggin::tag_inserted_noggin() {
  set_record_field(chosen, strong ? "S" : "W", 3);
  set_last_entity_properties("Insert", "continuous", 256);
  set_xdata_on_last_entity("panel snx", chosen);
}
