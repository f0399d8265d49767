// The summary tables of the plan: the truss summary (c:tos), the rafter summary (c:tov) and the hip
// location summary (c:ton).
#pragma once

#include <string>
#include <vector>

#include "truss/reports/onpage_table.h"

// The selected plan truss lines counted by kind, with their summed plan length.
class zt_truss_onpage : public onpage_table {
 public:
  zt_truss_onpage();
  static void run_tos();
  void run();
  void count_trusses();
  void draw_rows();
  std::vector<std::string> descriptions;
  std::vector<double> counts, lengths;
};

// The verandah rafters counted by label and length along the slope.
class zt_tov_summary : public onpage_table {
 public:
  zt_tov_summary();
  static void run_tov();
  void run();
  void count_rafters();
  void finish_rafter_rows();
  void draw_rows();
  std::vector<std::string> rows;  // label, length in mm, count
  std::vector<double> counts;
};

// Per hip label the distances along the hip, from its outer end, to the lines that cross it.
class zt_hip_notch : public onpage_table {
 public:
  zt_hip_notch();
  static void run_ton();
  void run();
  int select_hip_lines();
  void collect_hips();
  void move_start_to_eave_end(sds_point start, const sds_point end) const;
  void hip_crossing_distances(const sds_point start, const sds_point end);
  void add_hip_row(const std::string& label);
  void drop_repeated_labels();
  void draw_rows();
  std::vector<std::string> rows;
  std::vector<double> distances;
  double pitch = 0;

 private:
  owned_selection hips_, crossings_, eaves_;
};
