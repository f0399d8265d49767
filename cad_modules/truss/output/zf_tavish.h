// The Tavish machine file "<DRAWING>.out": the plate members (section codes beginning "P") and
// the stud members ("S") of every truss sheet, each with its gauge-line crossings and box screws
// (code 2), supports (3, or 4 on an unboxed bottom chord), web crossings and fixed end operations
// (5) and its length (1), in the two-section layout of machine_sections.
#pragma once

#include <string>
#include <vector>

#include "machine_sections.h"

class zf_tavish : public machine_sections_writer {
 public:
  void run();

  // Positions over a web's crossing lo..hi: 16 inside each end, at most 36 apart.
  static void spread_between(double lo, double hi, std::vector<double>& out);
  // 18, or 15 for a boxed plate.
  static double gauge_for(const sds_name member);

  owned_selection screws, supports;

 private:
  void orient_members();
  void write_pass(truss_output::member_kind kind);
  void add_gauge_crossings(const sds_name member, std::vector<std::string>& list);
  void add_screw_points(const sds_name member, std::vector<std::string>& list);
  void add_support_points(const sds_name member, std::vector<std::string>& list);
  void add_web_crossings(const sds_name member, std::vector<std::string>& list);
};
