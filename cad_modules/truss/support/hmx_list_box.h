// The coloured list box of the main truss dialog, built as common's owner-coloured controls are
// (colours, background brush, tool tip). While `enabled` is 0 the list ignores the keyboard and
// the mouse buttons (the list keeps its selection and its handlers hear nothing), and still
// scrolls with the wheel: the dialog keeps the list readable while its worker runs.
#pragma once

#include <memory>
#include <vector>

#include "common/controls/hmx_controls.h"

class CHMXListBox : public hmx_control {
 public:
  CHMXListBox() = default;
  ~CHMXListBox() override;
  int enabled = 1;

 protected:
  // Wraps the handlers the list has when it is attached: attach after the dialog sets them.
  void on_attach(gui::TControl& control) override;

 private:
  void remember(const gui::TControl& list);
  void restore(gui::TControl& list) const;
  std::vector<int> selected_;
  int item_index_ = -1;
  // Cleared when this object goes: a list outliving it passes everything to its own handlers.
  std::shared_ptr<CHMXListBox*> alive_ = std::make_shared<CHMXListBox*>(this);
};
