// What the code frame and code beam dialogs share: the tabs that switch between the two for the
// same selection, the settings source label, the drawing's units, edits coloured by where their
// value came from, the colour chooser, tool tips, and a layout in rows of a label, a field and
// a small button.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "host/sds.h"

// The name of a stored model code: field 1 of the first MODEL line of the system whose field 0
// is "MODEL-<code>"; "Default" for a code that is no model ("X") or is not listed.
std::string model_name(const std::string& system, const std::string& code);
bool layer_zero(sds_name layer);

class code_dialog : public module_dialog {
 public:
  static constexpr int kTabs = 1040, kSourceLabel = 1047;
  static constexpr int kFrameTab = 0, kBeamTab = 1;

  // The dialog of the other tab is wanted when this one ends through its tab.
  bool switch_to_other() const { return switch_; }
  const CReadOnlyEdit& state(int id) const { return *states_.at(id); }

 protected:
  code_dialog(std::string name, int own_tab, int width, int height);
  void set_selection(const sds_name selection);
  bool has_selection() const { return selection_[0] || selection_[1]; }
  const long* selection() const { return selection_; }

  void read_units();
  bool metric() const { return lunits_ == 2; }

  // Rows of the layout: column 0 or 1, row from the top.
  gui::TControl& add_row(gui::TControlKind kind, int id, const char* label, int column, int row, int label_id = -1);
  gui::TControl& add_small_button(int id, const char* caption, int column, int row);
  gui::TControl& add_button(int id, const char* caption, int left, int width);
  // An edit (or read-only edit) shown in the colour states of the read-only edit.
  gui::TControl& add_state_edit(int id, const char* label, int column, int row, int label_id = -1,
                                bool read_only = false);
  CReadOnlyEdit& edit_state(int id) { return *states_.at(id); }
  // Fills a list, keeping the value shown in it when the list does not offer it.
  void fill_list(int id, std::vector<std::string> items, const std::string& value);

  // Writes the members to the controls; handlers registered with on_user ignore the
  // notifications this writing raises, as the framework's exchange does.
  void show_values();
  void on_user(int id, notification n, std::function<void()> run);
  // A user action: reads the controls into the members, runs, and writes the members back.
  void on_action(int id, notification n, std::function<void()> run);
  // Runs the host's colour chooser on the colour text: true when the user confirmed.
  bool choose_colour(std::string& colour);
  void set_tool_tips(std::initializer_list<std::pair<int, const char*>> tips);
  void set_source_label(const std::string& text);

  int lunits_ = 2, luprec_ = 0;
  double factor_ = 1;

 private:
  sds_name selection_ = {0, 0};
  std::map<int, std::unique_ptr<CReadOnlyEdit>> states_;
  int writing_ = 0;
  bool switch_ = false;
};
