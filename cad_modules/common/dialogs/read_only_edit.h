// A read-only edit field that shows a computed result in colours marking its state: red text for
// a failure, blue for a pass, pink for a value shown of several picked objects, on a grey or a
// white ground.
#pragma once

#include <optional>

#include "gui/Controls.h"

class CReadOnlyEdit {
 public:
  CReadOnlyEdit() = default;
  virtual ~CReadOnlyEdit() = default;

  void attach(gui::TControl& edit);  // the dialog's edit control it paints
  void set_background_colour(gui::TColor colour);
  void set_text_colour(gui::TColor colour);
  void show_grey_red();
  void show_white_red();
  void show_grey_blue();
  void show_white_blue();
  void show_grey_pink();
  void show_white_pink();

  gui::TColor text_colour() const { return text_colour_; }
  // The ground brush; none until a background colour is set (the default ground is painted).
  const std::optional<gui::TColor>& brush() const { return brush_; }

 private:
  void paint();
  gui::TControl* edit_ = nullptr;
  gui::TColor text_colour_ = 0;
  std::optional<gui::TColor> brush_;
};
