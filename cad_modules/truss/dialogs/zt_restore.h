// The restore command c:trussrestore: the job's loading and batten settings put back to the
// defaults of the job's system data file for its roof load and a design code the user picks. The
// choice of what to restore is remembered ("load defaults").
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"

class zt_restore : public module_dialog {
 public:
  static constexpr int kDesignCode = 1109, kRestoreLoadings = 1034, kRestoreBattens = 1035;

  zt_restore();
  static void run_restore();

  bool OnInitDialog() override;
  void OnOK() override;

  std::string record, system, roof_load, design_code;
  bool restore_loadings = true, restore_battens = true;
};
