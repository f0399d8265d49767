// The layers dialog.
#include "fmLayers.h"

#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "gui/canvas/Canvas.h"

using gui::TControlKind;

namespace {

// The dialog's place and size, kept for its next showing in this run.
gui::TRect& LastBounds() {
  // Starts as an empty rectangle, which the constructor takes to mean that no bounds have been
  // kept yet.
  static gui::TRect r{};
  return r;
}

}  // namespace

// FLayers refers to the caller's list, so edits act on the drawing at once and the list must
// outlive the dialog. FSaved is a copy taken before any edit, for Restore.
TfmLayers::TfmLayers(std::vector<TDXFLayer>& Layers, std::function<void()> Changed)
    : TInternationalForm("fmLayers", "Layers"), FLayers(Layers), FSaved(Layers), FChanged(std::move(Changed)) {
  SetPosition(gui::TFormPosition::poOwnerFormCenter);
  auto& lv = Add(TControlKind::ListView, "lvLayers").SetOwnerDraw(true).SetWidth(385).SetHeight(220);
  lv.AddColumn("Name", 150).AddColumn("On", 50).AddColumn("Freeze", 55).AddColumn("Color", 50).AddColumn("Plot", 50);
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnAll").SetCaption("Deselect All");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(gui::mrOk).SetDefault();
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(gui::mrCancel).SetCancel();
  Fill();

  // The click handler is given no coordinates, so the press leaves its x here for ColumnAt to find
  // the column.
  lv.OnMouseDown = [this](gui::TControl&, gui::TMouseButton, gui::TShiftState, int x, int) { FMouseX = x; };
  const auto click = [this](gui::TControl& L) { Toggle(L.ItemIndex(), L.ColumnAt(FMouseX)); };
  lv.OnClick = click;
  lv.OnDblClick = click;
  lv.OnDrawCell = [this](gui::TControl&, int col, int row, gui::TCanvas& c, const gui::TRect& r, bool) {
    // Cells are drawn from FLayers by row number, so list rows and layers must stay in the same
    // order.
    if (row < 0 || row >= int(FLayers.size())) return;
    const TDXFLayer& l = FLayers[std::size_t(row)];
    c.Brush.Color = gui::clWindow;
    c.FillRect(r);
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    if (col == colColor) {
      c.Pen.Color = gui::clBlack;
      c.Brush.Color = l.Color;
      c.Rectangle(cx - 6, cy - 6, cx + 7, cy + 7);
      return;
    }
    const char* text = col == colOn       ? (l.Visible ? "On" : "Off")
                       : col == colFreeze ? (l.Frozen ? "Frozen" : "Thawed")
                                          : (l.Plot ? "Plot" : "No plot");
    const std::string t = gui::Translate(text);
    c.Font.Color = gui::clWindowText;
    c.TextOut(cx - c.TextWidth(t) / 2, cy - c.TextHeight(t) / 2, t);
  };
  Find("btnAll").OnClick = [this](gui::TControl&) { AllLayers(); };
  // Testing for anything but OK covers Cancel and the close box alike. The bounds are kept either
  // way.
  OnClose = [this](gui::TForm&, gui::TCloseAction&) {
    if (ModalResult() != gui::mrOk) Restore();
    LastBounds() = WindowBounds();
  };
  if (LastBounds().Right > LastBounds().Left) SetWindowBounds(LastBounds());
}

// The cells get empty texts because OnDrawCell paints them from FLayers. Clearing the list loses
// the selection, so it is put back if that row still exists.
void TfmLayers::Fill() {
  gui::TControl& lv = Find("lvLayers");
  const int keep = lv.ItemIndex();
  lv.ClearItems();
  for (const auto& l : FLayers) lv.AddListItem(l.Name, {"", "", "", ""});
  if (keep >= 0 && keep < lv.ItemCount()) lv.SetItemIndex(keep);
}

void TfmLayers::Toggle(int Row, int Column) {
  if (Row < 0 || Row >= int(FLayers.size())) return;
  TDXFLayer& l = FLayers[std::size_t(Row)];
  switch (Column) {
    case colOn: l.Visible = !l.Visible; break;
    case colFreeze: l.Frozen = !l.Frozen; break;
    case colPlot: l.Plot = !l.Plot; break;
    case colColor: {
      gui::TColor c = l.Color;
      // Giving up the colour choice returns before the refresh, as nothing has changed.
      if (!gui::ChooseColor(c)) return;
      l.Color = c;
      break;
    }
    default: return;
  }
  Fill();
  if (FChanged) FChanged();
}

// The flag follows the button, not the layers: the first press hides all and offers "Select All",
// the second shows all, whatever single rows were toggled between. Frozen, Plot and Color are left
// alone.
void TfmLayers::AllLayers() {
  const bool show = FAllHidden;
  FAllHidden = !show;
  for (auto& l : FLayers) l.Visible = show;
  Find("btnAll").SetCaption(gui::Translate(show ? "Deselect All" : "Select All"));
  Fill();
  if (FChanged) FChanged();
}

// Assigns into the caller's own vector, then has the drawing shown again, since the edits were
// already visible in it.
void TfmLayers::Restore() {
  FLayers = FSaved;
  if (FChanged) FChanged();
}

bool LayersDialogExecute(std::vector<TDXFLayer>* Layers, const std::function<void()>& Changed) {
  if (!Layers) return false;
  auto dlg = gui::CreateForm<TfmLayers>(*Layers, Changed);
  return dlg->ShowModal() == gui::mrOk;
}
