// The generic floor machine file "<stem>.csv" (VERSION 16): the job line, then per joist view and
// copy a COMPONENT line per member with its place, size and the dimples, lip cuts, notches,
// swages and mitres along it, the inclined webs between an opening and a closing Scrap line.
#pragma once

#include <string>
#include <vector>

#include "floor_writer.h"

class zj_zeltseries_cnc : public floor_writer {
 public:
  // Mode 1: every line carries quantity 1 and the view's lines are written once per joist copy,
  // each copy's component names tagged "[n]"; otherwise the lines carry the joist quantity once.
  void run(int mode);

  // Gaps between neighbouring positions of more than 1.95 and less than 2 + 30/22.5 tool
  // half-widths of 22.5 get a position at their middle; the list is then sorted. The middles
  // are handed to `filled` too.
  static void fill_tool_gaps(std::vector<double>& positions, std::vector<double>& filled);

 private:
  struct view_line {
    std::string text;
    std::size_t tag_at;  // where a copy's "[n]" goes; npos: the line is not tagged
  };
  void add_chords(const char* app, const char* type, bool top);
  void add_webs(bool vertical);
  void load_member_geometry(const sds_name member);
  void find_dimples(const sds_name member);
  void find_lip_cuts(const sds_name member);
  void find_notches(const sds_name member);
  void find_swages(const sds_name member);
  bool parallel_to(const sds_name other) const;
  void add_component_line(const sds_name member, const std::string& section, const char* type);
  void add_scrap_line(const std::string& name, bool closing);
  void mark_fills(const std::vector<double>& filled, const sds_point p, const sds_point q, double h, const char* layer,
                  int colour) const;
  void write_view_lines();

  int mode_ = 1, quantity_ = 0;
  std::string mark_, marker_;
  std::vector<std::string> file_;
  std::vector<view_line> view_lines_;
  std::vector<double> dimples_, lips_, swages_, notches_, mitres_;
  sds_point c10_ = {0, 0, 0}, c11_ = {0, 0, 0}, c12_ = {0, 0, 0}, c13_ = {0, 0, 0};
  sds_point r1_ = {0, 0, 0}, r2_ = {0, 0, 0}, start_ = {0, 0, 0}, end_ = {0, 0, 0};
  double length_ = 0;
};
