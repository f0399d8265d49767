// The current panel drawn in the detailing dialog's preview, the member under a picked point and
// the balloon text of that member.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/member_vocabulary.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "common/views/view_helpers.h"
#include "detail_helpers.h"
#include "framing/panel_detailing/zf_panel_build.h"
#include "gui/canvas/DeviceContext.h"

namespace {

using gui::TDeviceContext;
using gui::TPoint;
const char* const kFace = "Arial";

class preview_painter {
 public:
  preview_painter(TDeviceContext& dc, const zf_panel_build::preview_mapping& m) : dc_(dc), m_(m) {}
  TPoint at(double x, double y) const { return {trunc_int(m_.ox + x), trunc_int(m_.oy + y)}; }
  TPoint at(panel_xy p) const { return at(p.x, p.y); }

  // One line of text centred on the point both ways.
  void centred(TPoint p, const std::string& text) {
    dc_.SetTextAlign(gui::TA_CENTER | gui::TA_TOP);
    dc_.TextOut(p.X, p.Y + dc_.GetTextExtent(text).cy / 2, text);
  }
  void text(TPoint p, unsigned align, const std::string& text) {
    dc_.SetTextAlign(align);
    dc_.TextOut(p.X, p.Y, text);
  }
  void section_mark(const sds_point s, const sds_point e, const std::string& material);

 private:
  TDeviceContext& dc_;
  const zf_panel_build::preview_mapping& m_;
};

// The stud's section seen from below, under the panel: q runs against the stud's direction.
void preview_painter::section_mark(const sds_point s, const sds_point e, const std::string& m) {
  if (!takes_section_mark(m) || !(s[1] < 100 || e[1] < 100)) return;
  const std::string sizes = built_record(m, "member material").field(11, "section sizes");
  const double f0 = listed_number(sizes, 0, "the section sizes"), f1 = listed_number(sizes, 1, "the section sizes"),
               f2 = listed_number(sizes, 2, "the section sizes");
  const double q = e[1] < s[1] ? 1 : -1, x0 = m_.ox + s[0], y0 = m_.oy - 15 * m_.s;
  const auto v = [&](double dx, double dy) { return TPoint{trunc_int(x0 + dx), trunc_int(y0 + dy)}; };
  std::array<TPoint, 6> points;
  if (m[0] == 'I')
    points = {v(q * f2, -f0), v(0, -f0), v(0, 0), v(q * f1, 0), v(q * f1, -f0), v(q * f1 - q * f2, -f0)};
  else if (m[0] == 'N')
    points = {v(q * f2, 0), v(0, 0), v(0, -f0), v(q * f1, -f0), v(q * f1, 0), v(q * f1 - q * f2, 0)};
  else
    points = {v(q * f1, -f2), v(q * f1, 0), v(0, 0), v(0, -f0), v(q * f1, -f0), v(q * f1, -f0 + f2)};
  dc_.Polyline(points);
}

}  // namespace

panel_xy panel_polar(panel_xy from, double degrees, double distance) {
  return {from.x + distance * std::cos(degrees * kDegree), from.y + distance * std::sin(degrees * kDegree)};
}

std::array<panel_xy, 4> member_outline(const sds_point s, const sds_point e, const std::string& material,
                                       const std::string& angle_text) {
  const double width = listed_number(material, 2, "the member material");
  const double across = angle_text == "X" ? std::atan2(e[1] - s[1], e[0] - s[0]) / kDegree + 90
                                          : listed_number(angle_text, 0, "the member angle");
  const panel_xy a{s[0], s[1]}, b{e[0], e[1]};
  return {a, b, panel_polar(b, across, width), panel_polar(a, across, width)};
}

bool takes_section_mark(const std::string& m) {
  return m.rfind("STUD", 0) == 0 || (!m.empty() && (m[0] == 'I' || m[0] == 'N')) || m.rfind("VERTICAL", 0) == 0 ||
         (m.size() >= 5 && m.compare(1, 4, "STUD") == 0);
}

part_glyph part_glyph_of(const sds_point at, const std::string& record) {
  const double size = listed_number(record, 7, "the part");
  const std::string shape = part_shape(record);
  part_glyph g;
  g.centre = {at[0], at[1]};
  const auto ring = [&](double radius, std::initializer_list<double> degrees) {
    for (double d : degrees) g.ring.push_back(panel_polar(g.centre, d, radius));
    g.ring.push_back(g.ring.front());
  };
  if (shape == "C") {
    g.circle = true;
    g.radius = truncate_to_int(size / 2);
  } else if (shape == "H") {
    ring(size / 2, {60, 0, 300, 240, 180, 120});
  } else if (shape == "D") {
    ring(size / 2, {90, 0, 270, 180});
  } else if (shape == "S") {
    ring(0.707 * size, {45, 315, 225, 135});
  }
  return g;
}

std::string dimension_text(const std::string& side, const std::string& length, int units_mode, int precision) {
  std::string text = format_length_text(length, units_mode, precision);
  if (side == "r") text += " ---";
  if (side == "l") text = "--- " + text;
  return text;
}

panel_xy dimension_text_corner(const sds_point point, double a, double d, double offset, const std::string& side,
                               double cw, double ch) {
  const panel_xy anchor = panel_polar({point[0], point[1]}, d, offset);
  // The top edge lies half the text's height above the anchor, across the text's run.
  const panel_xy top = panel_polar(anchor, a + 90, ch / 2);
  const panel_xy bottom = panel_polar(anchor, a + 270, ch / 2);
  sds_point corner = {top.x, top.y, 0}, other = {bottom.x, bottom.y, 0};
  align_dimension_text(side, a, cw, ch, corner, other);
  return {corner[0], corner[1]};
}

void align_dimension_text(const std::string& side, double a, double cw, double, sds_point A, sds_point B) {
  const auto move = [](sds_point p, double degrees, double d) {
    p[0] += d * std::cos(degrees * kDegree);
    p[1] += d * std::sin(degrees * kDegree);
  };
  if (side == "m") {
    move(A, a + 180, cw / 2);
    move(B, a, cw / 2);
  } else if (side == "l") {
    move(B, a, cw);
  } else if (side == "r") {
    move(A, a + 180, cw);
  }
}

void zf_panel_build::paint_panel(TDeviceContext& dc, const preview_mapping& m, const std::string& line_text) const {
  preview_painter p(dc, m);
  dc.SetBkMode(gui::TBkMode::Transparent);

  dc.SelectPointFont(kFace, 80);
  dc.SetTextColor(gui::clWhite);
  for (const std::string& note : panel.notes) {
    double y = listed_number(note, 1, "the note");
    const kept_record row = built_record(note, "note");
    const std::string code = row.field(2, "position code");
    if (code == "B") y += 8 * m.s * m.z;
    if (code == "T") y -= 8 * m.s * m.z;
    p.centred(p.at(listed_number(note, 0, "the note"), y), row.field(4, "text"));
  }

  dc.SelectPointFont(kFace, 200);
  dc.SetTextColor(gui::RGB(255, 0, 0));
  for (std::size_t i = 0; i < panel.failures.count(); ++i) {
    sds_point at, unused;
    std::string a, message;
    panel.failures.get_member_texts(i, at, unused, a, message);
    p.text(p.at(at[0], at[1]), gui::TA_CENTER | gui::TA_TOP, message);
  }

  dc.SetTextColor(gui::clWhite);
  for (std::size_t i = 0; i < panel.dimension_texts.count(); ++i) {
    sds_point point, angles;
    std::string side, length;
    panel.dimension_texts.get_member_texts(i, point, angles, side, length);
    const double a = angles[0];
    // The logical y axis grows upward, so the text runs along a on the screen when the device
    // turns it a degrees counter-clockwise.
    dc.SelectFont(kFace, -std::max(1, trunc_int(11 * m.s)), 0, trunc_int(10 * a));
    const std::string text = dimension_text(side, length, units_mode, precision);
    const gui::TSize extent = dc.GetTextExtent(text);
    p.text(p.at(dimension_text_corner(point, a, angles[1], 8 * m.s, side, extent.cx, extent.cy)),
           gui::TA_LEFT | gui::TA_TOP, text);
  }

  const gui::TRect box = dc.GetClipBox();  // Top is the upper edge: y grows upward
  dc.SelectPointFont(kFace, 120);
  dc.SetTextColor(gui::RGB(0, 255, 0));
  p.text({box.Left, box.Bottom}, gui::TA_LEFT | gui::TA_BOTTOM, "<<< Joins " + panel.left_join);
  p.text({box.Right, box.Bottom}, gui::TA_RIGHT | gui::TA_BOTTOM, "Joins " + panel.right_join + " >>>");

  const bool ceiling = has_xdata(panel.panel_entity, "panel ceiling");
  const std::string stamp = panel.red_line_stamp(ceiling);
  dc.SelectPointFont(kFace, 150);
  if (stamp.size() > 4) {
    dc.SetTextColor(gui::RGB(255, 0, 0));
    p.text({box.Right, box.Top}, gui::TA_RIGHT | gui::TA_TOP, stamp);
  }
  dc.SetTextColor(gui::RGB(255, 0, 255));
  p.text({box.Left, box.Top}, gui::TA_LEFT | gui::TA_TOP, line_text);

  for (std::size_t i = 0; i < panel.members.count(); ++i) {
    sds_point s, e;
    std::string material, angle_text;
    panel.members.get_member_texts(i, s, e, material, angle_text);
    const auto c = member_outline(s, e, material, angle_text);
    dc.SelectPen(
        static_cast<gui::TColor>(colour_index_to_rgb(built_record(material, "member material").field(6, "colour"))),
        gui::TPenStyle::psSolid, 1);
    const std::array<TPoint, 5> outline = {p.at(c[0]), p.at(c[1]), p.at(c[2]), p.at(c[3]), p.at(c[0])};
    dc.Polyline(outline);
    dc.SelectPen(gui::clWhite, gui::TPenStyle::psSolid, 1);
    p.section_mark(s, e, material);
  }

  dc.SelectPen(gui::clWhite, gui::TPenStyle::psSolid, 1);
  dc.SelectNullBrush();
  for (std::size_t i = 0; i < panel.parts.count(); ++i) {
    sds_point at;
    std::string record;
    panel.parts.get_point_text(i, at, record);
    const part_glyph g = part_glyph_of(at, record);
    if (g.circle) {
      const TPoint centre = p.at(g.centre);
      dc.Ellipse(centre.X - g.radius, centre.Y - g.radius, centre.X + g.radius, centre.Y + g.radius);
    } else if (!g.ring.empty()) {
      std::vector<TPoint> v;
      for (const panel_xy& q : g.ring) v.push_back(p.at(q));
      dc.Polyline(v);
    }
  }
}

bool zf_panel_build::find_member_at(double x, double y, std::string& material, double& length) const {
  for (std::size_t i = 0; i < panel.members.count(); ++i) {
    sds_point s, e;
    std::string record, angle_text;
    panel.members.get_member_texts(i, s, e, record, angle_text);
    const auto c = member_outline(s, e, record, angle_text);
    sds_point q[4], pick = {x, y, 0};
    for (int k = 0; k < 4; ++k) {
      q[k][0] = c[static_cast<std::size_t>(k)].x;
      q[k][1] = c[static_cast<std::size_t>(k)].y;
      q[k][2] = 0;
    }
    if (is_point_inside_quad(q[0], q[1], q[2], q[3], pick) != 1) continue;
    material = record;
    length = std::hypot(e[0] - s[0], e[1] - s[1]);
    return true;
  }
  return false;
}

std::string zf_panel_build::member_tip_text(const std::string& m, double length) const {
  const double kilograms =
      listed_number(member_mass_text(m), 0, "the member material's mass per metre") * length * 0.001;
  std::string text = "Material         =  " + built_record(m, "member material").field(7, "material name") + "\n" +
                     "Usage           =   " + member_type_description(m) + "\n" +
                     "Length          =   " + metric_to_unit_text(length, units_mode, precision);
  if (unit_factor == 1.0)
    text += "\nWeight (kg)   =   " + format_real(kilograms, 2, 3);
  else
    text += "\nWeight (lbs)  =   " + format_real(kilograms / kKilogramsPerPound, 2, 3);
  return text;
}
