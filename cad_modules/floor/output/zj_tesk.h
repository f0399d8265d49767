// The Tesk family's component files, one per profile ("<stem>.csv", "<stem>(1).csv", ...): a
// COMPONENT line per member and joist copy with its tool positions by tool name, from the members
// crossing it and from the detail marks drawn across it.
#pragma once

#include <string>
#include <vector>

#include "floor_writer.h"

class zj_tesk : public floor_writer {
 public:
  // Mode 1: each line carries quantity 1 and is stored once per joist copy; otherwise once with
  // the joist quantity.
  void run(int mode);

  // The hits of a 48-wide tool over a crossing a..b: ceil((b + w - a) / 48) hits at a + s + 48 i,
  // each at most b - s2, at least 24 and at most length - 24.
  static void width_fill(double a, double b, double w, double s, double s2, double length, std::vector<double>& out);

 private:
  enum tool { dimple, lip_cut, swage, notch, end_truss, web, side_left, side_right, service_hole, tool_count };
  void write_members(const char* app, bool chord, bool top);
  void begin_member(const sds_name member, const std::string& section);
  bool member_line(const sds_name other, sds_point a, sds_point b) const;
  void dimple_positions(const sds_name member);
  void detail_positions(const char* app, tool to);
  void notch_positions(const sds_name member);
  void lip_cut_positions(const sds_name member);
  void swage_positions(const sds_name member);
  bool not_parallel(const sds_name other, sds_point q1, sds_point q2, sds_point q3, sds_point q4) const;
  void fill_between(const sds_point e1, const sds_point e2, const sds_point q1, const sds_point q2, const sds_point q3,
                    const sds_point q4, double w, double s, tool to);
  void write_component(const sds_name member, const std::string& section);

  int mode_ = 1, quantity_ = 0;
  std::string mark_, marker_;
  std::vector<std::string> profiles_;
  std::vector<std::pair<std::string, std::string>> lines_;  // profile, COMPONENT line
  std::vector<double> positions_[tool_count];
  sds_point c1_ = {0, 0, 0}, c2_ = {0, 0, 0}, c3_ = {0, 0, 0}, c4_ = {0, 0, 0}, d1_ = {0, 0, 0}, d2_ = {0, 0, 0};
  double length_ = 0;
};
