#include "zf_autosave.h"

#include <strings.h>
#include <algorithm>
#include <utility>

#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "framing/dialogs/dialog_units.h"
#include "framing/settings/record_fields.h"
#include "gui/Dialogs.h"
#include "host/sds.h"

using gui::TControlKind;

namespace {

constexpr const char* kDefaultTarget = "C:/Drawings";

// The folder of the automatic saves with a closing "/", empty when the host names none.
std::string autosave_folder() {
  std::string folder;
  get_sysvar_string("savefilepath", folder);
  return folder.empty() ? folder : folder + "/";
}

std::string autosave_ending() {
  std::string ending;
  get_sysvar_string("savefile", ending);
  return ending;
}

bool ends_with_ignoring_case(const std::string& name, const std::string& ending) {
  return name.size() > ending.size() && strcasecmp(name.c_str() + name.size() - ending.size(), ending.c_str()) == 0;
}

// A whole number of minutes as typed; false for anything else.
bool minutes_of(const std::string& text, int& minutes) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  minutes = 0;  // at most six digits, checked above
  for (const char c : text) minutes = minutes * 10 + (c - '0');
  return true;
}

}  // namespace

zf_autosave::zf_autosave() : zf_dialog("zf_autosave") {
  SetCaption("Zelt Series Software");
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(200), dlu_y(176));
  gui::TControl& group = add_control(TControlKind::GroupBox, -1, "Autosave Recovery");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  place(group, 7, 7, 186, 140);
  place(add_control(TControlKind::Label, -1, "Source File", &group), 7, 12, 80, 9);
  place(add_control(TControlKind::ListBox, kFiles, {}, &group), 7, 22, 172, 50);
  place(add_control(TControlKind::Label, -1, "Target Folder", &group), 7, 77, 80, 9);
  place(add_control(TControlKind::Edit, kTarget, {}, &group), 7, 87, 150, 13).SetReadOnly(true);
  place(add_control(TControlKind::Button, kBrowse, "F", &group), 161, 87, 18, 13);
  place(add_control(TControlKind::Button, kDeleteAll, "Delete All Files", &group), 7, 105, 76, 14);
  place(add_control(TControlKind::Label, -1, "Auto Save Interval (minutes)", &group), 7, 126, 110, 9);
  place(add_control(TControlKind::Edit, kInterval, {}, &group), 124, 124, 40, 13);
  place(add_control(TControlKind::Button, kOk, "Restore"), 7, 155, 50, 14);
  place(add_control(TControlKind::Button, kCancel, "Close"), 143, 155, 50, 14);
  bind_selected_string(kFiles, selected_);
  bind_text(kTarget, target_folder_);
  bind_text(kInterval, interval_text_);
  bind_control(kInterval, [this](gui::TControl& c) { interval_edit_.attach(c); });
  on_user(kFiles, notification::selection_changed, [this] { on_select_file(); });
  on_user(kFiles, notification::double_clicked, [this] { on_restore(); });
  on_user(kBrowse, notification::clicked, [this] { on_browse_folder(); });
  on_user(kInterval, notification::text_changed, [this] { on_interval_change(); });
  on_user(kDeleteAll, notification::clicked, [this] { on_delete_all(); });
}

void zf_autosave::run_qas() {
  auto dialog = gui::CreateForm<zf_autosave>();
  dialog->DoModal();
  sds_redraw(nullptr, 1);
}

bool zf_autosave::OnInitDialog() {
  zf_dialog::OnInitDialog();
  fill_autosave_list();
  if (!read_setting("Zeltwall", "autosave", target_folder_)) target_folder_ = kDefaultTarget;
  add_tool_tips();
  int minutes = 0;
  get_sysvar_integer("savetime", minutes);
  interval_text_ = format_integer(minutes, 2, 0);
  selected_.clear();
  show_values();
  control(kOk).SetEnabled(false);  // until a file is chosen
  return true;
}

void zf_autosave::fill_autosave_list() {
  gui::TControl& list = control(kFiles);
  list.ClearItems();
  const std::string folder = autosave_folder(), ending = autosave_ending();
  if (folder.empty() || ending.size() < 3) return;
  std::vector<std::string> names;
  list_files_with_extension(folder, ending.substr(ending.size() - 3), names);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    if (!name.empty()) list.AddItem(name);
}

void zf_autosave::add_tool_tips() {
  // Each control's explanation is its entry of the module's string table.
  const std::pair<int, int> tips[] = {{kFiles, 289},     {kTarget, 290}, {kBrowse, 291}, {kInterval, 292},
                                      {kDeleteAll, 293}, {kCancel, 294}, {kOk, 295}};
  for (auto [id, string] : tips) {
    set_tool_tip(id, load_string_resource(string));
    control(id).SetHintTitle("Explanation:");
  }
}

void zf_autosave::on_select_file() { control(kOk).SetEnabled(true); }

// The file is copied beside the others of the target folder; one that is there already stays.
void zf_autosave::on_restore() {
  UpdateData(true);
  EndDialog(kOk);
  if (selected_.empty()) return;
  write_setting("Zeltwall", "autosave", target_folder_);
  const std::string target = target_folder_ + "/" + selected_ + ".dwg";
  const std::string source = autosave_folder() + selected_ + autosave_ending();
  if (copy_module_file(source, target)) {
    gui::MessageBox("The file " + selected_ + " restored from autosave...", get_dialog_title(),
                    gui::MB_OK | gui::MB_ICONQUESTION | gui::MB_TOPMOST | gui::MB_SETFOREGROUND);
    return;
  }
  const bool exists = !list_module_files(target_folder_, selected_ + ".dwg").empty();
  gui::MessageBox("The file " + selected_ + " was not restored: " +
                      (exists ? target + " already exists..." : "the autosave file could not be copied..."),
                  get_dialog_title(), gui::MB_OK | gui::MB_ICONWARNING);
}

void zf_autosave::on_browse_folder() {
  UpdateData(true);
  std::string folder;
  if (gui::SelectFolder("", folder) && !folder.empty()) target_folder_ = folder;
  show_values();
}

// A text that is not a whole number of minutes leaves the interval as it was.
void zf_autosave::on_interval_change() {
  UpdateData(true);
  int minutes = 0;
  if (!minutes_of(interval_text_, minutes)) return;
  set_sysvar_integer("savetime", minutes);
  interval_edit_.show_white_blue();
}

// Only the automatic saves themselves go: files of the autosave folder whose names end with the
// host's autosave ending, and only when the user says yes.
void zf_autosave::on_delete_all() {
  const std::string folder = autosave_folder(), ending = autosave_ending();
  if (folder.empty() || ending.empty()) return;
  const std::string question = "Delete every automatic save file (*" + ending + ") in " + folder +
                               "?\nThese files will be permanently deleted from the system.";
  if (gui::MessageBox(question, get_dialog_title(), gui::MB_YESNO | gui::MB_ICONWARNING | gui::MB_DEFBUTTON2) !=
      gui::IDYES)
    return;
  for (const std::string& name : list_module_files(folder, "*" + ending))
    if (ends_with_ignoring_case(name, ending)) delete_module_file(folder + name);
  fill_autosave_list();
  selected_.clear();
  control(kOk).SetEnabled(false);
}
