// "Screw Joint Capacities" (c:x02): the minimum edge distance and spacing and the shear, pull-out
// and pull-over capacities of a group of self-drilling screws in a lap joint, to AS/NZS 4600:1996
// or BS 5950-5:1998, each sheet at the strength the code designs it with (its yield stress
// typed: AS/NZS 4600 takes G550 under 0.9 mm at 0.75 fu). Every recomputation stores the values as the record "Last
// screw", from which the next run starts.
#pragma once

#include "common/dialogs/zf_dialog.h"
#include "tools/calculators/connection_capacity.h"

class zu_screw : public zf_dialog {
 public:
  static constexpr int kResource = 151;
  static constexpr int kCode = 1000, kDiameter = 1001, kSpacing = 1004, kT1 = 1005, kT2 = 1007, kFu1 = 1008,
                       kShear = 1009, kMinimumEdge = 1010, kFu2 = 1011, kPullOut = 1012, kPullOver = 1013,
                       kQuantity = 1014, kFy1 = 1015, kFy2 = 1016, kChoose = 1017, kPicture = 1020;

  zu_screw();
  static void run_x02();
  bool OnInitDialog() override;

  connection_capacity::screw_fields fields;

 private:
  void recompute();
  void choose_code();
};
