// The truss label prefixes: one prefix per truss type and two numbering options, a per-user
// setting kept in the registry only ("truss prefix"). The take-offs build their labels from it.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"

class zt_prefix : public module_dialog {
 public:
  static constexpr int kFirstPrefix = 1000, kContinuous = 1034, kNoCommon = 1035, kDefaults = 3;

  zt_prefix();
  // The "Label Prefix" item of the truss settings: the stored prefixes shown and saved.
  static void run_prefix_labels();

  bool OnInitDialog() override;
  void OnOK() override;

  std::string prefix_record;  // as loaded: the stored record with " Vs" appended
  std::string prefixes[30];
  bool continuous_numbering = false, no_common_collection = false;

 private:
  void show_record();
};
