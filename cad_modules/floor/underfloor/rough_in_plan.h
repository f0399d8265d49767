// The under-floor rough-in plan c:uru: round a picked point, the host's boundary outline set in by
// the required offset; internal-bearer guide lines across it at the bearer angle, spaced evenly at
// no more than the floor's bearer spacing; and runs of piers or posts round the perimeter and
// along the guide lines, laid by the pier and post runs. Its options are "roughin_setting".
#pragma once

#include <string>

#include "host/sds.h"

class rough_in_plan {
 public:
  static void run_uru();

  rough_in_plan() = default;
  rough_in_plan(const rough_in_plan&) = delete;
  rough_in_plan& operator=(const rough_in_plan&) = delete;
  ~rough_in_plan();

  // Reads the options, the floor settings and the under-floor record.
  void load_records();
  // Why the plan cannot be laid with the records ("" when it can): a bearer spacing or a largest
  // gap of a kind it lays that is not more than 0.
  std::string refusal() const;
  // The whole plan round the point with the bearers at the angle (radians).
  void lay(const sds_point inside, double angle);
  // The bearer spacing that divides the perimeter lines' extent across the bearers evenly, no bay
  // wider than `spacing`, and the pattern origin (their least X and Y).
  static double even_spacing(const sds_name lines, double angle, double spacing, sds_point origin);

  std::string options, under_floor;
  double bearer_spacing = 0;  // the floor's, in drawing units

 private:
  bool option(int field) const;
  bool make_perimeter(const sds_point inside);
  void make_guide_lines(double angle);
  void clean_guide_lines();
  void lay_perimeter_runs();
  void lay_interior_runs();
  sds_name perimeter_ = {0, 0}, guides_ = {0, 0};
};
