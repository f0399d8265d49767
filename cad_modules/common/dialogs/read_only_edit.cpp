// Colours of the read-only edit; each change repaints the control at once.
#include "read_only_edit.h"

namespace {

constexpr gui::TColor kGrey = gui::RGB(212, 208, 200), kWhite = gui::RGB(255, 255, 255), kRed = gui::RGB(255, 0, 0),
                      kBlue = gui::RGB(0, 0, 255), kPink = gui::RGB(255, 0, 128);

}  // namespace

void CReadOnlyEdit::attach(gui::TControl& edit) {
  edit_ = &edit;
  paint();
}

void CReadOnlyEdit::paint() {
  if (!edit_) return;
  gui::TFont font = edit_->Font();
  font.Color = text_colour_;
  edit_->SetFont(font);
  if (brush_) edit_->SetColor(*brush_);
}

void CReadOnlyEdit::set_background_colour(gui::TColor colour) {
  brush_ = colour;  // the one brush, remade for the new colour
  paint();
}

void CReadOnlyEdit::set_text_colour(gui::TColor colour) {
  text_colour_ = colour;
  paint();
}

void CReadOnlyEdit::show_grey_red() {
  set_background_colour(kGrey);
  set_text_colour(kRed);
}

void CReadOnlyEdit::show_white_red() {
  set_background_colour(kWhite);
  set_text_colour(kRed);
}

void CReadOnlyEdit::show_grey_blue() {
  set_background_colour(kGrey);
  set_text_colour(kBlue);
}

void CReadOnlyEdit::show_white_blue() {
  set_background_colour(kWhite);
  set_text_colour(kBlue);
}

void CReadOnlyEdit::show_grey_pink() {
  set_background_colour(kGrey);
  set_text_colour(kPink);
}

void CReadOnlyEdit::show_white_pink() {
  set_background_colour(kWhite);
  set_text_colour(kPink);
}
