// The holes of a truss drawn member by member. c:tmh (zt_main_hole) drills the bolt holes of a
// main connection where the gauge lines of two picked chords cross (the detail record's field 22
// "13" allows them); c:twh (zt_web_hole) resets the service holes of webs: each web gets its width
// back, loses its old holes and gets one hole where it meets its bottom chord and one at its
// horizontal or top chord, its end trimmed to the hole. Sizes and offsets come from the detail
// record "SYS_DETAIL_" + zt_load of the system data file: hole lines 4, 5, 6 inside the bottom,
// top and horizontal chords, end distances 8, 9, 10 beyond the hole for the same chords, hole
// radius 12 ("0" none), part name 13, the web's sideways hole offset 17, connection code 22 ("15"
// leaves web ends untrimmed) and capacity 68. Both commands end with the truss analysis.
#pragma once

#include <string>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"

class zt_main_hole {
 public:
  static void run_tmh();
  void drill();

  double minimum_screws = 1;
  sds_name chord_1 = {0, 0}, chord_2 = {0, 0};
  std::string system, detail_code, detail_record;

 private:
  bool pick_chord(const char* prompt, sds_name chord);
};

class zt_web_hole {
 public:
  static void run_twh();
  // The service holes of the webs redrawn without asking anything and without restoring widths
  // or running the analysis.
  void reset_web_holes(const sds_name webs, const std::string& system, const std::string& code);

  double minimum_screws = 1, end_distance = 0, web_width = 0;
  sds_point end_1 = {0, 0, 0}, end_2 = {0, 0, 0}, hole_point = {0, 0, 0};
  owned_selection webs;
  std::string system, detail_code, detail_record;

 private:
  bool select_webs();
  void restore_width(const sds_name web);
  void erase_holes(const sds_name web);
  void place_holes(const sds_name web);
  void place_hole(const sds_name web, const sds_name chord, int offset_field, int end_field);
  void reset(const sds_name web, bool width);
  // Every field of the detail record the holes are placed by, read before any web is touched: a
  // record cut short or holding a damaged number is refused with the drawing unchanged.
  void check_detail_record() const;
};
