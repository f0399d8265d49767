// The print options dialog.
#include "truss_poptions.h"

#include "common/registry_key.h"
#include "truss/dialogs/dialog_units.h"

using gui::TControlKind;

const char* const truss_poptions::kItems[kFlags] = {
    "Fabrication Dwg",    "Bill of Materials", "Engineering Summary", "Node Diagram",  "Member Diagram",
    "Deflection Diagram", "Bending Diagram",   "Shear Diagram",       "Axial Diagram", "Load Diagram",
    "Node Input",         "Member Input",      "Material Input",      "Node Results",  "Member Results",
    "Capacities",         "Complience",        "All Load Cases"};

truss_poptions::truss_poptions() : module_dialog("truss_poptions") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = truss_dialog_units();
  du.Apply(*this, 250, 223);
  du.Place(add_control(TControlKind::GroupBox, -1, "Print Options"), 7, 7, 236, 209);
  du.Place(add_control(TControlKind::Label, -1, "Available Print Options"), 16, 20, 73, 8);
  du.Place(add_control(TControlKind::Label, -1, "Selected Print Options"), 128, 20, 72, 8);
  du.Place(add_control(TControlKind::ListBox, kAvailable), 15, 31, 107, 159);
  du.Place(add_control(TControlKind::ListBox, kSelected), 128, 31, 107, 159);
  du.Place(add_control(TControlKind::Button, kOk, "Continue"), 15, 193, 50, 14);
  du.Place(add_control(TControlKind::Button, kSelectAll, "Select All"), 72, 193, 50, 14);
  du.Place(add_control(TControlKind::Button, kSelectNone, "Select None"), 129, 193, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 185, 193, 50, 14);
  on_user(kAvailable, notification::double_clicked, [this] { OnDblclkAvailable(); });
  on_user(kSelected, notification::double_clicked, [this] { OnDblclkSelected(); });
  on_user(kSelectAll, notification::clicked, [this] { OnSelectAll(); });
  on_user(kSelectNone, notification::clicked, [this] { OnSelectNone(); });
}

int truss_poptions::choose(std::string& out) {
  auto dialog = gui::CreateForm<truss_poptions>();
  const int result = dialog->DoModal();
  out = dialog->options;
  return result;
}

bool truss_poptions::OnInitDialog() {
  SetCaption(get_dialog_title());
  read_print_options();
  fill_available();
  fill_selected();
  return true;
}

void truss_poptions::read_print_options() {
  std::string stored;
  const bool found = read_setting("Zelttruss", "print_options", stored);
  options =
      found && stored.size() >= 3 && stored.compare(stored.size() - 3, 3, "EOL") == 0 ? stored : kDefaultPrintOptions;
}

void truss_poptions::fill_available() {
  gui::TControl& list = control(kAvailable);
  list.ClearItems();
  for (const char* item : kItems) list.AddItem(item);
}

void truss_poptions::fill_selected() {
  gui::TControl& list = control(kSelected);
  list.ClearItems();
  for (int i = 0; i < kFlags; ++i) list.AddItem(print_flag(options, i) ? control(kAvailable).Item(i).Caption : "");
}

void truss_poptions::set_selected_row(int i, const std::string& text) {
  gui::TControl& list = control(kSelected);
  // A double click with no row chosen (below the last row before any was picked) does nothing.
  if (i < 0 || i >= list.ItemCount()) return;
  gui::TItem row;
  row.Caption = text;
  list.InsertItem(i, row);
  list.DeleteItem(i + 1);
}

void truss_poptions::OnDblclkAvailable() {
  const int i = control(kAvailable).ItemIndex();
  if (i >= 0 && i < control(kAvailable).ItemCount()) set_selected_row(i, control(kAvailable).Item(i).Caption);
}

void truss_poptions::OnDblclkSelected() { set_selected_row(control(kSelected).ItemIndex(), ""); }

void truss_poptions::OnSelectAll() {
  gui::TControl& list = control(kSelected);
  list.ClearItems();
  for (const char* item : kItems) list.AddItem(item);
}

void truss_poptions::OnSelectNone() {
  gui::TControl& list = control(kSelected);
  list.ClearItems();
  for (int i = 0; i < kFlags; ++i) list.AddItem("");
}

void truss_poptions::OnOK() {
  std::string text;
  gui::TControl& list = control(kSelected);
  for (int i = 0; i < kFlags; ++i) text += i < list.ItemCount() && list.Item(i).Caption.size() >= 4 ? "1" : "0";
  options = text + " " + "EOL";
  write_setting("Zelttruss", "print_options", options);
  EndDialog(kOk);
}
