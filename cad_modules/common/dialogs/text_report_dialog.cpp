// The fixed-pitch report window.
#include "text_report_dialog.h"

#include <cstdlib>

#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/module_frame.h"
#include "common/output/machine_file.h"
#include "common/registry_key.h"
#include "gui/DialogUnits.h"
#include "host/HostPaths.h"
#include "host/sds.h"

using gui::TControlKind;

text_report_dialog::text_report_dialog(std::string name, int width, int height, int list_id)
    : module_dialog(std::move(name)), list_id_(list_id) {
  SetCaption("Zelt Series Software");
  gui::TFont font;
  font.Name = "Courier New";
  font.SetSize(10);
  const gui::TDialogUnits du(font);
  const int menu_bar = 14;  // dialog units the menu bar takes above the list
  du.Apply(*this, width, height + menu_bar);
  SetBorderStyle(gui::TBorderStyle::bsSizeable);
  menu_bar_ = &add_control(TControlKind::MainMenu, -1);
  gui::TControl& list = add_control(TControlKind::ListBox, list_id_);
  list.SetFont(font);
  du.Place(list, 9, 10 + menu_bar, width - 16, height - 17);
  list.OnEnter = [this](gui::TControl&) { list_ready_ = true; };
  OnResize = [this](gui::TControl&) {
    if (!list_ready_) return;
    gui::TControl& l = control(list_id_);
    l.SetBounds(l.Left(), l.Top(), ClientWidth() - 25, ClientHeight() - l.Top() - 10);
  };
}

void text_report_dialog::set_lines(const std::vector<std::string>& lines) {
  gui::TControl& list = control(list_id_);
  list.ClearItems();
  for (const std::string& l : lines) list.AddItem(l);
}

std::vector<std::string> text_report_dialog::lines() const {
  std::vector<std::string> out;
  const gui::TControl& list = control(list_id_);
  for (int i = 0; i < list.ItemCount(); ++i) out.push_back(list.Item(i).Caption);
  return out;
}

gui::TControl& text_report_dialog::add_menu(const std::string& caption) {
  return add_control(TControlKind::MenuItem, -1, caption, menu_bar_);
}

void text_report_dialog::add_menu_item(gui::TControl& popup, int id, const std::string& caption,
                                       std::function<void()> run, bool disabled) {
  gui::TControl& item = add_control(TControlKind::MenuItem, id, caption, &popup);
  if (disabled) {
    item.SetEnabled(false);
    return;
  }
  on_user(id, notification::clicked, std::move(run));
}

void text_report_dialog::add_separator(gui::TControl& popup) { add_control(TControlKind::MenuItem, -1, "-", &popup); }

void text_report_dialog::add_bar_item(int id, const std::string& caption, std::function<void()> run) {
  add_menu_item(*menu_bar_, id, caption, std::move(run));
}

std::string text_report_dialog::ask_report_file(const char* extension) {
  make_cnc_folder();  // the folder the dialog offers
  sds_resbuf answer{};
  std::string path;
  // The file dialog answers RTERROR when it is cancelled: nothing is written, and the command that
  // opened the report has not done its work.
  if (sds_getfiled(get_dialog_title().c_str(), get_cnc_path().c_str(), extension, 1, &answer) == RTNORM &&
      answer.restype == RTSTR && answer.resval.rstring)
    path = answer.resval.rstring;
  else
    fail_command();
  if (answer.restype == RTSTR) std::free(answer.resval.rstring);
  return path;
}

bool text_report_dialog::save_report_file(const std::string& path, const std::vector<std::string>& lines) {
  if (write_report_lines(path, lines)) return true;
  const std::string folder = host::folder_of(path);
  if (!folder.empty() && !host::is_directory(host::map_path(folder)))
    // As the user typed it, in the drawing's own drive form: the folder is what needs making.
    sds_prompt(("\nCould not write " + drive_form(path) + ": the folder " + drive_form(folder) + " does not exist...\n")
                   .c_str());
  else
    prompt_write_failure(path);
  fail_command();  // the command that opened the report did not do all of its work
  return false;
}

void text_report_dialog::save_text_file() {
  const std::string path = ask_report_file("txt");
  if (!path.empty()) save_report_file(path, lines());
}
