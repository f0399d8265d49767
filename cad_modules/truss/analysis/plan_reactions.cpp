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

// Within this of a crossing a support stands on it: a support line is drawn on the wall's face or
// its centre line, and the builder's supports stand where it finds them.
constexpr double kTolerance = 50;

// Where L, lengthened by the tolerance at both ends (a line drawn to a wall's face ends on the
// support line coded on it), crosses A-B: its place from L's start, or false.
bool crossing_along(const plan_line& l, const sds_point a, const sds_point b, double& at) {
  const double lx = l.end[0] - l.start[0], ly = l.end[1] - l.start[1], length = std::hypot(lx, ly);
  const double bx = b[0] - a[0], by = b[1] - a[1], side = std::hypot(bx, by);
  const double cross = lx * by - ly * bx;
  if (length <= 0 || side <= 0 || std::fabs(cross) <= 1e-9 * length * side) return false;
  const double qx = a[0] - l.start[0], qy = a[1] - l.start[1];
  const double t = (qx * by - qy * bx) / cross, u = (qx * ly - qy * lx) / cross;
  const double slack = 1.0 / side;  // a millimetre on A-B: a line ending on the truss still meets it
  if (u < -slack || u > 1 + slack) return false;
  at = t * length;
  return at >= -kTolerance && at <= length + kTolerance;
}

// The places along L (from its start) where it crosses a line that carries a truss, in order.
std::vector<double> support_crossings(const plan_line& l, const std::vector<plan_line>& carriers) {
  std::vector<double> at;
  for (const plan_line& s : carriers) {
    if (s.name[0] == l.name[0] && s.name[1] == l.name[1]) continue;
    double x = 0;
    if (crossing_along(l, s.start, s.end, x)) at.push_back(x);
  }
  std::sort(at.begin(), at.end());
  return at;
}

double nearest_gap(const std::vector<double>& crossings, double at) {
  double gap = -1;
  for (const double c : crossings)
    if (gap < 0 || std::fabs(c - at) < gap) gap = std::fabs(c - at);
  return gap;
}

}  // namespace

plan_placement place_reactions_on_crossings(const std::vector<truss_support_reaction>& reactions,
                                            const std::vector<double>& crossings, double length) {
  // Every way of standing one support on one crossing, forward or turned, the others at their
  // distances from it inside the line: the one with the most supports on a crossing, then the
  // least distance off them. A line crossing more lines than the truss has supports (a wall
  // coded on its face and its centre line, a roof line) still finds its supports.
  plan_placement best;
  std::size_t best_on = 0;
  double best_off = 0;
  for (const double sense : {1.0, -1.0})
    for (const truss_support_reaction& anchor : reactions)
      for (const double c : crossings) {
        std::vector<truss_support_reaction> placed = reactions;
        std::vector<std::size_t> off_lines;
        bool inside = true;
        double off = 0;
        for (std::size_t k = 0; k < placed.size(); ++k) {
          placed[k].at = c + sense * (reactions[k].at - anchor.at);
          inside = inside && placed[k].at >= -kTolerance && placed[k].at <= length + kTolerance;
          const double gap = nearest_gap(crossings, placed[k].at);
          if (gap > kTolerance) {
            off_lines.push_back(k);
          } else {
            off += gap;
          }
        }
        const std::size_t on = placed.size() - off_lines.size();
        if (!inside || on < best_on || (on == best_on && (on == 0 || off >= best_off))) continue;
        best_on = on;
        best_off = off;
        best.reactions = std::move(placed);
        best.off_lines = std::move(off_lines);
      }
  // One support on a line fixes neither the truss's sense nor, with more, where the others are.
  if (best_on < std::min<std::size_t>(2, reactions.size())) return {};
  return best;
}

int keep_reactions_on_plan_lines(const std::string& label, const std::vector<truss_support_reaction>& reactions) {
  if (label.empty()) return 0;
  // A truss stands on the walls coded with support lines and on the trusses that carry it: a
  // girder, a jack's truncated truss, the trusses a saddle is laid over.
  std::vector<plan_line> carriers = lines_with("support_line");
  const std::vector<plan_line> trusses = lines_with("zt_labeled");
  carriers.insert(carriers.end(), trusses.begin(), trusses.end());
  for (const plan_line& g : lines_with("zt_girder")) carriers.push_back(g);
  int kept = 0;
  bool told = false;
  bool changed = false;
  for (const plan_line& l : trusses) {
    std::string own, type;
    if (!get_xdata_text(l.name, own, 1000, "zt_labeled") || own != label ||
        !get_xdata_text(l.name, type, 1000, "zt_ty"))
      continue;
    const plan_placement placed =
        reactions.empty()
            ? plan_placement{}
            : place_reactions_on_crossings(reactions, support_crossings(l, carriers), sds_distance(l.start, l.end));
    // Said once a truss, however many plan lines it has.
    if (!told && !reactions.empty() && placed.reactions.empty()) {
      told = true;
      sds_printf(
          "\nTruss %s: its %d supports do not stand on the support lines and trusses its plan line crosses: its "
          "reactions are not kept, and the walls under it take its share of the roof...\n",
          label.c_str(), static_cast<int>(reactions.size()));
    }
    if (!told && !placed.off_lines.empty()) {
      told = true;
      for (const std::size_t k : placed.off_lines)
        sds_printf(
            "\nTruss %s: its support at %.0f along its plan line stands on no support line or truss: no wall was "
            "designed to carry its %.2f kN dead load there...\n",
            label.c_str(), placed.reactions[k].at, placed.reactions[k].loads[0]);
    }
    const std::string text = format_truss_reactions(placed.reactions);
    std::string before;
    get_xdata_text(l.name, before, 1000, kTrussReactionsApp);
    if (text != before) {
      set_xdata_text(l.name, kTrussReactionsApp, text);
      changed = true;
    }
    if (!placed.reactions.empty()) ++kept;
  }
  // New reactions make the walls' imposed loads stale, and the stud and head designs worked from
  // them: the wall engineering update runs those steps again.
  if (changed) clear_job_status_flags("1 2 3 4");
  return kept;
}
