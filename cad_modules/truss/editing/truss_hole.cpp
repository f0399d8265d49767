#include "truss_hole.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "truss/editing/edit_helpers.h"

using namespace truss_edit;

namespace {

// A web's depth (its record's field 1), read whole: refused naming the web.
double web_depth(const sds_name web, const std::string& record) {
  return kept_record_of(record, "truss wchord", describe_entity(web, "the truss web"))
      .number(1, "section depth", kNotNegative);
}

}  // namespace

void truss_hole::reset_web_holes() {
  if (details.read_selected_truss() != RTNORM || select_webs_and_chords() != RTNORM) return;
  // Every number the holes are placed by is read before the first web is touched.
  for (int field = 4; field <= 7; ++field) geometry_number(details, field, "hole distance");
  box_gap(details);
  for (long i = 0; i < webs.count(); ++i) {
    sds_name web;
    if (!webs.at(i, web)) continue;
    const std::string record = member_record(web);
    const std::string state = member_state(web, record);
    if (state == "S" || state == "D") web_depth(web, record);
  }
  for (long i = 0; i < webs.count(); ++i) {
    sds_name web;
    if (!webs.at(i, web)) continue;
    const std::string record = member_record(web);
    const std::string state = member_state(web, record);
    if (state == "S" || state == "D") {
      truss_erase::erase_circles_inside(web);
      reset_web(web, record);
    } else if (state == "B") {
      truss_erase::erase_entity(web);
    }
  }
  sds_prompt("\nResetting of Web Holes Complete...");
  webs.release();
  chords.release();
}

int truss_hole::select_webs_and_chords() {
  sds_prompt("\nSelect Webs to Reset Holes or Return for Global Selection...");
  int status = cancel_fails(webs.select(nullptr, "LWPOLYLINE", "truss wchord"));
  if (status != RTNORM && status != RTCAN)
    status = webs.select("W", "LWPOLYLINE", "truss wchord", details.lower_left, details.upper_right);
  chords.select("C", "LWPOLYLINE", "truss bchord,truss tchord,truss hchord,truss rchord", details.lower_left,
                details.upper_right);
  web_count = static_cast<int>(webs.count());
  chord_count = static_cast<int>(chords.count());
  if (status != RTNORM) sds_prompt("\nSorry...No web members found...");
  return status;
}

void truss_hole::reset_web(const sds_name web, std::string record) {
  sds_point p, q, s[4];
  get_member_end_points(web, p, q);
  p[2] = q[2] = 0;
  square_web(web, p, q, record, s);
  if (member_state(web, record) == "D") rebox_web(web, s, record);
  const struct {
    const char* app;
    int field;
    double direction;
  } kinds[] = {{"truss bchord", 4, kQuarter},
               {"truss tchord", 5, 3 * kQuarter},
               {"truss hchord", 6, 3 * kQuarter},
               {"truss rchord", 7, 3 * kQuarter}};
  for (long i = 0; i < chords.count(); ++i) {
    sds_name chord;
    sds_point c1, c2, c3, c4, hit;
    if (!chords.at(i, chord) || get_entity_corners(chord, c1, c2, c3, c4) != RTNORM) continue;
    if (sds_inters(p, q, c1, c3, 1, hit) != RTNORM && sds_inters(p, q, c2, c4, 1, hit) != RTNORM) continue;
    const std::string state = member_state(chord, member_record(chord));
    if (state != "S" && state != "D") continue;
    const std::string kind = truss_details::member_layer(chord);
    for (const auto& k : kinds)
      if (kind == k.app) place_hole(k.field, k.direction, chord, p, q);
  }
}

void truss_hole::square_web(const sds_name web, const sds_point p, const sds_point q, const std::string& record,
                            sds_point (&s)[4]) {
  const double w = web_depth(web, record) * 0.5 * details.unit_factor, a = sds_angle(p, q);
  moved(p, a - kQuarter, w, s[0]);
  moved(p, a + kQuarter, w, s[1]);
  moved(q, a + kQuarter, w, s[2]);
  moved(q, a - kQuarter, w, s[3]);
  sds_resbuf* list = sds_entget(web);
  int n = 0;
  for (sds_resbuf* rb = list; rb && n < 4; rb = rb->rbnext)
    if (rb->restype == 10) copy_point(s[n++], rb->resval.rpoint);
  sds_entmod(list);
  sds_relrb(list);
}

void truss_hole::rebox_web(const sds_name web, sds_point (&s)[4], const std::string& record) {
  const double g = box_gap(details);
  if (g > 0) {
    const double along = sds_angle(s[0], s[3]), back = sds_angle(s[3], s[0]);
    moved(s[0], along, g, s[0]);
    moved(s[1], along, g, s[1]);
    moved(s[2], back, g, s[2]);
    moved(s[3], back, g, s[3]);
  }
  std::string box = record;
  set_record_field(box, "B", 17);
  if (!details.make_member_polyline_from_points(s, "truss wchord", box, colour_of(web))) return;
  details.hatch_boxed_member();
  if (centre_row_fixings(details)) {
    details.select_fixing(2, 22, 19, "SUB");
    sds_point a, b;
    middle(s[0], s[1], a);
    middle(s[2], s[3], b);
    details.draw_fixings(a, b);
  } else {
    details.select_fixing(1, 22, 19, "SUB");
    details.draw_fixings(s[0], s[3]);
    details.draw_fixings(s[1], s[2]);
  }
}

void truss_hole::place_hole(int field, double direction, const sds_name chord, const sds_point p, const sds_point q) {
  sds_point c1, c2, c3, c4, a, b, hit;
  if (get_entity_corners(chord, c1, c2, c3, c4) != RTNORM) return;
  const double d = geometry_number(details, field, "hole distance") * details.unit_factor;
  const double cosine = std::abs(std::cos(sds_angle(c1, c3)));
  if (cosine < 1e-9) return;
  moved(c1, direction, d / cosine, a);
  moved(c3, direction, d / cosine, b);
  if (sds_inters(a, b, p, q, 0, hit) != RTNORM) return;
  hit[2] = 0;
  details.draw_parts(hit, 15, 19, 21);
}
