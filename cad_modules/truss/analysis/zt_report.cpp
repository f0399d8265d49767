// The truss check report viewer.
#include "truss/analysis/zt_report.h"

#include <cstdlib>
#include <fstream>

#include "common/files/report_line_files.h"
#include "common/registry_key.h"
#include "gui/Forms.h"
#include "host/sds.h"
#include "truss/analysis/zj_line_dwg.h"

namespace {

// The file's lines; a line longer than the viewer takes goes on in the lines after it.
std::vector<std::string> read_report(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    do {
      out.push_back(line.substr(0, zt_report::kLongestLine));
      line.erase(0, zt_report::kLongestLine);
    } while (!line.empty());
  }
  return out;
}

}  // namespace

zt_report::zt_report() : report_dialog(kCheckLayout) {
  add_bar_item(kSave, "Save", [this] { save_copy(); });
  gui::TControl& view = add_menu("View");
  add_menu_item(view, kShowReport, "Report", [this] { show_list(); });
  add_menu_item(view, kShowDiagram, "Truss Diagram", [this] { show_diagram(); });
  add_bar_item(kPrint, "Print", [this] { print_report(); });
  add_bar_item(kExit, "Exit", [this] { end_report_dialog(); });
}

std::string zt_report::report_path() {
  const char* temp = std::getenv("TEMP");
  return std::string(temp ? temp : "") + "/trusscheck.txt";
}

void zt_report::run_report() {
  {
    auto viewer = gui::CreateForm<zt_report>();
    viewer->DoModal();
  }
  sds_redraw(nullptr, 1);
}

bool zt_report::OnInitDialog() {
  module_dialog::OnInitDialog();
  line_count_ = 0;
  SetCaption(get_dialog_title());
  list().ClearItems();
  for (const std::string& l : read_report(report_path())) {
    add_line(l);
    ++line_count_;
  }
  return true;
}

void zt_report::save_copy() {
  // The copy is of the file as it is now, not of the list.
  write_report_file("txt", read_report(report_path()), nullptr);
}

void zt_report::show_list() {
  if (!ready()) return;
  list().SetVisible(true);
  if (OnResize) OnResize(*this);
}

void zt_report::show_diagram() {
  if (!ready()) return;
  show_result_diagram();
}
