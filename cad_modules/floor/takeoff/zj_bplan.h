// The bracket plan (c:jbp): the floor members of one drawing border (the source) copied into another
// (the target) as dotted lines on "zf_bplan", with a circle and a bracket code at every connection
// the bracket calculation marked on the members: their ends, the intermediate connections and,
// where a member carries them, support-point and point-load connections, each kind shown by the
// bracket options. The plan's entities carry the application "zf_bplan", and only those are erased
// when a plan is drawn again into the same border.
#pragma once

#include <array>
#include <string>

#include "host/sds.h"

class zj_bplan {
 public:
  // The bracket options form lives above this area; the module sets it.
  static inline void (*open_options)() = nullptr;

  static void run_jbp();  // c:jbp
  void run();

  // Draws the plan of the members (already recalculated) from the source base point to the target
  // base point, erasing the earlier plan in the target window first.
  void draw_plan(const sds_name members, const sds_point source, const sds_point target, const sds_point far_corner,
                 const std::array<bool, 4>& shown);
  // One bracket: a circle of radius 100 at the point and "--<code>" beside it in the first free
  // direction of a, a + 90, a + 270 and a + 180 degrees.
  void draw_bracket(const sds_point at, const std::string& code, double degrees);

  double text_height = 1;
};

// "bracket options" of section "Zeltfloor"; when it is missing or empty "111111 180" is kept there.
std::string read_bracket_plan_options();
