#include "truss_box.h"

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/truss_erase.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/editing/zt_onpage_list.h"

using namespace truss_edit;

namespace {

void changed() {
  mark_engineering_failed();
  zt_onpage_list::run_tus();
}

}  // namespace

void truss_box::pick_point() {
  if (details.read_selected_truss() != RTNORM) return;
  box_gap(details);  // read before any member is boxed
  set_osmode(0);
  sds_initget(128, "P");
  const int picked = sds_getpoint(nullptr, "\nSelect Member to Box or 'P' for Partial Boxing...", first_point);
  if (picked == RTNORM)
    box_member_at_point();
  else if (picked == RTKWORD)
    box_part_of_member();
}

void truss_box::box_member_at_point() {
  if (find_member_at_point() != RTNORM) return;
  if (unbox_selected() == RTNORM) box_member();
  changed();
}

void truss_box::box_part_of_member() {
  if (sds_getpoint(nullptr, "\nSelect Starting Point for Box...", first_point) != RTNORM) return;
  if (find_member_at_point() != RTNORM) return;
  if (unbox_selected() != RTNORM) {
    changed();
    return;
  }
  if (sds_getpoint(first_point, "\nSelect Ending Point for Box...", second_point) != RTNORM) return;
  box_between_points();
  changed();
}

void truss_box::box_given_member(const sds_name given) {
  if (details.read_selected_truss() != RTNORM) return;
  member[0] = given[0];
  member[1] = given[1];
  member_record = truss_edit::member_record(member);
  box_member();
}

int truss_box::find_member_at_point() {
  const double d = 50 * details.unit_factor;
  sds_point square[4];
  const double angles[] = {45, 225, 315, 135};
  for (int k = 0; k < 4; ++k) moved(first_point, radians(angles[k]), d, square[k]);
  sds_resbuf* polygon =
      sds_buildlist(RTPOINT, square[0], RTPOINT, square[1], RTPOINT, square[2], RTPOINT, square[3], 0);
  const int found = selection.select("CP", "LWPOLYLINE", "truss *chord", polygon);
  sds_relrb(polygon);
  if (found != RTNORM || !selection.at(0, member)) return RTCAN;
  member_record = truss_edit::member_record(member);
  return RTNORM;
}

int truss_box::unbox_selected() {
  int result = RTNORM;
  for (long i = 0; i < selection.count(); ++i) {
    sds_name ent;
    if (!selection.at(i, ent)) continue;
    std::string record = truss_edit::member_record(ent);
    const std::string state = member_state(ent, record);
    if (state == "B" || state == "P") {
      sds_point o[4];
      if (outline_of(ent, o)) erase_fixings_crossing(o, "BOX");
      truss_erase::erase_entity(ent);
      result = RTCAN;
    } else {
      set_record_field(record, "S", 17);
      store_member_record(ent, record);
    }
  }
  return result;
}

void truss_box::draw_box(const sds_point (&c)[4], const std::string& kind) {
  std::string record = member_record;
  set_record_field(record, kind, 17);
  if (!details.make_member_polyline(c[0], c[1], c[2], c[3], truss_details::member_layer(member), record,
                                    colour_of(member)))
    return;
  details.hatch_boxed_member();
  const bool centre_row = centre_row_fixings(details);
  details.select_fixing(centre_row ? 2 : 1, 22, 21, "BOX");
  if (centre_row) {
    sds_point a, b;
    middle(c[0], c[1], a);
    middle(c[2], c[3], b);
    details.draw_fixings(a, b);
  } else {
    details.draw_fixings(c[0], c[2]);
    details.draw_fixings(c[1], c[3]);
  }
}

void truss_box::box_member() {
  sds_point c[4];
  if (get_entity_corners(member, c[0], c[1], c[2], c[3]) != RTNORM) return;
  const double g = box_gap(details);
  if (truss_details::member_layer(member) == "truss wchord" && g > 0) {
    const double along = sds_angle(c[0], c[2]), back = sds_angle(c[2], c[0]);
    moved(c[0], along, g, c[0]);
    moved(c[1], along, g, c[1]);
    moved(c[2], back, g, c[2]);
    moved(c[3], back, g, c[3]);
  }
  set_record_field(member_record, "D", 17);
  store_member_record(member, member_record);
  draw_box(c, "B");
}

void truss_box::box_between_points() {
  sds_point m[4], c[4];
  if (get_entity_corners(member, m[0], m[1], m[2], m[3]) != RTNORM) return;
  perpendicular_foot(first_point, m[0], m[2], c[0]);
  perpendicular_foot(first_point, m[1], m[3], c[1]);
  perpendicular_foot(second_point, m[0], m[2], c[2]);
  perpendicular_foot(second_point, m[1], m[3], c[3]);
  member_record = truss_edit::member_record(member);
  draw_box(c, "P");
}
