// The operation items of the Wendo machine file: crossings of marker lines and of other members,
// dimples, service holes, swaged overlaps, stud crossings with their letters, plate holes, lip
// cuts and cut-outs, each a code and a position along the member being written.
#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "zf_wendo.h"

using namespace machine_output;

namespace {

// Signed position of x along the line from `from` in the direction away from `behind`.
double along(const sds_point from, const sds_point toward, const sds_point x) {
  return edge_coordinate(from, toward, x);
}

std::pair<long, long> key_of(const sds_name e) { return {e[0], e[1]}; }

}  // namespace

void zf_wendo::collect_crossings(const sds_name, const char* app, const char* prefix) {
  const bool services = std::string(app) == "detail service";
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point a, b, at;
    if (!has_xdata(other, app) || get_member_end_points(other, a, b) != RTNORM) continue;
    if (services && services_written_.count(key_of(other))) continue;  // written once, by the crossing check
    if (segments_cross(a, b, member_c1, member_c3, at))
      operations.push_back(prefix + one_decimal(sds_distance(member_c1, at)));
  }
}

void zf_wendo::nine_crossings(const sds_name member) {
  static const char* const kGroups[][2] = {
      {"detail service", "SH-"}, {"detail hhole", "A-"},   {"detail thole", "T-"},
      {"detail noggin", "CO-"},  {"detail swage", "SW-"},  {"detail lip", "CL-"},
      {"detail mitre", "MT-"},   {"detail lnotch", "CX-"}, {"detail rnotch", "CY-"},
  };
  for (const auto& g : kGroups) collect_crossings(member, g[0], g[1]);
}

int zf_wendo::plate_dimples(const sds_name member) {
  int result = RTCAN;
  sds_point a, b, c1, c2, c3, c4;
  if (get_member_end_points(member, a, b) != RTNORM || get_entity_corners(member, c1, c2, c3, c4) != RTNORM)
    return result;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    std::string record;
    member_corners e;
    if (same_entity(other, member) || !read_material(other, record) || !starts_with(field_of(record, 5), "CNCP") ||
        !e.read(other))
      continue;
    sds_point m1, m3, at;
    const double angle = sds_angle(e.c3, e.c4);
    // The system's inset into the plate, its centre line where the system sets none (its edge
    // would lie along the studs' ends, where no dimple can go).
    const double inset = plate_offset != 0 ? plate_offset : sds_distance(e.c3, e.c4) / 2;
    sds_polar(e.c1, angle, inset, m1);
    sds_polar(e.c3, angle, inset, m3);
    if (!segments_cross(a, b, m1, m3, at)) continue;
    const std::string kind = field_of(record, 0);
    if (kind == "S_NOGGIN" || kind == "HEAD" || kind == "SILL" || kind == "KBRACE") result = RTNORM;
    std::string prefix = "D-";
    sds_point p, q, cut;
    if (get_member_end_points(other, p, q) == RTNORM && segments_cross(p, q, c1, c3, cut))
      prefix = field_of(material, 0) == "KBRACE" ? "D-" : "N-";
    operations.push_back(prefix + one_decimal(sds_distance(a, at)));
  }
  return result;
}

int zf_wendo::stud_dimples(const sds_name member) {
  int result = RTCAN;
  sds_point a, b;
  if (get_member_end_points(member, a, b) != RTNORM) return result;
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    sds_point p, q, at;
    if (!starts_with(field_of(record, 5), "CNCS") || get_member_end_points(other, p, q) != RTNORM ||
        !segments_cross(p, q, a, b, at))
      return;
    if (field_of(record, 0) == "KBRACE") result = RTNORM;
    operations.push_back("D-" + one_decimal(sds_distance(a, at)));
  });
  return result;
}

int zf_wendo::service_holes_across(const sds_name member) {
  int result = RTCAN;
  member_corners m;
  if (!m.read(member)) return result;
  const double side = sds_distance(m.c1, m.c3);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point a, b, at;
    if (same_entity(other, member) || !has_xdata(other, "detail service") ||
        get_member_end_points(other, a, b) != RTNORM || !segments_cross(m.c1, m.c3, a, b, at))
      continue;
    const double d = sds_distance(m.c1, at);
    if (!(d > 100 && d < side - 100)) continue;
    // The hole is where the service line crosses; the crossing group then leaves this line out.
    operations.push_back("SH-" + one_decimal(d));
    services_written_.insert(key_of(other));
    result = RTNORM;
  }
  return result;
}

void zf_wendo::service_holes_at_heights(const sds_name member) {
  member_corners m;
  if (!m.read(member)) return;
  const double side = sds_distance(m.c1, m.c3);
  for (const double h : service_heights()) {
    sds_point a, b, at;
    sds_polar(plate_start, degrees_to_radians(90), h, a);
    sds_polar(plate_end, degrees_to_radians(90), h, b);
    if (!segments_cross(a, b, m.c1, m.c3, at)) continue;
    const double d = sds_distance(m.c1, at);
    if (d > 100 && d < side - 100) operations.push_back("SH-" + one_decimal(d));
  }
}

void zf_wendo::swage_overlaps(const sds_name member) {
  const bool own_brace = starts_with(material, "KBRACE");
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    std::string record;
    member_corners e;
    if (same_entity(other, member) || !read_material(other, record) || !e.read(other)) continue;
    // A material written without its section has no profile edge.
    const std::string tool = field_of(record, 5), edge = trailing_field_of(record, 10);
    const bool brace = starts_with(record, "KBRACE");
    const bool qualifies = (starts_with(tool, "CNCP") && edge == "LE") ||
                           (starts_with(tool, "CNCS") && brace && !own_brace && edge == "LC") ||
                           (starts_with(tool, "CNCS") && brace && own_brace && edge == "LC" &&
                            std::min(e.c1[0], e.c3[0]) > std::min(member_c1[0], member_c3[0]));
    sds_point at;
    if (!qualifies || !(segments_cross(e.c1, e.c3, member_start_mid, member_end_mid, at) ||
                        segments_cross(e.c2, e.c4, member_start_mid, member_end_mid, at)))
      continue;
    sds_point p[4];
    if (!lines_cross(member_c1, member_c3, e.c1, e.c3, p[0]) || !lines_cross(member_c1, member_c3, e.c2, e.c4, p[1]) ||
        !lines_cross(member_c2, member_c4, e.c1, e.c3, p[2]) || !lines_cross(member_c2, member_c4, e.c2, e.c4, p[3]))
      continue;
    const double d[4] = {along(member_c1, member_c3, p[0]), along(member_c1, member_c3, p[1]),
                         along(member_c2, member_c4, p[2]), along(member_c2, member_c4, p[3])};
    const double start = std::max(0.0, *std::min_element(d, d + 4));
    const double end = std::min(member_length, *std::max_element(d, d + 4));
    operations.push_back(format_real(end - start, 2, 0) + "SW-" + one_decimal(start));
  }
}

void zf_wendo::end_holes() {
  const std::string kind = field_of(material, 0);
  if (!starts_with(frame_code, "C") || frame_letter != "L" || !(kind == "JSTUD" || kind == "ESTUD" || kind == "TSTUD"))
    return;
  operations.push_back("A-" + format_integer(38, 2, 1));
  operations.push_back("A-" + one_decimal(member_length - 38.0));
}

void zf_wendo::stud_crossings(const sds_name member, char hole_mode) {
  member_corners m;
  if (!m.read(member)) return;
  sds_point l1, l2;
  sds_polar(member_c1, sds_angle(member_c1, member_c2), plate_offset, l1);
  sds_polar(member_c3, sds_angle(member_c3, member_c4), plate_offset, l2);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    std::string record;
    sds_point a, b, at;
    if (same_entity(other, member) || !read_material(other, record) || !starts_with(field_of(record, 5), "CNCS"))
      continue;
    if (get_member_end_points(other, a, b) != RTNORM || !segments_cross(a, b, l1, l2, at)) continue;
    sds_point p10, p11;
    std::string letter = "F-";
    if (get_entity_point(other, p10, 10) == RTNORM && get_entity_point(other, p11, 11) == RTNORM && p10[0] > p11[0])
      letter = "R-";
    std::string tag;
    if (read_detail_record(other, "zf_cnc_marker", tag) && tag != "0") letter = tag + letter;
    const std::string kind = field_of(record, 0);
    if (kind == "USTUD") letter = "H-";
    if (kind == "LSTUD") letter = "S-";
    if (kind == "JSTUD") letter = "J-";
    const bool jamb = letter == "J-";
    if (box_found(a)) letter = "B-";
    member_corners e;
    sds_point cut;
    const bool corners = e.read(other);
    if (corners && (segments_cross(e.c1, e.c3, m.c1, m.c3, cut) || segments_cross(e.c2, e.c4, m.c1, m.c3, cut)))
      letter = "O-";
    if (starts_with(record, "KBRACE")) letter = "K-";
    operations.push_back(letter + one_decimal(sds_distance(l1, at)));
    if (!jamb || hole_mode != 'J' || !corners) continue;
    sds_point q;
    sds_polar(at, sds_angle(e.c1, e.c2), 150, q);
    const double d = sds_distance(l1, q);
    if (d > 50 && d < member_length - 50) jamb_holes_.push_back(d);
  }
}

void zf_wendo::jamb_service_holes(const sds_name member) {
  add_jamb_services_left_out(*this, member, jamb_holes_, true);
  for (double d : jamb_holes_) operations.push_back("SH-" + one_decimal(d));
  jamb_holes_.clear();
}

void zf_wendo::refuse_doorway_notches(const sds_name member, int number) {
  // The file's codes are stud places, service holes, hole marks and the marker lines' cuts: a
  // notch for the framer to cut a doorway out has none, so a plate the system notches is refused,
  // not sent without them.
  std::vector<double> notches;
  if (refused()) return;
  doorway_notches(*this, member, notches);
  if (notches.empty()) return;
  const std::string at = one_decimal(notches.front());
  refusal = "Frame " + frame_letter + frame_name + ", member BPL " + format_integer(number, 2, 0) + " (bottom plate, " +
            field_of(material, 5) + "): " +
            (notches.size() == 1
                 ? "its doorway notch at " + at + " has"
                 : "its " + std::to_string(notches.size()) + " doorway notches (the first at " + at + ") have") +
            " no operation code in the Wendo file; to write the frames without them, put 0 in field 18 of the "
            "system's BUILD_SETTINGS line";
}

void zf_wendo::plate_holes(const sds_name member, const char* prefix, const char* app, bool switched) {
  if (switched && !hold_downs_wanted(*this)) return;
  member_corners m;
  if (!m.read(member)) return;
  const double side = sds_distance(m.c1, m.c3);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point p, u, d, at;
    if (!has_xdata(other, app) || get_entity_point(other, p, 11) != RTNORM) continue;
    sds_polar(p, degrees_to_radians(90), 5, u);
    sds_polar(u, degrees_to_radians(270), 10, d);
    if (!segments_cross(m.c1, m.c3, u, d, at)) continue;
    const double dist = sds_distance(m.c1, at);
    if (dist > 25 && dist < side - 25) operations.push_back(prefix + one_decimal(dist));
  }
}

void zf_wendo::c_frame_holes(const char* prefix) {
  if (frame_letter != "L") return;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    std::string record;
    member_corners e;
    if (!read_material(other, record) || !e.read(other)) continue;
    const std::string kind = field_of(record, 0);
    if (!(kind == "JSTUD" || kind == "KBRACE" || kind == "ESTUD" || kind == "TSTUD")) continue;
    sds_point at, p, a, b;
    if (!segments_cross(e.c1, e.c3, member_c2, member_c4, at) || !lines_cross(member_c1, member_c3, e.c1, e.c3, p))
      continue;
    sds_polar(p, sds_angle(e.c1, e.c2), 40, a);
    sds_polar(p, sds_angle(e.c2, e.c1), 40, b);
    const double da = sds_distance(member_c1, a), db = sds_distance(member_c1, b);
    const bool inside = da > 40 && da <= member_length - 40;
    if (inside) operations.push_back(prefix + one_decimal(da));
    if (frame_code == "C4" || (frame_code == "C3" && inside)) operations.push_back(prefix + one_decimal(db));
  }
}

bool zf_wendo::same_kind_right(const std::string& record, const std::string& other, const sds_point e1,
                               const sds_point e3) const {
  if (record.empty()) return true;
  return !(record.substr(0, 6) == other.substr(0, 6) && trailing_field_of(record, 10) == "LC" &&
           trailing_field_of(other, 10) == "LC" && std::min(e1[0], e3[0]) > std::min(member_c1[0], member_c3[0]));
}

void zf_wendo::side_cuts(const sds_name member, const std::string& record, bool lip_side) {
  const double* s1 = lip_side ? member_c2 : member_c1;
  const double* s2 = lip_side ? member_c4 : member_c3;
  sds_point a, b, behind;
  sds_polar(s1, sds_angle(s2, s1), 5, a);
  sds_polar(s2, sds_angle(s1, s2), 5, b);
  sds_polar(s1, sds_angle(s2, s1), 1000, behind);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    std::string er;
    member_corners e;
    if (same_entity(other, member) || !read_material(other, er) || !starts_with(field_of(er, 5), "CNCS") ||
        !e.read(other))
      continue;
    if (!lip_side && !(field_of(er, 0) == "KBRACE" || field_of(record, 0) == "KBRACE" || field_of(er, 0) == "WEB"))
      continue;
    sds_point at, i1, i2;
    if (!same_kind_right(record, er, e.c1, e.c3) ||
        !(segments_cross(e.c1, e.c3, s1, s2, at) || segments_cross(e.c2, e.c4, s1, s2, at)))
      continue;
    const bool first = segments_cross(a, b, e.c1, e.c3, i1) || segments_cross(a, b, e.c1, e.c2, i1) ||
                       segments_cross(a, b, e.c3, e.c4, i1);
    const bool second = segments_cross(a, b, e.c2, e.c4, i2) || segments_cross(a, b, e.c3, e.c4, i2) ||
                        segments_cross(a, b, e.c1, e.c2, i2);
    if (!first || !second) continue;
    const double p = sds_distance(behind, i1) - 1000, q = sds_distance(behind, i2) - 1000;
    const double start = std::max(0.0, std::min(p, q)), end = std::min(member_length, std::max(p, q));
    if (end - start > 9)
      operations.push_back(one_decimal(end - start) + (lip_side ? "CL-" : "CO-") + one_decimal(start));
  }
}
