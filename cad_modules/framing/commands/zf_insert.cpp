#include "zf_insert.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "framing/dialogs/af_add_dwg.h"
#include "framing/dialogs/dialog_units.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset0.h"
#include "host/sds.h"

using gui::TControlKind;

namespace {

// A library drawing is named without a folder; a name that would reach outside the block
// folder's "zeltwall" folder is not inserted.
bool plain_file_name(const std::string& name) { return file_name_refusal(name).empty(); }

}  // namespace

zf_insert::zf_insert() : zf_dialog("zf_insert") {
  SetCaption("Zelt Series Software");
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(204), dlu_y(178 + kMenuBarDlu));
  gui::TControl& menu = add_control(TControlKind::MainMenu, -1);
  add_control(TControlKind::MenuItem, kAddDwg, "Add Dwg", &menu);
  gui::TControl& group = add_control(TControlKind::GroupBox, -1, "Available Detail Drawings");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  place(group, 7, 7 + kMenuBarDlu, 190, 142);
  place(add_control(TControlKind::ListBox, kList, {}, &group), 7, 12, 176, 90).SetMultiSelect(true);
  place(add_control(TControlKind::Label, -1, "Drawing Insertion Scale", &group), 7, 110, 90, 9);
  place(add_control(TControlKind::Edit, kScale, {}, &group), 100, 108, 50, 13);
  place(add_control(TControlKind::CheckBox, kConstruction, "Construction", &group), 7, 126, 70, 10);
  place(add_control(TControlKind::CheckBox, kFabrication, "Fabrication", &group), 100, 126, 70, 10);
  place(add_control(TControlKind::Button, kOk, "Insert"), 7, 157 + kMenuBarDlu, 50, 14);
  place(add_control(TControlKind::Button, kCancel, "Close"), 147, 157 + kMenuBarDlu, 50, 14);
  bind_text(kScale, scale_text);
  bind_check(kConstruction, construction);
  bind_check(kFabrication, fabrication);
  on_user(kConstruction, notification::clicked, [this] { on_construction(); });
  on_user(kFabrication, notification::clicked, [this] { on_fabrication(); });
  on_user(kList, notification::double_clicked, [this] { on_insert(); });
  on_user(kAddDwg, notification::clicked, [this] { on_add_dwg(); });
}

// "Add Dwg" closes the dialog, runs the library dialog and shows this one again on the file as
// it is then.
void zf_insert::run_pid() {
  for (;;) {
    const std::string system = get_record_field(zf_qset0::read_panel_drawing_options(), 0);
    if (system.size() < 2) return;
    auto dialog = gui::CreateForm<zf_insert>();
    dialog->load_detail_drawings(system);
    dialog->read_insert_settings();
    if (dialog->DoModal() != kOk) return;
    dialog->save_insert_settings();
    if (!dialog->add_dwg_) return dialog->insert_selected();
    af_add_dwg::run_paneladddetail();
  }
}

void zf_insert::load_detail_drawings(const std::string& system) {
  lines.clear();
  for (const std::string& line : read_lines(system).lines)
    if (line.find("CON_DWG") != std::string::npos || line.find("FAB_DWG") != std::string::npos) lines.push_back(line);
}

void zf_insert::read_insert_settings() {
  if (!read_setting("Zeltwall", "Insert Settings", settings)) settings = kDefaultSettings;
  get_drawing_units(factor_, lunits_, luprec_);
  construction = static_cast<int>(text_to_real(get_record_field(settings, 0))) == 1;
  fabrication = static_cast<int>(text_to_real(get_record_field(settings, 1))) == 1;
  scale_text = get_record_field(settings, 2);
}

bool zf_insert::OnInitDialog() {
  zf_dialog::OnInitDialog();
  fill_drawing_list();
  UpdateData(true);
  return true;
}

void zf_insert::fill_drawing_list() {
  const std::string keyword = fabrication ? "FAB_DWG" : "CON_DWG";
  gui::TControl& list = control(kList);
  list.ClearItems();
  listed_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (get_record_field(lines[i], 0) == keyword) {
      list.AddItem(get_record_field(lines[i], 2));
      listed_.push_back(i);
    }
}

// The two boxes behave as a pair of radio buttons; the typed scale stays.
void zf_insert::choose_kind(bool fabrication_drawings) {
  UpdateData(true);
  construction = !fabrication_drawings;
  fabrication = fabrication_drawings;
  settings = format_integer(construction, 2, 0) + " " + format_integer(fabrication, 2, 0) + " " + scale_text;
  fill_drawing_list();
  show_values();
}

void zf_insert::on_construction() { choose_kind(false); }
void zf_insert::on_fabrication() { choose_kind(true); }

// The chosen items are remembered by their own lines, so that two drawings of one description
// each insert their own file.
void zf_insert::on_insert() {
  UpdateData(true);
  chosen_.clear();
  const gui::TControl& list = control(kList);
  for (int i = 0; i < list.ItemCount() && chosen_.size() < 256; ++i)
    if (list.ItemSelected(i)) chosen_.push_back(get_record_field(lines[listed_[static_cast<std::size_t>(i)]], 1));
  EndDialog(kOk);
}

void zf_insert::on_add_dwg() {
  UpdateData(true);
  add_dwg_ = true;
  EndDialog(kOk);
}

void zf_insert::save_insert_settings() {
  settings = format_integer(construction, 2, 0) + " " + format_integer(fabrication, 2, 0) + " " + scale_text;
  write_setting("Zeltwall", "Insert Settings", settings);
}

void zf_insert::insert_selected() {
  for (const std::string& name : chosen_) insert_drawing(name);
}

// A drawing the host cannot find is skipped silently; the others are still inserted.
void zf_insert::insert_drawing(const std::string& file_name) {
  if (!plain_file_name(file_name)) return;
  const std::string path = get_block_path() + "zeltwall\\" + file_name + ".dwg";
  char found[SDS_MAX_PATH] = "";
  if (sds_findfile(path.c_str(), found) != RTNORM) return;
  int expert = 0;
  get_sysvar_integer("expert", expert);
  set_sysvar_integer("expert", 5);
  sds_prompt("\nSelect Location for Insert...\n");
  const double scale = text_to_real(scale_text) * factor_;
  sds_command(RTSTR, "insert", RTSTR, found, RTSTR, "\\", RTREAL, scale, RTREAL, scale, RTSTR, "0", 0);
  set_sysvar_integer("expert", expert);
}
