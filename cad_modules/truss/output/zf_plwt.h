// The PLW machine file "<DRAWING>T.cnc", the Tavish file's twin in layout: the members grouped by
// section code (plates "P" and "RP", studs "S" and "RS"), each headed by its material, with box
// screws and 20-gauge crossings (code 2), crossings of the system's gauge lines (3 and 4, the
// gauge 47.5 or 50.0 handed over by the dispatcher), web cuts on rails (5), chord crossings spread
// along the member (6) and its length (1).
#pragma once

#include <string>
#include <vector>

#include "machine_sections.h"

class zf_plwt : public machine_sections_writer {
 public:
  void run(double gauge_value);

  // A member of the section group: its code begins with the group's ("P" never takes "RP...").
  static bool in_group(const std::string& section_code, const std::string& group);

  double gauge = 50.0;
  owned_selection circles;

 private:
  void orient_members();
  void write_pass(truss_output::member_kind kind, const std::string& group, std::vector<std::string>& list);
  void add_screw_points(const sds_name member, std::vector<std::string>& list);
  void add_gauge_crossings_34(const sds_name member, std::vector<std::string>& list);
  void add_gauge_crossings_20(const sds_name member, std::vector<std::string>& list);
  // Chord crossings (code 6): `others` the applications taken, `after_start` only others starting
  // at a larger x, `centre` tests the other's centre line, `ordered_ends` forms the stretch's ends
  // before ordering them.
  void add_chord_crossings(const sds_name member, std::initializer_list<const char*> others, bool after_start,
                           bool centre, bool ordered_ends, std::vector<double>& positions);
  void add_rail_web_cuts(const sds_name member, std::vector<std::string>& list);
};
