// The studs of a detailed wall panel from the stud entities placed in the wall, and the special
// noggin rows that the special noggin blocks ask for.
#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/text/text_functions.h"
#include "framing/panel_detailing/zf_panel_create.h"

namespace {

bool stud_record_of(const sds_name ent, std::string& record) {
  record.clear();
  return get_xdata_text(ent, record, 1000, "panel stud") || get_xdata_text(ent, record, 1000, "panel array");
}

}  // namespace

void zf_panel_create::add_studs() {
  stud_positions.clear();
  const std::string load_kind = get_record_field(load_record, 1);
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    std::string record;
    if (sds_ssname(selection, i, ent) != RTNORM || !stud_record_of(ent, record)) continue;
    sds_point points[4];
    int n = 0;
    get_entity_points(ent, points, 4, n);
    if (n < 2) continue;
    sds_point middle = {(points[0][0] + points[1][0]) / 2, (points[0][1] + points[1][1]) / 2, 0};
    if (contains_point(middle) != 1) continue;
    // The span runs along the wall from the first point to the second. A stud drawn in plan as
    // its C outline starts with a lip end and the flange end beside it, both at one place along
    // the wall: its span then runs from the web corner that follows to the flange end. Taken from
    // the first two points alone such a stud would have no width and would lose which way it
    // opens, so a jamb opening away from the panel's start would stand one stud width outside its
    // place and the short stud at the opening's face would double the jamb on the other side.
    const sds_point* from = &points[0];
    const sds_point* to = &points[1];
    double x1 = distance_along_frame(frame_outline, *from, u);
    double x2 = distance_along_frame(frame_outline, *to, u);
    if (n >= 3 && std::abs(x1 - x2) < 1e-3) {
      from = &points[2];
      x1 = distance_along_frame(frame_outline, *from, u);
    }
    end_stud_span(record, *from, *to, x1, x2);
    x1 = clamp_stud_position(x1);
    x2 = clamp_stud_position(x2);
    studs.add(x1, x2, record);
    stud_positions.add_labelled(record, x1, x2);
    double top = 0;
    if (is_outside_openings((x1 + x2) / 2) != 5100 || member_top_under_plate("", top, x1, x2) != 5100) continue;
    const std::string material = get_record_field(record, 13) + record + " " + load_kind;
    members.add_member_directed(material, x1 <= x2 ? 1 : -1, x1, top, material_field(kBottomPlate, 3));
    dimension_texts.add_member_coords(x1, -200, 90, 270, "r", x1);
  }
}

void zf_panel_create::end_stud_span(const std::string& record, const sds_point p, const sds_point q, double& x1,
                                    double& x2) const {
  const std::string code = get_record_field(record, 10);
  if (code != "LE" && code != "OE") return;
  x1 = distance_along_frame(frame_outline, p, u);
  x2 = distance_along_frame(frame_outline, q, u);
}

void zf_panel_create::add_special_noggins() {
  const double w = material_field(kStud, 2);
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    std::string snx;
    if (sds_ssname(selection, i, ent) != RTNORM || !get_xdata_text(ent, snx, 1000, "panel snx")) continue;
    sds_point insertion = {0, 0, 0};
    double rotation = 0;
    get_entity_point(ent, insertion, 10);
    get_entity_real(ent, rotation, 50);
    std::string side;
    // The side test answers drawing units; the studs stand at millimetres along the base.
    const double along = side_distance(frame_outline, insertion, rotation, u, side) / u;
    if (!(along > 0)) continue;
    double a = 0, b = 0;
    std::string left_face, right_face;
    if (find_stud_left_of(a, left_face, along - w) != 5100 || find_stud_right_of(b, right_face, along + w) != 5100)
      continue;
    const bool rows_style = noggin_field(3) == "1";
    auto set_back = [&](const std::string& face) {
      return face == "F" && !rows_style ? material_field(kSolidNoggin, 3) : material_field(kStud, 3);
    };
    add_special_noggin_rows(snx, side, a - set_back(left_face), b + set_back(right_face));
  }
}

std::string zf_panel_create::orient_special_noggin_material(std::string material, const std::string& snx) {
  if (get_record_field(snx, 3) != "S") return material;
  const std::string first = get_record_field(material, 1), second = get_record_field(material, 2);
  set_record_field(material, second, 1);
  set_record_field(material, first, 2);
  return material;
}

void zf_panel_create::add_special_noggin_rows(const std::string& snx, const std::string& side, double start,
                                              double end) {
  const std::string material = orient_special_noggin_material(material_text(kSolidNoggin), snx);
  const bool strong = get_record_field(snx, 3) == "S";
  const double lowest = material_field(kBottomPlate, 2) + material_field(kSolidNoggin, 2);
  const std::string heights = get_record_field(snx, 5);
  for (int k = 0;; ++k) {
    const std::string field = get_record_field(heights, k);
    const double h = text_to_real(field);
    if (field.empty() || !(h > 0)) break;
    if (h < lowest) continue;
    const double middle = (start + end) / 2;
    members.add_member(start, h, end, h, material, "X");
    add_noggin_mark(middle, h);
    if (strong)
      notes.push_back(format_real(middle, 2, 0) + " " +
                      format_real(h - text_to_real(get_record_field(material, 2)) / 2, 2, 0) + " M 0 \"" + side + "\"");
  }
}
