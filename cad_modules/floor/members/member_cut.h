// Cutting floor members at joints: c:jjc cuts one member at a picked point, c:jjm every member a
// fence crosses, and the cut-in of an added member cuts the members it lies across at both its
// long edges. Each piece keeps the member's data; a piece shorter than the floor system's
// minimum piece length (FLOOR_LAYOUT field 1, else 200 mm) is deleted. One object per command.
#pragma once

#include <string>

#include "host/sds.h"

class zf_cut {
 public:
  static void run_jjc();
  static void run_jjm();
  // Cuts the members that the member just drawn lies across.
  static void cut_in(const sds_name added);

  zf_cut();
  // Cuts the member at the point's feet on its long edges.
  void cut(const sds_name member, const sds_point at) const;
  // Cuts every member of the set that is not parallel to a-b where its centre line meets a-b.
  void cut_across(const sds_name members, const sds_point a, const sds_point b) const;
  double minimum_piece() const { return minimum_; }  // drawing units

 private:
  double unit_ = 1, minimum_ = 200;
  int lunits_ = 2, luprec_ = 0;
  std::string system_;
};
