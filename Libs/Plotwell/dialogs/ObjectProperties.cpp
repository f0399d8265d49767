#include "ObjectProperties.h"

#include <charconv>
#include <stdexcept>

#include "LayerDialogs.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "collections/Collections.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

using namespace gui;

namespace {

std::string Fixed2(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  return ec == std::errc() ? std::string(buf, end) : std::string("0.00");
}

// "Point %d   = %2f,%2f": the index from 0 and both coordinates with two decimals.
std::string PointLine(int index, double x, double y) {
  return "Point " + std::to_string(index) + "   = " + Fixed2(x) + "," + Fixed2(y);
}

TEntities* ContainerOf(const TObject2D* entity) { return entity ? dynamic_cast<TEntities*>(entity->Owner()) : nullptr; }

}  // namespace

TdlgObjectProperties::TdlgObjectProperties() : TdlgTabbed("dlgObjectProperties", "Object Properties") {
  TControl& page = MainPage();
  auto& grid = page.Add(TControlKind::Panel, "gpnlLayout").SetLayout(TLayoutStyle::lsGrid, 2);
  grid.Add(TControlKind::Label, "lblLayer")
      .SetCaption("Layer:")
      .SetAlignment(TAlignment::taRightJustify)
      .SetGridPosition(0, 0);
  grid.Add(TControlKind::Label, "lblLayerName").SetGridPosition(0, 1);
  auto& lower = page.Add(TControlKind::Panel, "pnlLower").SetLayout(TLayoutStyle::lsHorizontal);
  lower.Add(TControlKind::ListBox, "lbPoints").SetWidth(220).SetHeight(110);
  auto& buttons = lower.Add(TControlKind::Panel, "pnlObjectButtons");
  buttons.Add(TControlKind::Button, "btnChangeLayer").SetCaption("Change Layer").SetWidth(110).OnClick =
      [this](TControl&) { ChangeLayerClick(); };
  Find("btnApply").OnClick = [this](TControl&) { ApplyClick(); };
  auto& all = ButtonRow().Add(TControlKind::Button, "btnApplyToAll").SetCaption("Apply to All");
  all.SetEnabled(false);
  all.OnClick = [this](TControl&) { ApplyToAllClick(); };
  OnApplyEnabledChanged = [this](TdlgTabbed&) { Find("btnApplyToAll").SetEnabled(ApplyEnabled()); };
}

TdlgObjectProperties::~TdlgObjectProperties() = default;

// ---------------------------------------------------------------- fields, labels, buttons

TControl& TdlgObjectProperties::NewRow(std::string_view caption) {
  TControl& grid = Find("gpnlLayout");
  const int row = FRows++;
  grid.Add(TControlKind::Label)
      .SetCaption(std::string(caption))
      .SetAlignment(TAlignment::taRightJustify)
      .SetGridPosition(row, 0);
  return grid;
}

void TdlgObjectProperties::AddField(std::string_view Key, std::string_view Caption, bool Watch,
                                    std::string_view Value) {
  TControl& grid = NewRow(Caption);
  auto& edit = grid.Add(TControlKind::Edit, "fld" + std::string(Key))
                   .SetWidth(Find("btnChangeLayer").Width())
                   .SetGridPosition(FRows - 1, 1);
  edit.SetText(std::string(Value));
  edit.SetModified(false);
  edit.OnChange = [this](TControl& sender) { Change(sender); };
  if (Watch)
    edit.OnExit = [this, key = std::string(Key)](TControl& sender) {
      if (!FOnPropertyChanged || !sender.Modified()) return;
      sender.SetModified(false);
      FOnPropertyChanged(*this, key);
    };
  FFields.emplace_back(std::string(Key), &edit);
}

void TdlgObjectProperties::AddLabel(std::string_view Key, std::string_view Caption, std::string_view Value) {
  TControl& grid = NewRow(Caption);
  auto& label = grid.Add(TControlKind::Label, "val" + std::string(Key))
                    .SetCaption(std::string(Value))
                    .SetGridPosition(FRows - 1, 1);
  FLabels.emplace_back(std::string(Key), &label);
}

void TdlgObjectProperties::AddButton(std::string_view Caption, std::function<void()> OnClick) {
  TControl& anchor = Find("btnChangeLayer");
  auto& b = Find("pnlObjectButtons")
                .Add(TControlKind::Button, FindOrNull(Caption) ? std::string() : std::string(Caption))
                .SetCaption(std::string(Caption))
                .SetWidth(anchor.Width());
  b.OnClick = [handler = std::move(OnClick)](TControl&) {
    if (handler) handler();
  };
}

TControl& TdlgObjectProperties::Field(std::string_view key) const {
  for (const auto& [k, c] : FFields)
    if (k == key) return *c;
  throw std::out_of_range("Item not found: " + std::string(key));
}

TControl& TdlgObjectProperties::LabelOf(std::string_view key) const {
  for (const auto& [k, c] : FLabels)
    if (k == key) return *c;
  throw std::out_of_range("Item not found: " + std::string(key));
}

std::string TdlgObjectProperties::GetFieldValue(std::string_view Key) { return Field(Key).Text(); }
std::string TdlgObjectProperties::GetLabelValue(std::string_view Key) { return LabelOf(Key).Caption(); }

void TdlgObjectProperties::SetFieldValue(std::string_view Key, std::string_view Value) {
  Field(Key).SetText(std::string(Value));
}

void TdlgObjectProperties::SetLabelValue(std::string_view Key, std::string_view Value) {
  LabelOf(Key).SetCaption(std::string(Value));
}

void TdlgObjectProperties::InvalidateFields() {
  for (const auto& [k, c] : FFields) c->Invalidate();
}

void TdlgObjectProperties::SetOnPropertyChanged(TObjectPropertyChangedEvent Handler) {
  FOnPropertyChanged = std::move(Handler);
}

// ---------------------------------------------------------------- showing

void TdlgObjectProperties::ShowObject(TObject2D& entity) {
  FCurrentObject = &entity;
  Find("lblLayerName").SetCaption(entity.LayerName());
  TControl& points = Find("lbPoints");
  points.ClearItems();
  if (entity.Points())
    for (int i = 0; i < entity.Points()->Count(); ++i)
      if (auto* p = dynamic_cast<TCoord2D*>(entity.Points()->At(i))) points.AddItem(PointLine(i, p->X, p->Y));
}

int TdlgObjectProperties::Execute(TObject2D& entity, TObjectPropertiesEvent applyHandler,
                                  TObjectPropertiesEvent populateHandler) {
  auto dlg = CreateForm<TdlgObjectProperties>();
  if (populateHandler) populateHandler(*dlg);
  dlg->FOnApply = std::move(applyHandler);
  dlg->ShowObject(entity);
  const int result = dlg->ShowModal();
  if (result == mrOk && dlg->FOnApply) {
    dlg->FOnApply(*dlg);
    dlg->DrawingChanged();
  }
  return result;
}

// ---------------------------------------------------------------- applying

void TdlgObjectProperties::DrawingChanged() {
  if (TEntities* drawing = ContainerOf(FCurrentObject)) drawing->Changed();
}

std::vector<TObject2D*> TdlgObjectProperties::SelectedEntities() const {
  std::vector<TObject2D*> out;
  TEntities* drawing = ContainerOf(FCurrentObject);
  if (!drawing) return out;
  std::unique_ptr<TDCollectionView> selected = drawing->BuildSelectedCollection();
  for (int i = 0; i < selected->Count(); ++i)
    if (auto* e = dynamic_cast<TObject2D*>(selected->At(i))) out.push_back(e);
  selected->DeleteAll();  // the list does not own the entities
  return out;
}

void TdlgObjectProperties::ApplyClick() {
  if (Dirty) TdlgTabbed::Apply();
  if (FOnApply) FOnApply(*this);
  DrawingChanged();
  SetApplyEnabled(false);
}

void TdlgObjectProperties::ApplyToAllClick() {
  ApplyClick();
  const std::vector<TObject2D*> selected = SelectedEntities();
  const bool others = selected.size() > 1 || (selected.size() == 1 && selected.front() != FCurrentObject);
  if (!others) return;
  if (MessageDlg(Translate("Do you want to apply values to all selected objects?"), TMsgDlgType::mtConfirmation,
                 mbYesNo) != mrYes)
    return;
  for (TObject2D* e : selected) {
    if (e == FCurrentObject) continue;
    for (const auto& [key, edit] : FFields) e->SetPropertyValue(key, edit->Text());
  }
  DrawingChanged();
}

void TdlgObjectProperties::ChangeLayerClick() {
  TfrmLayerDeletion::Execute(Layers(), Translate("Select layer to change to"),
                             [this](TfrmLayerDeletion& chooser) { LayerChosen(chooser); });
  if (FCurrentObject) Find("lblLayerName").SetCaption(FCurrentObject->LayerName());
}

void TdlgObjectProperties::LayerChosen(TfrmLayerDeletion& chooser) {
  TLayer* layer = Layers().LayerByName(chooser.ChosenName());
  if (!layer || !FCurrentObject) return;
  const std::vector<TObject2D*> selected = SelectedEntities();
  bool all = false;
  if (selected.size() >= 2)
    all = MessageDlg(WrapText(Translate("More than one entity is selected. Do you want all of the selected entities "
                                        "to change layer?")),
                     TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
  if (all)
    for (TObject2D* e : selected) e->SetLayer(layer);
  else
    FCurrentObject->SetLayer(layer);
  DrawingChanged();
}
