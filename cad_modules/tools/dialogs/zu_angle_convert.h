// "Angle Calculations" (c:qac): the angle, rise, run and sloping length of a right triangle such
// as a roof pitch, the run held as the fixed leg. Typing into a field recomputes those that
// depend on it; an edit of the angle stores the triangle as the record "angle convert".
#pragma once

#include "common/dialogs/zf_dialog.h"
#include "tools/calculators/conversions.h"

class zu_angle_convert : public zf_dialog {
 public:
  static constexpr int kResource = 132;
  static constexpr int kAngle = 1000, kRise = 1002, kRun = 1003, kLength = 1004, kPicture = 1005, kCalculate = 1017,
                       kClose = 1018;

  zu_angle_convert();
  static void run_qac();
  bool OnInitDialog() override;

  conversions::angle_fields fields;

 private:
  void recompute(conversions::angle_input changed);
  void paint_triangle(gui::TCanvas& canvas, const gui::TRect& frame);
};
