// Dialog controls that draw their text in a colour the dialog changes at run time, each with its
// own tool tip: a check box, a combo box, an edit and a static text. A dialog attaches one to its
// declared control (as it subclasses a resource control); the dialogs recolour a field to flag it
// (blue text on a value just changed) and attach explanatory tips.
#pragma once

#include <memory>
#include <string>

#include "gui/Controls.h"

// A solid brush of one colour, counted while it lives so that a leak shows.
class solid_brush {
 public:
  explicit solid_brush(gui::TColor colour);
  ~solid_brush();
  solid_brush(const solid_brush&) = delete;
  solid_brush& operator=(const solid_brush&) = delete;
  gui::TColor colour() const { return colour_; }
  static int live();  // brushes in existence

 private:
  gui::TColor colour_;
};

// A control's tool tip: one tool (id 1) over the rectangle the control had when the tool was
// added; the tip shows while the mouse is inside that rectangle. Long texts wrap at 400 pixels.
class hmx_tool_tip {
 public:
  static constexpr int kMaxTipWidth = 400;
  void create() { created_ = active_ = true; }
  bool created() const { return created_; }
  bool active() const { return active_; }
  bool has_tool() const { return has_tool_; }
  const gui::TRect& tool_rect() const { return rect_; }
  const std::string& text() const { return text_; }
  void add_tool(const gui::TRect& rect, const std::string& text);
  void set_text(const std::string& text) { text_ = text; }
  // The text shown with the mouse at a point of the control (client coordinates); empty for none.
  std::string tip_at(gui::TPoint p) const;

 private:
  bool created_ = false, active_ = false, has_tool_ = false;
  gui::TRect rect_;
  std::string text_;
};

// What the four controls share: the colours, the background brush, the tip and the control.
class hmx_control {
 public:
  hmx_control();
  virtual ~hmx_control();
  hmx_control(const hmx_control&) = delete;
  hmx_control& operator=(const hmx_control&) = delete;

  // The dialog's control this one draws; mouse moves over it are relayed to the tip.
  void attach(gui::TControl& control);
  gui::TControl* control() const { return control_; }

  bool set_text_colour(gui::TColor colour);
  bool set_tool_tip_text(const std::string& text);

  gui::TColor text_colour() const { return text_colour_; }
  gui::TColor back_colour() const { return back_colour_; }
  const solid_brush& back_brush() const { return *brush_; }
  const hmx_tool_tip& tool_tip() const { return tip_; }

 protected:
  // Paints the control's colours (the answer to the control-colour message).
  virtual void paint_colours();
  virtual bool transparent() const { return false; }
  virtual void on_attach(gui::TControl&) {}
  void relay_mouse(gui::TPoint p);

  gui::TColor text_colour_, back_colour_;
  std::unique_ptr<solid_brush> brush_;

 private:
  gui::TControl* control_ = nullptr;
  hmx_tool_tip tip_;
  // Cleared when this object goes, so that a control outliving it relays to nothing.
  std::shared_ptr<hmx_control*> self_ = std::make_shared<hmx_control*>(this);
};

// Check box and static text: always on the parent's ground, whatever their background colour.
class CHMXCheckBox : public hmx_control {
 protected:
  bool transparent() const override { return true; }
};

class CHMXStatic : public hmx_control {
 protected:
  bool transparent() const override { return true; }
};

// The colours serve its edit field and its drop-down list alike.
class CHMXComboBox : public hmx_control {};

class CHMXEdit : public hmx_control {
 public:
  bool set_back_colour(gui::TColor colour);

 protected:
  void on_attach(gui::TControl& control) override;  // repaints when it loses the focus
};

// The coloured control that draws a dialog control of this kind, attached to it: edits, combo
// boxes and check boxes get their own kind, everything else is drawn as a static.
std::unique_ptr<hmx_control> attach_coloured(gui::TControl& control, gui::TControlKind kind);
