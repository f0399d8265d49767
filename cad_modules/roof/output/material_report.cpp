#include "roof/output/material_report.h"

#include "common/data_records.h"
#include "common/dialogs/text_report_dialog.h"
#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/module_frame.h"
#include "common/printing/listing_print.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/output/output_helpers.h"
#include "roof/output/takeoff.h"

namespace zeltroof {

using gui::TControlKind;

namespace {

using output_helpers::field;
// An empty field reads back as one blank; the CSV file writes it empty.
std::string csv_of(const std::string& record, int n) {
  const std::string f = field(record, n);
  return csv_field(f == " " ? std::string() : f);
}

std::string columns(std::string material, const std::string& colour, const std::string& quantity,
                    const std::string& length, const std::string& units) {
  append_right_aligned(material, colour, 35);
  append_right_aligned(material, quantity, 52);
  append_right_aligned(material, length, 65);
  return pad_right(material, units, 70);
}

std::string header(const char* label, const std::string& value) {
  std::string text = label;
  return pad_right(text, trimmed(value), 20);
}

void write_file(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  if (!write_module_text(path, text)) {
    sds_printf("\nCould not write %s...\n", path.c_str());
    fail_command();
  }
}

}  // namespace

std::vector<std::string> report_lines(const std::string& title, const std::string& details,
                                      const std::vector<std::string>& merged) {
  std::vector<std::string> out = {title + " Roof Material Report",
                                  "",
                                  header("Company Name", field(details, 0)),
                                  header("Client Name", field(details, 1)),
                                  header("Job Number", field(details, 2)),
                                  header("Dwg Number", field(details, 3)),
                                  header("Current Date", field(details, 4)),
                                  "",
                                  "",
                                  "",
                                  columns("Material", "Color", "Qty", "Length", "Units")};
  for (const std::string& r : merged)
    out.push_back(
        columns(field(r, 0), field(r, 4), field(r, 2), field(r, 1) == "1" ? std::string() : field(r, 1), field(r, 6)));
  out.push_back("");
  return out;
}

std::vector<std::string> report_csv_lines(const std::vector<std::string>& merged) {
  std::vector<std::string> out;
  for (const std::string& r : merged)
    out.push_back(csv_of(r, 0) + "," + csv_of(r, 4) + "," + csv_of(r, 2) + "," + csv_of(r, 1) + "," + csv_of(r, 6));
  return out;
}

zr_report::zr_report(std::vector<std::string> merged) : module_dialog("zr_report"), rows(std::move(merged)) {
  gui::TFont font;
  font.Name = "Courier New";
  font.SetSize(10);
  const gui::TDialogUnits du(font);
  const int menu_bar = 14;  // dialog units the menu bar takes above the list
  du.Apply(*this, 420, 260 + menu_bar);
  SetBorderStyle(gui::TBorderStyle::bsSizeable);
  gui::TControl& bar = add_control(TControlKind::MainMenu, -1);
  gui::TControl& exports = add_control(TControlKind::MenuItem, -1, "Export", &bar);
  add_control(TControlKind::MenuItem, kToText, "To Text File", &exports);
  add_control(TControlKind::MenuItem, kToCsv, "To CSV File", &exports);
  add_control(TControlKind::MenuItem, kAddToProject, "Add to Project", &exports).SetEnabled(false);
  add_control(TControlKind::MenuItem, kPrint, "Print", &bar);
  add_control(TControlKind::MenuItem, kExit, "Exit", &bar);
  gui::TControl& list = add_control(TControlKind::ListBox, kList);
  list.SetFont(font);
  du.Place(list, 7, 7 + menu_bar, 406, 240);
  on_user(kToText, notification::clicked, [this] { save_text_file(); });
  on_user(kToCsv, notification::clicked, [this] { save_csv_file(); });
  on_user(kPrint, notification::clicked, [this] { print_report(); });
  on_user(kExit, notification::clicked, [this] { EndDialog(kCancel); });
  // The list follows the window once it has had the focus: the size messages sent while the
  // window is made leave it as laid out.
  list.OnEnter = [this](gui::TControl&) { list_focused_ = true; };
  OnResize = [this](gui::TControl&) {
    if (!list_focused_) return;
    gui::TControl& l = control(kList);
    l.SetBounds(l.Left(), l.Top(), ClientWidth() - 25, ClientHeight() - l.Top() - 10);
  };
}

bool zr_report::OnInitDialog() {
  gui::TControl& list = control(kList);
  list.ClearItems();
  for (const std::string& l : report_lines(get_dialog_title(), build_job_details(), rows)) list.AddItem(l);
  return module_dialog::OnInitDialog();
}

std::vector<std::string> zr_report::lines() const {
  std::vector<std::string> out;
  const gui::TControl& list = control(kList);
  for (int i = 0; i < list.ItemCount(); ++i) out.push_back(list.Item(i).Caption);
  return out;
}

void zr_report::save_text_file() {
  const std::string path = text_report_dialog::ask_report_file("txt");
  if (!path.empty()) write_file(path, lines());
}

void zr_report::save_csv_file() {
  const std::string path = text_report_dialog::ask_report_file("csv");
  if (!path.empty()) write_file(path, report_csv_lines(rows));
}

void zr_report::print_report() { print_report_lines(lines()); }

void zr_report::run_rur() {
  std::vector<std::string> merged;
  {
    zr_reports takeoff;
    takeoff.run_take_off(zr_reports::kReportList);
    merged = takeoff.merged;
  }
  zr_report report(merged);
  report.DoModal();
}

}  // namespace zeltroof
