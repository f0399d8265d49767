// The Tesk family's component files: members, crossings, detail marks and one file per profile.
#include "zj_tesk.h"

#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "member_tools.h"

using namespace floor_output;
using machine_output::edge_coordinate;
using machine_output::lines_cross;
using machine_output::polar_toward;
using machine_output::segments_cross;

void zj_tesk::run(int mode) {
  mode_ = mode;
  sds_prompt("\nCNC in Progress...11.580...\n");
  read_stem();
  for_each_view("trace,line", "zj_cnc_marker,detail *", [this] {
    if (!read_joist(true, mark_, quantity_)) return;
    write_members("zf_bchord", true, false);
    write_members("zf_tchord", true, true);
    write_members("zf_web", false, false);
  });
  end_walk();
  if (refuse_nothing_to_make(profiles_.empty())) {
    members.release();
    return;
  }
  const bool written = write_profile_files(profiles_, lines_);
  members.release();
  sds_redraw(nullptr, 1);
  finish(written);
}

void zj_tesk::write_members(const char* app, bool chord, bool top) {
  for_each_cnc_member(app, top, [&](const sds_name member, const kept_record& record, const std::string& marker) {
    marker_ = marker;
    begin_member(member, record.field(1, "section"));
    dimple_positions(member);
    if (chord) {
      notch_positions(member);
      lip_cut_positions(member);
    } else {
      swage_positions(member);
      positions_[end_truss].push_back(0);
    }
    static const std::pair<const char*, tool> kDetails[] = {
        {"detail swage", swage},     {"detail service", service_hole},
        {"detail noggin", notch},    {"detail lip", lip_cut},
        {"detail hhole", web},       {"detail thole", web},
        {"detail mitre", end_truss}, {"detail lnotch", side_left}};
    for (const auto& [detail, to] : kDetails) detail_positions(detail, to);
    if (!chord) detail_positions("detail rnotch", side_right);
    write_component(member, record.field(1, "section"));
  });
}

void zj_tesk::begin_member(const sds_name member, const std::string& section) {
  const std::string profile = first_word(section);
  if (find_string_in_array(profiles_, profile) == 9999) profiles_.push_back(profile);
  get_entity_corners(member, c1_, c2_, c3_, c4_);
  polar_toward(c1_, c2_, 20.5, d1_);
  polar_toward(c3_, c4_, 20.5, d2_);
  length_ = get_member_length(member);
}

bool zj_tesk::member_line(const sds_name other, sds_point a, sds_point b) const {
  if (has_xdata(other, "zf_web")) return get_member_end_points(other, a, b) == RTNORM;
  sds_point q1, q2, q3, q4;
  if (get_entity_corners(other, q1, q2, q3, q4) != RTNORM) return false;
  polar_toward(q1, q2, 20.5, a);
  polar_toward(q3, q4, 20.5, b);
  return true;
}

void zj_tesk::dimple_positions(const sds_name member) {
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point a, b, x;
    if (!same_entity(member, other) && member_line(other, a, b) && segments_cross(a, b, d1_, d2_, x))
      positions_[dimple].push_back(sds_distance(d1_, x));
  }
}

void zj_tesk::detail_positions(const char* app, tool to) {
  sds_name mark;
  for (long i = 0; member_at(i, mark); ++i) {
    sds_point s, e, x;
    if (has_xdata(mark, app) && get_member_end_points(mark, s, e) == RTNORM && segments_cross(s, e, c1_, c3_, x))
      positions_[to].push_back(sds_distance(c1_, x));
  }
}

bool zj_tesk::not_parallel(const sds_name other, sds_point q1, sds_point q2, sds_point q3, sds_point q4) const {
  return get_entity_corners(other, q1, q2, q3, q4) == RTNORM &&
         !angles_parallel(sds_angle(q1, q3), sds_angle(c1_, c3_), 1);
}

void zj_tesk::width_fill(double a, double b, double w, double s, double s2, double length, std::vector<double>& out) {
  const int k = static_cast<int>(std::ceil((b + w - a) / 48));
  for (int i = 0; i < k; ++i) {
    double hit = a + s + 48.0 * i;
    hit = std::min(hit, b - s2);
    hit = std::max(hit, 24.0);
    hit = std::min(hit, length - 24);
    out.push_back(hit);
  }
}

void zj_tesk::fill_between(const sds_point e1, const sds_point e2, const sds_point q1, const sds_point q2,
                           const sds_point q3, const sds_point q4, double w, double s, tool to) {
  sds_point d, e;
  if (!lines_cross(e1, e2, q1, q3, d) || !lines_cross(e1, e2, q2, q4, e)) return;
  double a = edge_coordinate(e1, e2, d), b = edge_coordinate(e1, e2, e);
  order_and_scale_pair(a, b, 1);
  width_fill(a, b, w, s, s, length_, positions_[to]);
}

void zj_tesk::notch_positions(const sds_name member) {
  sds_point g1, g2;
  polar_toward(c1_, c3_, 10, g1);
  polar_toward(c3_, c1_, 10, g2);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point q1, q2, q3, q4, x;
    if (same_entity(member, other) || !has_xdata(other, "*") || !not_parallel(other, q1, q2, q3, q4)) continue;
    inset_member_ends(10, q1, q2, q3, q4);
    if (segments_cross(q1, q3, g1, g2, x)) fill_between(c1_, c3_, q1, q2, q3, q4, 5, 21.5, notch);
  }
}

void zj_tesk::lip_cut_positions(const sds_name member) {
  sds_point g1, g2;
  polar_toward(c2_, c4_, -10, g1);
  polar_toward(c4_, c2_, -10, g2);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point q1, q2, q3, q4, s, e, x;
    if (same_entity(member, other) || !not_parallel(other, q1, q2, q3, q4) ||
        get_member_end_points(other, s, e) != RTNORM || !segments_cross(s, e, g1, g2, x))
      continue;
    fill_between(c2_, c4_, q1, q2, q3, q4, 5, 21.5, lip_cut);
  }
}

void zj_tesk::swage_positions(const sds_name member) {
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point q1, q2, q3, q4, x;
    if (same_entity(member, other) || !not_parallel(other, q1, q2, q3, q4) || !segments_cross(c1_, c3_, q2, q4, x))
      continue;
    fill_between(c1_, c3_, q1, q2, q3, q4, 0, 24, swage);
  }
}

void zj_tesk::write_component(const sds_name member, const std::string& section) {
  for (int t = 0; t < service_hole; ++t) sort_unique_reals(positions_[t], 2.0);
  const std::string name = mark_ + "-" + marker_;
  refuse_unquoted("The component name", name);
  refuse_unquoted("The profile", section);
  std::string line = "COMPONENT," + name + "," + (is_trace_anticlockwise(member) ? "LABEL_NRM," : "LABEL_INV,") +
                     (mode_ == 1 ? std::string("1") : format_integer(quantity_, 2, 0)) + "," + one_decimal(length_);
  static const char* const kNames[] = {"DIMPLE", "LIP_CUT",      "SWAGE",        "NOTCH",       "END_TRUSS",
                                       "WEB",    "SIDE_TRUSS_L", "SIDE_TRUSS_R", "SERVICE_HOLE"};
  static const tool kOrder[] = {dimple, lip_cut, notch, swage, end_truss, web, side_left, side_right, service_hole};
  for (tool t : kOrder) append_tool_positions(positions_[t], kNames[t], line);
  const std::string profile = first_word(section);
  for (int c = 0; c < (mode_ == 1 ? quantity_ : 1); ++c) lines_.push_back({profile, line});
  for (std::vector<double>& list : positions_) list.clear();
}
