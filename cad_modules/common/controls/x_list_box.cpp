// The coloured message log: adding, drawing, copying and the context menu.
#include "x_list_box.h"

#include <algorithm>

#include "gui/Clipboard.h"
#include "gui/Forms.h"
#include "gui/MenuResources.h"

namespace {

// The position is the colour number callers pass to add_line. Black at 0 also stands in for
// numbers out of range, and white at 1 is the ground of each added line, so these two must keep
// their places.
constexpr gui::TColor kColours[16] = {
    gui::RGB(0, 0, 0),       gui::RGB(255, 255, 255), gui::RGB(128, 0, 0),   gui::RGB(0, 128, 0),
    gui::RGB(128, 128, 0),   gui::RGB(0, 0, 128),     gui::RGB(128, 0, 128), gui::RGB(0, 128, 128),
    gui::RGB(192, 192, 192), gui::RGB(128, 128, 128), gui::RGB(255, 0, 0),   gui::RGB(0, 255, 0),
    gui::RGB(255, 255, 0),   gui::RGB(0, 0, 255),     gui::RGB(255, 0, 255), gui::RGB(0, 255, 255)};

constexpr int kScrollBarWidth = 17;  // a vertical scroll bar, kept clear of the widest line

// Only the two ends are stripped; line ends inside stay. A text of nothing but line ends becomes
// empty.
std::string strip_line_ends(std::string s) {
  const auto line_end = [](char c) { return c == '\r' || c == '\n'; };
  while (!s.empty() && line_end(s.back())) s.pop_back();
  std::size_t first = 0;
  while (first < s.size() && line_end(s[first])) ++first;
  return s.substr(first);
}

}  // namespace

// A capacity below 1 would make the empty list count as full and refuse every line. The tab stops
// are provisional until the first draw measures the font.
CXListBox::CXListBox(int capacity) : capacity_(std::max(capacity, 1)) { set_tab_stops(blank_width_); }

// The list's handlers share this pointer and may outlive the box; once it is null they skip the
// box.
CXListBox::~CXListBox() { *self_ = nullptr; }

gui::TColor CXListBox::colour_of(int index) { return index >= 0 && index < 16 ? kColours[index] : kColours[0]; }

void CXListBox::set_tab_stops(int char_width) {
  // The stops rise strictly, which the binary search in draw_item needs.
  for (int k = 1; k <= kTabStops; ++k) tab_stops_[k - 1] = k * tab_size_ * char_width;
}

void CXListBox::attach(gui::TControl& list) {
  list_ = &list;
  list.SetOwnerDraw(true).SetMultiSelect(true);
  const auto self = self_;
  list.OnDrawItem = [self](gui::TControl&, int index, gui::TCanvas& canvas, const gui::TRect& rect, bool selected) {
    if (*self) (*self)->draw_item(canvas, index, rect, selected);
  };
  // A handler already on the list is kept and runs after the menu, even once the box is gone.
  list.OnMouseUp = [self, previous = std::move(list.OnMouseUp)](gui::TControl& c, gui::TMouseButton b,
                                                                gui::TShiftState s, int x, int y) {
    if (*self && b == gui::TMouseButton::mbRight) (*self)->show_context_menu(x, y);
    if (previous) previous(c, b, s, x, y);
  };
}

void CXListBox::add_line(const std::string& text, int colour) {
  if (!list_) return;
  std::string line = text;
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  const int text_index = colour_ && colour >= 0 && colour < 16 ? colour : 0;
  // An entry is two colour bytes and then the text. Each byte holds the table index plus one, so
  // neither is ever zero: red, index 10, is stored as 11, and the ground byte 2 means index 1,
  // white.
  const std::string stored = std::string(1, static_cast<char>(text_index + 1)) + '\2' + line;
  if (list_->ItemCount() >= capacity_) {
    // Full: drop the oldest lines, at most 20 and never the last one; one line alone stays.
    const int count = list_->ItemCount();
    if (count < 2) return;
    for (int k = std::min(20, count - 1); k > 0; --k) list_->DeleteItem(0);
  }
  list_->AddItem(stored);
  list_->SetTopIndex(list_->ItemCount() - 1);  // the view follows the new last line
  list_->SetItemIndex(-1);
}

std::string CXListBox::get_line_text(int index) const {
  if (!list_ || index < 0 || index >= list_->ItemCount()) return {};
  const std::string& stored = list_->Item(index).Caption;
  return stored.size() > 2 ? stored.substr(2) : std::string();
}

int CXListBox::clear() {
  if (!list_) return 0;
  list_->ClearItems();
  widest_ = extent_ = 0;
  list_->SetHorizontalExtent(0);
  return 1;
}

void CXListBox::set_list_font(const gui::TFont& font) {
  if (!list_) return;
  list_->SetFont(font);
  list_->SetItemHeight(gui::InstalledFontMeasurer().Metrics(font).Height);
  // Widths measured in the old font no longer count; the next line drawn sets the scroll range
  // afresh.
  widest_ = 0;
}

// Measures the canvas font before anything else, so the tab stops follow the font in use even when
// the index is out of range.
void CXListBox::draw_item(gui::TCanvas& canvas, int index, const gui::TRect& rect, bool selected) {
  blank_width_ = canvas.TextWidth(" ");
  set_tab_stops(canvas.TextWidth("c"));
  if (!list_ || index < 0 || index >= list_->ItemCount()) return;
  const std::string& stored = list_->Item(index).Caption;
  // Entries not made by add_line draw black on white.
  const int text_index = stored.size() >= 2 ? static_cast<unsigned char>(stored[0]) - 1 : 0;
  const int back_index = stored.size() >= 2 ? static_cast<unsigned char>(stored[1]) - 1 : 1;
  const std::string visible = stored.size() > 2 ? stored.substr(2) : std::string();
  canvas.Brush.Style = gui::TBrushStyle::bsSolid;
  canvas.Brush.Color = selected ? highlight_ : colour_of(back_index);
  canvas.FillRect(rect);
  canvas.Font.Color = selected ? highlight_text_ : colour_of(text_index);
  canvas.Brush.Style = gui::TBrushStyle::bsClear;
  // Tabs move on to the next stop, counted from the item's left edge.
  int x = 0;
  std::size_t start = 0;
  while (start <= visible.size()) {
    // Without a further tab this is the text's end, which also ends the loop below.
    const std::size_t tab = std::min(visible.find('\t', start), visible.size());
    const std::string part = visible.substr(start, tab - start);
    if (!part.empty()) canvas.TextOut(rect.Left + x, rect.Top, part);
    x += canvas.TextWidth(part);
    if (tab == visible.size()) break;
    // Takes the first stop strictly beyond x, so a tab always advances: with stops at 48 and 96,
    // text ending at 48 moves on to 96.
    const int* next = std::upper_bound(tab_stops_.begin(), tab_stops_.end(), x);
    // Beyond the last stop a tab is worth a single blank.
    x = next != tab_stops_.end() ? *next : x + blank_width_;
    start = tab + 1;
  }
  const int width = canvas.TextWidth(visible) + kScrollBarWidth;
  // The range only grows while lines are drawn; clear and a new font start it again.
  if (width > widest_) {
    widest_ = width;
    // One part in 32 is added as a margin: a width of 320 gives 330.
    extent_ = width + width / 32;
    list_->SetHorizontalExtent(extent_);
  }
}

void CXListBox::copy_selection() const {
  if (!list_) return;
  std::string text;
  for (int i = 0; i < list_->ItemCount(); ++i) {
    if (!list_->ItemSelected(i)) continue;
    std::string line = get_line_text(i);
    // Empty entries are left out altogether, so they leave no blank line in the copy.
    if (line.empty()) continue;
    line = strip_line_ends(line);
    if (line.find('\n') == std::string::npos) line += '\n';
    std::replace(line.begin(), line.end(), '\t', ' ');
    text += line;
  }
  // With nothing to copy, the clipboard keeps what it had.
  if (!text.empty()) gui::Clipboard().SetAsText(text);
}

void CXListBox::select_all() {
  if (!list_) return;
  for (int i = 0; i < list_->ItemCount(); ++i) list_->SetItemSelected(i, true);
}

// False tells the caller that the command is not one of the log's own.
bool CXListBox::on_command(int id) {
  switch (id) {
    case kCopy: copy_selection(); return true;
    case kClear: clear(); return true;
    case kSelectAll: select_all(); return true;
    default: return false;
  }
}

void CXListBox::show_context_menu(int x, int y) {
  if (menu_id_ == -1 || !list_ || !list_->Form()) return;
  const auto self = self_;
  // The receiver is handed over at each pop-up, so a menu shared by several logs serves the one
  // that showed it last. Going through self keeps a late command from reaching a destroyed box.
  gui::TControl* menu = gui::PopupMenuFromResource(*list_->Form(), module_, menu_id_, [self](int command) {
    if (*self) (*self)->on_command(command);
  });
  if (!menu) return;  // the module has no such menu
  list_->SetPopupMenu(menu);
  // The click arrives in the list's own coordinates, while the menu is placed on the screen.
  menu->Popup(list_->ClientToScreen({x, y}));
}
