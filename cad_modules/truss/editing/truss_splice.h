// Chord splices of a drawn truss (c:tsc): a chord cut into two members at a picked point and
// joined by a splice plate ("P", Geometry data field 35 long, at least 500) fixed with fasteners
// on both sides of the cut. A chord with a box is cut with the box, staggered by a plate length:
// the box does the plate's work.
#pragma once

#include "common/drawing/owned_selection.h"
#include "host/sds.h"
#include "truss/drawing/truss_details.h"

class truss_splice {
 public:
  void splice_chord();
  int pick_splice_point();
  // The chords crossing a vertical line 2 h long through the pick.
  int find_chords();
  void splice();
  void splice_plain_chord(const sds_name chord);
  void splice_boxed_chord(const sds_name chord, const sds_name box);
  void draw_splice_fasteners();
  // Fasteners 30 mm from each end and at most Geometry data field 36 apart between; none on a row
  // shorter than five end distances.
  void place_fastener_row(const sds_point a, const sds_point b);

  sds_point pick_point = {0, 0, 0}, cut_point = {0, 0, 0};
  owned_selection chords;
  truss_details details;

 private:
  double half_plate() const;
  // The pick moved square onto the edge c1-c3 (P1) and its foot on the edge c2-c4 (P2).
  void cut_at(sds_point c1, sds_point c2, sds_point c3, sds_point c4);
  // The second outline found is the box of the first member: a "B" outline whose middle lies
  // inside the member.
  bool is_box_of(const sds_name chord, const sds_name box) const;
};
