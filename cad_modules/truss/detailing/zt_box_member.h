// Boxed members of a truss drawn member by member: a second section of the partner material
// fixed against a member, drawn as a boxing piece (a copy of the member's TRACE with all its
// records and zt_boxed "1"), a hatch over it and rows of screw markers along its edges; member and
// piece are drawn in colour 1. c:tbm boxes or unboxes the members selected, c:tbp boxes the members
// crossed between two picked points, c:chordbox the last entity of the drawing.
//
// The boxing record is the system data file's first line beginning "BOXING_SPECIFICATION ", else
// kBuiltInRecord: per kind (bottom, top, horizontal chords, webs) the screw spacing and mode
// (fields 1..8 in pairs), the end set-back (9..12) and the flip (13..16), then the screw size
// (17, the marker radius, at most 3; "0" no screws) and name (18). Screw modes: 0 none, 1 both long
// edges, 2 edge c2-c4, 3 edge c1-c3. The record has no rail values: a rail takes those of the
// member handled before it in the same command, the bottom chords' when it is the first.
#pragma once

#include <string>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"

class zt_box_member {
 public:
  static constexpr const char* kBuiltInRecord =
      "BOXING_SPECIFICATION 1200 2 1200 2 1200 2 900 1 0 0 0 50 1 1 1 1 3 \"Tek #10x16mm\"";

  static void run_tbm();
  static void run_tbp();
  static void run_chordbox();

  void read_boxing_record();
  void box_member(const sds_name member);
  void box_span(const sds_name member);
  // Erases the piece, hatch and screws of a boxed member; true when it was boxed.
  bool unbox(const sds_name member);

  owned_selection selection;
  sds_name piece = {0, 0};
  sds_point span_start = {0, 0, 0}, span_end = {0, 0, 0};
  std::string system, load_code, kind, boxing_record, screw_name, screw_size;
  double spacing = 0, end_setback = 0, piece_width = 0;
  int flip = 0, screw_mode = 0;

 private:
  bool make_piece(const sds_name member);
  void hatch_piece();
  void flip_piece();
  void place_screws();
  void screw_row(const sds_point from, const sds_point to);

  int values_ = 0;  // the record's column of the last member: bottom, top, horizontal chords, webs
};
