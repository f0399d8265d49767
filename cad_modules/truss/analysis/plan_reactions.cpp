#include "truss/analysis/plan_reactions.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_status.h"
#include "host/sds.h"

namespace {

struct plan_line {
  sds_name name = {0, 0};
  sds_point start = {0, 0, 0}, end = {0, 0, 0};
};

std::vector<plan_line> lines_with(const char* app) {
  std::vector<plan_line> found;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "LINE", -3, 1001, app, 0);
  sds_name ss;
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      plan_line l;
      if (sds_ssname(ss, i, l.name) == RTNORM && get_member_end_points(l.name, l.start, l.end) == RTNORM)
        found.push_back(l);
    }
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return found;
}

// The places along L (from its start) where it crosses a support line, in order.
std::vector<double> support_crossings(const plan_line& l, const std::vector<plan_line>& supports) {
  std::vector<double> at;
  for (const plan_line& s : supports) {
    sds_point x;
    if (sds_inters(l.start, l.end, s.start, s.end, 1, x) == RTNORM) at.push_back(sds_distance(l.start, x));
  }
  std::sort(at.begin(), at.end());
  return at;
}

// The reactions placed on the crossings (the truss's first support on one of them, the others at
// their distances from it, forward or turned), or none.
std::vector<truss_support_reaction> placed_on(const std::vector<truss_support_reaction>& reactions,
                                              const std::vector<double>& crossings) {
  constexpr double kTolerance = 50;
  if (reactions.empty() || reactions.size() != crossings.size()) return {};
  for (const double sense : {1.0, -1.0})
    for (const double anchor : crossings) {
      std::vector<truss_support_reaction> placed = reactions;
      bool fits = true;
      for (truss_support_reaction& r : placed) {
        r.at = anchor + sense * (r.at - reactions.front().at);
        fits = fits && std::any_of(crossings.begin(), crossings.end(),
                                   [&](double c) { return std::fabs(c - r.at) <= kTolerance; });
      }
      if (fits) return placed;
    }
  return {};
}

}  // namespace

int keep_reactions_on_plan_lines(const std::string& label, const std::vector<truss_support_reaction>& reactions) {
  if (label.empty()) return 0;
  const std::vector<plan_line> supports = lines_with("support_line");
  int kept = 0;
  bool changed = false;
  for (const plan_line& l : lines_with("zt_labeled")) {
    std::string own, type;
    if (!get_xdata_text(l.name, own, 1000, "zt_labeled") || own != label ||
        !get_xdata_text(l.name, type, 1000, "zt_ty"))
      continue;
    const std::vector<truss_support_reaction> placed = placed_on(reactions, support_crossings(l, supports));
    const std::string text = format_truss_reactions(placed);
    std::string before;
    get_xdata_text(l.name, before, 1000, kTrussReactionsApp);
    if (text != before) {
      set_xdata_text(l.name, kTrussReactionsApp, text);
      changed = true;
    }
    if (!placed.empty()) ++kept;
  }
  // New reactions make the walls' imposed loads stale, and the stud and head designs worked from
  // them: the wall engineering update runs those steps again.
  if (changed) clear_job_status_flags("1 2 3 4");
  return kept;
}
