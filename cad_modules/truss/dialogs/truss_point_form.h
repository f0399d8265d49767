// The "Add Point Load" form of the point loads (c:tpl): the four loads of the stored record shown
// in the drawing's units (kilonewtons, or kips when the drawing is not decimal) and stored back in
// kilonewtons with three decimals on "Continue".
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"

class truss_point_form : public module_dialog {
 public:
  static constexpr int kDead = 1000, kLive = 1001, kWind = 1002, kSnow = 1003;
  static constexpr int kDeadLabel = 1116, kLiveLabel = 1117, kWindLabel = 1122, kSnowLabel = 1123;
  static constexpr double kKipsPerKilonewton = 0.224808943;

  truss_point_form();
  // Shown modally; true when it closed with "Continue".
  static bool show();

  bool OnInitDialog() override;
  void OnOK() override;

  std::string dead_text, live_text, wind_text, snow_text;
  double factor = 1;
};
