// The detail drawing library.
#include "truss/library/zt_add_dwg.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/detail_drawings.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/record_file.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/library/da6_library.h"
#include "truss/settings/truss_settings.h"

using gui::TControlKind;

namespace {

constexpr const char* kHeader = "[DETAIL DWG]";

bool is_detail_line(const std::string& line) {
  return line.find("CON_DWG ") != std::string::npos || line.find("FAB_DWG ") != std::string::npos;
}

bool is_detail_record(const std::string& line) {
  return line.compare(0, 7, "CON_DWG") == 0 || line.compare(0, 7, "FAB_DWG") == 0;
}

}  // namespace

zt_add_dwg::zt_add_dwg() : module_dialog("zt_add_dwg") {
  SetCaption("Zelt Series Software");
  SetClientSize(460, 300);
  add_control(TControlKind::GroupBox, -1, "Add Drawing to Library").SetBounds(10, 8, 440, 244);
  add_control(TControlKind::Label, -1, "System").SetBounds(22, 32, 100, 16);
  add_control(TControlKind::ComboBox, kSystem).SetBounds(126, 29, 150, 21);
  add_control(TControlKind::Label, -1, "Drawing Name").SetBounds(22, 62, 100, 16);
  add_control(TControlKind::Edit, kName).SetBounds(126, 59, 150, 21);
  add_control(TControlKind::Label, -1, "Description").SetBounds(22, 92, 100, 16);
  add_control(TControlKind::Memo, kDescription).SetBounds(126, 89, 150, 80);
  add_control(TControlKind::CheckBox, kConstruction, "Construction").SetBounds(126, 178, 150, 20);
  add_control(TControlKind::CheckBox, kFabrication, "Fabrication").SetBounds(126, 202, 150, 20);
  add_control(TControlKind::Label, -1, "Existing Drawings").SetBounds(290, 32, 150, 16);
  add_control(TControlKind::ListBox, kList).SetBounds(290, 50, 150, 190);
  add_control(TControlKind::Button, kAdd, "Add").SetBounds(40, 264, 100, 25);
  add_control(TControlKind::Button, kDelete, "Delete").SetBounds(180, 264, 100, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(320, 264, 100, 25);
  bind_text(kSystem, system);
  bind_text(kName, name);
  bind_text(kDescription, description);
  bind_check(kConstruction, construction);
  bind_check(kFabrication, fabrication);
  on_user(kSystem, notification::drop_down, [this] { list_systems(); });
  on_user(kSystem, notification::selection_changed, [this] { on_system_change(); });
  on_user(kList, notification::double_clicked, [this] { on_drawing_pick(); });
  on_user(kDelete, notification::clicked, [this] { on_delete(); });
}

void zt_add_dwg::run() {
  const int writes = data_file_writes();
  auto dialog = gui::CreateForm<zt_add_dwg>();
  dialog->system = zelttruss::job_system();
  if (dialog->DoModal() == kOk)
    dialog->add_at_command_line();
  else
    fail_unless_written(writes);  // closed with no drawing deleted either
}

bool zt_add_dwg::OnInitDialog() {
  SetCaption(get_dialog_title());
  int lunits = 2, luprec = 0;
  get_drawing_units(factor_, lunits, luprec);
  load_data_file();
  fill_list();
  show_values();
  return true;
}

void zt_add_dwg::OnOK() {
  UpdateData(true);
  EndDialog(kOk);
}

bool zt_add_dwg::load_data_file() {
  make_detail_folder(kFolder);
  names.clear();
  std::string error;
  const bool read = read_da6_lines(system, lines, error, true);
  if (!read) sds_printf("\nSorry...%s...\n", error.c_str());
  for (const std::string& l : lines)
    if (is_detail_line(l))
      names.push_back(library_field(l, zelttruss::record_keyword(l), "the details editor", 1, "value"));
  if (std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return is_section_header(l, kHeader); }))
    lines.emplace_back(kHeader);
  return read;
}

void zt_add_dwg::fill_list() { control(kList).SetItems(names); }

void zt_add_dwg::list_systems() {
  UpdateData(true);
  control(kSystem).SetItems(list_record_files({"da6", "system data file"}));
  show_values();
}

void zt_add_dwg::on_system_change() {
  UpdateData(true);
  const gui::TControl& box = control(kSystem);
  if (box.ItemIndex() >= 0 && box.ItemIndex() < static_cast<int>(box.Items().size()))
    system = box.Items()[static_cast<std::size_t>(box.ItemIndex())].Caption;
  load_data_file();
  fill_list();
  description = name = "";
  show_values();
}

void zt_add_dwg::on_drawing_pick() {
  UpdateData(true);
  const gui::TControl& list = control(kList);
  if (list.ItemIndex() >= 0 && list.ItemIndex() < static_cast<int>(list.Items().size())) {
    name = list.Items()[static_cast<std::size_t>(list.ItemIndex())].Caption;
    construction = fabrication = false;
    for (const std::string& l : lines) {
      if (!is_detail_line(l) ||
          library_field(l, zelttruss::record_keyword(l), "the details editor", 1, "value") != name)
        continue;
      description = library_field(l, zelttruss::record_keyword(l), "the details editor", 2, "description");
      if (l.compare(0, 8, "CON_DWG ") == 0) construction = true;
      if (l.compare(0, 8, "FAB_DWG ") == 0) fabrication = true;
    }
  }
  show_values();
}

std::string zt_add_dwg::check_entry() {
  // The description stays one quoted field of one line, whatever was typed into the box.
  const std::string text = record_text(description);
  bool complete = text.size() >= 2 && name.size() >= 2;
  complete = complete && find_string_in_array(names, name) == 9999;
  if (!complete) {
    sds_alert("Sorry...Data Incomplete...\n");
    return {};
  }
  return std::string(fabrication ? "FAB_DWG" : "CON_DWG") + " \"" + name + "\" \"" + text + "\"";
}

bool zt_add_dwg::save_data_file() {
  if (zelttruss::write_system_lines(system, lines)) {
    note_data_file_write();
    return true;
  }
  fail_command();
  sds_printf("\nSorry...Data File Not Updated: the data file of \"%s\" cannot be written...\n", system.c_str());
  return false;
}

void zt_add_dwg::add_at_command_line() {
  sds_name selection = {0, 0};
  sds_point base = {0, 0, 0};
  if (!pick_detail(selection, base)) return;
  const std::string record = check_entry();
  // The drawing's name becomes a file name: write_detail_drawing refuses one that could leave the
  // detail folder before anything is written.
  if (!record.empty() && write_detail_drawing(kFolder, name, selection, base, factor_) && load_data_file()) {
    const auto header =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return is_section_header(l, kHeader); });
    lines.insert(header + 1, record);
    if (save_data_file()) {
      names.push_back(name);
      description = name = "";
      sds_prompt("\nDetail Added to Library...\n");
    }
  }
  sds_ssfree(selection);
}

void zt_add_dwg::on_delete() {
  UpdateData(true);
  const gui::TControl& list = control(kList);
  if (list.ItemIndex() < 0 || list.ItemIndex() >= static_cast<int>(list.Items().size())) return;
  name = list.Items()[static_cast<std::size_t>(list.ItemIndex())].Caption;
  // The file again, so that nothing written meanwhile is lost.
  if (!load_data_file()) return;
  const std::string deleted = name;
  std::erase_if(lines, [&](const std::string& l) {
    return is_detail_record(l) &&
           library_field(l, zelttruss::record_keyword(l), "the details editor", 1, "value") == deleted;
  });
  std::erase(names, deleted);
  const std::string refused = drawing_name_refusal(deleted);
  if (refused.empty())
    delete_detail_drawing(kFolder, deleted);
  else
    sds_printf("\nSorry...Drawing name \"%s\" refused: %s...\n", deleted.c_str(), refused.c_str());
  sds_prompt("\nSelected Detail Drawing Deleted...\n");
  save_data_file();
  fill_list();
  description = name = "";
  show_values();
}
