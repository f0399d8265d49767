// The array values and vertices dialogs.
#include "ArrayValues.h"

#include <charconv>
#include <optional>

#include "Plotwell/Object2D.h"
#include "Plotwell/Primitives.h"
#include "automation/VariantConvert.h"
#include "config/AppSettings.h"
#include "framing/Script.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "scripting/ScriptManager.h"

using namespace gui;
using automation::Variant;

namespace {

// Takes the text only when the whole of it is a number: "12.5" gives 12.5, while "", " 12" and
// "12.5 mm" give nullopt. from_chars ignores the locale, so the decimal sign is a point.
std::optional<double> Number(const std::string& Text) {
  double V = 0;
  const auto [End, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), V);
  if (Ec != std::errc() || End != Text.data() + Text.size()) return std::nullopt;
  return V;
}

// A value that has no text form becomes an empty string, so a conversion failure does not leave
// through the dialog's event handlers.
std::string VariantText(const Variant& V) {
  try {
    return automation::toString(V.deref()).toUtf8();
  } catch (const std::exception&) {
    return {};
  }
}

// The value as feet and inches for imperial lengths, else its own text.
std::string ShownValue(const std::string& Text, bool ImperialLengths) {
  // Text that is not a plain number passes through unchanged, even for imperial lengths.
  const auto V = ImperialLengths ? Number(Text) : std::nullopt;
  return V ? MMToImpStr(*V) : Text;
}

}  // namespace

TdlgArrayValues::TdlgArrayValues() : TInternationalForm("dlgArrayValues", "Frame References") {
  SetBorderStyle(TBorderStyle::bsDialog).SetClientSize(330, 260).SetLayout(TLayoutStyle::lsAbsolute);
  SetHint("Add / Remove array type properties");
  Add(TControlKind::ListBox, "lbValues").SetOwnerDraw(true).SetItemHeight(18).SetBounds(8, 8, 220, 244);
  struct RButton {
    const char* Name;
    const char* Caption;
    const char* Hint;
  };
  const RButton Buttons[] = {{"btnAdd", "Add", "Click to add an item"},
                             {"btnRemove", "Remove", "Click to remove selected item"},
                             {"btnEdit", "Edit", "Click to edit selected value"},
                             {"btnPick", "Pick", "Pick new value"}};
  // A step of 34 with buttons 26 high leaves gaps of 8: the tops are 8, 42, 76 and 110.
  int Top = 8;
  for (const RButton& B : Buttons) {
    Add(TControlKind::Button, B.Name).SetCaption(B.Caption).SetHint(B.Hint).SetBounds(238, Top, 84, 26);
    Top += 34;
  }
  // Whether picking is possible depends on the owner class, which is not known until Prepare runs
  // SetButtons.
  Find("btnPick").SetEnabled(false);
  // One button serves as both default and cancel, because every edit has already been written to
  // the attribute and there is nothing to take back on closing.
  Add(TControlKind::Button, "btnOK")
      .SetCaption("OK")
      .SetHint("Close dialog")
      .SetModalResult(mrOk)
      .SetDefault()
      .SetCancel()
      .SetBounds(238, 226, 84, 26);
  Find("btnAdd").OnClick = [this](TControl&) { AddClick(); };
  Find("btnRemove").OnClick = [this](TControl&) { RemoveClick(); };
  Find("btnEdit").OnClick = [this](TControl&) { EditClick(); };
  Find("btnPick").OnClick = [this](TControl&) { PickClick(); };
  // In an enumerated list the selection itself is the answer, so a double click edits nothing
  // there.
  Find("lbValues").OnDblClick = [this](TControl&) {
    if (Attribute && !Attribute->FIsEnumeratedList) EditClick();
  };
  Find("lbValues").OnDrawItem = [this](TControl&, int I, TCanvas& C, const TRect& R, bool Selected) {
    C.Brush.Color = Selected ? clHighlight : clWindow;
    C.Font.Color = Selected ? clHighlightText : clWindowText;
    C.FillRect(R);
    C.TextOut(R.Left + 2, R.Top + 1, LineText(I));
  };
}

TdlgArrayValues::~TdlgArrayValues() {
  // Another dialog may have registered itself since; its entry must survive this one's end.
  if (OpenArrayDialog() == this) OpenArrayDialog() = nullptr;
}

bool TdlgArrayValues::Execute(TVBAttribute& anAttribute, TVBClass* anOwner) {
  auto Dlg = CreateForm<TdlgArrayValues>();
  Dlg->Prepare(anAttribute, anOwner);
  if (Dlg->ShowModal() != mrOk) return false;
  // Added, removed and edited elements are already in the attribute by now; the chosen index of an
  // enumerated list is all that is left to copy.
  if (anAttribute.FIsEnumeratedList) anAttribute.ListIndex = Dlg->Find("lbValues").ItemIndex();
  return true;
}

// Keeps a pointer to the attribute, which therefore has to outlive the dialog. The pointers are
// set first because SetButtons and the script call read them.
void TdlgArrayValues::Prepare(TVBAttribute& anAttribute, TVBClass* anOwner) {
  Attribute = &anAttribute;
  OwnerClass = anOwner;
  OpenArrayDialog() = this;
  SetCaption(anAttribute.Name);
  SetButtons();
  std::vector<std::string> Lines;
  anAttribute.CopyToList(Lines);
  TControl& List = Find("lbValues");
  List.ClearItems();
  for (std::string& L : Lines) List.AddItem(std::move(L));
  // An enumerated list opens on its stored index, other arrays on their first line. An index
  // outside the list, or an empty list, selects nothing here.
  const int Selected = anAttribute.FIsEnumeratedList ? anAttribute.ListIndex : 0;
  if (Selected >= 0 && Selected < List.ItemCount()) List.SetItemIndex(Selected);
  // Runs last, so that the script finds the dialog registered and the list already filled.
  CallPreArrayShow();
}

// The class's picking, the kind of array, then the script's own choices per button.
void TdlgArrayValues::SetButtons() {
  const bool Pickable = OwnerClass && (OwnerClass->PickableArray || OwnerClass->PickableArrayEx);
  Find("btnPick").SetEnabled(Pickable && !Attribute->FIsEnumeratedList);
  if (Attribute->FIsEnumeratedList)
    for (const char* Name : {"btnAdd", "btnRemove", "btnEdit", "btnPick"}) Find(Name).SetEnabled(false);
  const std::pair<const char*, TArrayButton> Buttons[] = {
      {"btnAdd", abAdd}, {"btnRemove", abRemove}, {"btnEdit", abEdit}, {"btnPick", abPick}};
  // The script's choices come last and override the settings above: an enumerated list with abAdd
  // in ArrayEnables gets its Add button back. A bit set in both masks counts as enabled.
  for (const auto& [Name, Bit] : Buttons) {
    // The script cannot switch on picking for a class that does not support it.
    if (Bit == abPick && !Pickable) continue;
    if (Attribute->ArrayEnables & Bit)
      Find(Name).SetEnabled(true);
    else if (Attribute->ArrayDisables & Bit)
      Find(Name).SetEnabled(false);
  }
}

// The builder of the running script may prepare itself before the list shows.
void TdlgArrayValues::CallPreArrayShow() {
  TScriptManager* M = FrameScriptManager();
  const automation::Ref<automation::Dispatch> Global = M ? M->GetIDispatch() : nullptr;
  if (!Global) return;
  // "Main" is expected to return the builder object; with any other result the hook is passed
  // over.
  const Variant Builder = M->Call(*Global, "Main");
  automation::Dispatch* B = Builder.deref().isObject() ? Builder.deref().object() : nullptr;
  if (!B) return;
  TMemberList Functions;
  // "PreArrayShow" is optional, so the members are searched before it is called.
  M->GetMembers(*B, &Functions, nullptr);
  if (!HasMember(Functions, "PreArrayShow")) return;
  Variant Name = Variant::fromUtf8(Attribute->Name);
  M->Call(*B, "PreArrayShow", std::span<Variant>(&Name, 1));
}

// Array types 4 and 5 are the ones LineText converts to double and shows as lengths.
bool TdlgArrayValues::ImperialLengths() const {
  return UseImperial() && (Attribute->FArrayType == 4 || Attribute->FArrayType == 5);
}

bool TdlgArrayValues::GetArrayValue(std::string& Text) {
  if (!InputQuery(Translate("Enter new value"), Translate("Value"), Text)) return false;
  if (Text.empty()) Text = "0";
  return true;
}

// Typed text that is not a feet-inch length is stored as "0". One inch is stored as 25.4; outside
// imperial lengths the text is stored as typed.
std::string TdlgArrayValues::ConvertString(const std::string& Text) const {
  if (!ImperialLengths()) return Text;
  bool Valid = false;
  const double MM = ImpStrToMM(Text, Valid);
  return Valid ? VariantText(Variant(MM)) : "0";
}

void TdlgArrayValues::AddItem(const std::string& Text) {
  TControl& List = Find("lbValues");
  const int At = List.AddItem(Text);
  List.SetItemIndex(At);
  // The line keeps the text as typed while the element gets the converted one, at the index the
  // list has just returned.
  Attribute->SetListValue(At, ConvertString(Text));
}

int TdlgArrayValues::ItemCount() const { return Find("lbValues").ItemCount(); }

void TdlgArrayValues::RemoveItem(int Index) {
  TControl& List = Find("lbValues");
  // An index outside the list is ignored. RemoveClick works on the selected line, hence the
  // selection first.
  if (Index < 0 || Index >= List.ItemCount()) return;
  List.SetItemIndex(Index);
  RemoveClick();
}

void TdlgArrayValues::AddClick() {
  std::string Text = UseImperial() ? "0\"" : "0";
  if (GetArrayValue(Text)) AddItem(Text);
}

// The line that takes the removed one's place is selected, or the new last line.
void TdlgArrayValues::RemoveClick() {
  TControl& List = Find("lbValues");
  const int At = List.ItemIndex();
  if (At < 0) return;
  // The element goes together with its line, so that the lines after it still match their
  // elements.
  Attribute->SetListValue(At, std::nullopt);
  List.DeleteItem(At);
  List.SetItemIndex(List.ItemCount() == 0 ? -1 : std::min(At, List.ItemCount() - 1));
}

void TdlgArrayValues::EditClick() {
  TControl& List = Find("lbValues");
  const int At = List.ItemIndex();
  if (At < 0) return;
  std::string Text = List.Item(At).Caption;
  if (!GetArrayValue(Text)) return;
  List.Item(At).Caption = Text;
  List.ItemChanged(At);
  Attribute->SetListValue(At, ConvertString(Text));
}

// The script lets the user pick in the drawing and answers the value.
void TdlgArrayValues::PickClick() {
  TScriptManager* M = FrameScriptManager();
  if (!M || !OwnerClass || !OwnerClass->FDispatch) return;
  Variant Result;
  // The Ex form receives the array's name, so one class can tell several arrays apart. It wins
  // when both flags are set.
  if (OwnerClass->PickableArrayEx) {
    Variant Name = Variant::fromUtf8(Attribute->Name);
    Result = M->Call(*OwnerClass->FDispatch, "PickArrayEx", std::span<Variant>(&Name, 1));
  } else {
    Result = M->Call(*OwnerClass->FDispatch, "PickArray");
  }
  TControl& List = Find("lbValues");
  const int At = List.ItemIndex();
  // An empty answer, or no selected line to receive it, leaves the array as it was.
  if (!Result.deref().isEmpty() && At >= 0) {
    const std::string Text = VariantText(Result);
    // The picked value is stored as the script returned it, without ConvertString; feet and inches
    // are used just for the caption.
    Attribute->SetListValue(At, Text);
    List.Item(At).Caption = ShownValue(Text, ImperialLengths());
    List.ItemChanged(At);
  }
  SetFocus();
}

// An element that does not convert to the array's type shows why.
std::string TdlgArrayValues::LineText(int Index) const {
  // AddItem adds the line before it stores the element, so a line may briefly have no element and
  // is then drawn blank.
  if (!Attribute || Index < 0 || std::size_t(Index) >= Attribute->Elements.size()) return {};
  const Variant E = Variant::fromUtf8(Attribute->Elements[std::size_t(Index)]);
  try {
    switch (Attribute->FArrayType) {
      case 2:
      case 3: return std::to_string(automation::toLong(E));
      case 4:
      case 5: {
        const double V = automation::toDouble(E);
        // The single decimal is for display: 12.34 shows as 12.3 while the element keeps its full
        // text.
        return UseImperial() ? MMToImpStr(V) : FormatFixed(V, 1);
      }
      case 8: return TranslateText(VariantText(E));
      default: return "<" + Translate("unknown array type") + ">";
    }
  } catch (const std::exception& Error) {
    return Error.what();
  }
}

TdlgShowVertices::TdlgShowVertices() : TInternationalForm("dlgShowVertices", "Vertices") {
  SetBorderStyle(TBorderStyle::bsDialog).SetClientSize(320, 300).SetLayout(TLayoutStyle::lsAbsolute);
  Add(TControlKind::ListBox, "lbValues").SetBounds(8, 8, 304, 246);
  Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault().SetBounds(237, 264, 75, 26);
}

void TdlgShowVertices::Fill(TVBAttribute& anAttribute) {
  Attribute = &anAttribute;
  SetCaption(anAttribute.Name);
  const bool Imperial = UseImperial() && (anAttribute.FArrayType == 4 || anAttribute.FArrayType == 5);
  TControl& List = Find("lbValues");
  List.ClearItems();
  const std::vector<std::string>& E = anAttribute.Elements;
  // The elements lie flat as x, y, x, y. The test on I + 1 drops an unpaired last element (five
  // elements give two lines) and also holds for an empty array, where size() - 1 would wrap
  // around.
  for (std::size_t I = 0; I + 1 < E.size(); I += 2)
    List.AddItem(ShownValue(E[I], Imperial) + " : " + ShownValue(E[I + 1], Imperial));
}

bool TdlgShowVertices::Execute(TVBAttribute& anAttribute, TVBClass* anOwner) {
  auto Dlg = CreateForm<TdlgShowVertices>();
  Dlg->OwnerClass = anOwner;
  Dlg->Fill(anAttribute);
  return Dlg->ShowModal() == mrOk;
}
