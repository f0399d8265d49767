#include "framing/layout/zf_add_dims.h"
#include "framing/settings/record_fields.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/panel_detailing/zf_panel_list.h"

namespace {

constexpr double kFar = 100000000;
constexpr double kThin = 2.0;  // positions this close give one text

bool is_stud_kind(const std::string& kind) { return kind.find("STUD") != std::string::npos; }

double clamp_to(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

// Where the vertical through x meets the unbounded line a-b.
bool vertical_meets(double x, double y, const sds_point a, const sds_point b, sds_point out) {
  const sds_point from = {x, y, 0}, to = {x, y + 100, 0};
  return sds_inters(from, to, a, b, 0, out) == RTNORM;
}

}  // namespace

void zf_add_dims::run() {
  get_drawing_units(factor_, lunits_, luprec_);
  if (find_panel_view(view_) != RTNORM || select_members() != RTNORM) {
    sds_printf("\nSorry...Insufficient Information...\n");
    return;
  }
  erase_old_dims();
  find_panel_extents();
  if (find_top_plate() != RTNORM) {
    sds_printf("\nSorry...Insufficient Information...\n");
    return;
  }
  dimension_jamb_studs();
  dimension_studs();
  dimension_heights(true);
  dimension_heights(false);
  zf_panel_list().build_parts_list();
}

int zf_add_dims::select_members() {
  layout_selection set;
  int status = set.select("C", "TRACE", "detail material", {view_.lower_left, view_.upper_right});
  if (status != RTNORM || set.count() == 0) return RTCAN;
  sds_name ent;
  for (long i = 0; set.at(i, ent); ++i) {
    member m;
    std::string record;
    layout_helpers::kept_text(ent, "detail material", "the sheet's member", record);
    m.kind = kept_field(record, 0);
    if (get_entity_corners(ent, m.c[0], m.c[1], m.c[2], m.c[3]) == RTNORM) members_.push_back(m);
  }
  return RTNORM;
}

void zf_add_dims::erase_old_dims() const {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "TEXT", 8, kLayer, 0);
  sds_name ss;
  if (sds_ssget("C", view_.lower_left, view_.upper_right, filter, ss) == RTNORM) {
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      sds_name ent;
      std::string text;
      sds_ssname(ss, i, ent);
      if (get_entity_string(ent, text, 1) == RTNORM && text.find(kMarker) != std::string::npos) sds_entdel(ent);
    }
    sds_ssfree(ss);
  }
  sds_relrb(filter);
}

void zf_add_dims::find_panel_extents() {
  double left = kFar, low = kFar, right = -kFar;
  for (const member& m : members_) {
    if (m.kind != "B_PLATE" && !is_stud_kind(m.kind)) continue;
    low = std::min({low, m.c[0][1], m.c[1][1]});
    left = std::min({left, m.c[0][0], m.c[1][0]});
    right = std::max({right, m.c[0][0], m.c[1][0]});
  }
  bottom_left_[0] = left, bottom_left_[1] = low;
  bottom_right_[0] = right, bottom_right_[1] = low;
  middle_[0] = (left + right) / 2, middle_[1] = low;
}

int zf_add_dims::find_top_plate() {
  const sds_point up = {middle_[0], view_.upper_right[1], 0};
  for (const member& m : members_) {
    sds_point hit;
    if (m.kind != "T_PLATE" || sds_inters(middle_, up, m.c[0], m.c[2], 1, hit) != RTNORM) continue;
    for (int i = 0; i < 3; ++i) plate_a_[i] = m.c[0][i], plate_b_[i] = m.c[2][i];
    vertical_meets(bottom_left_[0], bottom_left_[1], plate_a_, plate_b_, top_left_);
    return vertical_meets(bottom_right_[0], bottom_right_[1], plate_a_, plate_b_, top_right_) ? RTNORM : RTCAN;
  }
  return RTCAN;
}

void zf_add_dims::dimension_jamb_studs() const {
  const double left = bottom_left_[0], right = bottom_right_[0];
  std::vector<double> xs = {left, right};
  for (const member& m : members_)
    if (m.kind == "JSTUD") xs.push_back(clamp_to(m.c[0][0], left, right));
  sort_unique_reals(xs, kThin);
  for (double x : xs) {
    sds_point at;
    if (!vertical_meets(x, bottom_left_[1], plate_a_, plate_b_, at)) continue;
    at[1] += 3 * view_.text_height;
    write_text(at, x - left, true, degrees_to_radians(90), 0);
  }
}

void zf_add_dims::dimension_studs() const {
  const double left = bottom_left_[0], right = bottom_right_[0], base = bottom_left_[1];
  std::vector<double> xs;
  for (const member& m : members_) {
    if (!is_stud_kind(m.kind)) continue;
    const double y = std::min(m.c[0][1], m.c[2][1]);
    if (y != 0 && y > base - 100 * factor_ && y < base + 100 * factor_) xs.push_back(clamp_to(m.c[0][0], left, right));
  }
  sort_unique_reals(xs, kThin);
  for (double x : xs) {
    const sds_point at = {x, base - 5 * view_.text_height, 0};
    write_text(at, x - left, false, degrees_to_radians(90), 2);
  }
}

void zf_add_dims::dimension_heights(bool left_side) const {
  const double base = bottom_left_[1], mid = middle_[0];
  const double top = left_side ? top_left_[1] : top_right_[1];
  std::vector<double> ys = {top};
  for (const member& m : members_) {
    if (m.kind != "T_PLATE" && m.kind != "BATH" && m.kind != "N_NOGGIN") continue;
    const bool on_side = left_side ? (m.c[0][0] < mid || m.c[2][0] < mid) : (m.c[0][0] > mid || m.c[2][0] > mid);
    if (on_side) ys.push_back(clamp_to(m.c[0][1], base, top));
  }
  sort_unique_reals(ys, kThin);
  const double x = left_side ? bottom_left_[0] - 3 * view_.text_height : bottom_right_[0] + 3 * view_.text_height;
  for (double y : ys) {
    const sds_point at = {x, y, 0};
    write_text(at, y - base, !left_side, 0, left_side ? 2 : 0);
  }
}

void zf_add_dims::write_text(const sds_point at, double length, bool marker_first, double rotation, int justify) const {
  const std::string value = metric_to_unit_text(length / factor_, lunits_, luprec_);
  const std::string text = marker_first ? kMarker + value : value + kMarker;
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, kLayer, 10, at, 11, at, 40, view_.text_height, 1, text.c_str(),
                                   50, rotation, 62, 61, 72, justify, 73, 2, 0);
  sds_entmake(list);
  sds_relrb(list);
}
