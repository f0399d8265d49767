// The web hole reset of a drawn truss (c:twh): each web is squared to a rectangle of its depth
// round its centre line, a boxed web gets its box drawn again, the old fixings inside the web go,
// and one hole fixing is placed on the centre line in every chord it crosses, a fixed distance
// (Geometry data fields 4 to 7) from that chord's outer edge c1-c3.
#pragma once

#include <string>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"
#include "truss/drawing/truss_details.h"
#include "truss/editing/truss_erase.h"

class truss_hole {
 public:
  void reset_web_holes();
  // The webs picked, or (Return) every web inside the border; the chords crossing the border.
  int select_webs_and_chords();
  void reset_web(const sds_name web, std::string record);
  // The outline's first four vertices become s1..s4 round the centre line P-Q.
  void square_web(const sds_name web, const sds_point p, const sds_point q, const std::string& record,
                  sds_point (&s)[4]);
  void rebox_web(const sds_name web, sds_point (&s)[4], const std::string& record);
  // A hole where the line P-Q meets the chord's edge c1-c3 moved by Geometry data field `field`
  // (square to the chord) in the direction given.
  void place_hole(int field, double direction, const sds_name chord, const sds_point p, const sds_point q);

  int web_count = 0, chord_count = 0;
  owned_selection webs, chords;
  truss_erase eraser;
  truss_details details;
};
