#include "zf_3d.h"

#include <cmath>
#include <memory>

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/unit_texts.h"
#include "framing/settings/record_fields.h"

namespace {

using command_helpers::copy;

constexpr const char* kLayer = "vd_wall_3d";

// Field n of the entity's record read whole: "24OO" or a record given twice is refused naming the
// entity, the record and the field.
double field(const sds_name ent, const char* app, int n) {
  return read_kept_record(ent, app, describe_entity(ent, std::string("the ") + app))
      .number(n, "field " + std::to_string(n));
}

// A source colour of its own gives the next colour number, at most 256 (by layer).
int face_colour(const sds_name ent) {
  int colour = 256;
  if (get_entity_integer(ent, colour, 62) != RTNORM) return 256;
  return colour + 1 > 256 ? 256 : colour + 1;
}

}  // namespace

void zf_3d::run_p3d() {
  zf_3d model;
  model.run();
}

void zf_3d::run() {
  if (erase_existing()) return;
  if (items_.select("X", "lwpolyline,trace,circle", "panel*") != RTNORM || items_.empty()) return;
  sds_regapp("panel 3d");
  sds_prompt("\nCreating 3D Panels...Please Wait...\n");
  get_drawing_unit_factor(factor_);
  zt_ref views;
  views.assign_reference_views(items_.name(), references_);
  using builder = void (zf_3d::*)(long, const sds_name);
  const std::pair<const char*, builder> passes[] = {{"panel code", &zf_3d::build_wall},
                                                    {"panel ceiling", &zf_3d::build_ceiling},
                                                    {"panel beam", &zf_3d::build_beam},
                                                    {"panel post", &zf_3d::build_post}};
  for (const auto& [app, build] : passes) {
    for (long i = 0; i < items_.count(); ++i) {
      sds_name ent;
      if (!items_.at(i, ent)) continue;
      handle_ = entity_handle(ent);
      colour_ = face_colour(ent);
      read_reference(i);
      if (has_xdata(ent, app))
        (this->*build)(i, ent);
      else if (build == &zf_3d::build_wall && has_xdata(ent, "panel opening"))
        build_opening(i, ent);
    }
  }
  sds_prompt("\nCreating 3D Panels Now Complete...\n");
  items_.release();
}

bool zf_3d::erase_existing() const {
  resbuf_owner filter(sds_buildlist(RTDXF0, "*polyline,circle,trace,3dface", 8, kLayer, 0), sds_relrb);
  owned_selection existing;
  if (existing.select_with("X", filter.get()) != RTNORM || existing.empty()) return false;
  sds_prompt("\nErased Existing 3D Panels...\n");
  for (long i = 0; i < existing.count(); ++i) {
    sds_name ent;
    if (existing.at(i, ent)) sds_entdel(ent);
  }
  sds_redraw(nullptr, 1);
  return true;
}

void zf_3d::read_reference(long index) {
  ref_from_[0] = ref_from_[1] = ref_to_[0] = ref_to_[1] = 0;
  references_.get(static_cast<std::size_t>(index), ref_from_, ref_to_);
}

void zf_3d::move(sds_point p) const {
  p[0] += ref_to_[0] - ref_from_[0];
  p[1] += ref_to_[1] - ref_from_[1];
}

void zf_3d::make_face(const sds_point a, const sds_point b, const sds_point c, const sds_point d) const {
  resbuf_owner list(sds_buildlist(RTDXF0, "3dface", 8, kLayer, 62, colour_, 10, a, 11, b, 12, c, 13, d, 70, 0, -3, 1001,
                                  "panel 3d", 1000, handle_.c_str(), 0),
                    sds_relrb);
  sds_entmake(list.get());
}

void zf_3d::make_box(const sds_point (&corners)[4], double z0, double z1, bool top, bool bottom, double rise) const {
  sds_point b[4], t[4];
  for (int k = 0; k < 4; ++k) {
    copy(corners[k], b[k]);
    copy(corners[k], t[k]);
    b[k][2] = z0;
    t[k][2] = z1 + (k >= 2 ? rise : 0);
  }
  make_face(b[0], b[2], t[2], t[0]);
  make_face(b[1], b[3], t[3], t[1]);
  make_face(b[0], b[1], t[1], t[0]);
  make_face(b[2], b[3], t[3], t[2]);
  if (top) make_face(t[0], t[1], t[3], t[2]);
  if (bottom) make_face(b[0], b[1], b[3], b[2]);
}

void zf_3d::build_wall(long, const sds_name ent) {
  sds_point c[4];
  if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) return;
  for (auto& p : c) move(p);
  double base = field(ent, "panel code", 0) * factor_, height = field(ent, "panel code", 1) * factor_;
  double plan = std::hypot(c[2][0] - c[0][0], c[2][1] - c[0][1]);
  double rise = plan * std::tan(degrees_to_radians(field(ent, "panel code", 4)));
  make_box(c, base, base + height, true, false, rise);
}

// The level of the first wall panel whose outline holds the centre; 0 when none does.
double zf_3d::opening_level(const sds_point centre) const {
  for (long i = 0; i < items_.count(); ++i) {
    sds_name wall;
    sds_point c1, c2, c3, c4, p;
    if (!items_.at(i, wall) || !has_xdata(wall, "panel code")) continue;
    if (get_entity_corners(wall, c1, c2, c3, c4) != RTNORM) continue;
    copy(centre, p);
    if (is_point_inside_quad(c1, c2, c4, c3, p)) return field(wall, "panel code", 0);
  }
  return 0;
}

void zf_3d::build_opening(long, const sds_name ent) {
  sds_point c[4], centre;
  if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) return;
  mid_point(c[0], c[3], centre);
  double top = (opening_level(centre) + field(ent, "panel opening", 2)) * factor_;
  double bottom = top - field(ent, "panel opening", 3) * factor_;
  for (auto& p : c) move(p);
  make_box(c, bottom, top, true, false);
}

// The extensions beyond the ends are taken as they stand, in drawing units.
void zf_3d::build_beam(long, const sds_name ent) {
  sds_point c[4], e[4];
  if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) return;
  double first = field(ent, "panel beam", 12), other = field(ent, "panel beam", 13);
  sds_polar(c[0], sds_angle(c[2], c[0]), first, e[0]);
  sds_polar(c[1], sds_angle(c[3], c[1]), first, e[1]);
  sds_polar(c[2], sds_angle(c[0], c[2]), other, e[2]);
  sds_polar(c[3], sds_angle(c[1], c[3]), other, e[3]);
  for (auto& p : e) move(p);
  double top = field(ent, "panel beam", 10) * factor_;
  make_box(e, top - field(ent, "panel beam", 2) * factor_, top, false, true);
}

void zf_3d::build_ceiling(long, const sds_name ent) {
  sds_point c[4];
  if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) return;
  for (auto& p : c) move(p);
  double bottom = field(ent, "panel ceiling", 5) * factor_;
  make_box(c, bottom, bottom + 90 * factor_, true, false);
}

void zf_3d::build_post(long, const sds_name ent) {
  const kept_record post = read_kept_record(ent, "panel post", describe_entity(ent, "the post"));
  const std::string& record = post.text;
  double base = post.number(7, "base") * factor_;
  double height = post.number(8, "height") * factor_;
  sds_resbuf* made = nullptr;
  if (kept_field(record, 3) == "R") {
    sds_point centre = {0, 0, 0};
    get_entity_point(ent, centre, 10);
    move(centre);
    centre[2] = base;
    double radius = post.number(0, "width") * factor_ / 2;
    made = sds_buildlist(RTDXF0, "circle", 8, kLayer, 62, 160, 10, centre, 40, radius, 39, height, -3, 1001, "panel 3d",
                         1000, handle_.c_str(), 0);
  } else {
    sds_point c[4];
    if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) return;
    for (auto& p : c) {
      move(p);
      p[2] = base;
    }
    made = sds_buildlist(RTDXF0, "trace", 8, kLayer, 62, 161, 10, c[0], 11, c[1], 12, c[2], 13, c[3], 39, height, -3,
                         1001, "panel 3d", 1000, handle_.c_str(), 0);
  }
  resbuf_owner list(made, sds_relrb);
  sds_entmake(list.get());
}
