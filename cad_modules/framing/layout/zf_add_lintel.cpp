// The lintel dialog is laid out as its resource: 190 by 80 dialog units.
#include "framing/layout/zf_add_lintel.h"
#include "framing/settings/record_fields.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/dialogs/dialog_units.h"
#include "framing/layout/placement_helpers.h"
#include "framing/panel_detailing/zf_panel_list.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset0.h"

using gui::TControlKind;

namespace {

using layout_helpers::kind_of;
using layout_helpers::kPi;
using layout_helpers::kSection;

}  // namespace

zf_add_lintel::zf_add_lintel() : zf_dialog("zf_add_lintel") {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(190), dlu_y(80));
  gui::TControl& group = add_control(TControlKind::GroupBox, -1, "Available Lintel");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  place(group, 7, 7, 176, 48);
  place(add_control(TControlKind::Label, -1, "Lintel Material", &group), 7, 14, 60, 8);
  place(add_control(TControlKind::ComboBox, kMaterial, {}, &group), 70, 12, 99, 12)
      .SetComboStyle(gui::TComboStyle::csDropDownList);
  place(add_control(TControlKind::Label, -1, "Lintel Type", &group), 7, 31, 60, 8);
  place(add_control(TControlKind::ComboBox, kType, {}, &group), 70, 29, 99, 12)
      .SetComboStyle(gui::TComboStyle::csDropDownList);
  place(add_control(TControlKind::Button, kOk, "Save"), 79, 60, 50, 14);
  place(add_control(TControlKind::Button, kCancel, "Cancel"), 133, 60, 50, 14);
  // The explanations are entries of the module's string table.
  for (auto [id, string] : {std::pair{kMaterial, 353}, {kType, 354}, {kOk, 355}, {kCancel, 261}}) {
    set_tool_tip(id, load_string_resource(string));
    control(id).SetHintTitle("Explanation:");
  }
  bind_selected_string(kMaterial, material_text);
  bind_selected_string(kType, type_text);
  on_user(kMaterial, notification::drop_down, [this] { on_dropdown_material(); });
  on_user(kMaterial, notification::selection_changed, [this] { on_select_material(); });
  on_user(kType, notification::drop_down, [this] { on_dropdown_type(); });
  on_user(kType, notification::selection_changed, [this] { on_select_type(); });
}

std::string zf_add_lintel::default_record() {
  return std::string("LINTEL 35 200 3 0 XXX 3") + " \"Default Lintel\"" + " X 2.765 LN" +
         " \"200 35 00 2 1.50 450 450\"" + " Single";
}

bool zf_add_lintel::OnInitDialog() {
  zf_dialog::OnInitDialog();
  material_text = kept_field(lintel, 7);
  type_text = kept_field(lintel, 12);
  // The form layer raises no drop-down event, so the lists are filled before they are shown.
  on_dropdown_material();
  on_dropdown_type();
  control(kOk).SetEnabled(false);
  show_values();
  return true;
}

void zf_add_lintel::on_dropdown_material() {
  gui::TControl& list = control(kMaterial);
  list.ClearItems();
  lines_.clear();
  for (const std::string& line : wall_system_records(kept_field(panel_options, 0)))
    if (line.compare(0, 6, "LINTEL") == 0) {
      list.AddItem(kept_field(line, 7));
      lines_.push_back(line);
    }
}

void zf_add_lintel::on_select_material() {
  UpdateData(true);
  for (const std::string& line : lines_)
    if (kept_field(line, 7) == material_text) {
      control(kOk).SetEnabled(true);
      lintel = line + " " + type_text;
      return;
    }
}

void zf_add_lintel::on_dropdown_type() {
  gui::TControl& list = control(kType);
  list.ClearItems();
  list.AddItem("Single");
  list.AddItem("Double");
}

void zf_add_lintel::on_select_type() {
  UpdateData(true);
  // A record taken from the listed lines is that line and the configuration; any other record
  // has its field 12 rewritten.
  bool listed = false;
  for (const std::string& line : lines_)
    if (!listed && kept_field(line, 7) == material_text && lintel.rfind(line + " ", 0) == 0) {
      lintel = line + " " + type_text;
      listed = true;
    }
  if (!listed) set_record_field(lintel, type_text, 12);
  control(kOk).SetEnabled(true);
  show_values();
}

void zf_add_lintel::run() {
  if (!read_setting(kSection, kSetting, lintel)) lintel = default_record();
  panel_options = zf_qset0::read_panel_drawing_options();
  get_drawing_units(factor_, lunits_, luprec_);
  while (find_panel() == RTNORM && pick_left_stud() == RTNORM && pick_right_stud() == RTNORM) {
    if (left_[0] > right_[0]) std::swap(left_[0], right_[0]);
    if (snap_stud(left_, true) != RTNORM || snap_stud(right_, false) != RTNORM || drop_to_top_plate(left_) != RTNORM ||
        drop_to_top_plate(right_) != RTNORM)
      break;
    apply_ln_offset();
    draw_lintel();
    write_lintel_note();
    ++added_;
  }
  set_osmode(0);
  if (added_ > 0) zf_panel_list().build_parts_list();
}

int zf_add_lintel::find_panel() {
  if (find_panel_view(view_) != RTNORM) return RTCAN;
  layout_selection set;
  if (set.select("C", "TEXT", "detail label", {view_.lower_left, view_.upper_right}) != RTNORM || set.count() == 0)
    return RTCAN;
  sds_name ent;
  for (long i = 0; set.at(i, ent); ++i)
    layout_helpers::kept_text(ent, "detail tdata", "the sheet's label", panel_options);
  return RTNORM;
}

int zf_add_lintel::pick_left_stud() {
  set_osmode(512);
  const std::string name = kept_field(lintel, 7);
  const std::string lead =
      added_ == 0 ? "\nReturn for Setup or Select Left Hand Stud for " : "\nSelect Left Hand Stud for ";
  sds_initget(128, nullptr);
  int rc = sds_getpoint(nullptr, (lead + "Lintel...< " + name + " >...").c_str(), left_);
  if (rc != RTNORM && rc != RTCAN && added_ == 0) {
    setup();
    const std::string again = kept_field(lintel, 7);
    rc = sds_getpoint(nullptr, ("\nSelect Left Hand Stud for Lintel...< " + again + " >...").c_str(), left_);
  }
  return rc == RTNORM ? RTNORM : RTCAN;
}

int zf_add_lintel::pick_right_stud() {
  const int rc = sds_getpoint(nullptr, "\nSelect Right Hand Stud for Lintel...", right_);
  set_osmode(0);
  return rc;
}

int zf_add_lintel::snap_stud(sds_point point, bool left) const {
  sds_point a, b;
  sds_polar(point, kPi / 4, 10 * factor_, a);
  sds_polar(point, 5 * kPi / 4, 10 * factor_, b);
  layout_selection set;
  if (set.select("C", "TRACE", "detail material", {a, b}) != RTNORM) return RTCAN;
  sds_name ent;
  sds_point c[4];
  for (long i = 0; set.at(i, ent); ++i) {
    if (kind_of(ent).find("STUD") == std::string::npos || get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM)
      continue;
    point[0] = left ? std::min(c[0][0], c[1][0]) : std::max(c[0][0], c[1][0]);
    point[1] = std::max(c[0][1], c[2][1]);
    return RTNORM;
  }
  return RTCAN;
}

int zf_add_lintel::drop_to_top_plate(sds_point point) const {
  const double r = 100 * factor_;
  const sds_point up = {point[0], point[1] + r, 0}, down = {point[0], point[1] - r, 0};
  const sds_point left = {point[0] - r, point[1], 0}, right = {point[0] + r, point[1], 0};
  layout_selection set;
  if (set.select("CP", "TRACE", "detail material", {up, left, down, right}) != RTNORM) return RTCAN;
  sds_name ent;
  sds_point c[4];
  for (long i = 0; set.at(i, ent); ++i) {
    if (kind_of(ent) != "T_PLATE" || get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    const sds_point above = {point[0], point[1] + 1, 0};
    sds_point hit;
    if (sds_inters(point, above, c[0], c[2], 0, hit) != RTNORM) return RTCAN;
    point[0] = hit[0], point[1] = hit[1];
    return RTNORM;
  }
  return RTCAN;
}

// Depth and raise are given square to the lintel; on a sloping top plate they are applied
// vertically, so they grow by 1 / |cos| of the slope.
double zf_add_lintel::slope_cosine() const { return std::abs(std::cos(sds_angle(left_, right_))); }

void zf_add_lintel::apply_ln_offset() {
  if (kept_field(lintel, 10) != "LN") return;
  const double raise = number_or_refuse(kept_field(kept_field(lintel, 11), 4),
                                        "the LINTEL record \"" + kept_field(lintel, 7) + "\"", "its raise") *
                       factor_ / slope_cosine();
  left_[1] += raise;
  right_[1] += raise;
}

void zf_add_lintel::draw_lintel() const {
  const std::string name = "the LINTEL record \"" + kept_field(lintel, 7) + "\"";
  const double depth = number_or_refuse(kept_field(lintel, 2), name, "its depth") * factor_ / slope_cosine();
  const double inset = number_or_refuse(kept_field(lintel, 3), name, "its end inset") * factor_;
  const sds_point p1 = {left_[0] + inset, left_[1], 0}, p2 = {right_[0] - inset, right_[1], 0};
  const sds_point p3 = {p1[0], p1[1] - depth, 0}, p4 = {p2[0], p2[1] - depth, 0};
  const int colour = colour_index_of_code(kept_field(lintel, 6));
  const int count = kept_field(lintel, 12) == "Double" ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, kLayer, 10, p1, 12, p2, 11, p3, 13, p4, 62, colour, 0);
    if (sds_entmake(list) == RTNORM) set_xdata_on_last_entity("detail material", lintel);
    sds_relrb(list);
  }
}

void zf_add_lintel::write_lintel_note() const {
  const std::string config = kept_field(lintel, 12);
  const std::string prefix = config == "Single" ? "1 x " : config == "Double" ? "2 x " : "";
  const std::string text = prefix + kept_field(lintel, 7);
  const double th = view_.text_height;
  const sds_point at = {(left_[0] + right_[0]) / 2, (left_[1] + right_[1]) / 2 + th, 0};
  const double rotation = sds_angle(left_, right_);
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, "panel_notes", 10, at, 11, at, 40, th, 50, rotation, 1,
                                   text.c_str(), 62, 61, 72, 4, 0);
  sds_entmake(list);
  sds_relrb(list);
}

void zf_add_lintel::setup() {
  auto dialog = gui::CreateForm<zf_add_lintel>();
  dialog->panel_options = zf_qset0::read_panel_drawing_options();
  dialog->lintel = lintel;
  if (dialog->DoModal() != kOk) return;
  lintel = dialog->lintel;
  write_setting(kSection, kSetting, lintel);
}
