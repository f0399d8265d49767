// The Tesk CSV files: one file per member profile (field 0 of the material), "<drawing>.csv" for
// the first profile met and "<drawing>(i).csv" for the others, each with its PROFILE line and one
// COMPONENT line per member of that profile with its dimples, lip cuts, notches, swages, truss
// ends, web and side-truss positions. Mode 1 writes each line once per truss copy with quantity 1,
// mode 0 once with the sheet's quantity.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "component_lines.h"

class zt_tesk : public component_line_writer {
 public:
  enum list_index { DIMPLE, LIP_CUT, NOTCH, SWAGE, END_TRUSS, WEB, SIDE_TRUSS_L, SIDE_TRUSS_R, kLists };

  void run(int mode);
  // The side-truss values of a covered stretch lo..hi on a member `length` long.
  static void lay_out_span(double lo, double hi, double length, std::vector<double>& out);

  int mode = 1;
  owned_selection screws;
  std::vector<std::string> profiles;
  std::vector<std::pair<std::string, std::string>> sheet_lines, run_lines;  // profile, line
  bool type_s = false;
  std::vector<std::vector<double>> ops = std::vector<std::vector<double>>(kLists);

 private:
  void write_pass(truss_output::member_kind kind);
  void add_web_positions(bool along_gauge);
  void add_side_truss_positions(const char* include, const char* exclude);
  void queue_sheet_copies();
  bool write_profile_files();
};
