// The truss edit dialog of a truss sheet (c:tli in a drawing border).
#include "zt_tet.h"

#include <cmath>
#include <cstring>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/geometry/vd_section.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "dialog_units.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/editing/zt_onpage_list.h"
#include "truss/library/zt_show_properties.h"
#include "truss/settings/truss_settings.h"
#include "truss/support/material_records.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControl;
using gui::TControlKind;
using namespace zelttruss;

namespace {

constexpr const char* kRootText = "Available Materials";
constexpr const char* kReEngineerValue = "RAV Engineer";

std::string sheet_field(const std::string& record, int n) {
  return record_field(record, "zt_data", "the truss edit dialog", n, "value");
}

std::string sheet_text(const sds_name e, const char* app) {
  return truss_dialogs::kept_text(e, app, "the sheet's entity");
}

// The first text of the window carrying the application; false for none.
bool text_in_window(const sds_point a, const sds_point b, const char* app, sds_name found) {
  owned_selection texts;
  if (texts.select("C", "TEXT", app, a, b) != RTNORM) return false;
  return texts.at(0, found);
}

// A whole count or length of the sheet's label record or typed into the dialog, read whole (the
// dialog and its opening have read each before): empty is none.
int as_integer(const std::string& text) {
  const std::string t = trimmed(text);
  return t.empty() ? 0 : static_cast<int>(std::lround(number_or_refuse(t, "the truss sheet", "number")));
}

// Field n of the label's record as a number, refused naming the label and the field; a record
// that stops before it has none.
std::string label_number_text(const std::string& record, int n, const char* name) {
  const kept_record data = kept_record_of(record, "zt_data", "the truss label");
  return data.field_count() > n ? format_real(data.number(n, name, kNotNegative), 2, 0) : "0";
}

// The intersection of the unbounded lines a-b and c-d; false when they are parallel.
bool corner_cross(const sds_point a, const sds_point b, const sds_point c, const sds_point d, sds_point out) {
  return sds_inters(a, b, c, d, 0, out) == RTNORM;
}

void moved_across(const sds_point p, const sds_point u, double d, sds_point out) {
  out[0] = p[0] + u[0] * d;
  out[1] = p[1] + u[1] * d;
  out[2] = p[2];
}

// The unit vector from p to q; false when they coincide.
bool unit_towards(const sds_point p, const sds_point q, sds_point u) {
  const double dx = q[0] - p[0], dy = q[1] - p[1], n = std::hypot(dx, dy);
  if (n == 0) return false;
  u[0] = dx / n;
  u[1] = dy / n;
  u[2] = 0;
  return true;
}

}  // namespace

void zelttruss::resize_member(const sds_name member, double depth, bool web) {
  sds_point c10, c11, c12, c13, u;
  if (get_entity_corners(member, c10, c11, c12, c13) != RTNORM) return;
  if (!web) {
    sds_point middle, foot, a, b, n11, n13;
    mid_point(c10, c12, middle);
    perpendicular_foot(middle, c11, c13, foot);
    if (!unit_towards(middle, foot, u)) return;
    moved_across(c10, u, depth, a);
    moved_across(c12, u, depth, b);
    if (!corner_cross(c10, c11, a, b, n11) || !corner_cross(c12, c13, a, b, n13)) return;
    set_entity_point(member, n11, 11);
    set_entity_point(member, n13, 13);
    return;
  }
  sds_point m1, m2, centre, foot;
  mid_point(c10, c11, m1);
  mid_point(c12, c13, m2);
  mid_point(m1, m2, centre);
  perpendicular_foot(centre, c11, c13, foot);
  if (!unit_towards(centre, foot, u)) return;
  sds_point p1, p2, q1, q2, n10, n11, n12, n13;
  moved_across(m1, u, depth / 2, p1);
  moved_across(m2, u, depth / 2, p2);
  moved_across(m1, u, -depth / 2, q1);
  moved_across(m2, u, -depth / 2, q2);
  if (!corner_cross(m1, c11, p1, p2, n11) || !corner_cross(m1, c11, q1, q2, n10) ||
      !corner_cross(m2, c13, p1, p2, n13) || !corner_cross(m2, c13, q1, q2, n12))
    return;
  set_entity_point(member, n10, 10);
  set_entity_point(member, n11, 11);
  set_entity_point(member, n12, 12);
  set_entity_point(member, n13, 13);
}

zt_tet::zt_tet() : module_dialog("zt_tet") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = truss_dialog_units();
  du.Apply(*this, 255, 224);
  du.Place(add_control(TControlKind::GroupBox, -1, "Edit Truss Properties"), 7, 4, 241, 192);
  du.Place(add_control(TControlKind::TreeView, kTree), 14, 16, 110, 118);
  const auto row = [&](const char* caption, int id, int y, bool read_only) {
    du.Place(add_control(TControlKind::Label, -1, caption), 130, y + 2, 50, 8);
    TControl& c = du.Place(add_control(TControlKind::Edit, id), 182, y, 58, 12);
    c.SetReadOnly(read_only);
    looks_[id].attach(c);
  };
  row("System", kSystem, 16, true);
  row("Wind Load", kWind, 31, true);
  row("Roof Load", kRoofLoad, 46, true);
  row("Truss Spacing", kSpacing, 61, false);
  row("Truss Name", kName, 76, false);
  row("Truss Qty", kQuantity, 91, false);
  row("Truss Status", kStatus, 106, true);
  TControl& failure_box = du.Place(add_control(TControlKind::Memo, kFailure), 14, 140, 226, 30);
  failure_box.SetReadOnly(true);
  du.Place(add_control(TControlKind::CheckBox, kReEngineer, "Re Engineer on Completion"), 14, 176, 120, 10);
  const auto button = [&](int id, const char* caption, int x, int y) {
    du.Place(add_control(TControlKind::Button, id, caption), x, y, 38, 14);
  };
  button(kAnalyse, "Analyse", 130, 122);
  button(kRebuild, "Re Build", 170, 122);
  button(kBlank, " ", 210, 122);
  button(kReport, "Report", 7, 202);
  button(kOk, "Change", 48, 202);
  button(kListJoint, "List Joint", 89, 202);
  button(kShowHide, "Show/Hide", 130, 202);
  button(kCancel, "Close", 210, 202);
  control(kRebuild).SetEnabled(false);
  control(kBlank).SetEnabled(false);

  bind_text(kSystem, system);
  bind_text(kWind, wind);
  bind_text(kRoofLoad, roof_load);
  bind_text(kSpacing, spacing);
  bind_text(kName, name);
  bind_text(kQuantity, quantity);
  bind_text(kStatus, status);
  bind_text(kFailure, failure);
  bind_check(kReEngineer, re_engineer);

  for (int id : {kName, kQuantity, kSpacing})
    on_user(id, notification::text_changed, [this, id] {
      UpdateData(true);
      looks_.at(id).show_white_blue();
      show_values();
    });
  on_user(kReEngineer, notification::clicked, [this] {
    UpdateData(true);
    write_setting(kSettingsSection, kReEngineerValue, format_real(re_engineer ? 1 : 0, 2, 0));
  });
  on_user(kTree, notification::double_clicked, [this] { show_properties(); });
  on_user(kAnalyse, notification::clicked, [this] { leave(follow_up::analyse); });
  on_user(kReport, notification::clicked, [this] { leave(follow_up::report); });
  on_user(kShowHide, notification::clicked, [this] { leave(follow_up::show_status); });
  on_user(kListJoint, notification::clicked, [this] {
    UpdateData(true);
    leave(follow_up::list_joint);
  });
}

void zt_tet::leave(follow_up step) {
  next = step;
  EndDialog(kOk);
}

zt_tet::follow_up zt_tet::run() {
  sds_prompt("\nSelect Member to Edit or Return to Edit Truss...\n");
  owned_selection picked;
  if (picked.select(nullptr, "TRACE", "zt_mt") != RTNORM) picked.release();
  auto dialog = gui::CreateForm<zt_tet>();
  if (find_border_corners(dialog->border[0], dialog->border[1]) == 1 &&
      text_in_window(dialog->border[0], dialog->border[1], "zt_data", dialog->label)) {
    dialog->record = sheet_text(dialog->label, "zt_data");
    if (starts_with(dialog->record, "(") && dialog->record.size() >= 2)
      dialog->record = dialog->record.substr(1, dialog->record.size() - 2);
    sds_name status_text;
    if (text_in_window(dialog->border[0], dialog->border[1], "zt_status", status_text)) {
      // The status text's fourth word, when it has one ("Analysis Status = Passed").
      const std::string word = later_field(sheet_text(status_text, "zt_status"), 3);
      if (!word.empty()) dialog->status = word;
    }
  }
  if (dialog->record.size() <= 10) {
    sds_prompt("\nSorry...No Truss or Data Found...\n");
    return follow_up::none;
  }
  dialog->members = &picked;
  dialog->member_count = picked.count();
  dialog->system = sheet_field(dialog->record, 0);
  dialog->wind = text_before_dash(sheet_field(dialog->record, 1));
  dialog->roof_load = text_after_dash(sheet_field(dialog->record, 1));
  dialog->name = sheet_field(dialog->record, 7);
  dialog->quantity = format_integer(as_integer(label_number_text(dialog->record, 27, "quantity")), 2, 0);
  dialog->spacing = label_number_text(dialog->record, 2, "truss spacing");
  dialog->DoModal();
  return dialog->next == follow_up::change ? dialog->apply_change() : dialog->next;
}

std::string zt_tet::material_label(const std::string& record) {
  // Records of the 2006 and 2007 layouts carry the name in field 2, the others in field 5. A
  // member keeps the system file's record as the truss was drawn (a 2006 one too) until a
  // material applied here rebuilds it, so its label is read by the same rule as the tree's.
  // The layout tag (field 16) came after the oldest material records, which end before it.
  const std::string form = later_field(record, 16);
  const bool named = form == "2007" || form == "2006";
  return record_field(record, "material", "the truss edit dialog", named ? 2 : 5, "name") + " (" +
         record_field(record, "material", "the truss edit dialog", 1, "depth") + "h)";
}

bool zt_tet::section_properties(const std::string& record, std::string& first, std::string& second) {
  const std::string form = later_field(record, 16);
  if (form != "2006" && form != "2007") return false;
  vd_section section;
  const auto material = [&record](int n, const char* name) {
    return record_field(record, "material", "the truss edit dialog", n, name);
  };
  first = section.calculate(material(4, "shape") + " " + material(13, "section dimensions"));
  second = section.calculate(material(10, "second shape") + " " + material(13, "section dimensions"));
  return true;
}

void zt_tet::load_materials() {
  material_records.clear();
  material_labels.clear();
  std::vector<std::string> lines;
  read_system_lines(system, lines);
  for (const std::string& line : lines) {
    if (line.compare(0, 9, "MATERIAL_") != 0 || sheet_field(line, 2) == "SPARE") continue;
    material_records.push_back(line);
    material_labels.push_back(material_label(line));
  }
}

bool zt_tet::OnInitDialog() {
  SetCaption(get_dialog_title());
  load_materials();
  current_material.clear();
  sds_name first;
  const bool any = member_count > 0 && members && members->at(0, first);
  if (any) current_material = material_label(sheet_text(first, "zt_mt"));
  TControl& tree = control(kTree);
  tree.Root().Clear();
  gui::TTreeNode& root = tree.Root().Add(kRootText);
  gui::TTreeNode* chosen = nullptr;
  for (const std::string& text : material_labels) {
    gui::TTreeNode& child = root.Add(text);
    if (!chosen && text == current_material) chosen = &child;
  }
  root.Expanded = true;
  tree.TreeChanged();
  if (chosen) tree.SetSelected(chosen);
  tree.SetEnabled(any);
  std::string flag;
  read_setting(kSettingsSection, kReEngineerValue, flag);
  double engineer_flag = 0;
  re_engineer = truss_dialogs::whole_number(trimmed(flag), engineer_flag) && engineer_flag != 0;
  failure = "None";
  if (any) {
    const std::string text = sheet_text(first, "zt_fail");
    if (!text.empty()) failure = text;
  }
  change_level = 0;
  show_values();
  return true;
}

void zt_tet::show_properties() {
  const gui::TTreeNode* node = control(kTree).Selected();
  if (!node) return;
  for (std::size_t i = 0; i < material_labels.size(); ++i) {
    if (material_labels[i] != node->Text) continue;
    const std::string& r = material_records[i];
    std::string first, second;
    if (!section_properties(r, first, second)) return;
    show_section_properties(sheet_field(r, 2) + " " + sheet_field(r, 4) + " " + first,
                            sheet_field(r, 8) + " " + sheet_field(r, 10) + " " + second);
    return;
  }
}

void zt_tet::OnOK() {
  if (!UpdateData(true)) return;
  // The quantity and spacing change the truss only when they are numbers as a whole.
  for (const auto& [text, caption] : {std::pair{&quantity, "Quantity"}, std::pair{&spacing, "Truss Spacing"}}) {
    double value = 0;
    if (!truss_dialogs::whole_number(trimmed(*text), value)) {
      sds_alert(("Sorry..." + std::string(caption) + " is not a Number...").c_str());
      return;
    }
  }
  leave(follow_up::change);
}

zt_tet::follow_up zt_tet::apply_change() {
  if (name != sheet_field(record, 7)) {
    set_record_field(record, name, 7);
    change_level = 1;
  }
  const int qty = as_integer(quantity);
  if (qty != as_integer(label_number_text(record, 27, "quantity"))) {
    set_record_field(record, format_integer(qty, 2, 0), 27);
    change_level += 10;
  }
  const double new_spacing = number_or_refuse(trimmed(spacing), "the truss sheet", "Truss Spacing");
  const std::string old_spacing = sheet_field(record, 2);
  if (new_spacing != as_integer(label_number_text(record, 2, "truss spacing"))) {
    const std::string text = format_real(new_spacing, 2, 0);
    set_record_field(record, text, 2);
    std::string shown;
    get_entity_string(label, shown, 1);
    const std::string from = "-" + old_spacing + "-", to = "-" + text + "-";
    for (std::size_t at = shown.find(from); at != std::string::npos; at = shown.find(from, at + to.size()))
      shown.replace(at, from.size(), to);
    set_entity_string(label, shown, 1);
    change_level += 100;
  }
  if (change_level > 0) {
    owned_selection texts;
    sds_name t;
    if (texts.select("C", "TEXT", "", border[0], border[1]) == RTNORM)
      for (long i = 0; texts.at(i, t); ++i) {
        std::string text;
        get_entity_string(t, text, 1);
        if (!starts_with(text, "Mark")) continue;
        set_entity_string(t, "Mark As " + name + " Qty = " + format_integer(qty, 2, 0), 1);
        break;
      }
  }
  set_xdata_text(label, "zt_data", "(" + record + ")");
  const gui::TTreeNode* node = control(kTree).Selected();
  int index = -1;
  if (node)
    for (std::size_t i = 0; i < material_labels.size(); ++i)
      if (material_labels[i] == node->Text) {
        index = static_cast<int>(i);
        break;
      }
  if (index >= 0) apply_material(material_records[index]);
  if (change_level <= 11) {
    zt_onpage_list::run_tus();
  } else if (change_level > 99 && status.find("Non") == std::string::npos) {
    if (re_engineer) return follow_up::analyse_after_change;
    mark_analysis_failed();
  }
  sds_prompt("\nTruss Properties Updated...\n");
  return follow_up::none;
}

void zt_tet::apply_material(const std::string& chosen) {
  std::string applied = chosen;
  if (later_field(chosen, 16) == "2006") {
    std::string first, second;
    section_properties(chosen, first, second);
    build_section_spec(applied, first, second);
  }
  const double depth = kept_record_of(applied, "zt_mt", "the chosen material").number(1, "depth", kNotNegative);
  const bool form_2007 = later_field(applied, 16) == "2007";
  sds_name m;
  for (long i = 0; members && members->at(i, m); ++i) {
    resize_member(m, depth, has_xdata(m, "web"));
    set_xdata_text(m, "zt_mt", applied);
    if (form_2007) {
      const bool boxed = has_xdata(m, "zt_boxed");
      set_xdata_text(m, "zt_ma", sheet_field(applied, boxed ? 8 : 2));
      set_xdata_text(m, "zt_mc", sheet_field(applied, boxed ? 9 : 3));
      set_entity_colour_code(m, sheet_field(applied, 5));
    } else {
      set_xdata_text(m, "zt_ma", sheet_field(applied, 5));
      set_xdata_text(m, "zt_mc", sheet_field(applied, 3));
      set_entity_colour_code(m, sheet_field(applied, 4));
    }
    change_level += 1000;
  }
}
