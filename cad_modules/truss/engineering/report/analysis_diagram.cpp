// The analysis report's line diagram, printed diagram pages and design summary.
#include "analysis_diagram.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "common/data_records.h"
#include "common/text/number_text.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "truss/support/trussoutput_fields.h"

using gui::RGB;
using gui::TPoint;

namespace {

namespace f = trussoutput;

constexpr double kDiagramPi = 3.14159265358979323846;
const gui::TColor kWhite = RGB(255, 255, 255), kYellow = RGB(255, 255, 0), kBandGreen = RGB(100, 255, 50),
                  kBlue = RGB(0, 0, 255), kPink = RGB(255, 100, 200), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0),
                  kLoadGreen = RGB(35, 142, 35), kGrey = RGB(64, 64, 64), kBlack = RGB(0, 0, 0);

struct real_point {
  double x = 0, y = 0;
};
real_point polar(real_point p, double degrees, double distance) {
  const double a = degrees * kDiagramPi / 180;
  return {p.x + distance * std::cos(a), p.y + distance * std::sin(a)};
}
double direction(real_point a, real_point b) { return std::atan2(b.y - a.y, b.x - a.x) * 180 / kDiagramPi; }
double length(real_point a, real_point b) { return std::hypot(b.x - a.x, b.y - a.y); }
real_point real(TPoint p) { return {static_cast<double>(p.X), static_cast<double>(p.Y)}; }

void line(gui::TDeviceContext& dc, TPoint a, TPoint b) {
  dc.MoveTo(a.X, a.Y);
  dc.LineTo(b.X, b.Y);
}

std::string number(int i) { return format_integer(i, 2, 0); }

// The chord colour of the bending and shear diagrams; webs have none.
bool chord_colour(const std::string& usage, gui::TColor& colour) {
  if (usage == "WC") return false;
  colour = usage == "BC" ? kRed : usage == "HC" ? kGreen : kBlue;
  return true;
}

}  // namespace

const char* const analysis_diagram::kKindNames[kKinds] = {"Member Diagram",     "Node Diagram",   "Load Diagram",
                                                          "Deflection Diagram", "Axial Diagram",  "Bending Diagram",
                                                          "Shear Diagram",      "Member Releases"};

// Truss points are points of the node records' first block; the drawing's y grows downwards.
TPoint analysis_diagram::to_device(double x, double y) const {
  return {static_cast<int>(std::trunc(x - origin_x)), static_cast<int>(std::trunc(origin_y - y))};
}

namespace {

// The index (from 0) of the node a member's field names, read whole; -1 for one that is no node.
long results_node_index(const std::string& number_text) {
  double number = 0;
  if (!number_refusal(number_text, number, {-1e9, 1e9}).empty()) return -1;
  return std::labs(static_cast<long>(number)) - 1;
}

}  // namespace

TPoint analysis_diagram::node_point(const std::string& number_text) const {
  const long index = results_node_index(number_text);
  if (index < 0 || index >= static_cast<long>(report.node_records.size()))
    throw std::invalid_argument("The results name node " + number_text + ", which they do not hold");
  const std::string& l = report.node_records[static_cast<std::size_t>(index)];
  return {static_cast<int>(analysis_report::line_number(l, f::kX)),
          static_cast<int>(analysis_report::line_number(l, f::kY))};
}

TPoint analysis_diagram::deflected_node_point(const std::string& number_text, int offset) const {
  const TPoint p = node_point(number_text);
  const long index = results_node_index(number_text) + offset;
  const std::string l = index >= 0 && index < static_cast<long>(report.node_records.size())
                            ? report.node_records[static_cast<std::size_t>(index)]
                            : std::string();
  return {p.X + 30 * static_cast<int>(analysis_report::line_number(l, f::kDisplacementX)),
          p.Y + 30 * static_cast<int>(analysis_report::line_number(l, f::kDisplacementY))};
}

void analysis_diagram::each_member(const std::function<void(int, TPoint, TPoint)>& fn) const {
  for (int m = 0; m < report.member_count; ++m) {
    const std::string& l = report.result_line(m, 0);
    fn(m, node_point(analysis_report::line_field(l, f::kStartNode)),
       node_point(analysis_report::line_field(l, f::kEndNode)));
  }
}

void analysis_diagram::collect_member_extents() {
  member_end_points.clear();
  if (report.member_count < 1) throw std::invalid_argument("The results hold no members to draw");
  bool first = true;
  each_member([&](int, TPoint a, TPoint b) {
    if (first) {
      extent_left = a.X, extent_bottom = a.Y, extent_right = b.X, extent_top = b.Y;
      first = false;
    }
    for (TPoint p : {a, b}) {
      extent_left = std::min(extent_left, p.X), extent_right = std::max(extent_right, p.X);
      extent_bottom = std::min(extent_bottom, p.Y), extent_top = std::max(extent_top, p.Y);
      member_end_points.push_back(p);
    }
  });
}

std::string analysis_diagram::case_maximum() const {
  const int c = report.current_case;
  return c >= 0 && static_cast<std::size_t>(c) < report.case_maxima.size()
             ? report.case_maxima[static_cast<std::size_t>(c)]
             : std::string();
}

gui::TColor analysis_diagram::usage_colour(int member, int kind) const {
  if (kind > 2) return kWhite;
  const double u =
      analysis_report::line_number(report.compliance_line(member, report.current_case), f::kGoverningRatio);
  if (u > 100) return kRed;
  if (u > 80) return kPink;
  if (u > 60) return kBlue;
  if (u > 40) return kBandGreen;
  if (u > 20) return kYellow;
  return kWhite;
}

gui::TColor analysis_diagram::axial_colour(double force) {
  if (std::fabs(force) < 250) return kGreen;
  return force < 0 ? kBlue : kRed;
}

std::string analysis_diagram::axial_letter(double force) {
  if (force < -250) return "C";
  return std::fabs(force) <= 250 ? "N" : "T";
}

void analysis_diagram::text_at(gui::TDeviceContext& dc, int x, int y, const std::string& text, unsigned align) const {
  dc.SetTextAlign(align);
  dc.TextOut(x, y, text);
}

// A text centred across and down the rectangle of two corners: on the member's midpoint.
void analysis_diagram::draw_centred(gui::TDeviceContext& dc, TPoint a, TPoint b, const std::string& text) const {
  const gui::TSize size = dc.GetTextExtent(text);
  text_at(dc, (a.X + b.X) / 2, (a.Y + b.Y) / 2 - size.cy / 2, text, gui::TA_CENTER | gui::TA_TOP);
}

void analysis_diagram::draw_legend(gui::TDeviceContext& dc,
                                   const std::vector<std::pair<std::string, gui::TColor>>& lines) const {
  dc.SelectPointFont("Arial", 90);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    dc.SetTextColor(lines[k].second);
    text_at(dc, 50, static_cast<int>(std::floor(16.0 * static_cast<double>(k) * pixel_step + 55)) - window_height,
            lines[k].first, gui::TA_LEFT | gui::TA_TOP);
  }
}

void analysis_diagram::draw_load_hatch(gui::TDeviceContext& dc, TPoint s, TPoint e, double load, double angle) const {
  const double span = angle == 0 || angle == 180 ? std::abs(e.Y - s.Y) : std::abs(e.X - s.X);
  const int n = std::max(1, static_cast<int>(std::ceil(span / 50)));
  const double step = length(real(s), real(e)) / n, a = direction(real(s), real(e));
  for (int k = 0; k <= n; ++k) {
    const real_point p = polar(real(s), a, k * step), q = polar(p, angle, std::fabs(load));
    line(dc, point_at({static_cast<int>(p.x), static_cast<int>(p.y)}),
         point_at({static_cast<int>(q.x), static_cast<int>(q.y)}));
  }
}

// The loads are truss points: the hatch is worked out in truss coordinates (y up), where 90
// degrees is up, and drawn through the mapping.
void analysis_diagram::draw_member_loads(gui::TDeviceContext& dc, gui::TColor colour) const {
  dc.SelectPen(colour, gui::TPenStyle::psSolid, 0);
  each_member([&](int m, TPoint s, TPoint e) {
    const std::string& l = report.result_line(m, report.current_case);
    const double x = analysis_report::line_number(l, f::kLoadX) * 300,
                 y = analysis_report::line_number(l, f::kLoadY) * 300;
    if (x != 0) draw_load_hatch(dc, s, e, x, x > 0 ? 0 : 180);
    if (y != 0) draw_load_hatch(dc, s, e, y, y > 0 ? 90 : 270);
  });
}

void analysis_diagram::draw_node_forces(gui::TDeviceContext& dc, bool printed) const {
  for (int i = 0; i < report.node_count; ++i) {
    const double force = analysis_report::line_number(report.node_line(i, report.current_case), f::kForceY);
    if (force == 0) continue;
    dc.SelectPen(printed ? kGrey : force > 0 ? kRed : kBlue, gui::TPenStyle::psSolid, 0);
    const std::string& base = report.node_line(i, 0);
    const real_point a{std::trunc(analysis_report::line_number(base, f::kX)),
                       std::trunc(analysis_report::line_number(base, f::kY))};
    real_point b{a.x, a.y - std::trunc(0.3 * force)};
    const double d = direction(a, b);
    const real_point c = polar(a, d, 150), p1{c.x + 50, c.y}, p2{c.x - 50, c.y};
    if (length(a, b) < 300) b = polar(a, d, 300);
    if (printed) {
      if (length(a, b) > 1000) b = polar(a, d, 1000);
    } else if (length(a, b) > 2000) {
      b = polar(a, d, 1500);
    }
    auto at = [&](real_point p) { return to_device(p.x, p.y); };
    line(dc, at(a), at(b));
    const TPoint head[] = {at(a), at(p1), at(p2), at(a)};
    dc.Polyline(head);
  }
}

void analysis_diagram::draw_deflected_shape(gui::TDeviceContext& dc, gui::TColor colour) const {
  dc.SelectPen(colour, gui::TPenStyle::psSolid, 0);
  const int offset = report.current_case * report.node_count;
  for (int m = 0; m < report.member_count; ++m) {
    const std::string& l = report.result_line(m, 0);
    line(dc, point_at(deflected_node_point(analysis_report::line_field(l, f::kStartNode), offset)),
         point_at(deflected_node_point(analysis_report::line_field(l, f::kEndNode), offset)));
  }
}

void analysis_diagram::draw_shear_outlines(gui::TDeviceContext& dc, bool printed) const {
  each_member([&](int m, TPoint s, TPoint e) {
    gui::TColor colour = kBlue;
    if (!chord_colour(report.member_usage(m), colour)) return;
    dc.SelectPen(printed ? kGrey : colour, gui::TPenStyle::psSolid, 0);
    const std::string& l = report.result_line(m, report.current_case);
    const double a = direction(real(s), real(e));
    const real_point p = polar(real(s), a + 90, analysis_report::line_number(l, f::kShearA) * 0.3);
    const real_point q = polar(real(e), a + 90, analysis_report::line_number(l, f::kShearB) * 0.3);
    auto at = [&](real_point r) { return to_device(r.x, r.y); };
    const TPoint outline[] = {point_at(s), at(p), at(q), point_at(e)};
    dc.Polyline(outline);
  });
}

// The five moment stations of a member, each moved sideways (to the left of its direction) by
// its moment times 0.002.
std::vector<TPoint> analysis_diagram::bending_points(int member, TPoint s, TPoint e) const {
  const std::string& l = report.result_line(member, report.current_case);
  const real_point a = real(s), b = real(e);
  const double len = length(a, b), d = direction(a, b);
  const int fields[] = {f::kMomentA, f::kMomentB, f::kMomentC, f::kMomentD, f::kMomentE};
  std::vector<TPoint> points;
  for (int k = 0; k < 5; ++k) {
    const real_point p = polar(polar(a, d, len * 0.25 * k), d + 90, analysis_report::line_number(l, fields[k]) * 0.002);
    points.push_back(to_device(p.x, p.y));
  }
  return points;
}

// A full circle at each released end ("R" in the member's fixity), its centre set in along the
// member from the node.
void analysis_diagram::draw_release_circles(gui::TDeviceContext& dc, double radius, double inset) const {
  dc.SelectNullBrush();
  const int r = static_cast<int>(radius);
  each_member([&](int m, TPoint s, TPoint e) {
    const std::string fixity = analysis_report::line_field(report.result_line(m, 0), f::kFixity);
    for (std::size_t end = 0; end < 2 && end < fixity.size(); ++end) {
      if (fixity[end] != 'R') continue;
      const real_point from = real(end == 0 ? s : e), towards = real(end == 0 ? e : s);
      const real_point centre = polar(from, direction(from, towards), inset);
      const TPoint p = to_device(centre.x, centre.y);
      dc.MoveTo(p.X + r, p.Y);
      dc.Arc(p.X - r, p.Y - r, p.X + r, p.Y + r, p.X + r, p.Y, p.X + r, p.Y);
    }
  });
}

void analysis_diagram::draw_node_numbers(gui::TDeviceContext& dc) const {
  dc.SelectPointFont("Arial", 70);
  for (int i = 0; i < report.node_count; ++i) {
    const std::string& l = report.node_line(i, 0);
    const TPoint p = to_device(std::trunc(analysis_report::line_number(l, f::kX)),
                               std::trunc(analysis_report::line_number(l, f::kY)));
    draw_centred(dc, p, p, number(i + 1));
  }
}

// Lower triangle for a vertical hold, side triangle for a horizontal one: "FFR" both, "RFR" the
// lower, "FRR" the side one.
void analysis_diagram::draw_supports(gui::TDeviceContext& dc, bool printed) const {
  const double side = printed ? 75 * pixel_step : 100;
  if (printed) {
    dc.SelectPen(kGrey, gui::TPenStyle::psSolid, 0);
    dc.SelectBrush(kGrey);
  } else {
    dc.SelectPen(kWhite, gui::TPenStyle::psSolid, 5);
  }
  for (int i = 0; i < report.node_count; ++i) {
    const std::string& l = report.node_line(i, 0);
    const std::string code = analysis_report::line_field(l, f::kRestraint);
    if (code == "RRR") continue;
    const real_point a{analysis_report::line_number(l, f::kX), analysis_report::line_number(l, f::kY)};
    auto triangle = [&](double d1, double d2) {
      const real_point p = polar(a, d1, side), q = polar(a, d2, side);
      const TPoint t[] = {to_device(std::trunc(a.x), std::trunc(a.y)), to_device(p.x, p.y), to_device(q.x, q.y),
                          to_device(std::trunc(a.x), std::trunc(a.y))};
      if (printed)
        dc.Polygon(std::span<const TPoint>(t, 3));
      else
        dc.Polyline(t);
    };
    if (code == "FFR" || code == "RFR") triangle(250, 290);
    if (code == "FFR" || code == "FRR") triangle(20, 340);
  }
}

void analysis_diagram::draw_line_diagram(gui::TDeviceContext& dc, const gui::TRect& panel, int kind,
                                         bool hide_member_text) {
  collect_member_extents();
  // The panel is black; the truss is fitted with at least 500 units on each side.
  const int w = std::max(1, panel.Width()), h = std::max(1, panel.Height());
  dc.SetMapMode(gui::TMapMode::Text);
  dc.FillRect(panel, kBlack);
  viewport_left = panel.Left, viewport_bottom = panel.Bottom;
  const int dx = std::max(1, extent_right - extent_left), dy = std::max(1, extent_top - extent_bottom);
  const double u = std::max((dx + 1000.0) / w, (dy + 1000.0) / h);
  window_width = std::max(1, static_cast<int>(std::floor(w * u)));
  window_height = std::max(1, static_cast<int>(std::floor(h * u)));
  origin_x = extent_left - (window_width - dx) / 2;
  origin_y = extent_bottom - (window_height - dy) / 2;
  pixel_step = static_cast<double>(window_width) / w;
  dc.SetMapMode(gui::TMapMode::Anisotropic);
  dc.SetWindowOrg(0, 0);
  dc.SetWindowExt(window_width, window_height);
  dc.SetViewportExt(w, h);
  dc.SetViewportOrg(panel.Left, panel.Bottom);
  // The texts stand on the panel's black: white ones on a white ground would not be seen.
  dc.SetBkColor(kBlack);
  dc.SetBkMode(gui::TBkMode::Opaque);

  each_member([&](int m, TPoint s, TPoint e) {
    dc.SelectPen(usage_colour(m, kind), gui::TPenStyle::psSolid, 0);
    line(dc, point_at(s), point_at(e));
  });
  dc.SelectPointFont("Arial", 90);
  dc.SetTextColor(kWhite);
  text_at(
      dc, 50, -static_cast<int>(std::floor(16 * pixel_step + 55)),
      "Status for " + case_text + " Combination " + case_maximum() + "% of Full Capacity" + " for this Load Case Only",
      gui::TA_LEFT | gui::TA_TOP);
  const std::vector<std::pair<std::string, gui::TColor>> usage_legend = {
      {"20% Max Load", kWhite}, {"40% Max Load", kYellow}, {"60% Max Load", kBandGreen},
      {"80% Max Load", kBlue},  {"100% Max Load", kPink},  {"Over Max Load", kRed}};
  const std::vector<std::pair<std::string, gui::TColor>> chord_legend = {
      {"Top Chord", kBlue}, {"Bottom Chord", kRed}, {"Horizontal Chord", kGreen}};
  switch (kind) {
    case 0:
      draw_legend(dc, usage_legend);
      if (!hide_member_text) {
        dc.SelectPointFont("Arial", 70);
        dc.SetTextColor(kWhite);
        each_member([&](int m, TPoint s, TPoint e) { draw_centred(dc, point_at(s), point_at(e), number(m + 1)); });
      }
      break;
    case 1:
      draw_legend(dc, usage_legend);
      dc.SetTextColor(kWhite);
      draw_node_numbers(dc);
      break;
    case 2:
      draw_member_loads(dc, kLoadGreen);
      draw_node_forces(dc, false);
      break;
    case 3:
      draw_deflected_shape(dc, kGreen);
      draw_legend(dc, {{"Deflection 30x", kGreen}});
      break;
    case 4:
      each_member([&](int m, TPoint s, TPoint e) {
        dc.SelectPen(axial_colour(analysis_report::line_number(report.result_line(m, report.current_case), f::kAxial)),
                     gui::TPenStyle::psSolid, 0);
        line(dc, point_at(s), point_at(e));
      });
      draw_legend(dc, {{"Compression Load", kBlue}, {"Tension Load", kRed}, {"Neutral Load", kGreen}});
      break;
    case 5:
      each_member([&](int m, TPoint s, TPoint e) {
        gui::TColor colour = kBlue;
        if (!chord_colour(report.member_usage(m), colour)) return;
        std::vector<TPoint> p = bending_points(m, s, e);
        for (TPoint& q : p) q = dc.LPtoDP(q);
        // Two cubic segments through P0 P0 P1 P2 P3 P4 P4.
        const std::vector<TPoint> chain = {p[0], p[0], p[1], p[2], p[3], p[4], p[4]};
        dc.SelectPen(colour, gui::TPenStyle::psSolid, 0);
        dc.Canvas().PolyBezier(chain);
      });
      draw_legend(dc, chord_legend);
      break;
    case 6:
      draw_shear_outlines(dc, false);
      draw_legend(dc, chord_legend);
      break;
    case 7:
      dc.SelectPen(kWhite, gui::TPenStyle::psSolid, 0);
      draw_release_circles(dc, 25, 0);
      break;
    default: break;
  }
  draw_supports(dc, false);
}

// ---- Paper ----

void analysis_diagram::map_to_page(int width, int height, int pixels_per_inch) {
  page_width_ = std::max(1, width), page_height_ = std::max(1, height);
  const int dx = std::max(1, extent_right - extent_left), dy = std::max(1, extent_top - extent_bottom);
  const double u = std::max((dx + 1000.0) / page_width_, (dy + 1000.0) / page_height_);
  window_width = std::max(1, static_cast<int>(std::floor(page_width_ * u)));
  window_height = std::max(1, static_cast<int>(std::floor(page_height_ * u)));
  origin_x = extent_left - (window_width - dx) / 2;
  origin_y = extent_bottom - (window_height - dy) / 2;
  pixel_step = static_cast<double>(pixels_per_inch) * window_width / 600 / page_width_;
}

namespace {

void page_mapping(gui::TDeviceContext& dc, int ww, int wh, int w, int h) {
  dc.SetMapMode(gui::TMapMode::Anisotropic);
  dc.SetWindowOrg(0, 0);
  dc.SetWindowExt(ww, wh);
  dc.SetViewportExt(w, h);
  dc.SetViewportOrg(0, h);
  dc.SetBkColor(gui::clWhite);
  dc.SetBkMode(gui::TBkMode::Opaque);
  dc.SetTextColor(gui::clBlack);
}

}  // namespace

void analysis_diagram::draw_page_frame(gui::TDeviceContext& dc) const {
  dc.SelectPen(kBlack, gui::TPenStyle::psSolid, 0);
  dc.SelectBrush(gui::clWhite);
  dc.Rectangle(steps(15), -window_height + steps(40), window_width - steps(15), -steps(15));
  dc.Rectangle(steps(30), -window_height + steps(55), window_width - steps(30), -steps(30));
}

void analysis_diagram::draw_members_black(gui::TDeviceContext& dc) const {
  dc.SelectPen(kBlack, gui::TPenStyle::psSolid, 0);
  each_member([&](int, TPoint s, TPoint e) { line(dc, point_at(s), point_at(e)); });
}

void analysis_diagram::draw_page_header(gui::TDeviceContext& dc) const {
  const int d = steps(100), top = -window_height;
  draw_page_frame(dc);
  dc.SelectPointFont("Arial", 100);
  const std::string truss[] = {"Design Code = " + report.design_code,
                               "Overall Status = " + report.overall_status + " " + report.overall_usage + "%",
                               "System = " + analysis_report::line_field(report.report_header, f::kSystemName),
                               "Truss = " + analysis_report::line_field(report.report_header, f::kTrussName)};
  for (int k = 0; k < 4; ++k)
    text_at(dc, window_width - steps(100), top + (k + 1) * d, truss[k], gui::TA_RIGHT | gui::TA_TOP);
  const char* labels[] = {"Company = ", "Client = ", "Job No. = ", "Dwg No. = ", "Print Date = "};
  for (int k = 0; k < 5; ++k)
    text_at(dc, d, top + (k + 1) * d, labels[k] + analysis_report::line_field(report.job_record, k),
            gui::TA_LEFT | gui::TA_TOP);
  draw_supports(dc, true);
  // The relative scale bar: 2000 drawing units at the truss's scale.
  const int a = window_width / 2, y = -4 * d;
  dc.SelectPen(kBlack, gui::TPenStyle::psSolid, 0);
  line(dc, {a - 1000, y}, {a + 1000, y});
  for (int x : {a - 1000, a, a + 1000}) line(dc, {x, y}, {x, y - d});
  for (int x : {a - 500, a + 500}) line(dc, {x, y}, {x, y - d / 2});
  text_at(dc, a - 1000, -6 * d, "1000", gui::TA_CENTER | gui::TA_TOP);
  text_at(dc, a, -6 * d, "0", gui::TA_CENTER | gui::TA_TOP);
  text_at(dc, a + 1000, -6 * d, "1000", gui::TA_CENTER | gui::TA_TOP);
  text_at(dc, a, y + steps(25), "Relative Scale", gui::TA_CENTER | gui::TA_TOP);
  draw_members_black(dc);
}

void analysis_diagram::print_diagram_page(gui::TDeviceContext& dc, int kind, const std::string& name) {
  page_mapping(dc, window_width, window_height, page_width_, page_height_);
  draw_page_header(dc);
  const int d = steps(100);
  dc.SelectPointFont("Arial", 100);
  const std::string caption = name.size() > 1 ? name : kind_text;
  text_at(dc, d, -steps(170),
          caption + " for " + case_text + " - " + case_maximum() + "% of Full Capacity" + " for this Load Case Only",
          gui::TA_LEFT | gui::TA_TOP);
  const int c = report.current_case;
  switch (kind) {
    case 0:
      dc.SelectPointFont("Arial", 60);
      each_member([&](int m, TPoint s, TPoint e) {
        if (length(real(s), real(e)) >= 200) draw_centred(dc, point_at(s), point_at(e), number(m + 1));
      });
      break;
    case 1: draw_node_numbers(dc); break;
    case 2:
      draw_member_loads(dc, kGrey);
      draw_node_forces(dc, true);
      break;
    case 3: draw_deflected_shape(dc, kGrey); break;
    case 4:
      dc.SelectPointFont("Arial", 60);
      each_member([&](int m, TPoint s, TPoint e) {
        if (length(real(s), real(e)) <= 150) return;
        draw_centred(dc, point_at(s), point_at(e),
                     axial_letter(analysis_report::line_number(report.result_line(m, c), f::kAxial)));
      });
      break;
    case 5:
      dc.SelectPen(kBlack, gui::TPenStyle::psSolid, 0);
      each_member([&](int m, TPoint s, TPoint e) {
        if (report.member_usage(m) != "WC") dc.Polyline(bending_points(m, s, e));
      });
      break;
    case 6: draw_shear_outlines(dc, true); break;
    case 7:
      dc.SelectPen(kBlack, gui::TPenStyle::psSolid, 0);
      draw_release_circles(dc, 12 * pixel_step, 20 * pixel_step);
      break;
    default: break;
  }
}

void analysis_diagram::print_summary_page(gui::TDeviceContext& dc) {
  page_mapping(dc, window_width, window_height, page_width_, page_height_);
  const int d = steps(100), top = -window_height, w = window_width;
  draw_page_frame(dc);
  draw_members_black(dc);
  draw_supports(dc, true);
  dc.SelectPointFont("Arial", 300);
  text_at(dc, w / 2, top + steps(100), "Engineering Design Summary", gui::TA_CENTER | gui::TA_TOP);
  dc.SelectPointFont("Arial", 100);
  auto job = [&](int n) { return analysis_report::line_field(report.job_record, n); };
  const std::pair<int, std::pair<std::string, std::string>> summary[] = {
      {1, {"Company", job(0)}},
      {2, {"Client", job(1)}},
      {3, {"Job No", job(2)}},
      {4, {"Dwg No.", job(3)}},
      {5, {"Print Date", job(4)}},
      {6, {"Overall Status", report.overall_status}},
      {7, {"Overall Capacity", report.overall_usage + "%"}},
      {10, {"Materials Used", report.materials_used_text()}},
      {11, {"Reactions Up (L>R)", report.reactions_up_text()}},
      {12, {"Reactions Dn (L>R)", report.reactions_down_text()}}};
  for (const auto& [k, text] : summary) {
    text_at(dc, d, top + steps(450) + k * d, text.first, gui::TA_LEFT | gui::TA_TOP);
    text_at(dc, steps(1025), top + steps(450) + k * d, text.second, gui::TA_LEFT | gui::TA_TOP);
  }
  const int c = report.case_count;
  const std::string loading = analysis_report::line_field(report.report_header, c + f::kLoadingAfterCases);
  const std::string wind = loading.find('-') == std::string::npos ? loading : text_before_dash(loading);
  const std::string roof_load =
      loading.find('-') == std::string::npos ? loading : loading.substr(loading.find('-') + 1);
  const std::pair<std::string, std::string> input[] = {
      {"Truss ID", analysis_report::line_field(report.report_header, f::kTrussName)},
      {"System", analysis_report::line_field(report.report_header, f::kSystemName)},
      {"Design Code", report.design_code},
      {"Wind Speed", wind},
      {"Roof Load", roof_load},
      {"Truss Spacing", analysis_report::line_field(report.report_header, c + f::kSpacingAfterCases)},
      {"BC Restraint", analysis_report::line_field(report.report_header, c + f::kBottomRestraintAfterCases)},
      {"TC Restraint", analysis_report::line_field(report.report_header, c + f::kTopRestraintAfterCases)}};
  for (int k = 1; k <= 8; ++k) {
    const auto& [label, value] = input[k - 1];
    text_at(dc, w / 2, top + steps(450) + k * d, label, gui::TA_LEFT | gui::TA_TOP);
    text_at(dc, static_cast<int>(std::floor(900 * pixel_step + w / 2)), top + steps(450) + k * d, value,
            gui::TA_LEFT | gui::TA_TOP);
  }
  const int r = (c + 1) / 2;
  dc.SelectPointFont("Arial", 150);
  text_at(dc, w / 2, -static_cast<int>(std::floor((r + 4) * 100 * pixel_step)), "Load Case Results",
          gui::TA_CENTER | gui::TA_TOP);
  dc.SelectPointFont("Arial", 100);
  int x1 = d;
  const int first_row = -static_cast<int>(std::floor((r + 1) * 100 * pixel_step));
  int y = first_row;
  for (int n = 1; n <= c; ++n) {
    const int x2 = steps(900) + x1, x3 = steps(900) + x2;
    text_at(dc, x1, y, "Load Case " + number(n), gui::TA_LEFT | gui::TA_TOP);
    text_at(dc, x2, y, analysis_report::line_field(report.report_header, n + 2), gui::TA_LEFT | gui::TA_TOP);
    text_at(dc, x3, y,
            (static_cast<std::size_t>(n - 1) < report.case_maxima.size()
                 ? report.case_maxima[static_cast<std::size_t>(n - 1)]
                 : std::string()) +
                "%",
            gui::TA_LEFT | gui::TA_TOP);
    y += d;
    if (n == r) {
      y = first_row;
      x1 += (w - steps(400)) / 2 + steps(300);
    }
  }
}
