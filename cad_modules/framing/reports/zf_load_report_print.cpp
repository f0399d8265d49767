// The applied loads report's printed tables: each table opens on a page of its own with the
// title, the job details and the disclaimer, and runs on over pages titled "... Cont.".
#include <cmath>

#include "common/data_records.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/reports/report_helpers.h"
#include "gui/Dialogs.h"
#include "zf_load_report.h"

struct zf_load_report::table_kind {
  const char* title;
  bool openings;  // opening rows, else wall rows
  int columns;    // column steps across the box
  int printer;    // 0 top plate, 1 bottom plate, 2 openings, 3 reactions
};

namespace {

struct heading {
  const char* text;
  int step;
  bool pressure;
};
constexpr heading kPlateHeadings[] = {{"Dead Load", 3, false}, {"Roof Live", 5, false},  {"Wind Up", 7, false},
                                      {"Wind Down", 9, false}, {"Snow Load", 11, false}, {"Floor Live", 13, false},
                                      {"Wind Hor", 15, true},  {"Wall Mass", 17, false}};
constexpr heading kOpeningPrintHeadings[] = {
    {"Dead Load", 6, false},  {"Roof Live", 8, false},   {"Wind Up", 10, false},     {"Wind Down", 12, false},
    {"Snow Load", 14, false}, {"Floor Live", 16, false}, {"Reaction Up", 18, false}, {"Reaction Dn", 20, false}};
constexpr heading kReactionHeadings[] = {{"Top Plate Up", 3, false},
                                         {"Top Plate Down", 5, false},
                                         {"Bottom Plate Up", 8, false},
                                         {"Bottom Plate Down", 10, false}};
// The row field under each plate heading (the pressure is field 13).
constexpr int kPlateFields[] = {5, 6, 7, 8, 9, 12, 13, 10};
constexpr int kReactionFields[] = {15, 14, 17, 16};

}  // namespace

void zf_load_report::print_report(int mode) {
  static const table_kind kTables[] = {{"Applied Top Plate Loads", false, 17, 0},
                                       {"Applied Bottom Plate Loads", false, 17, 1},
                                       {"Applied Opening Loads", true, 20, 2},
                                       {"Reactions", false, 10, 3}};
  std::vector<int> tables;
  if (mode >= 0 && mode <= 3) tables = {mode};
  if (mode == kAllTables) tables = {0, 1, 2, 3};
  job_details = build_job_details();
  if (!pages_.open("Applied Loads Report")) return;
  const double s = pages_.scale();
  title_font_ = pages_.add_font(130);
  table_font_ = pages_.add_font(80);
  text_font_ = pages_.add_font(100);
  rows_per_page_ = static_cast<int>(std::floor((pages_.page_height() - (550 * s + 900 * s)) / (100 * s)));
  rows_used_ = 10;
  if (rows_per_page_ <= 0) {
    // A page too short for one row would never finish a table.
    pages_.close();
    gui::MessageBox("The page is too short to print the report.", get_dialog_title(), gui::MB_OK);
    return;
  }
  for (int t : tables) print_table(kTables[t]);
  pages_.close();
}

void zf_load_report::print_table(const table_kind& kind) {
  const int rows = static_cast<int>((kind.openings ? opening_rows : wall_rows).size());
  std::vector<page_rows> split;
  if (!paginate_rows(rows, rows_per_page_ - rows_used_ - 2, rows_per_page_, split)) return;
  for (std::size_t p = 0; p < split.size(); ++p) {
    pages_.start_page();
    if (p == 0) {
      start_first_page(kind.title);
    } else {
      pages_.title_banner(continued_title(kind.title, 2, " Cont."), title_font_);
      pages_.box.bottom = pages_.u(400);
    }
    pages_.disclaimer(text_font_);
    draw_table_box(split[p].count);
    pages_.caption(kind.title, text_font_, 120);
    print_headings(kind);
    print_rows(kind, split[p].first, split[p].count);
    pages_.end_page();
  }
}

void zf_load_report::start_first_page(const std::string& title) {
  pages_.title_banner(title, title_font_);
  const int top = pages_.box.bottom + pages_.u(200);
  pages_.draw_box({pages_.u(200), top, pages_.page_width() - pages_.u(300), top + pages_.u(1050)});
  pages_.caption("Job Details", text_font_, 120);
  draw_job_details();
  rows_used_ = 10;
}

void zf_load_report::draw_job_details() {
  pages_.select_font(text_font_);
  const page_box& b = pages_.box;
  const int x1 = b.left + pages_.u(50), x2 = b.left + pages_.u(1150), x3 = pages_.page_width() / 2;
  const int x4 = x3 + 8 * pages_.u(100), y0 = b.top + pages_.u(25), step = pages_.u(100);
  auto field = [this](int n) { return report_helpers::field(job_details, n); };
  auto line = [&](int r, const std::string& label, const std::string& value) {
    if (!label.empty()) pages_.text(x1, y0 + r * step, label);
    pages_.text(x2, y0 + r * step, value);
  };
  line(0, "Company", field(0));
  line(2, "Project", field(1));
  line(3, "", field(5));
  line(4, "", field(6));
  line(6, "Job Ref.", field(2));
  line(7, "Designer", field(7));
  line(8, "Drawing No.", field(3));
  const std::pair<const char*, std::string> right[] = {
      {"Design Code", design_code}, {"Software Version", version}, {"Report Date", field(4)}};
  for (int i = 0; i < 3; ++i) {
    pages_.text(x3, y0 + (6 + i) * step, right[i].first);
    pages_.text(x4, y0 + (6 + i) * step, right[i].second);
  }
}

void zf_load_report::draw_table_box(int rows) {
  const int top = pages_.box.bottom + pages_.u(200);
  const int bottom = top + pages_.u(90.0 * rows) + pages_.u(360) + pages_.u(200);
  pages_.draw_box({pages_.u(200), top, pages_.page_width() - pages_.u(300), bottom});
}

void zf_load_report::print_headings(const table_kind& kind) {
  pages_.select_font(table_font_);
  const page_box& b = pages_.box;
  const int c = (b.right - b.left - pages_.u(100)) / kind.columns;
  const int x0 = pages_.u(250), y = b.top + pages_.u(15), y_unit = y + pages_.u(90);
  const unsigned right = gui::TA_RIGHT | gui::TA_TOP;
  pages_.text(x0, y, "ID");
  const heading* first = kPlateHeadings;
  std::size_t count = std::size(kPlateHeadings);
  if (kind.printer == 2) {
    pages_.text(x0 + c, y, "Type");
    first = kOpeningPrintHeadings;
    count = std::size(kOpeningPrintHeadings);
  } else if (kind.printer == 3) {
    first = kReactionHeadings;
    count = std::size(kReactionHeadings);
  }
  for (std::size_t i = 0; i < count; ++i) {
    pages_.text(x0 + first[i].step * c, y, first[i].text, right);
    pages_.text(x0 + first[i].step * c, y_unit, unit(first[i].pressure), right);
  }
}

void zf_load_report::print_rows(const table_kind& kind, int first, int count) {
  pages_.select_font(table_font_);
  const page_box& b = pages_.box;
  const int c = (b.right - b.left - pages_.u(100)) / kind.columns;
  const int x0 = b.left + pages_.u(50);
  const unsigned right = gui::TA_RIGHT | gui::TA_TOP;
  int y = b.top + pages_.u(200);
  const std::vector<std::string>& rows = kind.openings ? opening_rows : wall_rows;
  for (int r = first; r < first + count; ++r, y += pages_.u(90)) {
    const std::string& row = rows[static_cast<std::size_t>(r)];
    pages_.text(x0, y, report_helpers::field(row, 1));
    auto value = [&](const std::string& text, int step, bool pressure) {
      pages_.text(x0 + step * c, y, format_load_value(text, pressure ? kPressure : kLineLoad), right);
    };
    if (kind.printer == 2) {
      pages_.text(x0 + c, y, report_helpers::field(row, 3));
      const std::string loads = report_helpers::field(row, 10);
      for (int i = 0; i < 8; ++i) value(report_helpers::field(loads, i), kOpeningPrintHeadings[i].step, false);
    } else if (kind.printer == 3) {
      for (int i = 0; i < 4; ++i)
        value(report_helpers::field(row, kReactionFields[i]), kReactionHeadings[i].step, false);
    } else {
      for (int i = 0; i < 8; ++i) {
        std::string text = report_helpers::field(row, kPlateFields[i]);
        // The bottom plate carries the wall's own weight: the sum is written with three decimals
        // and then converted like every other value.
        if (kind.printer == 1 && i == 0)
          text = format_real(number_or_refuse(text, "the load report", "load") +
                                 number_or_refuse(report_helpers::field(row, 10), "the load report", "wall weight"),
                             2, 3);
        value(text, kPlateHeadings[i].step, kPlateHeadings[i].pressure);
      }
    }
  }
  pages_.text(x0, y + pages_.u(270), note, gui::TA_LEFT | gui::TA_TOP);
}
