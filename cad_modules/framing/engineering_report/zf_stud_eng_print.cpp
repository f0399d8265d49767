// The stud design report's printed sheets: A (job, design scope, material dimensions and
// properties), B, C and D (design results, load case results and applied loads over as many
// pages as they need) and the jamb stud chart.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/data_records.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "gui/Dialogs.h"
#include "zf_stud_eng.h"

namespace {

constexpr unsigned kLeft = gui::TA_LEFT | gui::TA_TOP, kRight = gui::TA_RIGHT | gui::TA_TOP;

constexpr const char* kLoadKey[10][2] = {{"G", "Dead Load"},
                                         {"Q1", "Roof or Floor Live Load"},
                                         {"Q2", "Roof Live Load"},
                                         {"Q3", "Floor Live Load"},
                                         {"P1", "1.1kn Point Load"},
                                         {"P2", "0.7kn Impact Load"},
                                         {"Wu", "Upwards Wind Load"},
                                         {"Wd", "Downwards Wind Load"},
                                         {"Wh", "Horizontal Wind Load"},
                                         {"Ws", "Serviceability Wind Load"}};

}  // namespace

void zf_stud_eng::print_report(int mode) {
  if (mode < 0 || mode > 2) return;
  if (mode != 2 && design_results.empty()) {
    // The sheets would have no design code, sections or rows to show.
    gui::MessageBox(std::string(kNoPanel) + "...", get_dialog_title(), gui::MB_OK);
    return;
  }
  job_details = build_job_details();
  if (!pages_.open("Stud Design Report")) return;
  const double s = pages_.scale();
  title_font_ = pages_.add_font(130);
  heading_font_ = pages_.add_font(80);
  text_font_ = pages_.add_font(100);
  table_font_ = pages_.add_font(drawing_units == 2 ? 95 : 85);
  rows_per_page_ = std::ceil((pages_.page_height() - 350 * s - 600 * s - 800 * s) / (100 * s));
  if (rows_per_page_ <= 0) {
    pages_.close();
    gui::MessageBox("The page is too short to print the report.", get_dialog_title(), gui::MB_OK);
    return;
  }
  page_count_ = static_cast<int>(std::ceil(design_results.size() / rows_per_page_));
  if (mode == 0 || mode == 1) {
    print_sheet_a();
    print_sheet('B');
    print_checks_sheet();
  }
  if (mode == 1) {
    print_sheet('C');
    print_sheet('D');
  }
  if (mode == 1 || mode == 2) print_jamb_sheet();
  pages_.close();
}

void zf_stud_eng::draw_box(int height) {
  page_box b = pages_.box;
  b.top = b.bottom + pages_.u(200);
  b.bottom = b.top + height;
  pages_.draw_box(b);
}

void zf_stud_eng::print_heading(const std::string& text) { pages_.caption(text, heading_font_, 100); }

void zf_stud_eng::print_job_details() {
  pages_.select_font(text_font_);
  const page_box& b = pages_.box;
  const int xa = b.left + pages_.u(50), xb = b.left + pages_.u(1150);
  auto y = [&](int r) { return b.top + pages_.u(25) + r * pages_.u(100); };
  auto f = [this](int n) { return report_field(job_details, n); };
  const std::pair<int, const char*> labels[] = {
      {0, "Company"}, {2, "Project"}, {6, "Job Ref."}, {7, "Designer"}, {8, "Drawing No."}};
  for (const auto& [r, label] : labels) pages_.text(xa, y(r), label);
  const std::pair<int, int> values[] = {{0, 0}, {2, 1}, {3, 5}, {4, 6}, {6, 2}, {7, 7}, {8, 3}};
  for (const auto& [r, n] : values) pages_.text(xb, y(r), f(n));
  pages_.text(pages_.page_width() / 2, y(8), "Report Date");
  pages_.text(pages_.page_width() / 2 + 8 * pages_.u(100), y(8), f(4));
}

void zf_stud_eng::collect_distinct_sections(const std::vector<std::string>& list) {
  distinct_sections.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string entry = "\"" + section(static_cast<int>(i)) + "\" " + list[i];
    if (std::none_of(distinct_sections.begin(), distinct_sections.end(),
                     [&](const std::string& e) { return same_text(e, entry); }))
      distinct_sections.push_back(entry);
  }
}

void zf_stud_eng::print_section_table(bool dimensions) {
  pages_.select_font(text_font_);
  const page_box& b = pages_.box;
  const int c = (b.right - b.left - pages_.u(100)) / 9, xr = b.right - pages_.u(50);
  static const char* const kDimensions[] = {"Grade", "Gauge", "Radius", "Lip", "Width", "Height", "Profile"};
  static const char* const kProperties[] = {"Iw", "J", "Zy", "Zx", "Iyy", "Ixx", "Area"};
  pages_.text(pages_.u(250), b.top + pages_.u(25), "Section");
  for (int j = 0; j < 7; ++j)
    pages_.text(xr - j * c, b.top + pages_.u(25), dimensions ? kDimensions[j] : kProperties[j], kRight);
  for (std::size_t e = 0; e < distinct_sections.size(); ++e) {
    const std::string& entry = distinct_sections[e];
    const int row = static_cast<int>(e);
    // Field k of the list's record is field k + 1 of the entry.
    auto f = [&](int k) { return report_field(entry, k + 1); };
    pages_.text(b.left + pages_.u(50), b.top + pages_.u(200) + row * pages_.u(100), report_field(entry, 0));
    const int y = b.top + pages_.u(225) + row * pages_.u(100);
    std::string cells[7];
    if (dimensions) {
      cells[0] = value(f(6), 0, 1, 6.895);
      cells[1] = length(f(5), 2);
      cells[2] = length(f(4), 1);
      cells[3] = length(f(3), 0);
      cells[4] = length(f(2), 0);
      cells[5] = length(f(1), 0);
      cells[6] = f(0);
    } else {
      cells[0] = value(f(14), 0, 4, std::pow(25.4, 6));
      cells[1] = value(f(13), 1, 6, 416231.0);
      cells[2] = value(f(19), 0, 4, 16387.0);
      cells[3] = value(f(17), 0, 4, 16387.0);
      cells[4] = value(f(7), 0, 4, 416231.0);
      cells[5] = value(f(6), 0, 4, 416231.0);
      cells[6] = value(f(1), 1, 4, 645.0);
    }
    for (int j = 0; j < 7; ++j) pages_.text(xr - j * c, y, cells[j], kRight);
  }
}

void zf_stud_eng::print_sheet_a() {
  pages_.start_page();
  pages_.title_banner("Common Stud Design Sheet A", title_font_);
  draw_box(pages_.u(1050));
  print_heading("Job Details");
  print_job_details();

  const int n = static_cast<int>(combinations.size());
  draw_box(n * pages_.u(100) + pages_.u(1300));
  print_heading("Design Scope");
  pages_.select_font(text_font_);
  const page_box& b = pages_.box;
  const int xa = b.left + pages_.u(50), xb = b.left + pages_.u(1150), xc = b.left + pages_.u(1550),
            xd = b.left + pages_.u(2850);
  pages_.text(xa, b.top + pages_.u(25), "Design Code");
  pages_.text(xc, b.top + pages_.u(25), n > 0 ? combinations[0] : kNoPanel);
  pages_.text(xa, b.top + pages_.u(225), "Load Combinations");
  for (int k = 1; k < n; ++k) {
    const int y = b.top + pages_.u(225) + (k - 1) * pages_.u(100);
    pages_.text(xb, y, "LC" + format_integer(k, 2, 0));
    pages_.text(xc, y, combinations[static_cast<std::size_t>(k)]);
    pages_.text(xd, y, k < n - 2 ? "Strength Check" : "Serviceability Check");
  }
  pages_.text(xa, b.top + pages_.u(425 + 80 * n), "Load Type");
  for (int r = 1; r <= 10; ++r) {
    const int y = b.top + pages_.u(100 * n + 125) + r * pages_.u(100);
    pages_.text(xb, y, kLoadKey[r - 1][0]);
    pages_.text(xc, y, kLoadKey[r - 1][1]);
  }

  collect_distinct_sections(section_data);
  draw_box(static_cast<int>(distinct_sections.size()) * pages_.u(100) + pages_.u(300));
  print_heading("Material Dimensions");
  print_section_table(true);
  collect_distinct_sections(properties);
  draw_box(static_cast<int>(distinct_sections.size()) * pages_.u(100) + pages_.u(300));
  print_heading("Material Properties");
  print_section_table(false);

  pages_.disclaimer(text_font_);
  pages_.end_page();
}

void zf_stud_eng::print_sheet(char sheet) {
  const int n_rows = static_cast<int>(design_results.size());
  const double r_rows = rows_per_page_;
  const std::string title = std::string("Common Stud Design Sheet ") + sheet;
  const std::string heading = sheet == 'B' ? "Design Results" : sheet == 'C' ? "Load Case Results" : "Applied Loads";
  for (int p = 1; p <= page_count_; ++p) {
    const std::string suffix = p == 1 ? "" : " cont.";
    pages_.start_page();
    pages_.title_banner(title + suffix, title_font_);
    const int first = static_cast<int>((p - 1) * r_rows);
    const int end = static_cast<int>(std::min<double>(n_rows, p * r_rows));
    draw_box((end - first) * pages_.u(100) + pages_.u(300));
    print_heading(heading + suffix);
    const page_box& b = pages_.box;
    const int x0 = b.left + pages_.u(50), head_y = b.top + pages_.u(25), span = b.right - b.left - pages_.u(100);
    auto row_y = [&](int k) { return b.top + pages_.u(200) + k * pages_.u(100); };
    pages_.select_font(text_font_);
    pages_.text(x0, head_y, "ID");
    if (sheet == 'B') {
      const int c = span / 10;
      pages_.text(x0 + c, head_y, "Section");
      pages_.text(x0 + 3 * c, head_y, "Spacing Type");
      const char* const right[] = {"Height", "Noggin", "Density", "Spacing", "Min Qty", "Altered"};
      for (int j = 0; j < 6; ++j) pages_.text(x0 + (5 + j) * c, head_y, right[j], kRight);
      pages_.select_font(table_font_);
      for (int r = first; r < end; ++r) {
        const int y = row_y(r - first);
        pages_.text(x0, y, id(r));
        pages_.text(x0 + c, y, section(r));
        pages_.text(x0 + 3 * c, y, report_field(design_results[static_cast<std::size_t>(r)], 2));
        for (int j = 0; j < 4; ++j)
          pages_.text(x0 + (5 + j) * c, y, length(report_field(design_results[static_cast<std::size_t>(r)], 3 + j), 4),
                      kRight);
        pages_.text(x0 + 9 * c, y, report_field(design_results[static_cast<std::size_t>(r)], 7), kRight);
        pages_.text(x0 + 10 * c, y, report_field(design_results[static_cast<std::size_t>(r)], 8), kRight);
      }
    } else if (sheet == 'C') {
      const int n = static_cast<int>(combinations.size());
      const int w = n > 0 ? span / (2 * n - 1) : span;
      for (int i = 1; i < n; ++i) pages_.text(x0 + w + 2 * w * i, head_y, "Case " + format_integer(i, 2, 0), kRight);
      pages_.select_font(table_font_);
      for (int r = first; r < end; ++r) {
        const int y = row_y(r - first);
        pages_.text(x0, y, id(r));
        for (int i = 1; i < n; ++i)
          pages_.text(x0 + w + 2 * w * i, y,
                      length(report_field(design_results[static_cast<std::size_t>(r)], 9 + i), 0), kRight);
      }
    } else {
      const int w = span / 17;
      const char* const headings[] = {"Dead Load", "Live Load", "Snow Load", "Wind Up",
                                      "Wind Down", "Wind Hor",  "Wind Ser",  "Wind Design"};
      for (int j = 0; j < 8; ++j) pages_.text(x0 + (2 * j + 3) * w, head_y, headings[j], kRight);
      pages_.select_font(table_font_);
      for (int r = first; r < end; ++r) {
        const int y = row_y(r - first);
        pages_.text(x0, y, id(r));
        const std::string loads =
            r < static_cast<int>(applied_loads.size()) ? applied_loads[static_cast<std::size_t>(r)] : "";
        for (int j = 0; j < 8; ++j)
          pages_.text(x0 + (2 * j + 3) * w, y,
                      j < 7 ? value(loads.empty() ? "" : report_field(loads, j), 2, 2, 0.01459)
                            : value(loads.empty() ? "" : report_field(loads, 7), 2, 0, 0.447),
                      kRight);
      }
      // Where each roof type's loads came from, under the last page's table.
      if (p == page_count_) {
        pages_.select_font(text_font_);
        for (std::size_t k = 0; k < roof_sources.size(); ++k)
          pages_.text(x0, b.bottom + pages_.u(100) + static_cast<int>(k) * pages_.u(100), roof_sources[k]);
      }
    }
    pages_.disclaimer(text_font_);
    pages_.end_page();
  }
}

void zf_stud_eng::print_jamb_sheet() {
  pages_.start_page();
  pages_.title_banner("Jamb Stud Design Sheet", title_font_);
  draw_box(pages_.u(1050));
  print_heading("Job Details");
  print_job_details();
  // The chart has 29 width lines whatever the combinations are: the box holds at least those.
  const int n = static_cast<int>(combinations.size());
  draw_box(std::max(n * pages_.u(100) + pages_.u(2400), pages_.u(3300)));
  print_heading("Quanity of Jamb Studs Required to Each Side");
  pages_.select_font(text_font_);
  const page_box& b = pages_.box;
  const int d = (b.right - b.left - pages_.u(100)) / 13, x0 = b.left + pages_.u(50);
  pages_.text(d + (pages_.page_width() - d) / 2, b.top + pages_.u(25), "-- Nominal Stud Spacing --",
              gui::TA_CENTER | gui::TA_TOP);
  pages_.text(x0, b.top + pages_.u(25), "Opening");
  pages_.text(x0, b.top + pages_.u(125), "Width");
  for (int j = 0; j < 12; ++j)
    pages_.text(x0 + 2 * d + j * d, b.top + pages_.u(125), length2(format_integer(400 + 200 * j, 2, 0), 0, 0), kRight);
  for (int r = 0; r < 29; ++r) {
    const int opening = 700 + 150 * r;
    const int y = b.top + pages_.u(225) + pages_.u(100) + r * pages_.u(100);
    pages_.text(x0, y, length2(format_integer(opening, 2, 0), 0, 0));
    for (int j = 0; j < 12; ++j) {
      const int spacing = 400 + 200 * j;
      const double studs = std::ceil(std::max(1.0, (opening + 600) * 0.5 / spacing));
      pages_.text(x0 + 2 * d + j * d, y, format_real(studs, 2, 0), kRight);
    }
  }
  gui::TDeviceContext& dc = pages_.dc();
  dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, pages_.u(4));
  dc.MoveTo(b.left, b.top + pages_.u(250));
  dc.LineTo(b.right, b.top + pages_.u(250));
  dc.MoveTo(b.left + d + pages_.u(100), b.top);
  dc.LineTo(b.left + d + pages_.u(100), b.bottom);
  pages_.disclaimer(text_font_);
  pages_.end_page();
}

namespace {

// A result in kilo or mega units; one that is no number is printed as it stands, never converted
// from its leading digits.
std::string scaled(const std::string& text, double divisor, int places) {
  double v = 0;
  return read_number_text(text, v) == number_reading::number ? format_real(v / divisor, 2, places) : text;
}
std::string kilo(const std::string& text, int places) { return scaled(text, 1000, places); }
std::string mega(const std::string& text, int places) { return scaled(text, 1e6, places); }

}  // namespace

void zf_stud_eng::print_table(const std::string& title, const std::vector<std::string>& headers,
                              const std::vector<std::vector<std::string>>& rows,
                              const std::vector<std::string>& notes) {
  const int total = static_cast<int>(rows.size() + notes.size());
  // The tables follow one another down the page; one that no longer fits goes on over the next.
  const int foot = pages_.page_height() - pages_.u(800);
  int first = 0;
  bool continued = false;
  do {
    if (!pages_.in_page() || pages_.box.bottom + pages_.u(200 + 300 + 100) > foot) {
      if (pages_.in_page()) {
        pages_.disclaimer(text_font_);
        pages_.end_page();
      }
      pages_.start_page();
      pages_.title_banner(std::string("Common Stud Design Sheet E") + (sheet_e_pages_++ > 0 ? " cont." : ""),
                          title_font_);
    }
    const int room = std::max(1, (foot - pages_.box.bottom - pages_.u(200 + 300)) / pages_.u(100));
    const int end = std::min(total, first + room);
    draw_box(std::max(end - first, 1) * pages_.u(100) + pages_.u(300));
    print_heading(title + (continued ? " cont." : ""));
    const page_box& b = pages_.box;
    const int x0 = b.left + pages_.u(50), span = b.right - b.left - pages_.u(100);
    // Columns share the width by their weights; the first is left-aligned, the others end at their
    // right edge, a text column (marked "*", weight 3) starts at its left edge.
    std::vector<int> weights;
    int sum = 0;
    for (const std::string& h : headers) {
      const int w = h.rfind("*", 0) == 0 ? 3 : h == "ID" ? 1 : 2;
      weights.push_back(w);
      sum += w;
    }
    std::vector<int> left(headers.size()), right(headers.size());
    for (std::size_t j = 0, at = 0; j < headers.size(); at += static_cast<std::size_t>(weights[j]), ++j) {
      left[j] = x0 + static_cast<int>(span * static_cast<double>(at) / sum);
      right[j] = x0 + static_cast<int>(span * static_cast<double>(at + static_cast<std::size_t>(weights[j])) / sum);
    }
    auto cell = [&](std::size_t j, int y, const std::string& t) {
      const bool text_column = j == 0 || weights[j] >= 3;
      pages_.text(text_column ? left[j] : right[j] - pages_.u(25), y, t, text_column ? kLeft : kRight);
    };
    pages_.select_font(text_font_);
    for (std::size_t j = 0; j < headers.size(); ++j)
      cell(j, b.top + pages_.u(25), headers[j].rfind("*", 0) == 0 ? headers[j].substr(1) : headers[j]);
    pages_.select_font(table_font_);
    if (total == 0) pages_.text(x0, b.top + pages_.u(200), "None");
    for (int r = first; r < end; ++r) {
      const int y = b.top + pages_.u(200) + (r - first) * pages_.u(100);
      if (r < static_cast<int>(rows.size())) {
        const std::vector<std::string>& row = rows[static_cast<std::size_t>(r)];
        for (std::size_t j = 0; j < row.size() && j < headers.size(); ++j) cell(j, y, row[j]);
      } else {
        pages_.text(x0, y, notes[static_cast<std::size_t>(r) - rows.size()]);
      }
    }
    first = end;
    continued = true;
  } while (first < total);
}

// The capacities in kN and kNm as the section calculator gave them for the lengths shown, the
// checks at the spacing the studs stand at (percent of the capacity), the heads and the tie-downs;
// what fails is written out under its table.
void zf_stud_eng::print_checks_sheet() {
  sheet_e_pages_ = 0;
  if (pages_.in_page()) pages_.end_page();
  auto f = [](const std::string& line, int n) { return report_field(line, n); };
  std::vector<std::vector<std::string>> caps, checks, heads, head_stiffness, ties;
  std::vector<std::string> stud_notes, head_notes, tie_notes;
  for (const std::string& l : stud_checks) {
    caps.push_back({f(l, 0), f(l, 1), f(l, 2), f(l, 3), kilo(f(l, 5), 2), kilo(f(l, 6), 2), mega(f(l, 7), 3),
                    mega(f(l, 8), 3), kilo(f(l, 4), 2)});
    const std::string result = f(l, 24);
    checks.push_back({f(l, 0), f(l, 9), kilo(f(l, 10), 2), mega(f(l, 11), 3), f(l, 12), f(l, 13), f(l, 18),
                      f(l, 20) + "/" + f(l, 21), f(l, 22) + "/" + f(l, 23), result == "Pass" ? "Pass" : "Fails"});
    if (result != "Pass") stud_notes.push_back(f(l, 0) + ": " + result);
  }
  for (const std::string& l : lintels) {
    const std::string result = f(l, 11);
    const bool chosen = f(l, 7) != "X";
    heads.push_back({f(l, 0), f(l, 1), f(l, 2), mega(f(l, 3), 2), mega(f(l, 4), 2), chosen ? f(l, 7) : "None",
                     mega(f(l, 8), 2), mega(f(l, 9), 2), result == "Pass" ? "Pass" : "Fails"});
    head_stiffness.push_back({f(l, 0), f(l, 1), kilo(f(l, 5), 2), chosen ? kilo(report_trailing_field(l, 12), 2) : "0",
                              mega(f(l, 6), 3), mega(f(l, 10), 3), result == "Pass" ? "Pass" : "Fails"});
    if (result != "Pass") head_notes.push_back(f(l, 0) + ", opening " + f(l, 1) + " wide: " + result);
  }
  for (const std::string& l : tie_downs) {
    ties.push_back({f(l, 0), f(l, 1), f(l, 2), kilo(f(l, 3), 2), kilo(f(l, 4), 2), f(l, 5)});
    // Why a row fails follows only where it does.
    if (!report_trailing_field(l, 6).empty())
      tie_notes.push_back(f(l, 0) + ": " + report_trailing_field(l, 6));
    else if (f(l, 5) != "Pass")
      tie_notes.push_back(f(l, 0) + ": a tie-down carries " + kilo(f(l, 3), 2) + " kN against its " + kilo(f(l, 4), 2) +
                          " kN");
  }
  print_table("Stud Capacities (kN, kNm)", {"ID", "Lex", "Ley", "Cb", "phiNs", "phiNc", "phiMs", "phiMb", "Ne"}, caps,
              {});
  print_table("Stud Checks at the Spacing Built: N* kN, M* kNm, LC5 and LC6 % of capacity, deflections mm / limit",
              {"ID", "Spacing", "N*", "M*", "alpha n", "LC5", "LC6", "Wind", "Impact", "Result"}, checks, stud_notes);
  print_table("Window Heads (mm, kNm)",
              {"ID", "Width", "Span", "M* Down", "M* Up", "*Head", "phiM Down", "phiM Up", "Result"}, heads,
              head_notes);
  print_table("Window Heads: Shear and the Second Moment the Deflection Limits Need (kN, 10^6 mm4)",
              {"ID", "Width", "V*", "phiV", "I Req", "I", "Result"}, head_stiffness, {});
  // One device at one hole: say which lines its capacity comes from.
  if (!ties.empty()) {
    tie_notes.push_back(
        "Capacity: the HDOWN line's field 2; a tie-down at a brace's end is the brace's hold-down too, one");
    tie_notes.push_back(
        "device: the lesser of that and the BRACE_MATERIAL line's field 9, 10 or 11 (concrete, steel or");
    tie_notes.push_back("timber floor), here and in the brace's rating (less the uplift it carries).");
  }
  print_table("Tie-Downs, the Hardest Worked of Each Panel (kN/m, kN)",
              {"ID", "Uplift", "Count", "Force", "Capacity", "Result"}, ties, tie_notes);
  pages_.disclaimer(text_font_);
  pages_.end_page();
}
