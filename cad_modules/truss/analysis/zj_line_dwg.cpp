// The result diagrams of an analysed truss.
#include "truss/analysis/zj_line_dwg.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/host_sysvars.h"
#include "common/printing/print_surfaces.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "gui/Dialogs.h"
#include "host/sds.h"
#include "truss/analysis/analysis_helpers.h"
#include "truss/analysis/zt_analise.h"
#include "truss/analysis/zt_report.h"

using gui::TColor;
using gui::TControlKind;
using gui::TPoint;
using truss_analysis::field_int;
using truss_analysis::field_real;

namespace {

constexpr TColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return gui::RGB(r, g, b); }

zj_line_dwg::output& current_output() {
  static zj_line_dwg::output o;
  return o;
}

template <class T>
T entry(const std::vector<T>& list, std::size_t i, T missing) {
  return i < list.size() ? list[i] : missing;
}

// A member or node number (i counted from 0).
std::string number(std::size_t i) { return format_integer(static_cast<int>(i) + 1, 2, 0); }

void line(gui::TDeviceContext& dc, TPoint a, TPoint b) {
  dc.MoveTo(a.X, a.Y);
  dc.LineTo(b.X, b.Y);
}

void triangle(gui::TDeviceContext& dc, TPoint a, TPoint b, TPoint c) {
  dc.MoveTo(a.X, a.Y);
  dc.LineTo(b.X, b.Y);
  dc.LineTo(c.X, c.Y);
  dc.LineTo(a.X, a.Y);
}

}  // namespace

zj_line_dwg::zj_line_dwg() : module_dialog("zj_line_dwg") {
  SetCaption("Zelt Series Software");
  SetClientSize(720, 520);
  gui::TControl& bar = add_control(TControlKind::MainMenu, -1);
  auto item = [&](gui::TControl& parent, int id, const char* caption, std::function<void()> run) {
    add_control(TControlKind::MenuItem, id, caption, &parent);
    on_user(id, notification::clicked, std::move(run));
  };
  item(bar, kRedraw, "Redraw", [this] { control(kDiagram).Invalidate(); });
  item(bar, kPrint, "Print", [this] { print_diagram(); });
  gui::TControl& views = add_control(TControlKind::MenuItem, -1, "View", &bar);
  item(views, kShowMembers, "Show Members", [this] { view("Member"); });
  item(views, kShowNodes, "Show Nodes", [this] { view("Node"); });
  item(views, kShowDeflection, "Show Deflection", [this] { view("Deflection"); });
  item(views, kShowCalculations, "Show Calculations", [this] {
    EndDialog(kOk);
    zt_report::run_report();
  });
  item(bar, kExit, "Exit", [this] { EndDialog(kOk); });
  gui::TControl& diagram = add_control(TControlKind::PaintBox, kDiagram);
  diagram.SetAlign(gui::TAlign::alClient);
  diagram.OnPaint = [this](gui::TControl& c, gui::TCanvas& canvas) {
    gui::TDeviceContext dc(canvas);
    paint(dc, c.ClientRect().Width(), c.ClientRect().Height());
  };
}

bool zj_line_dwg::OnInitDialog() {
  module_dialog::OnInitDialog();
  read_displacement_file();
  read_worst_file();
  parse_input_lines();
  make_deflected_shape();
  return true;
}

void zj_line_dwg::view(const std::string& new_mode) {
  mode = new_mode;
  control(kDiagram).Invalidate();
}

// ---- The files ----

bool zj_line_dwg::read_input_lines() {
  std::string error;
  const bool read = read_analysis_lines(temp_file_path("trussin.txt"), line_list, error);
  if (!read) sds_printf("\nSorry...%s...\n", error.c_str());
  // The read after the last line end gives an empty entry: the status lines stand third and
  // second last.
  if (!line_list.empty()) line_list.emplace_back();
  return read;
}

void zj_line_dwg::read_displacement_file() {
  deflected_x.clear();
  deflected_y.clear();
  std::vector<std::string> lines;
  read_module_lines(temp_file_path("trussdisp.txt"), lines);
  for (const std::string& l : lines) {
    deflected_x.push_back(field_real(l, 0));
    deflected_y.push_back(field_real(l, 1));
  }
}

void zj_line_dwg::read_worst_file() {
  worst.clear();
  std::vector<std::string> lines;
  read_module_lines(temp_file_path("trussworst.tmp"), lines);
  for (const std::string& l : lines) worst.push_back(field_real(l, 0));
}

void zj_line_dwg::parse_input_lines() {
  node_x.clear();
  node_y.clear();
  node_codes.clear();
  member_a.clear();
  member_b.clear();
  failed_members.clear();
  const std::size_t size = line_list.size();
  title_line = entry(line_list, 0, std::string());
  const std::string counts = entry(line_list, 2, std::string());
  const int combinations = field_int(counts, 2), nodes = field_int(counts, 0), members = field_int(counts, 1);
  // Counts beyond the file stop at its end.
  for (long k = 0; k < nodes; ++k) {
    const long at = combinations + 3 + k;
    if (at < 0 || static_cast<std::size_t>(at) >= size) break;
    const std::string& l = line_list[static_cast<std::size_t>(at)];
    node_x.push_back(field_real(l, 1));
    node_y.push_back(field_real(l, 2));
    node_codes.push_back(truss_analysis::field_text(l, 3));
  }
  for (long k = 0; k < members; ++k) {
    const long at = combinations + 3 + nodes + k;
    if (at < 0 || static_cast<std::size_t>(at) >= size) break;
    const std::string& l = line_list[static_cast<std::size_t>(at)];
    member_a.push_back(std::abs(field_int(l, 1)));
    member_b.push_back(std::abs(field_int(l, 2)));
  }
  status_line = size >= 3 ? line_list[size - 3] : std::string();
  const std::string failed = size >= 2 ? line_list[size - 2] : std::string();
  for (int i = 0, count = record_field_count(failed); i < count; ++i) {
    const std::string f = truss_analysis::field_text(failed, i);
    if (f.empty()) break;
    failed_members.push_back(f);
  }
}

void zj_line_dwg::make_deflected_shape() {
  const std::size_t n = node_x.size();
  const double x1 = n ? node_x[0] : 0, y1 = n ? node_y[0] : 0;
  std::vector<double> dx(n), dy(n);
  for (std::size_t i = 0; i < n; ++i) {
    node_x[i] -= x1;
    node_y[i] -= y1;
    dx[i] = 20 * entry(deflected_x, i, 0.0) + node_x[i];
    dy[i] = 20 * entry(deflected_y, i, 0.0) + node_y[i];
  }
  deflected_x = std::move(dx);
  deflected_y = std::move(dy);
}

// ---- Geometry ----

zj_line_dwg::fit zj_line_dwg::fit_to(int width, int height) const {
  double xmin = 1e10, xmax = -1e10, ymin = 1e10, ymax = -1e10;
  for (std::size_t i = 0; i < node_x.size(); ++i) {
    xmin = std::min(xmin, node_x[i]);
    xmax = std::max(xmax, node_x[i]);
    ymin = std::min(ymin, node_y[i]);
    ymax = std::max(ymax, node_y[i]);
  }
  if (node_x.empty()) xmin = xmax = ymin = ymax = 0;
  // The scale is set by the width; a truss of no width (all nodes above one another) by its
  // height, so that nothing is divided by zero.
  double span = xmax - xmin;
  if (!(span > 0)) span = ymax - ymin > 0 ? ymax - ymin : 1;
  fit f;
  f.scale = 0.9 * (width - 40) / span;
  f.x_offset = static_cast<int>(0.5 * (width - (xmax - xmin) * f.scale));
  f.y_base = static_cast<int>(height - 0.5 * (height - (ymax - ymin) * f.scale));
  return f;
}

TPoint zj_line_dwg::node_at(const fit& f, int node) const {
  const std::size_t i = static_cast<std::size_t>(node);
  return {static_cast<int>((node_x[i] - node_x[0]) * f.scale + f.x_offset),
          static_cast<int>(f.y_base - (node_y[i] - node_y[0]) * f.scale)};
}

TPoint zj_line_dwg::deflected_at(const fit& f, int node) const {
  const std::size_t i = static_cast<std::size_t>(node);
  return {static_cast<int>(deflected_x[i] * f.scale + f.x_offset),
          static_cast<int>(f.y_base - deflected_y[i] * f.scale)};
}

void zj_line_dwg::each_member(const fit& f, bool deflected,
                              const std::function<void(std::size_t, TPoint, TPoint)>& draw) const {
  for (std::size_t i = 0; i < member_a.size(); ++i) {
    if (!has_node(member_a[i]) || !has_node(member_b[i])) continue;
    const int a = member_a[i] - 1, b = member_b[i] - 1;
    if (deflected)
      draw(i, deflected_at(f, a), deflected_at(f, b));
    else
      draw(i, node_at(f, a), node_at(f, b));
  }
}

// A triangle below a node held upright, one to its right for a node held sideways ("FFR" both).
void zj_line_dwg::draw_supports(gui::TDeviceContext& dc, const fit& f, int half_width, int depth) const {
  for (std::size_t i = 0; i < node_x.size(); ++i) {
    const std::string code = entry(node_codes, i, std::string());
    const TPoint p = node_at(f, static_cast<int>(i));
    if (code == "RFR" || code == "FFR")
      triangle(dc, p, {p.X - half_width, p.Y + depth}, {p.X + half_width, p.Y + depth});
    if (code == "FFR" || code == "FRR")
      triangle(dc, p, {p.X + depth, p.Y - half_width}, {p.X + depth, p.Y + half_width});
  }
}

std::string zj_line_dwg::title_text() const {
  std::string drawing;
  get_sysvar_string("dwgname", drawing);
  const char* head = mode == "Node"         ? "Node Diagram for "
                     : mode == "Deflection" ? "Deflection Diagram for "
                                            : "Member Diagram for ";
  return head + truss_analysis::field_text(title_line, 0) + " from " + drawing;
}

std::string zj_line_dwg::status_text(int field) const {
  return (field == 1 ? "Serviceability Status = " : "Structural Status = ") +
         truss_analysis::field_text(status_line, field);
}

void zj_line_dwg::member_pen(double p, TColor& colour, int& width) {
  width = 1;
  colour = gui::clBlack;
  if (p > 100) {
    width = 2;
    colour = rgb(255, 0, 0);
  } else if (p > 80) {
    colour = rgb(255, 100, 200);
  } else if (p > 60) {
    colour = rgb(0, 0, 255);
  } else if (p > 40) {
    colour = rgb(100, 255, 50);
  } else if (p > 20) {
    colour = rgb(255, 255, 0);
  }
}

// ---- The screen ----

void zj_line_dwg::paint(gui::TDeviceContext& dc, int width, int height) {
  const fit f = fit_to(width, height);
  // The title: the frame clears the diagram area.
  dc.SelectPen(gui::clBlack);
  dc.SelectBrush(gui::clWhite);
  dc.Rectangle(20, 20, width - 20, height - 20);
  dc.SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
  dc.SetTextColor(gui::clBlack);
  dc.TextOut(30, 30, title_text());
  for (int field : {1, 2}) {
    dc.SetTextColor(truss_analysis::field_text(status_line, field) == "Passed" ? gui::clBlack : rgb(255, 0, 0));
    dc.TextOut(30, 30 + 18 * field, status_text(field));
  }
  // The legend.
  const struct {
    const char* text;
    TColor colour;
  } legend[] = {{"20% Max Load", gui::clBlack},        {"40% Max Load", rgb(255, 255, 0)},
                {"60% Max Load", rgb(100, 255, 50)},   {"80% Max Load", rgb(0, 0, 255)},
                {"100% Max Load", rgb(255, 100, 200)}, {"Over Max Load", rgb(255, 0, 0)}};
  for (int i = 0; i < 6; ++i) {
    dc.SetTextColor(legend[i].colour);
    dc.TextOut(width - 140, 30 + 18 * i, legend[i].text);
  }
  dc.SetTextColor(gui::clBlack);
  // The members, then the deflected shape.
  each_member(f, false, [&](std::size_t i, TPoint a, TPoint b) {
    TColor colour;
    int pen = 1;
    member_pen(entry(worst, i, 0.0), colour, pen);
    dc.SelectPen(colour, gui::TPenStyle::psSolid, pen);
    line(dc, a, b);
  });
  if (mode == "Deflection") {
    dc.SelectPen(rgb(0, 255, 0), gui::TPenStyle::psSolid, 1);
    each_member(f, true, [&](std::size_t, TPoint a, TPoint b) { line(dc, a, b); });
  }
  // The supports.
  dc.SelectPen(rgb(0, 0, 255), gui::TPenStyle::psSolid, 1);
  draw_supports(dc, f, 4, 7);
  // The numbers of the mode.
  dc.SelectPointFont("Arial", 70);
  dc.SetTextColor(gui::clBlack);
  if (mode == "Node") {
    dc.SetTextAlign(gui::TA_CENTER | gui::TA_TOP);
    for (std::size_t i = 0; i < node_x.size(); ++i) {
      const TPoint p = node_at(f, static_cast<int>(i));
      dc.TextOut(p.X + 1, p.Y + 5, number(i));
    }
  } else if (mode == "Member") {
    dc.SetTextAlign(gui::TA_LEFT | gui::TA_BOTTOM);
    each_member(f, false, [&](std::size_t i, TPoint a, TPoint b) {
      dc.TextOut((a.X + b.X) / 2 - 4, (a.Y + b.Y) / 2 - 3, number(i));
    });
  }
}

// ---- The page ----

void zj_line_dwg::set_output(output o) { current_output() = std::move(o); }

bool zj_line_dwg::print_diagram() {
  gui::TPrintRequest request;
  request.Landscape = true;
  if (!gui::ExecutePrintDialog(request)) return false;
  const std::string document = get_dialog_title();
  const output& o = current_output();
  std::unique_ptr<print_surface> surface =
      o ? o(document) : make_chosen_surface(document, gui::TPageOrientation::Landscape);
  if (!surface) return false;
  if (!surface->start_page()) return false;
  // The page is laid out in dots of 600 per inch, mapped onto the printer's own, so that it fills
  // the same part of the paper at every resolution.
  const int dpi = std::max(1, surface->pixels_per_inch());
  gui::TDeviceContext dc(surface->canvas(), dpi, true);
  dc.SetMapMode(gui::TMapMode::Anisotropic);
  dc.SetWindowExt(kPageDotsPerInch, kPageDotsPerInch);
  dc.SetViewportExt(dpi, dpi);
  // The paper in tenths of a millimetre, its long side first.
  const int a = static_cast<int>(std::lround(surface->page_width() * 254.0 / dpi));
  const int b = static_cast<int>(std::lround(surface->page_height() * 254.0 / dpi));
  print_page(dc, std::max(a, b), std::min(a, b));
  surface->end_page();
  surface->end_document();
  return true;
}

void zj_line_dwg::print_page(gui::TDeviceContext& dc, int paper_length, int paper_width) {
  // 2.2 dots of 600 per inch a tenth of a millimetre: the page takes 93 % of the paper.
  const int width = static_cast<int>(paper_length * 2.2), height = static_cast<int>(paper_width * 2.2);
  const fit f = fit_to(width, height);
  dc.SelectNullBrush();
  dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, 5);
  dc.Rectangle(40, 40, width - 40, height - 40);
  dc.Rectangle(60, 60, width - 60, height - 60);
  dc.SelectPointFont("Arial", 120);
  dc.SetTextColor(gui::clBlack);
  dc.SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
  dc.TextOut(100, 100, title_text());
  dc.TextOut(100, 220, status_text(1));
  dc.TextOut(100, 340, status_text(2));
  each_member(f, false, [&](std::size_t i, TPoint a, TPoint b) {
    const bool failed = find_string_in_array(failed_members, number(i)) != 9999;
    dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, failed ? 12 : 3);
    line(dc, a, b);
  });
  dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, 3);
  if (mode == "Deflection") each_member(f, true, [&](std::size_t, TPoint a, TPoint b) { line(dc, a, b); });
  draw_supports(dc, f, 30, 50);
  dc.SelectPointFont("Arial", 70);
  dc.SetTextAlign(gui::TA_CENTER | gui::TA_TOP);
  if (mode == "Node")
    for (std::size_t i = 0; i < node_x.size(); ++i) {
      const TPoint p = node_at(f, static_cast<int>(i));
      dc.TextOut(p.X, p.Y + 50, number(i));
    }
  if (mode == "Member")
    each_member(f, false, [&](std::size_t i, TPoint a, TPoint b) {
      dc.TextOut((a.X + b.X) / 2, (a.Y + b.Y) / 2 - 100, number(i));
    });
}

bool show_result_diagram() {
  auto window = gui::CreateForm<zj_line_dwg>();
  window->read_input_lines();
  if (window->line_list.size() < 6) {
    sds_alert("Sorry...That was a Non Engineered Truss...");
    return false;
  }
  window->mode = "Member";
  window->DoModal();
  return true;
}
