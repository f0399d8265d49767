#include "DialogUnits.h"

#include <cmath>

namespace gui {
namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

int MulDivRound(int value, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}
}  // namespace

TDialogUnits::TDialogUnits(const TFont& font) : TDialogUnits(font, InstalledFontMeasurer()) {}

TDialogUnits::TDialogUnits(const TFont& font, ITextMeasurer& measurer) : FFont(font) {
  FBaseX = (measurer.Extent(font, kAlphabet).cx / 26 + 1) / 2;
  FBaseY = measurer.Metrics(font).Height;
}

int TDialogUnits::X(int units) const { return MulDivRound(units, FBaseX, 4); }
int TDialogUnits::Y(int units) const { return MulDivRound(units, FBaseY, 8); }

TControl& TDialogUnits::Place(TControl& c, int x, int y, int width, int height) const {
  // The dialog's face and size; the control keeps its own colour and style.
  TFont f = c.Font();
  f.Name = FFont.Name;
  f.Height = FFont.Height;
  c.SetFont(f);
  return c.SetBounds(X(x), Y(y), X(width), Y(height));
}

void TDialogUnits::Apply(TForm& form, int width, int height) const {
  form.SetFont(FFont);
  form.SetLayout(TLayoutStyle::lsAbsolute);
  form.SetClientSize(X(width), Y(height));
}

TDialogUnits LayoutDialog(TForm& form, const TFont& font, int width, int height,
                          const std::vector<TDialogItem>& items) {
  TDialogUnits units(font);
  units.Apply(form, width, height);
  for (const TDialogItem& item : items) {
    TControl& c = form.Add(item.Kind, item.Id > 0 ? std::to_string(item.Id) : std::string(), item.Id);
    if (!item.Caption.empty()) c.SetCaption(item.Caption);
    units.Place(c, item.X, item.Y, item.Width, item.Height);
  }
  return units;
}

}  // namespace gui
