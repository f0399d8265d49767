// The vertical webs of a truss just drawn in detail (ztwebs), for the vertical-web profile only
// (profile record fields 0 and 1 "1" and "2"): an end web at each heel, a centre web under the
// apex and webs every web spacing from zt_start in both halves, each a TRACE on layer "Web" with
// its fixing circles on layer "Fixing" at both ends. The geometry comes from the LISP symbols the
// truss drawing step leaves (x1..x5, zt_start, zt_cp, zt_tp), the records from vd_design, vd_sys,
// vd_pro and zt_wl, the materials from the system data file (vd_sys fields 5, 6, 7: bottom chord,
// top chord, web). A typed fixing's capacity is the screw's shear capacity of AS/NZS 4600 from
// the chord and web materials.
#pragma once

#include <string>

#include "host/sds.h"

class zt_web_detailer {
 public:
  static void run_ztwebs();
  void run();
  void read_truss_symbols();
  void read_profile_codes();
  void read_materials();
  void detail_webs();
  void draw_web(const sds_point lower, const sds_point upper, int lower_field, int upper_field);
  void web_corners(const sds_point lower, const sds_point upper, sds_point c10, sds_point c11, sds_point c12,
                   sds_point c13) const;
  void add_web_end_fixings(const sds_point at, const std::string& chord, const std::string& web);
  // The shear capacity of one screw (kN) joining the chord (t1, fu1) to the web (t2, fu2);
  // false when the loading set's design code has no rule for it.
  bool screw_capacity(const std::string& chord, const std::string& web, double& kilonewtons) const;

  sds_point x1 = {0, 0, 0}, x2 = {0, 0, 0}, x3 = {0, 0, 0}, x4 = {0, 0, 0}, x5 = {0, 0, 0}, start = {0, 0, 0};
  double ceiling_pitch = 0, top_pitch = 0;
  std::string system, design, sys, profile, loading, loading_set;
  std::string profile_code, sub_code;
  std::string bottom_material, top_material, web_material;

 private:
  double design_value(int field) const;
  void end_web(const sds_point heel, double toward, const sds_point chord_point);
  void raise_ends(sds_point lower, sds_point upper) const;
};

// The design shear (N) of one 4.8 mm screw by AS/NZS 4600, the section calculator's
// (VdScrewJoint): t1 and fu1 of the sheet under the screw's head, t2 and fu2 of the sheet
// beneath, each taken at the strength the code designs it with (the material records give no
// yield: a sheet under 0.9 mm of fu above 450 MPa as G550, at 0.75 fu); 0 for sheets no joint has.
double screw_shear_capacity(double t1, double fu1, double t2, double fu2);
