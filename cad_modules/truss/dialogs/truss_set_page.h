// The base of the job settings sheet's pages (c:xset). A page is a dialog whose controls sit in
// its area of the sheet; the sheet gives it its records, names and drawing units, loads it when
// the sheet opens and saves it on "Save". A page tells the sheet of a change through the page
// message: its own index after every change, or one of the codes of a new system, design code or
// roof load on the Layouts page. Controls that show a setting are coloured: red for a built-in or
// system default, blue once the user changed it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/controls/hmx_controls.h"
#include "common/dialogs/module_dialog.h"
#include "common/text/unit_texts.h"

// What a page sends its sheet: the page's index when it changed, or a code of truss_set_page.
using settings_page_changed = std::function<void(int code)>;

class truss_set_page : public module_dialog {
 public:
  static constexpr int kNewSystem = 100, kNewDesignCode = 101, kNewRoofLoad = 102;
  static const gui::TColor kRed, kBlue;

  truss_set_page(std::string name, int index);
  int index() const { return index_; }

  // Declares the page's controls inside its area of the sheet; called once.
  void create(gui::TControl& area, settings_page_changed changed);
  void set_units(int lunits, int luprec);

  void set_colour(int id, gui::TColor colour);
  gui::TColor colour(int id) const;
  void set_red(std::initializer_list<int> ids);

  // Lengths: millimetres shown in the drawing's units, and a shown text back to whole millimetres
  // (empty when it does not read as a length, so that the record is not stored). A text left as
  // it was shown keeps the stored millimetres: the shown one is rounded to the drawing's places.
  std::string distance_text(const std::string& millimetres) const;
  std::string millimetres(const std::string& shown, const std::string& stored) const;
  int lunits() const { return lunits_; }

 protected:
  virtual void build() = 0;
  // A control that shows a setting, with its colour: edits, combo boxes, check boxes and labels.
  gui::TControl& add_value(gui::TControlKind kind, int id, std::string caption = {});
  gui::TControl& add_label(const std::string& caption, int left, int top, int width);
  // The change scheme: the controls read into the members, the page's reaction, the control blue,
  // the page message of this page, the members written back.
  void on_change(int id, std::function<void()> react = {});
  void send(int code) {
    if (changed_) changed_(code);
  }
  void mark_changed() { send(index_); }
  // A code the reaction of on_change sends after the page's change (a new system and the like).
  int then_send_ = 0;

  int lunits_ = 2, luprec_ = 0;
  double unit_factor_ = 1;

 private:
  int index_;
  settings_page_changed changed_;
  std::map<int, std::unique_ptr<hmx_control>> coloured_;
};
