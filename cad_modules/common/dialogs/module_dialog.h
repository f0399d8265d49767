// The base of the modules' dialogs, on the GUI layer. Controls are declared by numeric id; the
// caption is the configured dialog title; values are exchanged with members through bindings
// in declaration order; handlers are registered by control id and notification. A dialog object
// also serves as a holder of settings without ever being shown: its bindings and controls work
// the same whether or not it is on the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/Forms.h"

enum class notification {
  clicked,
  double_clicked,
  selection_changed,
  text_changed,
  kill_focus,
  drop_down,
  item_changed
};

class module_dialog : public gui::TForm {
 public:
  static constexpr int kOk = 1, kCancel = 2;

  explicit module_dialog(std::string name);

  // Declares a control; ids 1 and 2 are the OK (default, Enter) and Cancel (Escape) buttons.
  gui::TControl& add_control(gui::TControlKind kind, int id, std::string caption = {}, gui::TControl* parent = nullptr);
  gui::TControl& control(int id) const;
  // Declares this dialog's controls inside a container of another form, where they are named
  // "<container name>.<id>" so that equal ids of several such dialogs stay apart (the pages of
  // a tabbed sheet). Bindings, handlers and control(id) then work on those controls.
  void place_in(gui::TControl& container) { scope_ = &container; }
  gui::TControl* container() const { return scope_; }
  void set_tool_tip(int id, std::string text);

  // Bindings, exchanged in the order they are declared.
  void bind_text(int id, std::string& value);
  void bind_check(int id, bool& value);
  void bind_selection(int id, int& index);               // list entry index, -1 for none
  void bind_selected_string(int id, std::string& text);  // the selected entry's text
  // A member control object attached to the dialog's control (on the first exchange).
  void bind_control(int id, std::function<void(gui::TControl&)> attach);

  // Handlers by id and notification. A user's action and a value written by UpdateData(false)
  // both fire them, synchronously. What a handler itself writes to the controls fires nothing:
  // the dialog's own writes do not run its handlers again.
  void on(int id, notification n, std::function<void()> handler);
  // A handler for what the designer does only: not for values written by UpdateData(false) or
  // show_values(), nor for notifications raised while another handler runs.
  void on_user(int id, notification n, std::function<void()> handler);
  void notify(int id, notification n);
  // Writes the members to the controls as the dialog's own write (UpdateData(false)).
  void show_values();
  bool writing() const { return exchanging_ > 0 || handling_ > 0; }

  virtual bool OnInitDialog();  // the caption and UpdateData(false)
  virtual void DoDataExchange(bool save);
  // false (and nothing saved) when a value cannot be read back.
  bool UpdateData(bool save = true);
  virtual void OnOK();      // UpdateData(true), then ends with kOk
  virtual void OnCancel();  // ends with kCancel
  void EndDialog(int result);
  // Runs modally with the host's main window as parent; answers kOk or kCancel.
  int DoModal();

 private:
  struct binding {
    int id;
    std::function<void(gui::TControl&, bool save)> exchange;
  };
  struct handler {
    int id;
    notification n;
    std::function<void()> run;
  };
  void wire(gui::TControl& c);
  std::vector<binding> bindings_;
  std::vector<handler> handlers_;
  int exchanging_ = 0;  // events raised by the exchange itself are fired by it, once
  int handling_ = 0;    // handlers running: the controls' events they raise are their own writes
  void* parent_ = nullptr;
  gui::TControl* scope_ = nullptr;
};
