// Studs under the bearings of beams that land on the panel, at its start, its end or across a
// face, and the beam pockets that the stud summary carries into the build record.
#include <algorithm>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "draw_stud_helpers.h"
#include "zf_draw_stud.h"

namespace {

using draw_stud_helpers::field;
using draw_stud_helpers::number;

}  // namespace

void zf_draw_stud::place_beam_studs() {
  for (int i = 0; i < count_; ++i) {
    sds_name ent;
    std::string record;
    sds_point p1, p2;
    if (!entity_at(i, ent)) continue;
    // The beam's record read whole: its bearing widths, depth and level numbers by the one rule.
    const kept_record beam =
        read_kept_record(ent, "panel beam", describe_entity(ent, "the beam"), record_need::optional);
    if (!beam.present) continue;
    record = beam.text;
    if (get_member_end_points(ent, p1, p2) != RTNORM) continue;
    if (beam.number(12, "start bearing width") > stud_width_) place_beam_bearing_studs(ent, record, p1, p2, 12);
    if (beam.number(13, "end bearing width") > stud_width_) place_beam_bearing_studs(ent, record, p2, p1, 13);
  }
}

void zf_draw_stud::place_beam_bearing_studs(const sds_name beam, const std::string& record, const sds_point end,
                                            const sds_point other, int field_number) {
  const kept_record r = kept_record_of(record, "panel beam", describe_entity(beam, "the beam"));
  const double b = std::max(r.number(field_number, "bearing width"), stud_width_);
  const double top = r.number(10, "top level");
  const double u = top - r.number(2, "depth") - base_level_, t = top - base_level_;
  const double along = sds_angle(other, end);
  sds_point e2, o2, hit;
  sds_polar(end, along, 0.75 * stud_width_, e2);
  sds_polar(other, along, 0.75 * stud_width_, o2);
  if (sds_inters(o2, e2, corner1_, corner2_, 1, hit) == RTNORM) place_start_beam_stud(b, u, t);
  if (sds_inters(o2, e2, corner3_, corner4_, 1, hit) == RTNORM) place_end_beam_stud(b, u, t);
  if (sds_inters(o2, e2, corner1_, corner3_, 1, hit) == RTNORM ||
      sds_inters(o2, e2, corner2_, corner4_, 1, hit) == RTNORM)
    place_face_beam_studs(beam, u, t);
}

void zf_draw_stud::place_start_beam_stud(double b, double u, double t) {
  const int r = try_place_stud(stud_text_, "X", b);
  if (r == 1 && load_option(4) == "3")
    beam_stud_after_junction_zone(b);
  else if (load_option(7) == "1")
    try_place_stud(stud_text_, "X", -b);
  record_beam_pocket(0, b, u, t);
}

void zf_draw_stud::place_end_beam_stud(double b, double u, double t) {
  const double p = panel_length_ - b;
  const int r = try_place_stud(stud_text_, "X", p);
  if (r == 1 && load_option(4) == "3")
    beam_stud_before_junction_zone(p);
  else if (load_option(7) == "1")
    try_place_stud(stud_text_, "X", -p);
  record_beam_pocket(p, panel_length_, u, t);
}

void zf_draw_stud::place_face_beam_studs(const sds_name beam, double u, double t) {
  sds_point b[4], s;
  if (get_entity_corners(beam, b[0], b[1], b[2], b[3]) != RTNORM) return;
  sds_polar(corner1_, sds_angle(corner3_, corner1_), 1000, s);
  std::vector<double> at;
  for (auto [p, q] : {std::pair{b[0], b[2]}, std::pair{b[1], b[3]}})
    for (auto [f, g] : {std::pair{corner1_, corner3_}, std::pair{corner2_, corner4_}}) {
      sds_point hit;
      if (sds_inters(p, q, f, g, 0, hit) == RTNORM) at.push_back(sds_distance(s, hit) - 1000);
    }
  if (at.empty()) return;
  const double near = *std::min_element(at.begin(), at.end()), far = *std::max_element(at.begin(), at.end());
  if (try_place_stud(stud_text_, "X", -near) == 1 && load_option(4) == "3") beam_stud_after_junction_zone(near);
  if (try_place_stud(stud_text_, "X", far) == 1 && load_option(4) == "3") beam_stud_before_junction_zone(near);
  if (load_option(7) == "1" && far - near > 1.1 * stud_width_)
    try_place_stud(stud_text_, "X", (near + far - stud_width_) * 0.5);
  record_beam_pocket(near, far, u, t);
}

void zf_draw_stud::beam_stud_before_junction_zone(double x) {
  for (std::size_t i = 0; i < stud_zones_.count(); ++i)
    if (stud_zones_.first[i] < x && x < stud_zones_.second[i]) try_place_stud(stud_text_, "X", -stud_zones_.first[i]);
}

void zf_draw_stud::beam_stud_after_junction_zone(double x) {
  for (std::size_t i = 0; i < stud_zones_.count(); ++i)
    if (stud_zones_.first[i] < x && x < stud_zones_.second[i]) try_place_stud(stud_text_, "X", stud_zones_.second[i]);
}

void zf_draw_stud::widen_to_junction_zone(double& a, double& b) const {
  const double m = (a + b) * 0.5;
  for (std::size_t i = 0; i < stud_zones_.count(); ++i)
    if (stud_zones_.first[i] < m && m < stud_zones_.second[i]) {
      a = std::min(a, stud_zones_.first[i]);
      b = std::max(b, stud_zones_.second[i]);
    }
}

void zf_draw_stud::record_beam_pocket(double a, double b, double u, double t) {
  widen_to_junction_zone(a, b);
  for (auto [n, value] : {std::pair{2, a}, std::pair{3, b}, std::pair{4, u}, std::pair{5, t}})
    set_record_field(stud_summary_, field(stud_summary_, n) + format_real(value, 2, 0) + " ", n);
}
