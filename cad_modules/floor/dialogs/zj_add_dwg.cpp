// The connection drawing library's form and its Add at the command line.
#include "zj_add_dwg.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/detail_drawings.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "dialog_layout.h"
#include "floor/library/connection_drawings.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "host/sds.h"

using gui::TControlKind;

namespace {

std::string settings_of(const std::string& system) { return "x \"" + system + "\""; }

// The system's file, read whole, or a message and false: a list that lacks the file's lines
// must never be written over it.
bool read_whole(const std::string& system, floor_file_lines& file) {
  file = read_system_file(system);
  if (file.opened && file.whole) return true;
  sds_printf("\nSorry...the floor system file of \"%s\" could not be read whole; the library is not changed...\n",
             system.c_str());
  fail_command();
  return false;
}

}  // namespace

zj_add_dwg::zj_add_dwg(std::string system, std::vector<std::string> lines)
    : module_dialog("zj_add_dwg"), system_(std::move(system)), lines_(std::move(lines)) {
  names_ = connection_names(lines_);
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 250, 150);
  du.Place(add_control(TControlKind::GroupBox, -1, "Add Drawing to Library"), 7, 4, 236, 118);
  du.Place(add_control(TControlKind::Label, -1, "Existing Drawings"), 14, 16, 90, 8);
  du.Place(add_control(TControlKind::ListBox, kList), 14, 26, 96, 88);
  du.Place(add_control(TControlKind::Label, -1, "New Drawing Name"), 118, 16, 110, 8);
  du.Place(add_control(TControlKind::Edit, kName), 118, 26, 118, 12);
  du.Place(add_control(TControlKind::Label, -1, "Description"), 118, 44, 110, 8);
  du.Place(add_control(TControlKind::Memo, kDescription), 118, 54, 118, 60);
  du.Place(add_control(TControlKind::Button, kAdd, "Add"), 7, 129, 50, 14);
  du.Place(add_control(TControlKind::Button, kDelete, "Delete"), 100, 129, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 193, 129, 50, 14);
  bind_text(kName, name);
  bind_text(kDescription, description);
  bind_selected_string(kList, selected);
  on_user(kList, notification::double_clicked, [this] {
    UpdateData(true);
    name = selected;
    description = connection_description(lines_, selected);
    show_values();
  });
  on_user(kDelete, notification::clicked, [this] {
    UpdateData(true);
    if (selected.empty()) return;
    remove_named();
    show_values();
  });
}

void zj_add_dwg::run_jad() {
  const std::string system = floor_setting(get_floor_settings(), floor_field::system, "floor system");
  auto dialog = gui::CreateForm<zj_add_dwg>(system, read_system_file(system).lines);
  dialog->DoModal();
  if (dialog->add_requested) dialog->add_at_command_line();
  sds_redraw(nullptr, 1);
}

bool zj_add_dwg::OnInitDialog() {
  fill_list();
  return module_dialog::OnInitDialog();
}

void zj_add_dwg::fill_list() {
  std::vector<std::string> sorted = names_;
  std::sort(sorted.begin(), sorted.end());
  control(kList).SetItems(sorted);
}

void zj_add_dwg::OnOK() {
  if (!UpdateData(true)) return;
  add_requested = true;
  EndDialog(kOk);
}

bool zj_add_dwg::check_entries() const {
  bool passed = true;
  auto fail = [&](const std::string& text) {
    sds_alert(text.c_str());
    passed = false;
  };
  if (find_string_in_array(names_, name) != 9999) fail("\nSorry...That Drawing Name Used...");
  if (name.size() < 2) fail("\nSorry...Drawing Name is Too Short...");
  if (description.size() < 2) fail("\nSorry...Text Description is Too Short...");
  // The name becomes a file that is written and later deleted: it must stay in its folder.
  if (const std::string refused = drawing_name_refusal(name); name.size() >= 2 && !refused.empty())
    fail("\nSorry...Drawing Name Refused: " + refused + "...");
  return passed;
}

void zj_add_dwg::add_at_command_line() {
  sds_name selection = {0, 0};
  sds_point base = {0, 0, 0};
  sds_prompt("\nSelect Entities to Include in Drawing Detail...");
  if (cancel_fails(sds_ssget(nullptr, nullptr, nullptr, nullptr, selection)) != RTNORM) return;
  floor_file_lines file;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect an Insertion Point for This Detail...", base)) == RTNORM &&
      check_entries() && read_whole(system_, file)) {
    make_detail_folder(kConnectionFolder);
    const std::string path = detail_drawing_path(kConnectionFolder, name);
    set_sysvar_integer("filedia", 0);
    const int written =
        sds_command(RTSTR, "wblock", RTSTR, path.c_str(), RTSTR, "", RTPOINT, base, RTPICKS, selection, RTSTR, "", 0);
    if (written == RTNORM) sds_command(RTSTR, "oops", 0);
    set_sysvar_integer("filedia", 1);
    if (written == RTNORM) {
      insert_connection_record(file.lines, connection_record(name, record_text(description)));
      if (write_floor_system_file(settings_of(system_), file, true)) {
        lines_ = file.lines;
        names_.push_back(name);
        name = description = {};
        sds_prompt("Drawing Detail Created...");
      } else {
        // No record names the drawing: it goes, and the picked entities are back in place.
        delete_detail_drawing(kConnectionFolder, name);
      }
    }
  }
  sds_ssfree(selection);
}

void zj_add_dwg::remove_named() {
  floor_file_lines file;
  if (!read_whole(system_, file)) return;
  if (remove_connection_records(file.lines, name) == 0) {
    sds_printf("\nSorry...No connection drawing \"%s\" in the library...\n", name.c_str());
    return;
  }
  if (!write_floor_system_file(settings_of(system_), file, true)) return;
  sds_prompt("\nSelected Item Now Removed...");
  delete_detail_drawing(kConnectionFolder, name);
  lines_ = file.lines;
  names_ = connection_names(lines_);
  name = description = selected = {};
  fill_list();
}
