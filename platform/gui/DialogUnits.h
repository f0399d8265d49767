#pragma once
// Dialog units: the coordinates of dialog resources. One unit across is a quarter of the dialog
// font's average character width, one unit down an eighth of its character height, so that a
// dialog laid out in them fits its texts in whatever font it is shown. The average width is
// measured as the desktop measures it: the 52 letters A-Z and a-z, halved and rounded.
#include <string>
#include <vector>

#include "Forms.h"

namespace gui {

class TDialogUnits {
 public:
  // The base units of a font, measured with the installed fonts (or another measurer).
  explicit TDialogUnits(const TFont& font);
  TDialogUnits(const TFont& font, ITextMeasurer& measurer);
  int BaseX() const { return FBaseX; }  // average character width in pixels
  int BaseY() const { return FBaseY; }  // character height in pixels
  const TFont& Font() const { return FFont; }
  // Pixels of a horizontal or vertical distance in dialog units (rounded to the nearest pixel).
  int X(int units) const;
  int Y(int units) const;
  // Places a control at a resource's "x,y w x h", in the dialog's face and size.
  TControl& Place(TControl& c, int x, int y, int width, int height) const;
  // Gives the form the dialog's font, an absolute layout and the client size of the resource.
  void Apply(TForm& form, int width, int height) const;

 private:
  TFont FFont;
  int FBaseX = 0, FBaseY = 0;
};

// One control of a dialog resource: kind, id, caption and "x,y w x h" in dialog units.
struct TDialogItem {
  TControlKind Kind;
  int Id = 0;
  std::string Caption;
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// Declares the resource's controls on the form (by id, named by the id's digits), each at its
// place, after giving the form the font, layout and size (TDialogUnits::Apply). Answers the units.
TDialogUnits LayoutDialog(TForm& form, const TFont& font, int width, int height, const std::vector<TDialogItem>& items);

}  // namespace gui
