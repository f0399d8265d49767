#include "zu_spool_print.h"

#include <algorithm>
#include <string_view>

#include "common/registry_key.h"
#include "dialog_layout.h"
#include "gui/Backend.h"
#include "gui/Dialogs.h"

using gui::TControlKind;

namespace {

// The paper of a printer's settings block ("paper=A4" on a line of its own), else empty.
std::string paper_of(const std::vector<std::uint8_t>& settings) {
  const std::string text(settings.begin(), settings.end());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.rfind("paper=", 0) == 0) return line.substr(6);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return {};
}

}  // namespace

zu_spool_print::zu_spool_print(std::vector<std::string> pen_libraries)
    : zf_dialog("zu_spool_print"), pen_libraries_(std::move(pen_libraries)) {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 250, 196);
  du.Place(add_control(TControlKind::GroupBox, -1, "Spool Printing Options"), 7, 7, 236, 146);
  const struct {
    int id;
    const char* label;
  } rows[] = {
      {kPrinter, "Printer Name"}, {kPaper, "Selected Paper Size"}, {kOrientation, "Selected Paper Orientation"}};
  int y = 20;
  for (const auto& r : rows) {
    du.Place(add_control(TControlKind::Label, -1, r.label), 14, y + 2, 90, 8);
    du.Place(add_control(TControlKind::Edit, r.id), 106, y, 110, 12).SetReadOnly(true);
    y += 16;
  }
  du.Place(add_control(TControlKind::Button, kChoosePrinter, "S"), 220, 20, 16, 12);
  du.Place(add_control(TControlKind::Label, -1, "Pen Library"), 14, y + 2, 90, 8);
  du.Place(add_control(TControlKind::ComboBox, kPenLibrary), 106, y, 110, 12)
      .SetComboStyle(gui::TComboStyle::csDropDown);
  y += 16;
  du.Place(add_control(TControlKind::Label, -1, "Number of Copies"), 14, y + 2, 90, 8);
  du.Place(add_control(TControlKind::Edit, kCopies), 106, y, 40, 12);
  y += 18;
  du.Place(add_control(TControlKind::CheckBox, kPrintLayouts, "Print Layouts"), 14, y, 70, 10);
  du.Place(add_control(TControlKind::CheckBox, kExplodeTrace, "Explode Trace"), 88, y, 70, 10);
  du.Place(add_control(TControlKind::CheckBox, kPrintDetails, "Print Details"), 162, y, 70, 10);
  y += 16;
  du.Place(add_control(TControlKind::Button, kSelect, "Select"), 14, y, 50, 14);
  du.Place(add_control(TControlKind::Button, kWindow, "Window"), 70, y, 50, 14);
  du.Place(add_control(TControlKind::Button, kZelt, "Zelt"), 126, y, 50, 14);
  du.Place(add_control(TControlKind::Button, kOk, "GO"), 7, 160, 50, 14);
  du.Place(add_control(TControlKind::Button, kCadPrint, "Cad Print"), 100, 160, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 193, 160, 50, 14);
  control(kOk).SetDefault(true);
  bind_text(kPrinter, printer);
  bind_text(kPaper, paper);
  bind_text(kOrientation, orientation);
  bind_text(kCopies, copies);
  bind_text(kPenLibrary, pen_library);
  bind_check(kPrintLayouts, print_layouts);
  bind_check(kExplodeTrace, explode_trace);
  bind_check(kPrintDetails, print_details);
  on_user(kPrintLayouts, notification::clicked, [this] {
    UpdateData(true);
    print_details = !print_layouts;
    show_values();
  });
  on_user(kPrintDetails, notification::clicked, [this] {
    UpdateData(true);
    print_layouts = !print_details;
    show_values();
  });
  on_user(kSelect, notification::clicked, [this] { close_with(action::select); });
  on_user(kWindow, notification::clicked, [this] { close_with(action::window); });
  on_user(kZelt, notification::clicked, [this] { close_with(action::zelt); });
  on_user(kCadPrint, notification::clicked, [this] {
    chosen = action::cad_print;
    EndDialog(kCancel);
  });
  on_user(kChoosePrinter, notification::clicked, [this] { choose_printer(); });
}

bool zu_spool_print::OnInitDialog() {
  zf_dialog::OnInitDialog();
  UpdateData(true);
  gui::TControl& list = control(kPenLibrary);
  list.ClearItems();
  std::vector<std::string> sorted = pen_libraries_;
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& name : sorted) list.AddItem(name);
  if (on_start) on_start(*this);
  show_values();
  return true;
}

void zu_spool_print::close_with(action a) {
  chosen = a;
  zf_dialog::OnOK();
}

void zu_spool_print::OnOK() { close_with(action::go); }

void zu_spool_print::choose_printer() {
  UpdateData(true);
  gui::TPrintRequest request;
  request.SetupOnly = true;
  if (!gui::ExecutePrintDialog(request)) return;
  gui::IPrinters& printers = gui::Backend().Printers();
  const std::vector<gui::TPrinterInfo> list = printers.List();
  const int current = printers.Current();
  if (current >= 0 && current < static_cast<int>(list.size())) printer = list[current].Name;
  orientation = request.Landscape ? "Landscape" : "Portrait";
  const std::string chosen_paper = paper_of(printers.Settings());
  if (!chosen_paper.empty()) paper = chosen_paper;
  show_values();
}
