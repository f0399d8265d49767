// An owner-drawn list box that shows one coloured line per entry, with tab stops, a horizontal
// range that grows with the widest line drawn, a context menu from the module's menu resources and
// copy, clear and select-all commands. The panel detailing dialog uses it as its message log.
//
// Each entry is stored as two code characters (text colour index + 1, background index + 1) and
// the visible text; the indices select from a fixed table of sixteen colours.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "gui/Controls.h"

class CXListBox {
 public:
  static constexpr int kTabStops = 100;
  static constexpr int kCopy = 57634, kClear = 57632, kSelectAll = 57642;
  // The most entries a list box keeps; adding to a full one drops the oldest lines first.
  static constexpr int kDefaultCapacity = 32767;

  explicit CXListBox(int capacity = kDefaultCapacity);
  virtual ~CXListBox();
  CXListBox(const CXListBox&) = delete;
  CXListBox& operator=(const CXListBox&) = delete;

  // The dialog's list box this one draws (owner-drawn, extended selection).
  void attach(gui::TControl& list);
  gui::TControl* list() const { return list_; }

  // One entry per call: line breaks in the text become blanks. Index 0-15 of the colour table
  // (black unless colours are on and the index is below 16).
  void add_line(const std::string& text, int colour);
  // The visible text of an entry; empty for an entry without text or an index out of range.
  std::string get_line_text(int index) const;
  virtual int clear();
  virtual void set_list_font(const gui::TFont& font);
  // The menu shown on a right click: the first sub-menu of the module's menu resource of that id
  // (gui::RegisterMenuResource; its commands go to on_command); -1 for none.
  void set_context_menu(int menu_id, std::string module) {
    menu_id_ = menu_id;
    module_ = std::move(module);
  }
  void set_colours_on(bool on) { colour_ = on; }
  // The copy, clear and select-all commands; false for any other.
  bool on_command(int id);
  void draw_item(gui::TCanvas& canvas, int index, const gui::TRect& rect, bool selected);

  int horizontal_extent() const { return extent_; }
  int widest_line() const { return widest_; }
  int tab_stop(int k) const { return tab_stops_[k - 1]; }  // k = 1..100
  static gui::TColor colour_of(int index);                 // the table colour, black outside it

 private:
  void copy_selection() const;
  void select_all();
  void show_context_menu(int x, int y);
  void set_tab_stops(int char_width);
  int capacity_;
  int widest_ = 0, extent_ = 0;
  int tab_size_ = 8;
  bool colour_ = true;
  gui::TColor highlight_ = gui::ColorToRGB(gui::clHighlight), highlight_text_ = gui::ColorToRGB(gui::clHighlightText);
  std::array<int, kTabStops> tab_stops_{};
  int blank_width_ = 7;
  int menu_id_ = -1;
  std::string module_;
  gui::TControl* list_ = nullptr;
  std::shared_ptr<CXListBox*> self_ = std::make_shared<CXListBox*>(this);
};
