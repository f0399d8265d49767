// The fastened joints of a truss checked by the member checks: each joint that carries a joint
// capacity text ("zt_capacity") is designed once per run from the truss's fastener code (word 18
// of its design record), the thinnest connected material t and its tensile strength fu (the least
// of the members' as the design code designs them, which the frame hands over: AS/NZS 4600 takes
// G550 under 0.9 mm at 0.75 fu), and the largest joint load P: the capacity Q of one fastener, the count n (at least
// the joint's "zt_min", at least 1) and the joint capacity n Q. The load and the capacity figures (kN) go into the
// text's extended data; a count other than the truss's standard one (word 16) is drawn as "F<n>" beside the joint.
// Forces in N, lengths in mm, stresses in MPa.
//
// Fasteners: SJ10/SC10 d 4.8 V 6200, SJ12/SC12 d 5.5 V 8800, SJ14/SC14 d 6.2 V 10900 (the SC codes
// with the tilting term), codes beginning "M12" as SC14, codes beginning "HR" by the HR rule.
//   BS codes ("BS..."): Q = min(0.8 V, 3.2 sqrt(t^3 d) fu, 2.1 t d fu, 2.5 d t fu)
//   other codes: R = min(V, 2.7 t d fu [, 4.2 sqrt(t^3 d) fu with tilting]), Q = R / 2
//   HR: Q = 10 t fu
#pragma once

#include <string>

#include "host/sds.h"

// The truss's standard count of fixings (word 16 of its design record), read whole (record_error
// naming the truss label when it is no number); 0 when the record holds none.
double design_fixings_count(const std::string& design_record);

class zt_pjoint {
 public:
  // The joint capacity (N), 0 when the handle names no entity or the code no fastener. A joint
  // whose fastener capacity comes out 0 (members of no thickness or strength) has no count: it
  // gets "zt_fail" and no count text, and failed() says so.
  double joint_capacity(const std::string& design_code, const std::string& design_record, const std::string& handle,
                        double thickness, double tensile_strength, double load);
  bool failed() const { return failed_; }
  double fastener_capacity() const { return q_; }
  int fastener_count() const { return count_; }

  // The rules, for the tests.
  static double bs_screw_capacity(double d, double v, double t, double fu);
  static double screw_capacity(double d, double v, double t, double fu, bool tilting);
  static double hr_capacity(double t, double fu) { return 10 * t * fu; }

 private:
  void choose_bs_fastener();
  void choose_fastener();
  void design(double q);
  void draw_fastener_count(int n);

  std::string code_, record_, handle_, fastener_;
  double standard_count_ = 0, t_ = 0, fu_ = 0, load_ = 0, capacity_ = 0, q_ = 0;
  int count_ = 0;
  bool failed_ = false;
  sds_name joint_ = {0, 0};
  sds_point position_ = {0, 0, 0};
};

zt_pjoint& module_pjoint();
