// Trimming members (c:px): traces that cross a continuous item (a wall panel or member that must
// stay whole) are cut into two pieces stopping at its faces; the pieces keep all the trace's
// extended data, so cut wall panels keep their panel records.
#pragma once

#include "host/sds.h"

class zf_tout {
 public:
  static void run_px();  // c:px

  zf_tout() = default;
  ~zf_tout();
  zf_tout(const zf_tout&) = delete;
  zf_tout& operator=(const zf_tout&) = delete;

  // Pick, select and trim; the job's load and stud steps are marked outstanding in every case.
  void trim_out();
  int pick_continuous_item();
  int select_items();
  void trim_items();
  // The shortest distance from P along P-P2 and from Q along Q-Q2 to the item's two face lines;
  // false when the lines do not meet them (parallel to the item).
  bool distance_to_item(const sds_point p, const sds_point p2, const sds_point q, const sds_point q2,
                        double& distance) const;

 private:
  void trim(const sds_name trace);
  bool copy_trace(const sds_name trace) const;

  sds_name item_ = {0, 0};
  sds_name items_ = {0, 0};
  bool have_items_ = false;
  sds_point k1_ = {0, 0, 0}, k2_ = {0, 0, 0}, k3_ = {0, 0, 0}, k4_ = {0, 0, 0};
};
