#pragma once
// Combo boxes with a fixed content the desktop platform offered ready-made: the colour box (the
// standard colours by their plain names, with a custom entry that opens the colour dialog, each
// line drawn with a swatch) and the font box (the installed scalable fonts, with a preview label
// that shows the chosen name in that font). Each binds to a combo box a form declared; the
// control stays the form's.
#include <string>
#include <vector>

#include "Controls.h"

namespace gui {

class TColorBox {
 public:
  explicit TColorBox(TControl& Combo);
  TColorBox(const TColorBox&) = delete;
  TColorBox& operator=(const TColorBox&) = delete;

  TControl& Control() const { return FCombo; }
  TColor Selected() const;
  // Selects the colour's entry; a colour of no standard entry becomes the custom entry's.
  void SetSelected(TColor Color);
  TColor CustomColor() const { return FCustom; }

  // The user chose a colour (the custom entry only once the colour dialog was confirmed).
  TNotifyEvent OnChange;

  // The plain name of a standard colour ("Black", "Maroon", ...); empty for others.
  static std::string PrettyName(TColor Color);
  static const std::vector<TColor>& StandardColors();

 private:
  void Chosen();
  void DrawItem(int Index, TCanvas& Canvas, const TRect& Rect, bool Selected);

  TControl& FCombo;
  TColor FCustom = clBlack;
  int FLast = -1;  // the entry shown before the user's choice
};

class TFontBox {
 public:
  // Preview: a label that shows the chosen font's name in that font (may be null).
  TFontBox(TControl& Combo, TControl* Preview);
  TFontBox(const TFontBox&) = delete;
  TFontBox& operator=(const TFontBox&) = delete;

  TControl& Control() const { return FCombo; }
  std::string FontName() const { return FCombo.Text(); }
  // Selects the font; a name the list does not hold joins it (a desktop face the settings name
  // is drawn with its installed stand-in), and the preview follows.
  void SetFontName(const std::string& Name);

  TNotifyEvent OnChange;

 private:
  void ShowPreview();

  TControl& FCombo;
  TControl* FPreview;
};

}  // namespace gui
