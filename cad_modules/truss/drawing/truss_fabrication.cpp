#include "truss_fabrication.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "common/views/view_helpers.h"
#include "truss/drawing/truss_cad.h"
#include "truss/model/truss_text_output.h"
#include "truss/support/material_records.h"
#include "truss/support/support_routines.h"

namespace {

constexpr double kPi = std::numbers::pi, kDegree = kPi / 180;
const gui::TColor kGreen = gui::RGB(0, 255, 0), kDarkGrey = gui::RGB(50, 50, 50), kRed = gui::RGB(255, 0, 0),
                  kYellow = gui::RGB(255, 255, 0);

gui::TPoint whole(truss_point p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

// Where the vertical through p meets the line e-f; e stays where the two are parallel (the plumb
// cut at the end of a vertical member).
truss_point plumb(truss_point p, truss_point e, truss_point f) {
  if (std::abs(f.x - e.x) < 1e-12) return e;
  return {p.x, e.y + (p.x - e.x) * (f.y - e.y) / (f.x - e.x)};
}

gui::TColor colour_of(const std::string& code) {
  const std::uint32_t c = colour_index_to_rgb(code);
  return gui::RGB(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff), static_cast<int>((c >> 16) & 0xff));
}

// The status and weight lines' colour.
gui::TColor status_colour(const truss_globals& t) { return failing_status(t.status_text) ? kRed : gui::clWhite; }

void filled_symbol(gui::TDeviceContext& dc, const std::vector<truss_point>& corners) {
  dc.SelectPen(kGreen, gui::TPenStyle::psSolid, 1);
  dc.SelectBrush(kGreen);
  std::vector<gui::TPoint> p;
  for (const truss_point& c : corners) p.push_back(whole(c));
  dc.Polygon(p);
}

truss_point at_degrees(truss_point p, double degrees, double e) { return polar_point(p, degrees * kDegree, e); }

}  // namespace

std::vector<truss_point> support_symbol_corners(const std::string& code, truss_point p, double e) {
  if (code == "FFR")
    return {p, at_degrees(p, 240, e), at_degrees(p, 300, e), p, at_degrees(p, 30, e), at_degrees(p, 330, e)};
  if (code == "FRR") return {p, at_degrees(p, 30, e), at_degrees(p, 330, e), p};
  if (code == "RFR") return {p, at_degrees(p, 240, e), at_degrees(p, 300, e), p};
  return {};
}

void draw_support_symbol_ffr(gui::TDeviceContext& dc, truss_point p, int e) {
  filled_symbol(dc, support_symbol_corners("FFR", p, e));
}

void draw_support_symbol_frr(gui::TDeviceContext& dc, truss_point p, int e) {
  filled_symbol(dc, support_symbol_corners("FRR", p, e));
}

void draw_support_symbol_rfr(gui::TDeviceContext& dc, truss_point p, int e) {
  filled_symbol(dc, support_symbol_corners("RFR", p, e));
}

void truss_fabrication::select_pixel_font(gui::TDeviceContext& dc, int pixels, int escapement) const {
  dc.SelectFont("Arial", -static_cast<int>(pixels * scale), 0, escapement);
}

void truss_fabrication::measure_text(gui::TDeviceContext& dc, const std::string& text) {
  select_pixel_font(dc, 14);
  text_extent = dc.GetTextExtent(text);
}

void truss_fabrication::draw_fabrication_view(const truss_globals& t, gui::TDeviceContext& dc) {
  scale = t.view_scale;
  if (t.geometry_fields.size() < 20) throw record_error("fabrication view: the geometry data has too few fields");
  const member_table* tables[] = {&t.bottom_chord_members, &t.top_chord_members, &t.horizontal_chord_members,
                                  &t.web_members, &t.rail_members};
  // Every number the view draws by is read before anything is drawn: a damaged one is refused
  // (the preview says why) and nothing is half drawn.
  const double x = sheet_web_inset(t);
  for (const member_table* m : tables)
    for (int i = 0; i < m->count(); ++i) material_number(m->get_member(i).name1, 1, "depth");
  for (int i = 0; i < t.joint_nodes.node_count(); ++i) {
    truss_point p;
    std::string record;
    t.joint_nodes.get_node(i, p, record);
    sheet_fixing_radius(
        kept_record_of(record, "joint fixing", "truss " + t.truss_label + ", joint " + std::to_string(i + 1)));
  }
  for (const member_table* m : tables) draw_member_outlines(t, dc, *m, m == &t.web_members ? x : 0);
  draw_supports(dc, t.bearing_members);
  for (const member_table* m : tables) draw_member_labels(dc, *m);
  draw_end_marks(dc, t);
  draw_ordinates(t, dc);
  draw_fixing_circles(dc, t);
  draw_hole_circles(dc, t);
  draw_tick_scale(dc, t);
  draw_title_line(dc, t);
  draw_status_line(dc, t);
  draw_weight_line(dc, t);
}

void truss_fabrication::draw_member_outlines(const truss_globals&, gui::TDeviceContext& dc, const member_table& members,
                                             double inset) {
  for (int i = 0; i < members.count(); ++i) {
    const member_table::member m = members.get_member(i);
    const std::string& r = m.name1;
    const kept_record member = kept_record_of(r, "member", "the truss's member " + std::to_string(i + 1));
    dc.SelectPen(colour_of(member.field(5, "colour")), gui::TPenStyle::psSolid, 1);
    const double w = material_number(r, 1, "depth"), a = line_angle(m.start, m.end);
    truss_point p = m.start, q = m.end, p2 = polar_point(p, a + kPi / 2, w), q2 = polar_point(q, a + kPi / 2, w);
    if (m.flag1 == 1) p2 = plumb(p, p2, q2);
    if (m.flag2 == 1) q2 = plumb(q, q2, p2);
    const gui::TPoint outline[] = {whole(p), whole(q), whole(q2), whole(p2), whole(p)};
    dc.Polyline(outline);
    if (upper(member.field(17, "doubled")) != "D") continue;
    // The fill of a doubled member, shortened by the inset at both ends.
    dc.SelectBrush(kDarkGrey);
    const truss_point fp = polar_point(p, a, inset), fq = polar_point(q, a + kPi, inset),
                      fp2 = polar_point(p2, a, inset), fq2 = polar_point(q2, a + kPi, inset);
    const gui::TPoint fill[] = {whole(fp), whole(fq), whole(fq2), whole(fp2)};
    dc.Polygon(fill);
  }
}

void truss_fabrication::draw_member_labels(gui::TDeviceContext& dc, const member_table& members) {
  for (int i = 0; i < members.count(); ++i) {
    if (members.line_length(i) < 199) continue;
    const member_table::member m = members.get_member(i);
    const double a = line_angle(m.start, m.end), theta = normalise_direction_degrees(a);
    const kept_record member = kept_record_of(m.name1, "member", "the truss's member " + std::to_string(i + 1));
    const std::string label = text_past_dash(member.field(18, "label"));
    measure_text(dc, label);
    const double cx = text_extent.cx, cy = text_extent.cy;
    select_pixel_font(dc, 12, static_cast<int>(-10 * theta));
    dc.SetTextColor(gui::clWhite);
    dc.SetBkMode(gui::TBkMode::Transparent);
    dc.SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
    const auto place = [&](truss_point from, double first) {
      truss_point at = polar_point(from, first, 0.54 * cy);
      at = polar_point(at, (theta + 90) * kDegree, 0.45 * cy);
      return polar_point(at, (theta - 180) * kDegree, 0.5 * cx);
    };
    const truss_point first = place(mid_point_2d(m.start, m.end), a - kPi / 2);
    dc.TextOut(static_cast<int>(first.x), static_cast<int>(first.y), label);
    if (upper(member.field(17, "doubled")) != "D" || label.empty()) continue;
    const double w = material_number(m.name1, 1, "depth");
    const truss_point edge = mid_point_2d(polar_point(m.start, a + kPi / 2, w), polar_point(m.end, a + kPi / 2, w));
    const truss_point second = place(edge, a + kPi / 2);
    dc.TextOut(static_cast<int>(second.x), static_cast<int>(second.y), next_piece_label(label));
  }
}

void truss_fabrication::draw_ordinates(const truss_globals& t, gui::TDeviceContext& dc) {
  const struct {
    const char* before;
    const char* after;
    int escapement;
    unsigned align;
    bool vertical;
  } kinds[] = {{"", "---", -900, gui::TA_RIGHT, true},
               {"---", "", -900, gui::TA_LEFT, true},
               {"", "---", 0, gui::TA_RIGHT, false},
               {"---", "", 0, gui::TA_LEFT, false},
               {"", "b---", -900, gui::TA_RIGHT, true}};
  for (int k = 0; k < 5; ++k) {
    if (k == 4) {
      if (t.geometry_fields.size() < 34) throw record_error("fabrication view: the geometry data has too few fields");
      if (t.geometry_fields[33].rfind('1', 0) != 0) continue;
    }
    const member_table& table = t.dimension_tables[static_cast<std::size_t>(k)];
    const auto& s = kinds[k];
    select_pixel_font(dc, 13, s.escapement);
    dc.SetTextColor(gui::clWhite);
    dc.SetBkMode(gui::TBkMode::Transparent);
    dc.SetTextAlign(s.align | gui::TA_TOP);
    for (int i = 0; i < table.node_count(); ++i) {
      truss_point p;
      std::string label;
      table.get_node(i, p, label);
      const std::string text = s.before + format_length_text(label, t.lunits, t.luprec) + s.after;
      const int cy = dc.GetTextExtent(text).cy;
      if (s.vertical)
        dc.TextOut(static_cast<int>(p.x - cy / 2.0), static_cast<int>(p.y), text);
      else
        dc.TextOut(static_cast<int>(p.x), static_cast<int>(p.y + cy / 2.0), text);
    }
  }
}

void truss_fabrication::draw_hole_circles(gui::TDeviceContext& dc, const truss_globals& t) {
  if (t.geometry_fields.size() < 34) throw record_error("fabrication view: the geometry data has too few fields");
  const std::string& g = t.geometry_fields[33];
  if (g.size() < 2 || g[1] != '1') return;
  dc.SelectPen(gui::clWhite, gui::TPenStyle::psSolid, 1);
  dc.SelectNullBrush();
  for (int i = 0; i < t.marked_holes.node_count(); ++i) {
    const int x = static_cast<int>(t.marked_holes.x1[static_cast<std::size_t>(i)]),
              y = static_cast<int>(t.marked_holes.y1[static_cast<std::size_t>(i)]);
    dc.Ellipse(x - 5, y - 5, x + 5, y + 5);
  }
}

void truss_fabrication::draw_fixing_circles(gui::TDeviceContext& dc, const truss_globals& t) {
  for (int i = 0; i < t.joint_nodes.node_count(); ++i) {
    truss_point p;
    std::string record;
    t.joint_nodes.get_node(i, p, record);
    const kept_record joint = kept_record_of(record, "joint fixing", "the joint");
    const double r = joint.number(7, "radius", kNotNegative);
    if (!(r > 1)) continue;
    dc.SelectPen(gui::clWhite, gui::TPenStyle::psSolid, 1);
    dc.SelectNullBrush();
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y), ri = static_cast<int>(r);
    dc.Ellipse(x - ri, y - ri, x + ri, y + ri);
    const double n = joint.number(9, "count", kNotNegative);
    preview_text_height(dc, 70);
    bool below = false;
    if (!fixing_count_shown(record, below)) continue;
    const truss_point at = polar_point(p, (below ? 270 : 90) * kDegree, t.top_chord_depth);
    dc.SetBkMode(gui::TBkMode::Transparent);
    dc.SetTextAlign(gui::TA_CENTER | (below ? gui::TA_TOP : gui::TA_BOTTOM));
    dc.TextOut(static_cast<int>(at.x), static_cast<int>(at.y), format_real(n, 2, 0));
  }
}

void truss_fabrication::draw_supports(gui::TDeviceContext& dc, const member_table& supports) {
  const int e = preview_text_height(dc, 50);
  for (int s = 0; s < supports.node_count(); ++s) {
    truss_point p;
    std::string label;
    supports.get_node(s, p, label);
    if (label == "FFR") draw_support_symbol_ffr(dc, p, e);
    if (label == "FRR") draw_support_symbol_frr(dc, p, e);
    if (label == "RFR") draw_support_symbol_rfr(dc, p, e);
  }
}

void truss_fabrication::draw_end_marks(gui::TDeviceContext& dc, const truss_globals& t) {
  select_pixel_font(dc, 14);
  dc.SetTextColor(gui::clWhite);
  dc.SetBkMode(gui::TBkMode::Transparent);
  if (t.no_left_overhang == 1) {
    dc.SetTextAlign(gui::TA_RIGHT | gui::TA_BOTTOM);
    dc.TextOut(static_cast<int>(t.bottom_left.x - 25), static_cast<int>(t.bottom_left.y), "BT");
  }
  if (t.no_right_overhang == 1) {
    dc.SetTextAlign(gui::TA_LEFT | gui::TA_BOTTOM);
    dc.TextOut(static_cast<int>(t.bottom_right.x + 25), static_cast<int>(t.bottom_right.y), "BT");
  }
}

void truss_fabrication::draw_tick_scale(gui::TDeviceContext& dc, const truss_globals& t) {
  const int h = preview_text_height(dc, 60);
  const gui::TRect box = dc.GetClipBox();
  const double z = t.view_zoom > 0 ? t.view_zoom : 1;
  dc.SelectPen(kYellow, gui::TPenStyle::psSolid, 1);
  const int nx = static_cast<int>((box.Right - box.Left) * z / 100),
            ny = std::abs(static_cast<int>((box.Bottom - box.Top) * z / 100));
  const int long_tick = static_cast<int>(h / z), short_tick = static_cast<int>((h / 2.0) / z);
  const int bottom = std::min(box.Top, box.Bottom), left = std::min(box.Left, box.Right);
  for (int i = -nx; i < nx; ++i) {
    const int length = i % 10 == 0 ? long_tick : short_tick;
    for (int x : {100 * i, -100 * i}) {
      dc.MoveTo(x, bottom);
      dc.LineTo(x, bottom + length);
    }
  }
  for (int i = -ny; i < ny; ++i) {
    const int length = i % 10 == 0 ? long_tick : short_tick;
    for (int y : {100 * i, -100 * i}) {
      dc.MoveTo(left, y);
      dc.LineTo(left + length, y);
    }
  }
}

void truss_fabrication::draw_title_line(gui::TDeviceContext& dc, const truss_globals& t) {
  const int h = preview_text_height(dc, 60);
  const gui::TRect box = dc.GetClipBox();
  preview_text_height(dc, 125);
  dc.SetTextAlign(gui::TA_CENTER | gui::TA_BOTTOM);
  dc.TextOut((box.Left + box.Right) / 2, std::min(box.Top, box.Bottom) + h,
             "Mark As " + t.truss_label + " Qty = " + format_real(t.quantity, 2, 0));
}

void truss_fabrication::draw_status_line(gui::TDeviceContext& dc, const truss_globals& t) {
  const int h = preview_text_height(dc, 60);
  const gui::TRect box = dc.GetClipBox();
  preview_text_height(dc, 125);
  dc.SetTextColor(status_colour(t));
  dc.SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
  dc.TextOut(std::min(box.Left, box.Right) + h, std::max(box.Top, box.Bottom) - h / 2,
             "Engineering Status = " + t.status_text);
}

void truss_fabrication::draw_weight_line(gui::TDeviceContext& dc, const truss_globals& t) {
  const int h = preview_text_height(dc, 60);
  const gui::TRect box = dc.GetClipBox();
  preview_text_height(dc, 125);
  dc.SetTextColor(status_colour(t));
  dc.SetTextAlign(gui::TA_RIGHT | gui::TA_TOP);
  const std::string weight = t.drawing_unit_factor == 1 ? format_real(t.truss_weight, 2, 2) + "(kg)"
                                                        : format_real(t.truss_weight / 0.4535924, 2, 2) + "(lbs)";
  dc.TextOut(std::max(box.Left, box.Right) - h, std::max(box.Top, box.Bottom) - h / 2, "Calculated Weight  " + weight);
}
