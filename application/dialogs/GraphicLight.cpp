// The LED indicator, drawn as a shaded disc.
#include "GraphicLight.h"

#include <array>

using namespace gui;

namespace {

// Lit and dark shades in the order of TActiveLight (colours as 0x00BBGGRR).
constexpr std::array<TColor, 8> LitColors{0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF,
                                          0xFF00FF, 0xC0C0C0, 0xFFFF00, 0xFFFFFF};
// Must keep the order and length of LitColors, since LightColor uses one index for both.
constexpr std::array<TColor, 8> DarkColors{0x000048, 0x480000, 0x004000, 0x004040,
                                           0x400040, 0x484848, 0x404000, 0x000000};

}  // namespace

// A size fixed on the box is respected. The paint handler captures this object, which must
// therefore outlive the box's painting.
TGraphicLight::TGraphicLight(TControl& PaintBox) : FBox(PaintBox) {
  if (!FBox.HasFixedWidth()) FBox.SetWidth(17);
  if (!FBox.HasFixedHeight()) FBox.SetHeight(17);
  FBox.OnPaint = [this](TControl&, TCanvas& Canvas) { Paint(Canvas); };
}

void TGraphicLight::SetActiveLight(TActiveLight L) {
  if (L == FActiveLight) return;
  FActiveLight = L;
  FBox.Invalidate();
}

void TGraphicLight::SetDarkLite(bool B) {
  if (B == FDarkLite) return;
  FDarkLite = B;
  FBox.Invalidate();
}

void TGraphicLight::SetHeavyLite(bool B) {
  if (B == FHeavyLite) return;
  FHeavyLite = B;
  FBox.Invalidate();
}

// Keeps the pointer, so the flag must stay alive while it is set. Null shows the dark shade.
void TGraphicLight::SetVariable(const bool* Flag) {
  FVariable = Flag;
  SetDarkLite(!FVariable || !*FVariable);
}

void TGraphicLight::SetText(std::string T) {
  FText = std::move(T);
  FBox.Invalidate();
}

// Changes of the flag are not noticed by themselves; calling this reads it again and repaints.
void TGraphicLight::UpdateVar() {
  FDarkLite = !FVariable || !*FVariable;
  FBox.Invalidate();
}

TColor TGraphicLight::LightColor() const {
  const auto I = static_cast<std::size_t>(FActiveLight);
  return FDarkLite ? DarkColors[I] : LitColors[I];
}

void TGraphicLight::Paint(TCanvas& Canvas) const {
  const int Size = FHeavyLite ? 15 : 11;
  // Centres the disc vertically: size 15 starts at 1, size 11 at 1 + 4 / 2 = 3.
  const int Top = 1 + (15 - Size) / 2;
  Canvas.Pen.Color = 0x404040;
  Canvas.Pen.Width = 1;
  Canvas.Brush.Style = TBrushStyle::bsSolid;
  Canvas.Brush.Color = LightColor();
  Canvas.Ellipse(1, Top, 1 + Size, Top + Size);
  if (!FDarkLite) {
    // A highlight so that a lit light reads as lit also in grey scale.
    Canvas.Pen.Color = clWhite;
    Canvas.Brush.Color = clWhite;
    // With integer division, size 11 gives a highlight from (3, 5) to (5, 7), up and left of the
    // centre.
    Canvas.Ellipse(1 + Size / 4, Top + Size / 4, 1 + Size / 4 + Size / 4, Top + Size / 4 + Size / 4);
  }
  if (FText.empty()) return;
  Canvas.Brush.Style = TBrushStyle::bsClear;
  Canvas.Font = FBox.Font();
  Canvas.Font.Style |= fsBold;
  // Starts right of the default box width of 17.
  Canvas.TextOut(20, 1, FText);
}
