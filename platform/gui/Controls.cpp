#include "Controls.h"

#include <algorithm>
#include <array>

#include "Actions.h"
#include "Backend.h"
#include "Dialogs.h"
#include "Forms.h"

namespace gui {
namespace {

bool IsEditKind(TControlKind k) {
  return k == TControlKind::Edit || k == TControlKind::Memo || k == TControlKind::ComboBox ||
         k == TControlKind::SpinEdit || k == TControlKind::DateTimePicker;
}

bool IsButtonKind(TControlKind k) {
  return k == TControlKind::Button || k == TControlKind::SpeedButton || k == TControlKind::ToolButton ||
         k == TControlKind::MenuItem;
}

// Runs what one user action does. The action counts as input on its form, so
// that a modal form closes only once the action's handlers have run (they may
// still take the result back). An exception escaping a handler is shown as the
// application shows one it did not handle, and the program goes on.
template <class R, class F>
R Dispatch(TControl& c, R onError, F&& action) {
  TForm* form = c.Form();
  if (form) form->BeginInput();
  R result = onError;
  try {
    result = action();
  } catch (...) {
    try {
      HandleException();
    } catch (...) {
      if (form) form->DropInput();  // a test driver failed the exception: it goes on up
      throw;
    }
  }
  try {
    if (form) form->EndInput();  // closing runs the close handlers
  } catch (...) {
    HandleException();
  }
  return result;
}

template <class F>
void Dispatch(TControl& c, F&& action) {
  Dispatch(c, true, [&] {
    action();
    return true;
  });
}

// What the window system reports that is no user action (focus, size): only
// the failure of a handler is shown.
template <class F>
void Guard(F&& action) {
  try {
    action();
  } catch (...) {
    HandleException();
  }
}

}  // namespace

std::string_view ControlKindName(TControlKind k) {
  static constexpr std::array<std::string_view, 36> names{
      "Form",     "Label",      "Edit",           "Memo",        "SpinEdit", "CheckBox",  "RadioButton", "RadioGroup",
      "ComboBox", "ListBox",    "CheckListBox",   "ListView",    "TreeView", "Grid",      "Inspector",   "PageControl",
      "TabSheet", "TabControl", "Button",         "SpeedButton", "GroupBox", "Panel",     "ButtonRow",   "Splitter",
      "ToolBar",  "ToolButton", "MainMenu",       "PopupMenu",   "MenuItem", "StatusBar", "ProgressBar", "TrackBar",
      "PaintBox", "Image",      "DateTimePicker", "HtmlView"};
  const auto i = static_cast<std::size_t>(k);
  return i < names.size() ? names[i] : std::string_view("?");
}

// ---------------------------------------------------------------- tree nodes

TTreeNode& TTreeNode::Insert(std::size_t i, std::string text, void* data) {
  auto node = std::make_unique<TTreeNode>();
  node->Text = std::move(text);
  node->Data = data;
  node->FParent = this;
  i = std::min(i, FChildren.size());
  return **FChildren.insert(FChildren.begin() + std::ptrdiff_t(i), std::move(node));
}

TTreeNode& TTreeNode::Add(std::string text, void* data) { return Insert(FChildren.size(), std::move(text), data); }

void TTreeNode::Delete(std::size_t i) {
  if (i < FChildren.size()) FChildren.erase(FChildren.begin() + static_cast<std::ptrdiff_t>(i));
}

int TTreeNode::Index() const {
  if (!FParent) return 0;
  for (std::size_t i = 0; i < FParent->FChildren.size(); ++i)
    if (FParent->FChildren[i].get() == this) return static_cast<int>(i);
  return -1;
}

int TTreeNode::Level() const {
  int level = -1;
  for (const TTreeNode* n = FParent; n; n = n->FParent) ++level;
  return level;
}

std::string TTreeNode::Path() const {
  if (!FParent || !FParent->FParent) return Text;
  return FParent->Path() + "\\" + Text;
}

// ---------------------------------------------------------------- identity and tree

TControl::TControl(TControlKind kind, std::string name, int id)
    : FKind(kind), FName(std::move(name)), FId(id), FRoot(std::make_unique<TTreeNode>()) {
  FHeadingFont = FFont;
}

TControl::~TControl() {
  if (FAction) FAction->Unlink(*this);
}

TForm* TControl::Form() const {
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  return c->FKind == TControlKind::Form ? static_cast<TForm*>(const_cast<TControl*>(c)) : nullptr;
}

int TControl::IndexInParent() const {
  if (!FParent) return -1;
  for (std::size_t i = 0; i < FParent->FChildren.size(); ++i)
    if (FParent->FChildren[i].get() == this) return static_cast<int>(i);
  return -1;
}

TControl& TControl::Add(TControlKind kind, std::string name, int id) {
  return Insert(FChildren.size(), kind, std::move(name), id);
}

TControl& TControl::Insert(std::size_t index, TControlKind kind, std::string name, int id) {
  auto c = std::make_unique<TControl>(kind, std::move(name), id);
  c->FParent = this;
  c->FFont = FFont;
  c->FHeadingFont = FHeadingFont;
  if (kind == TControlKind::PageControl || kind == TControlKind::TabControl) c->FActivePage = -1;
  const auto at = FChildren.begin() + static_cast<std::ptrdiff_t>(std::min(index, FChildren.size()));
  TControl& added = **FChildren.insert(at, std::move(c));
  if (FKind == TControlKind::PageControl && kind == TControlKind::TabSheet && FActivePage < 0) FActivePage = 0;
  NotifyAdded(added);
  return added;
}

void TControl::NotifyAdded(TControl& c) {
  if (TForm* f = Form()) {
    f->Register(c);
    f->NotifyAdded(c);
  }
}

void TControl::Forget(TControl& c) {
  for (auto& child : c.FChildren) Forget(*child);
  if (TForm* f = Form()) f->Unregister(c);
}

void TControl::Remove(TControl& child) {
  auto it = std::find_if(FChildren.begin(), FChildren.end(), [&](const auto& p) { return p.get() == &child; });
  if (it == FChildren.end()) return;
  if (TForm* f = Form(); f && f->View()) f->View()->Removing(child);
  Forget(child);
  const auto index = it - FChildren.begin();
  FChildren.erase(it);
  if (FKind == TControlKind::PageControl && FActivePage >= static_cast<int>(index) && FActivePage > 0) --FActivePage;
  if (FKind == TControlKind::PageControl && FChildren.empty()) FActivePage = -1;
}

void TControl::ClearChildren() {
  while (!FChildren.empty()) Remove(*FChildren.back());
}

void TControl::Notify(TProp p) {
  if (TForm* f = Form()) f->NotifyView(*this, p);
}

// ---------------------------------------------------------------- declaration helpers

TControl& TControl::SetCaption(std::string text) {
  if (text != FCaption) {
    FCaption = std::move(text);
    Notify(TProp::Caption);
  }
  return *this;
}

TControl& TControl::SetLabel(std::string text) {
  FLabel = std::move(text);
  Notify(TProp::Caption);
  return *this;
}

TControl& TControl::SetHint(std::string text) {
  FHint = std::move(text);
  Notify(TProp::Hint);
  return *this;
}

TControl& TControl::SetHintTitle(std::string title) {
  FHintTitle = std::move(title);
  Notify(TProp::Hint);
  return *this;
}

std::string TControl::ShortHint() const {
  const auto bar = FHint.find('|');
  return bar == std::string::npos ? FHint : FHint.substr(0, bar);
}

std::string TControl::LongHint() const {
  const auto bar = FHint.find('|');
  return bar == std::string::npos ? FHint : FHint.substr(bar + 1);
}

TControl& TControl::SetBounds(int left, int top, int width, int height) {
  FBounds = {left, top, left + width, top + height};
  FFixedPos = FFixedWidth = FFixedHeight = true;
  Notify(TProp::Bounds);
  return *this;
}

TControl& TControl::SetWidth(int w) {
  FBounds.Right = FBounds.Left + w;
  FFixedWidth = true;
  Notify(TProp::Bounds);
  return *this;
}

TControl& TControl::SetHeight(int h) {
  FBounds.Bottom = FBounds.Top + h;
  FFixedHeight = true;
  Notify(TProp::Bounds);
  return *this;
}

TControl& TControl::SetAlign(TAlign a) {
  FAlign = a;
  Notify(TProp::Bounds);
  return *this;
}

TControl& TControl::SetLayout(TLayoutStyle s, int gridColumns) {
  FLayout = s;
  FGridColumns = std::max(1, gridColumns);
  return *this;
}

TControl& TControl::SetGridPosition(int row, int col) {
  FGridRow = row;
  FGridCol = col;
  Notify(TProp::Bounds);
  return *this;
}

TControl& TControl::SetDefault(bool d) {
  FDefault = d;
  Notify(TProp::Default);
  return *this;
}

// ---------------------------------------------------------------- common state

void TControl::SetEnabled(bool b) {
  if (b != FEnabled) {
    FEnabled = b;
    Notify(TProp::Enabled);
  }
}

void TControl::SetVisible(bool b) {
  if (b != FVisible) {
    FVisible = b;
    Notify(TProp::Visible);
  }
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->FParent) {
    if (!c->FVisible && c->FKind != TControlKind::Form) return false;
    if (c->FKind == TControlKind::TabSheet && c->FParent && c->FParent->ActivePage() != c) return false;
  }
  return true;
}

bool TControl::Usable() const {
  if (!Showing()) return false;
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FEnabled) return false;
  return true;
}

void TControl::SetReadOnly(bool b) {
  if (b != FReadOnly) {
    FReadOnly = b;
    Notify(TProp::ReadOnly);
  }
}

void TControl::SetFont(const TFont& f) {
  FFont = f;
  Notify(TProp::Font);
}

TControl& TControl::SetCursor(TCursor c) {
  if (c != FCursor) {
    FCursor = c;
    Notify(TProp::Cursor);
  }
  return *this;
}

void TControl::SetColor(TColor c) {
  FColor = c;
  Notify(TProp::Color);
}

TControl& TControl::SetAlignment(TAlignment a) {
  FAlignment = a;
  Notify(TProp::Style);
  return *this;
}

TControl& TControl::SetWordWrap(bool b) {
  if (b != FWordWrap) {
    FWordWrap = b;
    Notify(TProp::Style);
  }
  return *this;
}

void TControl::SetFocus() {
  if (TForm* f = Form()) f->FocusChanging(this);
}

bool TControl::Focused() const {
  const TForm* f = Form();
  return f && f->ActiveControl() == this;
}

TRect TControl::ClientRect() const {
  if (const TForm* f = Form(); f && f->View())
    if (auto r = f->View()->ClientRect(*this)) return *r;
  return {0, 0, Width(), Height()};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  if (const TForm* f = Form(); f && f->View())
    if (auto s = f->View()->ClientToScreen(*this, p)) return *s;
  TPoint s = p;
  for (const TControl* c = this; c; c = c->FParent) {
    s.X += c->Left();
    s.Y += c->Top();
  }
  return s;
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TPoint origin = ClientToScreen({0, 0});
  return {p.X - origin.X, p.Y - origin.Y};
}

// ---------------------------------------------------------------- text and values

void TControl::SetText(std::string text) {
  if (FKind == TControlKind::ComboBox && FComboStyle == TComboStyle::csDropDownList) {
    const int i = IndexOfItem(text);
    if (i < 0) text.clear();
    FItemIndex = i;
  }
  if (text == FText) return;
  FText = std::move(text);
  Notify(TProp::Text);
  if (IsEditKind(FKind)) Fire(OnChange);
}

void TControl::SetChecked(bool b) {
  if (b == FChecked && !FGrayed) return;
  FChecked = b;
  FGrayed = false;
  if (b && FKind == TControlKind::RadioButton) UncheckRadioSiblings();
  if (b && FGroupIndex != 0) ReleaseGroupSiblings();
  Notify(TProp::Checked);
  if (FKind == TControlKind::CheckBox || FKind == TControlKind::RadioButton) Fire(OnClick);
}

TCheckBoxState TControl::State() const {
  return FGrayed ? TCheckBoxState::cbGrayed : FChecked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
}

void TControl::SetState(TCheckBoxState s) {
  if (s != TCheckBoxState::cbGrayed) return SetChecked(s == TCheckBoxState::cbChecked);
  if (FGrayed) return;
  FGrayed = true;
  FChecked = false;
  Notify(TProp::Checked);
  if (FKind == TControlKind::CheckBox) Fire(OnClick);
}

void TControl::SetPushed(bool b) {
  if (b == FPushed) return;
  FPushed = b;
  Notify(TProp::Checked);
}

void TControl::UncheckRadioSiblings() {
  if (!FParent) return;
  for (auto& s : FParent->FChildren)
    if (s.get() != this && s->FKind == TControlKind::RadioButton && s->FChecked) {
      s->FChecked = false;
      s->Notify(TProp::Checked);
    }
}

void TControl::ReleaseGroupSiblings() {
  if (!FParent) return;
  for (auto& s : FParent->FChildren)
    if (s.get() != this && s->FGroupIndex == FGroupIndex && s->FChecked) {
      s->FChecked = false;
      s->Notify(TProp::Checked);
    }
}

void TControl::SetValue(double v) {
  if (FMax > FMin) v = std::clamp(v, FMin, FMax);
  if (v == FValue) return;
  FValue = v;
  Notify(TProp::Value);
  if (FKind == TControlKind::SpinEdit || FKind == TControlKind::TrackBar) Fire(OnChange);
}

TControl& TControl::SetRange(double min, double max, double increment, int decimals) {
  FMin = min;
  FMax = max;
  FIncrement = increment;
  FDecimals = std::max(0, decimals);
  if (FMax > FMin) FValue = std::clamp(FValue, FMin, FMax);
  Notify(TProp::Range);
  return *this;
}

// ---------------------------------------------------------------- items

TItem& TControl::Item(int i) { return FItems.at(static_cast<std::size_t>(i)); }
const TItem& TControl::Item(int i) const { return FItems.at(static_cast<std::size_t>(i)); }

int TControl::AddItem(std::string caption, void* data) {
  TItem item;
  item.Caption = std::move(caption);
  item.Data = data;
  FItems.push_back(std::move(item));
  Notify(TProp::Items);
  return ItemCount() - 1;
}

TItem& TControl::AddListItem(std::string caption, std::vector<std::string> subItems) {
  TItem item;
  item.Caption = std::move(caption);
  item.SubItems = std::move(subItems);
  FItems.push_back(std::move(item));
  Notify(TProp::Items);
  return FItems.back();
}

void TControl::InsertItem(int index, TItem item) {
  index = std::clamp(index, 0, ItemCount());
  FItems.insert(FItems.begin() + index, std::move(item));
  if (FItemIndex >= index) ++FItemIndex;
  Notify(TProp::Items);
}

void TControl::DeleteItem(int index) {
  if (index < 0 || index >= ItemCount()) throw std::out_of_range("List index out of bounds");
  FItems.erase(FItems.begin() + index);
  if (FItemIndex == index)
    FItemIndex = -1;
  else if (FItemIndex > index)
    --FItemIndex;
  Notify(TProp::Items);
}

void TControl::MoveItem(int from, int to) {
  if (from < 0 || from >= ItemCount() || to < 0 || to >= ItemCount())
    throw std::out_of_range("List index out of bounds");
  if (from == to) return;
  TItem item = std::move(FItems[static_cast<std::size_t>(from)]);
  FItems.erase(FItems.begin() + from);
  FItems.insert(FItems.begin() + to, std::move(item));
  if (FItemIndex == from)
    FItemIndex = to;
  else if (from < FItemIndex && FItemIndex <= to)
    --FItemIndex;
  else if (to <= FItemIndex && FItemIndex < from)
    ++FItemIndex;
  Notify(TProp::Items);
}

void TControl::SetItems(std::vector<std::string> captions) {
  FItems.clear();
  for (auto& c : captions) {
    TItem item;
    item.Caption = std::move(c);
    FItems.push_back(std::move(item));
  }
  FItemIndex = -1;
  Notify(TProp::Items);
}

void TControl::ClearItems() {
  FItems.clear();
  FItemIndex = -1;
  Notify(TProp::Items);
}

void TControl::SetTopIndex(int i) {
  // Always told to the view: the list may have been rebuilt since (and scrolled back to its start).
  FTopIndex = std::max(0, std::min(i, ItemCount() - 1));
  Notify(TProp::Scroll);
}

void TControl::SetHorizontalExtent(int pixels) {
  pixels = std::max(0, pixels);
  if (pixels == FHorizontalExtent) return;
  FHorizontalExtent = pixels;
  Notify(TProp::Scroll);
}

void TControl::ItemChanged(int index) {
  if (index >= 0 && index < ItemCount()) Notify(TProp::Items);
}

int TControl::IndexOfItem(std::string_view caption) const {
  for (int i = 0; i < ItemCount(); ++i)
    if (FItems[static_cast<std::size_t>(i)].Caption == caption) return i;
  return -1;
}

int TControl::IndexOfData(const void* data) const {
  for (int i = 0; i < ItemCount(); ++i)
    if (FItems[static_cast<std::size_t>(i)].Data == data) return i;
  return -1;
}

void TControl::SelectOnly(int i) {
  for (int k = 0; k < ItemCount(); ++k) FItems[static_cast<std::size_t>(k)].Selected = (k == i);
  FItemIndex = i;
}

void TControl::SetItemIndex(int i) {
  if (i < -1 || i >= ItemCount()) i = -1;
  const bool changed = i != FItemIndex || (i >= 0 && !Item(i).Selected) || SelCount() > (i >= 0 ? 1 : 0);
  SelectOnly(i);
  if (FKind == TControlKind::ComboBox) {
    FText = i >= 0 ? Item(i).Caption : std::string();
    Notify(TProp::Text);
  }
  Notify(TProp::ItemIndex);
  if (!changed) return;
  if (FKind == TControlKind::RadioGroup) Fire(OnClick);
  if (FKind == TControlKind::ListView) Fire(OnSelect);
}

int TControl::SelCount() const {
  return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const TItem& t) { return t.Selected; }));
}

void TControl::SetItemSelected(int i, bool b) {
  TItem& item = Item(i);
  if (item.Selected == b) return;
  if (b && !FMultiSelect) {
    SelectOnly(i);
  } else {
    item.Selected = b;
    if (b)
      FItemIndex = i;
    else if (FItemIndex == i)
      FItemIndex = -1;
  }
  Notify(TProp::Selection);
  if (FKind == TControlKind::ListView) Fire(OnSelect);
}

void TControl::SetItemChecked(int i, bool b) {
  TItem& item = Item(i);
  if (item.Checked == b) return;
  item.Checked = b;
  Notify(TProp::Items);
}

// ---------------------------------------------------------------- list views

TControl& TControl::AddColumn(std::string caption, int width, TAlignment a) {
  FColumns.push_back({std::move(caption), width, a});
  Notify(TProp::Columns);
  return *this;
}

void TControl::SetColumnWidth(int column, int width) {
  Column(column).Width = width;
  Notify(TProp::Columns);
}

void TControl::DeleteColumn(int column) {
  if (column < 0 || column >= static_cast<int>(FColumns.size())) return;
  FColumns.erase(FColumns.begin() + column);
  // Column 0 is the item's caption; column k > 0 is its sub-item k - 1.
  for (auto& item : FItems) {
    if (column == 0) {
      item.Caption = item.SubItems.empty() ? std::string() : item.SubItems.front();
      if (!item.SubItems.empty()) item.SubItems.erase(item.SubItems.begin());
    } else if (column - 1 < static_cast<int>(item.SubItems.size())) {
      item.SubItems.erase(item.SubItems.begin() + (column - 1));
    }
  }
  Notify(TProp::Columns);
}

int TControl::ColumnAt(int x) const {
  int width = ClientRect().Width();
  if (width <= 0)
    for (const auto& c : FColumns) width += c.Width;
  if (x <= 0 || x >= width) return -1;
  int start = 0;
  for (std::size_t i = 0; i < FColumns.size(); ++i) {
    const int end = start + FColumns[i].Width;
    if (x > start && x < end) return static_cast<int>(i);
    start = end;
  }
  return -1;
}

TControl& TControl::SetImages(TImageList* list) {
  FImages = list;
  Notify(TProp::Image);
  return *this;
}

TControl& TControl::SetStateImages(TImageList* list) {
  FStateImages = list;
  Notify(TProp::Image);
  return *this;
}

// ---------------------------------------------------------------- tree views

namespace {
void ForEachNode(TTreeNode& n, const std::function<void(TTreeNode&)>& f) {
  for (std::size_t i = 0; i < n.Count(); ++i) {
    f(n.Child(i));
    ForEachNode(n.Child(i), f);
  }
}
}  // namespace

void TControl::SetSelected(TTreeNode* node) {
  bool others = false;
  ForEachNode(*FRoot, [&](TTreeNode& n) {
    others |= n.Selected && &n != node;
    n.Selected = false;
  });
  if (node) node->Selected = true;
  FAnchorNode = node;
  if (node == FSelectedNode) {
    if (others) NotifyTreeSelection();
    return;
  }
  FSelectedNode = node;
  NotifyTreeSelection();
  if (OnNodeChanged && node) OnNodeChanged(*this, *node);
}

std::vector<TTreeNode*> TControl::SelectedNodes() const {
  std::vector<TTreeNode*> r;
  ForEachNode(*FRoot, [&](TTreeNode& n) {
    if (n.Selected || &n == FSelectedNode) r.push_back(&n);
  });
  return r;
}

void TControl::ExtendNodeSelection(TTreeNode& node, TShiftState shift) {
  TTreeNode* parent = node.Parent();
  const bool siblings = FSelectedNode && FSelectedNode->Parent() == parent;
  if (!siblings) return SetSelected(&node);
  // The anchor counts only while it is still one of the siblings.
  int anchor = -1;
  for (std::size_t i = 0; i < parent->Count(); ++i)
    if (&parent->Child(i) == FAnchorNode) anchor = static_cast<int>(i);
  TTreeNode* focus = &node;
  if (shift & ssShift) {
    if (anchor < 0) return SetSelected(&node);
    const int to = node.Index();
    if (!(shift & ssCtrl))
      for (std::size_t i = 0; i < parent->Count(); ++i) parent->Child(i).Selected = false;
    for (int i = std::min(anchor, to); i <= std::max(anchor, to); ++i) parent->Child(std::size_t(i)).Selected = true;
  } else {
    if (FSelectedNode) FSelectedNode->Selected = true;
    node.Selected = !node.Selected;
    FAnchorNode = &node;
    if (!node.Selected) {  // the focus moves to another selected node; the last one stays
      focus = nullptr;
      for (std::size_t i = 0; i < parent->Count() && !focus; ++i)
        if (parent->Child(i).Selected) focus = &parent->Child(i);
      if (!focus) {
        node.Selected = true;
        focus = &node;
      }
    }
  }
  if (focus != FSelectedNode) {
    FSelectedNode = focus;
    NotifyTreeSelection();
    if (OnNodeChanged) OnNodeChanged(*this, *focus);
  } else {
    NotifyTreeSelection();
  }
}

void TControl::TreeChanged() {
  FHoverNode = nullptr;  // the node may have gone
  if (FSortType != TSortType::stNone) SortNodes(*FRoot);
  NotifyTree();
}

void TControl::SetSortType(TSortType s) {
  FSortType = s;
  TreeChanged();
}

bool TControl::NodeLess(const TTreeNode& a, const TTreeNode& b) const {
  if (OnCompare) return OnCompare(a, b) < 0;
  return a.Text < b.Text;
}

void TControl::SortNodes(TTreeNode& n) {
  auto less = [this](const std::unique_ptr<TTreeNode>& a, const std::unique_ptr<TTreeNode>& b) {
    return NodeLess(*a, *b);
  };
  std::stable_sort(n.FChildren.begin(), n.FChildren.end(), less);
  for (auto& c : n.FChildren) SortNodes(*c);
}

void TControl::NodesChanged() {
  FHoverNode = nullptr;  // the node may have gone
  NotifyTree();
}

void TControl::NotifyTree() {
  if (FTreeUpdates == 0) return Notify(TProp::Tree);
  // The view lets go of the nodes at the first change, which may remove some of them.
  if (!FTreeHeld) Notify(TProp::TreeHeld);
  FTreeHeld = true;
}

void TControl::NotifyTreeSelection() {
  if (FTreeUpdates == 0) return Notify(TProp::Selection);
  NotifyTree();  // the tree shown at the end shows its selection
}

void TControl::BeginTreeUpdate() { ++FTreeUpdates; }

void TControl::EndTreeUpdate() {
  if (FTreeUpdates == 0 || --FTreeUpdates > 0 || !FTreeHeld) return;
  FTreeHeld = false;
  Notify(TProp::Tree);
}

void TControl::SortIntoPlace(TTreeNode& node) {
  TTreeNode* parent = node.Parent();
  if (parent) {
    auto& kids = parent->FChildren;
    const std::size_t was = std::size_t(node.Index());
    std::unique_ptr<TTreeNode> moved = std::move(kids[was]);
    kids.erase(kids.begin() + std::ptrdiff_t(was));
    // Among the siblings that compare equal the node keeps its place, as a stable sort keeps it.
    const auto lower =
        std::partition_point(kids.begin(), kids.end(), [&](const auto& k) { return NodeLess(*k, node); });
    const auto upper = std::partition_point(lower, kids.end(), [&](const auto& k) { return !NodeLess(node, *k); });
    const std::size_t to = std::clamp(was, std::size_t(lower - kids.begin()), std::size_t(upper - kids.begin()));
    kids.insert(kids.begin() + std::ptrdiff_t(to), std::move(moved));
  }
  NodesChanged();
}

void TControl::AlphaSort() {
  SortNodes(*FRoot);
  NotifyTree();
}

// ---------------------------------------------------------------- grids

void TControl::SetGridSize(int cols, int rows) {
  FColCount = std::max(0, cols);
  FRowCount = std::max(0, rows);
  FCells.resize(static_cast<std::size_t>(FRowCount));
  for (auto& r : FCells) r.resize(static_cast<std::size_t>(FColCount));
  FColWidths.resize(static_cast<std::size_t>(FColCount), 64);
  Notify(TProp::Cells);
}

const std::string& TControl::Cell(int col, int row) const {
  static const std::string empty;
  if (FKind == TControlKind::Inspector) {
    if (row < 0 || row >= RowCount() || col < 0 || col > 1) return empty;
    const auto& r = FInspector[static_cast<std::size_t>(row)];
    return col == 0 ? r.Name : r.Value;
  }
  if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) return empty;
  return FCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TControl::SetCell(int col, int row, std::string text) {
  if (FKind == TControlKind::Inspector) {
    if (row < 0 || row >= RowCount() || col < 0 || col > 1) throw std::out_of_range("Grid index out of range");
    auto& r = FInspector[static_cast<std::size_t>(row)];
    (col == 0 ? r.Name : r.Value) = std::move(text);
    Notify(TProp::Cells);
    return;
  }
  if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) throw std::out_of_range("Grid index out of range");
  FCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(text);
  Notify(TProp::Cells);
}

int TControl::ColWidth(int col) const {
  if (col < 0 || col >= static_cast<int>(FColWidths.size())) return 0;
  return FColWidths[static_cast<std::size_t>(col)];
}

void TControl::SetColWidth(int col, int width) {
  if (col < 0) return;
  if (col >= static_cast<int>(FColWidths.size())) FColWidths.resize(static_cast<std::size_t>(col) + 1, 64);
  FColWidths[static_cast<std::size_t>(col)] = width;
  Notify(TProp::Columns);
}

void TControl::SetCurrentCell(int col, int row) {
  FCol = col;
  FRow = row;
  Notify(TProp::Selection);
}

void TControl::InspectorChanged() { Notify(TProp::Cells); }

// ---------------------------------------------------------------- pages

int TControl::PageCount() const {
  return static_cast<int>(std::count_if(FChildren.begin(), FChildren.end(),
                                        [](const auto& c) { return c->FKind == TControlKind::TabSheet; }));
}

TControl& TControl::Page(int i) const {
  int k = 0;
  for (const auto& c : FChildren)
    if (c->FKind == TControlKind::TabSheet && k++ == i) return *c;
  throw std::out_of_range("Page index out of bounds");
}

TControl* TControl::ActivePage() const {
  if (FKind != TControlKind::PageControl || FActivePage < 0 || FActivePage >= PageCount()) return nullptr;
  return &Page(FActivePage);
}

void TControl::SetActivePageIndex(int i) {
  const int count = FKind == TControlKind::PageControl ? PageCount() : ItemCount();
  if (i < -1 || i >= count) i = -1;
  if (i == FActivePage) return;
  FActivePage = i;
  Notify(TProp::ActivePage);
  Fire(OnChange);
}

void TControl::SetTabVisible(bool b) {
  FTabVisible = b;
  if (FParent) FParent->Notify(TProp::ActivePage);
  Notify(TProp::Visible);
}

// ---------------------------------------------------------------- buttons, menus, actions

void TControl::SetImageIndex(int i) {
  FImageIndex = i;
  Notify(TProp::Image);
}

void TControl::Popup(TPoint screen) {
  Fire(OnPopup);
  if (TForm* f = Form()) f->EnsureView().Popup(*this, screen);
}

TControl& TControl::SetAction(TAction* action) {
  if (FAction) FAction->Unlink(*this);
  FAction = action;
  if (FAction) {
    FAction->Link(*this);
    ActionChanged();
  }
  return *this;
}

void TControl::ActionChanged() {
  if (!FAction) return;
  SetCaption(FAction->Caption());
  SetHint(FAction->Hint());
  SetEnabled(FAction->Enabled());
  SetVisible(FAction->Visible());
  if (FAction->ImageIndex() >= 0) SetImageIndex(FAction->ImageIndex());
  FShortCut = FAction->ShortCut();
  if (FChecked != FAction->Checked()) {
    FChecked = FAction->Checked();
    Notify(TProp::Checked);
  }
  Notify(TProp::Action);
}

// ---------------------------------------------------------------- pictures and painting

void TControl::SetPicture(TRasterImage image) {
  FPicture = std::move(image);
  Notify(TProp::Image);
}

void TControl::Invalidate() { Notify(TProp::Repaint); }

void TControl::PaintTo(TCanvas& canvas) {
  if (OnPaint) OnPaint(*this, canvas);
}

// ---------------------------------------------------------------- user input

void TControl::InputClick() {
  Dispatch(*this, [&] {
    SetPushed(false);  // the mouse's own press and release leave the button released
    if (FKind == TControlKind::CheckBox) {
      // Unchecked, checked, then grayed when the box allows it; a grayed box checks.
      if (FChecked && FAllowGrayed)
        SetState(TCheckBoxState::cbGrayed);
      else
        SetChecked(FGrayed ? !FAllowGrayed : !FChecked);
      return;
    }
    if (FKind == TControlKind::RadioButton) {
      SetChecked(true);
      return;
    }
    if (IsButtonKind(FKind)) {
      const bool toggles = FButtonStyle == TToolButtonStyle::tbsCheck || FGroupIndex != 0;
      if (toggles && !(FChecked && FGroupIndex != 0 && !FAllowAllUp)) SetChecked(!FChecked);
      if (FModalResult != mrNone)
        if (TForm* f = Form()) f->SetModalResult(FModalResult);
    }
    if (OnClick || !FAction)
      Fire(OnClick);
    else
      FAction->Execute(this);
  });
}

void TControl::InputDblClick() {
  Dispatch(*this, [&] {
    Fire(OnDblClick);
    // A double click on an inspector cell works its button.
    if (FKind == TControlKind::Inspector && OnCellButtonClick) OnCellButtonClick(*this, FCol, FRow);
  });
}

void TControl::InputText(std::string text) {
  Dispatch(*this, [&] {
    SetFocus();
    FModified = true;
    if (FKind == TControlKind::ComboBox && FComboStyle != TComboStyle::csDropDownList) FItemIndex = IndexOfItem(text);
    if (FMaxLength > 0 && static_cast<int>(Utf8Length(text)) > FMaxLength) {
      std::size_t keep = 0;
      for (int n = 0; keep < text.size() && n <= FMaxLength; ++keep)
        if ((static_cast<unsigned char>(text[keep]) & 0xC0) != 0x80 && n++ == FMaxLength) break;
      text.resize(keep);
    }
    SetText(std::move(text));
  });
}

void TControl::InputChecked(bool b) {
  Dispatch(*this, [&] {
    if (FKind == TControlKind::CheckBox || FKind == TControlKind::RadioButton)
      SetChecked(b);
    else if (b != FChecked)
      InputClick();
  });
}

void TControl::InputValue(double v) {
  Dispatch(*this, [&] { SetValue(v); });
}

void TControl::InputItemIndex(int i) {
  Dispatch(*this, [&] {
    const bool changed = i != FItemIndex || SelCount() > 1;
    SetItemIndex(i);
    switch (FKind) {
      case TControlKind::ComboBox:
        if (changed) {
          Fire(OnChange);
          Fire(OnSelect);
        }
        break;
      case TControlKind::ListBox:
      case TControlKind::CheckListBox:
        Fire(OnClick);  // list boxes report a choice as a click; list views through OnSelect
        break;
      case TControlKind::TabControl:
        if (i != FActivePage) {
          SetActivePageIndex(i);
          Fire(OnSelect);  // the tab control's selection-change notice, for the user's choice only
        }
        break;
      default: break;
    }
  });
}

void TControl::InputDropDown() {
  Dispatch(*this, [&] {
    if (FKind == TControlKind::ComboBox) Fire(OnDropDown);
  });
}

void TControl::InputSelection(const std::vector<int>& selected, int focused) {
  Dispatch(*this, [&] {
    for (auto& item : FItems) item.Selected = false;
    for (int i : selected)
      if (i >= 0 && i < ItemCount()) FItems[static_cast<std::size_t>(i)].Selected = true;
    FItemIndex = (focused >= 0 && focused < ItemCount()) ? focused : -1;
    Notify(TProp::Selection);
    if (FKind == TControlKind::ListView)
      Fire(OnSelect);
    else
      Fire(OnClick);
  });
}

void TControl::InputItemChecked(int i, bool b) {
  Dispatch(*this, [&] {
    if (ItemChecked(i) == b) return;
    SetItemChecked(i, b);
    if (OnItemChecked) OnItemChecked(*this, i);
  });
}

void TControl::InputActivatePage(int i) {
  Dispatch(*this, [&] {
    if (i >= 0 && i < PageCount()) SetActivePageIndex(i);
  });
}

void TControl::InputNode(TTreeNode* node, bool click) {
  Dispatch(*this, [&] {
    SetSelected(node);
    if (click) Fire(OnClick);
  });
}

void TControl::InputNodeClick(TTreeNode* node, TShiftState shift, bool click) {
  Dispatch(*this, [&] {
    if (node && FMultiSelect && (shift & (ssCtrl | ssShift)))
      ExtendNodeSelection(*node, shift);
    else
      SetSelected(node);
    if (click) Fire(OnClick);
  });
}

void TControl::InputCell(int col, int row, std::string text) {
  Dispatch(*this, [&] {
    SetCell(col, row, std::move(text));
    if (OnCellChanged) OnCellChanged(*this, col, row);
  });
}

void TControl::InputCurrentCell(int col, int row) {
  Dispatch(*this, [&] {
    SetCurrentCell(col, row);
    Fire(OnSelect);
  });
}

void TControl::InputCellButton(int col, int row) {
  Dispatch(*this, [&] {
    if (OnCellButtonClick) OnCellButtonClick(*this, col, row);
  });
}

void TControl::InputDragDrop(int from, int to) {
  Dispatch(*this, [&] {
    if (OnDragDrop) OnDragDrop(*this, from, to);
  });
}

void TControl::InputColumnClick(int column) {
  Dispatch(*this, [&] {
    if (OnColumnClick) OnColumnClick(*this, column);
  });
}

void TControl::InputFocus() {
  Guard([&] { SetFocus(); });
}

void TControl::InputMouseDown(TMouseButton b, TShiftState s, int x, int y) {
  Dispatch(*this, [&] {
    if (OnMouseDown) OnMouseDown(*this, b, s, x, y);
    if (b == TMouseButton::mbRight && FPopupMenu) FPopupMenu->Popup(ClientToScreen({x, y}));
  });
}

void TControl::InputMouseUp(TMouseButton b, TShiftState s, int x, int y) {
  Dispatch(*this, [&] {
    if (OnMouseUp) OnMouseUp(*this, b, s, x, y);
  });
}

void TControl::InputMouseMove(TShiftState s, int x, int y) {
  Dispatch(*this, [&] {
    if (OnMouseMove) OnMouseMove(*this, s, x, y);
  });
}

void TControl::InputNodeHover(TTreeNode* node) {
  if (node == FHoverNode) return;
  FHoverNode = node;
  Dispatch(*this, [&] {
    if (OnNodeHover) OnNodeHover(*this, node);
  });
}

void TControl::InputNodeExpanded(TTreeNode& node, bool expanded) { node.Expanded = expanded; }

void TControl::InputMouseEnter() {
  Dispatch(*this, [&] { Fire(OnMouseEnter); });
}

void TControl::InputMouseLeave() {
  FHoverNode = nullptr;  // the next node the pointer comes over is news
  Dispatch(*this, [&] { Fire(OnMouseLeave); });
}

bool TControl::InputMouseWheel(TShiftState s, int delta, TPoint pos) {
  // A handler that failed has taken the wheel.
  return Dispatch(*this, true, [&] { return OnMouseWheel && OnMouseWheel(*this, s, delta, pos); });
}

bool TControl::InputKeyDown(int key, TShiftState shift) {
  // A handler that failed has used the key.
  return Dispatch(*this, true, [&] { return KeyDown(key, shift); });
}

bool TControl::KeyDown(int key, TShiftState shift) {
  TForm* form = Form();
  if (form && form != this && form->KeyPreview() && form->OnKeyDown) form->OnKeyDown(*form, key, shift);
  if (key != 0 && OnKeyDown) OnKeyDown(*this, key, shift);
  if (key == 0) return true;
  if (!form) return false;
  if (key == VK_RETURN && shift == 0 && FKind != TControlKind::Memo && !IsButtonKind(FKind)) {
    if (TControl* b = form->DefaultButton(); b && b->Usable()) {
      b->InputClick();
      return true;
    }
  }
  if (key == VK_ESCAPE && shift == 0) {
    if (TControl* b = form->CancelButton(); b && b->Usable()) {
      b->InputClick();
      return true;
    }
  }
  const int sc =
      key | ((shift & ssShift) ? scShift : 0) | ((shift & ssCtrl) ? scCtrl : 0) | ((shift & ssAlt) ? scAlt : 0);
  for (TActionList* list : form->ActionLists())
    if (TAction* a = list->FindShortCut(sc)) {
      a->Update();
      return a->Execute(nullptr);
    }
  for (TControl* c : form->AllControls())
    if (c->FKind == TControlKind::MenuItem && c->FShortCut == sc && c->Usable()) {
      c->InputClick();
      return true;
    }
  return false;
}

void TControl::InputKeyPress(char32_t key) {
  Dispatch(*this, [&] {
    TForm* form = Form();
    if (form && form != this && form->KeyPreview() && form->OnKeyPress) form->OnKeyPress(*form, key);
    if (key != 0 && OnKeyPress) OnKeyPress(*this, key);
  });
}

void TControl::InputKeyUp(int key, TShiftState shift) {
  Dispatch(*this, [&] {
    TForm* form = Form();
    if (form && form != this && form->KeyPreview() && form->OnKeyUp) form->OnKeyUp(*form, key, shift);
    if (key != 0 && OnKeyUp) OnKeyUp(*this, key, shift);
  });
}

void TControl::InputResized(int width, int height) {
  if (width == Width() && height == Height()) return;
  FBounds.Right = FBounds.Left + width;
  FBounds.Bottom = FBounds.Top + height;
  Guard([&] { Fire(OnResize); });
}

}  // namespace gui
