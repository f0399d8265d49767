// The 3D floor view c:j3d, a switch: a drawing holding a 3D floor loses it; otherwise every floor
// member of a known section category becomes a polyface mesh on "3d_floor" with the member's plan
// position (carried into the primary reference view), the true width and depth of its section,
// its cross-section shape and its level.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/views/reference_views.h"
#include "host/sds.h"

class zf_3d {
 public:
  static void run_j3d();

  zf_3d() = default;
  zf_3d(const zf_3d&) = delete;
  zf_3d& operator=(const zf_3d&) = delete;

  void run();

  // A mesh: its vertices (x, y, z) and its faces as vertex numbers from 1.
  struct mesh {
    std::vector<std::array<double, 3>> vertices;
    std::vector<std::vector<int>> faces;
  };
  // The mesh of a member of the category (upper case) from its plan corners c10, c11, c12, c13,
  // its section width, depth and top level, in drawing units; no vertices for an unknown category.
  mesh member_mesh(const std::string& category, sds_point c10, sds_point c11, sds_point c12, sds_point c13,
                   double width, double depth, double top) const;

  double unit = 1;
  int lunits = 2, luprec = 0;

 private:
  void build(const sds_name member, std::size_t index);
  bool make_mesh(const mesh& m) const;
  reference_point_list points_;
};
