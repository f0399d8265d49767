#include "zt_joints.h"

#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/text/text_functions.h"
#include "truss/detailing/detailed_members.h"
#include "truss/detailing/detailing_helpers.h"
#include "truss/drawing/sheet_entities.h"
#include "truss/support/support_routines.h"

namespace {

using truss_detailing::kDegree;
using truss_detailing::kPi;
using truss_detailing::polar;
using truss_detailing::strip_parentheses;

double deg(double degrees) { return degrees * kDegree; }
double cos_pitch(double pitch) { return std::cos(pitch * kDegree); }

bool make_circle(const sds_point at, double radius, int colour, sds_name made) {
  if (!truss_sheet::make_circle(at, radius, "0", made)) return false;
  set_entity_integer(made, colour, 62);
  return true;
}

// The fixing record "first next count" (three, three and no decimals) when asked for, and zt_min.
void fixing_records(const sds_name made, double first, double next, double count, int record) {
  if (record == 1)
    set_xdata_text(made, "zt_capacity",
                   format_real(first, 2, 3) + " " + format_real(next, 2, 3) + " " + format_real(count, 2, 0));
  set_xdata_text(made, "zt_min", format_real(count, 2, 0));
}

}  // namespace

void zt_joints::run_ztjoint() { zt_joints().run(); }

void zt_joints::read_symbols() {
  get_lisp_point("x1", x1);
  get_lisp_point("x2", x2);
  get_lisp_point("x3", x3);
  get_lisp_point("x4", x4);
  get_lisp_point("x5", x5);
  get_lisp_point("x6", x6);
  get_lisp_real("x7", x7);
  get_lisp_point("zt_start", start);
  get_lisp_real("zt_lc", left_cut);
  get_lisp_real("zt_rc", right_cut);
  get_lisp_real("zt_lb", left_bridge);
  get_lisp_real("zt_rb", right_bridge);
  get_lisp_real("zt_cp", ceiling_pitch);
  get_lisp_real("zt_tp", top_pitch);
  read_lisp_symbol("zt_sy", system);
  read_lisp_symbol("zt_ty", type);
  read_lisp_symbol("vd_sys", sys);
  read_lisp_symbol("vd_pro", profile);
  strip_parentheses(sys);
  strip_parentheses(profile);
}

void zt_joints::run() {
  read_symbols();
  if (sys.empty() || profile.empty()) return;  // no truss to detail
  if (detailing::detail_part(sys, "joint system").field(21, "joint detailing") != "1") return;
  const std::string p = detailing::detail_part(profile, "profile").field(0, "shape code");
  has_holes();  // its field read before anything is drawn: a record cut before it changes nothing
  if (p == "1" || p == "2" || p == "3" || p == "4") {
    heel_fixings(true);
    heel_plate(true);
  }
  if (p == "1" || p == "3") {
    heel_fixings(false);
    heel_plate(false);
  }
  if (left_cut < x7 && (p == "3" || p == "4")) {
    knee_bolts(true);
    knee_plate(true);
  }
  if (right_cut < x7 && p == "3") {
    knee_bolts(false);
    knee_plate(false);
  }
  if (p == "1") {
    apex();
    scissor();
  }
}

double zt_joints::heel_direction() const { return x2[0] >= x1[0] ? 0 : kPi; }
bool zt_joints::has_holes() const { return detailing::detail_part(sys, "joint system").field(12, "fixing") != "0"; }
double zt_joints::next_capacity() const { return field_or_unset(sys, 67, "the joint system record", "next capacity"); }

void zt_joints::heel_fixings(bool left) {
  if ((left ? left_cut : right_cut) >= 25) return;
  const double* heel = left ? x1 : x2;
  const double down = sds_angle(heel, start), cp = cos_pitch(ceiling_pitch);
  sds_point along, b1, s1, inward, b2, s2;
  polar(heel, down, 94 / cp, along);
  polar(along, deg(90), field_or_unset(sys, 3, "the joint system record", "offset") / cp, b1);
  add_bolt_hole(b1, 50, next_capacity(), 1, 1);
  polar(b1, down, 25 / cp, s1);
  add_screw_hole(s1, 0, 0, 1, 0);
  polar(heel, left ? heel_direction() : kPi, 26, inward);
  polar(inward, deg(90), 89, b2);
  add_bolt_hole(b2, 50, next_capacity(), 1, 1);
  // Up the top chord of the heel's side: the left chord toward x5, the right toward the apex x5
  // or, on a truncated profile, toward its right knee x6.
  const bool truncated = detailing::detail_part(profile, "profile").field(0, "shape code") == "3";
  const double up = left ? sds_angle(x3, x5) : sds_angle(x4, truncated ? x6 : x5);
  polar(b2, up, 25 / cos_pitch(top_pitch), s2);
  add_screw_hole(s2, 0, 0, 1, 0);
}

void zt_joints::heel_plate(bool left) {
  const double* a = left ? x1 : x2;
  const double along = left ? heel_direction() : kPi, back = left ? heel_direction() + kPi : 0;
  sds_point b, c, d;
  polar(a, along, 144, b);
  polar(b, deg(90), 115, c);
  polar(c, back, 144, d);
  const bool bridge = (left ? left_bridge : right_bridge) != 0;
  plate(a, b, c, d, std::string(left ? "LH " : "RH ") + (bridge ? "Bridge Plate" : "Heel Plate"));
}

void zt_joints::knee_bolts(bool left) {
  const bool rh = type.rfind("RH", 0) == 0;
  const double k = left && !rh ? deg(top_pitch + 270) : deg(270 - top_pitch);
  sds_point a1, a2, b1, b2, meet, second;
  polar(left ? x1 : x2, k, 34, a1);
  polar(left ? x5 : x6, k, 34, a2);
  polar(x5, deg(270), 34, b1);
  polar(x6, deg(270), 34, b2);
  if (sds_inters(a1, a2, b1, b2, 1, meet) != RTNORM) return;
  add_bolt_hole(meet, 50, next_capacity(), 1, 1);
  polar(meet, left ? sds_angle(x5, x6) : kPi, 230, second);
  add_bolt_hole(second, 50, next_capacity(), 1, 1);
}

void zt_joints::knee_plate(bool left) {
  const double* knee = left ? x5 : x6;
  sds_point in, a, b, c, d;
  polar(knee, left ? sds_angle(x5, x3) : sds_angle(x6, x4), 7 / cos_pitch(top_pitch), in);
  polar(in, deg(270), 7, a);
  polar(a, left ? sds_angle(x5, x6) : kPi, 305, b);
  polar(a, deg(270), 50, d);
  polar(b, deg(270), 50, c);
  plate(a, b, c, d, left ? "LH Knee Plate" : "RH Knee Plate");
}

// The apex and scissor joints: two bolts either side of the point 34 / cos(pitch) inside the
// joint along the vertical `inward`, and a plate 135 by 75 from the point 67.5 / cos(pitch) along
// the chord toward `plate_side`, reaching inward.
void zt_joints::centre_joint(const sds_point joint, double inward, double pitch, const sds_point plate_side,
                             const std::string& name) {
  const double c = cos_pitch(pitch);
  sds_point m, bolt, a, b, cc, d;
  polar(joint, inward, 34 / c, m);
  for (const double* side : {x3, x4}) {
    polar(m, sds_angle(joint, side), 41.5 / c, bolt);
    add_bolt_hole(bolt, 50, next_capacity(), 1, 1);
  }
  polar(joint, sds_angle(joint, plate_side), 67.5 / c, a);
  polar(a, 0, 135, b);
  polar(b, inward, 75, cc);
  polar(a, inward, 75, d);
  plate(a, b, cc, d, name);
}

void zt_joints::apex() { centre_joint(x5, deg(270), top_pitch, x3, "Apex Plate"); }

void zt_joints::scissor() {
  if (ceiling_pitch > 0) centre_joint(start, deg(90), ceiling_pitch, x1, "Scissor Plate");
}

void zt_joints::plate(const sds_point a, const sds_point b, const sds_point c, const sds_point d,
                      const std::string& name) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "trace", 8, "Plate", 62, 3, 10, a, 11, d, 12, b, 13, c, 0);
  const int made = sds_entmake(list);
  sds_relrb(list);
  if (made == RTNORM) tag_plate(name);
}

void zt_joints::tag_plate(const std::string& name) {
  set_xdata_on_last_entity("zt_ma", name);
  set_xdata_on_last_entity("zt_part", name);
  set_xdata_on_last_entity("zt_sy", system);
}

void zt_joints::add_bolt_hole(const sds_point at, double first, double next, double count, int record) {
  sds_name made;
  if (!has_holes() || !make_circle(at, 6.0, 3, made)) return;
  truss_sheet::attach(made,
                      {{"zt_sy", system}, {"ZT_BHOLE", "1"}, {"zt_ma", "M12 Bolt Set"}, {"zt_part", "M12 Bolt Set"}});
  fixing_records(made, first, next, count, record);
}

void zt_joints::add_screw_hole(const sds_point at, double first, double next, double count, int record) {
  sds_name made;
  if (!has_holes() || !make_circle(at, field_or_unset(sys, 11, "the joint system record", "hole size"), 4, made))
    return;
  const std::string name = detailing::detail_part(sys, "joint system").field(12, "fixing");
  truss_sheet::attach(made, {{"zt_sy", system}, {"ZT_SHOLE", "1"}, {"zt_ma", name}, {"zt_part", name}});
  fixing_records(made, first, next, count, record);
}
