// The Ostermay machine quantity file "<drawing>T.mas", in the Bmoore layout: members chosen by
// their material name ("zt_ma"), positions where other members cross lines drawn 33 and 15 inside
// a member's first side (tool code 1), edge crossings and rail end notches (code 5). Members are
// measured from group 10 as drawn, never turned end for end.
#pragma once

#include <string>

#include "machine_quantity_file.h"

class cnc_cardwelly : public machine_quantity_writer {
 public:
  void run();

  // The 33-line (a1-a2) and the 15-line (b1-b2): c1-c3 moved 33 and 15 towards c2.
  static bool offset_lines(const sds_name member, sds_point a1, sds_point a2, sds_point b1, sds_point b2);

  // Each appends its sorted positions to the list text.
  void edge_crossings_of_s_members(const sds_name member, std::string& list) const;
  void line_crossings_of_p_members(const sds_name member, std::string& list) const;
  void line_crossings_of_s_members(const sds_name member, std::string& list) const;
  void web_crossings_of_p_members(const sds_name member, std::string& list) const;
  void collect_box_screw_positions(const sds_name member, std::string& list) const;
  // The series of the first top chord crossing the first half of side B; then one series per top
  // chord crossing its second half.
  void notch_rail_start(const sds_name member, std::string& list) const;
  void notch_rail_end(const sds_name member, std::string& list) const;

 private:
  enum class pass { bottom_chords, top_chords, hor_chords, webs, p_rails, s_rails };
  void write_pass(pass p);
  void rail_notches(const sds_name member, bool at_start, std::string& list) const;
};
