// Roof planes in 3D (c:r3d): one plane of the roof, picked in plan, lifted about its pitching
// axis to the roof reference level plus or minus its distance from the axis times the tangent of
// the pitch, and drawn as a polyface mesh on layer 3d_roof carrying its settings and the
// direction of its rise. The 3D settings dialog (182) also deletes the planes and leads to the 3D
// roof insert (221), four corner views of the planes made into blocks and inserted at a scale.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

struct point3 {
  double x = 0, y = 0, z = 0;
};

// The corners' heights: RL where a corner lies on the axis through a and b, RL + d tan(pitch) on
// the side of the axis the rise point lies on, RL - d tan(pitch) on the other (d the corner's
// distance from the axis).
std::vector<double> plane_elevations(const std::vector<point3>& corners, point3 a, point3 b, point3 rise, double rl,
                                     double pitch);
// The rise point moved square off the middle of the axis at its distance from the axis, its z
// that distance times tan(pitch): the point that, with the middle, gives the plane's direction
// and slope.
point3 square_rise_point(point3 a, point3 b, point3 rise, double pitch);
// The faces of one plane through n corners, in the host's polyface form of at most four vertices
// a face: a fan from the first corner, the edges inside the plane hidden (negative numbers).
std::vector<std::vector<int>> plane_faces(int n);

class zr_r3d : public module_dialog {
 public:
  static constexpr int kResource = 182, kRl = 1000, kPitch = 1001, kInsert3d = 1003, kDelete = 1004;
  zr_r3d();
  std::string rl, pitch;  // the boxes
  int chosen = 0;         // the button that closed the dialog
  static void run_r3d();
};

class zr_insert_3d : public module_dialog {
 public:
  static constexpr int kResource = 221, kScale = 1000, kErase = 1027, kTree = 1083;
  zr_insert_3d();
  bool OnInitDialog() override;
  void OnOK() override;
  std::string scale;
  bool erase = false;
  std::string chosen_view;
  static void run_insert();
};

}  // namespace zeltroof
