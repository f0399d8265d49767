// The detail drawing library's dialog and its Add at the command line.
#include "af_add_dwg.h"

#include "common/data_records.h"
#include "dialog_units.h"
#include "framing/dialogs/dialog_fields.h"
#include "framing/settings/zf_qset0.h"

using gui::TControlKind;

namespace {

const record_editor kDetails{"CON_DWG", 1, {"[DETAIL DWG]"}, true, true, "FAB_DWG"};

bool is_detail_line(const std::string& line) {
  return line.find("CON_DWG ") != std::string::npos || line.find("FAB_DWG ") != std::string::npos;
}

}  // namespace

af_add_dwg::af_add_dwg() : library_editor("af_add_dwg") {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(290), dlu_y(170));
  place(add_control(TControlKind::GroupBox, -1, "Add Drawing to Library"), 7, 4, 276, 158);
  place(add_control(TControlKind::Label, -1, "System"), 14, 18, 60, 10);
  gui::TControl& system = add_control(TControlKind::Edit, kSystem);
  system.SetReadOnly(true);
  place(system, 76, 16, 80, 13);
  place(add_control(TControlKind::Button, kSystemButton, "S"), 159, 16, 14, 13);
  place(add_control(TControlKind::Label, -1, "Drawing Name"), 14, 36, 60, 10);
  place(add_control(TControlKind::Edit, kName), 76, 34, 97, 13);
  place(add_control(TControlKind::Label, -1, "Description"), 14, 54, 60, 10);
  place(add_control(TControlKind::Memo, kDescription), 76, 52, 97, 44);
  place(add_control(TControlKind::CheckBox, kConstruction, "Construction"), 76, 102, 97, 12);
  place(add_control(TControlKind::CheckBox, kFabrication, "Fabrication"), 76, 116, 97, 12);
  place(add_control(TControlKind::Label, -1, "Existing Drawings"), 184, 18, 90, 10);
  place(add_control(TControlKind::ListBox, kList), 184, 30, 92, 104);
  place(add_control(TControlKind::Button, kAdd, "Add"), 14, 142, 60, 14);
  place(add_control(TControlKind::Button, kDelete, "Delete"), 114, 142, 60, 14);
  place(add_control(TControlKind::Button, kClose, "Close"), 216, 142, 60, 14);

  bind_text(kSystem, system_);
  bind_text(kName, name);
  bind_text(kDescription, description);
  bind_check(kConstruction, construction);
  bind_check(kFabrication, fabrication);
  bind_selected_string(kList, selected_);

  on_user(kList, notification::double_clicked, [this] {
    UpdateData(true);
    on_list_double_click();
    show_values();
  });
  on_user(kConstruction, notification::clicked, [this] {
    UpdateData(true);
    construction = true;
    fabrication = false;
    show_values();
  });
  on_user(kFabrication, notification::clicked, [this] {
    UpdateData(true);
    fabrication = true;
    construction = false;
    show_values();
  });
  on_user(kSystemButton, notification::clicked, [this] {
    UpdateData(true);
    if (choose_system()) {
      load_library();
      name = description = {};
    }
    show_values();
  });
  on_user(kDelete, notification::clicked, [this] { on_delete(); });
}

bool af_add_dwg::OnInitDialog() {
  read_units();
  system_ = dialog_fields::field_text(zf_qset0::read_panel_drawing_options(), 0, "the panel drawing options");
  load_library();
  return library_editor::OnInitDialog();
}

void af_add_dwg::run_paneladddetail() { show_editor(); }

int af_add_dwg::show_editor() {
  auto dialog = gui::CreateForm<af_add_dwg>();
  dialog->construction = true;
  dialog->fabrication = false;
  const int result = dialog->DoModal();
  if (result == kOk) dialog->add_at_command_line();
  return result;
}

void af_add_dwg::load_library() {
  names_.clear();
  ensure("[DETAIL DWG]");
  for (const std::string& line : wall_system_editor_lines(system_))
    if (is_detail_line(line)) names_.push_back(dialog_fields::field_text(line, 1, "the detail library line"));
  fill_sorted(kList, names_);
}

void af_add_dwg::on_list_double_click() {
  name = selected_;
  construction = fabrication = false;
  for (const std::string& line : wall_system_editor_lines(system_)) {
    if (!is_detail_line(line) || dialog_fields::field_text(line, 1, "the detail library line") != name) continue;
    description = dialog_fields::field_text(line, 2, "the detail library line");
    if (starts_with(line, "CON_DWG ")) construction = true;
    if (starts_with(line, "FAB_DWG ")) fabrication = true;
  }
}

void af_add_dwg::on_delete() {
  UpdateData(true);
  if (selected_.empty()) return;
  // The drawing deleted is the selected one's, whatever the Drawing Name box shows.
  const std::string deleted = selected_;
  if (!remove(kDetails, deleted)) return;
  sds_prompt("\nSelected Detail Drawing Deleted...\n");
  delete_detail_drawing(kDetailFolder, deleted);
  name = description = selected_ = {};
  load_library();
  show_values();
}

void af_add_dwg::add_at_command_line() {
  sds_name selection = {0, 0};
  sds_point base = {0, 0, 0};
  if (!pick_detail(selection, base)) return;
  if (name.size() < 2 || description.size() < 2) {
    sds_alert("\nSorry Data Incomplete...");
  } else {
    make_detail_folder(kDetailFolder);
    if (write_detail_drawing(kDetailFolder, name, selection, base, factor_)) {
      load_library();
      const std::string record =
          std::string(fabrication ? "FAB_DWG " : "CON_DWG ") + quoted(name) + " " + quoted(record_text(description));
      sds_prompt("\nSelected Detail Drawing Deleted...\n");
      if (store(kDetails, name, record)) sds_prompt("\nDetail Added to Library...\n");
    }
  }
  sds_ssfree(selection);
}
