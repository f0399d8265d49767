// The "Dead Load Calculator" (c:cdl): the load materials of "vd_0003.da1" under the tabs All,
// Floor, Walls, Ceiling and Roof; ticking materials sums their dead loads (kPa in drawings of
// decimal units, psf otherwise). OK leaves the total in kPa in the LISP symbol "Dead_load",
// whatever the drawing's units; that symbol is what the truss, wall and floor modules read back
// after running "c:cdl" through the host.
//
// Cancel (or closing the window) leaves "Dead_load" untouched: it still holds what an earlier OK
// left there, which a caller cannot tell from a fresh answer. Callers therefore clear the symbol
// before they run the command (ask_dead_load of common/settings does).
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/zf_dialog.h"

class zf_loads : public zf_dialog {
 public:
  static constexpr int kResource = 160;
  static constexpr int kCurrentLoad = 1000, kTotalLoad = 1001, kMaterials = 1030, kTabs = 1035, kCurrentLabel = 1042,
                       kTotalLabel = 1043;

  zf_loads();
  static void run_cdl();
  bool OnInitDialog() override;
  void OnOK() override;

  std::string current_load, total_load, current_label, total_label;
  double total_kpa_ = 0;  // the ticked materials' sum
  std::vector<std::string> records;
  int lunits = 2;

 private:
  void fill_list(int tab);
  void on_row_changed(int row);
  double factor() const;
  bool ready_ = false;
};
