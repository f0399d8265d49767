// The print options of the main truss dialog's print command (dialog 338): the items to print
// are moved from a fixed list of 18 into a second list whose row i stands for flag i. "Continue"
// stores the choice as "print_options" (section "Zelttruss"), the text print_options.h describes.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"
#include "truss/engineering/report/print_options.h"

class truss_poptions : public module_dialog {
 public:
  static constexpr int kAvailable = 1076, kSelected = 1077, kSelectAll = 1033, kSelectNone = 1036;
  static constexpr int kFlags = 18;
  static const char* const kItems[kFlags];

  truss_poptions();
  // Runs the dialog over the host's window; `options` gets the text the dialog holds when it
  // closes (after "Cancel" the one read when it opened). Answers kOk or kCancel.
  static int choose(std::string& options);

  bool OnInitDialog() override;
  void OnOK() override;

  void read_print_options();
  void fill_available();
  void fill_selected();
  void OnDblclkAvailable();
  void OnDblclkSelected();
  void OnSelectAll();
  void OnSelectNone();

  std::string options;

 private:
  void set_selected_row(int i, const std::string& text);
};
