// c:jsv: a sectional view of the floor framing drawn beside the plan. The members a picked view
// line crosses, and any the designer adds, are drawn through a picked location: those running
// across the view as the outline of their section, those running along it as a rectangle of
// their length and depth, each at its level below the first member's. Polylines on "zf_section"
// carry the handle of the member they show. One object per command.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_section {
 public:
  static void run_jsv();
  int run();

  struct member {
    sds_name name;
  };

 private:
  int pick_points();
  int select_members();
  void classify_members();
  void set_view_axes();
  void draw_elevations();
  void draw_profiles();
  void draw(const std::vector<const double*>& points, bool closed, int colour, const std::string& handle) const;
  double adjacent_joist_depth(const sds_name m) const;
  void project(const sds_point p, double level, sds_point out) const;

  sds_point start_ = {0, 0, 0}, end_ = {0, 0, 0}, location_ = {0, 0, 0};
  std::vector<member> all_, cut_, along_;
  double down_ = 0, reference_ = 0, unit_ = 1;
};
