// The current-layer list and the layer drop-down of the build window.
#include "LayerDropDown.h"

#include <string>

#include "Plotwell/Layer.h"
#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

using namespace gui;

namespace {

// Must keep the order of the columns in DeclareColumns: ColumnAt returns a plain number that
// ClickAt and DrawCell compare with these.
enum TColumn { cName, cVisible, cLocked, cPenColor, cPenStyle, cBrushColor, cBrushStyle };

// The widths set here are also what ColumnAt measures a click against.
void DeclareColumns(TControl& List) {
  const std::pair<const char*, int> columns[] = {{"Name", 100},      {"Visible", 45},   {"Locked", 50},
                                                 {"Pen Color", 62},  {"Pen Style", 62}, {"Brush Color", 67},
                                                 {"Brush Style", 65}};
  for (const auto& [caption, width] : columns) List.AddColumn(caption, width);
  List.SetShowColumnHeaders(false).SetRowSelect(true);
  List.SetReadOnly(true);
}

// Null for a row out of range, such as -1 when nothing is chosen, and for a row without a layer.
TLayer* LayerOfRow(const TControl& List, int Row) {
  return Row >= 0 && Row < List.ItemCount() ? static_cast<TLayer*>(List.Item(Row).Data) : nullptr;
}

}  // namespace

// Both lists belong to the caller and must outlive this object's use of them, since their events
// point back to it.
TLayerDropDown::TLayerDropDown(TControl& Current, TControl& DropDown, std::function<void()> Changed)
    : FCurrent(Current), FDropDown(DropDown), FChanged(std::move(Changed)) {
  DeclareColumns(FCurrent);
  DeclareColumns(FDropDown);
  FDropDown.SetVisible(false);
  for (TControl* list : {&FCurrent, &FDropDown}) {
    list->OnDrawCell = [this](TControl& L, int Column, int Row, TCanvas& Canvas, const TRect& Rect, bool) {
      DrawCell(L, Column, Row, Canvas, Rect);
    };
  }
  FCurrent.OnClick = [this](TControl&) { Open(); };
  // The click event has no position, so the press stores it first and the click then finds its
  // column with it.
  FDropDown.OnMouseDown = [this](TControl&, TMouseButton, TShiftState, int X, int) { FPressedX = X; };
  FDropDown.OnClick = [this](TControl&) { ClickAt(FPressedX); };
  FDropDown.OnExit = [this](TControl&) { Close(); };
}

// Rows hold bare layer pointers, good until the next filling. With All false there is one row,
// which has an empty name and a null layer when no layer is current.
void TLayerDropDown::Fill(TControl& List, bool All) {
  List.ClearItems();
  TLayers& layers = Layers();
  if (!All) {
    List.AddListItem(layers.Current() ? layers.Current()->GetName() : std::string()).Data = layers.Current();
    return;
  }
  for (int i = 0; i < layers.Count(); ++i) {
    TLayer* l = layers.LayerByIndex(i);
    // Six empty cells, one for each column after the name; DrawCell paints the pictures into them.
    List.AddListItem(l->GetName(), {"", "", "", "", "", ""}).Data = l;
  }
}

void TLayerDropDown::Refresh() {
  Fill(FCurrent, false);
  FCurrent.Invalidate();
}

void TLayerDropDown::Open() {
  Fill(FDropDown, true);
  // Placed by the current-layer list's own coordinates, which fits only while both lists have the
  // same parent.
  FDropDown.SetBounds(FCurrent.Left() + 2, FCurrent.Top() + FCurrent.Height(), FCurrent.Width(), 200);
  FDropDown.SetVisible(true);
  FDropDown.SetFocus();
  // Finds the current layer by comparing pointers; -1 selects nothing.
  const int current = [&] {
    for (int i = 0; i < FDropDown.ItemCount(); ++i)
      if (FDropDown.Item(i).Data == Layers().Current()) return i;
    return -1;
  }();
  FDropDown.SetItemIndex(current);
  // The row before the current one is the top row, so that the current one shows with its neighbour.
  if (current > 0) FDropDown.SetTopIndex(current - 1);
}

void TLayerDropDown::Close() { FDropDown.SetVisible(false); }

bool TLayerDropDown::IsOpen() const { return FDropDown.Visible(); }

// Adds up widths from the left: X = 120 lies between 100 and 145, so it gives column 1, while X =
// 100 lies on a border and gives -1.
int TLayerDropDown::ColumnAt(const TControl& List, int X) {
  int left = 0;
  for (int i = 0; i < int(List.ListColumns().size()); ++i) {
    const int right = left + List.ListColumns()[std::size_t(i)].Width;
    if (left < X && X < right) return i;
    left = right;
  }
  return -1;
}

void TLayerDropDown::ClickAt(int X) {
  TLayer* layer = LayerOfRow(FDropDown, FDropDown.ItemIndex());
  const int column = ColumnAt(FDropDown, X);
  // A click on a border or without a chosen row changes nothing, and Changed does not run.
  if (!layer || column < 0) return;
  switch (column) {
    case cName:
      if (layer->Selectable)
        Layers().SetCurrent(layer);
      else
        MessageDlg(WrapText(Translate("This layer cannot be selected as the current layer, as it is used internally by "
                                      "the program.")),
                   TMsgDlgType::mtInformation, mbOK);
      break;
    case cVisible: layer->SetVisible(!layer->GetVisible()); break;
    case cLocked: layer->SetLocked(!layer->GetLocked()); break;
    case cPenColor: ChooseColor(layer->PenColor); break;
    case cBrushColor: ChooseColor(layer->BrushColor); break;
    case cPenStyle:
      // Moves on by one style; psAlternate goes back to psSolid.
      layer->PenStyle =
          layer->PenStyle == TPenStyle::psAlternate ? TPenStyle::psSolid : TPenStyle(std::uint8_t(layer->PenStyle) + 1);
      break;
    case cBrushStyle:
      layer->BrushStyle = layer->BrushStyle == TBrushStyle::bsDiagCross
                              ? TBrushStyle::bsSolid
                              : TBrushStyle(std::uint8_t(layer->BrushStyle) + 1);
      break;
    default: break;
  }
  // The chosen row is noted first because filling replaces all rows, and is then set again.
  const int row = FDropDown.ItemIndex();
  Fill(FDropDown, true);
  FDropDown.SetItemIndex(row);
  Refresh();
  // Also runs when an internal layer was refused or the colour dialog changed nothing.
  if (FChanged) FChanged();
}

void TLayerDropDown::DrawCell(TControl& List, int Column, int Row, TCanvas& Canvas, const TRect& Rect) {
  const TLayer* layer = LayerOfRow(List, Row);
  // The name column has no icon here, and a row without a layer stays unpainted.
  if (!layer || Column <= cName) return;
  static const TDrawLayerStateIcon icons[] = {TDrawLayerStateIcon::dsiVisibility, TDrawLayerStateIcon::dsiLocked,
                                              TDrawLayerStateIcon::dsiPenColor,   TDrawLayerStateIcon::dsiPenStyle,
                                              TDrawLayerStateIcon::dsiBrushColor, TDrawLayerStateIcon::dsiBrushStyle};
  // The drop-down leaves out the visible and locked marks of a layer whose state is fixed.
  if (&List == &FDropDown && layer->FStateLocked && Column <= cLocked) return;
  // The icons begin at the visible column, hence the 1 taken off: cVisible reads icons[0] and
  // cBrushStyle, column 6, reads icons[5].
  layer->DrawStateIcon(Canvas, Rect, icons[Column - 1]);
}
