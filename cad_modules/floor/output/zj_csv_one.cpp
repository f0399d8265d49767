// The frameset CSV files: members, their tool positions and one file per profile.
#include "zj_csv_one.h"

#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "member_tools.h"

using namespace floor_output;
using machine_output::lines_cross;
using machine_output::polar_toward;
using machine_output::segments_cross;

void zj_csv_one::run() {
  sds_prompt("\nCNC in Progress...\n");
  read_stem();
  for_each_view("trace", "zj_cnc_marker", [this] {
    if (!read_joist(true, mark_, quantity_)) return;
    add_members("zf_bchord", true, false);
    add_members("zf_tchord", true, true);
    add_members("zf_web", false, false);
  });
  if (refuse_nothing_to_make(profiles_.empty())) {
    members.release();
    return;
  }
  const bool written = write_files();
  members.release();
  sds_redraw(nullptr, 1);
  finish(written);
}

void zj_csv_one::add_members(const char* app, bool chord, bool top) {
  for_each_cnc_member(app, top, [&](const sds_name member, const kept_record& record, const std::string& marker) {
    marker_ = marker;
    const std::string profile = first_word(record.field(1, "section"));
    load_member_geometry(member, profile);
    find_dimples(member);
    if (chord) {
      find_notches(member);
      find_lip_cuts(member);
      add_end_notches(member);
    } else {
      find_swages(member);
    }
    add_component_line(member, profile);
  });
}

void zj_csv_one::load_member_geometry(const sds_name member, const std::string& profile) {
  if (find_string_in_array(profiles_, profile) == 9999) profiles_.push_back(profile);
  get_entity_corners(member, a_, b_, c_, d_);
  polar_toward(a_, b_, 20.5, a_in_);
  polar_toward(c_, d_, 20.5, c_in_);
  length_ = get_member_length(member);
}

void zj_csv_one::find_dimples(const sds_name member) {
  sds_name r;
  for (long i = 0; member_at(i, r); ++i) {
    sds_point r1, r2, r3, r4, p, q, x;
    if (same_entity(member, r) || get_entity_corners(r, r1, r2, r3, r4) != RTNORM) continue;
    if (has_xdata(r, "zf_web")) {
      get_member_end_points(r, p, q);
    } else {
      polar_toward(r1, r2, 20.5, p);
      polar_toward(r3, r4, 20.5, q);
    }
    if (segments_cross(p, q, a_in_, c_in_, x)) dimples_.push_back(sds_distance(a_in_, x));
  }
}

void zj_csv_one::place_hits(double d1, double d2, double extra, double first, double last, double length,
                            std::vector<double>& out) {
  const int n = static_cast<int>(std::ceil((d2 - d1 + extra) / 48));
  double pos = d1 + first;
  for (int k = 0; k < n; ++k) {
    pos += 48.0 * k;
    pos = std::min(pos, d2 - last);
    pos = std::max(pos, 24.0);
    pos = std::min(pos, length - 24);
    out.push_back(pos);
  }
}

namespace {

// The distances of the crossings of the measuring line m1-m2 with the lines of r's two long edges,
// taken from `origin` less 1000, in order; false when a line does not cross.
bool crossing_span(const sds_point m1, const sds_point m2, const sds_point r1, const sds_point r2, const sds_point r3,
                   const sds_point r4, const sds_point origin, double& d1, double& d2) {
  sds_point x1, x2;
  if (!lines_cross(m1, m2, r1, r3, x1) || !lines_cross(m1, m2, r2, r4, x2)) return false;
  d1 = sds_distance(origin, x1) - 1000;
  d2 = sds_distance(origin, x2) - 1000;
  order_and_scale_pair(d1, d2, 1);
  return true;
}

// The point 1000 from `at` in the direction from `from` to `to`.
void origin_behind(const sds_point at, const sds_point from, const sds_point to, sds_point out) {
  sds_polar(at, sds_angle(from, to), 1000, out);
}

}  // namespace

void zj_csv_one::find_notches(const sds_name member) {
  sds_point g1, g2, origin;
  polar_toward(a_, c_, 10, g1);
  polar_toward(c_, a_, 10, g2);
  // Measured along the measuring line A-C: from a point behind B, on the other side, each
  // distance would take in the member's width and lie up to half a millimetre long.
  origin_behind(a_, c_, a_, origin);
  sds_name r;
  for (long i = 0; member_at(i, r); ++i) {
    sds_point r1, r2, r3, r4, x;
    double d1, d2;
    if (same_entity(member, r) || !has_xdata(r, "*") || get_entity_corners(r, r1, r2, r3, r4) != RTNORM) continue;
    inset_member_ends(10, r1, r2, r3, r4);
    if (angles_parallel(sds_angle(a_, c_), sds_angle(r1, r3), 1) || !segments_cross(g1, g2, r1, r3, x) ||
        !crossing_span(a_, c_, r1, r2, r3, r4, origin, d1, d2))
      continue;
    place_hits(d1, d2, 5, 21.5, 21.5, length_, notches_);
  }
}

void zj_csv_one::find_lip_cuts(const sds_name member) {
  sds_point g1, g2, origin;
  polar_toward(b_, d_, -10, g1);
  polar_toward(d_, b_, -10, g2);
  origin_behind(b_, d_, b_, origin);
  sds_name r;
  for (long i = 0; member_at(i, r); ++i) {
    sds_point r1, r2, r3, r4, s, e, x;
    double d1, d2;
    if (same_entity(member, r) || get_entity_corners(r, r1, r2, r3, r4) != RTNORM ||
        get_member_end_points(r, s, e) != RTNORM)
      continue;
    if (angles_parallel(sds_angle(a_, c_), sds_angle(r1, r3), 1) || !segments_cross(g1, g2, s, e, x) ||
        !crossing_span(b_, d_, r1, r2, r3, r4, origin, d1, d2))
      continue;
    place_hits(d1, d2, 5, 21.5, 21.5, length_, lip_cuts_);
  }
}

void zj_csv_one::find_swages(const sds_name member) {
  sds_point origin;
  origin_behind(a_, c_, a_, origin);
  sds_name r;
  for (long i = 0; member_at(i, r); ++i) {
    sds_point r1, r2, r3, r4, x;
    double d1, d2;
    if (same_entity(member, r) || get_entity_corners(r, r1, r2, r3, r4) != RTNORM) continue;
    if (angles_parallel(sds_angle(a_, c_), sds_angle(r1, r3), 1) || !segments_cross(a_, c_, r2, r4, x) ||
        !crossing_span(a_, c_, r1, r2, r3, r4, origin, d1, d2))
      continue;
    place_hits(d1, d2, 0, 24, 24, length_, swages_);
  }
}

void zj_csv_one::add_end_notches(const sds_name member) {
  // The joist build marks an end notch with zf_lhnotch and zf_rhnotch.
  const end_notch_lengths notch = end_notches(member);
  if (!notch.start.empty()) notches_.push_back(24);
  if (!notch.end.empty()) notches_.push_back(length_ - 24);
}

void zj_csv_one::add_component_line(const sds_name member, const std::string& profile) {
  for (std::vector<double>* list : {&dimples_, &lip_cuts_, &notches_, &swages_}) sort_unique_reals(*list, 2.0);
  const std::string name = mark_ + "-" + marker_;
  refuse_unquoted("The component name", name);
  refuse_unquoted("The profile", profile);
  std::string line = "COMPONENT," + name + "," + (is_trace_anticlockwise(member) ? "LABEL_NRM," : "LABEL_INV,") + "1," +
                     one_decimal(length_);
  append_tool_positions(dimples_, "DIMPLE", line);
  append_tool_positions(lip_cuts_, "LIP_CUT", line);
  append_tool_positions(notches_, "NOTCH", line);
  append_tool_positions(swages_, "SWAGE", line);
  for (int c = 0; c < quantity_; ++c) lines_.push_back({profile, line});
  for (std::vector<double>* list : {&dimples_, &lip_cuts_, &notches_, &swages_}) list->clear();
}

bool zj_csv_one::write_files() {
  end_walk();
  return write_profile_files(profiles_, lines_);
}
