#include "truss_linedwg.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "truss/engineering/shown_number.h"
#include "truss/engineering/truss_engineering.h"
#include "truss/model/truss_text_output.h"

namespace {

const gui::TColor kRed = gui::RGB(255, 0, 0), kDarkBlue = gui::RGB(0, 0, 155), kBlue = gui::RGB(0, 0, 255),
                  kArrow = gui::RGB(11, 149, 204);

gui::TPoint whole(truss_point p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

}  // namespace

// What every layer reads: the record, the device, the truss and case shown, the units.
struct truss_linedwg::frame {
  const truss_globals& t;
  gui::TDeviceContext& dc;
  int f, c;
  bool metric, analysed;
  int left, top, right, bottom;

  const std::vector<double>& node(int n, int k) const {
    return t.node_cases.at(static_cast<std::size_t>(k * t.node_count + n));
  }
  const std::vector<double>& member(int i, int k) const {
    return t.element_cases.at(static_cast<std::size_t>(k * t.element_count + i));
  }
  double ratio(int i, int k) const {
    return t.element_results.at(static_cast<std::size_t>(k * t.element_count + i)).at(26);
  }
  truss_point at(int n) const { return {node(n, 0).at(1), node(n, 0).at(2)}; }
  truss_point start(int i) const { return at(std::abs(static_cast<int>(member(i, 0).at(1)))); }
  truss_point end(int i) const { return at(std::abs(static_cast<int>(member(i, 0).at(2)))); }
  double length(int i) const { return distance_2d(start(i), end(i)); }
  // The member's direction turned by -90 degrees.
  double across(int i) const { return line_angle(start(i), end(i)) - std::numbers::pi / 2; }
  int mode() const { return metric ? 2 : 4; }
  int h(int size) const { return preview_text_height(dc, size); }
  double max_ratio(int i) const {
    double m = 0;
    for (int k = 0; k < t.load_case_count; ++k) m = std::max(m, ratio(i, k));
    return m;
  }
  double case_maximum(int k) const {
    double m = 0;
    for (int i = 1; i <= t.element_count; ++i) m = std::max(m, ratio(i, k));
    return m;
  }
  std::string percent(double v) const { return format_real(v, 2, 0) + "%"; }
};

using truss_views::shown_number;

void truss_linedwg::draw_diagram(const truss_globals& t, gui::TDeviceContext& dc, int f, const std::string& caption,
                                 int index) {
  diagram = std::max(index, 0);
  // The caption names its case ("Load Case 3 ..."); one that names none shows the first.
  double named = 0;
  load_case =
      number_refusal(truss_views::shown_word(caption, 2), named).empty() ? std::max(0, static_cast<int>(named) - 1) : 0;
  const gui::TRect box = dc.GetClipBox();
  left = std::min(box.Left, box.Right), right = std::max(box.Left, box.Right);
  bottom = std::min(box.Top, box.Bottom), top = std::max(box.Top, box.Bottom);
  const std::string code = engineer_code(string_list_get(t.engineer_records, f));
  const bool analysed =
      code.rfind('N', 0) != 0 && code.rfind('S', 0) != 0 && code.rfind('T', 0) != 0 && t.load_case_count > 0;
  if (load_case >= t.load_case_count) load_case = std::max(0, t.load_case_count - 1);
  const frame d{t, dc, f, load_case, t.lunits == 2, analysed, left, top, right, bottom};
  switch (diagram) {
    case 1:
      draw_members(d, false), draw_supports(d);
      if (analysed) draw_node_numbers(d), draw_reactions(d, false), draw_reaction_legend(d, false);
      break;
    case 2:
      draw_members(d, false), draw_supports(d);
      if (analysed) draw_reactions(d, false), draw_reaction_legend(d, false), draw_member_numbers(d);
      break;
    case 3:
      draw_members(d, false), draw_supports(d);
      if (analysed) draw_deflected_shape(d), draw_deflection_legend(d);
      break;
    case 4:
      // The shapes are drawn for every truss with tables; only a truss analysed gets its values.
      if (t.load_case_count > 0) draw_bending_shapes(d);
      draw_members(d, false), draw_supports(d);
      if (analysed) {
        draw_bending_values(d);
        draw_legend(d, {d.metric ? "Only values over 20Nm are shown" : "Only values over 14lb/ft are shown",
                        d.metric ? "Bending values shown are in Nm" : "Bending values shown are in lbs/ft"});
      }
      break;
    case 5:
      if (t.load_case_count > 0) draw_shear_shapes(d);
      draw_members(d, false), draw_supports(d);
      if (analysed)
        draw_legend(d, {d.metric ? "Only values over 0.5kN are shown" : "Only values over 0.1kip are shown",
                        d.metric ? "Shear values shown are in kN" : "Shear values shown are in kip"});
      break;
    case 6:
      draw_members(d, false), draw_supports(d);
      if (analysed) {
        draw_axial_values(d);
        draw_legend(d, {"A negitive value represents compression", "A positive value represents tension",
                        d.metric ? "Axial values shown are in kN" : "Axial values shown are in kip"});
      }
      break;
    case 7:
      draw_members(d, false), draw_supports(d);
      if (analysed)
        draw_distributed_loads(d), draw_nodal_loads(d), draw_reactions(d, false), draw_reaction_legend(d, false);
      break;
    default:
      draw_members(d, true), draw_supports(d);
      {
        double job_bottom = 0, loads_bottom = 0;
        const double job_right = draw_job_block(d, job_bottom), loads_left = draw_loads_block(d, loads_bottom);
        if (analysed)
          draw_member_ratios(d), draw_reactions(d, true), draw_load_case_list(d),
              draw_reaction_legend(d, true, job_right, loads_left, std::min(job_bottom, loads_bottom));
      }
      break;
  }
  fabrication.draw_tick_scale(dc, t);
  fabrication.draw_title_line(dc, t);
  fabrication.draw_status_line(dc, t);
  if (analysed) draw_header(d);
}

// Red: a support failure, or a member above 100 % in the case shown (in the summary: in any).
void truss_linedwg::draw_members(const frame& d, bool any_case) const {
  const bool supports_failed = engineer_code(string_list_get(d.t.engineer_records, d.f)).rfind('S', 0) == 0;
  for (int i = 1; i <= d.t.element_count; ++i) {
    const bool failed = supports_failed || (d.analysed && (any_case ? d.max_ratio(i) : d.ratio(i, d.c)) > 100);
    d.dc.SelectPen(failed ? kRed : gui::clWhite, gui::TPenStyle::psSolid, 1);
    d.dc.MoveTo(whole(d.start(i)).X, whole(d.start(i)).Y);
    d.dc.LineTo(whole(d.end(i)).X, whole(d.end(i)).Y);
  }
}

void truss_linedwg::draw_supports(const frame& d) const {
  for (int s = 0; s < d.t.bearing_members.count(); ++s) {
    const member_table::member b = d.t.bearing_members.get_member(s);
    if (b.name1 == "FFR") draw_support_symbol_ffr(d.dc, b.start, 75);
    if (b.name1 == "FRR") draw_support_symbol_frr(d.dc, b.start, 75);
    if (b.name1 == "RFR") draw_support_symbol_rfr(d.dc, b.start, 75);
  }
}

void truss_linedwg::draw_header(const frame& d) const {
  const int h60 = d.h(60);
  d.h(125);
  draw_text_at(d.dc, "Design Code = " + truss_views::shown_word(string_list_get(d.t.load_records, d.f), 0),
               d.right - h60, d.top - h60 / 2.0, "TR");
  if (diagram < 1) return;
  draw_text_at(d.dc, "Maximum for this Load Case = " + d.percent(std::min(d.case_maximum(d.c), 500.0)), d.right - h60,
               d.bottom + h60, "BR");
  draw_text_at(d.dc, "Load Case " + std::to_string(d.c + 1) + " (" + string_list_get(d.t.case_names, d.c + 1) + ")",
               d.left + h60, d.bottom + h60, "BL");
}

void truss_linedwg::draw_node_numbers(const frame& d) const {
  const int h8 = d.h(80);
  for (int n = 1; n <= d.t.node_count; ++n)
    draw_text_at(d.dc, std::to_string(n), d.at(n).x, d.at(n).y + h8 / 2.0, "TC");
}

void truss_linedwg::draw_member_numbers(const frame& d) const {
  const int h8 = d.h(80);
  for (int i = 1; i <= d.t.element_count; ++i) {
    if (!(d.length(i) > 2 * h8)) continue;
    const truss_point m = mid_point_2d(d.start(i), d.end(i));
    draw_text_at(d.dc, std::to_string(i), m.x, m.y + h8 / 2.0, "TC");
  }
}

void truss_linedwg::draw_reactions(const frame& d, bool envelope) const {
  const int h8 = d.h(80);
  for (int n = 1; n <= d.t.node_count; ++n) {
    if (static_cast<int>(d.node(n, 0).at(21)) == 111) continue;
    double down = d.node(n, d.c).at(15), up = d.node(n, d.c).at(16);
    if (envelope) {
      down = up = 0;
      for (int k = 0; k < d.t.load_case_count; ++k)
        down = std::min(down, d.node(n, k).at(15)), up = std::max(up, d.node(n, k).at(16));
    }
    draw_text_at(d.dc, force_to_text(d.mode(), down), d.at(n).x, d.at(n).y - h8, "TC");
    draw_text_at(d.dc, force_to_text(d.mode(), up), d.at(n).x, d.at(n).y - 2.0 * h8, "TC");
  }
}

// The legend starts below the row of the status and the design code, which run towards the middle;
// where its widest line does not fit between the blocks beside it, it starts below them.
void truss_linedwg::draw_legend(const frame& d, const std::vector<std::string>& lines, double from, double to,
                                double below) const {
  const int h60 = d.h(60), header = d.h(125), h10 = d.h(100);
  if (!(to > from)) from = d.left, to = d.right;
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, d.dc.GetTextExtent(line + "  ").cx);
  double y = d.top - h60 / 2.0 - header - h10 / 4.0;
  double x = (from + to) / 2.0;
  if (widest > to - from) x = (d.left + d.right) / 2.0, y = std::min(y, below - h10 / 4.0);
  for (const std::string& line : lines) {
    draw_text_at(d.dc, line, x, y, "TC");
    y -= h10;
  }
}

void truss_linedwg::draw_reaction_legend(const frame& d, bool envelope, double from, double to, double below) const {
  draw_legend(
      d,
      {std::string("Reactions shown are ") + (envelope ? "the maximum of all load cases" : "for this load case only"),
       d.metric ? "All force values are shown in kN" : "All force values are shown in kip",
       "A negative value is load downwards", "A positive value is load upwards"},
      from, to, below);
}

void truss_linedwg::draw_member_ratios(const frame& d) const {
  const int h8 = d.h(80);
  const int width = d.dc.GetTextExtent("100%").cx;
  for (int i = 1; i <= d.t.element_count; ++i) {
    if (!(d.length(i) > width)) continue;
    const truss_point m = mid_point_2d(d.start(i), d.end(i));
    draw_text_at(d.dc, d.percent(d.max_ratio(i)), m.x, m.y + h8 / 2.0, "TC");
  }
}

// Each column is as wide as its longest caption and the widest percentage after it, so that no
// percentage runs into the next column's captions: as many columns as fit side by side (at most
// four, spread over the width), the other cases in more rows.
void truss_linedwg::draw_load_case_list(const frame& d) const {
  const int h8 = d.h(80);
  const int cases = d.t.load_case_count;
  if (cases <= 0) return;
  const auto caption = [&d](int n) {
    return "Load Case " + std::to_string(n + 1) + " (" + string_list_get(d.t.case_names, n + 1) + ")";
  };
  const int gap = d.dc.GetTextExtent("  ").cx, hr = d.dc.GetTextExtent("Load Case").cy;
  int caption_width = 0, percent_width = d.dc.GetTextExtent("100%").cx;
  for (int n = 0; n < cases; ++n) {
    caption_width = std::max(caption_width, d.dc.GetTextExtent(caption(n)).cx);
    percent_width = std::max(percent_width, d.dc.GetTextExtent(d.percent(d.case_maximum(n))).cx);
  }
  const int column_width = caption_width + gap + percent_width, pitch = column_width + 2 * gap;
  const double room = d.right - d.left - 2.0 * h8;
  const int columns = std::clamp(static_cast<int>(room / std::max(pitch, 1)), 1, 4);
  const int rows = (cases + columns - 1) / columns;
  const double step = columns > 1 ? std::max<double>(pitch, (room - column_width) / (columns - 1)) : 0;
  for (int n = 0; n < cases; ++n) {
    const int column = n / rows, r = n % rows;
    const double x = d.left + h8 + column * step;
    const double first = d.bottom + (rows + (column == 0 ? 2.0 : 2.5)) * hr;
    const double y = first - r * hr;
    draw_text_at(d.dc, caption(n), x, y, "TL");
    draw_text_at(d.dc, d.percent(d.case_maximum(n)), x + caption_width + gap, y, "TL");
  }
  // Above the list: the member, the load case and the check the status's percentage is.
  const std::string governing = truss_engineering::governing_check(d.t);
  if (!governing.empty())
    draw_text_at(d.dc, "Governed by " + governing, d.left + h8, d.bottom + (rows + 3.5) * hr, "TL");
}

double truss_linedwg::draw_job_block(const frame& d, double& bottom) const {
  const int h8 = d.h(80);
  const truss_globals& t = d.t;
  std::string wind = d.metric ? t.wind_class : wind_text_to_imperial(t.wind_class, d.mode());
  if (!wind.empty() && wind[0] == 'W') wind = wind.substr(1) + (d.metric ? "m/s" : "mph");
  const std::string unit = d.metric ? "mm" : "in";
  // The top chord is held by its battens, the bottom chord by its ceiling: the restraint spacings
  // of the batten and the load records.
  const std::string rows[][2] = {
      {"System Name:", t.system_name},
      {"Roof Type:", t.roof_type},
      {"Design Wind Speed:", wind},
      {"Truss Spacing:", length_to_text(d.mode(), t.spacing, 0) + unit},
      {"Top Chord Restraints:", shown_number(truss_views::shown_word(string_list_get(t.batten_records, d.f), 7),
                                             [&](double v) { return length_to_text(d.mode(), v, 0); }) +
                                    unit},
      {"Bottom Chord Restraints:", shown_number(truss_views::shown_word(string_list_get(t.load_records, d.f), 7),
                                                [&](double v) { return length_to_text(d.mode(), v, 0); }) +
                                       unit}};
  // The values end where "Bottom Chord Restraint: " and the system name would, or further right
  // where a label and its value would meet.
  const double x = d.left + h8;
  double values = x + d.dc.GetTextExtent("Bottom Chord Restraint: " + t.system_name).cx;
  for (const auto& r : rows) values = std::max(values, x + d.dc.GetTextExtent(r[0] + "  " + r[1]).cx);
  double y = d.top - 2.5 * h8;
  for (const auto& r : rows) {
    draw_text_at(d.dc, r[0], x, y, "TL");
    draw_text_at(d.dc, r[1], values, y, "TR");
    y -= d.dc.GetTextExtent(r[0]).cy;
  }
  bottom = y;
  return values;
}

double truss_linedwg::draw_loads_block(const frame& d, double& bottom) const {
  const int h8 = d.h(80);
  const std::string& loads = string_list_get(d.t.load_records, d.f);
  const std::string unit = d.metric ? "kpa" : "psf";
  const auto load = [&](int word) {
    return shown_number(truss_views::shown_word(loads, word), [&](double v) { return pressure_to_text(d.mode(), v); }) +
           unit;
  };
  const std::string rows[][2] = {{"Top Chord Live Load:", load(2)},
                                 {"Top Chord Dead Load:", load(4)},
                                 {"Bottom Chord Live Load:", load(3)},
                                 {"Bottom Chord Dead Load:", load(6)},
                                 {"Bottom Chord Services Load:", load(12)},
                                 {"Top Chord Snow Load:", pressure_to_text(d.mode(), d.t.snow_load) + unit}};
  const double x = d.right - h8 - d.dc.GetTextExtent("Bottom Chord Services Load:  0.00001kpa").cx;
  double y = d.top - 2.5 * h8;
  for (const auto& r : rows) {
    draw_text_at(d.dc, r[0], x, y, "TL");
    draw_text_at(d.dc, r[1], d.right - h8, y, "TR");
    y -= d.dc.GetTextExtent(r[0]).cy;
  }
  // What fails a truss besides its members' strength, so that the status's percentage is among
  // the ratios shown.
  if (d.analysed) {
    // Shown as the status shows them: 500 % is the most either reads.
    const std::string checks[][2] = {{"Deflection Ratio:", d.percent(std::min(d.t.deflection_ratio, 500.0))},
                                     {"Joint Failure Ratio:", d.percent(std::min(d.t.joint_ratio, 500.0))}};
    for (const auto& r : checks) {
      draw_text_at(d.dc, r[0], x, y, "TL");
      draw_text_at(d.dc, r[1], d.right - h8, y, "TR");
      y -= d.dc.GetTextExtent(r[0]).cy;
    }
  }
  bottom = y;
  return x;
}

void truss_linedwg::draw_deflected_shape(const frame& d) const {
  const int h8 = d.h(80);
  const auto moved = [&](int n) {
    const std::vector<double>& r = d.node(n, d.c);
    return truss_point{d.at(n).x + 30 * r.at(6), d.at(n).y + 30 * r.at(7)};
  };
  for (int i = 1; i <= d.t.element_count; ++i) {
    const int ends[] = {std::abs(static_cast<int>(d.member(i, 0).at(1))),
                        std::abs(static_cast<int>(d.member(i, 0).at(2)))};
    d.dc.MoveTo(whole(moved(ends[0])).X, whole(moved(ends[0])).Y);
    d.dc.LineTo(whole(moved(ends[1])).X, whole(moved(ends[1])).Y);
    for (int n : ends) {
      const std::vector<double>& r = d.node(n, d.c);
      const double shift = std::hypot(r.at(6), r.at(7));
      if (!(shift > 3) || d.node(n, 0).at(12) >= 3) continue;
      draw_text_at(d.dc, length_to_text(d.mode(), shift, 2), moved(n).x, moved(n).y + h8 / 2.0, "TC");
    }
  }
}

void truss_linedwg::draw_deflection_legend(const frame& d) const {
  std::vector<std::string> lines;
  if (d.c >= 3) lines.push_back("Non Serviceability Load Combination");
  lines.push_back(d.metric ? "All values shown are in millimetres" : "All values shown are in inches");
  lines.push_back(d.metric ? "Only values over 3mm are shown" : "Only values over 0.1\" are shown");
  lines.push_back("Deflection Scaled 30x");
  draw_legend(d, lines);
}

void truss_linedwg::draw_bending_shapes(const frame& d) const {
  for (int i = 1; i <= d.t.element_count; ++i) {
    const std::vector<double>& r = d.member(i, d.c);
    const double across = d.across(i);
    const truss_point s = d.start(i), e = d.end(i), m = mid_point_2d(s, e);
    const truss_point ps = polar_point(s, across, 0.003 * r.at(13)), pm = polar_point(m, across, 0.003 * r.at(15)),
                      pe = polar_point(e, across, 0.003 * r.at(14));
    d.dc.SelectPen(kDarkBlue);
    d.dc.SelectBrush(kDarkBlue);
    const gui::TPoint shape[] = {whole(s), whole(ps), whole(pm), whole(pe), whole(e)};
    d.dc.Polygon(shape);
    d.dc.SelectPen(kBlue);
    const gui::TPoint line[] = {whole(ps), whole(pm), whole(pe)};
    d.dc.Polyline(line);
  }
}

// The station of strictly the largest moment is labelled, when above 20 N m.
void truss_linedwg::draw_bending_values(const frame& d) const {
  const int h8 = d.h(80);
  for (int i = 1; i <= d.t.element_count; ++i) {
    if (!(d.length(i) > 300)) continue;
    const std::vector<double>& r = d.member(i, d.c);
    const double moments[] = {r.at(13) / 1000, r.at(15) / 1000, r.at(14) / 1000};
    int largest = -1;
    for (int k = 0; k < 3; ++k) {
      bool strictly = true;
      for (int j = 0; j < 3; ++j)
        if (j != k && !(std::fabs(moments[k]) > std::fabs(moments[j]))) strictly = false;
      if (strictly) largest = k;
    }
    if (largest < 0 || !(std::fabs(moments[largest]) > 20)) continue;
    const truss_point s = d.start(i), e = d.end(i), stations[] = {s, mid_point_2d(s, e), e};
    const truss_point p = polar_point(stations[largest], d.across(i), 3 * moments[largest]);
    const double value = d.metric ? moments[largest] : moments[largest] * 1000 * 0.00073746313;
    draw_text_at(d.dc, format_real(value, 2, 1), p.x, p.y + (value > 0 ? -1.25 : 1.25) * h8, "TC");
  }
}

void truss_linedwg::draw_shear_shapes(const frame& d) const {
  const int h8 = d.h(80);
  for (int i = 1; i <= d.t.element_count; ++i) {
    const std::vector<double>& r = d.member(i, d.c);
    const truss_point s = d.start(i), e = d.end(i);
    const truss_point ps = polar_point(s, d.across(i), 0.3 * r.at(16)),
                      pe = polar_point(e, d.across(i), 0.3 * r.at(17));
    d.dc.SelectPen(kDarkBlue);
    d.dc.SelectBrush(kDarkBlue);
    const gui::TPoint shape[] = {whole(s), whole(ps), whole(pe), whole(e)};
    d.dc.Polygon(shape);
    if (std::fabs(r.at(16)) > 500)
      draw_text_at(d.dc, force_to_text(d.mode(), std::fabs(r.at(16))), ps.x, ps.y + (r.at(16) > 0 ? h8 : 0), "TC");
    if (std::fabs(r.at(17)) > 500)
      draw_text_at(d.dc, force_to_text(d.mode(), std::fabs(r.at(17))), pe.x, pe.y + (r.at(17) > 0 ? 0 : h8), "TC");
  }
}

void truss_linedwg::draw_axial_values(const frame& d) const {
  const int h8 = d.h(80);
  for (int i = 1; i <= d.t.element_count; ++i) {
    if (!(d.length(i) > 2 * h8)) continue;
    const truss_point m = mid_point_2d(d.start(i), d.end(i));
    draw_text_at(d.dc, force_to_text(d.mode(), d.member(i, d.c).at(12)), m.x, m.y + h8 / 2.0, "TC");
  }
}

// A spread load as hatching between the member and its copy moved 300 times the load: the
// vertical load straight up, the horizontal one sideways.
void truss_linedwg::draw_distributed_loads(const frame& d) const {
  for (int i = 1; i <= d.t.element_count; ++i) {
    const std::vector<double>& r = d.member(i, d.c);
    const truss_point s = d.start(i), e = d.end(i);
    const int lines = static_cast<int>(std::ceil(d.length(i) / 35)) + 1;
    const double sideways = d.member(i, 0).at(1) > 0 ? std::numbers::pi : 0;
    const std::pair<double, double> loads[] = {{std::numbers::pi / 2, r.at(11)}, {sideways, r.at(10)}};
    for (const auto& [direction, load] : loads) {
      if (load == 0) continue;
      for (int k = 0; k < lines; ++k) {
        const double share = lines > 1 ? static_cast<double>(k) / (lines - 1) : 0;
        const truss_point p{s.x + (e.x - s.x) * share, s.y + (e.y - s.y) * share};
        const truss_point q = polar_point(p, direction, 300 * load);
        d.dc.MoveTo(whole(p).X, whole(p).Y);
        d.dc.LineTo(whole(q).X, whole(q).Y);
      }
    }
  }
}

void truss_linedwg::draw_nodal_loads(const frame& d) const {
  const int h8 = d.h(80);
  d.dc.SelectPen(kArrow);
  for (int n = 1; n <= d.t.node_count; ++n) {
    const double force = d.node(n, d.c).at(4);
    if (force == 0) continue;
    const truss_point p = d.at(n), top{p.x, p.y + std::fabs(force) / 2};
    d.dc.MoveTo(whole(p).X, whole(p).Y);
    d.dc.LineTo(whole(top).X, whole(top).Y);
    for (double degrees : {100.0, 80.0}) {
      const truss_point head = polar_point(p, degrees * std::numbers::pi / 180, 150);
      d.dc.MoveTo(whole(p).X, whole(p).Y);
      d.dc.LineTo(whole(head).X, whole(head).Y);
    }
    draw_text_at(d.dc, force_to_text(d.mode(), force), top.x, top.y + h8 / 2.0, "TC");
  }
}
