// The truss sheets and the printed page helpers.
#include "truss_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "truss/drawing/truss_fabrication.h"
#include "truss/engineering/shown_number.h"
#include "truss/model/truss_geometry.h"
#include "truss/support/material_records.h"
#include "truss/support/support_routines.h"

namespace {

constexpr double kSheetPi = std::numbers::pi;
const gui::TColor kSheetGrey = gui::RGB(192, 192, 192);

double sheet_radians(double degrees) { return degrees * kSheetPi / 180; }
gui::TPoint sheet_point(truss_point p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }
// Field n of a member's material or a joint's fixing record as the page prints it, read whole; a
// placeholder ("x") or a field the record leaves out is 0, one that is no number is refused.
double number_field(const std::string& record, int n) {
  return field_or_unset(record, n, "the record " + truss_views::shown_word(record, 0), "a number");
}

// The number of one of the program's own member marks ("B12": 12, the digits after its letter),
// by a whole-number rule on the digits it wrote; false for a mark that holds other characters
// there (one edited by hand), which the page shows as it stands with a question mark.
bool mark_number(const std::string& digits, long& out) {
  if (digits.empty() || digits.size() > 9) return false;
  out = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}
std::string trimmed(const std::string& text) {
  const std::size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
}

// The five member tables in drawing order; the webs are group 3.
std::array<const member_table*, 5> member_groups(const truss_globals& t) {
  return {&t.bottom_chord_members, &t.top_chord_members, &t.horizontal_chord_members, &t.web_members, &t.rail_members};
}

}  // namespace

void truss_print::print_sheets(truss_globals& t, print_surface& surface, const std::vector<int>& trusses) {
  sheet_number = 1;
  sheet_count = static_cast<int>(trusses.size());
  for (int i : trusses) {
    builder.build_truss(t, i);
    cutting.build_cutting_list(t);
    if (!surface.start_page()) continue;
    gui::TDeviceContext dc(surface.canvas(), std::max(1, surface.pixels_per_inch()), true);
    set_up_page(t, dc);
    draw_sheet_frame(t, dc);
    draw_members(t, dc);
    draw_supports(dc, t.bearing_members);
    build_member_list(t, dc);
    draw_member_list(t, dc);
    draw_dimensions(t, dc);
    draw_joints(t, dc);
    print_mark_and_status(t, dc);
    draw_pitches(t, dc);
    print_fastener_note(t, dc);
    draw_parts_list(t, dc);
    print_heel_marks(t, dc);
    draw_fixing_points(t, dc);
    surface.end_page();
    ++sheet_number;
  }
}

// ---- Page helpers ----

void truss_print::set_up_page(truss_globals& t, gui::TDeviceContext& dc) {
  cad.set_truss_extents(t);
  const int across = std::max(1, dc.GetDeviceCaps(gui::TDeviceCap::HorzRes));
  const int down = std::max(1, dc.GetDeviceCaps(gui::TDeviceCap::VertRes));
  const double margin = t.drawing_unit_factor == 1.0 ? 1500 : 1800;
  const double w = cad.width, h = cad.height;
  dc.SetMapMode(gui::TMapMode::Isotropic);
  dc.SetWindowExt(static_cast<int>(w + margin), -static_cast<int>(h + margin));
  dc.SetViewportExt(across, down);
  page_scale = std::max((w + margin) / across, (h + margin) / down);
  const int x0 = static_cast<int>((w / 2 - (t.heel_left.x - cad.left_x)) / page_scale);
  const int y0 = static_cast<int>((h / 2 - 600) / page_scale);
  dc.SetViewportOrg(across / 2 - x0, down / 2 + y0);
  font_scale = dc.GetDeviceCaps(gui::TDeviceCap::LogPixelsY) * page_scale / 600;
  dc.SetBkMode(gui::TBkMode::Transparent);
  dc.SetTextColor(gui::clBlack);
}

void truss_print::set_font(gui::TDeviceContext& dc, int size, double angle) {
  font_size_ = size, font_angle_ = angle;
  dc.SelectFont("Arial", -static_cast<int>(size * font_scale), 0, static_cast<int>(angle * 10));
}

gui::TSize truss_print::set_font_and_measure(gui::TDeviceContext& dc, int size, const std::string& text) {
  set_font(dc, size, 0);
  const gui::TSize e = dc.GetTextExtent(text);
  text_extent = {std::abs(e.cx), std::abs(e.cy)};
  return text_extent;
}

// The text turned with the font: the device context keeps the code's point of the text's own cell
// on (x, y).
void truss_print::print_text(gui::TDeviceContext& dc, const std::string& text, double x, double y,
                             const std::string& code) {
  const bool right = code == "R" || code == "BR" || code == "TR";
  const bool centre = code == "TC" || code == "C" || code == "BC";
  const bool top = code == "TR" || code == "TL" || code == "TC";
  dc.SetTextColor(gui::clBlack);
  dc.SetBkMode(gui::TBkMode::Transparent);
  dc.SetTextAlign((right    ? gui::TA_RIGHT
                   : centre ? gui::TA_CENTER
                            : gui::TA_LEFT) |
                  (top ? gui::TA_TOP : gui::TA_BOTTOM));
  dc.TextOut(static_cast<int>(x), static_cast<int>(y), text);
}

void truss_print::draw_sheet_frame(const truss_globals& t, gui::TDeviceContext& dc) {
  dc.SelectPen(gui::clBlack, gui::TPenStyle::psInsideFrame, static_cast<int>(4 * font_scale));
  dc.SelectNullBrush();
  const gui::TRect clip = dc.GetClipBox();
  drawing_area = {std::min(clip.Left, clip.Right), std::max(clip.Top, clip.Bottom), std::max(clip.Left, clip.Right),
                  std::min(clip.Top, clip.Bottom)};
  area& a = drawing_area;
  dc.Rectangle(a.left, a.top, a.right, a.bottom);
  const int h = set_font_and_measure(dc, 90, "TEST").cy;
  const int strip = a.bottom + static_cast<int>(1.5 * h);
  dc.MoveTo(a.right, strip);
  dc.LineTo(a.left, strip);
  // The title block: company, drawing, sheet and client one after another, the job at the right.
  std::string dwgname;
  get_sysvar_string("dwgname", dwgname);
  const std::string company = trimmed(truss_views::shown_word(t.job_details, 0));
  const int h0 = set_font_and_measure(dc, 90, company + "  ").cy;
  const int y = a.bottom + static_cast<int>(0.25 * h0);
  double x = a.left + static_cast<int>(0.5 * h0);
  for (const std::string& text :
       {company, "Dwg " + dwgname,
        "Sheet " + format_integer(sheet_number, 2, 0) + " of " + format_integer(sheet_count, 2, 0),
        "Client " + trimmed(truss_views::shown_word(t.job_details, 1))}) {
    print_text(dc, text, x, y, "BL");
    x += set_font_and_measure(dc, 90, text + "  ").cx;
  }
  print_text(dc, "J/No. " + trimmed(truss_views::shown_word(t.job_details, 2)), a.right - static_cast<int>(0.5 * h0), y,
             "BR");
  a.bottom = strip;
  dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, 0);
}

void truss_print::draw_supports(gui::TDeviceContext& dc, const member_table& supports) const {
  dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, 0);
  dc.SelectBrush(kSheetGrey);
  for (int i = 0; i < supports.count(); ++i) {
    const member_table::member s = supports.get_member(i);
    std::vector<gui::TPoint> polygon;
    for (const truss_point& p : support_symbol_corners(s.name1, s.start, 70)) polygon.push_back(sheet_point(p));
    if (!polygon.empty()) dc.Polygon(polygon);
  }
  dc.SelectNullBrush();
}

void truss_print::plumb_point(truss_point p, truss_point q, truss_point& r) {
  const truss_point t = polar_point(p, sheet_radians(270), 100);
  intersect_lines(p, t, r, q, r);
}

// ---- The sheet ----

void truss_print::draw_members(const truss_globals& t, gui::TDeviceContext& dc) {
  // The inset is the first word of geometry field 19 ("50 20").
  const double web_inset = field_or_unset(truss_views::shown_word(t.geometry_record, 19), 0,
                                          "the geometry record of truss " + t.truss_label, "the web inset (field 19)");
  const auto groups = member_groups(t);
  for (int g = 0; g < 5; ++g) {
    const member_table& members = *groups[g];
    const double inset = g == 3 ? web_inset : 0;
    for (int i = 0; i < members.count(); ++i) {
      const member_table::member m = members.get_member(i);
      const double a = line_angle(m.start, m.end);
      const double depth = material_number(m.name1, 1, "depth");
      truss_point s = m.start, e = m.end, pa = polar_point(s, a + kSheetPi / 2, depth),
                  pb = polar_point(e, a + kSheetPi / 2, depth);
      if (m.flag1 == 1) plumb_point(s, pb, pa);
      if (m.flag2 == 1) plumb_point(e, pa, pb);
      const gui::TPoint outline[] = {sheet_point(s), sheet_point(e), sheet_point(pb), sheet_point(pa), sheet_point(s)};
      dc.Polyline(outline);
      if (truss_views::shown_word(m.name1, 17) != "D") continue;
      s = polar_point(s, a, inset), pa = polar_point(pa, a, inset);
      e = polar_point(e, a + kSheetPi, inset), pb = polar_point(pb, a + kSheetPi, inset);
      dc.SelectBrush(kSheetGrey);
      const gui::TPoint fill[] = {sheet_point(s), sheet_point(e), sheet_point(pb), sheet_point(pa)};
      dc.Polygon(fill);
      dc.SelectNullBrush();
    }
  }
}

void truss_print::tally(const std::string& line) {
  const auto at = std::find(member_lines.begin(), member_lines.end(), line);
  if (at != member_lines.end()) {
    counts_[static_cast<std::size_t>(at - member_lines.begin())] += 1;
    return;
  }
  member_lines.push_back(line);
  counts_.push_back(1);
}

void truss_print::build_member_list(const truss_globals& t, gui::TDeviceContext& dc) {
  total_weight = list_width = length_width = 0;
  member_lines.clear();
  counts_.clear();
  const auto groups = member_groups(t);
  for (int g = 0; g < 5; ++g) label_members(t, dc, *groups[g]);
  for (std::size_t k = 0; k < member_lines.size(); ++k) member_lines[k] += " " + format_real(counts_[k], 2, 0);
  std::sort(member_lines.begin(), member_lines.end());
}

void truss_print::label_members(const truss_globals& t, gui::TDeviceContext& dc, const member_table& members) {
  for (int i = 0; i < members.count(); ++i) {
    const member_table::member m = members.get_member(i);
    const std::string full = truss_views::shown_word(m.name1, 18), mark = text_past_dash(full);
    const double a = line_angle(m.start, m.end);
    if (distance_2d(m.start, m.end) >= 199) {
      const double turned = normalise_direction_degrees(a);
      auto label_point = [&](const std::string& text, double first) {
        set_font(dc, 60, 0);
        const gui::TSize e = dc.GetTextExtent(text);
        const double w = std::abs(e.cx), h = std::abs(e.cy);
        truss_point p = polar_point(mid_point_2d(m.start, m.end), a - kSheetPi / 2, 0.54 * h + first);
        p = polar_point(p, sheet_radians(turned + 90), 0.45 * h);
        p = polar_point(p, sheet_radians(turned - 180), 0.5 * w);
        set_font(dc, 60, turned);
        print_text(dc, text, p.x, p.y, "TL");
      };
      label_point(mark, 0);
      if (truss_views::shown_word(m.name1, 17) == "D" && !mark.empty()) {
        long number = 0;
        const std::string twin = mark_number(mark.substr(1), number)
                                     ? mark.substr(0, 1) + format_real(static_cast<double>(number + 1), 2, 0)
                                     : mark + "?";
        // The twin lies the member's depth further across, on the other side of the first move.
        label_point(twin, -(0.54 * 2 * std::abs(dc.GetTextExtent(twin).cy)) - number_field(m.name1, 1));
      }
    }
    add_member_line(t, dc, members, i);
  }
}

void truss_print::add_member_line(const truss_globals& t, gui::TDeviceContext& dc, const member_table& members, int i) {
  const member_table::member m = members.get_member(i);
  const std::string k = truss_views::shown_word(m.name1, 18);
  const std::string key = (k.size() > 7 ? k.substr(7, 1) : std::string()) + k;
  const double length = evaluate_member(members, i);
  const std::string length_text = metric_to_unit_text(length, t.lunits, t.luprec);
  set_font(dc, 60, 0);
  auto width = [&](const std::string& text) { return static_cast<double>(std::abs(dc.GetTextExtent(text).cx)); };
  length_width = std::max(length_width, width(length_text + "WW"));
  total_weight += number_field(m.name1, 6) * length * 0.001;
  const std::string section = truss_views::shown_word(m.name1, 2);
  list_width = std::max(list_width, width(key + " \"" + section + "\" " + length_text + "WWW"));
  tally(key + " \"" + section + "\" " + format_real(length, 2, 0));
  if (truss_views::shown_word(m.name1, 17) != "D") return;
  // The twin is the record's second member: its own name (field 8) and mass (field 11).
  total_weight += number_field(m.name1, 11) * length * 0.001;
  const std::size_t dash = k.find('-');
  if (dash == std::string::npos || dash + 1 >= k.size()) return;
  const std::string letter = k.substr(dash + 1, 1);
  long number = 0;
  const bool marked = mark_number(k.substr(dash + 2), number);
  const std::string n = format_real(static_cast<double>(number + 1), 2, 0);
  const std::string twin = marked ? pad_with_zeros(n, 6) + "-" + letter + n : k + "?";
  tally((k.size() > 7 ? k.substr(7, 1) : std::string()) + twin + " \"" + truss_views::shown_word(m.name1, 8) + "\" " +
        format_real(length, 2, 0));
}

void truss_print::draw_member_list(const truss_globals& t, gui::TDeviceContext& dc) {
  set_font(dc, 60, 0);
  const double h = std::abs(dc.GetTextExtent("A").cy), w9 = std::abs(dc.GetTextExtent("W999  ").cx);
  const double n = static_cast<double>(member_lines.size());
  const double right = drawing_area.right, bottom = drawing_area.bottom, left = right - list_width;
  const double top = bottom + (n + 2.5) * h;
  dc.Rectangle(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
  print_text(dc, "Truss Members", (left + right) / 2, top - h, "C");
  const double c1 = left + 0.5 * h, c2 = c1 + w9, c4 = right - 0.5 * h, c3 = c4 - length_width;
  double y = top - 2 * h;
  for (const std::string& line : member_lines) {
    print_text(dc, text_past_dash(truss_views::shown_word(line, 0)), c1, y, "L");
    print_text(dc, truss_views::shown_word(line, 1), c2, y, "L");
    print_text(dc, truss_views::shown_word(line, 3), c3, y, "R");
    print_text(dc, format_length_text(truss_views::shown_word(line, 2), t.lunits, t.luprec), c4, y, "R");
    y -= h;
  }
  const std::string weight = t.lunits == 2 ? "Weight  " + format_real(total_weight, 2, 2) + "(kg)"
                                           : "Weight  " + format_real(total_weight / 0.4535924, 2, 2) + "(lbs)";
  print_text(dc, weight, c4, y, "R");
}

void truss_print::draw_dimensions(const truss_globals& t, gui::TDeviceContext& dc) {
  const bool extra = truss_views::shown_word(t.geometry_record, 33).substr(0, 1) == "1";
  for (int set = 0; set < 5; ++set) {
    if (set == 4 && !extra) break;
    const member_table& points = t.dimension_tables[static_cast<std::size_t>(set)];
    for (int i = 0; i < points.node_count(); ++i) {
      truss_point p;
      std::string label;
      points.get_node(i, p, label);
      const std::string length = format_length_text(label, t.lunits, t.luprec);
      const bool upright = set == 0 || set == 1 || set == 4;
      const std::string text = set == 1 || set == 3 ? "---" + length : length + (set == 4 ? "b---" : "---");
      const double h = set_font_and_measure(dc, 70, text).cy;
      set_font(dc, 70, upright ? 90 : 0);
      const std::string code = set == 1 || set == 3 ? "TL" : "TR";
      if (upright)
        print_text(dc, text, p.x - h / 2, p.y, code);
      else
        print_text(dc, text, p.x, p.y + h / 2, code);
    }
  }
}

void truss_print::draw_joints(const truss_globals& t, gui::TDeviceContext& dc) {
  for (int j = 0; j < t.joint_nodes.node_count(); ++j) {
    truss_point c;
    std::string text;
    t.joint_nodes.get_node(j, c, text);
    const double r = number_field(text, 7);
    if (r <= 1.0) continue;
    const int ri = static_cast<int>(r);
    dc.SelectNullBrush();
    dc.Ellipse(static_cast<int>(c.x) - ri, static_cast<int>(c.y) + ri, static_cast<int>(c.x) + ri,
               static_cast<int>(c.y) - ri);
    if (trimmed(text).compare(0, 3, "BOX") == 0 || truss_views::shown_word(text, 5) == truss_views::shown_word(text, 9))
      continue;
    set_font(dc, 50, 0);
    const bool below = !text.empty() && text.back() == 'B';
    const truss_point at = polar_point(c, sheet_radians(below ? 270 : 90), fastener_count_distance);
    print_text(dc, format_real(number_field(text, 9), 2, 0), at.x, at.y, below ? "TC" : "C");
  }
}

void truss_print::print_mark_and_status(const truss_globals& t, gui::TDeviceContext& dc) {
  const std::string mark = "Mark As " + t.truss_label + " " + "Qty = " + format_real(t.quantity, 2, 0);
  const double h = set_font_and_measure(dc, 150, mark).cy;
  const double x = (drawing_area.left + drawing_area.right) / 2.0;
  print_text(dc, mark, x, drawing_area.bottom + 1.5 * h, "C");
  print_text(dc, "Engineering Status = " + t.status_text, x, drawing_area.bottom + static_cast<int>(h / 2), "C");
}

void truss_print::draw_pitch(const truss_globals& t, gui::TDeviceContext& dc, bool left_side) {
  const double p = left_side ? t.left_pitch : t.right_pitch;
  const double h = set_font_and_measure(dc, 60, "A").cy, u = 10 * h, tp = std::tan(sheet_radians(p));
  const truss_point p0{drawing_area.left + (left_side ? 2 : 15) * h, drawing_area.bottom + 2.5 * h};
  const truss_point p1{p0.x + u, p0.y};
  const truss_point p2 = left_side ? truss_point{p1.x, p1.y + u * tp} : truss_point{p0.x, p0.y + u * tp};
  const gui::TPoint triangle[] = {sheet_point(p0), sheet_point(p1), sheet_point(p2), sheet_point(p0)};
  dc.Polyline(triangle);
  const truss_point rise = left_side ? mid_point_2d(p1, p2) : mid_point_2d(p0, p2);
  set_font(dc, 60, 90);
  print_text(dc, format_real(tp * 1000, 2, 0), rise.x + (left_side ? 0.1 : -0.1) * h, rise.y, left_side ? "TC" : "C");
  const truss_point slope = left_side ? mid_point_2d(p0, p2) : mid_point_2d(p1, p2);
  set_font(dc, 60, left_side ? p : 360 - p);
  print_text(dc, format_real(1000 / std::cos(sheet_radians(p)), 2, 0), slope.x, slope.y, "C");
  set_font(dc, 60, 0);
  const truss_point run = mid_point_2d(p0, p1);
  print_text(dc, "1000", run.x, run.y - 0.1 * h, "TC");
  print_text(dc, "Pitch = " + format_real(p, 2, 3), run.x, run.y - 1.1 * h, "TC");
}

void truss_print::draw_pitches(const truss_globals& t, gui::TDeviceContext& dc) {
  if (t.lunits != 2 || t.truss_type >= 6) return;
  if (t.left_pitch >= 5) draw_pitch(t, dc, true);
  if (t.right_pitch >= 5) draw_pitch(t, dc, false);
}

void truss_print::print_fastener_note(const truss_globals& t, gui::TDeviceContext& dc) {
  const std::string minimum = truss_views::shown_word(t.shape_record, 16);
  // The shipped shapes hold a letter there ("M"): only a number above 1 asks for the note.
  double least = 0;
  if (!number_refusal(minimum, least).empty() || least <= 1.0) return;
  const double h = set_font_and_measure(dc, 60, "A").cy, x = (drawing_area.left + drawing_area.right) / 2.0;
  const double y1 = drawing_area.top - static_cast<int>(0.2 * h * font_scale);
  print_text(dc, "Minimum Fasteners Per Connection = " + minimum, x, y1, "TC");
  print_text(dc, "Unless Otherwise Marked", x, y1 - h, "TC");
}

void truss_print::draw_parts_list(const truss_globals& t, gui::TDeviceContext& dc) {
  if (t.part_rows.empty()) return;
  const double h = set_font_and_measure(dc, 60, "A").cy;
  const double right = drawing_area.right, top = drawing_area.top, left = right - list_width;
  const double bottom = top - (static_cast<double>(t.part_rows.size()) + 1.5) * h;
  dc.Rectangle(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
  print_text(dc, "Parts List", (left + right) / 2, top - h, "C");
  double y = top - 2 * h;
  for (const std::string& line : t.part_rows) {
    print_text(dc, truss_views::shown_word(line, 0), left + 0.5 * h, y, "L");
    print_text(dc, truss_views::shown_word(line, 1), right - 0.5 * h, y, "R");
    y -= h;
  }
}

void truss_print::print_heel_marks(const truss_globals& t, gui::TDeviceContext& dc) {
  set_font(dc, 60, 0);
  if (truss_views::shown_word(t.takeoff_record, 12) == "-1") {
    const truss_point p = polar_point(t.heel_left, kSheetPi, 25);
    print_text(dc, "BT", p.x, p.y, "BR");
  }
  if (truss_views::shown_word(t.takeoff_record, 13) == "-1") {
    const truss_point p = polar_point(t.heel_right, 0, 25);
    print_text(dc, "BT", p.x, p.y, "BL");
  }
}

void truss_print::draw_fixing_points(const truss_globals& t, gui::TDeviceContext& dc) {
  const std::string flags = truss_views::shown_word(t.geometry_record, 33);
  if (flags.size() < 2 || flags[1] != '1') return;
  dc.SelectNullBrush();
  for (int j = 0; j < t.joint_nodes.node_count(); ++j) {
    const int x = static_cast<int>(t.joint_nodes.x1[static_cast<std::size_t>(j)]);
    const int y = static_cast<int>(t.joint_nodes.y1[static_cast<std::size_t>(j)]);
    dc.Ellipse(x - 5, y + 5, x + 5, y - 5);
  }
}
