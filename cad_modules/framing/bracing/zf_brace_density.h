// The bracing density check of the current view: braced lines may not lie too far apart. The
// building's outer walls count as the first and last braced lines in each plan direction; every
// gap between neighbouring lines wider than the wall system's limit is marked on the screen and,
// in check mode "1", flags a failure in the density record (field 3 "1").
//
// Positions and gaps are in drawing units; the limits of the density record are millimetres and
// are scaled to the drawing's units before they are compared.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_brace_density {
 public:
  // Set by the caller.
  sds_point lower_left = {0, 0, 0}, upper_right = {0, 0, 0};
  const long* wall_set = nullptr;   // sds_name, kept by the caller
  const long* brace_set = nullptr;  // sds_name, kept by the caller
  std::string build_settings;

  // Results.
  std::string density_record;
  double density_x = 0, density_y = 0;
  double gap_limit = 0;  // drawing units
  std::vector<double> x_positions, y_positions, x_gaps, y_gaps;

  static constexpr const char* kBuiltInRecord = "1 8000 6000";

  void run();

  // The largest gap between neighbouring sorted positions; the middles of the gaps wider than the
  // limit are appended to gaps.
  static double check_gaps(const std::vector<double>& positions, double limit, std::vector<double>& gaps);

 private:
  void read_density_settings();
  void collect_wall_extent();
  void collect_brace_positions();
  void check_all_gaps();
  void mark_gaps();
  bool in_window(const sds_point p) const;
  double unit_factor_ = 1;
};
