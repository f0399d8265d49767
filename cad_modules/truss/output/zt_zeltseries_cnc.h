// The generic machine CSV file, written for every roll-forming system no other writer claims:
// "<drawing>.csv" in the machine output folder, "VERSION 16.0.0", the DETAILS line, then per truss
// sheet one COMPONENT line per member (its name, material, kind, side, quantity, length, end
// midpoints, width and its operation positions) and the Scrap lines. The positions are found from
// the drawn members of the sheet (the finders). A sheet the truss builder drew ("To Cad") has no
// detailed members: its member outlines give one COMPONENT line each, with the dimples of the
// fixings drawn on them. The switches of a run come from the CNC_OPTIONS
// line of the system data file; every run starts from the defaults, so one drawing always gives
// one file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "detailed_sheets.h"

class zt_zeltseries_cnc : public truss_output::truss_output_writer {
 public:
  enum list_index { DIMPLE, LIP, NOTCH, SWAGE, MITRE, TRUSS, LNOTCH, RNOTCH, CHAMFER, kLists };
  static const std::array<const char*, kLists> kListNames;

  void run(std::string system_name);
  void read_cnc_options(const std::string& system_name);

  // Sorted, values within 2.0 of the one before dropped, and the gaps of the pitched lists
  // between 2h and 2h + 20 given their midpoint.
  static void tidy_lists(std::array<std::vector<double>, kLists>& lists);
  // A sheet's line with its copy number: "[c]" before the first dash of the member name (the
  // second field), when that dash follows at least one character of it.
  static std::string with_copy_number(const std::string& line, int copy);
  // The side-notch positions of an overlap lo..hi on a member `length` long.
  static void side_notch_positions(double lo, double hi, double length, std::vector<double>& out);

  // Switches of the run.
  int option1 = 1, option2 = 1, option3 = 1, option5 = 0;
  double s_gauge = 57.5;

  // The current member.
  sds_name member = {0, 0};
  std::string mark, material, kind_name;
  bool type_s = false;
  sds_point c1{}, c2{}, c3{}, c4{}, p1{}, p2{}, p3{}, p4{}, e1{}, e2{};
  double length = 0;
  std::array<std::vector<double>, kLists> ops;

  owned_selection screws;
  std::vector<std::string> pending;
  bool w_scrap_written = false, s_scrap_written = false;

  // The finders: each scans the sheet's other members (or its box screws) and adds positions.
  void add_screw_dimples();
  void add_gauge_dimples();
  void add_end_lips();
  void add_end_notches();
  void add_top_chord_swages();
  void add_crossing_notches(const char* pattern);
  void add_crossing_lips(const char* pattern);
  void add_web_swages();
  void add_connection_points();
  void add_side_notches(const char* include, const char* exclude, double minimum_overlap);

 private:
  void orient_members();
  void write_pass(truss_output::member_kind kind);
  bool take_member(const sds_name ent, truss_output::member_kind kind);
  void take_member_geometry();
  void build_component_line();
  void write_sheet_lines();
  // The builder's sheet in the window: its label and quantity from the border's take-off record,
  // then every member outline in the order bottom chords, top chords, horizontal chords, rails,
  // webs. False when the window holds no member outline.
  bool write_builder_sheet();
  std::string scrap_line() const;
  bool other_member(long i, sds_name other) const;
  bool skipped_at_apex(const sds_name other) const;
  void side_notches_on_edge(const sds_point from, const sds_point to, list_index first, list_index second,
                            const char* include, const char* exclude, double minimum_overlap);
};
