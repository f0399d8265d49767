// The member listing form and c:jli.
#include "zj_list.h"

#include <algorithm>
#include <utility>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/settings/module_settings.h"
#include "common/text/text_helpers.h"
#include "dialog_layout.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/option_records.h"
#include "floor/members/floor_member.h"

using gui::TControlKind;

zj_list::zj_list(listed_member listed, member_list_values v)
    : module_dialog("zj_list"), values(std::move(v)), chosen(listed.record), listed_(std::move(listed)) {
  int lunits = 2;
  double unit = 1;
  int luprec = 0;
  get_drawing_units(unit, lunits, luprec);
  const std::string load_unit = lunits == 2 ? "kPa" : "psf";
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 300, 250);
  du.Place(add_control(TControlKind::GroupBox, -1, "Floor Member Listing"), 7, 4, 286, 218);
  struct row {
    int id;
    std::string label;
    std::string* value;
    TControlKind kind;
    bool read_only;
  } rows[] = {{kSystem, "Current System", &values.system, TControlKind::ComboBox, false},
              {kType, "Member Type", &values.type, TControlKind::ComboBox, false},
              {kSize, "Member Size", &values.size, TControlKind::Edit, true},
              {kUsage, "Member Usage", &values.usage, TControlKind::ComboBox, false},
              {kCategory, "Member Catagory", &values.category, TControlKind::ComboBox, false},
              {kLength, "Member Length", &values.length, TControlKind::Edit, true},
              {kClearance, "Member Clearance (Each End)", &values.clearance, TControlKind::Edit, true},
              {kRl, "Member RL (Top of Member)", &values.rl, TControlKind::Edit, false},
              {kLabel, "Label", &values.label, TControlKind::Edit, false},
              {kDead, "Dead Load (" + load_unit + ")", &values.dead, TControlKind::Edit, false},
              {kLive, "Live Load (" + load_unit + ")", &values.live, TControlKind::Edit, false},
              {kCeiling, "Ceiling Load (" + load_unit + ")", &values.ceiling, TControlKind::Edit, false},
              {kSnow, "Snow Load (" + load_unit + ")", &values.snow, TControlKind::Edit, false},
              {kPoint, lunits == 2 ? "Point Load (kN)" : "Point Load (kip)", &values.point, TControlKind::Edit, false},
              {kServices, "Services Load (" + load_unit + ")", &values.services, TControlKind::Edit, false}};
  int y = 14;
  for (const row& r : rows) {
    du.Place(add_control(TControlKind::Label, -1, r.label), 14, y + 2, 110, 8);
    gui::TControl& c = add_control(r.kind, r.id);
    du.Place(c, 128, y, 120, 12);
    if (r.read_only) c.SetReadOnly(true);
    bind_text(r.id, *r.value);
    labels_[r.id] = r.label;
    if (r.id == kDead || r.id == kCeiling)
      du.Place(add_control(TControlKind::Button, r.id == kDead ? kDeadCalc : kCeilingCalc, "C"), 252, y, 14, 12);
    y += 13;
  }
  control(kUsage).SetEnabled(false);
  du.Place(add_control(TControlKind::CheckBox, kAsLine, "Show Member as Line"), 14, y + 2, 120, 10);
  bind_check(kAsLine, values.as_line);
  du.Place(add_control(TControlKind::Button, kOk, "Amend"), 7, 228, 50, 15);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 243, 228, 50, 15);
  for (int id : {kRl, kLabel, kDead, kLive, kCeiling, kSnow}) {
    bind_control(id, [this, id](gui::TControl& c) { coloured[id].attach(c); });
    on(id, notification::text_changed, [this, id] {
      const std::string text = control(id).Text();
      if (shown_once_ && text != last_shown_[id]) coloured[id].show_white_blue();
      last_shown_[id] = text;
    });
  }
  on_user(kType, notification::drop_down, [this] { fill_types(true); });
  on_user(kType, notification::selection_changed, [this] {
    UpdateData(true);
    for (const std::string& l : lines_)
      if (floor_record(l, "the floor system file").field(member_field::name, "name") == values.type) chosen = l;
    // No member chosen yet: no category to show.
    values.category =
        chosen.empty() ? std::string() : floor_record(chosen, "the floor member").field(member_field::kind, "kind");
    values.size = shown_member_size(chosen);
    show_values();
  });
  on_user(kDeadCalc, notification::clicked, [this] { take_load(values.dead, kDead); });
  on_user(kCeilingCalc, notification::clicked, [this] { take_load(values.ceiling, kCeiling); });
}

bool zj_list::OnInitDialog() {
  control(kSystem).SetItems(list_floor_systems());
  control(kUsage).SetItems({"Joist", "End Bearer", "Internal Bearer", "Side Bearer"});
  control(kCategory).SetItems(
      {"RHS", "Lipped Cee", "Open Cee", "Boxspan", "Channel", "Ubeam", "Wbeam", "Zed", "Angle", "Webbed Joist"});
  fill_types(false);
  const bool shown = module_dialog::OnInitDialog();
  for (int id : {kRl, kLabel, kDead, kLive, kCeiling, kSnow}) last_shown_[id] = control(id).Text();
  shown_once_ = true;
  return shown;
}

// The sections of the shown system whose usages hold the listed member's letter.
void zj_list::fill_types(bool take_values) {
  if (take_values) UpdateData(true);
  lines_.clear();
  std::vector<std::string> names;
  for (const std::string& l : read_floor_system_file("Set \"" + values.system + "\"").lines)
    if (l.compare(0, 6, "MEMBER") == 0) {
      const kept_record r = floor_record(l, "the floor system \"" + values.system + "\"");
      if (r.field(member_field::usages, "usages").find(listed_.letter) == std::string::npos) continue;
      lines_.push_back(l);
      names.push_back(r.field(member_field::name, "name"));
    }
  std::sort(names.begin(), names.end());
  control(kType).SetItems(names);
}

// The loads are written on every member taken: each must be a number, and a services load,
// which no member keeps, is refused rather than dropped. The form stays open with what was typed.
void zj_list::OnOK() {
  if (!UpdateData(true)) return;
  std::string refusal;
  const std::pair<int, const std::string*> loads[] = {{kDead, &values.dead},
                                                      {kLive, &values.live},
                                                      {kCeiling, &values.ceiling},
                                                      {kSnow, &values.snow},
                                                      {kPoint, &values.point}};
  for (const auto& [id, text] : loads) {
    const std::string why = number_entry_refusal(*text);
    if (!why.empty()) {
      refusal = "\"" + labels_[id] + "\" " + why;
      break;
    }
  }
  if (refusal.empty() && !trimmed(values.services).empty())
    refusal = "\"" + labels_[kServices] + "\" is kept on no floor member (count it in the dead load): clear it";
  if (!refusal.empty()) {
    sds_alert(("\nSorry...The " + refusal + " to amend...").c_str());
    return;
  }
  EndDialog(kOk);
}

void zj_list::take_load(std::string& field, int id) {
  if (!UpdateData(true)) return;
  double kpa = 0;
  // The symbol is cleared before the calculator runs: a cancelled run hands back nothing.
  if (ask_dead_load(kpa)) {
    field = load_to_display(kpa);
    coloured[id].show_white_blue();
    sds_prompt("\nValue Transfered OK...\n");
  }
  show_values();
}

void zj_list::run_jli() {
  sds_name members;
  // Return takes the whole drawing; a cancel lists nothing.
  if (!select_members("\nSelect Floor Member to List or Return for Global Selection...\n", members)) return;
  long n = 0;
  sds_sslength(members, &n);
  sds_name first;
  sds_ssname(members, 0, first);
  // A member whose records are refused is listed not at all, and the selection is freed.
  listed_member listed;
  member_list_values shown;
  try {
    listed = read_listed_member(first);
    shown = list_values_of(listed);
  } catch (...) {
    sds_ssfree(members);
    throw;
  }
  sds_point c10, c11, c12, c13;
  if (get_entity_corners(first, c10, c11, c12, c13) == RTNORM) mark_point(c10, 2);
  auto dialog = gui::CreateForm<zj_list>(listed, shown);
  if (dialog->DoModal() != kOk) {
    sds_ssfree(members);
    return;
  }
  // The listed member last: its values stay the reference while the others are amended.
  std::vector<std::array<long, 2>> order;
  for (long i = 1; i < n; ++i) {
    sds_name e;
    if (sds_ssname(members, i, e) == RTNORM) order.push_back({e[0], e[1]});
  }
  order.push_back({first[0], first[1]});
  sds_ssfree(members);
  bool all = order.size() == 1;
  std::vector<std::array<long, 2>> taken;
  for (const auto& e : order) {
    sds_name name = {e[0], e[1]};
    if (!all) {
      sds_redraw(nullptr, 0);
      mark_entity(name, 4);
      sds_initget(0, "Y A N");
      char answer[64] = "";
      if (sds_getkword("\nAmend This Member...Y for Yes, N for No or A for All...< N >...", answer) != RTNORM) continue;
      const std::string a = answer;
      if (a == "A") all = true;
      if (a != "Y" && a != "A") continue;
    }
    taken.push_back(e);
  }
  sds_redraw(nullptr, 0);
  for (const auto& e : taken) {
    sds_name name = {e[0], e[1]};
    if (amend_member(name, listed, dialog->values, dialog->chosen)) mark_entity(name, 5);
  }
  sds_prompt("\nMembers Now Updated...\n");
}
