#include "framing/layout/zf_add_stud.h"
#include "framing/settings/record_fields.h"

#include <algorithm>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/number_text.h"
#include "framing/layout/placement_helpers.h"
#include "framing/panel_detailing/zf_panel_list.h"

namespace {

using layout_helpers::kPi;

bool is_stud_material(const std::string& material) { return kept_field(material, 0).find("STUD") != std::string::npos; }

// A new entity from the member's data without its identity or extended data; false when the
// host refuses it.
bool copy_member(const sds_name member, sds_name copy) {
  sds_resbuf* list = sds_entget(member);
  if (!list) return false;
  sds_resbuf head{};
  head.rbnext = list;
  for (sds_resbuf* rb = &head; rb->rbnext;) {
    const int code = rb->rbnext->restype;
    if (code < 0 || code == 5 || code == 330 || code == 102) {
      sds_resbuf* gone = rb->rbnext;
      rb->rbnext = gone->rbnext;
      gone->rbnext = nullptr;
      sds_relrb(gone);
    } else {
      rb = rb->rbnext;
    }
  }
  const bool made = sds_entmake(head.rbnext) == RTNORM;
  sds_relrb(head.rbnext);
  return made && sds_entlast(copy) == RTNORM;
}

}  // namespace

int zf_add_stud::find_panel() {
  if (find_panel_view(view_) != RTNORM) return RTCAN;
  return read_panel_data();
}

int zf_add_stud::read_panel_data() {
  return visit_panel_details(view_, [this](const sds_name ent, bool label) {
    std::string record;
    if (layout_helpers::kept_text(ent, "detail material", "the sheet's member", record) &&
        kept_field(record, 0).find("B_PLATE") != std::string::npos) {
      sds_point c[4];
      if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) == RTNORM) {
        base_ = std::min(base_, c[0][1]);
        has_bottom_plate_ = true;
      }
    }
    if (label) layout_helpers::kept_text(ent, "detail bdata", "the sheet's member", panel_data_);
  });
}

template <class Place>
void zf_add_stud::copy_studs(const sds_name members, Place place) {
  long n = 0;
  if (members && sds_sslength(members, &n) != RTNORM) n = 0;
  for (long i = 0; i < n; ++i) {
    sds_name member, copy;
    std::string material;
    if (sds_ssname(members, i, member) != RTNORM ||
        !layout_helpers::kept_text(member, "detail material", "the sheet's member", material) ||
        !is_stud_material(material) || !copy_member(member, copy))
      continue;
    set_xdata_on_last_entity("detail material", material);
    place(copy, material);
  }
  zf_panel_list().build_parts_list();
  sds_redraw(nullptr, 1);
}

void zf_add_stud::box_studs(const sds_name members) {
  get_drawing_units(factor_, lunits_, luprec_);
  if (find_panel() != RTNORM || kept_field(panel_data_, 12) != "1") {
    sds_printf("\nSorry...Boxed Studs Not Allowed...\n");
    return;
  }
  copy_studs(members, [this](const sds_name copy, const std::string& m) { reverse_copy(copy, m); });
}

void zf_add_stud::add_studs_beside(const sds_name members) {
  get_drawing_units(factor_, lunits_, luprec_);
  if (find_panel() != RTNORM) {
    sds_printf("\nSorry...Insufficient Information...\n");
    return;
  }
  copy_studs(members, [this](const sds_name copy, const std::string& m) { shift_copy(copy, m); });
}

void zf_add_stud::reverse_copy(const sds_name copy, const std::string& material) {
  sds_point c[4];
  if (get_entity_corners(copy, c[0], c[1], c[2], c[3]) != RTNORM) return;
  set_entity_point(copy, c[3], 10);
  set_entity_point(copy, c[2], 11);
  set_entity_point(copy, c[1], 12);
  set_entity_point(copy, c[0], 13);
  const double bottom = std::min(c[0][1], c[2][1]);
  sds_point q = {c[3][0], bottom, 0}, p = {c[2][0], bottom, 0};
  draw_section_mark(q, p, material);
}

void zf_add_stud::shift_copy(const sds_name copy, const std::string& material) {
  sds_point c[4], c2, c4;
  if (get_entity_corners(copy, c[0], c[1], c[2], c[3]) != RTNORM) return;
  sds_polar(c[0], sds_angle(c[1], c[0]), sds_distance(c[0], c[1]), c2);
  sds_polar(c[2], sds_angle(c[3], c[2]), sds_distance(c[2], c[3]), c4);
  set_entity_point(copy, c[2], 10);
  set_entity_point(copy, c[0], 12);
  set_entity_point(copy, c4, 11);
  set_entity_point(copy, c2, 13);
  const double bottom = std::min(c[0][1], c[2][1]);
  sds_point q = {c[0][0], bottom, 0}, p = {c2[0], bottom, 0};
  draw_section_mark(q, p, material);
}

void zf_add_stud::draw_section_mark(sds_point q, sds_point p, const std::string& material) const {
  // Without a bottom plate there is no base line to draw under: the mark would land far above
  // the panel, so none is drawn.
  if (!has_bottom_plate_ || !(q[1] < base_ + 100 * factor_)) return;
  const double along = p[0] > q[0] ? 0 : kPi;
  const std::string section = kept_field(material, 11);
  // The section's sizes read whole ("X" where the library gives none draws none).
  const auto size = [&](int n, const char* what) {
    const std::string text = section == "X" ? std::string() : kept_field(section, n);
    return text.empty() || text == "X"
               ? 0.0
               : number_or_refuse(text, "the material \"" + kept_field(material, 7) + "\"", what);
  };
  const double depth = size(0, "its depth") * factor_;
  const double flange = size(1, "its flange") * factor_;
  const double lip = size(2, "its lip") * factor_;
  q[1] = base_ - 2 * view_.text_height;
  sds_polar(q, -kPi / 2, depth, p);
  sds_point f1, f2, l1, l2;
  sds_polar(q, along, flange, f1);
  sds_polar(p, along, flange, f2);
  sds_polar(f1, -kPi / 2, lip, l1);
  sds_polar(f2, kPi / 2, lip, l2);
  sds_resbuf* list =
      sds_buildlist(RTDXF0, "LWPOLYLINE", 8, kMarkLayer, 90, 6, 70, 0, 10, l1, 10, f1, 10, q, 10, p, 10, f2, 10, l2, 0);
  sds_entmake(list);
  sds_relrb(list);
}
