#include "zf_loads.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "dialog_layout.h"
#include "tools/calculators/dead_loads.h"

using gui::TControl;
using gui::TControlKind;

zf_loads::zf_loads() : zf_dialog("zf_loads") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 220, 230);
  du.Place(add_control(TControlKind::GroupBox, -1, "Dead Load Calculator"), 7, 7, 206, 196);
  du.Place(add_control(TControlKind::TabControl, kTabs), 14, 18, 192, 14);
  TControl& list = du.Place(add_control(TControlKind::ListView, kMaterials), 14, 34, 192, 120);
  list.SetCheckBoxes(true);
  du.Place(add_control(TControlKind::Label, kCurrentLabel), 14, 162, 100, 8);
  du.Place(add_control(TControlKind::Edit, kCurrentLoad), 130, 160, 76, 12).SetReadOnly(true);
  du.Place(add_control(TControlKind::Label, kTotalLabel), 14, 180, 100, 8);
  du.Place(add_control(TControlKind::Edit, kTotalLoad), 130, 178, 76, 12).SetReadOnly(true);
  du.Place(add_control(TControlKind::Button, kOk, "OK"), 7, 210, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 163, 210, 50, 14);
  bind_text(kCurrentLoad, current_load);
  bind_text(kTotalLoad, total_load);
  bind_text(kCurrentLabel, current_label);
  bind_text(kTotalLabel, total_label);
  // A tick, an untick or a selection: the row that changed. The dialog's own filling is ignored.
  list.OnItemChecked = [this](TControl&, int row) { on_row_changed(row); };
  list.OnSelect = [this](TControl& c) { on_row_changed(c.ItemIndex()); };
  on_user(kTabs, notification::selection_changed, [this] { fill_list(control(kTabs).ItemIndex()); });
}

void zf_loads::run_cdl() {
  // A material given twice would be offered twice with one load, a load that is no number would
  // be summed as 0: nothing is offered, and the caller keeps the dead load it had.
  const std::string path = get_data_path() + dead_loads::kFileName;
  const std::string refusal = dead_loads::refusal(dead_loads::read_records(path), path);
  if (!refusal.empty()) {
    sds_prompt(("\n" + refusal + "...\n").c_str());
    fail_command();
    return;
  }
  auto dialog = gui::CreateForm<zf_loads>();
  dialog->DoModal();
}

bool zf_loads::OnInitDialog() {
  ready_ = false;
  double length_factor = 1;
  int luprec = 0;
  get_drawing_units(length_factor, lunits, luprec);
  TControl& list = control(kMaterials);
  if (list.ListColumns().empty()) list.AddColumn("ID", list.Width());
  TControl& tabs = control(kTabs);
  if (tabs.ItemCount() == 0)
    for (const std::string& name : dead_loads::tab_names()) tabs.AddItem(name);
  tabs.SetItemIndex(0);
  records = dead_loads::read_records(get_data_path() + dead_loads::kFileName);
  const bool metric = lunits == 2;
  current_label = metric ? "Current Load (kPa)" : "Current Load (psf)";
  total_label = metric ? "Total Load (kPa)" : "Total Load (psf)";
  zf_dialog::OnInitDialog();
  fill_list(0);
  return true;
}

void zf_loads::fill_list(int tab) {
  ready_ = false;
  current_load = total_load = "0.000";
  TControl& list = control(kMaterials);
  list.ClearItems();
  if (tab < 0 || tab > dead_loads::roof) tab = dead_loads::all;
  for (const std::string& name : dead_loads::listed_names(records, static_cast<dead_loads::tab>(tab)))
    list.AddListItem(name);
  show_values();
  ready_ = true;
}

double zf_loads::factor() const { return pressure_unit_factor(lunits); }

void zf_loads::on_row_changed(int row) {
  if (!ready_) return;
  const TControl& list = control(kMaterials);
  if (row >= 0 && row < list.ItemCount())
    current_load = format_real(dead_loads::load_of(records, list.Item(row).Caption) * factor(), 2, 6);
  double total = 0;
  for (int i = 0; i < list.ItemCount(); ++i)
    if (list.ItemChecked(i)) total += dead_loads::load_of(records, list.Item(i).Caption);
  total_kpa_ = total;
  total_load = format_real(total * factor(), 2, 6);
  show_values();
}

void zf_loads::OnOK() {
  zf_dialog::OnOK();
  // The total as shown (six decimals), back in kPa; the dialog wrote the text, so it is a number.
  double shown = total_kpa_ * factor();
  read_number_text(total_load, shown);
  set_lisp_real("Dead_load", shown / factor());
}
