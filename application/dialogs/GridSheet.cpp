// The page of named items with its inspector grid.
#include "GridSheet.h"

#include <algorithm>
#include <cctype>

#include "config/ConfigTypes.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

using namespace gui;

namespace {

// Item names sort without letter case, as the combo box always sorted them.
bool LessText(std::string_view A, std::string_view B) {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) < std::tolower(static_cast<unsigned char>(Y));
  });
}

// Finds the index of the first caption that sorts after Name, or the item count when there is
// none. An equal caption is passed over, so a duplicate lands behind the one already there. The
// order is by text and not by number: with "Ab1" and "Ab2" present, "Ab10" gets place 1, between
// the two.
int SortedPlace(const TControl& Box, const std::string& Name) {
  int I = 0;
  while (I < Box.ItemCount() && !LessText(Name, Box.Item(I).Caption)) ++I;
  return I;
}

bool HasItem(const TControl& Box, std::string_view Name) {
  for (int I = 0; I < Box.ItemCount(); ++I)
    if (SameText(Box.Item(I).Caption, Name)) return true;
  return false;
}

// The first N characters of UTF-8 text.
std::string FirstChars(const std::string& Text, int N) {
  std::size_t End = 0;
  // Bytes of the form 10xxxxxx continue a character, so the count moves on lead bytes and the cut
  // falls between characters. For "Übung" and N = 2 the loop stops at the third lead byte, offset
  // 3, and returns "Üb". Shorter text comes back whole.
  for (int Seen = 0; End < Text.size(); ++End)
    if ((static_cast<unsigned char>(Text[End]) & 0xC0) != 0x80 && Seen++ == N) break;
  return Text.substr(0, End);
}

// A plus or minus sign in dark green on a transparent ground.
TRasterImage Glyph(bool Plus) {
  TRasterImage Image(16, 16, 0x00FFFFFF);
  // The bar covers 3 to 12 along its length and 7 to 8 across, which centres it in 16 pixels.
  // Swapping the coordinates gives the second bar of the plus.
  for (int I = 3; I <= 12; ++I)
    for (int W = 7; W <= 8; ++W) {
      Image.Set(I, W, 0xFF006400);
      if (Plus) Image.Set(W, I, 0xFF006400);
    }
  return Image;
}

}  // namespace

// FSheet is declared before FVBClassName, so the page gets its name from the parameter before the
// parameter is moved away. Keep that member order, and use FVBClassName in the body.
TGridSheet::TGridSheet(TControl& PageControl, std::string VBClassName)
    : FSheet(PageControl.Add(TControlKind::TabSheet, "gs" + VBClassName)), FVBClassName(std::move(VBClassName)) {
  const std::string Caption = Translate(FVBClassName);
  FSheet.SetCaption(Caption);
  const std::string Key = "Feature Abbreviation: " + FVBClassName;
  const std::string Abbr = Translate(Key);
  // A translation equal to its key counts as no entry, and the first two characters of the caption
  // serve instead.
  FVBClassAbbr = Abbr == Key ? FirstChars(Caption, 2) : Abbr;
  Build(Caption);
}

void TGridSheet::Build(const std::string& Caption) {
  // The order of these two calls fixes the image indexes used below: 0 is the plus, 1 the minus.
  Glyphs.Add(Glyph(true));
  Glyphs.Add(Glyph(false));
  CPanel = &FSheet.Add(TControlKind::Panel, "CPanel" + FVBClassName)
                .SetLayout(TLayoutStyle::lsAbsolute)
                .SetAlign(TAlign::alTop);
  CPanel->SetHeight(25);
  CBox = &CPanel->Add(TControlKind::ComboBox, "CBox" + FVBClassName).SetBounds(8, 1, 180, 21);
  CBox->SetItemHeight(13);
  btnAdd =
      &CPanel->Add(TControlKind::SpeedButton, "btnAdd" + FVBClassName).SetBounds(190, 0, 23, 22).SetImages(&Glyphs);
  btnAdd->SetImageIndex(0);
  btnAdd->SetHint(FormatText(Translate("Add %s"), {Caption}));
  btnDel =
      &CPanel->Add(TControlKind::SpeedButton, "btnDel" + FVBClassName).SetBounds(219, 0, 23, 22).SetImages(&Glyphs);
  btnDel->SetImageIndex(1);
  btnDel->SetHint(FormatText(Translate("Delete %s"), {Caption}));
  auto& Bottom = FSheet.Add(TControlKind::ButtonRow, "pnlBottom" + FVBClassName);
  btnDefaults =
      &Bottom.Add(TControlKind::Button, "btnDefaults" + FVBClassName).SetCaption("Make default").SetWidth(100);
  btnDefaults->SetEnabled(false);
  IGrid = &FSheet.Add(TControlKind::Inspector, "IGrid" + FVBClassName).SetAlign(TAlign::alClient);
  IGrid->SetColWidth(0, 150);

  btnAdd->OnClick = [this](TControl&) { HandleAdd(); };
  btnDel->OnClick = [this](TControl&) { HandleDelete(); };
  // The handler is looked up at the click, so an owner can assign OnDefaults after construction.
  btnDefaults->OnClick = [this](TControl& S) {
    if (OnDefaults) OnDefaults(S);
  };
  CBox->OnSelect = [this](TControl&) {
    FSelected = CBox->ItemIndex();
    RepaintGrid();
  };
  CBox->OnKeyPress = [this](TControl&, char32_t&) { CBoxEditing(); };
  CBox->OnChange = [this](TControl& S) {
    if (S.Modified()) CBoxEditing();
  };
  CBox->OnKeyDown = [this](TControl&, int& Key, TShiftState) { CBoxKeyDown(Key); };
  IGrid->OnCellButtonClick = [this](TControl&, int Col, int Row) {
    if (OnButtonClick) OnButtonClick(GetCurrentObject(), Col, Row);
  };
  // An edit is reported when the selected item has an object; the button click above passes
  // nullptr on instead.
  IGrid->OnCellChanged = [this](TControl&, int Col, int Row) {
    if (OnEndCellEdit && GetCurrentObject()) OnEndCellEdit(GetCurrentObject(), Col, Row);
  };
}

// Gaps are filled first: with numbers 1 and 3 taken, the result ends in 2.
std::string TGridSheet::NextID() const {
  for (int N = 1;; ++N) {
    std::string Name = FVBClassAbbr + std::to_string(N);
    if (!HasItem(*CBox, Name)) return Name;
  }
}

// The item is inserted and selected before OnAdd runs, so the handler finds it through
// GetCurrentObject. The repaint comes last to pick up rows the handler has set.
void TGridSheet::AddItem(void* Object) {
  const std::string Name = NextID();
  const int I = SortedPlace(*CBox, Name);
  CBox->InsertItem(I, TItem{.Caption = Name, .SubItems = {}, .Data = Object});
  Select(I);
  if (OnAdd) OnAdd(FSheet);
  RepaintGrid();
}

void TGridSheet::HandleDelete() {
  const int I = CBox->ItemIndex();
  if (I < 0) return;
  // OnDelete runs while the line is still there, so its handler can still fetch the object being
  // removed.
  if (OnDelete) OnDelete(FSheet);
  CBox->DeleteItem(I);
  if (CBox->ItemCount() == 0) {
    SetRows(0);
    Select(-1);
    CBox->SetText("");
  } else {
    // The selection stays at the same index, or moves to the new last line: deleting index 2 of
    // three items selects 1.
    Select(I < CBox->ItemCount() ? I : CBox->ItemCount() - 1);
  }
  RepaintGrid();
}

void* TGridSheet::GetCurrentObject() const {
  const int I = CBox->ItemIndex();
  return I >= 0 && I < CBox->ItemCount() ? CBox->Item(I).Data : nullptr;
}

std::string TGridSheet::GetCurrentCellValue() const {
  const int Row = IGrid->Row();
  return Row >= 0 && Row < IGrid->RowCount() ? IGrid->Cell(1, Row) : std::string();
}

void TGridSheet::SetItemIndex(int I) {
  Select(I);
  RepaintGrid();
}

void TGridSheet::SetRows(int N) {
  // Negative counts become 0, since converting them to size_t would ask for a huge size.
  IGrid->InspectorRows().resize(static_cast<std::size_t>(std::max(N, 0)));
  IGrid->InspectorChanged();
}

void TGridSheet::SetUseCombo(bool B) {
  FUseCombo = B;
  CPanel->SetVisible(B);
}

void TGridSheet::FocusCombo() {
  if (CBox->Usable()) CBox->SetFocus();
}

void TGridSheet::Select(int I) {
  CBox->SetItemIndex(I);
  // Read back from the box, so FSelected holds what the box took and not merely what was asked
  // for.
  FSelected = CBox->ItemIndex();
}

// The grid asks for every value cell of the selected item again.
void TGridSheet::RepaintGrid() {
  if (void* Object = GetCurrentObject(); Object && OnCellDraw)
    for (int Row = 0; Row < IGrid->RowCount(); ++Row) OnCellDraw(Object, 1, Row);
  IGrid->InspectorChanged();
}

void TGridSheet::CBoxEditing() {
  // Just the first keystroke of a rename records the line. Later ones find FIndex set and leave it
  // alone, so the target survives until Return or Escape.
  if (FIndex < 0) FIndex = FSelected;
}

// Return with text renames the recorded line. Escape, or Return on an empty box, selects the old
// line again. Either key ends the rename, and it is zeroed when a recorded line was handled,
// otherwise passed on unchanged.
void TGridSheet::CBoxKeyDown(int& Key) {
  if (Key != VK_RETURN && Key != VK_ESCAPE) return;
  if (FIndex >= 0 && FIndex < CBox->ItemCount()) {
    if (Key == VK_RETURN && !CBox->Text().empty()) {
      Rename(FIndex, CBox->Text());
      if (OnFeatureNameChange) OnFeatureNameChange(FSheet);
    } else {
      Select(FIndex);
    }
    Key = 0;
  }
  FIndex = -1;
}

void TGridSheet::Rename(int Index, std::string Name) {
  TItem Line = CBox->Item(Index);
  Line.Caption = std::move(Name);
  // The line leaves the list before its new place is sought, so its old caption takes no part in
  // the search. The copy in Line carries the object along.
  CBox->DeleteItem(Index);
  const int I = SortedPlace(*CBox, Line.Caption);
  CBox->InsertItem(I, std::move(Line));
  Select(I);
}
