// Webs drawn by hand into a drawn truss (c:taw): from a start picked on a chord, each further pick
// adds a web from the chord of the previous end across to the opposite chord, zig-zagging along
// the truss, drawn as a closed outline of the web material's depth carrying its record, with
// fixings at both ends and where it crosses a rail; a web longer than the longest single web
// (Shape data field 11) is boxed.
#pragma once

#include <string>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"
#include "truss/drawing/truss_details.h"
#include "truss/editing/truss_box.h"

class truss_web {
 public:
  void run();
  int pick_start();
  int select_chords();
  int read_web_material();
  void prepare();
  void draw_webs();
  int find_web_ends();
  // An end on the chord of the code ("bc", "tc", "hc") under the point shifted by `end_shift`,
  // moved off its edge c1-c3 by the Geometry data field square to it.
  int find_web_end(char mark, const sds_point point, const char* code, double angle, int field, bool same_x,
                   sds_point end, sds_name chord);
  void draw_web();

  int lunits = 2, luprec = 0;
  long chord_count = 0;
  std::string member_text, second_text;
  sds_point start_point = {0, 0, 0}, next_point = {0, 0, 0};
  sds_point web_start = {0, 0, 0}, web_end = {0, 0, 0};
  owned_selection chord_set;
  sds_name start_chord = {0, 0}, end_chord = {0, 0};
  double drawing_factor = 1, web_width = 0, run_angle = 99, end_shift = 0, end_extension = 0;
  // The hole distances from the bottom, top and horizontal chords' edges (Geometry data fields 4
  // to 6) and from a rail's (7), and the longest web not boxed (Shape data field 11), scaled.
  double chord_offsets[3] = {0, 0, 0}, rail_inset = 0, longest_web = 0;
  truss_box box;
  truss_details details;

 private:
  double run_direction() const { return run_angle == 99 ? 0 : run_angle; }
};
