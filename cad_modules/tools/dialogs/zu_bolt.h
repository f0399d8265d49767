// "Bolted Joint Capacities" (c:x01): the minimum edge distance and the shear capacity of a single
// bolted lap joint, with the bolt's own shear beside it and a note of what the capacity holds.
// Every edit recomputes; the start values are the record "Last Bolt", which this calculator
// reads but never writes.
#pragma once

#include "common/dialogs/zf_dialog.h"
#include "tools/calculators/connection_capacity.h"

class zu_bolt : public zf_dialog {
 public:
  static constexpr int kResource = 143;
  static constexpr int kCode = 1000, kDiameter = 1001, kEdge = 1004, kT1 = 1005, kYield = 1006, kT2 = 1007,
                       kTensile = 1008, kCapacity = 1009, kMinimumEdge = 1010, kBoltShear = 1011, kNote = 1012,
                       kChoose = 1017, kPicture = 1020;

  zu_bolt();
  static void run_x01();
  bool OnInitDialog() override;

  connection_capacity::bolt_fields fields;

 private:
  void recompute(bool diameter);
};
