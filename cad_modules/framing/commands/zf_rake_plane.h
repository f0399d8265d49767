// Raking walls to a roof plane (c:prp, c:rp): the user selects walls, draws the plane's hinge
// line (where the plane meets each wall at the wall's own start height), shows the side to which
// the plane rises and gives its angle; every wall's start and end heights and rake angle follow
// the plane, and the noggin rows of the selected walls are recomputed.
#pragma once

#include "host/sds.h"
#include "selection.h"

class zf_rake_plane {
 public:
  static void run_prp();  // c:prp, c:rp
  void rake_walls();

  void read_last_rake();
  int select_walls();
  int pick_plane();
  int ask_rake_angle();
  void rake_start(const sds_name wall);
  void rake_end(const sds_name wall);
  // The plane's height, in drawing units, at a wall end given by its two corners: the lower of
  // the heights at the two corners, measured from the wall's start height before the command.
  double plane_height_at(const sds_point a, const sds_point b) const;

 private:
  int read_plane_points();
  void rake_selection();

  int lunits_ = 2, luprec_ = 0;
  double factor_ = 1;
  owned_selection walls_;
  double angle_ = 10;
  double start_height_ = 0;        // the wall's start height before the command
  double start_plane_height_ = 0;  // the plane's height at the wall's start
  sds_point p1_ = {0, 0, 0}, p2_ = {0, 0, 0}, foot_ = {0, 0, 0}, direction_ = {0, 0, 0};
};
