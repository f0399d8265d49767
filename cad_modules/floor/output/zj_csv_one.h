// The frameset CSV files of the webbed joists, one per profile ("<stem>.csv", "<stem>(1).csv",
// ...): a COMPONENT record per member and joist copy with its length and the dimples, lip cuts,
// notches and swages along it.
#pragma once

#include <string>
#include <vector>

#include "floor_writer.h"

class zj_csv_one : public floor_writer {
 public:
  void run();

  // A row of tool hits across a crossing member that lies d1..d2 along the member: the count
  // ceil((d2 - d1 + extra) / 48), the first hit `first` past d1, each next one 48 k further than
  // the one before (k = 1, 2, ...), each kept at most `last` before d2 and 24 inside both ends.
  static void place_hits(double d1, double d2, double extra, double first, double last, double length,
                         std::vector<double>& out);

 private:
  void add_members(const char* app, bool chord, bool top);
  void load_member_geometry(const sds_name member, const std::string& profile);
  void find_dimples(const sds_name member);
  void find_notches(const sds_name member);
  void find_lip_cuts(const sds_name member);
  void find_swages(const sds_name member);
  void add_end_notches(const sds_name member);
  void add_component_line(const sds_name member, const std::string& profile);
  bool write_files();

  int quantity_ = 0;
  std::string mark_, marker_;
  double length_ = 0;
  std::vector<std::string> profiles_;
  std::vector<std::pair<std::string, std::string>> lines_;  // profile, COMPONENT record
  std::vector<double> dimples_, lip_cuts_, notches_, swages_;
  sds_point a_ = {0, 0, 0}, b_ = {0, 0, 0}, c_ = {0, 0, 0}, d_ = {0, 0, 0}, a_in_ = {0, 0, 0}, c_in_ = {0, 0, 0};
};
