// The library editors' shared steps: the list, Add/Update, Delete and the double click.
#include "library_form.h"

#include "common/data_records.h"
#include "common/registry_key.h"
#include "dialog_layout.h"
#include "floor/dialogs/floor_pictures.h"
#include "floor/library/floor_settings.h"
#include "host/sds.h"

library_form::library_form(const form_kind& kind, std::string settings)
    : module_dialog(kind.dialog),
      kind_(kind),
      settings_(std::move(settings)),
      system_label_(floor_setting(settings_, floor_field::system, "floor system") + kind.system_suffix),
      editor_(settings_, *kind.records) {}

std::string library_form::remembered_record(const form_kind& kind) {
  std::string record;
  if (!read_setting("Zeltfloor", kind.remembered_value, record) || record.empty()) record = kind.built_in;
  return record;
}

void library_form::declare(int add, int remove_id) {
  bind_text(kSystemLabel, system_label_);
  bind_selected_string(kList, selected_);
  const auto action = [this](int id, notification n, void (library_form::*run)()) {
    on_user(id, n, [this, run] {
      UpdateData(true);
      (this->*run)();
      show_values();
    });
  };
  if (add != kOk) action(add, notification::clicked, &library_form::add_update);  // else OnOK adds
  action(remove_id, notification::clicked, &library_form::remove);
  action(kList, notification::double_clicked, &library_form::pick);
}

bool library_form::OnInitDialog() {
  fill_list();
  module_dialog::OnInitDialog();
  after_load();
  return true;
}

void library_form::add_picture(int x, int y, int w, int h) {
  gui::TControl& frame = floor_dialog_units().Place(add_control(gui::TControlKind::PaintBox, kPicture), x, y, w, h);
  frame.OnPaint = [this](gui::TControl& c, gui::TCanvas& canvas) { paint_picture(canvas, c.ClientRect(), picture); };
}

void library_form::fill_list() {
  control(kList).SetItems(editor_.names());
  control(kList).SetItemIndex(control(kList).IndexOfItem(selected_));
}

void library_form::show_section_picture(const std::string& type, bool webbed) {
  if (const int p = section_picture(type, webbed)) picture = p;
  control(kPicture).Invalidate();
}

void library_form::add_update() {
  entry_refusal refusal;
  const std::string record = form_record(refusal);
  if (record.empty()) {  // the form stays open on what was typed, and nothing is stored
    if (!refusal.why.empty())
      sds_alert(("\nSorry...The \"" + refusal.label + "\" " + refusal.why + "...").c_str());
    else
      sds_alert(("\nSorry...\"" + refusal.label +
                 "\" would not read back as one field: leave out blanks, quotes, brackets, bars and backslashes...")
                    .c_str());
    return;
  }
  if (editor_.refused()) return;                               // nothing stored, not even the form's record
  write_setting("Zeltfloor", kind_.remembered_value, record);  // a record too long is not remembered
  // A failed write says so itself and leaves the file as it was.
  const bool written = editor_.add_update(record);
  fill_list();
  if (written) sds_printf("\nSectional Details Added...");
}

void library_form::remove() {
  if (selected_.empty()) return;
  // The file may have changed since the list was filled: a key without a record changes nothing.
  if (editor_.find(keys_of_entry(selected_)).empty()) return;
  editor_.remove(keys_of_entry(selected_));  // a failed write says so itself
  selected_.clear();
  fill_list();
}

void library_form::pick() {
  const std::string record = editor_.find(keys_of_entry(selected_));
  if (!record.empty()) load_record(record);
  after_load();
}
