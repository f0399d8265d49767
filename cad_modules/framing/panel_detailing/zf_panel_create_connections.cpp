// The connection points of a detailed wall panel: where a stud, strut brace or web crosses a
// plate, head, sill or noggin, a point with the component record of the member's connection text,
// its count set from the text; welded connections get none.
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "detail_helpers.h"
#include "framing/panel_detailing/zf_panel_create.h"

namespace {

// A member line moved square to itself (its angle + 90 degrees) by a distance.
void offset_line(const sds_point a, const sds_point b, double distance, sds_point out_a, sds_point out_b) {
  const double across = sds_angle(a, b) + kQuarterTurn;
  sds_polar(a, across, distance, out_a);
  sds_polar(b, across, distance, out_b);
}

}  // namespace

void zf_panel_create::add_plate_connections(labelled_point_list& points) {
  for (std::size_t i = 0; i < members.count(); ++i) {
    sds_point a, b, la, lb;
    std::string material;
    members.get_member(i, a, b, material);
    const std::string kind = kept(material, "member material").field(0, "member kind");
    if (kind != "B_PLATE" && kind != "T_PLATE") continue;
    offset_line(a, b, material_number(material, 4), la, lb);
    add_connections_along(points, la, lb);
  }
}

void zf_panel_create::add_member_connections(labelled_point_list& points) {
  const bool noggins_connect = noggin_field(3) != "3";
  for (std::size_t i = 0; i < members.count(); ++i) {
    sds_point a, b, la, lb;
    std::string material;
    members.get_member(i, a, b, material);
    const std::string kind = kept(material, "member material").field(0, "member kind");
    if (kind != "B_PLATE" && kind != "T_PLATE" && kind != "HEAD" && kind != "SILL" && kind != "S_NOGGIN" &&
        !(kind == "N_NOGGIN" && noggins_connect))
      continue;
    offset_line(a, b, material_number(material, 4), la, lb);
    add_connections_along(points, la, lb);
  }
}

void zf_panel_create::add_connections_along(labelled_point_list& points, const sds_point from, const sds_point to) {
  for (std::size_t j = 0; j < members.count(); ++j) {
    sds_point a, b, ca, cb, hit;
    std::string material;
    members.get_member(j, a, b, material);
    const std::string kind = kept(material, "member material").field(0, "member kind");
    if (!is_stud_kind(kind) && kind != "SBRACE" && kind != "WEB") continue;
    const std::string connection = kept(material, "member material").field(14, "connection");
    if (connection.size() < 3 || connection.compare(0, 4, "Weld") == 0) continue;
    std::string component = lookup_component(connection);
    if (component.size() < 3) continue;
    offset_line(a, b, material_number(material, 2) / 2, ca, cb);
    if (sds_inters(ca, cb, from, to, 1, hit) != RTNORM) continue;
    const double count = fixing_count(connection, system_file_name());
    set_record_field(component, format_real(count < 1 ? 1 : std::floor(count), 2, 0), 5);
    points.add_point(hit[0], hit[1], component);
  }
}
