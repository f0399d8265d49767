// The truss reports' dialogs: layouts, print and save.
#include "truss/reports/report_dialog.h"

#include "common/data_records.h"
#include "common/printing/listing_print.h"
#include "common/text/text_functions.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "truss/support/support_routines.h"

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

}  // namespace

report_dialog::report_dialog(const report_dialog_layout& layout)
    : text_report_dialog(layout.name, layout.width, layout.height, layout.list_id), layout_(layout) {
  gui::TFont font;
  font.Name = "Courier New";
  font.SetSize(10);
  gui::TDialogUnits(font).Place(list(), layout.list_x, layout.list_y + kMenuBarDlu, layout.list_width,
                                layout.list_height);
}

void report_dialog::print_report() {
  // One printed line per report line: a line wider than the page is cut by the page's edge.
  std::vector<std::string> printed;
  for (const std::string& l : lines()) printed.push_back(l.substr(0, kPrintedLine));
  const int* m = layout_.margins;
  print_report_lines(printed, layout_.print_size, {m[0], m[1], m[2], m[3]});
}

void report_dialog::save_text() { write_report_file("txt", lines(), layout_.saved_alert); }

std::vector<std::string> report_dialog::job_header(const std::string& title, const std::string& job, int empty_lines) {
  std::vector<std::string> out = {title, ""};
  const char* labels[] = {"Company Name", "Client Name", "Job Number", "Dwg Number", "Current Date"};
  for (int i = 0; i < 5; ++i) {
    std::string line = labels[i];
    out.push_back(pad_right(line, job_detail(job, i), 20));
  }
  out.insert(out.end(), static_cast<std::size_t>(empty_lines), std::string());
  return out;
}

bool write_report_file(const char* extension, const std::vector<std::string>& lines, const char* done_alert) {
  const std::string path = text_report_dialog::ask_report_file(extension);
  if (path.empty()) return false;
  if (!text_report_dialog::save_report_file(path, lines)) {
    sds_alert(("Sorry...Could not write " + path + "...").c_str());
    return false;
  }
  if (done_alert) sds_alert(done_alert);
  return true;
}
