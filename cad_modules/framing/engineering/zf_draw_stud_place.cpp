// Fitting and drawing one stud: the clash rule against the occupied lengths of the panel, the
// opening tests and the "panel stud" outline with its record.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "draw_stud_helpers.h"
#include "wall_ends.h"
#include "zf_draw_stud.h"

namespace {

// A negative position (minus zero included) places the stud backward from its reference edge.
bool backward(double x) { return std::signbit(x); }

}  // namespace

// A member text of the wall system (a stud, a post, a junction) read whole: a width or lip that is
// no number refuses the wall naming the member, never drawn by its leading digits.
double zf_draw_stud::member_width(const std::string& member) const {
  return mm(number_or_refuse(draw_stud_helpers::field(member, 2),
                             wall_ + ": the wall system's member \"" + member + "\"", "width", kNotNegative));
}

// A stud may stand only within the frame, which the end clearances may have shortened (or, at an
// outer corner, lengthened) from the wall's ends, and inside an end cut at an angle.
bool zf_draw_stud::clashes(double lo, double hi) const {
  // Members touching within wall_ends::kTouching stand side by side (the opening refusal's rule).
  const double t = wall_ends::kTouching;
  const double first = stud_start() - t, last = stud_end() + t;
  if (lo < first || hi < first || lo > last || hi > last) return true;
  const double mid = (lo + hi) * 0.5;
  for (std::size_t i = 0; i < array_zones_.count(); ++i) {
    const double s = array_zones_.first[i], e = array_zones_.second[i];
    if ((lo + t < s && s < hi - t) || (lo + t < e && e < hi - t) || (s < mid && mid < e) || (s + t < lo && lo < e - t))
      return true;
  }
  return false;
}

int zf_draw_stud::try_place_stud(const std::string& member, const std::string& kind, double x) {
  // Without a member text from the system file there is no stud to place.
  if (member.empty()) return 1;
  const double w = member_width(member);
  double lo = std::fabs(x), hi = backward(x) ? lo - w : lo + w;
  order_and_scale_pair(lo, hi, 1);
  if (clashes(lo, hi)) return 1;
  draw_stud(kind, member, x);
  return 0;
}

int zf_draw_stud::try_place_stud_at(const std::string& member, const std::string& kind, double edge, bool backward) {
  if (member.empty()) return 1;
  const double w = member_width(member);
  if (backward ? clashes(edge - w, edge) : clashes(edge, edge + w)) return 1;
  draw_stud_at(kind, member, edge, backward);
  return 0;
}

int zf_draw_stud::stud_clash(double a, double b) const { return clashes(std::fabs(a), std::fabs(b)) ? 1 : 0; }

int zf_draw_stud::opening_covers(double a, double b) const {
  for (std::size_t i = 0; i < opening_zones_.count(); ++i)
    if (opening_zones_.first[i] <= a && opening_zones_.second[i] >= b) return 1;
  return 0;
}

std::string zf_draw_stud::gap_stud_kind(const std::string& member, double x) const {
  return opening_covers(x, x + member_width(member)) ? "S" : "C";
}

void zf_draw_stud::fixed_stud_positions(std::vector<double>& positions) const {
  positions.clear();
  for (std::size_t i = 0; i < array_zones_.count(); ++i)
    positions.push_back((array_zones_.first[i] + array_zones_.second[i]) * 0.5);
  sort_real_array(positions);
}

void zf_draw_stud::record_stud_zone(double x, double w) {
  const double edge = std::fabs(x);
  array_zones_.add_labelled_ordered("", edge, backward(x) ? edge - w : edge + w);
}

// The plan outline of a C section: web across the wall at the reference edge, flanges of the
// stud width along the wall and lips turned in from the flange ends.
void zf_draw_stud::draw_stud(const std::string& kind, const std::string& member, double x) {
  draw_stud_at(kind, member, std::fabs(x), backward(x));
}

void zf_draw_stud::draw_stud_at(const std::string& kind, const std::string& member, double edge, bool to_start) {
  if (member.empty()) return;
  const double w = member_width(member);
  // A member without a section drawn has the least lip.
  const std::string section = draw_stud_helpers::field(member, 11);
  const double lip =
      mm(std::max(10.0, section.empty() ? 0
                                        : number_or_refuse(draw_stud_helpers::field(section, 2),
                                                           wall_ + ": the wall system's member \"" + member + "\"",
                                                           "lip", kNotNegative)));
  const double forward = sds_angle(line_start_, line_end_);
  const double flange = to_start ? forward + std::numbers::pi : forward;
  sds_point a, b, c, d, e, f;
  sds_polar(corner1_, forward, edge, a);
  sds_polar(corner2_, forward, edge, b);
  sds_polar(a, flange, w, c);
  sds_polar(b, flange, w, d);
  sds_polar(c, sds_angle(c, d), lip, e);
  sds_polar(d, sds_angle(d, c), lip, f);
  const sds_point* v[6] = {&e, &c, &a, &b, &d, &f};
  sds_point outline[6];
  for (int i = 0; i < 6; ++i)
    for (int k = 0; k < 3; ++k) outline[i][k] = (*v[i])[k];
  make_stud_entity(outline, kind == "S" ? 1 : 0, member, kind);
  array_zones_.add_labelled_ordered("", edge, to_start ? edge - w : edge + w);
}

void zf_draw_stud::make_stud_entity(const sds_point v[6], int visibility, const std::string& member,
                                    const std::string& kind) {
  const std::string record = member + " " + kind + " " + load_option(9);
  const int colour = colour_code_to_index(draw_stud_helpers::field(member, 6));
  resbuf_owner list(
      sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "panel_stud", 90, 6, 10, v[0], 10, v[1], 10, v[2], 10, v[3], 10, v[4], 10,
                    v[5], 60, visibility, 62, colour, 70, 0, -3, 1001, "panel stud", 1000, record.c_str(), 0),
      sds_relrb);
  sds_entmake(list.get());
  append_last_entity(selection_);
}
