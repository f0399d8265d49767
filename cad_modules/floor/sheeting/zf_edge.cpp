// The floor edge formers.
#include "zf_edge.h"

#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/record_fields.h"
#include "floor/library/sheet_records.h"
#include "floor/takeoff/sheet_drawing.h"

namespace {

// A length of the edge former record, read whole (refused naming the record and the field).
double real_field(const std::string& record, int field) {
  return floor_record(record, "the floor edge former").number(field, "length");
}

}  // namespace

void zf_edge::load() {
  get_drawing_units(unit, lunits, luprec);
  record = get_floor_edge_settings();
  const kept_record edge = floor_record(record, "the floor edge former");
  name = edge.field(edge_field::name, "name");
  // The name carries the height; only the name's own field changes, whatever else reads the same.
  set_record_field(record, name + " " + edge.field(edge_field::height, "height") + "h", edge_field::name);
  max_length = real_field(record, edge_field::max_length) * unit;
  lapping = real_field(record, edge_field::lapping) * unit;
  increase = real_field(record, edge_field::increase) * unit;
  text_height = 0;
  get_sysvar_real("dimtxt", text_height);
}

void zf_edge::run(const sds_name boundaries, sds_name replaced) {
  replaced[0] = replaced[1] = 0;
  load();
  if (upper(name) == "NONE") return;
  if (!(max_length > 0)) {
    sds_prompt("\nThe edge former's maximum length must be more than 0: no edge formers were laid...\n");
    return;
  }
  explode_polylines_to_lines(boundaries, replaced);
  long n = 0;
  if ((replaced[0] || replaced[1]) && sds_sslength(replaced, &n) != RTNORM) n = 0;
  for (long i = 0; i < n; ++i) {
    sds_name line;
    sds_point a, b;
    if (sds_ssname(replaced, i, line) != RTNORM) continue;
    get_member_end_points(line, a, b);
    draw_line(a, b);
  }
}

int zf_edge::draw_line(const sds_point a, const sds_point b) {
  const double length = sds_distance(a, b);
  const double pieces = std::ceil((length - increase) / max_length - 1e-9);
  if (!(pieces >= 1)) return 0;
  const double piece = length / pieces;
  double order = piece + increase + (pieces > 1 ? lapping : 0);
  round_up_to_multiple(order - 1e-9, 50 * unit, order);
  const double angle = sds_angle(a, b);
  sds_point from = {a[0], a[1], a[2]};
  for (int i = 0; i < static_cast<int>(pieces); ++i) {
    sds_point to;
    sds_polar(from, angle, piece, to);
    if (sds_command(RTSTR, "line", RTPOINT, from, RTPOINT, to, RTSTR, "", 0) == RTNORM) {
      set_last_entity_properties("Floor_edge", "continuous", 51);
      set_xdata_on_last_entity("Floor_edge", record);
      sds_name last;
      if (sds_entlast(last) == RTNORM) set_xdata_real(last, "Edge_length", order);
    }
    from[0] = to[0], from[1] = to[1], from[2] = to[2];
  }
  label_line(a, b, "EF-" + format_real(pieces, 2, 0) + "/" + format_real(order, 2, 0));
  return static_cast<int>(pieces);
}

void zf_edge::label_line(const sds_point a, const sds_point b, const std::string& text) {
  sds_point middle, at;
  mid_point(a, b, middle);
  sds_polar(middle, sds_angle(a, b) + std::numbers::pi / 2, text_height, at);
  if (!draw_text("m", at, text_height, format_real(readable_angle_between(a, b), 2, 6), text)) return;
  set_xdata_on_last_entity("zf_edge_label", text);
  set_last_entity_properties("zf_label", "Continuous", 91);
}
