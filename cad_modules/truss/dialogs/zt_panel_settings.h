// The truss sheet settings of c:dset (the pick aperture and pick box sizes, and the colours and
// line type of roof and support lines, registry "sheet options") and the truss detailing options
// of c:tpoptions ("Delete Last View"). Both are kept in the registry only.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"

class zt_panel_settings : public module_dialog {
 public:
  static constexpr int kAperture = 1011, kPickBox = 1012, kRoofColour = 1008, kSupportColour = 1010, kLineType = 1109,
                       kRoofColourButton = 1032, kSupportColourButton = 1034;

  zt_panel_settings();
  static void run_sheet_settings();

  bool OnInitDialog() override;
  void OnOK() override;

  std::string roof_colour, line_type, support_colour, aperture, pick_box;
};

class zt_panel_options : public module_dialog {
 public:
  static constexpr int kDeleteLastView = 1034;

  zt_panel_options();
  static void run_panel_options();

  void OnOK() override;

  bool delete_last_view = true;
};
