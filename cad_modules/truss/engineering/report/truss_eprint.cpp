// The engineering report diagrams.
#include "truss_eprint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "truss/engineering/report/print_options.h"
#include "truss/engineering/report/report_cells.h"
#include "truss/engineering/shown_number.h"
#include "truss/engineering/truss_columns.h"
#include "truss/engineering/truss_engineering.h"
#include "truss/model/truss_geometry.h"
#include "truss/model/truss_text_output.h"

using namespace truss_columns;

namespace {

constexpr double kPi = std::numbers::pi;
const gui::TColor kLightGrey = gui::RGB(192, 192, 192);

double radians(double degrees) { return degrees * kPi / 180; }
gui::TPoint whole(truss_point p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }
std::string percent(double v) { return format_real(v, 2, 0) + "%"; }

}  // namespace

// What every layer reads: the record, the page, the truss's list index and the title.
struct truss_eprint::drawing {
  truss_globals& t;
  gui::TDeviceContext& dc;
  truss_print& page;
  int index, load_case;
  std::string title;

  bool metric() const { return t.lunits == 2; }
  int mode() const { return metric() ? 2 : 4; }
  const std::vector<double>& node(int n, int c) const { return table_row(t.node_cases, c * t.node_count + n); }
  const std::vector<double>& member(int i, int c) const { return table_row(t.element_cases, c * t.element_count + i); }
  double ratio(int i, int c) const { return table_row(t.element_results, c * t.element_count + i)[kGoverning]; }
  truss_point at(int n) const { return {node(n, 0)[kX], node(n, 0)[kY]}; }
  truss_point start(int i) const { return at(std::abs(static_cast<int>(member(i, 0)[kStart]))); }
  truss_point end(int i) const { return at(std::abs(static_cast<int>(member(i, 0)[kEnd]))); }
  double length(int i) const { return distance_2d(start(i), end(i)); }
  double direction(int i) const { return line_angle(start(i), end(i)); }
  double case_maximum(int c) const {
    double m = 0;
    for (int i = 1; i <= t.element_count; ++i) m = std::max(m, ratio(i, c));
    return m;
  }
  const truss_print::area& a() const { return page.drawing_area; }
  void text(const std::string& s, truss_point p, const char* code) const { draw_text_at(dc, s, p.x, p.y, code); }
};

int truss_eprint::text_height(gui::TDeviceContext& dc, int size) {
  dc.SelectPointFont("Arial", size);
  dc.SetTextColor(gui::clBlack);
  dc.SetBkColor(gui::clWhite);
  dc.SetBkMode(gui::TBkMode::Opaque);
  label_height = std::abs(dc.GetTextExtent("12g").cy);
  return label_height;
}

// The load cases printed of the truss built last: all of its own with flag 17, else the one the
// dialog shows.
void truss_eprint::prepare_load_cases(const truss_globals& t, const std::string& options) {
  load_cases.clear();
  if (print_flag(options, 17))
    for (int c = 0; c < t.load_case_count; ++c) load_cases.push_back(c);
  else
    load_cases.push_back(load_case);
}

// The pages are numbered through all trusses: with every load case each truss brings as many as
// it has, so each is built to count them.
void truss_eprint::count_pages(truss_globals& t, const std::vector<int>& trusses, const std::string& options) {
  int diagrams = 0;
  for (int f = 3; f <= 9; ++f) diagrams += print_flag(options, f) ? 1 : 0;
  const int summary = print_flag(options, 2) ? 1 : 0;
  page.sheet_count = 0;
  for (int i : trusses) {
    int cases = 1;
    if (diagrams > 0 && print_flag(options, 17)) {
      generator.build_truss(t, i);
      cases = t.load_case_count;
    }
    page.sheet_count += cases * diagrams + summary;
  }
}

void truss_eprint::print_report(truss_globals& t, print_surface& surface, const std::vector<int>& trusses,
                                const std::string& options, int current_load_case) {
  load_case = current_load_case - 1;
  const int shown = load_case;
  page.sheet_number = 1;
  count_pages(t, trusses, options);
  const struct {
    int flag;
    const char* title;
    std::vector<layer> layers;
  } diagrams[] = {
      {3,
       "Node Diagram",
       {&truss_eprint::draw_supports, &truss_eprint::draw_member_lines, &truss_eprint::print_node_numbers,
        &truss_eprint::print_reactions, &truss_eprint::print_title, &truss_eprint::print_header,
        &truss_eprint::print_reaction_notes}},
      {4,
       "Member Diagram",
       {&truss_eprint::draw_supports, &truss_eprint::draw_member_lines, &truss_eprint::print_member_numbers,
        &truss_eprint::print_reactions, &truss_eprint::print_title, &truss_eprint::print_header,
        &truss_eprint::print_reaction_notes}},
      {5,
       "Deflection Diagram",
       {&truss_eprint::draw_supports, &truss_eprint::draw_member_lines, &truss_eprint::draw_deflected_shape,
        &truss_eprint::print_title, &truss_eprint::print_header, &truss_eprint::print_deflection_notes}},
      {6,
       "Bending Diagram",
       {&truss_eprint::print_bending_values, &truss_eprint::draw_bending_shapes, &truss_eprint::draw_member_lines,
        &truss_eprint::print_title, &truss_eprint::print_header, &truss_eprint::print_bending_notes}},
      {7,
       "Shear Diagram",
       {&truss_eprint::draw_member_lines, &truss_eprint::draw_shear_shapes, &truss_eprint::print_title,
        &truss_eprint::print_header, &truss_eprint::print_shear_notes}},
      {8,
       "Axial Diagram",
       {&truss_eprint::draw_member_lines, &truss_eprint::print_axial_values, &truss_eprint::print_title,
        &truss_eprint::print_header, &truss_eprint::print_axial_notes}},
      {9,
       "Load Diagram",
       {&truss_eprint::draw_supports, &truss_eprint::draw_member_lines, &truss_eprint::draw_distributed_loads,
        &truss_eprint::print_reactions, &truss_eprint::print_title, &truss_eprint::print_header,
        &truss_eprint::print_reaction_notes, &truss_eprint::draw_nodal_loads}}};
  const std::vector<layer> summary = {&truss_eprint::draw_supports,
                                      &truss_eprint::draw_member_lines,
                                      &truss_eprint::print_reaction_envelope,
                                      &truss_eprint::print_title,
                                      &truss_eprint::print_member_ratios,
                                      &truss_eprint::print_summary_header,
                                      &truss_eprint::print_summary_reaction_notes,
                                      &truss_eprint::print_load_case_list,
                                      &truss_eprint::print_job_block,
                                      &truss_eprint::print_loads_block};
  for (int i : trusses) {
    generator.build_truss(t, i);
    load_case = shown;
    prepare_load_cases(t, options);
    if (print_flag(options, 2)) print_page(t, surface, i, "Design Summary", summary);
    for (int c : load_cases) {
      load_case = c;
      for (const auto& d : diagrams)
        if (print_flag(options, d.flag)) print_page(t, surface, i, d.title, d.layers);
    }
  }
}

void truss_eprint::print_page(truss_globals& t, print_surface& surface, int index, const std::string& title,
                              const std::vector<layer>& layers) {
  if (!surface.start_page()) return;
  gui::TDeviceContext dc(surface.canvas(), std::max(1, surface.pixels_per_inch()), true);
  page.set_up_page(t, dc);
  page.draw_sheet_frame(t, dc);
  dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, 0);
  dc.SelectNullBrush();
  drawing d{t, dc, page, index, load_case, title};
  for (layer l : layers) (this->*l)(d);
  ++page.sheet_number;
  surface.end_page();
}

// ---- The drawing's layers ----

void truss_eprint::draw_member_lines(drawing& d) {
  d.dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, 0);
  for (int i = 1; i <= d.t.element_count; ++i) {
    const gui::TPoint line[] = {whole(d.start(i)), whole(d.end(i))};
    d.dc.Polyline(line);
  }
}

void truss_eprint::draw_supports(drawing& d) { page.draw_supports(d.dc, d.t.bearing_members); }

void truss_eprint::print_node_numbers(drawing& d) {
  const int h = text_height(d.dc, 70);
  for (int n = 1; n <= d.t.node_count; ++n) {
    const truss_point p = d.at(n);
    d.text(format_integer(n, 2, 0), {p.x, p.y + h / 2}, "TC");
  }
}

void truss_eprint::print_member_numbers(drawing& d) {
  const int h = text_height(d.dc, 70);
  for (int i = 1; i <= d.t.element_count; ++i) {
    if (d.length(i) <= 2.0 * h) continue;
    const truss_point m = mid_point_2d(d.start(i), d.end(i));
    d.text(format_integer(i, 2, 0), {m.x, m.y + h / 2}, "TC");
  }
}

void truss_eprint::print_reactions(drawing& d) {
  const int h = text_height(d.dc, 70);
  for (int n = 1; n <= d.t.node_count; ++n) {
    if (d.node(n, 0)[kSupport] == 111) continue;
    const truss_point p1 = polar_point(d.at(n), radians(270), 1.5 * h), p2 = polar_point(p1, radians(270), h);
    d.text(force_to_text(d.mode(), d.node(n, d.load_case)[kDownward]), p1, "TC");
    d.text(force_to_text(d.mode(), d.node(n, d.load_case)[kUpward]), p2, "TC");
  }
}

void truss_eprint::print_reaction_envelope(drawing& d) {
  const int h = text_height(d.dc, 70);
  for (int n = 1; n <= d.t.node_count; ++n) {
    if (d.node(n, 0)[kSupport] == 111) continue;
    double down = 1e8, up = -1e8;
    for (int c = 0; c < d.t.load_case_count; ++c) {
      down = std::min(down, d.node(n, c)[kDownward]);
      up = std::max(up, d.node(n, c)[kUpward]);
    }
    const truss_point p1 = polar_point(d.at(n), radians(270), 1.5 * h), p2 = polar_point(p1, radians(270), h);
    d.text(force_to_text(d.mode(), down), p1, "TC");
    d.text(force_to_text(d.mode(), up), p2, "TC");
  }
}

void truss_eprint::draw_deflected_shape(drawing& d) {
  const int h = text_height(d.dc, 70);
  for (int i = 1; i <= d.t.element_count; ++i) {
    const int ends[] = {std::abs(static_cast<int>(d.member(i, 0)[kStart])),
                        std::abs(static_cast<int>(d.member(i, 0)[kEnd]))};
    truss_point moved[2];
    for (int k = 0; k < 2; ++k) {
      const std::vector<double>& r = d.node(ends[k], d.load_case);
      moved[k] = {d.at(ends[k]).x + 30 * r[kDisplacementX], d.at(ends[k]).y + 30 * r[kDisplacementY]};
    }
    const gui::TPoint line[] = {whole(moved[0]), whole(moved[1])};
    d.dc.Polyline(line);
    for (int k = 0; k < 2; ++k) {
      const std::vector<double>& r = d.node(ends[k], d.load_case);
      const double shift = std::hypot(r[kDisplacementX], r[kDisplacementY]);
      if (shift > 3 && d.node(ends[k], 0)[kMembers] < 3)
        d.text(length_to_text(d.mode(), shift, 2), {moved[k].x, moved[k].y + h / 2}, "TC");
    }
  }
}

void truss_eprint::draw_bending_shapes(drawing& d) {
  for (int i = 1; i <= d.t.element_count; ++i) {
    const std::vector<double>& r = d.member(i, d.load_case);
    const truss_point s = d.start(i), e = d.end(i);
    const double across = d.direction(i) - kPi / 2;
    const truss_point a = polar_point(s, across, 0.003 * r[kMomentStart]);
    const truss_point c = polar_point(mid_point_2d(s, e), across, 0.003 * r[kMomentMiddle]);
    const truss_point b = polar_point(e, across, 0.003 * r[kMomentEnd]);
    d.dc.SelectPen(kLightGrey, gui::TPenStyle::psSolid, 0);
    d.dc.SelectBrush(kLightGrey);
    const gui::TPoint shape[] = {whole(s), whole(a), whole(c), whole(b), whole(e)};
    d.dc.Polygon(shape);
    d.dc.SelectNullBrush();
    d.dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, 0);
    const gui::TPoint curve[] = {whole(a), whole(c), whole(b)};
    d.dc.Polyline(curve);
  }
}

// A station is labelled only when its moment is the largest of the three, strictly, and above
// 20000 N mm; its label hangs below a positive moment's point and sits above any other.
void truss_eprint::print_bending_values(drawing& d) {
  const int h = text_height(d.dc, 70);
  for (int i = 1; i <= d.t.element_count; ++i) {
    if (d.length(i) <= 300) continue;
    const std::vector<double>& r = d.member(i, d.load_case);
    const truss_point s = d.start(i), e = d.end(i);
    const double across = d.direction(i) - kPi / 2;
    const double moments[] = {r[kMomentStart], r[kMomentMiddle], r[kMomentEnd]};
    const truss_point points[] = {polar_point(s, across, 0.003 * moments[0]),
                                  polar_point(mid_point_2d(s, e), across, 0.003 * moments[1]),
                                  polar_point(e, across, 0.003 * moments[2])};
    for (int k = 0; k < 3; ++k) {
      const double m = std::fabs(moments[k]);
      if (m <= 20000 || m <= std::fabs(moments[(k + 1) % 3]) || m <= std::fabs(moments[(k + 2) % 3])) continue;
      const double sign = moments[k] > 0 ? -1 : 1;
      d.text(moment_to_text(d.mode(), moments[k]),
             {points[k].x, points[k].y + sign * 0.5 * h + static_cast<int>(h / 2)}, "TC");
    }
  }
}

void truss_eprint::draw_shear_shapes(drawing& d) {
  const int h = text_height(d.dc, 70);
  for (int i = 1; i <= d.t.element_count; ++i) {
    const std::vector<double>& r = d.member(i, d.load_case);
    const double vs = r[kShearStart], ve = r[kShearEnd];
    if (std::fabs(vs) <= 100 && std::fabs(ve) <= 100) continue;
    const truss_point s = d.start(i), e = d.end(i);
    const double a = d.direction(i);
    const truss_point p = polar_point(s, a + kPi / 2, 0.3 * vs), q = polar_point(e, a - kPi / 2, 0.3 * ve);
    d.dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, 0);
    d.dc.SelectBrush(kLightGrey);
    const gui::TPoint shape[] = {whole(s), whole(p), whole(q), whole(e)};
    d.dc.Polygon(shape);
    d.dc.SelectNullBrush();
    if (std::fabs(vs) > 500)
      d.text(force_to_text(d.mode(), std::fabs(vs)), {p.x, p.y + (vs > 0 ? 1 : -1) * 0.5 * h + h / 2}, "TC");
    if (std::fabs(ve) > 500)
      d.text(force_to_text(d.mode(), std::fabs(ve)), {q.x, q.y + (ve > 0 ? -1 : 1) * 0.5 * h + h / 2}, "TC");
  }
}

void truss_eprint::print_axial_values(drawing& d) {
  const int h = text_height(d.dc, 70);
  for (int i = 1; i <= d.t.element_count; ++i) {
    if (d.length(i) <= 2.0 * h) continue;
    const truss_point m = mid_point_2d(d.start(i), d.end(i));
    d.text(force_to_text(d.mode(), d.member(i, d.load_case)[kAxial]), {m.x, m.y + 0.5 * h}, "TC");
  }
}

void truss_eprint::draw_distributed_loads(drawing& d) {
  text_height(d.dc, 70);
  d.dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, 0);
  for (int i = 1; i <= d.t.element_count; ++i) {
    const double l = d.length(i);
    if (l <= 0) continue;
    const std::vector<double>& r = d.member(i, d.load_case);
    const truss_point s = d.start(i);
    const double a = d.direction(i);
    const int n = static_cast<int>(std::ceil(l / 35));
    const truss_point origins[] = {polar_point(s, radians(90), 300 * r[kLoadY]),
                                   polar_point(s, radians(d.member(i, 0)[kStart] > 0 ? 180 : 0), 300 * r[kLoadX])};
    for (const truss_point& o : origins) {
      if (o == s) continue;
      for (int j = 0; j <= n; ++j) {
        const double at = l * j / n;
        const gui::TPoint hatch[] = {whole(polar_point(s, a, at)), whole(polar_point(o, a, at))};
        d.dc.Polyline(hatch);
      }
    }
  }
}

void truss_eprint::draw_nodal_loads(drawing& d) {
  const int h = text_height(d.dc, 70);
  for (int n = 1; n <= d.t.node_count; ++n) {
    const double f = d.node(n, d.load_case)[kForceY];
    if (f == 0) continue;
    const truss_point p = d.at(n), top = polar_point(p, radians(90), 0.5 * std::fabs(f));
    const truss_point h1 = polar_point(p, radians(100), 150), h2 = polar_point(p, radians(80), 150);
    const gui::TPoint arrow[] = {whole(top), whole(p), whole(h1), whole(p), whole(h2), whole(h1)};
    d.dc.Polyline(arrow);
    d.text(force_to_text(d.mode(), f), {top.x, top.y + h}, "TC");
  }
}

void truss_eprint::print_member_ratios(drawing& d) {
  const int h = text_height(d.dc, 70);
  const double w = std::abs(d.dc.GetTextExtent("100%").cx);
  for (int i = 1; i <= d.t.element_count; ++i) {
    if (d.length(i) <= w) continue;
    double largest = 0;
    for (int c = 0; c < d.t.load_case_count; ++c) largest = std::max(largest, d.ratio(i, c));
    const truss_point m = mid_point_2d(d.start(i), d.end(i));
    // 500 % is the most a ratio reads, as in the status.
    d.text(percent(std::min(largest, 500.0)), {m.x, m.y + 0.5 * h}, "TC");
  }
}

void truss_eprint::print_load_case_list(drawing& d) {
  const int h = text_height(d.dc, 80);
  const double w1 = std::abs(d.dc.GetTextExtent("Load Case 13 0.90G + 1.00Wu 100%").cx);
  const double w2 = std::abs(d.dc.GetTextExtent("Load Case 13 0.90G + 1.00Wu  ").cx);
  const int count = d.t.load_case_count, rows = std::max(1, (count + 3) / 4);
  const double step = (d.a().right - d.a().left - w1 - 250) / 3;
  double x = d.a().left + 125;
  const double y0 = d.a().bottom + 2.5 * h + rows * h;
  double y = y0;
  // Above the list: the member, the load case and the check the status's percentage is.
  const std::string governing = truss_engineering::governing_check(d.t);
  if (!governing.empty()) d.text("Governed by " + governing, {x, y0 + 1.5 * h}, "BL");
  for (int n = 1; n <= count; ++n) {
    d.text("Load Case " + format_integer(n, 2, 0) + " (" + list_entry(d.t.case_names, n) + ")", {x, y}, "BL");
    d.text(percent(std::min(d.case_maximum(n - 1), 500.0)), {x + w2, y}, "BL");
    y -= h;
    if (n % rows == 0) x += step, y = y0;
  }
}

void truss_eprint::print_job_block(drawing& d) {
  const int h = text_height(d.dc, 80);
  const std::string unit = d.metric() ? "mm" : "in";
  const gui::TSize e = d.dc.GetTextExtent("Bottom Chord Restraint:    " + d.t.system_name);
  double w = std::abs(e.cx);
  const double row = 1.05 * std::abs(e.cy), x = d.a().left + 125;
  std::string wind = wind_text_to_imperial(d.t.wind_class, d.t.lunits);
  if (!wind.empty() && wind[0] == 'W') wind = wind.substr(1) + (d.metric() ? "m/s" : "mph");
  auto length = [&](double mm) { return length_to_text(d.mode(), mm, 0) + unit; };
  const std::pair<std::string, std::string> rows[] = {
      {"System Name:", d.t.system_name},
      {"Roof Type:", d.t.roof_type},
      {"Design Wind Speed:", wind},
      {"Truss Spacing:", length(d.t.spacing)},
      // The top chord is held by its battens (the batten record's spacing), the bottom chord by its
      // ceiling (the load record's), as the analysis takes their restraint lengths.
      {"Top Chord Restraints:",
       truss_views::shown_number(truss_views::shown_word(list_entry(d.t.batten_records, d.index), 7), length)},
      {"Bottom Chord Restraints:",
       truss_views::shown_number(truss_views::shown_word(list_entry(d.t.load_records, d.index), 7), length)}};
  // The values end past the longest label and its value, whatever the system's name.
  for (const auto& [label, value] : rows)
    w = std::max(w, static_cast<double>(std::abs(d.dc.GetTextExtent(label + "  " + value).cx)));
  double y = d.a().top - 3.5 * h;
  for (const auto& [label, value] : rows) {
    d.text(label, {x, y}, "TL");
    d.text(value, {x + w, y}, "TR");
    y -= row;
  }
}

void truss_eprint::print_loads_block(drawing& d) {
  const int h = text_height(d.dc, 80);
  const std::string unit = d.metric() ? "kpa" : "psf";
  const gui::TSize e = d.dc.GetTextExtent("Bottom Chord Services Load:  0.00001kpa");
  const double w = std::abs(e.cx), row = 1.05 * std::abs(e.cy), x = d.a().right - 125;
  const std::string load = list_entry(d.t.load_records, d.index);
  auto value = [&](double kpa) { return pressure_to_text(d.mode(), kpa) + unit; };
  auto field = [&](int n) { return truss_views::shown_number(truss_views::shown_word(load, n), value); };
  // The deflection and joint ratios fail a truss whatever its members' ratios are: they are on the
  // page, so that the status's percentage is one of the ratios printed (500 % the most either reads).
  const std::pair<std::string, std::string> rows[] = {
      {"Top Chord Live Load:", field(2)},
      {"Top Chord Dead Load:", field(4)},
      {"Bottom Chord Live Load:", field(3)},
      {"Bottom Chord Dead Load:", field(6)},
      {"Bottom Chord Services Load:", field(12)},
      {"Top Chord Snow Load:", value(d.t.snow_load)},
      {"Deflection Ratio:", percent(std::min(d.t.deflection_ratio, 500.0))},
      {"Joint Failure Ratio:", percent(std::min(d.t.joint_ratio, 500.0))}};
  double y = d.a().top - 3.5 * h;
  for (const auto& [label, v] : rows) {
    d.text(v, {x, y}, "TR");
    d.text(label, {x - w, y}, "TL");
    y -= row;
  }
}

void truss_eprint::print_title(drawing& d) {
  const int h = text_height(d.dc, 150);
  const std::string title = d.title + " for Truss " + d.t.truss_label + " ";
  d.text(title, {(d.a().left + d.a().right) / 2.0, d.a().bottom + static_cast<double>(h / 2)}, "C");
  const gui::TSize e = d.dc.GetTextExtent(title);
  d.page.text_extent = {std::abs(e.cx), std::abs(e.cy)};
}

void truss_eprint::print_header(drawing& d) {
  const int h = text_height(d.dc, 125), m = h / 2;
  const truss_print::area& a = d.a();
  d.text("Engineering Status = " + d.t.status_text, {a.left + 125.0, static_cast<double>(a.bottom + m)}, "BL");
  d.text("Design Code = " + truss_views::shown_word(list_entry(d.t.load_records, d.index), 0),
         {static_cast<double>(a.right - m), static_cast<double>(a.top - m)}, "TR");
  d.text("Maximum for this Load Case = " + percent(std::min(500.0, d.case_maximum(d.load_case))),
         {static_cast<double>(a.right - m), static_cast<double>(a.bottom + m)}, "BR");
  d.text(
      "Load Case " + format_integer(d.load_case + 1, 2, 0) + " (" + list_entry(d.t.case_names, d.load_case + 1) + ")",
      {a.left + 125.0, static_cast<double>(a.top - m)}, "TL");
}

void truss_eprint::print_summary_header(drawing& d) {
  const int h = text_height(d.dc, 125), m = h / 2;
  const truss_print::area& a = d.a();
  d.text("Design Code = " + truss_views::shown_word(list_entry(d.t.load_records, d.index), 0),
         {static_cast<double>(a.right - m), static_cast<double>(a.top - m)}, "TR");
  d.text("Engineering Status = " + d.t.status_text, {a.left + 125.0, static_cast<double>(a.top - m)}, "TL");
}

void truss_eprint::print_notes(drawing& d, const std::vector<std::string>& lines) {
  const int h = text_height(d.dc, 80);
  double y = d.a().top - h / 2;
  for (const std::string& l : lines) {
    d.text(l, {(d.a().left + d.a().right) / 2.0, y}, "TC");
    y -= h;
  }
}

void truss_eprint::print_reaction_notes(drawing& d) {
  print_notes(d, {"Reactions shown are for this load case only",
                  d.metric() ? "All force values are shown in kN" : "All force values are shown in kip",
                  "A negative value is load downwards", "A positive value is load upwards"});
}

void truss_eprint::print_summary_reaction_notes(drawing& d) {
  print_notes(d, {"Reactions shown are the maximum of all load cases",
                  d.metric() ? "All force values are shown in kN" : "All force values are shown in kip",
                  "A negative value is load downwards", "A positive value is load upwards"});
}

void truss_eprint::print_deflection_notes(drawing& d) {
  std::vector<std::string> lines;
  if (d.load_case >= 3) lines.push_back("Non Serviceability Load Combination");
  lines.push_back(d.metric() ? "All values shown are in millimetres" : "All values shown are in inches");
  lines.push_back(d.metric() ? "Only values over 3mm are shown" : "Only values over 0.1\" are shown");
  lines.push_back("Deflection Scaled 30x");
  print_notes(d, lines);
}

void truss_eprint::print_bending_notes(drawing& d) {
  print_notes(d, {d.metric() ? "Only values over 20Nm are shown" : "Only values over 14lb/ft are shown",
                  d.metric() ? "Bending values shown are in Nm" : "Bending values shown are in lb/ft"});
}

void truss_eprint::print_shear_notes(drawing& d) {
  print_notes(d, {d.metric() ? "Only values over 0.5kN are shown" : "Only values over 0.1kip are shown",
                  d.metric() ? "Shear values shown are in kN" : "Shear values shown are in kip"});
}

void truss_eprint::print_axial_notes(drawing& d) {
  print_notes(d, {"A negitive value represents compression", "A positive value represents tension",
                  d.metric() ? "Axial values shown are in kN" : "Axial values shown are in kip"});
}
