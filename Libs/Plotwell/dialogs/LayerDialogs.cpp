#include "LayerDialogs.h"

#include <algorithm>
#include <cctype>

#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

namespace {

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A translated message with its "%s" filled, wrapped as the message boxes want it.
std::string Message(const char* text, std::string_view arg = {}) {
  std::string t = Translate(text);
  if (t.find('%') != std::string::npos) t = FormatText(t, {arg});
  return WrapText(t);
}

TPenStyle NextPenStyle(TPenStyle s) {
  return s >= TPenStyle::psAlternate ? TPenStyle::psSolid : static_cast<TPenStyle>(static_cast<int>(s) + 1);
}

TBrushStyle NextBrushStyle(TBrushStyle s) {
  return s >= TBrushStyle::bsDiagCross ? TBrushStyle::bsSolid : static_cast<TBrushStyle>(static_cast<int>(s) + 1);
}

// Layer keys compare without letter case in the list and in the settings
// file, so a name that differs from a layer's key or shown name only in
// letter case counts as taken: adding it would merge two layers.
bool NameTaken(const TLayers& layers, std::string_view name) {
  if (layers.Exists(name)) return true;
  for (int i = 0; i < layers.Count(); ++i)
    if (SameText(layers.LayerKey(i), name) || SameText(layers.LayerName(i), name)) return true;
  return false;
}

const char* ColumnCaption(TDrawLayerStateIcon icon) {
  switch (icon) {
    case TDrawLayerStateIcon::dsiCurrent: return TranslatableText("Current");
    case TDrawLayerStateIcon::dsiUserDefined: return TranslatableText("User Defined");
    case TDrawLayerStateIcon::dsiVisibility: return TranslatableText("Visible");
    case TDrawLayerStateIcon::dsiLocked: return TranslatableText("Locked");
    case TDrawLayerStateIcon::dsiPenColor: return TranslatableText("Pen Color");
    case TDrawLayerStateIcon::dsiPenStyle: return TranslatableText("Pen Style");
    case TDrawLayerStateIcon::dsiBrushColor: return TranslatableText("Brush Color");
    case TDrawLayerStateIcon::dsiBrushStyle: return TranslatableText("Brush Style");
    default: return "";
  }
}

const std::vector<TDrawLayerStateIcon> kLayersColumns{
    TDrawLayerStateIcon::dsiCurrent,    TDrawLayerStateIcon::dsiUserDefined, TDrawLayerStateIcon::dsiVisibility,
    TDrawLayerStateIcon::dsiLocked,     TDrawLayerStateIcon::dsiPenColor,    TDrawLayerStateIcon::dsiPenStyle,
    TDrawLayerStateIcon::dsiBrushColor, TDrawLayerStateIcon::dsiBrushStyle};
const std::vector<TDrawLayerStateIcon> kDefaultsColumns{
    TDrawLayerStateIcon::dsiVisibility, TDrawLayerStateIcon::dsiLocked,     TDrawLayerStateIcon::dsiPenColor,
    TDrawLayerStateIcon::dsiPenStyle,   TDrawLayerStateIcon::dsiBrushColor, TDrawLayerStateIcon::dsiBrushStyle};

// A report list with the name column and one column per icon.
TControl& DeclareLayerList(TControl& parent, std::string name, const std::vector<TDrawLayerStateIcon>& icons) {
  auto& lv = parent.Add(TControlKind::ListView, std::move(name));
  lv.AddColumn("Name", 130);
  for (TDrawLayerStateIcon icon : icons) lv.AddColumn(ColumnCaption(icon), 72);
  lv.SetRowSelect(true).SetItemsDraggable(true).SetItemHeight(18);
  return lv;
}

}  // namespace

// ---------------------------------------------------------------- list editing

TLayerListEditor::TLayerListEditor(TControl& list, std::vector<TDrawLayerStateIcon> columns, bool dblClickActs)
    : FList(list), FColumns(std::move(columns)) {
  FList.OnDrawCell = [this](TControl&, int column, int row, TCanvas& canvas, const TRect& rect, bool) {
    if (column < 1 || column > static_cast<int>(FColumns.size()) || row < 0 || row >= FList.ItemCount()) return;
    if (auto* layer = static_cast<TLayer*>(FList.Item(row).Data))
      layer->DrawStateIcon(canvas, rect, FColumns[static_cast<std::size_t>(column - 1)]);
  };
  FList.OnMouseUp = [this](TControl&, TMouseButton, TShiftState, int x, int) { FLastX = x; };
  FList.OnClick = [this](TControl&) { ClickAt(FLastX); };
  if (dblClickActs) FList.OnDblClick = [this](TControl&) { ClickAt(FLastX); };
  FList.OnDragDrop = [this](TControl&, int from, int to) {
    if (!FLayers) return;
    FLayers->Move(from, to);
    FList.MoveItem(from, to);
  };
}

void TLayerListEditor::Fill(TLayers& layers) {
  FLayers = &layers;
  FList.ClearItems();
  for (int i = 0; i < layers.Count(); ++i) AddRow(*layers.LayerByIndex(i));
}

void TLayerListEditor::AddRow(TLayer& layer) {
  TItem& item = FList.AddListItem(layer.GetName(), std::vector<std::string>(FColumns.size()));
  item.Data = &layer;
  FList.ItemChanged(FList.ItemCount() - 1);
}

TLayer* TLayerListEditor::SelectedLayer() const {
  const int row = FList.ItemIndex();
  return row >= 0 && row < FList.ItemCount() ? static_cast<TLayer*>(FList.Item(row).Data) : nullptr;
}

void TLayerListEditor::ClickAt(int x) {
  TLayer* layer = SelectedLayer();
  const int column = FList.ColumnAt(x);
  if (!layer || column < 1 || column > static_cast<int>(FColumns.size())) return;
  switch (FColumns[static_cast<std::size_t>(column - 1)]) {
    case TDrawLayerStateIcon::dsiCurrent:
      if (layer->Selectable) {
        if (FLayers) FLayers->SetCurrent(layer);
        if (OnCurrentClicked) OnCurrentClicked(*layer);
      } else {
        MessageDlg(Message("This layer cannot be selected as the current layer, as it is used internally by the "
                           "program."),
                   TMsgDlgType::mtInformation, mbOK);
      }
      break;
    case TDrawLayerStateIcon::dsiVisibility: layer->State ^= lsVisible; break;
    case TDrawLayerStateIcon::dsiLocked: layer->State ^= lsLocked; break;
    case TDrawLayerStateIcon::dsiPenColor: ChooseColor(layer->PenColor); break;
    case TDrawLayerStateIcon::dsiBrushColor: ChooseColor(layer->BrushColor); break;
    case TDrawLayerStateIcon::dsiPenStyle: layer->PenStyle = NextPenStyle(layer->PenStyle); break;
    case TDrawLayerStateIcon::dsiBrushStyle: layer->BrushStyle = NextBrushStyle(layer->BrushStyle); break;
    default: break;
  }
  FList.Invalidate();
}

// ---------------------------------------------------------------- "Layers"

TLayerOptions::TLayerOptions(TLayers::TSettingsAccessor settings)
    : TInternationalForm("LayerOptions", "Layers"), FSettings(std::move(settings)) {
  SetClientSize(790, 420);
  auto& lv = DeclareLayerList(*this, "lvLayers", kLayersColumns);
  lv.SetAlign(TAlign::alClient);
  auto& edit = Add(TControlKind::Panel, "pnlEdit").SetAlign(TAlign::alBottom).SetLayout(TLayoutStyle::lsHorizontal);
  edit.Add(TControlKind::Edit, "ebLayerName").SetLabel("Layer Name").SetWidth(180);
  edit.Add(TControlKind::Button, "btnAdd").SetCaption("Add").SetEnabled(false);
  edit.Add(TControlKind::Button, "btnDelete")
      .SetCaption("Delete Selected Layer")
      .SetHint("Deletes the currently selected layer. You can only delete a layer if it is not private")
      .SetEnabled(false);
  edit.Add(TControlKind::Button, "btnDefaultLayers").SetCaption("Default Layers");
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault();
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(mrCancel).SetCancel();

  FEditor = std::make_unique<TLayerListEditor>(lv, kLayersColumns, true);
  // The copy asks the drawing's handler whether objects lie on a layer, by the
  // layer's place in the drawing's list (the copy's order may differ).
  TLayers& drawing = Layers();
  FLayersTemp = TLayers::Clone(drawing);
  if (drawing.OnAllowLayerDelete)
    FLayersTemp->OnAllowLayerDelete = [this, &drawing](int index) {
      const int inDrawing = drawing.LayerIndex(drawing.LayerByName(FLayersTemp->LayerKey(index)));
      return inDrawing < 0 || drawing.OnAllowLayerDelete(inDrawing);
    };
  FEditor->Fill(*FLayersTemp);

  Find("ebLayerName").OnChange = [this](TControl&) { UpdateButtons(); };
  lv.OnSelect = [this](TControl&) { UpdateButtons(); };
  Find("btnAdd").OnClick = [this](TControl&) { AddClick(); };
  Find("btnDelete").OnClick = [this](TControl&) { DeleteClick(); };
  Find("btnDefaultLayers").OnClick = [this](TControl&) { TfrmLayerDefaults::Execute(FSettings, Layers()); };
}

TLayerOptions::~TLayerOptions() = default;

void TLayerOptions::UpdateButtons() {
  Find("btnAdd").SetEnabled(!Trim(Find("ebLayerName").Text()).empty());
  TLayer* layer = FEditor->SelectedLayer();
  Find("btnDelete").SetEnabled(layer && layer->GetUserDefined());
}

void TLayerOptions::AddClick() {
  TControl& edit = Find("ebLayerName");
  const std::string name = Trim(edit.Text());
  if (NameTaken(*FLayersTemp, name)) {
    MessageDlg(Message("The name \"%s\" already exists.", name), TMsgDlgType::mtInformation, mbOK);
  } else {
    TLayer* layer = FLayersTemp->AddLayer(name, clBlack, TPenStyle::psSolid, clWhite, TBrushStyle::bsSolid, true, true);
    FEditor->AddRow(*layer);
  }
  edit.SetText("");
}

void TLayerOptions::DeleteClick() {
  TLayer* layer = FEditor->SelectedLayer();
  if (!layer) return;
  const std::string name = layer->GetName();
  if (layer == FLayersTemp->Current()) {
    MessageDlg(Message("Unable to delete layer \"%s\", as it's currently set as the default drawing layer. "
                       "Change the default layer first and try again.",
                       name),
               TMsgDlgType::mtWarning, mbOK);
    return;
  }
  TControl& lv = Find("lvLayers");
  const int row = lv.ItemIndex();
  if (!FLayersTemp->DeleteLayer(layer)) {
    MessageDlg(Message("Unable to delete layer \"%s\", as there are still objects on it.", name),
               TMsgDlgType::mtWarning, mbOK);
    return;
  }
  lv.DeleteItem(row);
  UpdateButtons();
}

int TLayerOptions::Execute(TLayers::TSettingsAccessor settings) {
  auto dlg = CreateForm<TLayerOptions>(std::move(settings));
  const int result = dlg->ShowModal();
  if (result == mrOk) Layers().UpdateToReflect(*dlg->FLayersTemp);
  return result;
}

// ---------------------------------------------------------------- "Default layers"

TfrmLayerDefaults::TfrmLayerDefaults(TLayers::TSettingsAccessor settings, TLayers& currentLayers)
    : TInternationalForm("frmLayerDefaults", "Default layers"),
      FCurrentLayers(currentLayers),
      FLayersIni(std::move(settings)) {
  SetClientSize(620, 560);
  auto& current =
      Add(TControlKind::GroupBox, "gbCurrentDefaults").SetCaption("Current Defaults").SetAlign(TAlign::alClient);
  auto& lv = DeclareLayerList(current, "lvCurrentDefaults", kDefaultsColumns);
  auto& edit = current.Add(TControlKind::Panel, "pnlEdit").SetLayout(TLayoutStyle::lsHorizontal);
  edit.Add(TControlKind::Edit, "ebLayerName").SetLabel("Layer Name").SetWidth(180);
  edit.Add(TControlKind::Button, "btnAdd").SetCaption("Add").SetEnabled(false);
  edit.Add(TControlKind::Button, "btnDelete").SetCaption("Delete Selected Layer").SetEnabled(false);
  auto& available = Add(TControlKind::GroupBox, "gbAvailable")
                        .SetCaption("Current User Defined Layers (excludes any default layers)")
                        .SetAlign(TAlign::alBottom)
                        .SetHeight(200);
  auto& lva = DeclareLayerList(available, "lvAvailableLayers", kDefaultsColumns);
  lva.SetMultiSelect(true).SetItemsDraggable(false);
  available.Add(TControlKind::Button, "btnAddToDefaults").SetCaption("Add to defaults").SetWidth(120);
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault();
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(mrCancel).SetCancel();

  FEditor = std::make_unique<TLayerListEditor>(lv, kDefaultsColumns, false);
  FDefaultLayers = TLayers::CreateFromIni(FLayersIni());
  FEditor->Fill(*FDefaultLayers);
  lva.OnDrawCell = [this](TControl& list, int column, int r, TCanvas& canvas, const TRect& rect, bool) {
    if (column < 1 || r < 0 || r >= list.ItemCount()) return;
    if (auto* layer = static_cast<TLayer*>(list.Item(r).Data))
      layer->DrawStateIcon(canvas, rect, kDefaultsColumns[static_cast<std::size_t>(column - 1)]);
  };
  for (int i = 0; i < FCurrentLayers.Count(); ++i) {
    TLayer* layer = FCurrentLayers.LayerByIndex(i);
    if (!layer->GetUserDefined()) continue;
    const std::string name = layer->GetName();
    bool isDefault = false;
    for (int k = 0; k < FDefaultLayers->Count() && !isDefault; ++k)
      isDefault = SameText(FDefaultLayers->LayerKey(k), name);
    if (isDefault) continue;
    lva.AddListItem(name, std::vector<std::string>(kDefaultsColumns.size())).Data = layer;
  }

  Find("ebLayerName").OnChange = [this](TControl&) { UpdateButtons(); };
  lv.OnSelect = [this](TControl&) { UpdateButtons(); };
  Find("btnAdd").OnClick = [this](TControl&) { AddClick(); };
  Find("btnDelete").OnClick = [this](TControl&) { DeleteClick(); };
  Find("btnAddToDefaults").OnClick = [this](TControl&) { AddToDefaultsClick(); };
}

TfrmLayerDefaults::~TfrmLayerDefaults() = default;

void TfrmLayerDefaults::UpdateButtons() {
  Find("btnAdd").SetEnabled(!Trim(Find("ebLayerName").Text()).empty());
  TLayer* layer = FEditor->SelectedLayer();
  Find("btnDelete").SetEnabled(layer && layer->GetUserDefined());
}

void TfrmLayerDefaults::AddClick() {
  TControl& edit = Find("ebLayerName");
  const std::string name = Trim(edit.Text());
  if (NameTaken(*FDefaultLayers, name)) {
    MessageDlg(Message("The name \"%s\" already exists.", name), TMsgDlgType::mtInformation, mbOK);
  } else {
    TLayer* layer =
        FDefaultLayers->AddLayer(name, clBlack, TPenStyle::psSolid, clWhite, TBrushStyle::bsSolid, true, true);
    layer->IsDefault = true;
    FEditor->AddRow(*layer);
  }
  edit.SetText("");
}

void TfrmLayerDefaults::DeleteClick() {
  TControl& lv = Find("lvCurrentDefaults");
  const int row = lv.ItemIndex();
  if (row < 0) return;
  FDefaultLayers->DeleteLayer(lv.Item(row).Caption);
  lv.DeleteItem(row);
  UpdateButtons();
}

void TfrmLayerDefaults::AddToDefaultsClick() {
  TControl& lva = Find("lvAvailableLayers");
  std::vector<int> chosen;
  for (int i = 0; i < lva.ItemCount(); ++i)
    if (lva.Item(i).Selected) chosen.push_back(i);
  for (int i : chosen) {
    std::unique_ptr<TLayer> copy = static_cast<TLayer*>(lva.Item(i).Data)->Clone();
    copy->IsDefault = true;
    FEditor->AddRow(*FDefaultLayers->AddLayer(std::move(copy)));
  }
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) lva.DeleteItem(*it);
}

void TfrmLayerDefaults::DoClose(TCloseAction& action) {
  if (ModalResult() == mrOk) {
    TUtf8Ini& ini = FLayersIni();
    ini.EraseSection(LayersSection);
    FDefaultLayers->SaveDefaults(ini);
  }
  TInternationalForm::DoClose(action);
}

int TfrmLayerDefaults::Execute(TLayers::TSettingsAccessor settings, TLayers& currentLayers) {
  auto dlg = CreateForm<TfrmLayerDefaults>(std::move(settings), currentLayers);
  return dlg->ShowModal();
}

// ---------------------------------------------------------------- "Delete objects on layer"

TfrmLayerDeletion::TfrmLayerDeletion() : TInternationalForm("frmLayerDeletion", "Delete objects on layer") {
  SetClientSize(300, 320);
  auto& lb = Add(TControlKind::ListBox, "lbLayers").SetAlign(TAlign::alClient);
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault().SetEnabled(false);
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(mrCancel).SetCancel();
  lb.OnClick = [this](TControl& list) { Find("btnOK").SetEnabled(list.ItemIndex() >= 0); };
}

std::string TfrmLayerDeletion::ChosenName() const {
  const TControl& lb = Find("lbLayers");
  return lb.ItemIndex() >= 0 ? lb.Item(lb.ItemIndex()).Caption : std::string();
}

std::string TfrmLayerDeletion::Execute(TLayers& layers, const std::string& caption, TOkHandler onOk) {
  auto dlg = CreateForm<TfrmLayerDeletion>();
  if (!caption.empty()) dlg->SetCaption(caption);
  TControl& lb = dlg->Find("lbLayers");
  for (int i = 0; i < layers.Count(); ++i)
    if (TLayer* layer = layers.LayerByIndex(i); layer->Selectable) lb.AddItem(layer->GetName(), layer);
  lb.SetItemIndex(-1);
  if (dlg->ShowModal() != mrOk) return {};
  if (onOk) {
    onOk(*dlg);
    return {};
  }
  const std::string name = dlg->ChosenName();
  if (MessageDlg(Message("This will delete all objects in the current drawing on layer \"%s\". Do you want to "
                         "continue?",
                         name),
                 TMsgDlgType::mtWarning, mbYesNo) == mrYes)
    return name;
  return {};
}
