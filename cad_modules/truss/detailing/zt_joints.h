// The joint plates of a truss just drawn in detail (ztjoint): heel plates at the supports, knee
// plates of truncated profiles, the apex plate and the scissor plate of a pitched ceiling, each
// a TRACE on layer "Plate" with its M12 bolt holes and screw holes (CIRCLEs on layer "0"). Which
// joints a truss has follows its profile code (vd_pro field 0) when the system uses plates
// (vd_sys field 21 "1"); the geometry comes from the LISP symbols the truss drawing step leaves.
// A bolt's fixing record is "50.000 <next> 1", next being vd_sys field 67; the analysis
// recounts it (truss/analysis/joint_listing.h).
#pragma once

#include <string>

#include "host/sds.h"

class zt_joints {
 public:
  static void run_ztjoint();
  void run();
  void read_symbols();
  void add_bolt_hole(const sds_point at, double first, double next, double count, int record);
  void add_screw_hole(const sds_point at, double first, double next, double count, int record);
  void tag_plate(const std::string& name);

  sds_point x1 = {0, 0, 0}, x2 = {0, 0, 0}, x3 = {0, 0, 0}, x4 = {0, 0, 0}, x5 = {0, 0, 0}, x6 = {0, 0, 0};
  sds_point start = {0, 0, 0};
  double x7 = 0, left_cut = 0, right_cut = 0, left_bridge = 0, right_bridge = 0, ceiling_pitch = 0, top_pitch = 0;
  std::string system, type, sys, profile;

 private:
  void heel_fixings(bool left);
  void heel_plate(bool left);
  void knee_bolts(bool left);
  void knee_plate(bool left);
  void apex();
  void scissor();
  void centre_joint(const sds_point joint, double inward, double pitch, const sds_point plate_side,
                    const std::string& name);
  // A plate of corners A, B, C, D (A-B a long edge, D beside A): groups 10 A, 11 D, 12 B, 13 C.
  void plate(const sds_point a, const sds_point b, const sds_point c, const sds_point d, const std::string& name);
  bool has_holes() const;
  double next_capacity() const;
  double heel_direction() const;  // from x1 toward x2, level
};
