// The engineering report options (c:par): a small dialog from which the designer starts the stud
// design report or the imposed load report. The bracing, certificate and opening design reports
// stand in it disabled.
#pragma once

#include "common/dialogs/zf_dialog.h"

class zf_engineering_report : public zf_dialog {
 public:
  static constexpr int kResource = 186;
  static constexpr int kImposedLoads = 1001, kStudDesign = kOk, kOpeningDesigns = 1002, kBracingDesign = 1003,
                       kCertificate = 1004, kClose = kCancel;

  zf_engineering_report();

  static void run_par();  // c:par
  void show_dialog();

  // "Stud Design" is the default button (Enter); "Imposed Loads" ends the dialog the same way.
  void OnOK() override;
  void on_imposed_loads();

  // Which report the button chose, run after the options dialog has closed.
  int chosen = 0;
};
