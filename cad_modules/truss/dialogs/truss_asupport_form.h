// The "Support Options" form of the additional supports (c:tas): three radio buttons, each with
// a picture of its symbol and a line saying which directions it holds, that store the support
// type in the registry at once when clicked.
#pragma once

#include "common/dialogs/module_dialog.h"

class truss_asupport_form : public module_dialog {
 public:
  static constexpr int kPinned = 1070, kXRoller = 1071, kYRoller = 1072;
  static constexpr int kPinnedPicture = 209, kXRollerPicture = 208, kYRollerPicture = 207;
  // The labels under the buttons that say which directions each support holds.
  static constexpr int kPinnedHolds = 1073, kXRollerHolds = 1074, kYRollerHolds = 1075;

  truss_asupport_form();
  // Shown modally; true when it closed with OK.
  static bool show();

  bool OnInitDialog() override;

  bool pinned = false, x_roller = false, y_roller = false;
};
