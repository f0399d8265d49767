// The report dialogs' list, menu, print and save.
#include "truss/reports/report_dialog.h"

#include <cstdlib>

#include "common/data_records.h"
#include "common/files/report_line_files.h"
#include "common/output/machine_file.h"
#include "common/registry_key.h"
#include "common/report/report_printer.h"
#include "common/text/text_functions.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"

using gui::TControlKind;

// name, size, list id and place, print size, margins (top, bottom, left, right), text-save alert
const report_dialog_layout kSummaryLayout = {"zt_summary",     339,    185, 1089, 9, 10, 323, 168, 10,
                                             {50, 75, 75, 50}, nullptr};
const report_dialog_layout kOptimiseLayout = {
    "zt_optomize", 339, 185, 1089, 7, 10, 323, 168, 10, {50, 50, 75, 50}, "Text File Created and Complete..."};
const report_dialog_layout kCheckLayout = {"zt_report", 364, 194, 1033, 7, 7, 350, 180, 9, {50, 50, 100, 50}, nullptr};
const report_dialog_layout kUsageLayout = {"zt_tur", 339, 185, 1089, 9, 10, 323, 168, 10, {50, 75, 75, 50}, nullptr};

namespace {

constexpr int kMenuBarDlu = 14;  // the menu bar's height above the list, in dialog units
constexpr std::size_t kPrintedLine = 1023;

gui::TFont report_font() {
  gui::TFont font;
  font.Name = "Courier New";
  font.SetSize(10);
  return font;
}

}  // namespace

report_dialog::report_dialog(const report_dialog_layout& layout) : module_dialog(layout.name), layout_(layout) {
  SetCaption("Zelt Series Software");
  const gui::TFont font = report_font();
  const gui::TDialogUnits du(font);
  du.Apply(*this, layout.width, layout.height + kMenuBarDlu);
  SetBorderStyle(gui::TBorderStyle::bsSizeable);
  gui::TControl& box = add_control(TControlKind::ListBox, layout.list_id);
  box.SetFont(font);
  du.Place(box, layout.list_x, layout.list_y + kMenuBarDlu, layout.list_width, layout.list_height);
  box.OnEnter = [this](gui::TControl&) { ready_ = true; };
  OnResize = [this](gui::TControl&) { on_size(ClientWidth(), ClientHeight()); };
}

std::vector<std::string> report_dialog::lines() const {
  std::vector<std::string> out;
  const gui::TControl& box = list();
  for (int i = 0; i < box.ItemCount(); ++i) out.push_back(box.Item(i).Caption);
  return out;
}

void report_dialog::set_lines(const std::vector<std::string>& lines) {
  list().ClearItems();
  for (const std::string& l : lines) add_line(l);
}

void report_dialog::add_line(const std::string& line) { list().AddItem(line); }

void report_dialog::on_size(int cx, int cy) {
  if (!ready_) return;
  gui::TControl& box = list();
  box.SetBounds(box.Left(), box.Top(), cx - 25, cy - box.Top() - 10);
}

void report_dialog::print_report() {
  report_printer printer;
  if (printer.open_printer("", 1) != 0) return;
  printer.start_document();
  const int slot = printer.add_font("Courier", layout_.print_size, 16);
  const int* m = layout_.margins;
  printer.set_margins(m[0], m[1], m[2], m[3]);
  printer.set_line_spacing(1);
  printer.set_page_callback(print_page_footer);
  printer.start_page();
  // One printed line per report line: a line wider than the page is cut by the page's edge.
  for (const std::string& l : printed_lines()) printer.print_line(slot, l.substr(0, kPrintedLine), 0, 0);
  printer.end_page();
  printer.end_document();
}

void report_dialog::save_text() { write_report_file("txt", lines(), layout_.saved_alert); }

std::vector<std::string> report_dialog::job_header(const std::string& title, const std::string& job, int empty_lines) {
  std::vector<std::string> out = {title, ""};
  const char* labels[] = {"Company Name", "Client Name", "Job Number", "Dwg Number", "Current Date"};
  for (int i = 0; i < 5; ++i) {
    std::string line = labels[i];
    out.push_back(pad_right(line, get_record_field(job, i), 20));
  }
  out.insert(out.end(), static_cast<std::size_t>(empty_lines), std::string());
  return out;
}

gui::TControl& report_dialog::add_menu(const std::string& caption) {
  if (!menu_bar_) menu_bar_ = &add_control(TControlKind::MainMenu, -1);
  return add_control(TControlKind::MenuItem, -1, caption, menu_bar_);
}

gui::TControl& report_dialog::add_menu_item(gui::TControl& popup, int id, const std::string& caption,
                                            std::function<void()> run) {
  gui::TControl& item = add_control(TControlKind::MenuItem, id, caption, &popup);
  if (run) on_user(id, notification::clicked, std::move(run));
  return item;
}

gui::TControl& report_dialog::add_bar_item(int id, const std::string& caption, std::function<void()> run) {
  if (!menu_bar_) menu_bar_ = &add_control(TControlKind::MainMenu, -1);
  return add_menu_item(*menu_bar_, id, caption, std::move(run));
}

std::string ask_report_file(const char* extension) {
  make_cnc_folder();  // the folder the file dialog offers
  sds_resbuf answer{};
  std::string path;
  if (sds_getfiled(get_dialog_title().c_str(), get_cnc_path().c_str(), extension, 1, &answer) == RTNORM &&
      answer.restype == RTSTR && answer.resval.rstring)
    path = answer.resval.rstring;
  if (answer.restype == RTSTR) std::free(answer.resval.rstring);
  return path;
}

bool write_report_file(const char* extension, const std::vector<std::string>& lines, const char* done_alert) {
  const std::string path = ask_report_file(extension);
  if (path.empty()) return false;
  if (!write_report_lines(path, lines)) {
    prompt_write_failure(path);
    sds_alert(("Sorry...Could not write " + path + "...").c_str());
    return false;
  }
  if (done_alert) sds_alert(done_alert);
  return true;
}
