// The member material library's dialog: finding the system, loading the materials, showing one,
// storing and deleting.
#include "zf_add_member.h"

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/views/view_helpers.h"
#include "dialog_units.h"
#include "framing/dialogs/dialog_fields.h"

using gui::TControlKind;

namespace {

const record_editor kMaterials{"AVAILABLE_MATERIAL", 5, {"[AVAILABLE MATERIALS]"}, false, false};

const struct {
  const char *text, *code;
} kProfiles[] = {
    {"Lipped Cee", "1"}, {"Rectangular Section", "2"}, {"Junction Stud", "3"}, {"Open Cee", "4"}, {"Generic", "9"}};

std::string profile_text(const std::string& code) {
  for (const auto& p : kProfiles)
    if (code == p.code) return p.text;
  return code;
}

// A text the table does not hold stays as it is, so a record with a code of its own keeps it
// (an empty field would shift the weight into the profile's place).
std::string profile_code(const std::string& text) {
  for (const auto& p : kProfiles)
    if (text == p.text) return p.code;
  return text;
}

// The colour letters "A" to "F" as their colour numbers.
std::string colour_number(const std::string& colour) {
  if (colour.size() == 1 && colour[0] >= 'A' && colour[0] <= 'F') return std::to_string(colour_code_to_index(colour));
  return colour;
}

}  // namespace

zf_add_member::zf_add_member() : library_editor("zf_add_member") {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(290), dlu_y(194));
  place(add_control(TControlKind::GroupBox, -1, "Available Members"), 7, 4, 276, 182);
  add_field_rows({{kSystem, "System Type", true},
                  {kName, "Member Name", false},
                  {kCncCode, "CNC Code", false},
                  {kProfile, "Profile or Shape", true},
                  {kHeight, "Member Height", false},
                  {kWidth, "Member Width", false},
                  {kWeight, "Weight or Mass", false},
                  {kColour, "Member Colour", true}});
  place(add_control(TControlKind::Button, kSystemButton, "S"), 161, 16, 14, 13);
  place(add_control(TControlKind::Button, kProfileButton, "S"), 161, 16 + 3 * 18, 14, 13);
  place(add_control(TControlKind::Button, kColourButton, "S"), 161, 16 + 7 * 18, 14, 13);
  place(add_control(TControlKind::Label, -1, "Existing Members"), 184, 16, 90, 10);
  place(add_control(TControlKind::ListBox, kList), 184, 28, 92, 130);
  place(add_control(TControlKind::Button, kAdd, "Add/Update"), 14, 166, 60, 14).SetDefault();
  place(add_control(TControlKind::Button, kDelete, "Delete"), 114, 166, 60, 14);
  place(add_control(TControlKind::Button, kClose, "Close"), 216, 166, 60, 14);
  declare_handlers();
}

void zf_add_member::declare_handlers() {
  bind_text(kSystem, system_);
  for (auto [id, member] : {std::pair{kName, &name},
                            {kCncCode, &cnc_code},
                            {kProfile, &profile},
                            {kHeight, &height},
                            {kWidth, &width},
                            {kWeight, &weight},
                            {kColour, &colour}})
    bind_text(id, *member);
  bind_selected_string(kList, selected_);

  const auto action = [this](int id, notification n, void (zf_add_member::*run)()) {
    on_user(id, n, [this, run] {
      UpdateData(true);
      (this->*run)();
      show_values();
    });
  };
  action(kList, notification::double_clicked, &zf_add_member::on_list_double_click);
  action(kAdd, notification::clicked, &zf_add_member::on_add);
  action(kDelete, notification::clicked, &zf_add_member::on_delete);
  on_user(kSystemButton, notification::clicked, [this] {
    UpdateData(true);
    if (choose_system()) {
      load_materials();
      clear_fields();
    }
    show_values();
  });
  on_user(kProfileButton, notification::clicked, [this] {
    UpdateData(true);
    std::vector<std::string> texts;
    for (const auto& p : kProfiles) texts.push_back(p.text);
    std::string chosen;
    if (choose_from_list(texts, chosen, profile) == kOk && chosen.size() >= 2) profile = chosen;
    show_values();
  });
  on_user(kColourButton, notification::clicked, [this] {
    UpdateData(true);
    choose_colour_text(colour);
    show_values();
  });
}

bool zf_add_member::OnInitDialog() {
  read_units();
  system_ = find_system();
  load_materials();
  return library_editor::OnInitDialog();
}

void zf_add_member::run_paneladdmaterial() { show_editor(); }

int zf_add_member::show_editor() {
  auto dialog = gui::CreateForm<zf_add_member>();
  return dialog->DoModal();
}

std::string zf_add_member::find_system() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "TRACE", -3, 1001, "vd_sy", 0);
  sds_name traces = {0, 0};
  std::string system;
  sds_name first;
  bool found = false;
  if (sds_ssget("X", nullptr, nullptr, filter, traces) == RTNORM) {
    found = sds_ssname(traces, 0, first) == RTNORM;
    sds_ssfree(traces);
  }
  sds_relrb(filter);
  // The system record by the one rule: one given twice is refused naming the member.
  if (found)
    system = read_kept_record(first, "vd_sy", describe_entity(first, "the wall member"), record_need::optional).text;
  if (!system.empty()) return system;
  std::string frame;
  if (read_setting("Zeltwall", "zf_frame", frame) && !frame.empty())
    system = dialog_fields::field_text(frame, 0, "the \"zf_frame\" setting");
  return system.empty() ? "Generic" : system;
}

// Opening the library gives a file without the header one at its end.
void zf_add_member::load_materials() {
  records_.clear();
  ensure(kMaterials.headers.front());
  std::vector<std::string> names;
  for (const std::string& line : wall_system_editor_lines(system_)) {
    if (!starts_with(line, kMaterials.keyword)) continue;
    names.push_back(dialog_fields::field_text(line, 5, "the member library line"));
    records_.push_back(line);
  }
  fill_sorted(kList, names);
}

// A member shows its last record of the name.
void zf_add_member::on_list_double_click() {
  for (const std::string& record : records_) {
    if (dialog_fields::field_text(record, 5, "the member library line") != selected_) continue;
    name = dialog_fields::field_text(record, 5, "the member library line");
    height = dialog_fields::field_text(record, 1, "the member library line");
    width = dialog_fields::field_text(record, 2, "the member library line");
    cnc_code = dialog_fields::field_text(record, 3, "the member library line");
    colour = colour_number(dialog_fields::field_text(record, 4, "the member library line"));
    profile = profile_text(dialog_fields::field_text(record, 6, "the member library line"));
    weight = dialog_fields::field_text(record, 7, "the member library line");
  }
}

bool zf_add_member::check_entries() {
  if (width.size() < 2 || height.size() < 2 || system_.size() < 2 || name.size() < 2) return false;
  if (cnc_code.size() < 2) cnc_code = "None";
  if (profile.size() < 2) profile = "Generic";
  if (weight.empty()) weight = "1";
  if (colour.empty()) colour = "A";
  return true;
}

std::string zf_add_member::insert_record() const {
  return "AVAILABLE_MATERIAL " + height + " " + width + " " + quoted(record_text(cnc_code)) + " " + colour + " " +
         quoted(record_text(name)) + " " + profile_code(profile) + " " + weight;
}

void zf_add_member::clear_fields() { name = cnc_code = profile = height = width = weight = colour = {}; }

void zf_add_member::rewrite(const std::string& key, const std::string& record) {
  if (!rewritten(store_gathered_record(system_, kMaterials, key, record))) return;
  clear_fields();
  load_materials();
}

void zf_add_member::on_add() {
  if (!check_entries()) return (void)sds_alert("\nSorry...Data Incomplete...");
  // Sizes are kept as typed, so a blank inside one would split its field.
  for (const std::string& text : {height, width, weight, colour, profile_code(profile)})
    if (has_blank_inside(text))
      return (void)sds_alert("\nSorry...Sizes and weight must be written without blanks...\n");
  rewrite(record_text(name), insert_record());
}

void zf_add_member::on_delete() {
  if (selected_.empty()) return;
  rewrite(selected_, {});
}
