// The usage report's menu commands: the printed "Panel Usage Report" of the current tab and the
// CSV file of its member and part rows.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/data_records.h"
#include "common/files/report_line_files.h"
#include "common/host_sysvars.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/text_helpers.h"
#include "gui/Dialogs.h"
#include "host/HostPaths.h"
#include "report_helpers.h"
#include "report_pages.h"
#include "zf_usage.h"

namespace {

const char* const kTitle = "Panel Usage Report";
const char* const kFooter = "It costs no more to get it right";

struct print_fonts {
  int title, heading, body;
};

// Where a tab is printed: its caption, the divisor D of the column step g, the column headings
// (x = x0 + step x g, left- or right-aligned) and the list columns (list column, step); the first
// `left_columns` list columns are left-aligned, the others end at their x.
struct printed_column {
  const char* heading;  // nullptr: the weight heading
  int step;
  bool right;
};
struct printed_tab {
  const char* caption;
  int divisor;
  std::vector<printed_column> headings;
  std::vector<std::pair<int, int>> columns;
  int left_columns;
};

printed_tab printed(int tab) {
  switch (tab) {
    case 1:
      return {"Report By Panels",
              14,
              {{"ID", 0, false},
               {"Section", 1, false},
               {"Quantity", 6, true},
               {"Length", 8, true},
               {"Total", 10, true},
               {nullptr, 12, true},
               {"Cost", 14, true}},
              {{0, 0}, {1, 1}, {2, 6}, {3, 8}, {4, 10}, {5, 12}, {6, 14}},
              2};
    case 2:
      return {"Report By Usage",
              14,
              {{"Usage", 0, false},
               {"Section", 2, false},
               {"Quantity", 6, true},
               {"Length", 8, true},
               {"Total", 10, true},
               {nullptr, 12, true},
               {"Cost", 14, true}},
              {{0, 0}, {1, 2}, {2, 6}, {3, 8}, {4, 10}, {5, 12}, {6, 14}},
              2};
    case 3:
      return {"Summary Report",
              12,
              {{"Section", 0, false}, {"Total", 8, true}, {nullptr, 10, true}, {"Cost", 12, true}},
              {{0, 0}, {3, 8}, {4, 10}, {5, 12}},
              1};
    default:
      return {"Report By Materials",
              12,
              {{"Section", 0, false},
               {"Quantity", 4, true},
               {"Length", 6, true},
               {"Total", 8, true},
               {nullptr, 10, true},
               {"Cost", 12, true}},
              {{0, 0}, {1, 4}, {2, 6}, {3, 8}, {4, 10}},
              1};
  }
}

std::string cell_text(const gui::TItem& item, int column) {
  if (column == 0) return item.Caption;
  const std::size_t i = static_cast<std::size_t>(column - 1);
  return i < item.SubItems.size() ? item.SubItems[i] : std::string();
}

void footer_box(report_pages& pages, int font) {
  const page_box kept = pages.box;
  const page_box r{pages.u(200), pages.page_height() - pages.u(600), pages.page_width() - pages.u(300),
                   pages.page_height() - pages.u(450)};
  pages.draw_box(r);
  pages.select_font(font);
  pages.text_in(r, kFooter, true);
  pages.box = kept;
}

void job_details(report_pages& pages, const std::string& job, int font) {
  pages.select_font(font);
  const int y0 = pages.box.top + pages.u(25), d = pages.u(100), xl = pages.box.left + pages.u(50),
            xv = pages.box.left + pages.u(1150);
  const auto row = [&](int lines, const char* label, int field) {
    if (label) pages.text(xl, y0 + lines * d, label);
    pages.text(xv, y0 + lines * d, report_helpers::field(job, field));
  };
  row(0, "Company", 0);
  row(2, "Project", 1);
  row(3, nullptr, 5);
  row(4, nullptr, 6);
  row(6, "Job Ref.", 2);
  row(7, "Designer", 7);
  row(8, "Drawing No.", 3);
  pages.text(pages.page_width() / 2, y0 + 8 * d, "Report Date");
  pages.text(pages.page_width() / 2 + 8 * d, y0 + 8 * d, report_helpers::field(job, 4));
}

}  // namespace

// Printing.

void zf_usage::print_report() {
  const int tab = current_tab();
  const std::string job = build_job_details();
  report_pages pages;
  if (!pages.open(kTitle)) return;
  const double s = pages.scale(), h = pages.page_height();
  const int lines = static_cast<int>(std::floor((h - 550 * s - 800 * s) / (100 * s)));
  // The first page must hold at least one row under its heading lines, or the table never ends.
  if (lines - 15 < 1) {
    pages.close();
    gui::MessageBox("The printer's page is too short for the report.", get_dialog_title(), 0);
    return;
  }
  const print_fonts fonts{pages.add_font(130), pages.add_font(80), pages.add_font(100)};
  pages.start_page();
  pages.title_banner(kTitle, fonts.title);
  const int top = pages.box.bottom + pages.u(200);
  pages.draw_box({pages.u(200), top, pages.page_width() - pages.u(300), top + pages.u(1050)});
  pages.caption("Job Details", fonts.heading, 100);
  job_details(pages, job, fonts.body);
  footer_box(pages, fonts.body);
  print_table_pages(pages, tab, lines, fonts.heading, fonts.body, fonts.title);
  pages.close();
}

void zf_usage::print_table_pages(report_pages& pages, int tab, int lines, int heading_font, int body_font,
                                 int title_font) {
  const printed_tab t = printed(tab);
  const gui::TControl& list = table();
  const int n = list.ItemCount();
  int p = 0, b = std::min(lines - 10 - 2, n + 3);
  for (;;) {
    const int top = pages.box.bottom + pages.u(200);
    pages.draw_box(
        {pages.u(200), top, pages.page_width() - pages.u(300), top + static_cast<int>(b * 100 * pages.scale())});
    const page_box box = pages.box;
    pages.caption(t.caption, heading_font, 100);
    pages.select_font(body_font);
    const int x0 = box.left + pages.u(50), g = (box.right - box.left - pages.u(100)) / t.divisor;
    for (const printed_column& c : t.headings)
      pages.text(x0 + c.step * g, box.top + pages.u(25), c.heading ? c.heading : report_.weight_heading(),
                 (c.right ? gui::TA_RIGHT : gui::TA_LEFT) | gui::TA_TOP);
    for (int k = 0; k < b - 3 && p < n; ++k, ++p) {
      const gui::TItem& item = list.Item(p);
      for (std::size_t c = 0; c < t.columns.size(); ++c) {
        const bool right = static_cast<int>(c) >= t.left_columns;
        pages.text(x0 + t.columns[c].second * g, box.top + pages.u(200) + k * pages.u(100),
                   cell_text(item, t.columns[c].first), (right ? gui::TA_RIGHT : gui::TA_LEFT) | gui::TA_TOP);
      }
    }
    pages.end_page();
    if (p >= n) break;
    pages.start_page();
    footer_box(pages, body_font);
    pages.title_banner(std::string(kTitle) + " Cont.", title_font);
    pages.box.bottom = pages.u(400);
    b = std::min(lines, n - p + 3);
  }
}

// The CSV file.

std::vector<std::string> usage_report::csv_lines() const {
  std::vector<std::string> lines;
  for (const std::string& row : member_rows)
    lines.push_back(csv_field(report_helpers::field(row, 2)) + "," + csv_field(report_helpers::field(row, 3)) + "," +
                    csv_field(report_helpers::field(row, 10)) + ",1," + length_text(report_helpers::value(row, 1)) +
                    ",");
  for (const std::string& row : part_rows)
    lines.push_back("Common,Part," + csv_field(report_helpers::field(row, 0)) + ",1," + report_helpers::field(row, 1) +
                    ",");
  return lines;
}

std::string usage_csv_default_name(const std::string& drawing) {
  const std::string ext = host::extension_of(drawing);
  return (ext == ".dwg" ? drawing.substr(0, drawing.size() - 4) : drawing) + ".csv";
}

void zf_usage::export_csv() {
  std::string drawing, prefix;
  get_sysvar_string("dwgname", drawing);
  get_sysvar_string("dwgprefix", prefix);
  const std::string title = get_dialog_title();
  sds_resbuf answer{};
  if (sds_getfiled(title.c_str(), (get_cnc_path() + usage_csv_default_name(drawing)).c_str(), "csv", 1, &answer) !=
      RTNORM)
    return;
  std::string path = answer.restype == RTSTR && answer.resval.rstring ? answer.resval.rstring : "";
  if (answer.restype == RTSTR) std::free(answer.resval.rstring);
  const std::string target = host::map_path(path), open = host::map_path(prefix + drawing);
  if (path.empty() || same_text(target, open) || same_text(host::file_name_of(target), drawing) ||
      host::extension_of(target) == ".dwg") {
    gui::MessageBox("The CSV file may not be written over the drawing: " + path, title, 0);
    return;
  }
  if (!write_report_lines(path, report_.csv_lines())) {
    gui::MessageBox("Could not write " + path, title, 0);
    return;
  }
  sds_prompt("CSV File Created and Complete...\n");
}
