// The base of the settings sheet's pages. A page is a dialog whose controls sit in its area of
// the sheet; the sheet creates it, loads it from the settings store and, when its tab is marked
// changed, saves it. A page tells the sheet of a change through the page-changed message.
// Controls that show a setting are coloured: red when the system set the value, blue once the
// user changed it.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/controls/hmx_controls.h"
#include "common/dialogs/module_dialog.h"
#include "common/settings/settings_store.h"

// What a page sends its sheet (window message 99): the page's index when it changed, or
// kSystemChanged when page 0 changed the wall system.
using settings_page_changed = std::function<void(int what)>;

// The items in alphabetical order.
inline std::vector<std::string> sorted_items(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  return items;
}

class qset_page : public module_dialog {
 public:
  static constexpr int kSystemChanged = 99;
  static const gui::TColor kRed, kBlue;

  qset_page(std::string name, int index, int resource);
  int index() const { return index_; }
  int resource() const { return resource_; }  // the page's dialog resource

  // Declares the page's controls inside its area of the sheet; called once.
  void create(gui::TControl& area, settings_page_changed changed);
  bool interactive() const { return container() != nullptr; }
  // Fills the members and the controls from the settings store.
  virtual void load_page() {}
  // Builds the page's records and stores them; false when one was refused or not stored.
  virtual bool save_page() { return true; }

  // Writes the members to the controls; the change notifications the writing causes are
  // ignored by the page's handlers.
  void show_values();
  // Reads the controls into the members.
  void read_values() { UpdateData(true); }
  void set_colour(int id, gui::TColor colour);
  gui::TColor colour(int id) const;

 protected:
  // The page's controls, bindings and handlers.
  virtual void build() {}
  // A control that shows a setting, with its colour; edits, combo boxes, check boxes and labels.
  gui::TControl& add_value(gui::TControlKind kind, int id, std::string caption = {}, gui::TControl* parent = nullptr);
  // Layout: a group box of the page, and a labelled value control in it: the label at `left`
  // (`label_id` -1 when the label has none), the control `label_width` further right.
  gui::TControl& add_group(const std::string& caption, int left, int top, int width, int height);
  struct row_layout {
    int left, label_width, value_width;
  };
  gui::TControl& add_row(gui::TControl& group, const row_layout& at, int top, const std::string& label,
                         gui::TControlKind kind, int id, int label_id = -1);
  void set_tool_tips(std::initializer_list<std::pair<int, const char*>> tips);
  // The value-change scheme on a control: read the controls into the members, run the page's
  // reaction, colour the control blue, send the page-changed message when its value differs
  // from the one shown before (or always, for the controls of pages that mark every change), and
  // write the members back.
  void on_value(int id, std::function<void()> react = {}, bool always_marks = false);
  void mark_changed() { send(index_); }
  void send(int what) {
    if (changed_) changed_(what);
  }
  // A record from the store; a default replacing a missing or failing record colours the
  // page's controls of that record red and marks the page changed.
  settings_record load_record(const std::string& name, const std::string& built_in, const record_test& valid,
                              std::initializer_list<int> ids);
  bool writing() const { return writing_ > 0; }
  // The text a value control shows ("1"/"0" for a check box).
  std::string shown_value(int id) const;

 private:
  int index_, resource_;
  settings_page_changed changed_;
  std::map<int, std::unique_ptr<hmx_control>> coloured_;
  std::map<int, std::string> shown_;  // each value control's value as last written or accepted
  int writing_ = 0;
};
