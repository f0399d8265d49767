#include "zf_tout.h"

#include <limits>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "placement_helpers.h"

namespace {

resbuf_owner trace_filter() { return {sds_buildlist(RTDXF0, "TRACE", 0), sds_relrb}; }

// The entity's list with all its extended data, without the groups that name the entity itself.
resbuf_owner list_for_copy(const sds_name ent) {
  resbuf_owner apps(sds_buildlist(RTSTR, "*", 0), sds_relrb);
  resbuf_owner list(sds_entgetx(ent, apps.get()), sds_relrb);
  auto own = [](int code) { return code == -1 || code == 5 || code == 330; };
  while (list && own(list->restype)) {
    sds_resbuf* next = list->rbnext;
    list->rbnext = nullptr;
    sds_relrb(list.release());
    list.reset(next);
  }
  for (sds_resbuf* rb = list.get(); rb && rb->rbnext;) {
    sds_resbuf* next = rb->rbnext;
    if (own(next->restype)) {
      rb->rbnext = next->rbnext;
      next->rbnext = nullptr;
      sds_relrb(next);
    } else {
      rb = next;
    }
  }
  return list;
}

}  // namespace

zf_tout::~zf_tout() {
  if (have_items_) sds_ssfree(items_);
}

void zf_tout::run_px() {
  zf_tout trimming;
  trimming.trim_out();
  sds_redraw(nullptr, 1);
}

void zf_tout::trim_out() {
  if (pick_continuous_item() == RTNORM && select_items() == RTNORM) trim_items();
  clear_job_status_flags("1 2 3");
}

int zf_tout::pick_continuous_item() {
  set_osmode(512);
  sds_point at;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect the Continuous Item...", at)) != RTNORM) return RTERROR;
  resbuf_owner filter = trace_filter();
  sds_name picked;
  if (sds_ssget(nullptr, at, nullptr, filter.get(), picked) != RTNORM) return RTERROR;
  const int found = sds_ssname(picked, 0, item_);
  sds_ssfree(picked);
  if (found != RTNORM || get_entity_corners(item_, k1_, k2_, k3_, k4_) != RTNORM) return RTERROR;
  sds_redraw(item_, 3);
  return RTNORM;
}

int zf_tout::select_items() {
  sds_prompt("\nSelect Items to Trim Out...\n");
  resbuf_owner filter = trace_filter();
  const int r = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), items_));
  have_items_ = r == RTNORM;
  return r;
}

void zf_tout::trim_items() {
  long count = 0;
  sds_sslength(items_, &count);
  for (long i = 0; i < count; ++i) {
    sds_name trace;
    if (sds_ssname(items_, i, trace) == RTNORM) trim(trace);
  }
}

bool zf_tout::distance_to_item(const sds_point p, const sds_point p2, const sds_point q, const sds_point q2,
                               double& distance) const {
  distance = std::numeric_limits<double>::infinity();
  bool met = false;
  for (auto [from, to] : {std::pair{p, p2}, std::pair{q, q2}})
    for (auto [a, b] : {std::pair{k1_, k3_}, std::pair{k2_, k4_}}) {
      sds_point hit;
      if (sds_inters(from, to, a, b, 0, hit) != RTNORM) continue;
      distance = std::min(distance, sds_distance(from, hit));
      met = true;
    }
  return met;
}

void zf_tout::trim(const sds_name trace) {
  // The item itself, or a trace along it, has no single crossing to cut at: it stays whole.
  if (trace[0] == item_[0] && trace[1] == item_[1]) return;
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(trace, c1, c2, c3, c4) != RTNORM) return;
  double d1 = 0, d2 = 0;
  if (!distance_to_item(c1, c3, c2, c4, d1) || !distance_to_item(c3, c1, c4, c2, d2)) return;
  const double sliver = 0.25 * sds_distance(c1, c2);
  if (!copy_trace(trace)) return;
  sds_name piece;
  sds_point p;
  if (d1 <= sliver) {
    sds_entdel(trace);
  } else {
    sds_polar(c1, sds_angle(c1, c3), d1, p);
    set_entity_point(trace, p, 12);
    sds_polar(c2, sds_angle(c2, c4), d1, p);
    set_entity_point(trace, p, 13);
  }
  if (sds_entlast(piece) != RTNORM) return;
  if (d2 <= sliver) {
    sds_entdel(piece);
    return;
  }
  sds_polar(c3, sds_angle(c3, c1), d2, p);
  set_entity_point(piece, p, 10);
  sds_polar(c4, sds_angle(c4, c2), d2, p);
  set_entity_point(piece, p, 11);
}

bool zf_tout::copy_trace(const sds_name trace) const {
  resbuf_owner list = list_for_copy(trace);
  return list && sds_entmake(list.get()) == RTNORM;
}
