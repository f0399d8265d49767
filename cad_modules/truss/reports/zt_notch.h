// The notching list of the detailed trusses: for every marked member of the picked sheets, the
// depth of the notch at each of its four corners where its end sits over another member, one line
// per distinct member (label, mark, material, length, four depths, count over the job's trusses).
#pragma once

#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"

class zt_notch {
 public:
  // The lines of the members inside the borders (inserts of "bor7"), sorted.
  void run(owned_selection& borders);
  void collect_notches(owned_selection& borders);
  void finish_lines();
  void clear();

  // The depth at corner a of member m along its long edge towards b, as text.
  std::string notch_depth(const sds_point a, const sds_point b, const sds_name m) const;
  // Whether the other member's outline covers m's end between a and b (a and b moved out by 5).
  static bool touches_member(const sds_name other, const sds_point a, const sds_point b);
  // The four corners; those of a web shortened by 150 at both ends.
  static int member_outline(const sds_name m, sds_point c[4]);

  std::vector<std::string> lines, notches;
  std::vector<double> counts;

 private:
  void notch_members(const std::string& label, int trusses);
  owned_selection obstacles_, measured_;
};

// Whether the point is the outline's centre or the segment from it to the centre crosses none of
// the outline's four edges (corners c1 c2 at one end, c3 c4 at the other).
bool point_in_outline(const sds_point p, const sds_point c[4]);
