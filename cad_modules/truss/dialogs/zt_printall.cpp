// The stored check reports dialog and c:tpa.
#include "zt_printall.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/files/report_line_files.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_units.h"

using gui::TControlKind;

zt_printall::zt_printall() : module_dialog("zt_printall") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = truss_dialog_units();
  du.Apply(*this, 186, 206);
  du.Place(add_control(TControlKind::GroupBox, -1, "Engineering Print Options"), 7, 7, 172, 170);
  du.Place(add_control(TControlKind::ListBox, kReports), 15, 20, 156, 150).SetMultiSelect(true);
  du.Place(add_control(TControlKind::Button, kOk, "Print"), 15, 184, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 121, 184, 50, 14);
}

void zt_printall::run_tpa() { show(); }

void zt_printall::show() {
  auto dialog = gui::CreateForm<zt_printall>();
  const int result = dialog->DoModal();
  if (result != kOk && dialog->printed == 0) fail_command();  // cancelled: nothing printed
  // Said as it was: a Cancel, or a list with nothing found, printed nothing.
  if (dialog->printed > 0)
    sds_prompt(("\n" + std::to_string(dialog->printed) + " Engineering Reports Printed...\n").c_str());
  else
    sds_prompt("\nNo Engineering Reports Printed...\n");
}

bool zt_printall::OnInitDialog() {
  SetCaption(get_dialog_title());
  list_reports();
  return true;
}

void zt_printall::list_reports() {
  std::string name;
  get_sysvar_string("dwgname", name);
  drawing_name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  const std::string prefix = drawing_name + "--";
  std::vector<std::string> entries;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(temp_file_path(""), error)) {
    const std::string n = file.path().filename().string();
    if (n.size() < prefix.size() + 4 || n.compare(0, prefix.size(), prefix) != 0 ||
        n.compare(n.size() - 4, 4, ".txt") != 0)
      continue;
    stored_files.push_back(n);
    entries.push_back(n.substr(prefix.size(), n.size() - prefix.size() - 4));
  }
  // The list keeps its entries sorted.
  std::sort(entries.begin(), entries.end());
  gui::TControl& list = control(kReports);
  list.ClearItems();
  for (const std::string& e : entries) list.AddItem(e);
}

// The entry's own file, "<drawing>--<entry>.txt": matching only the end of the name would give
// the entry "T1" the file of "A--T1" when that one is found first.
bool zt_printall::find_report_file(const std::string& entry, std::string& path) const {
  const std::string wanted = drawing_name + "--" + entry + ".txt";
  if (std::find(stored_files.begin(), stored_files.end(), wanted) == stored_files.end()) return false;
  path = temp_file_path(wanted);
  return true;
}

bool zt_printall::print_report_file(report_printer& printer, const std::string& path, int font) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  printer.start_page();
  std::string line;
  // The text after the last line feed is a line too: a file ending in a line feed ends with an
  // empty line.
  while (true) {
    const bool more = static_cast<bool>(std::getline(in, line));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    printer.print_line(font, line, report_printer::plain, 0);
    if (!more || in.eof()) break;
  }
  printer.end_page();
  return true;
}

void zt_printall::OnOK() {
  // The list is read before the dialog ends; the print job follows.
  gui::TControl& list = control(kReports);
  std::vector<std::string> picked;
  for (int i = 0; i < list.ItemCount(); ++i)
    if (list.ItemSelected(i)) picked.push_back(list.Item(i).Caption);
  module_dialog::OnOK();
  report_printer printer;
  if (printer.open_printer("", 1) != 0) return;
  const int font = printer.add_font("Courier", 10, 16);
  printer.set_margins(50, 75, 75, 50);
  printer.set_line_spacing(1);
  printer.set_page_callback(print_page_footer);
  printer.start_document();
  for (const std::string& entry : picked) {
    // An entry without its file (gone since the list was made) is said and skipped: nothing of
    // another report is printed in its place.
    std::string path;
    if (!find_report_file(entry, path) || !print_report_file(printer, path, font)) {
      sds_prompt(("\nNo stored report " + entry + " was found...\n").c_str());
      continue;
    }
    sds_prompt("\nPrinting...Please Wait...\n");
    ++printed;
  }
  printer.end_document();
}
