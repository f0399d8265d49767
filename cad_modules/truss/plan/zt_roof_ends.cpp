// The end constructions of the roof lines command, in their fixed order, and the ridge. Each end is
// built from its corners a and b (P1 and P2 at the first end, P4 and P3 at the second) and its
// ridge point R (R1, R2), inward being into the roof; k = tan(main pitch) / tan(end pitch) turns a
// width into a plan length.
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/output/position_helpers.h"
#include "truss/plan/plan_helpers.h"
#include "truss/plan/zt_rooflines.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct end_corners {
  double* a;
  double* b;
  double* r;
};

void copy_end_point(const sds_point from, sds_point to) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

// The point `in` from the corner at the inward angle, then `along` in the direction a->b.
void in_then_along(const sds_point corner, double inward, double in, const sds_point a, const sds_point b, double along,
                   sds_point out) {
  sds_polar(corner, inward, in, out);
  move_along(out, a, b, along, out);
}

}  // namespace

void zt_rooflines::construct_ends() {
  const std::string& f = first_type;
  const std::string& s = second_type;
  if (f == "HH") half_hip(1);
  if (f == "D") ask_dutch_setback(r1, 1);
  if (f == "HD") ask_dutch_setback(r1, 1);
  if (f == "D") dutch_end(1);
  if (f == "HD") half_dutch(1);
  if (f == "SH") odd_angle_hip();
  if (f == "GA") gambrel(1);
  if (f == "HG") half_gambrel(1);
  if (s == "GA") gambrel(2);
  if (s == "HG") half_gambrel(2);
  if (f == "H") hip_end(1);
  if (s == "H") hip_end(2);
  if (f == "S" || f == "V") saddle_end(1);
  if (s == "S" || s == "V") saddle_end(2);
  if (f == "MC") mitred_corner();
  if (f == "A") add_on_gable();
  if (s == "B") boomerang(false);
  if (s == "HB") boomerang(true);
  if (s == "U") unequal_radial(false);
  if (s == "HU") unequal_radial(true);
  if (s == "R") equal_radial();
  if (s == "HR") half_radial();
  if (f == "HV" || f == "HS") half_saddle(1);
  if (s == "HH") half_hip(2);
  if (s == "HS" || s == "HV") half_saddle(2);
  if (s == "D") ask_dutch_setback(r2, 2);
  if (s == "HD") ask_dutch_setback(r2, 2);
  if (s == "D") dutch_end(2);
  if (s == "HD") half_dutch(2);
  if (s == "SH") odd_angle_hip();
  if (s == "DR") dropped_saddle();
  ridge();
}

namespace {

end_corners corners_of(zt_rooflines& r, int end) {
  return end == 1 ? end_corners{r.p1, r.p2, r.r1} : end_corners{r.p4, r.p3, r.r2};
}

}  // namespace

void zt_rooflines::hip_end(int end) {
  const end_corners c = corners_of(*this, end);
  ask_pitch_of_end(end);
  sds_polar(c.r, inward_angle(end), width() / 2 * plan_ratio(), c.r);
  sds_point a, b;
  take_saddle_at_corner(c.a, a);
  take_saddle_at_corner(c.b, b);
  make_roof_line(a, c.r, "HIP");
  make_roof_line(b, c.r, "HIP");
}

void zt_rooflines::saddle_end(int end) {
  const end_corners c = corners_of(*this, end);
  ask_pitch_of_end(end);
  sds_polar(c.r, inward_angle(end) + kPi, width() / 2 * plan_ratio(), c.r);
  sds_point a, b;
  join_hip_at_corner(c.a, a, c.r);
  join_hip_at_corner(c.b, b, c.r);
  make_roof_line(a, c.r, "SADDLE");
  make_roof_line(b, c.r, "SADDLE");
}

// The half types keep their apex on the side P1-P4; the second end's pitch prompt marks the first end.
void zt_rooflines::half_hip(int end) {
  const end_corners c = corners_of(*this, end);
  ask_end_pitch(p1, p2);
  sds_polar(c.a, inward_angle(end), width() * plan_ratio(), c.r);
  make_roof_line(c.b, c.r, "HIP");
}

void zt_rooflines::half_saddle(int end) {
  const end_corners c = corners_of(*this, end);
  ask_pitch_of_end(end);
  sds_polar(c.a, inward_angle(end) + kPi, width() * plan_ratio(), c.r);
  make_roof_line(c.b, c.r, "SADDLE");
}

void zt_rooflines::dutch_end(int end) {
  const end_corners c = corners_of(*this, end);
  ask_pitch_of_end(end);
  const double s = distance_of(dutch_distance), o = distance_of(overhang), k = plan_ratio(), in = inward_angle(end);
  sds_point a, cc, b, d;
  in_then_along(c.a, in, s - o, c.a, c.b, (s - o) * k, a);
  in_then_along(c.a, in, s, c.a, c.b, s * k, cc);
  in_then_along(c.b, in, s - o, c.b, c.a, (s - o) * k, b);
  in_then_along(c.b, in, s, c.b, c.a, s * k, d);
  make_roof_line(c.a, cc, "HIP");
  make_roof_line(c.b, d, "HIP");
  make_roof_line(c.r, a, "BARGE");
  make_roof_line(c.r, b, "BARGE");
  if (end == 1)
    make_roof_line(cc, d, "DUTCH");
  else
    make_roof_line(d, cc, "DUTCH");
}

void zt_rooflines::half_dutch(int end) {
  const end_corners c = corners_of(*this, end);
  ask_pitch_of_end(end);
  const double s = distance_of(dutch_distance), o = distance_of(overhang), k = plan_ratio(), in = inward_angle(end);
  sds_point a, e, b, d;
  sds_polar(c.a, in, s - o, a);
  sds_polar(c.a, in, s, e);
  in_then_along(c.b, in, s - o, c.b, c.a, (s - o) * k, b);
  in_then_along(c.b, in, s, c.b, c.a, s * k, d);
  make_roof_line(c.b, d, "HIP");
  make_roof_line(a, b, "BARGE");
  if (end == 1)
    make_roof_line(e, d, "DUTCH");
  else
    make_roof_line(d, e, "DUTCH");
}

void zt_rooflines::gambrel(int end) {
  const end_corners c = corners_of(*this, end);
  ask_pitch_of_end(end);
  if (end == 1)
    ask_gable_half_width(r1, p1, p2, p3);
  else
    ask_gable_half_width(r2, p3, p4, p1);
  const double s = distance_of(dutch_distance), w = width();
  sds_polar(c.r, inward_angle(end), s * plan_ratio(), c.r);
  sds_point a, b, a1, b1;
  move_along(c.a, c.a, c.b, (w - 2 * s) / 2, a);
  move_along(c.b, c.b, c.a, (w - 2 * s) / 2, b);
  take_saddle_at_corner(a, a1);
  take_saddle_at_corner(b, b1);
  make_roof_line(a1, c.r, "HIP");
  make_roof_line(b1, c.r, "HIP");
}

void zt_rooflines::half_gambrel(int end) {
  const end_corners c = corners_of(*this, end);
  ask_pitch_of_end(end);
  if (end == 1)
    ask_half_gable_width(p1, p2, p3);
  else
    ask_half_gable_width(p4, p3, p2);
  const double s = distance_of(dutch_distance);
  sds_polar(c.a, inward_angle(end), s * plan_ratio(), c.r);
  sds_point a;
  move_along(c.a, c.a, c.b, s, a);
  make_roof_line(a, c.r, "HIP");
}

void zt_rooflines::odd_angle_hip() {
  set_osmode(33);
  sds_point first, second;
  if (sds_getpoint(nullptr, "\nSelect First Point for Odd Angle...", first) == RTNORM &&
      sds_getpoint(first, "\nSelect Second Point for Odd Angle...", second) == RTNORM)
    make_roof_line(first, second, "HIP");
  sds_redraw(nullptr, 1);
  set_osmode(0);
}

void zt_rooflines::mitred_corner() {
  sds_point m, t, x;
  mid_point(p1, p2, m);
  sds_polar(p1, sds_angle(m, r2) - 22.5 * kPi / 180, sds_distance(m, r2), t);
  if (!machine_output::segments_cross(p1, t, m, r2, x)) return;
  snap_hip_start(x);
  make_roof_line(p1, x, "HIP");
  make_roof_line(p2, x, "HIP");
}

// The add-on ridge meets the main roof at R2; its gable stands the overhang beyond the end line.
// Where the main pitch leaves a side's lines parallel there is no crossing, and that side gets no
// barge and no valley.
void zt_rooflines::add_on_gable() {
  ask_main_and_addon_pitch();
  sds_polar(r1, inward_angle(1), width() / 2 * plan_ratio(), r2);
  make_roof_line(p1, p2, "DUTCH");
  ask_overhang(r1);
  const double o = distance_of(overhang), out = inward_angle(1) + kPi;
  sds_point a, b;
  sds_polar(p1, out, o, a);
  sds_polar(p2, out, o, b);
  sds_polar(r1, out, o, r1);
  sds_point i1, i2;
  const bool has1 = machine_output::lines_cross(p1, r2, a, b, i1);
  const bool has2 = machine_output::lines_cross(p2, r2, a, b, i2);
  if (has1) make_roof_line(i1, r1, "BARGE");
  if (has2) make_roof_line(i2, r1, "BARGE");
  if (has1) valley_or_split_hip(i1, r2);
  if (has2) valley_or_split_hip(i2, r2);
}

void zt_rooflines::boomerang(bool half) {
  set_osmode(33);
  sds_point a, b;
  if (sds_getpoint(p2, "\nSelect First Point for Boomerang...", a) == RTNORM &&
      sds_getpoint(a, "\nSelect Next Point for Boomerang...", b) == RTNORM) {
    copy_end_point(a, p3);
    copy_end_point(b, p4);
    sds_point middle;
    mid_point(p3, p4, middle);
    if (!half) copy_end_point(middle, r2);
    const bool longer_p1_side = sds_distance(p1, p4) >= sds_distance(p2, p3);
    if (!hip_or_valley_near(middle)) {
      if (half) {
        make_roof_line(p3, p4, longer_p1_side ? "VALLEY" : "HIP");
      } else {
        make_roof_line(longer_p1_side ? p3 : p4, r2, "VALLEY");
        make_roof_line(longer_p1_side ? p4 : p3, r2, "HIP");
      }
    }
  }
  set_osmode(0);
}

void zt_rooflines::unequal_radial(bool half) {
  set_osmode(33);
  ask_end_pitch(p1, p2);
  if (half)
    sds_polar(p4, inward_angle(2), width() * plan_ratio(), r2);
  else
    sds_polar(r2, inward_angle(2), width() / 2 * plan_ratio(), r2);
  sds_point q;
  while (sds_getpoint(r2, "\nSelect Outside Point...", q) == RTNORM) make_roof_line(q, r2, "HIP");
  set_osmode(0);
}

void zt_rooflines::equal_radial() {
  const double q = width() * 0.29289322;
  sds_point a, b, c, d;
  move_along(p3, p3, p2, q, a);
  move_along(p3, p3, p4, q, b);
  move_along(p4, p4, p3, q, c);
  move_along(p4, p4, p1, q, d);
  sds_polar(r2, inward_angle(2), sds_distance(r2, p3), r2);
  for (const sds_real* from : {static_cast<const sds_real*>(a), static_cast<const sds_real*>(b),
                               static_cast<const sds_real*>(c), static_cast<const sds_real*>(d)})
    make_roof_line(from, r2, "HIP");
}

void zt_rooflines::half_radial() {
  const double q = width() * 0.58578644;
  sds_point a, b;
  move_along(p3, p3, p4, q, a);
  move_along(p3, p3, p2, q, b);
  sds_polar(p4, inward_angle(2), width(), r2);
  make_roof_line(a, r2, "HIP");
  make_roof_line(b, r2, "HIP");
}

void zt_rooflines::dropped_saddle() {
  ask_end_pitch(p3, p4);
  dropped_saddle_dialog();
  const double t = std::tan(degrees_to_radians(pitch_of(main_pitch)));
  const double lower = distance_of(lower_saddle);
  sds_point a, b, middle;
  move_along(p4, p4, p3, lower / t, a);
  move_along(p3, p3, p4, lower / t, b);
  mid_point(a, b, middle);
  const double rise = sds_distance(a, b) * t / 2;
  sds_polar(middle, sds_angle(p1, p4), rise / std::tan(degrees_to_radians(pitch_of(end_pitch))), r2);
  make_roof_line(a, r2, "VALLEY");
  make_roof_line(b, r2, "VALLEY");
}

void zt_rooflines::ridge() {
  for (const std::string* type : {&first_type, &second_type})
    for (const char* none : {"HH", "HS", "HD", "HG", "SH"})
      if (*type == none) return;
  if (first_type == "M") return;
  make_roof_line(r1, r2, "RIDGE");
}
