// Lap joints of beams (c:plb, and the beam list's "Lap a Beam"): each pick toggles the lap at the
// beam end nearer the pick, in the beam's "panel beam" record and as a marker circle on the layer
// "beam"; then the beam's level is checked against the top of the wall panel under it.
#pragma once

#include <string>

#include "host/sds.h"

class zf_lap {
 public:
  static void run_plb();  // c:plb
  void lap_beams();

  void read_lap_settings();
  int pick_beam();
  int find_beam_at_pick();
  void choose_lap_end();
  void toggle_lap();
  void erase_lap_marks() const;
  void draw_lap_mark() const;
  int find_supporting_panel();
  void check_beam_level() const;

 private:
  std::string shown(double millimetres) const;
  void set_lap_distance(const std::string& typed);

  int lunits_ = 2, luprec_ = 0;
  double factor_ = 1, text_height_ = 0, distance_ = 75;
  sds_name beam_ = {0, 0}, panel_ = {0, 0};
  sds_point end_ = {0, 0, 0}, far_ = {0, 0, 0};
  int field_ = 13;
};
