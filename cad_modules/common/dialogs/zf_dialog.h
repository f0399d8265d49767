// The base of the wall module's dialogs: the values a dialog writes to its own controls (at
// initialisation and after a handler) do not run its handlers again; only the user's actions do.
// (module_dialog now keeps the same guard; new modules use its on_user and show_values.)
#pragma once

#include <functional>
#include <utility>

#include "common/dialogs/module_dialog.h"

class zf_dialog : public module_dialog {
 public:
  using module_dialog::module_dialog;

  bool OnInitDialog() override {
    quiet q(*this);
    return module_dialog::OnInitDialog();
  }
  // Writes the members to the controls.
  void show_values() {
    quiet q(*this);
    UpdateData(false);
  }
  // A handler for what the user does.
  void on_user(int id, notification n, std::function<void()> run) {
    on(id, n, [this, run = std::move(run)] {
      if (!quiet_) run();
    });
  }

 protected:
  // While one lives, the dialog's own writes to its controls run no user handlers.
  struct quiet {
    explicit quiet(zf_dialog& d) : d_(d), was_(d.quiet_) { d.quiet_ = true; }
    ~quiet() { d_.quiet_ = was_; }
    zf_dialog& d_;
    bool was_;
  };

 private:
  bool quiet_ = false;
};
