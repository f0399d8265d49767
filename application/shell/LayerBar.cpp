// The layer bar and the standard layers.
#include "LayerBar.h"

#include <algorithm>
#include <stdexcept>

#include "Plotwell/dialogs/LayerDialogs.h"
#include "gui/Dialogs.h"
#include "gui/Forms.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

using namespace gui;

namespace {

// One column of both lists. The order of kColumns must follow TLayerBar::TColumn, because DrawCell
// and ActOn use the same column number for the table and the enum.
struct RColumn {
  const char* Caption;
  int Width;
  TDrawLayerStateIcon Icon;  // the picture of the cell (not used for the name)
};

const RColumn kColumns[] = {
    {TranslatableText("Name"), 100, TDrawLayerStateIcon::dsiCurrent},
    {TranslatableText("Visible"), 45, TDrawLayerStateIcon::dsiVisibility},
    {TranslatableText("Locked"), 50, TDrawLayerStateIcon::dsiLocked},
    {TranslatableText("Pen Color"), 62, TDrawLayerStateIcon::dsiPenColor},
    {TranslatableText("Pen Style"), 62, TDrawLayerStateIcon::dsiPenStyle},
    {TranslatableText("Brush Color"), 67, TDrawLayerStateIcon::dsiBrushColor},
    {TranslatableText("Brush Style"), 65, TDrawLayerStateIcon::dsiBrushStyle},
};
// With the seven columns above this is 7, so AddLayerRow gives each row 6 empty cells after the
// name.
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));
constexpr int kRowHeight = 18;
constexpr int kDropRows = 16;  // rows the drop-down shows before it scrolls

// The columns, the frame and room for the drop-down's scroll bar.
int ListWidth() {
  // The column widths add up to 451, which with these 24 makes 475.
  int W = 24;
  for (const RColumn& C : kColumns) W += C.Width;
  return W;
}

// Steps through the pen styles in enum order; from psAlternate, or anything beyond it, the next is
// psSolid again.
TPenStyle NextPenStyle(TPenStyle S) {
  return S >= TPenStyle::psAlternate ? TPenStyle::psSolid : static_cast<TPenStyle>(static_cast<int>(S) + 1);
}

// The same cycle for brushes, starting again at bsSolid after bsDiagCross.
TBrushStyle NextBrushStyle(TBrushStyle S) {
  return S >= TBrushStyle::bsDiagCross ? TBrushStyle::bsSolid : static_cast<TBrushStyle>(static_cast<int>(S) + 1);
}

// The row keeps a bare pointer to the layer, which DrawCell and ListClicked read back. Rows must
// therefore be filled again once a layer has been deleted.
void AddLayerRow(TControl& List, TLayer& Layer) {
  TItem& Row = List.AddListItem(Layer.GetName(), std::vector<std::string>(kColumnCount - 1));
  Row.Data = &Layer;
  List.ItemChanged(List.ItemCount() - 1);
}

// Climbs from C through its parents; the container itself counts as inside, and a null C gives
// false.
bool Inside(const TControl* C, const TControl& Container) {
  for (; C; C = C->Parent())
    if (C == &Container) return true;
  return false;
}

}  // namespace

// A reference member must be bound to something, so without a form the drop-down is first bound to
// the bar's own list; the body then throws before that could be used.
TLayerBar::TLayerBar(TControl& Parent, TLayers& Layers, std::function<bool(int)> ObjectOnLayer,
                     std::function<void()> RedrawView)
    : FLayers(Layers),
      FCurrent(Parent.Add(TControlKind::ListView, "lvCurrentLayer")),
      FDropDown(Parent.Form() ? Parent.Form()->Add(TControlKind::ListView, "lvLayersDD") : FCurrent),
      FObjectOnLayer(std::move(ObjectOnLayer)),
      FRedrawView(std::move(RedrawView)) {
  TForm* Form = Parent.Form();
  if (!Form) throw std::logic_error("The layer bar needs a parent on a form");
  DeclareColumns(FCurrent);
  FCurrent.SetShowColumnHeaders(false).SetReadOnly(true);
  FCurrent.SetWidth(ListWidth()).SetHeight(kRowHeight + 4);
  DeclareColumns(FDropDown);
  FDropDown.SetReadOnly(true);
  FDropDown.SetBounds(0, 0, ListWidth(), kRowHeight + 4);
  FDropDown.SetVisible(false);

  // These hooks capture this object, so the layer list must outlive the bar or at least not call
  // them afterwards; the destructor clears them.
  FLayers.OnCurrentChange = [this](TLayers&) { OnCurrentLayerChange(); };
  FLayers.OnAllowLayerDelete = [this](int I) { return ObjectsOnLayer(I); };
  FLayers.OnLoadingDefaults = [](TLayers& L) { AddStandardLayers(L); };
  // The form's earlier handler is kept before it is replaced, so that PressPreview can pass
  // presses on and the destructor can put it back.
  FPreviousPreview = std::move(Form->OnMouseDownPreview);
  Form->OnMouseDownPreview = [this](TControl& Target, TMouseButton Button) { return PressPreview(Target, Button); };
  OnCurrentLayerChange();
}

// Layers must still exist here. Another press handler installed on top of this one in the meantime
// is replaced by the saved one.
TLayerBar::~TLayerBar() {
  FLayers.OnCurrentChange = nullptr;
  FLayers.OnAllowLayerDelete = nullptr;
  FLayers.OnLoadingDefaults = nullptr;
  if (TForm* Form = FCurrent.Form()) Form->OnMouseDownPreview = std::move(FPreviousPreview);
}

void TLayerBar::DeclareColumns(TControl& List) {
  for (const RColumn& C : kColumns) List.AddColumn(C.Caption, C.Width);
  List.SetRowSelect(true).SetItemHeight(kRowHeight);
  List.OnDrawCell = [this](TControl& L, int Column, int Row, TCanvas& Canvas, const TRect& Rect, bool) {
    DrawCell(L, Column, Row, Canvas, Rect);
  };
  // The click event carries no position, so the X of the mouse-up is kept for ListClicked, which
  // works out the column from it.
  List.OnMouseUp = [this](TControl&, TMouseButton, TShiftState, int X, int) { FLastX = X; };
  List.OnClick = [this](TControl& L) { ListClicked(L); };
}

// Without a current layer the bar is left with no row.
void TLayerBar::OnCurrentLayerChange() {
  FCurrent.ClearItems();
  if (TLayer* L = FLayers.Current()) AddLayerRow(FCurrent, *L);
  FCurrent.Invalidate();
}

// True means the layer may go, contrary to what the name suggests. Without a callback every layer
// may be deleted.
bool TLayerBar::ObjectsOnLayer(int LayerIndex) const { return !FObjectOnLayer || !FObjectOnLayer(LayerIndex); }

void TLayerBar::ShowDropDown() {
  TForm& Form = *FCurrent.Form();
  FDropDown.ClearItems();
  // Filled at each opening, so layers added, renamed or deleted since the last time are shown
  // correctly.
  for (int I = 0; I < FLayers.Count(); ++I) AddLayerRow(FDropDown, *FLayers.LayerByIndex(I));
  // The bar's list and the drop-down have different parents; going through screen coordinates
  // gives the position relative to the form.
  const TPoint At = FCurrent.ClientToScreen({0, 0});
  const TPoint Origin = Form.ClientToScreen({0, 0});
  // 3 layers give a height of 3 * 18 + 24 = 78; 30 layers are cut to 16 rows, which gives 312, and
  // the rest is scrolled to.
  const int Rows = std::clamp(FLayers.Count(), 1, kDropRows);
  FDropDown.SetBounds(At.X - Origin.X + 2, At.Y - Origin.Y + FCurrent.Height(), FCurrent.Width(),
                      Rows * kRowHeight + 24);
  FDropDown.SetVisible(true);
  FDropDown.SetFocus();
  const int Current = FLayers.LayerIndex(FLayers.Current());
  FDropDown.SetItemIndex(Current);
  // The row above the current one comes to the top: current row 5 gives top row 4, while row 0 or
  // no row gives 0.
  FDropDown.SetTopIndex(Current > 0 ? Current - 1 : 0);
  // From here on PressPreview catches presses outside the list; DropDownOpen reports this same
  // flag.
  FNeedsExit = true;
}

void TLayerBar::CloseDropDown() {
  FDropDown.SetVisible(false);
  FNeedsExit = false;
}

void TLayerBar::DrawCell(const TControl& List, int Column, int Row, TCanvas& Canvas, const TRect& Rect) const {
  // The name column has no picture, so column 0 is left out along with anything outside the table
  // or the rows.
  if (Column < 1 || Column >= kColumnCount || Row < 0 || Row >= List.ItemCount()) return;
  const auto* Layer = static_cast<const TLayer*>(List.Item(Row).Data);
  if (!Layer) return;
  const bool StateCell = Column == colVisible || Column == colLocked;
  // A layer with a fixed state gets blank visible and locked cells in the drop-down; the bar
  // itself still shows its pictures.
  if (&List == &FDropDown && StateCell && Layer->FStateLocked) {
    Canvas.FillRect(Rect);
    return;
  }
  Layer->DrawStateIcon(Canvas, Rect, kColumns[Column].Icon);
}

void TLayerBar::ListClicked(TControl& List) {
  // The bar has a single row, so a click there means row 0 whether or not it is selected.
  const int Row = &List == &FCurrent ? 0 : List.ItemIndex();
  const int Column = List.ColumnAt(FLastX);
  // Used up by this click, so a later click without a mouse-up does not act on the old column.
  FLastX = -1;
  if (Column >= 0 && Row >= 0 && Row < List.ItemCount())
    if (auto* Layer = static_cast<TLayer*>(List.Item(Row).Data)) ActOn(*Layer, Column);
  // Opened after the action, so that the list already shows its result.
  if (&List == &FCurrent) ShowDropDown();
}

// Runs for either list. The redraw at the end follows even a refused layer or a colour left as it
// was.
void TLayerBar::ActOn(TLayer& Layer, int Column) {
  switch (Column) {
    case colName:
      if (Layer.Selectable)
        FLayers.SetCurrent(&Layer);
      else
        MessageDlg(WrapText(Translate("This layer cannot be selected as the current layer, as it is used "
                                      "internally by the program.")),
                   TMsgDlgType::mtInformation, mbOK);
      break;
    case colVisible: Layer.SetVisible(!Layer.GetVisible()); break;
    case colLocked: Layer.SetLocked(!Layer.GetLocked()); break;
    case colPenColor: ChooseColor(Layer.PenColor); break;
    case colPenStyle: Layer.PenStyle = NextPenStyle(Layer.PenStyle); break;
    case colBrushColor: ChooseColor(Layer.BrushColor); break;
    case colBrushStyle: Layer.BrushStyle = NextBrushStyle(Layer.BrushStyle); break;
    default: break;
  }
  Redraw();
}

void TLayerBar::Redraw() {
  FCurrent.Invalidate();
  FDropDown.Invalidate();
  if (FRedrawView) FRedrawView();
}

// True means the press is used up. The bar's own list lies outside the drop-down too, so pressing
// it while the list is open closes the list.
bool TLayerBar::PressPreview(TControl& Target, TMouseButton Button) {
  if (FNeedsExit && !Inside(&Target, FDropDown)) {
    CloseDropDown();
    return true;
  }
  return FPreviousPreview && FPreviousPreview(Target, Button);
}

// The dialog may have changed or removed the current layer, so the bar's row is built again before
// the redraw.
void TLayerBar::LayerManagement(const TLayers::TSettingsAccessor& Settings) {
  TLayerOptions::Execute(Settings);
  OnCurrentLayerChange();
  Redraw();
}

// ---------------------------------------------------------------- standard layers

namespace {

// The field order differs from the parameter order of AddStandardLayer; AddStandardLayers puts
// them in place.
struct RStandardLayer {
  const char* Name;
  TColor Pen;
  bool Selectable;
  TBrushStyle Brush;
  TColor BrushColor;
  TPenStyle PenStyle;
};

constexpr TColor kSkyBlue = RGB(166, 202, 240);
constexpr TColor kHighlighted = RGB(255, 128, 128);
using enum TBrushStyle;
using enum TPenStyle;

// The names are looked up elsewhere, such as "Construction" for frame builds. Layers with
// Selectable false cannot be made current by a click, yet code may still do so through SetCurrent.
const RStandardLayer kStandardLayers[] = {
    {"0", clBlack, true, bsClear, clWhite, psSolid},
    {"Text", clBlack, true, bsClear, clWhite, psSolid},
    {"SnapMarker", clRed, true, bsClear, clWhite, psSolid},
    {"FrameBreak", clRed, true, bsClear, clWhite, psSolid},
    {"Dimensions", clBlack, true, bsClear, clWhite, psSolid},
    {"Face", clGreen, true, bsSolid, kSkyBlue, psDash},
    {"Highlighted", clBlack, true, bsSolid, kHighlighted, psSolid},
    {"Selected", clBlue, true, bsClear, clWhite, psDot},
    {"FrameID", clBlack, true, bsSolid, clWhite, psSolid},
    {"PlanID", clBlack, true, bsClear, clWhite, psSolid},
    {"Service", clGray, true, bsSolid, clWhite, psDashDot},
    {"BoltHole", clGreen, true, bsSolid, clWhite, psDot},
    {"Explicit", clBlue, true, bsSolid, clWhite, psDash},
    {"WallsTrusses", clBlack, true, bsSolid, clSilver, psSolid},
    {"Plates", clBlack, true, bsClear, clWhite, psSolid},
    {"Studs", clBlack, true, bsClear, clWhite, psSolid},
    {"NoExport", clYellow, true, bsClear, clWhite, psSolid},
    {"Panels", clBlack, true, bsSolid, clSilver, psSolid},
    {"Template", clGray, false, bsClear, clWhite, psSolid},
    {"Construction", clGray, false, bsSolid, clWhite, psSolid},
    {"Manual", clGray, true, bsSolid, clWhite, psSolid},
    {"DXFImport", clGray, true, bsSolid, clWhite, psSolid},
    {"Features", clRed, true, bsSolid, clWhite, psSolid},
    {"Polygons", clBlack, true, bsClear, clWhite, psSolid},
    {"ZoomWindow", clBlack, true, bsClear, clWhite, psDash},
    {"BuildRefLine", clPurple, false, bsClear, clWhite, psSolid},
    {"VRMLObject", clBlack, true, bsSolid, clYellow, psDash},
    {"FrameViewReference", clBlack, true, bsClear, clBlack, psSolid},
    {"Auto Template", clGreen, false, bsClear, clBlack, psSolid},
    {"Imported Lines", clBlack, true, bsClear, clBlack, psSolid},
};

}  // namespace

void AddStandardLayers(TLayers& Layers) {
  for (const RStandardLayer& L : kStandardLayers)
    Layers.AddStandardLayer(L.Name, L.Pen, L.PenStyle, L.BrushColor, L.Brush, L.Selectable);
}
