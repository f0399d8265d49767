#include "standard_text_dialog.h"

#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "gui/DialogUnits.h"
#include "gui/Dialogs.h"
#include "roof/dialogs/sheet_dialogs.h"
#include "roof/drafting/company_file.h"
#include "roof/drafting/standard_texts.h"
#include "roof/model/list_chooser.h"

namespace zeltroof {

using gui::TControlKind;

namespace {

std::string setting_or(const char* name, const char* fallback) {
  std::string value;
  return read_setting("Zeltroof", name, value) ? value : fallback;
}

void cannot_write() {
  sds_alert(("Could not write " + company_file_path() + "...\nIt is left as it was.").c_str());
  fail_command();
}

}  // namespace

zr_qtext::zr_qtext(std::vector<std::string>& lines, std::string c, std::string t)
    : module_dialog("zr_qtext"), category(std::move(c)), text(std::move(t)), lines_(lines) {
  gui::TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  const gui::TDialogUnits du(font);
  du.Apply(*this, 240, 242);  // the menu bar takes the first 12 units
  gui::TControl& menu = add_control(TControlKind::MainMenu, -1);
  gui::TControl& edit = add_control(TControlKind::MenuItem, -1, "Edit", &menu);
  add_control(TControlKind::MenuItem, kAddCategory, "Add Catagory", &edit);
  add_control(TControlKind::MenuItem, kDeleteText, "Delete Text", &edit);
  add_control(TControlKind::MenuItem, kExit, "Exit", &edit);
  du.Place(add_control(TControlKind::GroupBox, -1, "Zelt Text Options"), 7, 15, 226, 196);
  du.Place(add_control(TControlKind::Label, -1, "Catagory"), 17, 30, 40, 8);
  du.Place(add_control(TControlKind::ComboBox, kCategory), 60, 28, 163, 12);
  du.Place(add_control(TControlKind::ListBox, kTexts), 17, 46, 206, 130);
  du.Place(add_control(TControlKind::Edit, kNewText), 17, 184, 150, 12);
  du.Place(add_control(TControlKind::Button, kAddText, "Add Text"), 173, 183, 50, 14);
  du.Place(add_control(TControlKind::Button, kOk, "Insert"), 123, 220, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 183, 220, 50, 14);
  bind_text(kCategory, category);
  bind_selected_string(kTexts, text);
  bind_text(kNewText, new_text_);
  on_user(kCategory, notification::drop_down, [this] {
    gui::TControl& list = control(kCategory);
    const std::string typed = list.Text();
    std::vector<std::string> names = text_categories(lines_);
    sort_string_array(names);
    list.ClearItems();
    for (const std::string& n : names) list.AddItem(n);
    list.SetText(typed);
  });
  on_user(kCategory, notification::selection_changed, [this] {
    UpdateData(true);
    fill_texts();
  });
  on_user(kTexts, notification::double_clicked, [this] { OnOK(); });
  on(kAddText, notification::clicked, [this] { add_text(); });
  on(kAddCategory, notification::clicked, [this] { add_category(); });
  on(kDeleteText, notification::clicked, [this] { delete_text(); });
  on(kExit, notification::clicked, [this] { EndDialog(kCancel); });
}

bool zr_qtext::OnInitDialog() {
  std::vector<std::string> names = text_categories(lines_);
  sort_string_array(names);
  for (const std::string& n : names) control(kCategory).AddItem(n);
  const std::string chosen = text;
  fill_texts();
  text = chosen;
  module_dialog::OnInitDialog();
  return true;
}

void zr_qtext::fill_texts() {
  gui::TControl& list = control(kTexts);
  list.ClearItems();
  std::vector<std::string> texts = category_texts(lines_, category);
  sort_string_array(texts);
  for (const std::string& t : texts) list.AddItem(t);
}

void zr_qtext::reload() {
  lines_.clear();
  read_company_file(company_file_path(), lines_);
  const std::string chosen = text;
  fill_texts();
  text = chosen;
  show_values();
}

void zr_qtext::OnOK() {
  if (!UpdateData(true)) return;
  write_setting("Zeltroof", "last text type", category);
  write_setting("Zeltroof", "last text text", text);
  EndDialog(kOk);
}

void zr_qtext::add_text() {
  UpdateData(true);
  if (new_text_.empty()) return;
  if (!add_standard_text(company_file_path(), category, new_text_)) cannot_write();
  new_text_.clear();
  reload();
}

void zr_qtext::add_category() {
  UpdateData(true);
  zr_addcat::edit_categories();
  reload();
}

void zr_qtext::delete_text() {
  UpdateData(true);
  std::string chosen;
  if (choose_from_list(category_texts(lines_, category), chosen, text) == 1 && !chosen.empty()) {
    if (!delete_standard_text(company_file_path(), category, chosen)) cannot_write();
    reload();
  }
}

void run_zt() {
  std::vector<std::string> lines;
  if (!read_company_file(company_file_path(), lines)) {
    gui::MessageBox("Sorry but the required data file was not found...", get_dialog_title(),
                    gui::MB_OK | gui::MB_ICONERROR | gui::MB_TOPMOST | gui::MB_SETFOREGROUND);
    return;
  }
  double factor = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(factor, lunits, luprec);
  for (;;) {
    auto dialog = gui::CreateForm<zr_qtext>(lines, setting_or("last text type", "Layout"),
                                            setting_or("last text text", "Slab Setout Plan"));
    if (dialog->DoModal() != module_dialog::kOk) break;
    insert_standard_text(lines, dialog->category, dialog->text, factor);
  }
}

}  // namespace zeltroof
