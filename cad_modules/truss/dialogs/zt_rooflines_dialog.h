// The dropped saddle options of the roof lines command (dialog 211): the distance to lower the
// saddles, in the drawing's units, beside the current roof pitch, which it only shows.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"

class zt_rooflines_dialog : public module_dialog {
 public:
  static constexpr int kLowerSaddle = 1003, kMainPitch = 1004;

  zt_rooflines_dialog();
  // Shows the dialog on both texts and copies them back: those saved by OK, those shown after Cancel.
  static void show(std::string& lower_saddle, std::string& main_pitch);
  bool OnInitDialog() override;

  std::string lower_saddle, main_pitch;
};
