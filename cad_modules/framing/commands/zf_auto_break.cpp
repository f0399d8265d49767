#include "zf_auto_break.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/geometry/segment_list.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "common/views/reference_views.h"
#include "common/views/view_helpers.h"
#include "framing/engineering/wall_plan.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"

namespace {

// How near (mm) to two stud places from an opening a break counts as standing at them: the noise of
// the arithmetic that places the opening and the break.
constexpr double kBreakTolerance = 1e-6;

// p moved by distance along dir(from->to).
void moved(const sds_point p, const sds_point from, const sds_point to, double distance, sds_point out) {
  sds_polar(p, sds_angle(from, to), distance, out);
}

void set_point(sds_resbuf* list, int code, const sds_point p) {
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code) {
      rb->resval.rpoint[0] = p[0];
      rb->resval.rpoint[1] = p[1];
      rb->resval.rpoint[2] = p[2];
      return;
    }
}

// The panel's data with its "panel*" records, without the groups that name the entity itself.
resbuf_owner copy_list(const sds_name panel) {
  resbuf_owner apps(sds_buildlist(RTSTR, "panel*", 0), sds_relrb);
  sds_resbuf* list = sds_entgetx(panel, apps.get());
  while (list && (list->restype == -1 || list->restype == 5)) {
    sds_resbuf* next = list->rbnext;
    list->rbnext = nullptr;
    sds_relrb(list);
    list = next;
  }
  for (sds_resbuf* rb = list; rb && rb->rbnext;) {
    sds_resbuf* next = rb->rbnext;
    if (next->restype == -1 || next->restype == 5 || next->restype == 330) {
      rb->rbnext = next->rbnext;
      next->rbnext = nullptr;
      sds_relrb(next);
    } else {
      rb = next;
    }
  }
  return resbuf_owner(list, sds_relrb);
}

// Whether the drawing has a sheet view (the views "A" to "AZ" the sheets are laid out in).
bool has_sheet_view() {
  std::vector<std::string> names;
  fill_view_names(names);
  for (const std::string& name : names) {
    sds_point ll, ur;
    if (get_view_extents(name, ll, ur) == RTNORM) return true;
  }
  return false;
}

}  // namespace

// A panel left over length cannot be made: the command fails so that the job stops there.
void zf_auto_break::run_pab() {
  zf_auto_break breaker;
  if (!breaker.break_over_length_panels() || breaker.remaining_over_length() > 0) fail_command();
}

bool zf_auto_break::break_over_length_panels() {
  get_drawing_unit_factor(factor_);
  sds_point ll = {0, 0, 0}, ur = {0, 0, 0};
  // The walls of the sheet view at the view centre; a traced plan that has no sheet views yet is
  // broken whole.
  if (find_named_view_at_centre(ll, ur) == RTNORM) {
    if (panels_.select("C", "trace", "panel trace", ll, ur) != RTNORM) return true;
  } else if (has_sheet_view()) {
    sds_prompt("\nSorry...No Sheet View Holds the View Centre...No Panels Broken...\n");
    return false;
  } else if (panels_.select("X", "trace", "panel trace") != RTNORM) {
    return true;
  }
  openings_.select("X", "trace", "panel opening");
  long broken = 0;
  for (long i = 0; i < panels_.count(); ++i) {
    sds_name panel;
    const long before = panels_.count();
    if (panels_.at(i, panel)) treat_panel(panel);
    broken += panels_.count() - before;
    candidates_.clear();
  }
  broken -= take_back_unfinished_breaks();
  sds_redraw(nullptr, 1);
  for (long i = 0; i < over_length_.count(); ++i) {
    sds_name panel;
    if (over_length_.at(i, panel)) mark_entity(panel, 1);
  }
  if (broken > 0)
    sds_prompt(
        ("\n" + format_integer(static_cast<int>(broken), 2, 0) + " Over Length Panel Break(s) Made...\n").c_str());
  long over = over_length_.count();
  if (over > 0)
    sds_prompt(("Please Note...A Total of " + format_integer(static_cast<int>(over), 2, 0) + " Remain Over Length...\n")
                   .c_str());
  return true;
}

void zf_auto_break::treat_panel(const sds_name panel) {
  panel_shape s;
  if (get_entity_corners(panel, s.c1, s.c2, s.c3, s.c4) != RTNORM) return;
  s.width = sds_distance(s.c1, s.c2);
  s.length = get_member_length(panel);
  // Measured as the panel detailing refuses it: by the frame the wall's ends give it, which runs
  // out past the trace at an outer corner. A break abuts the two pieces, so the first piece's
  // frame runs from its start clearance to the break. The longest panel is read whole: "75OO"
  // is refused naming the wall, never broken at 75 mm.
  const kept_record trace = read_kept_record(panel, "panel trace", describe_panel(panel), record_need::optional);
  if (!trace.present) return;
  const double longest = trace.number(4, "longest panel");
  const frame_extent frame = wall_frame_extent(read_wall_plan(plan_entities(), factor_), panel, factor_);
  if (!wall_ends::frame_too_long(frame.length, longest)) return;
  s.maximum = (longest + frame.start_clearance) * factor_;
  // A break from here on leaves a remainder whose frame the wall system allows: two pieces make
  // the wall, where a break short of it would leave one to be broken again.
  const double whole = (frame.length + frame.start_clearance - longest) * factor_;
  s.whole = whole;
  add_junction_candidates(panel, s);
  // A break never falls in an opening nor within two stud places of one; a wall butting in across
  // an opening (a doorway into a wall's end) is no plan a frame can be made to, and is refused.
  const std::vector<opening_span> spans = openings_in(panel);
  for (const auto& [c, wall] : junctions_)
    for (const opening_span& o : spans)
      if (c > 2 * s.width && c < s.length - 2 * s.width && c > o.lo && c < o.hi) {
        sds_prompt(("\nPanel " + wall_label(panel) + ": the opening " + o.name + " stands across the wall " + wall +
                    ", which butts into it at " + format_real_whole(c / factor_) +
                    " mm: move the opening or the wall...No Break Made...\n")
                       .c_str());
        over_length_.add(panel);
        return;
      }
  std::erase_if(candidates_, [&](double c) {
    return std::any_of(spans.begin(), spans.end(), [&](const opening_span& o) {
      return c > o.lo - 2 * s.width + kBreakTolerance * factor_ && c < o.hi + 2 * s.width - kBreakTolerance * factor_;
    });
  });
  // The faces of the walls at the panel's own ends are junctions too: a break there would leave a
  // piece no longer than a wall is thick. A junction serves where it leaves room for the end studs
  // either side, as a break between openings must. The farthest that leaves a remainder that
  // needs no break serves first, then a place between openings that does, then the farthest.
  double at = 0, in_two = 0;
  for (double c : candidates_)
    if (c <= s.maximum && c > 2 * s.width && c < s.length - 2 * s.width) {
      at = c;
      if (c >= whole) in_two = c;
    }
  if (in_two < 10 * factor_) {
    const double between = opening_break(panel, s);
    // opening_break leaves its places clear of the openings in candidates_.
    for (double x : candidates_)
      if (x >= whole && x <= s.maximum) in_two = std::max(in_two, x);
    if (at < 10 * factor_) at = between;
  }
  if (in_two > 10 * factor_) at = in_two;
  if (at > 10 * factor_ && split_panel(panel, s, at)) {
    record_break(panel, s);
    return;
  }
  over_length_.add(panel);
}

void zf_auto_break::record_break(const sds_name panel, const panel_shape& s) {
  const std::pair<long, long> key{panel[0], panel[1]};
  sds_name remainder;
  if (!panels_.at(panels_.count() - 1, remainder)) return;
  for (break_chain& c : chains_)
    if (c.first == key || std::find(c.made.begin(), c.made.end(), key) != c.made.end()) {
      c.made.emplace_back(remainder[0], remainder[1]);
      return;
    }
  break_chain c;
  c.first = key;
  std::copy(s.c3, s.c3 + 3, c.end1);
  std::copy(s.c4, s.c4 + 3, c.end2);
  c.made.emplace_back(remainder[0], remainder[1]);
  chains_.push_back(c);
}

// A wall any of whose pieces is left over length gets its pieces back as one panel: the pieces
// made are erased and the first runs to the wall's end again. Answers how many breaks it took back.
long zf_auto_break::take_back_unfinished_breaks() {
  std::vector<std::pair<long, long>> left;
  for (long i = 0; i < over_length_.count(); ++i) {
    sds_name e;
    if (over_length_.at(i, e)) left.emplace_back(e[0], e[1]);
  }
  long taken = 0;
  for (const break_chain& c : chains_) {
    const auto over = [&](const std::pair<long, long>& piece) {
      return std::find(left.begin(), left.end(), piece) != left.end();
    };
    if (!over(c.first) && std::none_of(c.made.begin(), c.made.end(), over)) continue;
    for (const auto& piece : c.made) {
      sds_name e = {piece.first, piece.second};
      sds_entdel(e);
      std::erase(left, piece);
    }
    sds_name first = {c.first.first, c.first.second};
    set_entity_point(first, c.end1, 12);
    set_entity_point(first, c.end2, 13);
    if (!over(c.first)) left.push_back(c.first);
    taken += static_cast<long>(c.made.size());
  }
  if (taken > 0) {
    over_length_.release();
    for (const auto& piece : left) {
      sds_name e = {piece.first, piece.second};
      over_length_.add(e);
    }
  }
  return taken;
}

std::string zf_auto_break::wall_label(const sds_name panel) {
  std::string code;
  command_helpers::kept_text(panel, "panel code", "the panel", code);
  return kept_field(code, 5) + kept_field(code, 6);
}

// The openings standing in the panel (their diagonal crosses its centre line), as stretches along
// it from its first corner, with the names their records give them.
std::vector<zf_auto_break::opening_span> zf_auto_break::openings_in(const sds_name panel) const {
  std::vector<opening_span> out;
  sds_point p = {0, 0, 0}, q = {0, 0, 0}, c1, c2, c3, c4;
  if (get_member_end_points(panel, p, q) != RTNORM || get_entity_corners(panel, c1, c2, c3, c4) != RTNORM) return out;
  const double angle = sds_angle(c1, c3);
  for (long i = 0; i < openings_.count(); ++i) {
    sds_name opening;
    sds_point o1, o2, o3, o4, hit, a = {0, 0, 0}, b = {0, 0, 0};
    if (!openings_.at(i, opening) || get_entity_corners(opening, o1, o2, o3, o4) != RTNORM) continue;
    if (sds_inters(o1, o4, p, q, 1, hit) != RTNORM || get_member_end_points(opening, a, b) != RTNORM) continue;
    auto along = [&](const sds_point x) { return (x[0] - c1[0]) * std::cos(angle) + (x[1] - c1[1]) * std::sin(angle); };
    std::string record;
    command_helpers::kept_text(opening, "panel opening", "the opening", record);
    out.push_back({std::min(along(a), along(b)), std::max(along(a), along(b)), kept_field(record, 1)});
  }
  return out;
}

void zf_auto_break::add_junction_candidates(const sds_name panel, const panel_shape& s) {
  junctions_.clear();
  const double reach = 10 * factor_;
  for (long j = 0; j < panels_.count(); ++j) {
    sds_name other;
    sds_point o1, o2, o3, o4, e1, e2, e3, e4, hit;
    if (!panels_.at(j, other) || same_entity(other, panel)) continue;
    if (get_entity_corners(other, o1, o2, o3, o4) != RTNORM) continue;
    moved(o1, o3, o1, reach, e1);
    moved(o3, o1, o3, reach, e3);
    moved(o2, o4, o2, reach, e2);
    moved(o4, o2, o4, reach, e4);
    for (const auto& [from, to] : {std::pair{s.c1, s.c3}, std::pair{s.c2, s.c4}})
      for (const auto& [a, b] : {std::pair{e1, e3}, std::pair{e2, e4}})
        if (sds_inters(from, to, a, b, 1, hit) == RTNORM) {
          candidates_.push_back(sds_distance(from, hit));
          junctions_.emplace_back(candidates_.back(), wall_label(other));
        }
  }
  sort_unique_reals(candidates_, 1e-9);
}

// Every wall and opening the command works on, for the wall ends.
std::vector<std::pair<long, long>> zf_auto_break::plan_entities() const {
  std::vector<std::pair<long, long>> out;
  for (const owned_selection* set : {&panels_, &openings_})
    for (long i = 0; i < set->count(); ++i) {
      sds_name ent;
      if (set->at(i, ent)) out.emplace_back(ent[0], ent[1]);
    }
  return out;
}

// The farthest place within the maximum length that keeps 2 w clear of the panel's ends and of
// every opening across it; 0 when there is none.
double zf_auto_break::opening_break(const sds_name panel, const panel_shape& s) {
  candidates_.clear();
  segment_list openings;
  sds_point p = {0, 0, 0}, q = {0, 0, 0};
  get_member_end_points(panel, p, q);
  for (long i = 0; i < openings_.count(); ++i) {
    sds_name opening;
    sds_point o1, o2, o3, o4, hit, a = {0, 0, 0}, b = {0, 0, 0};
    if (!openings_.at(i, opening) || get_entity_corners(opening, o1, o2, o3, o4) != RTNORM) continue;
    if (sds_inters(o1, o4, p, q, 1, hit) != RTNORM) continue;
    if (sds_inters(p, q, o1, o2, 0, hit) == RTNORM) candidates_.push_back(sds_distance(p, hit));
    if (sds_inters(p, q, o3, o4, 0, hit) == RTNORM) candidates_.push_back(sds_distance(p, hit));
    get_member_end_points(opening, a, b);
    openings.add(a, b);
  }
  candidates_.push_back(0);
  candidates_.push_back(s.length);
  sort_real_array(candidates_);
  const double w = s.width;
  auto clear = [&](double x) {
    if (!(x > 2 * w && x < s.length - 2 * w)) return false;
    for (std::size_t k = 0; k < openings.count(); ++k) {
      sds_point a, b;
      openings.get_segment(k, a, b);
      // Along the panel from its first corner (not the distance from it, which the width skews).
      const double angle = sds_angle(s.c1, s.c3);
      auto along = [&](const sds_point x) {
        return (x[0] - s.c1[0]) * std::cos(angle) + (x[1] - s.c1[1]) * std::sin(angle);
      };
      const double da = along(a), db = along(b);
      // Exactly two stud places from the opening is clear of it.
      if (x > std::min(da, db) - 2 * w + kBreakTolerance * factor_ &&
          x < std::max(da, db) + 2 * w - kBreakTolerance * factor_)
        return false;
    }
    return true;
  };
  // A place between openings is a whole or half millimetre along the wall: a break at a finer
  // fraction would leave two frames whose ends the machine files, written to a tenth, make overlap.
  auto whole_mm = [&](double x) { return std::round(x / (factor_ / 2)) * (factor_ / 2); };
  std::vector<double> kept;
  for (std::size_t k = 0; k + 1 < candidates_.size(); ++k) {
    double a = candidates_[k], b = candidates_[k + 1], c = (a + b) / 2;
    std::vector<double> trials{c};
    if (b - a > 5 * w) trials.insert(trials.end(), {(a + c) / 2, (c + b) / 2});
    for (double x : trials)
      if (clear(whole_mm(x))) kept.push_back(whole_mm(x));
  }
  // Where no place found leaves a remainder that fits as it is, the middle of the stretch that
  // would is tried too.
  const double from = std::max(s.whole, 2 * w), to = std::min(s.maximum, s.length - 2 * w);
  const double middle = std::floor((from + to) / 2 / (factor_ / 2)) * (factor_ / 2);
  if (from < to && std::none_of(kept.begin(), kept.end(), [&](double x) { return x >= from && x <= to; }) &&
      middle >= from && clear(middle))
    kept.push_back(middle);
  candidates_ = kept;
  double at = 0;
  for (double x : kept)
    if (x <= s.maximum) at = x;
  return at;
}

// The remainder is made first, so a refused copy leaves the panel whole (and over length).
bool zf_auto_break::split_panel(const sds_name panel, const panel_shape& s, double at) {
  sds_point start1, start2, end1, end2;
  moved(s.c1, s.c1, s.c3, at, start1);
  moved(s.c2, s.c1, s.c3, at, start2);
  moved(s.c1, s.c1, s.c3, s.length, end1);
  moved(s.c2, s.c1, s.c3, s.length, end2);
  resbuf_owner copy = copy_list(panel);
  if (!copy) return false;
  set_point(copy.get(), 10, start1);
  set_point(copy.get(), 11, start2);
  set_point(copy.get(), 12, end1);
  set_point(copy.get(), 13, end2);
  sds_name remainder;
  if (sds_entmake(copy.get()) != RTNORM || sds_entlast(remainder) != RTNORM) return false;
  set_entity_point(panel, start1, 12);
  set_entity_point(panel, start2, 13);
  panels_.add(remainder);
  return true;
}
