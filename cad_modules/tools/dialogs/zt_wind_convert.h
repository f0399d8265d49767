// "Wind Load Conversions" (c:qwc): the ultimate, permissible and serviceability design wind speeds
// of a site with the pressure and mass per area of each. Typing into an editable field converts
// the others at once; the start values are the record "wind convert", which nothing writes.
#pragma once

#include "common/dialogs/zf_dialog.h"
#include "tools/calculators/conversions.h"

class zt_wind_convert : public zf_dialog {
 public:
  static constexpr int kResource = 131;
  static constexpr int kVu = 1000, kQu = 1001, kMu = 1002, kVp = 1003, kQp = 1004, kMp = 1005, kVs = 1006, kQs = 1007,
                       kMs = 1008, kStandard = 1009, kCp = 1016, kChoose = 1017;

  zt_wind_convert();
  static void run_qwc();
  bool OnInitDialog() override;

  conversions::wind_fields fields;

 private:
  void convert(conversions::wind_input changed);
};
