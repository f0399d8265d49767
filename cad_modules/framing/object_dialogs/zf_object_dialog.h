// The base of the object dialogs that list picked framing objects and write the designer's changes
// back to them. A dialog shows the first picked object; a box whose value differs in another picked
// object shows pink-red text, a box the designer edits turns white with blue text, and "Change"
// (id 1) stays disabled until the designer edits or chooses something.
//
// What is written is decided per control, never by comparing formatted texts with stored ones: a
// field is written only when the designer changed its control to a text other than the one shown
// at opening, and then as the value read from that control. Fields whose controls were left alone
// keep each object's own value.
//
// "Change" closes the dialog (the controls are read into the members), then the dialog's apply()
// works through the picked objects of its kind with amend_each(): each one is marked and confirmed
// at the command line ("Y", "N", "A" for all; Return or a cancel is "N"), except when one object
// was picked or the designer answered "A"; a record is written only when "EOL" stands at its place,
// and an amended object is marked in colour 5 with "\nMarked Item Amended...\n".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "framing/settings/wall_system_file.h"
#include "host/sds.h"

class zf_object_dialog : public module_dialog {
 public:
  ~zf_object_dialog() override;

  // The static run operation every object dialog shares: redraws the drawing (when asked) to
  // clear temporary marks, runs the dialog modally on the pick and, after "Change", runs apply().
  // prepare (optional) runs on the dialog before it shows. Answers kOk or kCancel.
  template <class D>
  static int run_on(const sds_name selection, bool redraw = true, const std::function<void(D&)>& prepare = {}) {
    // A dialog may read its system's file more than once (each list it fills): a refusal is told once.
    const wall_refusals_told_once told_once;
    if (redraw) sds_redraw(nullptr, 1);
    auto dialog = gui::CreateForm<D>();
    dialog->set_selection(selection);
    if (prepare) prepare(*dialog);
    const int result = dialog->DoModal();
    if (result == kOk) dialog->apply();
    return result;
  }
  // run_on for a dialog that can close to run a command (close_for, end_for): the drawing is
  // redrawn before the command unless the dialog asked to keep its marks, and "Cancel" with no
  // command clears the marks the dialog drew. "Change" alone leaves the amended marks on screen.
  // The dialog is kept until its command has run: a command may still read the dialog's pick.
  template <class D>
  static void run_with_follow_up(const sds_name selection) {
    const wall_refusals_told_once told_once;
    sds_redraw(nullptr, 1);
    follow_up next;
    auto dialog = gui::CreateForm<D>();
    dialog->set_selection(selection);
    static_cast<zf_object_dialog&>(*dialog).follow_up_ = &next;
    const int result = dialog->DoModal();
    if (result == kOk) dialog->apply();
    run_follow_up(next, result);
  }

  // The framework's initialisation, whose writes to the controls are not the designer's.
  bool OnInitDialog() override;

  void set_selection(const sds_name selection);
  const long* selection() const { return selection_; }
  long entity_count() const;
  bool entity(long index, sds_name out) const;

  // The designer's changes, written to the picked objects (after "Change").
  virtual void apply() {}

  // Whether the designer changed the control to a text other than the one shown at opening.
  bool changed(int id) const;
  // A value the dialog recomputed from the designer's change of another box counts as changed.
  void mark_changed(int id) { touched_.insert(id); }
  bool any_changed() const;
  // The text the control showed when the dialog opened (the first object's value).
  std::string opening_text(int id) const;
  std::string control_text(int id) const;

  // The colour state of a coloured box.
  CReadOnlyEdit& edit_state(int id) { return *states_.at(id); }
  const CReadOnlyEdit& edit_state(int id) const { return *states_.at(id); }
  static void show_white_pink(CReadOnlyEdit& edit);
  static gui::TColor pink_red();

  bool amend_all() const { return amend_all_; }
  int units_mode() const { return lunits_; }

 protected:
  zf_object_dialog(std::string name, int width, int height);

  // Layout in pixels, controls at their bounds.
  gui::TControl& add_group(const std::string& caption, int x, int y, int w, int h);
  gui::TControl& add_label(const std::string& caption, int x, int y, int w, int h = 20, int id = -1);
  gui::TControl& add_button(int id, const std::string& caption, int x, int y, int w = 96, int h = 28);
  // A control whose changes count as the designer's (text, selection or check): the first change
  // enables "Change".
  gui::TControl& add_field(gui::TControlKind kind, int id, int x, int y, int w, int h = 24);
  // An edit box with the colour states; a designer's edit turns it white with blue text. A
  // read-only box has a grey ground.
  gui::TControl& add_state_edit(int id, int x, int y, int w, int h = 24, bool read_only = false);

  // The title bar gets maximise and minimise boxes that expand (true) and collapse (false) the
  // dialog in place; the window itself is never maximised or minimised.
  void expand_with_window_boxes(std::function<void(bool expand)> expand);

  // Takes the texts the fields show now as their opening texts. Call at the end of OnInitDialog,
  // after the first object's values are shown.
  void remember_opening_texts();

  // Writes the members to the controls without counting as the designer's change.
  void show_values();
  // A handler for what the designer does (not for the dialog's own writes).
  void on_user(int id, notification n, std::function<void()> run);
  // A designer's action: reads the controls, runs, and shows the values again.
  void on_action(int id, notification n, std::function<void()> run);
  bool writing() const { return writing_ > 0; }

  // Drawing units ("lunits", "luprec" and the unit factor).
  void read_units();
  std::string shown_length(const std::string& millimetres) const;
  // The millimetres a length box holds: decimal drawings keep the number as typed, others are
  // converted to whole millimetres. nullopt (after an alert naming the box) when it is no length.
  std::optional<std::string> typed_length(int id, const std::string& what) const;
  // The text of a number box as a number (decimal point, no thousands separators); nullopt
  // (after an alert naming the box) when it is none.
  std::optional<double> typed_number(int id, const std::string& what) const;

  // Pink-red for a box when the value of any further picked object carrying the application
  // differs from the first object's. value_of reads one object's value from its record.
  void flag_differing(int id, const std::string& app, const std::function<std::string(const std::string&)>& value_of);

  // Works through the picked objects that carry the application, in set order. rewrite gets each
  // object's record and answers the record to write, or nullopt to leave the object alone (no
  // question). Confirmed records are written when field eol_field holds "EOL" (eol_field < 0:
  // no check); the prompt is the question asked at the command line. Answers how many were written.
  int amend_each(const std::string& app, const std::string& prompt, int eol_field,
                 const std::function<std::optional<std::string>(const sds_name, const std::string&)>& rewrite);
  // Amend without asking (a single pick); cleared when the dialog opens.
  void set_amend_all() { amend_all_ = true; }
  // The question for one object: 5100 to amend it, -5002 to skip it.
  int confirm_amend(const sds_name ent, const std::string& prompt);
  // Writes a record after the "EOL" check; false (and an alert) when the check fails.
  bool write_checked(const sds_name ent, const std::string& app, const std::string& record, int eol_field);
  // Marks an amended object and says so.
  static void mark_amended(const sds_name ent);
  // Every entity of the drawing of the given types that carries one of filter_apps, in set order,
  // with its record of record_app (entities without that record are passed over).
  static void for_each_in_drawing(const char* types, const char* filter_apps, const char* record_app,
                                  const std::function<void(const sds_name, const std::string&)>& visit);

  // The command to run once the dialog has closed (under run_with_follow_up); redraw false keeps
  // the dialog's marks on screen for it.
  void set_follow_up(std::function<void()> command, bool redraw = true);
  // Closes without saving and runs the command afterwards.
  void close_for(std::function<void()> command, bool redraw = true);
  // As close_for, but when "Change" is enabled the designer is first asked whether to save the
  // other changes; "Yes" closes as "Change" does (the command still runs afterwards).
  void end_for(std::function<void()> command, bool redraw = true);

  int lunits_ = 2, luprec_ = 0;
  double factor_ = 1;
  int writing_ = 0;  // above 0 while the dialog itself writes to its controls

 private:
  struct follow_up {
    std::function<void()> command;
    bool redraw = true;
  };
  static void run_follow_up(follow_up& next, int result);

  void track(int id);
  follow_up* follow_up_ = nullptr;
  sds_name selection_ = {0, 0};
  std::map<int, std::unique_ptr<CReadOnlyEdit>> states_;
  std::set<int> fields_, touched_;
  std::map<int, std::string> opening_;
  bool amend_all_ = false;
  bool has_change_button_ = false;
};
