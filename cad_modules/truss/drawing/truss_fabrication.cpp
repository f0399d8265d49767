#include "truss_fabrication.h"

#include <cmath>
#include <vector>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "truss/drawing/truss_cad.h"
#include "truss/model/truss_text_output.h"

namespace {

gui::TPoint whole(truss_point p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

void draw_outlines(gui::TDeviceContext& dc, const member_table& members) {
  for (int i = 0; i < members.count(); ++i) {
    truss_point c[4];
    truss_cad::member_corners(members, i, c);
    const gui::TPoint outline[] = {whole(c[0]), whole(c[1]), whole(c[3]), whole(c[2]), whole(c[0])};
    dc.Polyline(outline);
  }
}

void draw_labels(gui::TDeviceContext& dc, const member_table& members) {
  for (int i = 0; i < members.count(); ++i) {
    const member_table::member m = members.get_member(i);
    const std::string label = get_record_field(m.name1, 18);
    if (label.empty()) continue;
    const truss_point mid = mid_point_2d(m.start, m.end);
    draw_text_at(dc, label.substr(label.find('-') == std::string::npos ? 0 : label.find('-') + 1), mid.x, mid.y, "BC");
  }
}

}  // namespace

void truss_fabrication::draw_truss(gui::TDeviceContext& dc, const truss_globals& t) const {
  dc.SelectPen(gui::clWhite);
  for (const member_table* m :
       {&t.bottom_chord_members, &t.top_chord_members, &t.horizontal_chord_members, &t.web_members, &t.rail_members})
    draw_outlines(dc, *m);
  preview_text_height(dc, 70);
  dc.SetTextColor(gui::clAqua);
  for (const member_table* m :
       {&t.bottom_chord_members, &t.top_chord_members, &t.horizontal_chord_members, &t.web_members, &t.rail_members})
    draw_labels(dc, *m);
  dc.SelectPen(gui::clLime);
  dc.SelectNullBrush();
  for (int j = 0; j < t.joint_nodes.node_count(); ++j) {
    truss_point p;
    std::string label;
    t.joint_nodes.get_node(j, p, label);
    dc.Ellipse(static_cast<int>(p.x - 12), static_cast<int>(p.y - 12), static_cast<int>(p.x + 12),
               static_cast<int>(p.y + 12));
  }
  for (int s = 0; s < t.bearing_members.count(); ++s) {
    const member_table::member b = t.bearing_members.get_member(s);
    if (b.name1 == "FFR") draw_support_symbol_ffr(dc, b.start, 75);
    if (b.name1 == "FRR") draw_support_symbol_frr(dc, b.start, 75);
    if (b.name1 == "RFR") draw_support_symbol_rfr(dc, b.start, 75);
  }
}

void truss_fabrication::draw_scale_ruler(gui::TDeviceContext& dc, const truss_globals&) const {
  const gui::TRect box = dc.GetClipBox();
  const int left = std::min(box.Left, box.Right), right = std::max(box.Left, box.Right);
  const int bottom = std::min(box.Top, box.Bottom), top = std::max(box.Top, box.Bottom);
  dc.SelectPen(gui::clYellow);
  const auto tick = [](int at) { return at % 1000 == 0 ? 120 : 50; };
  for (int x = (left / 100) * 100; x <= right; x += 100) {
    dc.MoveTo(x, bottom);
    dc.LineTo(x, bottom + tick(x));
    dc.MoveTo(x, top);
    dc.LineTo(x, top - tick(x));
  }
  for (int y = (bottom / 100) * 100; y <= top; y += 100) {
    dc.MoveTo(left, y);
    dc.LineTo(left + tick(y), y);
    dc.MoveTo(right, y);
    dc.LineTo(right - tick(y), y);
  }
}

void draw_engineering_status(gui::TDeviceContext& dc, const truss_globals& t) {
  const gui::TRect box = dc.GetClipBox();
  const int h = preview_text_height(dc, 125);
  const char first = t.status_text.empty() ? ' ' : t.status_text[0];
  dc.SetTextColor(first == 'F' || first == 'S' || first == 'U' ? gui::clRed : gui::clWhite);
  const int left = std::min(box.Left, box.Right), top = std::max(box.Top, box.Bottom);
  draw_text_at(dc, "Engineering Status = " + t.status_text, left + h, top - h / 2, "TL");
}

void draw_mark_and_quantity(gui::TDeviceContext& dc, const truss_globals& t) {
  const gui::TRect box = dc.GetClipBox();
  const int h = preview_text_height(dc, 125);
  const int bottom = std::min(box.Top, box.Bottom);
  draw_text_at(dc, "Mark As " + t.truss_label + " Qty = " + format_real(t.quantity, 2, 0), (box.Left + box.Right) / 2,
               bottom + h, "BC");
}

namespace {

// A triangle standing on the point, filled, and what a roller adds below it.
void support_triangle(gui::TDeviceContext& dc, truss_point at, int size, gui::TColor colour) {
  dc.SelectPen(colour);
  dc.SelectBrush(colour);
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y), half = size / 2;
  const gui::TPoint triangle[] = {{x, y}, {x - half, y - size}, {x + half, y - size}};
  dc.Polygon(triangle);
}

}  // namespace

void draw_support_symbol_ffr(gui::TDeviceContext& dc, truss_point at, int size) {
  support_triangle(dc, at, size, gui::clLime);
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y) - size;
  dc.MoveTo(x - size, y);
  dc.LineTo(x + size, y);
}

void draw_support_symbol_frr(gui::TDeviceContext& dc, truss_point at, int size) {
  support_triangle(dc, at, size, gui::clLime);
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y), r = size / 5;
  dc.Ellipse(x - size - 2 * r, y - r, x - size, y + r);
}

void draw_support_symbol_rfr(gui::TDeviceContext& dc, truss_point at, int size) {
  support_triangle(dc, at, size, gui::clLime);
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y) - size, r = size / 5;
  dc.Ellipse(x - size / 2, y - 2 * r, x - size / 2 + 2 * r, y);
  dc.Ellipse(x + size / 2 - 2 * r, y - 2 * r, x + size / 2, y);
}
