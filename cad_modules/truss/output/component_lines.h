// What the Tesk and Rabeck CSV writers share: the current member (corners, its first gauge line,
// centre line, length), a list of positions per operation, the finders both use (box screws,
// crossing dimples, stepped lip cuts, swages and notches over other members' crossings, end
// notches) and the COMPONENT line of a member.
#pragma once

#include <string>
#include <vector>

#include "detailed_sheets.h"

class component_line_writer : public truss_output::truss_output_writer {
 public:
  // Takes the member's corners, gauge lines at g (q1-q2 on its first side, q3-q4 on its second),
  // centre line and length.
  void take_geometry(const sds_name ent, double g);

  // Box screws whose centre lies within `reach` of edge c2-c4 (across the member): the crossing's
  // distance from c2.
  void add_screw_dimples(const owned_selection& screws, double reach, std::vector<double>& out) const;
  // Other members' lines 20.5 in from their first side crossing q1-q2: the distance from q1
  // (only "CNC" members when `cnc_only`; each crossing marked when `mark`).
  void add_crossing_dimples(bool cnc_only, bool mark, std::vector<double>& out) const;
  // Stepped, 48 apart, over the stretch another "CNC" member covers on edge c2-c4 (its centre
  // line crossing the edge lengthened by 10 at each end).
  void add_crossing_lips(std::vector<double>& out) const;
  // Stepped over the stretch on edge c1-c3 of other "CNC" members whose side o2-o4 crosses it
  // (only top chords when `top_chords`): n = ceil((hi - lo + extra) / 48) from lo + inset, at most
  // hi - inset.
  void add_swages(bool top_chords, double extra, double inset, std::vector<double>& out) const;
  // Stepped over the stretch of other "CNC" members carrying `pattern`, shortened by 10 at each
  // end, that cross edge c1-c3 (less 10 at each end), measured from c2's side.
  void add_crossing_notches(const char* pattern, std::vector<double>& out) const;
  // 24 for a left notch, L - 24 for a right one.
  void add_end_notches(std::vector<double>& out) const;

  // "COMPONENT,<label>-<mark>,<side>,<quantity>,<L>" and the lists' "name,value" pairs.
  std::string component_line(const char* side, int shown_quantity, const std::vector<const char*>& names,
                             const std::vector<std::vector<double>>& lists) const;
  bool other_member(long i, sds_name other) const;

  sds_name member = {0, 0};
  std::string mark;
  sds_point c1{}, c2{}, c3{}, c4{}, q1{}, q2{}, q3{}, q4{}, e1{}, e2{};
  double length = 0;
};
