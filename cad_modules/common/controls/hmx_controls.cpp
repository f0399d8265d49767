// Coloured controls with tool tips.
#include "hmx_controls.h"

#include <utility>

namespace {
int g_live_brushes = 0;
}

solid_brush::solid_brush(gui::TColor colour) : colour_(colour) { ++g_live_brushes; }
solid_brush::~solid_brush() { --g_live_brushes; }
int solid_brush::live() { return g_live_brushes; }

void hmx_tool_tip::add_tool(const gui::TRect& rect, const std::string& text) {
  has_tool_ = true;
  rect_ = rect;
  text_ = text;
}

std::string hmx_tool_tip::tip_at(gui::TPoint p) const {
  return active_ && has_tool_ && rect_.Contains(p) ? text_ : std::string();
}

hmx_control::hmx_control()
    : text_colour_(gui::ColorToRGB(gui::clWindowText)),
      back_colour_(gui::ColorToRGB(gui::clWindow)),
      brush_(std::make_unique<solid_brush>(back_colour_)) {}

hmx_control::~hmx_control() { *self_ = nullptr; }

void hmx_control::attach(gui::TControl& control) {
  control_ = &control;
  // The tip sees the mouse before whatever the dialog does with it.
  control.OnMouseMove = [self = self_, previous = std::move(control.OnMouseMove)](gui::TControl& c, gui::TShiftState s,
                                                                                  int x, int y) {
    if (*self) (*self)->relay_mouse({x, y});
    if (previous) previous(c, s, x, y);
  };
  on_attach(control);
  paint_colours();
}

void hmx_control::paint_colours() {
  if (!control_) return;
  gui::TFont font = control_->Font();
  font.Color = text_colour_;
  control_->SetFont(font);
  control_->SetColor(transparent() ? gui::clDefault : brush_->colour());
  control_->Invalidate();
}

bool hmx_control::set_text_colour(gui::TColor colour) {
  text_colour_ = colour;
  paint_colours();
  return true;
}

bool hmx_control::set_tool_tip_text(const std::string& text) {
  if (!tip_.created()) tip_.create();
  if (!tip_.has_tool()) tip_.add_tool(control_ ? control_->ClientRect() : gui::TRect{}, text);
  tip_.set_text(text);
  if (control_) control_->SetHint(text);
  return true;
}

void hmx_control::relay_mouse(gui::TPoint p) {
  if (!tip_.created()) tip_.create();
  if (control_ && tip_.has_tool()) control_->SetHint(tip_.tip_at(p));
}

bool CHMXEdit::set_back_colour(gui::TColor colour) {
  back_colour_ = colour;
  brush_ = std::make_unique<solid_brush>(colour);  // the old brush goes with the reset
  paint_colours();
  return true;
}

void CHMXEdit::on_attach(gui::TControl& control) {
  control.OnExit = [previous = std::move(control.OnExit)](gui::TControl& c) {
    c.Invalidate();
    if (previous) previous(c);
  };
}

std::unique_ptr<hmx_control> attach_coloured(gui::TControl& control, gui::TControlKind kind) {
  std::unique_ptr<hmx_control> coloured;
  switch (kind) {
    case gui::TControlKind::Edit: coloured = std::make_unique<CHMXEdit>(); break;
    case gui::TControlKind::ComboBox: coloured = std::make_unique<CHMXComboBox>(); break;
    case gui::TControlKind::CheckBox: coloured = std::make_unique<CHMXCheckBox>(); break;
    default: coloured = std::make_unique<CHMXStatic>(); break;
  }
  coloured->attach(control);
  return coloured;
}
