// Mirroring wall panels: mirrored copies of the selected panels and of whatever else was
// selected, about a vertical line through a picked point. Each copied panel runs the other way
// (its corner pairs change places), so its first side stays on the same hand of its direction
// of travel, and its record follows: end heights, rake angle and the pair of end fields.
#pragma once

#include "host/sds.h"
#include "selection.h"

class zf_mirror {
 public:
  static void run_pmi();  // c:pmi
  void mirror_panels();
  int select_panels();
  int pick_mirror_line();
  // Both work on the copy just made.
  void adjust_mirrored_code(const sds_name copy) const;
  static void swap_mirrored_ends(const sds_name copy);

 private:
  // Mirrors one entity; true with the copy's name when the host made one.
  bool mirror_entity(const sds_name ent, sds_name copy) const;

  owned_selection selection_;
  sds_point p1_ = {0, 0, 0}, p2_ = {0, 0, 0};
  double factor_ = 1;
};
