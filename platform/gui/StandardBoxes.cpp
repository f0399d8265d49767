// The colour and font boxes.
#include "StandardBoxes.h"

#include "Dialogs.h"
#include "Translation.h"

namespace gui {

namespace {

struct TNamedColor {
  TColor Color;
  const char* Name;
};

constexpr TNamedColor kStandard[] = {
    {clBlack, "Black"},   {clMaroon, "Maroon"},   {clGreen, "Green"}, {clOlive, "Olive"},
    {clNavy, "Navy"},     {clPurple, "Purple"},   {clTeal, "Teal"},   {clGray, "Gray"},
    {clSilver, "Silver"}, {clRed, "Red"},         {clLime, "Lime"},   {clYellow, "Yellow"},
    {clBlue, "Blue"},     {clFuchsia, "Fuchsia"}, {clAqua, "Aqua"},   {clWhite, "White"}};

constexpr int kCustom = 0;  // the custom entry leads the list

}  // namespace

const std::vector<TColor>& TColorBox::StandardColors() {
  static const std::vector<TColor> colors = [] {
    std::vector<TColor> c;
    for (const TNamedColor& n : kStandard) c.push_back(n.Color);
    return c;
  }();
  return colors;
}

std::string TColorBox::PrettyName(TColor Color) {
  for (const TNamedColor& n : kStandard)
    if (n.Color == Color) return n.Name;
  return {};
}

TColorBox::TColorBox(TControl& Combo) : FCombo(Combo) {
  FCombo.SetComboStyle(TComboStyle::csDropDownList).SetOwnerDraw(true);
  FCombo.ClearItems();
  FCombo.AddItem(Translate("Custom..."));
  for (const TNamedColor& n : kStandard) FCombo.AddItem(Translate(n.Name));
  FCombo.OnSelect = [this](TControl&) { Chosen(); };
  FCombo.OnDrawItem = [this](TControl&, int Index, TCanvas& Canvas, const TRect& Rect, bool Selected) {
    DrawItem(Index, Canvas, Rect, Selected);
  };
}

TColor TColorBox::Selected() const {
  const int i = FCombo.ItemIndex();
  if (i <= kCustom || i > static_cast<int>(std::size(kStandard))) return FCustom;
  return kStandard[i - 1].Color;
}

void TColorBox::SetSelected(TColor Color) {
  int index = kCustom;
  for (std::size_t i = 0; i < std::size(kStandard); ++i)
    if (kStandard[i].Color == Color) index = static_cast<int>(i) + 1;
  if (index == kCustom) FCustom = Color;
  FCombo.SetItemIndex(index);
  FLast = index;
}

void TColorBox::Chosen() {
  if (FCombo.ItemIndex() == kCustom) {
    TColor c = FCustom;
    if (!ChooseColor(c)) {
      FCombo.SetItemIndex(FLast);  // the dialog was cancelled: the colour shown before stays
      return;
    }
    FCustom = c;
    FCombo.ItemChanged(kCustom);
  }
  FLast = FCombo.ItemIndex();
  if (OnChange) OnChange(FCombo);
}

void TColorBox::DrawItem(int Index, TCanvas& Canvas, const TRect& Rect, bool Selected) {
  Canvas.Brush = TBrush{Selected ? clHighlight : clWindow, TBrushStyle::bsSolid};
  Canvas.FillRect(Rect);
  const TColor swatch = Index == kCustom ? FCustom : kStandard[Index - 1].Color;
  const int side = Rect.Height() - 4;
  Canvas.Pen = TPen{};
  Canvas.Brush = TBrush{swatch, TBrushStyle::bsSolid};
  Canvas.Rectangle(TRect{Rect.Left + 2, Rect.Top + 2, Rect.Left + 2 + side, Rect.Top + 2 + side});
  Canvas.Brush.Style = TBrushStyle::bsClear;
  Canvas.Font = FCombo.Font();
  Canvas.Font.Color = Selected ? clHighlightText : clWindowText;
  Canvas.TextOut(Rect.Left + side + 6, Rect.Top + 1, FCombo.Item(Index).Caption);
}

TFontBox::TFontBox(TControl& Combo, TControl* Preview) : FCombo(Combo), FPreview(Preview) {
  FCombo.SetComboStyle(TComboStyle::csDropDownList);
  FCombo.SetItems(ScalableFontFamilies());
  FCombo.OnSelect = [this](TControl&) {
    ShowPreview();
    if (OnChange) OnChange(FCombo);
  };
}

void TFontBox::SetFontName(const std::string& Name) {
  int i = FCombo.IndexOfItem(Name);
  if (i < 0 && !Name.empty()) {
    // A desktop face the settings name is drawn with its installed stand-in; it stays choosable.
    i = 0;
    while (i < FCombo.ItemCount() && FCombo.Item(i).Caption < Name) ++i;
    TItem Entry;
    Entry.Caption = Name;
    FCombo.InsertItem(i, std::move(Entry));
  }
  FCombo.SetItemIndex(i);
  ShowPreview();
}

void TFontBox::ShowPreview() {
  if (!FPreview) return;
  TFont f = FPreview->Font();
  f.Name = FCombo.Text();
  FPreview->SetFont(f);
  FPreview->SetCaption(FCombo.Text());
}

}  // namespace gui
