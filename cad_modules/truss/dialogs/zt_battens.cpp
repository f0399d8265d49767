// The batten and valley settings dialog.
#include "zt_battens.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "dialog_helpers.h"
#include "host/sds.h"
#include "truss/library/zt_add_batten.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

using gui::TControl;
using gui::TControlKind;
using namespace zelttruss;
using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

namespace {

// The record fields of the twelve lengths: batten 2 to 7, 9, 10, then valley 2 to 5.
constexpr int kBattenField[8] = {2, 3, 4, 5, 6, 7, 9, 10};

}  // namespace

zt_battens::zt_battens() : module_dialog("zt_battens") {
  SetCaption("Zelt Series Software");
  SetClientSize(540, 380);
  add_control(TControlKind::GroupBox, -1, "Roof and Ceiling Batten Settings").SetBounds(11, 10, 518, 322);
  const auto label = [this](const char* text, int x, int y) {
    add_control(TControlKind::Label, -1, text).SetBounds(x, y + 3, 110, 16);
  };
  const auto combo = [this](int id, int x, int y) {
    add_control(TControlKind::ComboBox, id).SetBounds(x, y, 130, 21).SetComboStyle(gui::TComboStyle::csDropDown);
  };
  label("Current System", 22, 30);
  add_control(TControlKind::Edit, kSystem).SetBounds(134, 30, 130, 21).SetReadOnly(true);
  label("Batten Usage", 22, 56);
  combo(kUsage, 134, 56);
  add_control(TControlKind::GroupBox, -1, "Battens").SetBounds(18, 86, 504, 136);
  label("First Batten Type", 28, 106);
  combo(kFirstType, 140, 106);
  label("Next Batten Type", 28, 132);
  combo(kNextType, 140, 132);
  label("Safety Batten", 28, 158);
  combo(kSafetyType, 140, 158);
  const char* const batten_labels[8] = {"First Length", "First Lap",   "Next Length",   "Next Lap",
                                        "End Spacing",  "Int Spacing", "Safety Length", "Safety Lap"};
  // Two columns of a label and a length beside the type lists; the spacings in the last row.
  const int batten_x[8] = {280, 400, 280, 400, 280, 400, 280, 400};
  const int batten_y[8] = {106, 106, 132, 132, 190, 190, 158, 158};
  for (int i = 0; i < 8; ++i) {
    add_control(TControlKind::Label, -1, batten_labels[i]).SetBounds(batten_x[i], batten_y[i] + 3, 70, 16);
    TControl& e = add_control(TControlKind::Edit, kBattenLengths[i]).SetBounds(batten_x[i] + 70, batten_y[i], 44, 21);
    looks_[kBattenLengths[i]].attach(e);
    bind_text(kBattenLengths[i], lengths[i]);
  }
  add_control(TControlKind::GroupBox, -1, "Valleys").SetBounds(18, 232, 504, 96);
  label("First Valley Support", 28, 252);
  combo(kFirstValley, 140, 252);
  label("Next Valley Support", 28, 278);
  combo(kNextValley, 140, 278);
  const char* const valley_labels[4] = {"First Length", "First Lap", "Next Length", "Next Lap"};
  const int valley_x[4] = {280, 400, 280, 400}, valley_y[4] = {252, 252, 278, 278};
  for (int i = 0; i < 4; ++i) {
    add_control(TControlKind::Label, -1, valley_labels[i]).SetBounds(valley_x[i], valley_y[i] + 3, 70, 16);
    TControl& e = add_control(TControlKind::Edit, kValleyLengths[i]).SetBounds(valley_x[i] + 70, valley_y[i], 44, 21);
    looks_[kValleyLengths[i]].attach(e);
    bind_text(kValleyLengths[i], lengths[8 + i]);
  }
  add_control(TControlKind::Button, kSave, "Save").SetBounds(40, 340, 90, 25).SetDefault();
  add_control(TControlKind::Button, kMore, "More >>").SetBounds(225, 340, 90, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(410, 340, 90, 25);

  bind_text(kSystem, system);
  bind_text(kUsage, usage);
  bind_text(kFirstType, types[0]);
  bind_text(kNextType, types[1]);
  bind_text(kSafetyType, types[2]);
  bind_text(kFirstValley, valleys[0]);
  bind_text(kNextValley, valleys[1]);

  menu_ = &Add(TControlKind::PopupMenu, "menu278");
  const struct {
    int id;
    const char* caption;
  } items[] = {{kRestoreDefault, "Restore Default"},
               {kSaveAsDefault, "Save As Default"},
               {0, "-"},
               {kEditBattens, "Add/Edit Battens"}};
  for (const auto& item : items) {
    TControl& m = menu_->Add(TControlKind::MenuItem, item.id ? std::to_string(item.id) : std::string(), item.id);
    m.SetCaption(item.caption);
    if (item.id) m.OnClick = [this, id = item.id](TControl&) { on_menu(id); };
  }
  for (int id : kBattenLengths)
    on_user(id, notification::text_changed, [this, id] { looks_.at(id).show_white_blue(); });
  for (int id : kValleyLengths)
    on_user(id, notification::text_changed, [this, id] { looks_.at(id).show_white_blue(); });
  for (int id : {kUsage, kFirstType, kNextType, kSafetyType, kFirstValley, kNextValley})
    on(id, notification::drop_down, [this, id] { fill_list(id); });
  on_user(kUsage, notification::selection_changed, [this] {
    const TControl& list = control(kUsage);
    if (list.ItemIndex() < 0) return;
    UpdateData(true);
    usage = list.Item(list.ItemIndex()).Caption;
    read_records();
    show_records();
    all_red();
    show_values();
  });
  on_user(kSave, notification::clicked, [this] {
    UpdateData(true);
    write_records();
    saved_ = true;
    sds_prompt("\nBatten and Valley Data Saved...\n");
    show_values();
  });
  on_user(kMore, notification::clicked, [this] {
    const TControl& button = control(kMore);
    menu_->Popup(button.ClientToScreen({0, button.Height()}));
  });
}

void zt_battens::run_batten_settings() {
  // The dialog saves the system's defaults: it opens on a file that gives a record twice.
  const system_file_mending mending;
  bool first = true, saved = false;
  for (bool again = true; again;) {
    auto dialog = gui::CreateForm<zt_battens>();
    const std::string settings = read_job_truss_settings();
    dialog->system = record_field(settings, "zt_main", "the batten settings dialog", 1, "value");
    dialog->load_spec = record_field(settings, "zt_main", "the batten settings dialog", 6, "value");
    dialog->usage = split_load_spec(dialog->load_spec).roof_load;
    get_drawing_units(dialog->unit_factor_, dialog->lunits_, dialog->luprec_);
    dialog->read_records();
    const int result = dialog->DoModal();
    again = dialog->again_;
    saved = saved || dialog->saved_;
    // Close is the dialog's only way out: closed at once, with nothing saved, the command fails.
    if (result != kOk && !again && first && !saved) fail_command();
    first = false;
    if (again) zt_add_batten::run();
  }
}

bool zt_battens::OnInitDialog() {
  SetCaption(get_dialog_title());
  show_records();
  show_values();
  return true;
}

void zt_battens::read_records() {
  batten_record = read_batten_record(usage, system);
  valley_record = read_valley_record(usage);
}

std::string zt_battens::length_text(const std::string& mm) const {
  return truss_dialogs::shown_or_stored(mm,
                                        [this](double v) { return format_real(v * unit_factor_, lunits_, luprec_); });
}

// A length left as shown keeps its stored millimetres; a typed one is read in the drawing's units
// (feet and inches too), and one that does not read as a length keeps the stored value.
std::string zt_battens::mm_of(const std::string& shown, const std::string& stored) const {
  sds_real value = 0;
  double kept = 0;
  if (shown == length_text(stored) || sds_distof(shown.c_str(), lunits_, &value) != RTNORM)
    return truss_dialogs::whole_number(stored, kept) ? format_real(kept, 2, 0) : stored;
  return format_real(value / unit_factor_, 2, 0);
}

std::string zt_battens::stored_length(int i) const {
  return i < 8 ? record_field(batten_record, "batten record", "the batten settings dialog", kBattenField[i], "value")
               : record_field(valley_record, "valley record", "the batten settings dialog", i - 8 + 2, "value");
}

void zt_battens::show_records() {
  types[0] = record_field(batten_record, "batten record", "the batten settings dialog", 0, "types");
  types[1] = record_field(batten_record, "batten record", "the batten settings dialog", 1, "types");
  types[2] = record_field(batten_record, "batten record", "the batten settings dialog", 8, "types");
  valleys[0] = record_field(valley_record, "valley record", "the batten settings dialog", 0, "valleys");
  valleys[1] = record_field(valley_record, "valley record", "the batten settings dialog", 1, "valleys");
  for (int i = 0; i < 12; ++i) lengths[i] = length_text(stored_length(i));
}

void zt_battens::write_records() {
  std::vector<std::string> b = {types[0], types[1]};
  for (int i = 0; i < 6; ++i) b.push_back(mm_of(lengths[i], stored_length(i)));
  b.push_back(types[2]);
  b.push_back(mm_of(lengths[6], stored_length(6)));
  b.push_back(mm_of(lengths[7], stored_length(7)));
  std::vector<std::string> v = {valleys[0], valleys[1]};
  for (int i = 8; i < 12; ++i) v.push_back(mm_of(lengths[i], stored_length(i)));
  batten_record = batten_record_text(b);
  valley_record = valley_record_text(v);
  write_batten_record(usage, batten_record);
  write_valley_record(usage, valley_record);
}

void zt_battens::all_red() {
  for (auto& [id, look] : looks_) look.show_white_red();
}

// The names of the file, whole names compared without letter case, sorted.
void zt_battens::fill_list(int id) {
  UpdateData(true);
  std::vector<std::string> items;
  if (id == kUsage) {
    items = {"CEILING BATTEN"};
    for (const std::string& n : names_of(system, "AVAILABLE_LOAD"))
      if (!same_text(n, "CEILING BATTEN")) items.push_back(n);
  } else {
    items = {"None"};
    const bool valley = id == kFirstValley || id == kNextValley;
    for (const std::string& n : names_of(system, valley ? "AVAILABLE_VALLEY" : "AVAILABLE_BATTEN"))
      if (!same_text(n, "None")) items.push_back(n);
  }
  std::sort(items.begin(), items.end());
  control(id).SetItems(items);
  show_values();
}

void zt_battens::on_menu(int command) {
  UpdateData(true);
  switch (command) {
    case kRestoreDefault: {
      all_red();
      restore_ceiling_batten_default(system);
      restore_batten_default(system, usage, load_spec, batten_record);
      restore_valley_default(system, usage, valley_record);
      show_records();
      write_records();
      saved_ = true;
      break;
    }
    case kSaveAsDefault:
      write_records();
      saved_ = true;
      sds_prompt("\nBatten and Valley Data Saved...\n");
      save_batten_defaults(system, usage, batten_record, valley_record);
      usage = upper(usage);
      break;
    case kEditBattens:
      again_ = true;
      EndDialog(kOk);
      return;
  }
  show_values();
}
