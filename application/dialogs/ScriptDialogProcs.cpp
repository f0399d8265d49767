// The builder and feature pages of the property dialogs.
#include "ScriptDialogProcs.h"

#include "ArrayValues.h"
#include "EditReal.h"
#include "config/AppSettings.h"
#include "forms/TabbedDialog.h"
#include "framing/Script.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "parser/MorvantaTypes.h"

using namespace gui;

namespace {

// The setting shown in a row, or null past the object's settings.
TVBAttribute* RowAttribute(const TVBClass& Object, int Row) {
  if (Row < 0 || Row >= static_cast<int>(Object.Attributes.size())) return nullptr;
  return Object.Attributes[static_cast<std::size_t>(Row)].second.get();
}

// A check box cell reads "True" or "False"; the setting keeps -1 or 0.
std::string CheckText(const std::string& Value) { return Value == "0" ? "False" : "True"; }
std::string CheckValue(const std::string& Cell) { return Cell == "False" || Cell == "0" ? "0" : "-1"; }

}  // namespace

TScriptDialogProcs::TScriptDialogProcs(TScript* Script, TNotifyEvent OnPageChange, TGetPage GetPage, TSetDirty SetDirty)
    : FGetPage(std::move(GetPage)),
      FOnPageChange(std::move(OnPageChange)),
      FScript(Script),
      FSetDirty(std::move(SetDirty)) {}

TScriptDialogProcs::~TScriptDialogProcs() = default;

void TScriptDialogProcs::BuildInspector(TScript& Script, TdlgTabbed& Dialog) {
  FScript = &Script;
  if (TVBClass* Builder = Script.Builder.get(); Builder && !Builder->Attributes.empty()) {
    TGridSheet& Sheet = CreateGridSheet(Dialog, Builder->FVBClassName);
    Sheet.SetUseCombo(false);
    InitRowsFor(Sheet, Builder);
    Sheet.GetItems().AddItem(Builder->FName, Builder);
    Sheet.SetItemIndex(0);
  }
  for (const std::string& Class : Script.FeatureClasses) {
    TGridSheet& Sheet = CreateGridSheet(Dialog, Class);
    const TVBClass* First = nullptr;
    for (int I = 0; I < Script.Features->Count(); ++I) {
      TVBClass* Feature = Script.Feature(I);
      if (Feature->FVBClassName != Class) continue;
      if (!First) First = Feature;
      Sheet.GetItems().AddItem(Feature->FName, Feature);
    }
    InitRowsFor(Sheet, First);
    Sheet.SetItemIndex(0);
  }
}

TGridSheet& TScriptDialogProcs::CreateGridSheet(TdlgTabbed& Dialog, const std::string& Caption) {
  TGridSheet& Sheet = *FSheets.emplace_back(std::make_unique<TGridSheet>(Dialog.PageControl(), Caption));
  Sheet.SetRows(0);
  Sheet.SetUseCombo(true);
  TGridSheet* S = &Sheet;
  Sheet.OnCellDraw = [this, S](void* Item, int Column, int Row) {
    auto& Rows = S->GetGrid().InspectorRows();
    if (!Item || Row < 0 || Row >= static_cast<int>(Rows.size())) return;
    std::string Value;
    CellLoaded(*static_cast<TVBClass*>(Item), Column, Value, Row);
    (Column == 0 ? Rows[Row].Name : Rows[Row].Value) = Rows[Row].IsCheckBox ? CheckText(Value) : Value;
  };
  Sheet.OnEndCellEdit = [this](void* Item, int Column, int Row) {
    bool Cancel = false;
    UpdateAttribute(*static_cast<TVBClass*>(Item), Column, Cancel, Row);
  };
  Sheet.OnButtonClick = [this](void* Item, int Column, int Row) {
    if (Item) InspectorButtonClick(*static_cast<TVBClass*>(Item), Column, Row);
  };
  Sheet.OnDefaults = [this](TControl&) { SetDefaults(); };
  Sheet.OnAdd = [this, S](TControl&) { HandleAdd(*S); };
  Sheet.OnDelete = [this, S](TControl&) { HandleDelete(*S); };
  Sheet.OnFeatureNameChange = [this, S](TControl&) { ChangeFeatureName(*S); };
  Sheet.btnDefaults->SetEnabled(true);
  return Sheet;
}

void TScriptDialogProcs::InitRowsFor(TGridSheet& Sheet, const TVBClass* Object) const {
  auto& Rows = Sheet.GetGrid().InspectorRows();
  Rows.clear();
  if (Object)
    for (const auto& [Name, A] : Object->Attributes) {
      TInspectorRow& R = Rows.emplace_back();
      R.Name = Translate(Name);
      R.IsCheckBox = A->IsBoolean();
      R.HasButton = A->IsArray();
      R.ReadOnly = A->ReadOnly || A->IsArray();
      R.Data = A.get();
    }
  Sheet.GetGrid().InspectorChanged();
}

void TScriptDialogProcs::ShowValues(TGridSheet& Sheet) const { Sheet.SetItemIndex(Sheet.ItemIndex()); }

void TScriptDialogProcs::Dirty() const {
  if (FSetDirty) FSetDirty(true);
}

TGridSheet* TScriptDialogProcs::ActiveSheet() const {
  if (!FGetPage) return nullptr;
  const TControl* Page = FGetPage().ActivePage();
  for (const auto& S : FSheets)
    if (&S->Sheet() == Page) return S.get();
  return nullptr;
}

void TScriptDialogProcs::CellLoaded(const TVBClass& Sender, int Column, std::string& Value, int Row) const {
  const TVBAttribute* A = RowAttribute(Sender, Row);
  if (!A) return;
  if (Column == 0)
    Value = Translate(A->Name);
  else if (Column == 1)
    Value = A->ValueAsString();
}

void TScriptDialogProcs::UpdateAttribute(TVBClass& Sender, int, const std::string& Value, bool&, int Row) {
  TVBAttribute* A = RowAttribute(Sender, Row);
  if (!A) return;
  TGridSheet* Sheet = ActiveSheet();
  try {
    if (!Sender.HasDefaultFromScript(*A)) {
      if (!A->IsArray()) {
        std::string Text = A->IsBoolean() ? CheckValue(Value) : Value;
        // Only real numbers show as feet and inches; whole numbers are counts and read as typed.
        if (A->IsFloat() && UseImperial()) {
          bool Valid = false;
          const double MM = ImpStrToMM(Text, Valid);
          if (!Valid) throw EVBScriptException(Translate("Bad data"));
          Text = FixedText(MM, 6);
        }
        A->AssignValue(Text);
      }
      A->Update();
      Sender.RefreshAttributes();
    }
  } catch (...) {
    if (Sheet) ShowValues(*Sheet);  // the cell shows the value the setting kept
    throw;
  }
  if (Sheet) ShowValues(*Sheet);
  Dirty();
}

void TScriptDialogProcs::UpdateAttribute(TVBClass& Sender, int Column, bool& Cancel, int Row) {
  const TGridSheet* Sheet = ActiveSheet();
  const std::string Value = Sheet ? Sheet->GetGrid().Cell(1, Row) : std::string();
  UpdateAttribute(Sender, Column, Value, Cancel, Row);
}

void TScriptDialogProcs::ChangeAttribute(TGridSheet& Sheet, int ItemIndex, const std::string& NewValue,
                                         const std::string& Name) {
  if (ItemIndex < 0 || ItemIndex >= Sheet.GetItems().ItemCount()) return;
  auto* Object = static_cast<TVBClass*>(Sheet.GetItems().Item(ItemIndex).Data);
  if (!Object) return;
  for (std::size_t Row = 0; Row < Object->Attributes.size(); ++Row)
    if (Object->Attributes[Row].first == Name) {
      Object->Attributes[Row].second->AssignValue(NewValue);
      bool Cancel = false;
      UpdateAttribute(*Object, 1, Object->Attributes[Row].second->ValueAsString(), Cancel, static_cast<int>(Row));
      return;
    }
}

void TScriptDialogProcs::ChangeFeatureName(TGridSheet& Sheet) {
  auto* Feature = static_cast<TVBClass*>(Sheet.GetCurrentObject());
  if (!Feature || !FScript) return;
  FScript->RenameFeature(*Feature, Sheet.GetItems().Item(Sheet.ItemIndex()).Caption);
  if (FOnPageChange) FOnPageChange(Sheet.Sheet());
  Dirty();
}

void TScriptDialogProcs::HandleAdd(TGridSheet& Sheet) {
  if (!FScript) return;
  const int I = Sheet.ItemIndex();
  if (I < 0) return;
  TVBClass* Feature = FScript->AddFeature(Sheet.VBClassName(), Sheet.GetItems().Item(I).Caption);
  if (!Feature) return;
  InitRowsFor(Sheet, Feature);
  Sheet.GetItems().Item(I).Data = Feature;
  Sheet.GetItems().ItemChanged(I);
  ShowValues(Sheet);
  if (FOnPageChange) FOnPageChange(Sheet.Sheet());
  Dirty();
}

void TScriptDialogProcs::HandleDelete(TGridSheet& Sheet) {
  auto* Feature = static_cast<TVBClass*>(Sheet.GetCurrentObject());
  if (!Feature || !FScript) return;
  FScript->DeleteFeature(*Feature);
  Sheet.GetItems().Item(Sheet.ItemIndex()).Data = nullptr;
  Dirty();
}

void TScriptDialogProcs::InspectorButtonClick(TVBClass& Sender, int Column, int Row) {
  TVBAttribute* A = RowAttribute(Sender, Row);
  if (!A || !A->IsArray()) return;
  if (A->FIsCoordArray) {
    TdlgShowVertices::Execute(*A, &Sender);
    Dirty();
    return;
  }
  if (!TdlgArrayValues::Execute(*A, &Sender)) return;
  Dirty();
  bool Cancel = false;
  UpdateAttribute(Sender, Column, Cancel, Row);
}

void TScriptDialogProcs::SetDefaults() {
  const TGridSheet* Sheet = ActiveSheet();
  if (!Sheet || !FScript || Sheet->GetItems().ItemCount() == 0) return;
  if (const auto* First = static_cast<const TVBClass*>(Sheet->GetItems().Item(0).Data)) First->SetDefaults(*FScript);
}

void ShowScriptNotFound(const std::string& Name) {
  MessageDlg(WrapText(FormatText(Translate("The script file \"%s\" could not be found. Check the scripts directory."),
                                 {Name})),
             TMsgDlgType::mtError, mbOK);
}

bool OpenScriptPages(TScript& Script, bool AutoConfigure, TScriptDialogProcs* Procs, TdlgTabbed& Dialog) {
  try {
    if (!Script.Open()) {
      MessageDlg(FormatText(Translate("Unable to open script \"%s\"."), {Script.Name}), TMsgDlgType::mtError, mbOK);
      return false;
    }
    if (AutoConfigure && Script.Builder) Script.Builder->AutoConfigure();
    if (Procs) Procs->BuildInspector(Script, Dialog);
    return true;
  } catch (...) {
    HandleException();
    return false;
  }
}
