// Cutting floor members: one at a point, all along a fence, and the cut-in of an added member.
#include "member_cut.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/text/text_functions.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "floor/members/floor_member.h"
#include "member_helpers.h"

namespace {

using floor_members::kSnapEndIntersection;
using floor_members::kSnapNearest;

using floor_members::copy_point;

// The members the fence from a to b crosses; false when none.
bool fence_members(const sds_point a, const sds_point b, sds_name out) {
  sds_point p, q;
  copy_point(a, p);
  copy_point(b, q);
  resbuf_owner fence(sds_buildlist(RTPOINT, p, RTPOINT, q, 0), sds_relrb);
  resbuf_owner filter(member_filter(), sds_relrb);
  if (sds_ssget("F", fence.get(), nullptr, filter.get(), out) != RTNORM) return false;
  long n = 0;
  if (sds_sslength(out, &n) == RTNORM && n > 0) return true;
  sds_ssfree(out);
  return false;
}

}  // namespace

zf_cut::zf_cut() {
  get_drawing_units(unit_, lunits_, luprec_);
  const std::string settings = get_floor_settings();
  system_ = floor_setting(settings, floor_field::system, "floor system");
  // The FLOOR_LAYOUT record of the floor system names the shortest piece kept.
  minimum_ = floor_layout_number(read_floor_system_file(settings), 1, 200, kNotNegative) * unit_;
}

void zf_cut::cut(const sds_name member, const sds_point at) const {
  set_sysvar_integer("COPYMODE", 1);
  sds_point c10, c11, c12, c13, r, s, p;
  if (get_entity_corners(member, c10, c11, c12, c13) != RTNORM) return;
  copy_point(at, p);
  perpendicular_foot(p, c12, c10, r);
  copy_point(at, p);
  perpendicular_foot(p, c13, c11, s);
  set_entity_point(member, r, 12);
  set_entity_point(member, s, 13);
  sds_name piece;
  if (sds_command(RTSTR, "copy", RTENAME, member, RTSTR, "", RTPOINT, c10, RTPOINT, r, 0) != RTNORM ||
      sds_entlast(piece) != RTNORM)
    return;
  set_entity_point(piece, r, 10);
  set_entity_point(piece, s, 11);
  set_entity_point(piece, c12, 12);
  set_entity_point(piece, c13, 13);
  if (get_member_length(member) < minimum_) sds_entdel(member);
  if (get_member_length(piece) < minimum_) sds_entdel(piece);
}

void zf_cut::cut_across(const sds_name members, const sds_point a, const sds_point b) const {
  long n = 0;
  sds_sslength(members, &n);
  const double line_angle = sds_angle(a, b), back = sds_angle(b, a);
  for (long i = 0; i < n; ++i) {
    sds_name m;
    sds_point e1, e2, middle, x, p, q;
    if (sds_ssname(members, i, m) != RTNORM || get_trace_centre_line(m, e1, e2, middle) != RTNORM) continue;
    const double run = sds_angle(e1, e2);
    if (angles_equal(run, line_angle, 1) || angles_equal(run, back, 1)) continue;
    copy_point(a, p);
    copy_point(b, q);
    if (sds_inters(e1, e2, p, q, 0, x) == RTNORM) cut(m, x);
  }
}

void zf_cut::run_jjc() {
  set_osmode(kSnapNearest);
  sds_point picked, at;
  sds_name member = {0, 0};
  bool found = false;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect Floor Member to Cut...", picked)) == RTNORM) {
    resbuf_owner filter(member_filter(), sds_relrb);
    sds_name ss;
    if (sds_ssget(nullptr, picked, nullptr, filter.get(), ss) == RTNORM) {
      found = sds_ssname(ss, 0, member) == RTNORM;
      sds_ssfree(ss);
    }
  }
  bool cut_point = false;
  if (found) {
    set_osmode(kSnapEndIntersection);
    cut_point = cancel_fails(sds_getpoint(nullptr, "\nSelect a Point to Cut a Joint...", at)) == RTNORM;
  }
  set_osmode(0);
  if (cut_point) zf_cut().cut(member, at);
  sds_redraw(nullptr, 0);
}

void zf_cut::run_jjm() {
  sds_point a, b;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect First Point for Multiple Cut...", a)) == RTNORM &&
      cancel_fails(sds_getpoint(a, "\nSelect Second Point for Multiple Cut...", b)) == RTNORM) {
    sds_name members;
    if (fence_members(a, b, members)) {
      zf_cut().cut_across(members, a, b);
      sds_ssfree(members);
    }
  }
  sds_redraw(nullptr, 0);
}

void zf_cut::cut_in(const sds_name added) {
  sds_point c10, c11, c12, c13;
  if (get_entity_corners(added, c10, c11, c12, c13) != RTNORM) return;
  const double d = 0.4 * std::hypot(c11[0] - c10[0], c11[1] - c10[1]);
  const zf_cut cutter;
  // Along each long edge, short of its corners by 0.4 of the width, so that the members it
  // merely touches at its ends are left.
  for (auto [from, to] : {std::pair<double*, double*>{c10, c12}, {c11, c13}}) {
    sds_point e1, e2;
    sds_polar(from, sds_angle(from, to), d, e1);
    sds_polar(to, sds_angle(to, from), d, e2);
    sds_name members;
    if (!fence_members(e1, e2, members)) continue;
    cutter.cut_across(members, e1, e2);
    sds_ssfree(members);
  }
}
