// The opening pages' common frame: the record, its lengths in the drawing's units, the diagram.
#include "opening_page.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/text/unit_texts.h"

using gui::TControl;
using gui::TControlKind;

namespace {

constexpr int kUnitsPerPixel = 20;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

opening_page::opening_page(std::string name, int index, int resource, std::string record_name, std::string built_in,
                           std::vector<length_field> lengths)
    : qset_page(std::move(name), index, resource),
      record_name_(std::move(record_name)),
      built_in_(std::move(built_in)),
      lengths_(std::move(lengths)) {
  for (const length_field& l : lengths_) values_[l.id];
}

void opening_page::add_diagram(int left, int top, int width, int height) {
  TControl& frame = add_control(TControlKind::PaintBox, kDiagram);
  frame.SetBounds(left, top, width, height);
  frame.OnPaint = [this](TControl& c, gui::TCanvas& canvas) { paint_diagram(canvas, c.ClientRect()); };
}

void opening_page::add_length(TControl& group, const row_layout& at, int top, const std::string& label, int id,
                              int mode, int label_id) {
  TControl& edit = add_row(group, at, top, label, TControlKind::Edit, id, label_id);
  edit.SetAlignment(gui::TAlignment::taRightJustify);
  bind_text(id, values_[id]);
  on_value(id);
  if (mode) edit.OnEnter = [this, mode](TControl&) { set_diagram_mode(mode); };
}

void opening_page::set_diagram_mode(int mode) {
  mode_ = mode;
  redraw();
}

void opening_page::redraw() {
  if (interactive()) control(kDiagram).Invalidate();
}

void opening_page::read_record(const record_test& valid) {
  get_drawing_units(factor_, lunits_, luprec_);
  settings_record found = load_settings_record(record_name_, built_in_, valid);
  record_ = found.text;
  if (found.defaulted() && interactive()) {
    mark_defaults();
    mark_changed();
  }
}

void opening_page::show_record() {
  for (const length_field& l : lengths_) {
    // An older record ends before its offset.
    std::string field = kept_trailing_field(record_, l.field);
    if (l.field == offset_field_ && field.empty()) field = offset_;
    values_[l.id] = format_length_text(field, lunits_, luprec_);
  }
}

std::string opening_page::saved_lengths() const {
  std::string text;
  for (const length_field& l : lengths_) text += imperial_text_to_metric(lunits_, values_.at(l.id), luprec_) + " ";
  return text;
}

void opening_page::mark_defaults() {
  for (const length_field& l : lengths_) set_colour(l.id, kRed);
}

void opening_page::paint_diagram(gui::TCanvas& canvas, const gui::TRect& frame) {
  gui::TDeviceContext dc(canvas);
  dc.SelectPen(gui::clBlack);
  dc.SelectBrush(gui::clBlack);
  dc.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
  draw_diagram(dc, frame);
}

void opening_page::draw_diagram(gui::TDeviceContext& dc, const gui::TRect& frame) {
  dc.SetMapMode(gui::TMapMode::Anisotropic);
  dc.SetWindowExt(kUnitsPerPixel, kUnitsPerPixel);
  dc.SetViewportExt(1, -1);
  dc.SetViewportOrg(frame.Left, frame.Bottom);
  const gui::TRect logical = dc.DPtoLP(frame);
  dc.IntersectClipRect(logical.Left, logical.Top, logical.Right, logical.Bottom);
  dc.SelectNullBrush();
  draw_picture(dc, mode_);
  dc.SelectPointFont("Arial", 80);
  dc.SetTextColor(diagram::kYellow);
  dc.SetBkMode(gui::TBkMode::Transparent);
  dc.SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
  dc.TextOut(100, 1220, "Diagramatic Only");
}

namespace diagram {

void box(gui::TDeviceContext& dc, int x1, int y1, int x2, int y2) {
  const gui::TPoint corners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  dc.Polyline(corners);
}

void leaf(gui::TDeviceContext& dc, int x, int y, int length, bool right, double degrees) {
  const double side = right ? 1 : -1, a = degrees * kPi / 180;
  const gui::TPoint tip{x + static_cast<int>(std::lround(side * length * std::cos(a))),
                        y + static_cast<int>(std::lround(length * std::sin(a)))};
  dc.MoveTo(x, y);
  dc.LineTo(tip.X, tip.Y);
  // The swing, from the open leaf back to the closed position on the wall line.
  std::vector<gui::TPoint> swing;
  for (int step = 0; step <= 12; ++step) {
    const double t = a * (12 - step) / 12;
    swing.push_back({x + static_cast<int>(std::lround(side * length * std::cos(t))),
                     y + static_cast<int>(std::lround(length * std::sin(t)))});
  }
  dc.Polyline(swing);
}

void walls(gui::TDeviceContext& dc, int left, int right, int y1, int y2) {
  dc.SelectPen(kWhite);
  box(dc, -100, y1, left, y2);
  box(dc, right, y1, 5000, y2);
}

}  // namespace diagram
