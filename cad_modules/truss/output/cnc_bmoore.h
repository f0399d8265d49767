// The Bmoore machine quantity file "<drawing>T.mas": every distinct member of the detailed sheets
// once, with its pieces, length, short section code, drawing, truss and mark, and its tool lines:
// holes (code 5), box screws (1) and the end notches where top chords cross it (7 or 8, by the
// member's kind and boxing).
#pragma once

#include <string>
#include <vector>

#include "machine_quantity_file.h"

class cnc_bmoore : public machine_quantity_writer {
 public:
  void run();

  // Each answers a position list ("75.0 150.0 ").
  std::string collect_hole_positions(const sds_name member) const;
  std::string collect_box_screw_positions(const sds_name member) const;
  std::string notch_top_chord_start(const sds_name member) const;
  std::string notch_top_chord_end(const sds_name member) const;
  std::string notch_bottom_chord_start(const sds_name member) const;
  std::string notch_bottom_chord_end(const sds_name member) const;
  std::string notch_level_member_start(const sds_name member) const;
  std::string notch_level_member_end(const sds_name member) const;

  owned_selection circles;

 private:
  enum class pass { bottom_chords, top_chords, hor_chords, rails, p_sections, webs, shaped_webs };
  void write_pass(pass p);
  // The crossing series of one end: the first other top chord whose side d2-d4 crosses the test
  // segment from `from` to `to` on the used side `start` -> `far`.
  enum class series { top_start, top_end, bottom_start, bottom_end, level_start, level_end };
  std::string end_notches(const sds_name member, series s) const;
};
