// The detail drawing insertion dialog.
#include "truss/dialogs/zt_insert.h"

#include "common/data_records.h"
#include "common/drawing/detail_drawings.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/library/da6_library.h"
#include "truss/library/zt_add_dwg.h"
#include "truss/settings/truss_settings.h"

using gui::TControlKind;

namespace {

constexpr const char* kSection = "Zelttruss";
constexpr const char* kSettingsName = "Insert Settings";

}  // namespace

zt_insert::zt_insert() : module_dialog("zt_insert") {
  SetCaption("Zelt Series Software");
  SetClientSize(310, 354);  // the menu bar above the controls
  gui::TControl& menu = add_control(TControlKind::MainMenu, -1);
  add_control(TControlKind::MenuItem, kAddDwg, "Add Dwg", &menu);
  add_control(TControlKind::GroupBox, -1, "Available Detail Drawings").SetBounds(10, 34, 290, 264);
  add_control(TControlKind::ListBox, kList).SetBounds(22, 56, 266, 160).SetMultiSelect(true);
  add_control(TControlKind::Label, -1, "Drawing Insertion Scale").SetBounds(22, 230, 150, 16);
  add_control(TControlKind::Edit, kScale).SetBounds(178, 227, 80, 21);
  add_control(TControlKind::CheckBox, kConstruction, "Construction").SetBounds(22, 262, 120, 20);
  add_control(TControlKind::CheckBox, kFabrication, "Fabrication").SetBounds(168, 262, 120, 20);
  add_control(TControlKind::Button, kOk, "Insert").SetBounds(10, 314, 90, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(210, 314, 90, 25);
  bind_text(kScale, scale_text);
  bind_check(kConstruction, construction);
  bind_check(kFabrication, fabrication);
  on_user(kConstruction, notification::clicked, [this] { on_construction(); });
  on_user(kFabrication, notification::clicked, [this] { on_fabrication(); });
  on_user(kList, notification::double_clicked, [this] { on_insert(); });
  on_user(kAddDwg, notification::clicked, [this] { on_add_dwg(); });
}

// "Add Dwg" closes the dialog, runs the library of c:tad and opens this one again on the file as
// it is then.
void zt_insert::run() {
  for (;;) {
    auto dialog = gui::CreateForm<zt_insert>();
    dialog->load_detail_records(get_record_field(zelttruss::read_job_truss_settings(), 1));
    dialog->read_insert_settings();
    if (dialog->DoModal() != kOk) return;
    dialog->save_insert_settings();
    if (!dialog->add_dwg_) return dialog->insert_selected();
    zt_add_dwg::run();
  }
}

// A missing or unreadable system file lists nothing.
void zt_insert::load_detail_records(const std::string& system) {
  records.clear();
  std::vector<std::string> lines;
  std::string error;
  if (!read_da6_lines(system, lines, error, true)) return;
  for (std::string& line : lines) {
    if (line.size() > 1510) line.resize(1510);
    if (line.find("CON_DWG") != std::string::npos || line.find("FAB_DWG") != std::string::npos) records.push_back(line);
  }
}

void zt_insert::read_insert_settings() {
  if (!read_setting(kSection, kSettingsName, settings)) settings = kDefaultSettings;
  construction = static_cast<int>(text_to_real(get_record_field(settings, 0))) == 1;
  fabrication = static_cast<int>(text_to_real(get_record_field(settings, 1))) == 1;
  scale_text = get_record_field(settings, 2);
}

bool zt_insert::OnInitDialog() {
  SetCaption(get_dialog_title());
  int lunits = 2, luprec = 0;
  get_drawing_units(factor_, lunits, luprec);
  fill_list();
  show_values();
  return true;
}

void zt_insert::fill_list() {
  const char* kind = fabrication ? "FAB_DWG" : "CON_DWG";
  gui::TControl& list = control(kList);
  list.ClearItems();
  for (const std::string& record : records)
    if (get_record_field(record, 0) == kind) list.AddItem(get_record_field(record, 2));
}

std::string zt_insert::settings_text() const {
  return format_integer(construction, 2, 0) + " " + format_integer(fabrication, 2, 0) + " " + scale_text;
}

// The two boxes act as a pair of exclusive choices; the typed scale stays.
void zt_insert::choose_kind(bool fabrication_details) {
  UpdateData(true);
  construction = !fabrication_details;
  fabrication = fabrication_details;
  settings = settings_text();
  fill_list();
  show_values();
}

void zt_insert::on_construction() { choose_kind(false); }
void zt_insert::on_fabrication() { choose_kind(true); }

// Each chosen item inserts the drawing of the first record of its description.
void zt_insert::on_insert() {
  UpdateData(true);
  chosen_.clear();
  const gui::TControl& list = control(kList);
  for (int i = 0; i < list.ItemCount(); ++i) {
    if (!list.ItemSelected(i)) continue;
    const std::string text = list.Items()[static_cast<std::size_t>(i)].Caption;
    for (const std::string& record : records)
      if (get_record_field(record, 2) == text) {
        chosen_.push_back(get_record_field(record, 1));
        break;
      }
  }
  EndDialog(kOk);
}

void zt_insert::on_add_dwg() {
  UpdateData(true);
  add_dwg_ = true;
  EndDialog(kOk);
}

void zt_insert::save_insert_settings() {
  settings = settings_text();
  write_setting(kSection, kSettingsName, settings);
}

void zt_insert::insert_selected() const {
  for (const std::string& name : chosen_) insert_detail(name);
}

// A drawing the host cannot find is skipped silently, and so is a name that would reach outside
// the detail folder; the others are still inserted. A scale that is no number reads as 0.
void zt_insert::insert_detail(const std::string& name) const {
  if (!drawing_name_refusal(name).empty()) return;
  char found[SDS_MAX_PATH] = "";
  if (sds_findfile(detail_drawing_path(zt_add_dwg::kFolder, name).c_str(), found) != RTNORM) return;
  int expert = 0;
  get_sysvar_integer("expert", expert);
  set_sysvar_integer("expert", 5);
  const double scale = text_to_real(scale_text) * factor_;
  sds_prompt("\nSelect Insert Point for Detail\n");
  sds_command(RTSTR, "insert", RTSTR, found, RTSTR, "\\", RTREAL, scale, RTREAL, scale, RTSTR, "0", 0);
  set_sysvar_integer("expert", expert);
}
