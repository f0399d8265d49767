// The roof area (c:rra): the corners of a roof outline picked in plan, the plan area shown with the
// main roof pitch in the area dialog (175), where the user may switch between square metres and
// square feet or correct the values, and a "Roof Area Statistics" text block written at a picked
// point. The plan and pitched areas ride on their lines as extended data for the order files.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

inline constexpr double kSquareFeetPerSquareMetre = 10.76391;

// The plan area in square metres of an outline in millimetres, closed from the last point back to
// the first, whichever way round it runs; 0 for fewer than three points.
double plan_area(const std::vector<double>& x, const std::vector<double>& y);

class zr_area : public module_dialog {
 public:
  static constexpr int kResource = 175, kArea = 1000, kPitch = 1002, kMetric = 1027, kImperial = 1028;
  zr_area();
  void DoDataExchange(bool save) override;
  void OnOK() override;
  static void run_rra();

  double area_m2 = 0;     // as worked out; the unit switches convert from this, not from the box
  std::string area;       // box 1000
  std::string pitch;      // box 1002
  bool metric = true;     // 1027
  bool imperial = false;  // 1028

  // Writes the four statistics lines at the point; false when the pitch leaves no run (90 or more).
  bool write_statistics(const double* at) const;

 private:
  void switch_units(bool to_metric);
};

}  // namespace zeltroof
