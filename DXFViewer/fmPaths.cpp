// The folder list dialog.
#include "fmPaths.h"

#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "gui/canvas/Canvas.h"
#include "system/Folders.h"

using gui::TControlKind;

namespace {

// An empty entry is never a folder, so it is drawn grey and goes with the invalid ones.
bool IsFolder(const std::string& Path) { return !Path.empty() && sys::DirectoryExists(Path); }

}  // namespace

TfmPaths::TfmPaths() : TInternationalForm("fmPaths", "Directories") {
  SetBorderStyle(gui::TBorderStyle::bsDialog);
  SetPosition(gui::TFormPosition::poOwnerFormCenter);
  Add(TControlKind::Label, "lblList").SetCaption("Ordered list of Search paths:");
  auto& body = Add(TControlKind::Panel, "pnlList").SetLayout(gui::TLayoutStyle::lsHorizontal);
  body.Add(TControlKind::ListBox, "lbPaths").SetOwnerDraw(true).SetWidth(320).SetHeight(140);
  body.Add(TControlKind::Button, "btnDown").SetCaption("Down");
  Add(TControlKind::Label, "lblInvalid").SetCaption("Greyed items denote invalid path.");
  auto& edit = Add(TControlKind::Panel, "pnlEdit").SetLayout(gui::TLayoutStyle::lsHorizontal);
  edit.Add(TControlKind::Edit, "edPath").SetWidth(290);
  edit.Add(TControlKind::SpeedButton, "sbBrowse").SetCaption("...").SetHint("Browse ...");
  auto& ops = Add(TControlKind::Panel, "pnlOps").SetLayout(gui::TLayoutStyle::lsHorizontal);
  ops.Add(TControlKind::Button, "btnAdd").SetCaption("&Add").SetEnabled(false);
  ops.Add(TControlKind::Button, "btnReplace").SetCaption("&Replace").SetEnabled(false);
  ops.Add(TControlKind::Button, "btnDelete").SetCaption("&Delete");
  ops.Add(TControlKind::Button, "btnDeleteInvalid").SetCaption("Delete Invalid &Paths");
  Add(TControlKind::Button, "btnAutoCAD").SetCaption("Add AutoCAD paths");
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(gui::mrOk).SetDefault();
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(gui::mrCancel).SetCancel();

  Find("lbPaths").OnDrawItem = [this](gui::TControl& L, int I, gui::TCanvas& C, const gui::TRect& R, bool Selected) {
    const std::string& text = L.Item(I).Caption;
    C.Brush.Color = Selected ? gui::clHighlight : gui::clWindow;
    // The selection colour wins over grey, so an invalid path looks like any other while it is
    // selected. The folder is looked up at each drawing of an unselected item.
    C.Font.Color = Selected ? gui::clHighlightText : IsFolder(text) ? gui::clBlack : gui::clGray;
    C.FillRect(R);
    C.TextOut(R.Left + 2, R.Top + 1, text);
  };
  Find("lbPaths").OnClick = [this](gui::TControl& L) {
    if (L.ItemIndex() >= 0) {
      Find("edPath").SetText(L.Item(L.ItemIndex()).Caption);
      // Must come after SetText: if that sets off the edit's OnChange, which enables Add and
      // Replace, this call has the last word. The text is already in the list, so there is nothing
      // to add.
      EditChanged(false);
    }
  };
  Find("edPath").OnChange = [this](gui::TControl&) { EditChanged(true); };
  Find("sbBrowse").OnClick = [this](gui::TControl&) {
    std::string folder = Find("edPath").Text();
    if (!gui::SelectFolder(gui::Translate("Directories"), folder)) return;
    Find("edPath").SetText(folder);
    EditChanged(true);
  };
  Find("btnAdd").OnClick = [this](gui::TControl&) { AddEntry(); };
  Find("btnReplace").OnClick = [this](gui::TControl&) { ReplaceEntry(); };
  Find("btnDelete").OnClick = [this](gui::TControl&) { DeleteEntry(); };
  Find("btnDeleteInvalid").OnClick = [this](gui::TControl&) { DeleteInvalid(); };
  Find("btnDown").OnClick = [this](gui::TControl&) { MoveDown(); };
  Find("btnAutoCAD").OnClick = [this](gui::TControl&) { AddAutoCADPaths(); };
}

// Replaces the whole list and selects an entry, with Selected cut to the last index. After
// deleting the last of three entries, Selected is 2 and the size 2, so entry 1 is selected; an
// empty list selects nothing.
void TfmPaths::Entries(const std::vector<std::string>& List, int Selected) {
  gui::TControl& lb = Find("lbPaths");
  lb.SetItems(List);
  lb.SetItemIndex(List.empty() ? -1 : std::min(Selected, int(List.size()) - 1));
}

std::vector<std::string> TfmPaths::List() const {
  std::vector<std::string> out;
  for (const auto& i : Find("lbPaths").Items()) out.push_back(i.Caption);
  return out;
}

// The added ";" lets the loop treat the last entry like the others: "a;b" becomes "a;b;" and gives
// "a" and "b". Empty entries between two separators are kept, and an empty text gives a single
// empty entry.
void TfmPaths::SetPaths(const std::string& Paths) {
  std::string text = Paths;
  if (text.empty() || text.back() != ';') text += ';';
  std::vector<std::string> list;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(';', from)) != std::string::npos; from = at + 1)
    list.push_back(text.substr(from, at - from));
  Entries(list, 0);
}

// Ends each entry with ";", so "a;b" passed through SetPaths comes back as "a;b;", which SetPaths
// reads as the same two entries.
std::string TfmPaths::Paths() const {
  std::string s;
  for (const auto& e : List()) s += e + ";";
  return s;
}

// Add and Replace are offered together, while the edit holds a text not yet taken into the list.
void TfmPaths::EditChanged(bool Enable) {
  Find("btnAdd").SetEnabled(Enable);
  Find("btnReplace").SetEnabled(Enable);
}

// Takes the text as it is, with no check for duplicates or for a folder that exists, and selects
// the new entry.
void TfmPaths::AddEntry() {
  auto list = List();
  list.push_back(Find("edPath").Text());
  Entries(list, int(list.size()) - 1);
  EditChanged(false);
}

void TfmPaths::ReplaceEntry() {
  auto list = List();
  const int i = Find("lbPaths").ItemIndex();
  if (i >= 0 && i < int(list.size())) list[std::size_t(i)] = Find("edPath").Text();
  // With nothing selected the index is -1: the list stays as it was, and the first entry becomes
  // selected.
  Entries(list, std::max(i, 0));
  EditChanged(false);
}

void TfmPaths::DeleteEntry() {
  auto list = List();
  const int i = Find("lbPaths").ItemIndex();
  if (i < 0 || i >= int(list.size())) return;
  list.erase(list.begin() + i);
  // After the erase the same index names the entry that followed, so pressing Delete again goes on
  // down the list. Entries steps back when the last one was deleted.
  Entries(list, i);
}

// The folders that exist keep their order, which is the search order, and the selection returns to
// the first.
void TfmPaths::DeleteInvalid() {
  std::vector<std::string> kept;
  for (const auto& e : List())
    if (IsFolder(e)) kept.push_back(e);
  Entries(kept, 0);
}

void TfmPaths::MoveDown() {
  auto list = List();
  const int i = Find("lbPaths").ItemIndex();
  // Nothing to do without a selection or on the last entry, which has no neighbour to swap with.
  if (i < 0 || i + 1 >= int(list.size())) return;
  std::swap(list[std::size_t(i)], list[std::size_t(i) + 1]);
  // The selection moves with the entry, so repeated presses carry it further down.
  Entries(list, i + 1);
}

// No other drawing program's font folders are looked for on this system.
void TfmPaths::AddAutoCADPaths() {
  gui::MessageDlg(gui::Translate("There are no AutoCAD SHX fonts paths"), gui::TMsgDlgType::mtInformation, gui::mbOK);
}

// Paths is written only on OK, so a caller's text survives Cancel. The second parameter is unnamed
// because it has no effect.
bool TfmPaths::GetPathsExcute(std::string& Paths, bool /*AutoCADButton*/) {
  auto dlg = gui::CreateForm<TfmPaths>();
  dlg->SetPaths(Paths);
  if (dlg->ShowModal() != gui::mrOk) return false;
  Paths = dlg->Paths();
  return true;
}
