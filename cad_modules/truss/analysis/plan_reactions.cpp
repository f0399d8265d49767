#include "truss/analysis/plan_reactions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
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

// What a truss can stand on: the walls coded with support lines, then the trusses of the plan and
// the girders (a jack's truncated truss, the trusses a saddle is laid over).
std::vector<plan_line> carriers_of(const std::vector<plan_line>& support_lines, const std::vector<plan_line>& trusses) {
  std::vector<plan_line> carriers = support_lines;
  carriers.insert(carriers.end(), trusses.begin(), trusses.end());
  for (const plan_line& g : lines_with("zt_girder")) carriers.push_back(g);
  return carriers;
}

// The one text the plan line keeps under the application, empty when it keeps none; a text given
// twice is refused naming the line, as which copy was read would be chance.
std::string line_text(const plan_line& l, const char* app) {
  const std::vector<std::string> texts = get_xdata_texts(l.name, app);
  if (texts.size() > 1) {
    kept_record r;
    r.entity = describe_entity(l.name, "the truss line");
    r.app = app;
    r.refuse("is given twice");
  }
  return texts.empty() ? std::string() : texts.front();
}

// The labels of the truss plan lines, in order.
std::vector<std::string> labels_of(const std::vector<plan_line>& trusses) {
  std::vector<std::string> labels;
  for (const plan_line& l : trusses) labels.push_back(line_text(l, "zt_labeled"));
  return labels;
}

// The plan as a label's readers take it: its support lines, its truss lines, the lines each can
// stand on, and their labels, in order.
struct truss_plan {
  std::vector<plan_line> support_lines, trusses, carriers;
  std::vector<std::string> labels;
};

truss_plan read_plan_lines() {
  truss_plan plan;
  plan.support_lines = lines_with("support_line");
  plan.trusses = lines_with("zt_labeled");
  plan.carriers = carriers_of(plan.support_lines, plan.trusses);
  plan.labels = labels_of(plan.trusses);
  return plan;
}

// The plan one builder session reads once (truss_plan_session); none read yet, or no session.
int plan_sessions_open = 0;
std::optional<truss_plan> plan_of_session;

truss_plan read_truss_plan() {
  if (plan_sessions_open == 0) return read_plan_lines();
  if (!plan_of_session) plan_of_session = read_plan_lines();
  return *plan_of_session;
}

// A truss's supports at their places along it, as yet carrying nothing.
std::vector<truss_support_reaction> empty_supports(const std::vector<double>& supports) {
  std::vector<truss_support_reaction> own;
  for (const double x : supports) own.push_back({x, {}});
  return own;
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

namespace {

// The distance from P to the segment A-B and P's place along it from A.
double distance_to_line(const plan_line& l, const sds_point p, double& along) {
  const double dx = l.end[0] - l.start[0], dy = l.end[1] - l.start[1], length = std::hypot(dx, dy);
  if (!(length > 0)) {
    along = 0;
    return std::hypot(p[0] - l.start[0], p[1] - l.start[1]);
  }
  along = ((p[0] - l.start[0]) * dx + (p[1] - l.start[1]) * dy) / length;
  const double t = std::clamp(along, 0.0, length);
  return std::hypot(p[0] - (l.start[0] + t * dx / length), p[1] - (l.start[1] + t * dy / length));
}

bool same_line(const plan_line& a, const plan_line& b) { return a.name[0] == b.name[0] && a.name[1] == b.name[1]; }

// Of two lines as near a support at P, the one it stands on: a line running on past P before one
// ending there (a hip before the jack that ends on it with the support), else the one drawn
// first, so that a support stands on one truss alone.
bool stands_rather_on(const plan_line& a, const plan_line& b, const sds_point p) {
  const auto ends_here = [&p](const plan_line& l) {
    double along = 0;
    distance_to_line(l, p, along);
    return along <= kTolerance || along >= sds_distance(l.start, l.end) - kTolerance;
  };
  const bool a_ends = ends_here(a), b_ends = ends_here(b);
  if (a_ends != b_ends) return b_ends;
  return a.name[0] != b.name[0] ? a.name[0] < b.name[0] : a.name[1] < b.name[1];
}

// Whether line C is nearer a support at P than L, at GAP from it, or as near and the one it stands on.
bool nearer_carrier(const plan_line& c, const plan_line& l, const sds_point p, double gap) {
  double along = 0;
  const double d = distance_to_line(c, p, along);
  constexpr double kSame = 1e-6;
  return d < gap - kSame || (d <= gap + kSame && stands_rather_on(c, l, p));
}

// Whether a support at P of the truss on line `own` stands on none of the carriers.
bool stands_on_nothing(const sds_point p, const plan_line& own, const std::vector<plan_line>& carriers) {
  for (const plan_line& c : carriers) {
    if (same_line(c, own)) continue;
    double a = 0;
    if (distance_to_line(c, p, a) <= kTolerance) return false;
  }
  return true;
}

// Of a support at `at` along line `own` that stands on nothing, the share truss line `l` carries
// by the lever rule between the nearest truss lines `own` crosses before and after it (within
// 1500 mm: no further than trusses are spaced), and where on `l` (from its start); one side alone
// takes it whole. None when `l` is neither.
struct lever_share {
  double share = 0, along = 0;
};
struct lever_ends {
  int before = -1, after = -1;  // indices into the truss lines
  double at_before = 0, at_after = 0;
};
lever_ends lever_carriers(const plan_line& own, double at, const std::vector<plan_line>& trusses,
                          const std::vector<std::string>& labels, const std::string& own_label) {
  constexpr double kReach = 1500;
  lever_ends e;
  for (std::size_t k = 0; k < trusses.size(); ++k) {
    if (labels[k].empty() || labels[k] == own_label || same_line(trusses[k], own)) continue;
    double x = 0;
    if (!crossing_along(own, trusses[k].start, trusses[k].end, x)) continue;
    if (x <= at && at - x <= kReach && (e.before < 0 || x > e.at_before))
      e.before = static_cast<int>(k), e.at_before = x;
    if (x > at && x - at <= kReach && (e.after < 0 || x < e.at_after)) e.after = static_cast<int>(k), e.at_after = x;
  }
  return e;
}

lever_share lever_rule_share(const plan_line& own, double at, const plan_line& l, const std::vector<plan_line>& trusses,
                             const std::vector<std::string>& labels, const std::string& own_label) {
  const lever_ends e = lever_carriers(own, at, trusses, labels, own_label);
  const int before = e.before, after = e.after;
  const double at_before = e.at_before, at_after = e.at_after;
  lever_share out;
  const auto on_l = [&](double x) {
    const double dx = own.end[0] - own.start[0], dy = own.end[1] - own.start[1], run = std::hypot(dx, dy);
    const sds_point p = {own.start[0] + x * dx / run, own.start[1] + x * dy / run, 0};
    distance_to_line(l, p, out.along);
  };
  const bool is_before = before >= 0 && same_line(trusses[static_cast<std::size_t>(before)], l);
  const bool is_after = after >= 0 && same_line(trusses[static_cast<std::size_t>(after)], l);
  if (!is_before && !is_after) return out;
  if (before < 0 || after < 0) {
    out.share = 1;
  } else {
    const double span = at_after - at_before;
    out.share = span > 0 ? (is_before ? (at_after - at) / span : (at - at_before) / span) : 0.5;
  }
  on_l(is_before ? at_before : at_after);
  return out;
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
        best.origin = c - sense * anchor.at;
        best.sense = sense;
        best.reactions = std::move(placed);
        best.off_lines = std::move(off_lines);
      }
  // One support on a line fixes neither the truss's sense nor, with more, where the others are.
  if (best_on < std::min<std::size_t>(2, reactions.size())) return {};
  return best;
}

namespace {

// The reactions placed on a truss's plan line. A saddle's supports are spaced along it by its own
// length, not at the trusses it is laid over: when no two of them meet those trusses' lines, the
// saddle lies centred on its line (its ends on the valleys), and each support the lever rule
// carries to the trusses either side of it, rather than the saddle keeping nothing.
plan_placement placement_on_line(const plan_line& l, const std::vector<truss_support_reaction>& reactions,
                                 const std::vector<plan_line>& carriers) {
  const double length = sds_distance(l.start, l.end);
  const std::vector<double> crossings = support_crossings(l, carriers);
  plan_placement placed = place_reactions_on_crossings(reactions, crossings, length);
  if (!placed.reactions.empty() || reactions.size() < 2 || crossings.size() < 2 || !has_xdata(l.name, "zt_ty"))
    return placed;
  std::string type = line_text(l, "zt_ty");
  for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (type.find("SADDLE") == std::string::npos) return placed;
  double first = reactions.front().at, last = first;
  for (const truss_support_reaction& r : reactions) first = std::min(first, r.at), last = std::max(last, r.at);
  if (last - first > length + kTolerance) return placed;
  placed.origin = (length - first - last) / 2;
  placed.sense = 1;
  placed.reactions = reactions;
  for (std::size_t k = 0; k < placed.reactions.size(); ++k) {
    placed.reactions[k].at = placed.origin + reactions[k].at;
    if (nearest_gap(crossings, placed.reactions[k].at) > kTolerance) placed.off_lines.push_back(k);
  }
  return placed;
}

// The label's plan lines (indices into the plan's truss lines) that take a truss on these
// supports, in the plan's order: the lines a design of it is asked about by their place here.
std::vector<std::size_t> label_lines(const truss_plan& plan, const std::string& label,
                                     const std::vector<truss_support_reaction>& own) {
  std::vector<std::size_t> out;
  for (std::size_t k = 0; k < plan.trusses.size(); ++k)
    if (plan.labels[k] == label && has_xdata(plan.trusses[k].name, "zt_ty") &&
        !placement_on_line(plan.trusses[k], own, plan.carriers).reactions.empty())
      out.push_back(k);
  return out;
}

}  // namespace

std::vector<std::string> trusses_carrying(const std::string& label) {
  std::vector<std::string> out;
  if (label.empty()) return out;
  const std::vector<plan_line> support_lines = lines_with("support_line");
  const std::vector<plan_line> trusses = lines_with("zt_labeled");
  const std::vector<std::string> labels = labels_of(trusses);
  const auto add = [&out](const std::string& name) {
    if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  };
  for (std::size_t k = 0; k < trusses.size(); ++k) {
    if (labels[k] != label) continue;
    const plan_line& l = trusses[k];
    // Its own earlier reactions, which the analysis is about to replace: a damaged copy (or two)
    // tells no carrier, and the new record mends it.
    const std::vector<std::string> texts = get_xdata_texts(l.name, kTrussReactionsApp);
    std::vector<truss_support_reaction> kept;
    if (texts.size() != 1 || texts.front().empty() || !parse_truss_reactions(texts.front(), kept)) continue;
    const double dx = l.end[0] - l.start[0], dy = l.end[1] - l.start[1], run = std::hypot(dx, dy);
    if (!(run > 0)) continue;
    for (const truss_support_reaction& r : kept) {
      const sds_point p = {l.start[0] + r.at * dx / run, l.start[1] + r.at * dy / run, 0};
      double along = 0;
      if (std::any_of(support_lines.begin(), support_lines.end(),
                      [&](const plan_line& s) { return distance_to_line(s, p, along) <= kTolerance; }))
        continue;
      int nearest = -1;
      double gap = kTolerance;
      for (std::size_t m = 0; m < trusses.size(); ++m) {
        if (labels[m].empty() || labels[m] == label) continue;
        const double d = distance_to_line(trusses[m], p, along);
        if (d > kTolerance) continue;
        if (nearest < 0 || nearer_carrier(trusses[m], trusses[static_cast<std::size_t>(nearest)], p, gap))
          gap = d, nearest = static_cast<int>(m);
      }
      if (nearest >= 0) {
        add(labels[static_cast<std::size_t>(nearest)]);
        continue;
      }
      const lever_ends e = lever_carriers(l, r.at, trusses, labels, label);
      for (const int i : {e.before, e.after})
        if (i >= 0) add(labels[static_cast<std::size_t>(i)]);
    }
  }
  return out;
}

namespace {
roof_widths roof_widths_on(const std::string& label, const std::vector<double>& supports, const plan_line* only);
std::vector<standing_load> loads_on_line(const plan_line& l, const plan_placement& placed, const std::string& label,
                                         const std::vector<plan_line>& trusses, const std::vector<std::string>& labels,
                                         const std::vector<plan_line>& carriers,
                                         const std::vector<plan_line>& support_lines, loads_on_truss* out);

// The reactions of a truss on two supports with the loads standing on it changed from `designed`
// to `here`: each load's lever-rule shares taken off or put on.
std::vector<truss_support_reaction> with_loads_of_line(std::vector<truss_support_reaction> reactions,
                                                       const std::vector<standing_load>& designed,
                                                       const std::vector<standing_load>& here) {
  if (reactions.size() != 2 || !(std::fabs(reactions[1].at - reactions[0].at) > 1)) return reactions;
  const double a = reactions[0].at, b = reactions[1].at;
  const auto add = [&](const std::vector<standing_load>& loads, double sign) {
    for (const standing_load& s : loads)
      for (std::size_t k = 0; k < 5; ++k) {
        reactions[0].loads[k] += sign * s.loads[k] * (b - s.at) / (b - a);
        reactions[1].loads[k] += sign * s.loads[k] * (s.at - a) / (b - a);
      }
  };
  add(designed, -1);
  add(here, 1);
  return reactions;
}
}  // namespace

int keep_reactions_on_plan_lines(const std::string& label, const std::vector<truss_support_reaction>& reactions,
                                 bool tell_carriers, const std::vector<standing_load>* designed,
                                 const own_roof_of_lines* own_roof) {
  if (label.empty()) return 0;
  const std::vector<std::string> carried_before = tell_carriers ? trusses_carrying(label) : std::vector<std::string>{};
  // A truss stands on the walls coded with support lines and on the trusses that carry it: a
  // girder, a jack's truncated truss, the trusses a saddle is laid over.
  const std::vector<plan_line> trusses = lines_with("zt_labeled");
  const std::vector<plan_line> carriers = carriers_of(lines_with("support_line"), trusses);
  int kept = 0;
  bool told = false;
  bool changed = false;
  // The design's roof is one of its label's plan lines' (the one it fares worst on): each line
  // keeps the reactions of the roof over its own chords.
  const bool several = std::count_if(trusses.begin(), trusses.end(), [&label](const plan_line& l) {
                         return line_text(l, "zt_labeled") == label && has_xdata(l.name, "zt_ty");
                       }) > 1;
  for (const plan_line& l : trusses) {
    if (line_text(l, "zt_labeled") != label || !has_xdata(l.name, "zt_ty")) continue;
    plan_placement placed = reactions.empty() ? plan_placement{} : placement_on_line(l, reactions, carriers);
    std::vector<truss_support_reaction> own = reactions;
    if (several && own_roof && own_roof->reactions_with && !placed.reactions.empty() && reactions.size() == 2)
      own = own_roof->reactions_with(roof_widths_on(label, own_roof->supports, &l));
    if (designed && !placed.reactions.empty() && reactions.size() == 2) {
      const std::vector<std::string> labels = labels_of(trusses);
      const std::vector<standing_load> here =
          loads_on_line(l, placed, label, trusses, labels, carriers, lines_with("support_line"), nullptr);
      own = with_loads_of_line(own, *designed, here);
    }
    if (own.size() == placed.reactions.size())
      for (std::size_t k = 0; k < own.size(); ++k) placed.reactions[k].loads = own[k].loads;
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
      const std::vector<std::string> labels = labels_of(trusses);
      for (const std::size_t k : placed.off_lines) {
        const lever_ends e = lever_carriers(l, placed.reactions[k].at, trusses, labels, label);
        std::string by;
        for (const int i : {e.before, e.after})
          if (i >= 0) by += (by.empty() ? "" : " and ") + labels[static_cast<std::size_t>(i)];
        if (by.empty())
          sds_printf(
              "\nTruss %s: its support at %.0f along its plan line stands on no support line or truss: no wall was "
              "designed to carry its %.2f kN dead load there...\n",
              label.c_str(), placed.reactions[k].at, placed.reactions[k].loads[0]);
        else
          sds_printf(
              "\nTruss %s: its support at %.0f along its plan line stands on no support line or truss: %s, its line "
              "crosses either side of it, carry its %.2f kN dead load by the lever rule...\n",
              label.c_str(), placed.reactions[k].at, by.c_str(), placed.reactions[k].loads[0]);
      }
    }
    const std::string text = format_truss_reactions(placed.reactions);
    // A record given twice is rewritten as one. A line keeping none keeps no record: the walls
    // refuse an empty one, and take the share of the roof of a truss that keeps none.
    const std::vector<std::string> before = get_xdata_texts(l.name, kTrussReactionsApp);
    if (text.empty()) {
      if (has_xdata(l.name, kTrussReactionsApp)) {
        set_xdata_texts(l.name, kTrussReactionsApp, {});
        changed = true;
      }
    } else if (before.size() > 1 || text != (before.empty() ? std::string() : before.front())) {
      set_xdata_text(l.name, kTrussReactionsApp, text);
      changed = true;
    }
    if (!placed.reactions.empty()) ++kept;
  }
  // New reactions make the walls' imposed loads stale, and the stud and head designs worked from
  // them: the wall engineering update runs those steps again.
  if (changed) clear_job_status_flags("1 2 3 4");
  // So are the designs of the trusses it stands on, which took its reactions as they were.
  if (changed && tell_carriers) {
    std::vector<std::string> carriers = carried_before;
    for (const std::string& c : trusses_carrying(label))
      if (std::find(carriers.begin(), carriers.end(), c) == carriers.end()) carriers.push_back(c);
    std::string names;
    for (const std::string& c : carriers) names += (names.empty() ? "" : ", ") + c;
    if (!names.empty())
      sds_printf(
          "\nTruss %s stands on %s, whose analyses took its reactions as they were before: engineer %s again "
          "(tan on its sheet, or the builder)...\n",
          label.c_str(), names.c_str(), carriers.size() == 1 ? "it" : "them");
  }
  return kept;
}

namespace {

// The loads the other trusses put on one plan line of the truss `label` whose supports stand as
// `placed` puts them: each support of theirs on it (nearer it than any support line or other
// truss), or its lever-rule share of one standing on nothing, at its place on the truss's measure.
std::vector<standing_load> loads_on_line(const plan_line& l, const plan_placement& placed, const std::string& label,
                                         const std::vector<plan_line>& trusses, const std::vector<std::string>& labels,
                                         const std::vector<plan_line>& carriers,
                                         const std::vector<plan_line>& support_lines, loads_on_truss* out) {
  const auto add_name = [](std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  const double length = sds_distance(l.start, l.end);
  std::vector<standing_load> here;
  for (std::size_t m = 0; m < trusses.size(); ++m) {
    const plan_line& other = trusses[m];
    if (labels[m].empty() || labels[m] == label) continue;
    // A record given twice is as unreadable as a damaged one: which copy stands is chance.
    const std::vector<std::string> texts = get_xdata_texts(other.name, kTrussReactionsApp);
    const std::string text = texts.empty() ? std::string() : texts.front();
    std::vector<truss_support_reaction> kept;
    if (texts.size() > 1 || (!text.empty() && !parse_truss_reactions(text, kept))) {
      double at = 0;
      if (out && crossing_along(l, other.start, other.end, at)) add_name(out->unreadable, labels[m]);
      continue;
    }
    if (kept.empty()) {
      // A truss crossing this one inside both lines may stand on it.
      double at = 0, back = 0;
      if (out && crossing_along(l, other.start, other.end, at) && crossing_along(other, l.start, l.end, back) &&
          at > kTolerance && at < length - kTolerance)
        add_name(out->unknown, labels[m]);
      continue;
    }
    const double dx = other.end[0] - other.start[0], dy = other.end[1] - other.start[1], run = std::hypot(dx, dy);
    if (!(run > 0)) continue;
    for (const truss_support_reaction& r : kept) {
      const sds_point p = {other.start[0] + r.at * dx / run, other.start[1] + r.at * dy / run, 0};
      double along = 0;
      const double gap = distance_to_line(l, p, along);
      // A support standing on nothing (a saddle's between the trusses it is laid over) is carried
      // by the trusses its line crosses either side of it, each its lever-rule share.
      if (stands_on_nothing(p, other, carriers)) {
        const lever_share share = lever_rule_share(other, r.at, l, trusses, labels, labels[m]);
        if (share.share > 0) {
          std::array<double, 5> loads = r.loads;
          for (double& v : loads) v *= share.share;
          here.push_back({placed.sense * (share.along - placed.origin), loads, labels[m]});
        }
        continue;
      }
      if (gap > kTolerance || along < -kTolerance || along > length + kTolerance) continue;
      // It stands on a wall's support line where one runs under it (a truss laid along a wall
      // stands on the wall with it), else on the truss nearest it: another, or this one.
      bool nearer = false;
      for (const plan_line& c : support_lines) {
        double a = 0;
        if (distance_to_line(c, p, a) <= kTolerance) nearer = true;
      }
      for (const plan_line& c : carriers) {
        if (same_line(c, l) || same_line(c, other)) continue;
        if (nearer_carrier(c, l, p, gap)) nearer = true;
      }
      if (nearer) continue;
      here.push_back({placed.sense * (along - placed.origin), r.loads, labels[m]});
    }
  }
  return here;
}

}  // namespace

loads_on_truss loads_standing_on(const std::string& label, const std::vector<double>& supports, int line) {
  loads_on_truss out;
  if (label.empty() || supports.empty()) return out;
  const truss_plan plan = read_truss_plan();
  const std::vector<plan_line>&support_lines = plan.support_lines, &trusses = plan.trusses, &carriers = plan.carriers;
  const std::vector<std::string>& labels = plan.labels;
  const std::vector<truss_support_reaction> own = empty_supports(supports);
  const std::vector<std::size_t> lines = line >= 0 ? label_lines(plan, label, own) : std::vector<std::size_t>{};
  const std::size_t chosen = line >= 0 && static_cast<std::size_t>(line) < lines.size()
                                 ? lines[static_cast<std::size_t>(line)]
                                 : trusses.size();
  double best_total = -1;
  for (std::size_t k = 0; k < trusses.size(); ++k) {
    const plan_line& l = trusses[k];
    if (labels[k] != label) continue;
    const plan_placement placed = placement_on_line(l, own, carriers);
    if (placed.reactions.empty()) continue;
    std::vector<standing_load> here = loads_on_line(l, placed, label, trusses, labels, carriers, support_lines, &out);
    double total = 0;
    for (const standing_load& s : here) total += s.loads[0] + s.loads[1];
    // Every line names the trusses on it whose loads are not known; the loads are the chosen line's.
    if (line >= 0) {
      if (k == chosen) out.loads = std::move(here);
      continue;
    }
    if (total > best_total) {
      best_total = total;
      out.loads = std::move(here);
    }
  }
  std::stable_sort(out.loads.begin(), out.loads.end(),
                   [](const standing_load& a, const standing_load& b) { return a.at < b.at; });
  return out;
}

std::string standing_loads_text(const std::vector<standing_load>& loads) {
  std::string text;
  for (const standing_load& s : loads) {
    text += s.from + " " + format_real(s.at, 2, 1);
    for (const double v : s.loads) text += " " + format_real(v, 2, 4);
    text += ";";
  }
  return text;
}

namespace {

// A truss line as the roof's shares see it: where it runs, and what it carries.
struct share_line {
  plan_line line;
  double ux = 0, uy = 0, length = 0;  // its unit direction and length
  bool roof = false;                  // carries roof of its own (keeps reactions, no hip)
  bool ceiling = false;               // and the ceiling (stands on walls alone)
  bool hip = false;
  bool over = false;                  // a jack or a saddle: stands on the trusses it crosses
  bool kept = false;                  // keeps reactions
  double kept_from = 0, kept_to = 0;  // between its first and last kept support (from its start)
  bool saddle = false;
};

// Where the ray from P along (dx, dy) first meets the segment lengthened by `reach` at both ends
// (further than a tenth of a millimetre), or a negative number; a segment along the ray is never
// met.
double ray_meets(const double px, const double py, const double dx, const double dy, const share_line& s,
                 double reach = 1) {
  const double cross = dx * s.uy - dy * s.ux;
  if (std::fabs(cross) < 0.02) return -1;
  const double qx = s.line.start[0] - px, qy = s.line.start[1] - py;
  const double t = (qx * s.uy - qy * s.ux) / cross, u = (qx * dy - qy * dx) / cross;
  if (u < -reach || u > s.length + reach || t <= 0.1) return -1;
  return t;
}

// How far along the ray from P (on its own line, across it along (dx, dy)) the places nearer that
// line than the segment run: the first t (over a tenth of a millimetre) at which P + t (dx, dy)
// is as near the segment as t, or a negative number when the whole ray is nearer its own line.
double nearer_until(const double px, const double py, const double dx, const double dy, const share_line& s) {
  double first = -1;
  const auto take = [&first](double t) {
    if (t > 0.1 && (first < 0 || t < first)) first = t;
  };
  const double nx = -s.uy, ny = s.ux;
  const double qx = px - s.line.start[0], qy = py - s.line.start[1];
  const double h0 = qx * nx + qy * ny, dn = dx * nx + dy * ny;
  const double s0 = qx * s.ux + qy * s.uy, du = dx * s.ux + dy * s.uy;
  // Across the segment's inside: |h0 + t dn| = t, its foot on the segment.
  for (const double sign : {1.0, -1.0}) {
    const double denominator = 1 - sign * dn;
    if (std::fabs(denominator) < 1e-9) continue;
    const double t = sign * h0 / denominator;
    const double foot = s0 + t * du;
    if (foot >= 0 && foot <= s.length) take(t);
  }
  // Its ends: |P + t d - E| = t.
  for (const double at : {0.0, s.length}) {
    const double ex = qx - at * s.ux, ey = qy - at * s.uy, toward = dx * ex + dy * ey;
    if (toward < 0) take(-(ex * ex + ey * ey) / (2 * toward));
  }
  return first;
}

// Whether a line ends on another, across it (a truss on a girder).
bool ends_on(const share_line& s, const share_line& on) {
  if (std::fabs(s.ux * on.uy - s.uy * on.ux) < 0.02) return false;
  for (const double at : {0.0, s.length}) {
    const double x = s.line.start[0] + at * s.ux - on.line.start[0], y = s.line.start[1] + at * s.uy - on.line.start[1];
    const double along = x * on.ux + y * on.uy, off = std::fabs(x * on.uy - y * on.ux);
    if (off <= kTolerance && along > kTolerance && along < on.length - kTolerance) return true;
  }
  return false;
}

// Whether the reactions kept on a line (from its start) stand on a truss inside it: a support off
// every wall's support line and more than the tolerance from both its ends.
bool stands_on_a_truss_inside(const plan_line& l, const std::vector<double>& places,
                              const std::vector<plan_line>& support_lines) {
  const double dx = l.end[0] - l.start[0], dy = l.end[1] - l.start[1], run = std::hypot(dx, dy);
  if (!(run > 0)) return false;
  for (const double at : places) {
    if (at <= kTolerance || at >= run - kTolerance) continue;
    const sds_point p = {l.start[0] + at * dx / run, l.start[1] + at * dy / run, 0};
    double along = 0;
    if (std::none_of(support_lines.begin(), support_lines.end(),
                     [&](const plan_line& s) { return distance_to_line(s, p, along) <= kTolerance; }))
      return true;
  }
  return false;
}

}  // namespace

namespace {

// The widths of the label's first plan line that takes the supports, or of line `only` alone.
roof_widths roof_widths_on(const std::string& label, const std::vector<double>& supports, const plan_line* only) {
  roof_widths out;
  if (label.empty() || supports.empty()) return out;
  const truss_plan plan = read_truss_plan();
  const std::vector<plan_line>&support_lines = plan.support_lines, &trusses = plan.trusses, &carriers = plan.carriers;
  std::vector<share_line> lines;
  std::vector<std::string> labels;
  for (const plan_line& l : trusses) {
    const std::string name = line_text(l, "zt_labeled"), type = line_text(l, "zt_ty");
    if (!has_xdata(l.name, "zt_labeled") || !has_xdata(l.name, "zt_ty")) continue;
    share_line s;
    s.line = l;
    s.length = sds_distance(l.start, l.end);
    if (!(s.length > 0)) continue;
    s.ux = (l.end[0] - l.start[0]) / s.length, s.uy = (l.end[1] - l.start[1]) / s.length;
    s.hip = type.size() >= 3 && std::toupper(static_cast<unsigned char>(type[0])) == 'H' &&
            std::toupper(static_cast<unsigned char>(type[1])) == 'I' &&
            std::toupper(static_cast<unsigned char>(type[2])) == 'P';
    // Every truss but a hip carries the roof beside it, analysed yet or not (so that the order
    // the trusses are analysed in changes none of their shares); the ceiling, one standing on
    // nothing but walls inside its line, by its kept reactions, or before it keeps any, unless
    // it is a jack crossing another truss inside both lines.
    s.roof = !s.hip;
    std::string upper = type;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    s.saddle = upper.find("SADDLE") != std::string::npos;
    s.over = s.saddle || upper.find("JACK") != std::string::npos;
    std::vector<truss_support_reaction> kept;
    const std::string text = line_text(l, kTrussReactionsApp);
    if (!text.empty() && parse_truss_reactions(text, kept) && !kept.empty()) {
      s.kept = true;
      std::vector<double> places;
      for (const truss_support_reaction& r : kept) places.push_back(r.at);
      s.kept_from = *std::min_element(places.begin(), places.end());
      s.kept_to = *std::max_element(places.begin(), places.end());
      s.ceiling = s.roof && !stands_on_a_truss_inside(l, places, support_lines);
    } else {
      bool over = false;
      if (type.size() >= 4 && std::toupper(static_cast<unsigned char>(type[0])) == 'J')
        for (const plan_line& o : trusses) {
          double at = 0, back = 0;
          if (same_line(o, l) || !crossing_along(l, o.start, o.end, at) || !crossing_along(o, l.start, l.end, back))
            continue;
          if (at > kTolerance && at < s.length - kTolerance && back > kTolerance &&
              back < sds_distance(o.start, o.end) - kTolerance)
            over = true;
        }
      s.ceiling = s.roof && !over;
    }
    lines.push_back(s);
    labels.push_back(name);
  }
  const std::vector<truss_support_reaction> own = empty_supports(supports);
  // The label's other lines are trusses of this design, which carry their roof as it will.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (labels[k] != label || lines[k].hip) continue;
    lines[k].roof = true;
    const plan_placement placed = placement_on_line(lines[k].line, own, carriers);
    std::vector<double> places;
    for (const truss_support_reaction& r : placed.reactions) places.push_back(r.at);
    lines[k].ceiling = !placed.reactions.empty() && !stands_on_a_truss_inside(lines[k].line, places, support_lines);
  }
  std::vector<share_line> walls;
  for (const plan_line& w : support_lines) {
    share_line s;
    s.line = w;
    s.length = sds_distance(w.start, w.end);
    if (!(s.length > 0)) continue;
    s.ux = (w.end[0] - w.start[0]) / s.length, s.uy = (w.end[1] - w.start[1]) / s.length;
    walls.push_back(s);
  }
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (labels[k] != label || (only && !same_line(lines[k].line, *only))) continue;
    const share_line& l = lines[k];
    const plan_placement placed = placement_on_line(l.line, own, carriers);
    if (placed.reactions.empty()) continue;
    std::vector<double> places;
    for (const truss_support_reaction& r : placed.reactions) places.push_back(r.at);
    const bool hip = l.hip, ceiling = !hip && !stands_on_a_truss_inside(l.line, places, support_lines);
    // The truss's own places x run along the line from origin, sense-wise: the samples cover the
    // line from end to end in steps of about 20 mm.
    const double x0 = -placed.origin * placed.sense, x1 = (l.length - placed.origin) * placed.sense;
    const int count = std::max(1, static_cast<int>(std::ceil(l.length / 20)));
    out.from = std::min(x0, x1);
    out.step = l.length / count;
    out.roof.assign(static_cast<std::size_t>(count), 0.0);
    out.flat.assign(static_cast<std::size_t>(count), 0.0);
    out.ceiling.assign(static_cast<std::size_t>(count), 0.0);
    // A hip's roof is its jacks' and its neighbours', and it stands on trusses: it carries none.
    if (hip) return out;
    // Across a line, on one side: the width of its share there.
    const auto side_share_of = [&](std::size_t self, double px, double py, double dx, double dy, bool of_ceiling) {
      const share_line& me = lines[self];
      double best = -1, share = 0;
      for (std::size_t m = 0; m < lines.size(); ++m) {
        if (m == self) continue;
        const share_line& s = lines[m];
        const bool parallel = std::fabs(s.ux * me.uy - s.uy * me.ux) < 0.02;
        // Beside it and carrying the same roof: half the way; a hip or a line crossing the way:
        // all of it; a line carrying nothing (or no ceiling) is passed over.
        bool counts = false, half = false;
        // A truss ending on this one (a girder's carried trusses), or that this one ends on,
        // carries the roof nearer it than this one.
        if (!of_ceiling && s.roof && (ends_on(s, me) || ends_on(me, s))) {
          const double t = nearer_until(px, py, dx, dy, s);
          if (t > 0 && (best < 0 || t < best)) best = share = t;
        }
        if (of_ceiling) {
          // The ceiling to the nearest bottom chord, whichever way it runs.
          if (!s.ceiling) continue;
          const double t = nearer_until(px, py, dx, dy, s);
          if (t > 0 && (best < 0 || t < best)) best = share = t;
          continue;
        } else if (s.hip) {
          counts = true;
        } else if (s.roof) {
          counts = true, half = parallel;
        }
        if (!counts) continue;
        const double t = ray_meets(px, py, dx, dy, s);
        if (t > 0 && (best < 0 || t < best)) best = t, share = half ? t / 2 : t;
      }
      if (best >= 0 && !of_ceiling) return share;
      // The roof's edge: the nearest wall's support line the way crosses, else nothing known
      // (negative); the ceiling's, the nearer of that and another bottom chord's share.
      double wall = -1;
      for (const share_line& w : walls) {
        // A wall's line drawn on its centre stops short of the outline's corner by half its width.
        const double t = ray_meets(px, py, dx, dy, w, kTolerance);
        if (t > 0 && (wall < 0 || t < wall)) wall = t;
      }
      if (best >= 0) return wall > 0 ? std::min(wall, share) : share;
      return wall > 0 ? wall : -1;
    };
    // A row of saddles (or jacks) tiles the roof between its lines, whatever their lengths: from a
    // place on line `self`, half the way to the next parallel line of its row (a saddle's, a
    // jack's) on this side, else as far as on the other side (the row's last line); negative when
    // it has no such neighbour.
    // So the saddle nearest a valley's apex, or the end of a long saddle beyond a shorter one,
    // stops at its spacing rather than reaching on under the roof beyond the valleys.
    const auto row_half_gap = [&](std::size_t self, double px, double py, double dx, double dy) {
      const share_line& me = lines[self];
      const auto nearest = [&](double sx, double sy) {
        double best = -1;
        for (std::size_t n = 0; n < lines.size(); ++n) {
          const share_line& o = lines[n];
          if (n == self || !o.roof || !o.over || o.saddle != me.saddle ||
              std::fabs(o.ux * me.uy - o.uy * me.ux) >= 0.02)
            continue;
          const double off = (o.line.start[0] - px) * sx + (o.line.start[1] - py) * sy;
          if (off > 0.1 && (best < 0 || off < best)) best = off;
        }
        return best;
      };
      double gap = nearest(dx, dy);
      if (gap < 0) gap = nearest(-dx, -dy);
      return gap < 0 ? -1.0 : gap / 2;
    };
    const auto side_share = [&](std::size_t self, double px, double py, double dx, double dy, bool of_ceiling) {
      const double share = side_share_of(self, px, py, dx, dy, of_ceiling);
      if (of_ceiling || !lines[self].saddle || share < 0) return share;
      const double row = row_half_gap(self, px, py, dx, dy);
      return row < 0 ? share : std::min(share, row);
    };
    const double nx = -l.uy, ny = l.ux;
    // Nothing known on one side is the roof's edge there (a gable truss on its block's end wall);
    // on neither, the plan tells nothing of the truss's roof (negative: its spacing).
    const auto width = [&](double px, double py, bool of_ceiling) {
      const double a = side_share(k, px, py, nx, ny, of_ceiling), b = side_share(k, px, py, -nx, -ny, of_ceiling);
      return a < 0 && b < 0 ? -1.0 : std::max(a, 0.0) + std::max(b, 0.0);
    };
    // Whether a line stands on this one: a jack or a saddle keeping its reactions and crossing it
    // inside both (beyond the tolerance from all four ends; the saddles on the commons under them,
    // jacks over a truncated truss's flat top), rather than meeting it at an end. One keeping none
    // (too short to build, not solved) leaves the roof over it to the truss under it.
    const auto stands_on_it = [&](const share_line& c) {
      if (!c.over || !c.kept || l.over) return false;
      const double cross = l.ux * c.uy - l.uy * c.ux;
      const double qx = c.line.start[0] - l.line.start[0], qy = c.line.start[1] - l.line.start[1];
      const double on_l = (qx * c.uy - qy * c.ux) / cross, on_c = (qx * l.uy - qy * l.ux) / cross;
      return on_l > kTolerance && on_l < l.length - kTolerance && on_c > kTolerance && on_c < c.length - kTolerance;
    };
    // Whether the roof over a place of the line is another's: a line crossing it that carries
    // roof (jacks over a truncated truss's flat top) reaches over it with its share. With
    // `standing` only a line standing on it counts, which carries the roof over its sloping chords
    // too (the saddles over the commons of the roof they run into).
    const auto crossed = [&](double px, double py, bool standing) {
      for (std::size_t m = 0; m < lines.size(); ++m) {
        const share_line& c = lines[m];
        if (m == k || !c.roof || std::fabs(c.ux * l.uy - c.uy * l.ux) < 0.02) continue;
        if (standing && !stands_on_it(c)) continue;
        const double along = (px - c.line.start[0]) * c.ux + (py - c.line.start[1]) * c.uy;
        if (along < 0 || along > c.length) continue;
        // A saddle built shorter than its line (its heels inside the valleys) stands on the trusses
        // between its outer supports only: the roof beyond them is the trusses' under it.
        if (standing && (along < c.kept_from || along > c.kept_to)) continue;
        const double fx = c.line.start[0] + along * c.ux, fy = c.line.start[1] + along * c.uy;
        const double gap = std::hypot(px - fx, py - fy);
        if (gap < 0.1) return true;
        const double dx = (px - fx) / gap, dy = (py - fy) / gap;
        if (standing) {
          // Its row's share (the one it carries itself, for a saddle): half the way to its
          // neighbour, at most.
          const double share = side_share(m, fx, fy, dx, dy, false), row = row_half_gap(m, fx, fy, dx, dy);
          if ((row < 0 ? share : std::min(share, row)) > gap) return true;
          continue;
        }
        if (side_share(m, fx, fy, dx, dy, false) > gap) return true;
      }
      return false;
    };
    for (int i = 0; i < count; ++i) {
      const double x = out.from + (i + 0.5) * out.step, along = placed.origin + placed.sense * x;
      const double px = l.line.start[0] + along * l.ux, py = l.line.start[1] + along * l.uy;
      out.roof[static_cast<std::size_t>(i)] = crossed(px, py, true) ? 0 : width(px, py, false);
      out.flat[static_cast<std::size_t>(i)] = crossed(px, py, false) ? 0 : out.roof[static_cast<std::size_t>(i)];
      if (ceiling) out.ceiling[static_cast<std::size_t>(i)] = width(px, py, true);
    }
    return out;
  }
  return out;
}

}  // namespace

roof_widths roof_widths_of(const std::string& label, const std::vector<double>& supports, int line) {
  if (line < 0 || label.empty() || supports.empty()) return roof_widths_on(label, supports, nullptr);
  const truss_plan plan = read_truss_plan();
  const std::vector<std::size_t> lines = label_lines(plan, label, empty_supports(supports));
  if (static_cast<std::size_t>(line) >= lines.size()) return {};
  return roof_widths_on(label, supports, &plan.trusses[lines[static_cast<std::size_t>(line)]]);
}

std::vector<int> design_lines_of(const std::string& label, const std::vector<double>& supports) {
  std::vector<int> out;
  if (label.empty() || supports.empty()) return out;
  const truss_plan plan = read_truss_plan();
  const std::vector<truss_support_reaction> own = empty_supports(supports);
  const std::vector<std::size_t> lines = label_lines(plan, label, own);
  // What a line loads the truss with: the loads standing on it, in order along it, and its roof
  // and ceiling.
  struct line_loads {
    std::string standing;
    roof_widths widths;
  };
  std::vector<line_loads> kinds;
  // The area of a width from the samples' start to x (mm2), as the chords take it, element by
  // element: two lines sampled from places a little apart (lines of lengths a little apart) whose
  // areas agree to 2000 mm2 everywhere (2 mm of width over a metre) carry the same roof.
  const auto area_to = [](const roof_widths& w, const std::vector<double>& v, double x) {
    double sum = 0;
    for (std::size_t k = 0; k < v.size(); ++k) {
      const double a = w.from + static_cast<double>(k) * w.step;
      if (x <= a) break;
      sum += v[k] * std::min(w.step, x - a);
    }
    return sum;
  };
  const auto same_roof = [&area_to](const roof_widths& a, const roof_widths& b) {
    const double from = std::min(a.from, b.from);
    const double to = std::max(a.from + a.step * static_cast<double>(a.roof.size()),
                               b.from + b.step * static_cast<double>(b.roof.size()));
    const std::vector<double> roof_widths::*const of[] = {&roof_widths::roof, &roof_widths::flat,
                                                          &roof_widths::ceiling};
    for (double x = from; x <= to + 50; x += 50)
      for (const auto v : of)
        if (std::fabs(area_to(a, a.*v, x) - area_to(b, b.*v, x)) > 2000) return false;
    return true;
  };
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const plan_line& l = plan.trusses[lines[j]];
    const plan_placement placed = placement_on_line(l, own, plan.carriers);
    std::vector<standing_load> loads =
        loads_on_line(l, placed, label, plan.trusses, plan.labels, plan.carriers, plan.support_lines, nullptr);
    std::stable_sort(loads.begin(), loads.end(), [](const standing_load& a, const standing_load& b) {
      return a.at != b.at ? a.at < b.at : a.from < b.from;
    });
    line_loads here{standing_loads_text(loads), roof_widths_on(label, supports, &l)};
    if (std::any_of(kinds.begin(), kinds.end(), [&](const line_loads& k) {
          return k.standing == here.standing && same_roof(k.widths, here.widths);
        }))
      continue;
    kinds.push_back(std::move(here));
    out.push_back(static_cast<int>(j));
  }
  return out;
}

std::string roof_widths_text(const roof_widths& widths) {
  double roof = 0, ceiling = 0;
  for (const double w : widths.roof) roof += w;
  for (const double w : widths.ceiling) ceiling += w;
  return "widths " + format_real(widths.from, 2, 1) + " " + format_real(roof * widths.step / 1e6, 2, 4) + " " +
         format_real(ceiling * widths.step / 1e6, 2, 4) + ";";
}

namespace {

// Where along the chords the widths lie moves the reactions as much as how much there is: of each
// kind, its sum and its moment about the truss's leftmost node.
std::string inputs_of_widths(const roof_widths& w) {
  std::string text;
  for (const std::vector<double>* v : {&w.roof, &w.flat, &w.ceiling}) {
    double sum = 0, moment = 0;
    for (std::size_t j = 0; j < v->size(); ++j) {
      sum += (*v)[j] * w.step / 1e6;
      moment += (*v)[j] * w.step / 1e6 * (w.from + (static_cast<double>(j) + 0.5) * w.step) / 1e3;
    }
    text += " " + format_real(sum, 2, 4) + " " + format_real(moment, 2, 4);
  }
  return text;
}

}  // namespace

std::string kept_inputs_text(const std::string& label, const std::vector<double>& supports) {
  if (label.empty() || supports.empty()) return {};
  const truss_plan plan = read_truss_plan();
  const std::vector<plan_line>&support_lines = plan.support_lines, &trusses = plan.trusses, &carriers = plan.carriers;
  const std::vector<std::string>& labels = plan.labels;
  const std::vector<truss_support_reaction> own = empty_supports(supports);
  std::string text;
  for (std::size_t k = 0; k < trusses.size(); ++k) {
    const plan_line& l = trusses[k];
    if (labels[k] != label || !has_xdata(l.name, "zt_ty")) continue;
    const plan_placement placed = placement_on_line(l, own, carriers);
    text += "|";
    if (placed.reactions.empty()) continue;
    text += standing_loads_text(loads_on_line(l, placed, label, trusses, labels, carriers, support_lines, nullptr));
    text += inputs_of_widths(roof_widths_on(label, supports, &l));
  }
  return text;
}

truss_plan_session::truss_plan_session() { ++plan_sessions_open; }

truss_plan_session::~truss_plan_session() {
  if (--plan_sessions_open == 0) plan_of_session.reset();
}

std::string settle_inputs_text(const std::string& label, const std::vector<double>& supports, int line) {
  if (label.empty() || supports.empty()) return roof_widths_text(roof_widths{});
  const truss_plan plan = read_truss_plan();
  const std::vector<plan_line>&support_lines = plan.support_lines, &trusses = plan.trusses, &carriers = plan.carriers;
  const std::vector<std::string>& labels = plan.labels;
  const std::vector<truss_support_reaction> own = empty_supports(supports);
  // Each line's placement and loads worked once serve all three: the loads of the line carrying
  // the most, or of the design's line (loads_standing_on), the widths of the first placed line or
  // of the design's line (roof_widths_of) and the kept inputs of every line (kept_inputs_text).
  std::vector<standing_load> most;
  double most_total = -1;
  roof_widths first;
  bool first_found = false;
  std::string kept;
  int placed_lines = 0;  // the label's lines a design is asked about, as label_lines counts them
  for (std::size_t k = 0; k < trusses.size(); ++k) {
    const plan_line& l = trusses[k];
    if (labels[k] != label) continue;
    const bool typed = has_xdata(l.name, "zt_ty");
    const plan_placement placed = placement_on_line(l, own, carriers);
    if (typed) kept += "|";
    if (placed.reactions.empty()) continue;
    std::vector<standing_load> here =
        loads_on_line(l, placed, label, trusses, labels, carriers, support_lines, nullptr);
    double total = 0;
    for (const standing_load& s : here) total += s.loads[0] + s.loads[1];
    if (typed) kept += standing_loads_text(here);
    const bool designed_on = typed && line >= 0 && placed_lines == line;
    if (typed) ++placed_lines;
    if (line < 0 && total > most_total) {
      most_total = total;
      most = here;
    } else if (designed_on) {
      most = here;
    }
    if (!typed) continue;
    roof_widths w = roof_widths_on(label, supports, &l);
    kept += inputs_of_widths(w);
    if (line < 0 ? !first_found : designed_on) {
      first_found = true;
      first = std::move(w);
    }
  }
  std::stable_sort(most.begin(), most.end(),
                   [](const standing_load& a, const standing_load& b) { return a.at < b.at; });
  return standing_loads_text(most) + roof_widths_text(first) + kept;
}

std::vector<std::size_t> standing_order(const std::vector<std::string>& labels) {
  const std::vector<plan_line> support_lines = lines_with("support_line");
  const std::vector<plan_line> trusses = lines_with("zt_labeled");
  std::vector<std::string> line_labels;
  std::vector<bool> over;  // a jack, hip or saddle: stands on the trusses its line crosses
  for (const plan_line& l : trusses) {
    line_labels.push_back(has_xdata(l.name, "zt_ty") ? line_text(l, "zt_labeled") : std::string());
    std::string type = line_text(l, "zt_ty");
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    over.push_back(type.find("JACK") != std::string::npos || type.find("HIP") != std::string::npos ||
                   type.find("SADDLE") != std::string::npos);
  }
  const auto index_of = [&labels](const std::string& label) {
    const auto at = std::find(labels.begin(), labels.end(), label);
    return at == labels.end() ? labels.size() : static_cast<std::size_t>(at - labels.begin());
  };
  // below[b]: the trusses that stand on truss b, to be built before it.
  std::vector<std::vector<std::size_t>> below(labels.size());
  for (std::size_t m = 0; m < trusses.size(); ++m) {
    const std::size_t a = index_of(line_labels[m]);
    if (line_labels[m].empty() || a == labels.size()) continue;
    const plan_line& l = trusses[m];
    const double length = sds_distance(l.start, l.end);
    for (std::size_t k = 0; k < trusses.size(); ++k) {
      const std::size_t b = index_of(line_labels[k]);
      if (k == m || line_labels[k].empty() || b == labels.size() || b == a) continue;
      const plan_line& o = trusses[k];
      double at = 0, back = 0;
      if (!crossing_along(l, o.start, o.end, at) || !crossing_along(o, l.start, l.end, back)) continue;
      // Inside the carrier, on no wall: crossed by a jack, a hip or a saddle, or met by a line's end.
      const double run = sds_distance(o.start, o.end);
      if (back <= kTolerance || back >= run - kTolerance) continue;
      const bool at_end = at <= kTolerance || at >= length - kTolerance;
      if (!at_end && !over[m]) continue;
      const double u = std::clamp(at, 0.0, length) / length;
      const sds_point p = {l.start[0] + u * (l.end[0] - l.start[0]), l.start[1] + u * (l.end[1] - l.start[1]), 0};
      double along = 0;
      if (std::any_of(support_lines.begin(), support_lines.end(),
                      [&](const plan_line& s) { return distance_to_line(s, p, along) <= kTolerance; }))
        continue;
      if (std::find(below[b].begin(), below[b].end(), a) == below[b].end()) below[b].push_back(a);
    }
  }
  // Each truss once all those standing on it are placed, in the list's order; what is left stands
  // on each other in a cycle and follows in the list's order.
  std::vector<std::size_t> order;
  std::vector<bool> placed(labels.size(), false);
  for (bool progress = true; progress;) {
    progress = false;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (placed[i] || std::any_of(below[i].begin(), below[i].end(), [&](std::size_t j) { return !placed[j]; }))
        continue;
      placed[i] = progress = true;
      order.push_back(i);
    }
  }
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (!placed[i]) order.push_back(i);
  return order;
}
