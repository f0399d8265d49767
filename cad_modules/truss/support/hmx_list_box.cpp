#include "hmx_list_box.h"

#include <utility>

CHMXListBox::~CHMXListBox() { *alive_ = nullptr; }

void CHMXListBox::remember(const gui::TControl& list) {
  item_index_ = list.ItemIndex();
  selected_.clear();
  for (int i = 0; i < list.ItemCount(); ++i)
    if (list.ItemSelected(i)) selected_.push_back(i);
}

void CHMXListBox::restore(gui::TControl& list) const {
  list.SetItemIndex(-1);
  for (int i : selected_)
    if (i < list.ItemCount()) list.SetItemSelected(i, true);
  if (item_index_ >= 0 && item_index_ < list.ItemCount() && !list.MultiSelect()) list.SetItemIndex(item_index_);
}

// The choice of a list arrives as a click after the list has taken it: a disabled list puts its
// selection back before anyone hears of it. Clicks that go through are remembered as the list's
// selection to go back to.
void CHMXListBox::on_attach(gui::TControl& control) {
  remember(control);
  auto self = alive_;
  control.OnClick = [self, previous = std::move(control.OnClick)](gui::TControl& c) {
    if (*self && !(*self)->enabled) {
      (*self)->restore(c);
      return;
    }
    if (*self) (*self)->remember(c);
    if (previous) previous(c);
  };
  control.OnDblClick = [self, previous = std::move(control.OnDblClick)](gui::TControl& c) {
    if ((!*self || (*self)->enabled) && previous) previous(c);
  };
  control.OnMouseDown = [self, previous = std::move(control.OnMouseDown)](gui::TControl& c, gui::TMouseButton b,
                                                                          gui::TShiftState s, int x, int y) {
    if ((!*self || (*self)->enabled) && previous) previous(c, b, s, x, y);
  };
  control.OnKeyDown = [self, previous = std::move(control.OnKeyDown)](gui::TControl& c, int& key, gui::TShiftState s) {
    if (*self && !(*self)->enabled) {
      key = 0;
      return;
    }
    if (previous) previous(c, key, s);
  };
}
