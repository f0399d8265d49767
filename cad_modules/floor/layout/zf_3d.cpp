// The 3D floor view.
#include "zf_3d.h"

#include <array>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"
#include "floor/library/record_fields.h"
#include "floor/members/member_helpers.h"

namespace {

void move_away(sds_point p, const sds_point from, double by) {
  sds_point q = {p[0], p[1], p[2]};
  sds_polar(q, sds_angle(from, q), by, p);
}

std::string without_brackets(std::string text) {
  std::erase(text, '(');
  std::erase(text, ')');
  return text;
}

bool selection_of(const char* app, sds_name out) {
  resbuf_owner filter(sds_buildlist(-3, 1001, app, 0), sds_relrb);
  if (sds_ssget("X", nullptr, nullptr, filter.get(), out) != RTNORM) return false;
  long n = 0;
  if (sds_sslength(out, &n) == RTNORM && n > 0) return true;
  sds_ssfree(out);
  return false;
}

}  // namespace

void zf_3d::run_j3d() {
  zf_3d view;
  view.run();
  sds_redraw(nullptr, 1);
}

void zf_3d::run() {
  get_drawing_units(unit, lunits, luprec);
  sds_name found;
  if (selection_of("3d_floor", found)) {
    erase_selection(found);
    sds_ssfree(found);
    sds_prompt("\nRemoved Previous 3D Floor...\n");
    return;
  }
  sds_name members;
  if (!selection_of("zf_member", members)) {
    sds_prompt("\nNo floor members in the drawing: no 3D floor was made...\n");
    fail_command();
    return;
  }
  zt_ref().assign_reference_views(members, points_);
  long n = 0;
  sds_sslength(members, &n);
  for (long i = 0; i < n; ++i) {
    sds_name member;
    if (sds_ssname(members, i, member) == RTNORM) build(member, static_cast<std::size_t>(i));
  }
  sds_ssfree(members);
}

void zf_3d::build(const sds_name member, std::size_t index) {
  sds_point point = {0, 0, 0}, mapped = {0, 0, 0};
  if (index < points_.size()) points_.get(index, point, mapped);
  // The member's record and level are read whole: a damaged depth, width or level is refused
  // naming the member, never built at its leading digits or 0.
  const std::string entity = describe_entity(member, "the floor member");
  kept_record record = read_kept_record(member, "zf_member", entity, record_need::optional);
  if (!record.present) return;
  record.text = without_brackets(record.text);
  const double level = read_kept_number(member, "zf_rl", entity, record_need::optional);
  const double depth = record.number(member_field::height, "height", kNotNegative) * unit;
  const double width = record.number(member_field::actual_width, "actual width", kNotNegative) * unit;
  sds_point c[4];
  if (get_entity_corners(member, c[0], c[1], c[2], c[3]) != RTNORM) return;
  for (sds_point& p : c) {
    p[0] += mapped[0] - point[0];
    p[1] += mapped[1] - point[1];
  }
  const mesh m =
      member_mesh(upper(record.field(member_field::kind, "kind")), c[0], c[1], c[2], c[3], width, depth, level * unit);
  if (!m.vertices.empty()) make_mesh(m);
}

zf_3d::mesh zf_3d::member_mesh(const std::string& category, sds_point c10, sds_point c11, sds_point c12, sds_point c13,
                               double width, double depth, double top) const {
  // The true width: a member drawn as a line is widened about it; any other keeps its 10-12 edge.
  if (sds_distance(c10, c11) < 1.9 * unit) {
    const double by = (width - unit) / 2;
    const sds_point o10 = {c10[0], c10[1], 0}, o11 = {c11[0], c11[1], 0}, o12 = {c12[0], c12[1], 0},
                    o13 = {c13[0], c13[1], 0};
    move_away(c10, o11, by);
    move_away(c11, o10, by);
    move_away(c12, o13, by);
    move_away(c13, o12, by);
  } else {
    const double across = sds_angle(c10, c11);
    sds_polar(c10, across, width, c11);
    sds_polar(c12, across, width, c13);
  }
  const double bottom = top - depth, lip = 15 * unit;
  sds_point m1, m2;
  mid_point(c10, c11, m1);
  mid_point(c12, c13, m2);
  auto at = [](const sds_point p, double z) { return std::array<double, 3>{p[0], p[1], z}; };
  mesh m;
  if (category == "WEBBED JOIST" || category == "WBEAM" || category == "SHS" || category == "RHS" ||
      category == "BOXSPAN" || category == "CHANNEL" || category == "OPEN CEE") {
    m.vertices = {at(c11, top), at(c10, top), at(c10, bottom), at(c11, bottom),
                  at(c13, top), at(c12, top), at(c12, bottom), at(c13, bottom)};
    m.faces = {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}};
    // A tube is closed on its c11-c13 side too; a channel is open there.
    if (category != "CHANNEL" && category != "OPEN CEE") m.faces.push_back({1, 4, 8, 5});
  } else if (category == "PURLIN" || category == "LIPPED CEE") {
    m.vertices = {at(c11, top - lip), at(c11, top),          at(c10, top),       at(c10, bottom),
                  at(c11, bottom),    at(c11, bottom + lip), at(c13, top - lip), at(c13, top),
                  at(c12, top),       at(c12, bottom),       at(c13, bottom),    at(c13, bottom + lip)};
    m.faces = {{1, 2, 8, 7}, {5, 6, 12, 11}, {2, 3, 9, 8}, {3, 4, 10, 9}, {4, 5, 11, 10}};
  } else if (category == "UBEAM" || category == "UCOLUMN") {
    m.vertices = {at(c10, top), at(m1, top), at(c11, top), at(c10, bottom), at(m1, bottom), at(c11, bottom),
                  at(c12, top), at(m2, top), at(c13, top), at(c12, bottom), at(m2, bottom), at(c13, bottom)};
    m.faces = {{1, 3, 9, 7}, {4, 6, 12, 10}, {2, 5, 11, 8}};
  } else if (category == "ANGLE") {
    m.vertices = {at(c10, top), at(c11, top), at(c12, top), at(c13, top), at(c10, bottom), at(c12, bottom)};
    m.faces = {{1, 3, 6, 5}, {1, 3, 4, 2}};
  }
  return m;
}

bool zf_3d::make_mesh(const mesh& m) const {
  sds_resbuf* args = sds_buildlist(RTSTR, "pface", 0);
  sds_resbuf* tail = args;
  auto add = [&](sds_resbuf* rb) {
    tail->rbnext = rb;
    while (tail->rbnext) tail = tail->rbnext;
  };
  for (const auto& v : m.vertices) {
    const sds_point p = {v[0], v[1], v[2]};
    add(sds_buildlist(RT3DPOINT, p, 0));
  }
  add(sds_buildlist(RTSTR, "", 0));
  for (const std::vector<int>& face : m.faces) {
    for (int k : face) add(sds_buildlist(RTSHORT, k, 0));
    add(sds_buildlist(RTSTR, "", 0));
  }
  add(sds_buildlist(RTSTR, "", 0));
  sds_name before = {0, 0}, after = {0, 0};
  sds_entlast(before);
  const int rc = sds_cmd(args);
  sds_relrb(args);
  if (rc != RTNORM || sds_entlast(after) != RTNORM || (after[0] == before[0] && after[1] == before[1])) return false;
  set_last_entity_properties("3d_floor", "continuous", 54);
  set_xdata_on_last_entity("3d_floor", "1");
  return true;
}
