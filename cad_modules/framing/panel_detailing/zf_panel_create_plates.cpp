// The plates of a detailed wall panel: the bottom plate, the top plate pieces along a sloping top
// and stepped down where the top is lowered over part of the length, the second top plate or the
// noggin under the top plate that the wall's flags ask for, the height marks at the top corners,
// and the connection records of top plate joints ("T"), joins ("J") and hold-downs ("H").
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "common/data_records.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/records/job_data.h"
#include "common/records/job_status.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "detail_helpers.h"
#include "framing/engineering/wall_uplift.h"
#include "framing/panel_detailing/zf_panel_build.h"
#include "framing/panel_detailing/zf_panel_create.h"
#include "framing/settings/panel_records.h"

namespace {

// The step entries sort as texts; eight leading digits make the text order the numeric order.
std::string zero_padded(const std::string& x) {
  const std::string padded = "000000000" + x;
  return padded.substr(padded.size() - 8);
}

// The farthest place at most `to` and at least `from` that no blocked stretch covers (whole
// millimetres out from the stretches' faces), or none.
std::optional<double> farthest_clear(double from, double to, const std::vector<std::pair<double, double>>& blocked) {
  double x = std::floor(to);
  for (bool moved = true; moved && x >= from;) {
    moved = false;
    for (const auto& [a, b] : blocked)
      if (x > a && x < b) x = std::floor(a), moved = true;
  }
  if (x < from) return std::nullopt;
  return x;
}

// The nearest such place at least `from` and at most `to`, or none.
std::optional<double> nearest_clear(double from, double to, const std::vector<std::pair<double, double>>& blocked) {
  double x = std::ceil(from);
  for (bool moved = true; moved && x <= to;) {
    moved = false;
    for (const auto& [a, b] : blocked)
      if (x > a && x < b) x = std::ceil(b), moved = true;
  }
  if (x > to) return std::nullopt;
  return x;
}

}  // namespace

void zf_panel_create::add_bottom_plate() {
  members.add_member(end_cuts[0], 0, length - end_cuts[1], 0, material_text(kBottomPlate), "X");
  add_hold_down_records();
}

// A plate or noggin along the frame ends square where its whole section stays inside the frame:
// at an end cut at an angle to the wall it meets, at the shorter face's end, flush with the end
// stud, rather than running on into the other frame. The ends move along the line between them.
void zf_panel_create::clip_to_cut_ends(sds_point a, sds_point b) const {
  // A square end keeps its piece as laid (a top plate set back along a slope may reach past it).
  const double far = std::numeric_limits<double>::infinity();
  const double lo = end_cuts[0] > 0 ? end_cuts[0] : -far, hi = end_cuts[1] > 0 ? length - end_cuts[1] : far;
  const double run = b[0] - a[0];
  if (!(std::fabs(run) > 0)) return;
  sds_point from, to;
  set_xy(from, a[0], a[1]);
  set_xy(to, b[0], b[1]);
  for (double* p : {a, b}) {
    const double x = std::clamp(p[0], lo, hi);
    if (x == p[0]) continue;
    const double t = (x - from[0]) / run;
    p[0] = x;
    p[1] = from[1] + (to[1] - from[1]) * t;
  }
}

void zf_panel_create::add_top_plates() {
  add_second_top_plate();
  const std::vector<std::string> entries = collect_top_steps();
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    sds_point a, b;
    point_on_top_edge(entries[i], a);
    point_on_top_edge(entries[i + 1], b);
    if (i % 2 == 0)
      add_sloped_top_piece(a, b);
    else
      add_step_top_piece(a, b, kept(entries[i + 1], "top plate step").number(1, "step height"));
  }
  add_top_corner_marks();
  add_join_records("T", 9);
  add_join_records("J", 10);
}

std::vector<std::string> zf_panel_create::collect_top_steps() const {
  std::vector<std::string> entries;
  // The steps the stud layout kept ("panel build" fields 2 to 4), each place and height read whole.
  const kept_record build = kept_record_of(build_record, "panel build", frame_name);
  const kept_record start_list = build.group(2, "step starts"), end_list = build.group(3, "step ends"),
                    height_list = build.group(4, "step heights");
  // ("X" where a wall has no steps.)
  for (int k = 0; start_list.text != "X" && k < start_list.field_count(); ++k) {
    const std::string s = start_list.field(k, "step start");
    if (s.empty()) break;
    const std::string e = end_list.field(k, "step end"), h = height_list.field(k, "step height");
    const double from = start_list.number(k, "step start"), to = end_list.number(k, "step end");
    height_list.number(k, "step height");
    // A step of no length would shift the pairing of sloped and step pieces after it.
    if (from + to <= 0) continue;
    entries.push_back(zero_padded(s) + " " + h);
    entries.push_back(zero_padded(e) + " " + h);
  }
  const kept_record code = kept(code_record, "panel code");
  entries.push_back("00000000 " + code.field(panel_records::code::kStartHeight, "start height"));
  sort_string_array(entries);
  // The last entry is the frame's end, which need not be a whole millimetre (a wall broken at the
  // face of a wall traced on its centre line): rounded, the top plate would overshoot the frame.
  entries.push_back(format_real(length, 2, 3) + " " + code.field(panel_records::code::kEndHeight, "end height"));
  return entries;
}

void zf_panel_create::point_on_top_edge(const std::string& entry, sds_point out) const {
  const double x = kept(entry, "top plate step").number(0, "step place");
  sds_point a, b, up, down;
  set_xy(a, local_outline.p[2][0], local_outline.p[2][1]);
  set_xy(b, local_outline.p[3][0], local_outline.p[3][1]);
  set_xy(down, x, 0);
  set_xy(up, x, 200);
  if (sds_inters(a, b, down, up, 0, out) != RTNORM) set_xy(out, x, a[1]);
}

void zf_panel_create::add_sloped_top_piece(sds_point a, sds_point b) {
  top_outline.add(a, b);
  set_back_top_plate_ends(a, b, material_field(kTopPlate, 2));
  if (sds_distance(a, b) < build_number(10, "shortest piece") || a[0] == b[0]) return;
  add_plate_noggin(a, b);
  clip_to_cut_ends(a, b);
  members.add_member_points(a, b, material_text(kTopPlate), "X");
}

void zf_panel_create::add_step_top_piece(sds_point a, sds_point b, double h) {
  const double piece = sds_distance(a, b);
  if (piece < build_number(10, "shortest piece") || a[0] == b[0]) return;
  a[1] = h;
  b[1] = h;
  top_outline.add(a, b);
  const double s = material_field(kStud, 3);
  members.add_member(std::max(a[0] - s, end_cuts[0]), h, std::min(b[0] + s, length - end_cuts[1]), h,
                     material_text(kTopPlate), "X");
  if ((a[0] + b[0]) / 2 < length / 2)
    dimension_texts.add_member_coords(local_outline.p[2][0] - 100, h, 0, 180, "r", h);
  else
    dimension_texts.add_member_coords(local_outline.p[3][0] + 100, h, 0, 0, "l", h);
}

void zf_panel_create::set_back_top_plate_ends(sds_point first, sds_point second, double depth) const {
  const double t = std::tan(top_edge_angle()) * depth;
  const std::string style = build_field(1);
  double move_first = 0, move_second = 0;
  if (style == "1") {
    move_first = std::max(t, 0.0);
    move_second = std::min(t, 0.0);
  } else if (style == "2") {
    move_first = std::min(t, 0.0);
    move_second = std::max(t, 0.0);
  } else {
    return;
  }
  const double towards_start = sds_angle(local_outline.p[3], local_outline.p[2]);
  sds_polar(first, towards_start, move_first, first);
  sds_polar(second, towards_start, move_second, second);
}

void zf_panel_create::add_second_top_plate() {
  if (!trace_flag_asks('1')) return;
  sds_point a, b;
  set_xy(a, local_outline.p[2][0], local_outline.p[2][1]);
  set_xy(b, local_outline.p[3][0], local_outline.p[3][1]);
  set_back_top_plate_ends(a, b, material_field(kTopPlate, 2));
  std::string material = material_text(kStud);
  set_record_field(material, "T_PLATE", 0);
  const double theta = top_edge_angle();
  const double d = (material_field(kStud, 2) + material_list_entry(kStud, 11, 4)) / std::abs(std::cos(theta));
  sds_point c, e;
  set_xy(c, a[0], a[1]);
  set_xy(e, b[0], b[1]);
  clip_to_cut_ends(c, e);
  members.add_member_points(c, e, material, "X");
  sds_polar(a, theta + kQuarterTurn, d, a);
  sds_polar(b, theta + kQuarterTurn, d, b);
  set_xy(c, a[0], a[1]);
  set_xy(e, b[0], b[1]);
  clip_to_cut_ends(c, e);
  members.add_member_points(c, e, material, "X");
  // Everything made later stands under the second plate.
  local_outline.p[2][1] -= d;
  local_outline.p[3][1] -= d;
  h1 -= d;
  h2 -= d;
}

void zf_panel_create::add_plate_noggin(const sds_point first, const sds_point second) {
  if (!trace_flag_asks('2')) return;
  std::string material = material_text(kTopPlate);
  set_record_field(material, "N_NOGGIN", 0);
  const double d = (material_field(kTopPlate, 2) + material_list_entry(kTopPlate, 11, 4)) /
                   std::abs(std::cos(sds_angle(first, second)));
  const double down = sds_angle(second, first) + kQuarterTurn;
  sds_point a, b;
  sds_polar(first, down, d, a);
  sds_polar(second, down, d, b);
  clip_to_cut_ends(a, b);
  members.add_member_points(a, b, material, "X");
}

void zf_panel_create::add_join_records(const std::string& letter, int field) {
  const std::string list = build_list(field);
  if (list.empty()) return;
  const kept_record joins = kept(list, "panel build");
  for (int k = 0; k < joins.field_count(); ++k) {
    const std::string entry = joins.field(k, "join place");
    if (entry.size() <= 1) break;
    double height = 0;
    if (top_line_height_at(
            height,
            number_or_refuse(entry, frame_label(), "a join place of the \"panel build\" record") - left_x_offset,
            0) != 5100)
      continue;
    notes.push_back(entry + " " + format_real(height, 2, 0) + " C 0 " + letter);
  }
}

void zf_panel_create::add_top_corner_marks() {
  const double* left = local_outline.p[2];
  const double* right = local_outline.p[3];
  dimension_texts.add_member_coords(left[0] - 100, left[1], 0, 180, "r", left[1]);
  dimension_texts.add_member_coords(right[0] + 100, right[1], 0, 0, "l", right[1]);
}

// The stud update sets the hold-downs out from the wall's start; the frame starts the start
// clearance later. A bolt hole is never set nearer a frame end than the machine allows.
double zf_panel_create::hold_down_position(double along_wall) const {
  // At an end cut at an angle the bottom plate ends at the shorter face's end.
  const double x = along_wall - b0, lo = end_cuts[0], hi = length - end_cuts[1];
  if (hi - lo <= 2 * kBoltHoleToEnd) return (lo + hi) / 2;
  return std::clamp(x, lo + kBoltHoleToEnd, hi - kBoltHoleToEnd);
}

void zf_panel_create::add_hold_down_records() {
  for (double place : read_panel_hold_downs(panel_entity, describe_panel(panel_entity)))
    notes.push_back(format_real(hold_down_position(place), 2, 0) + " 0 C 0 H");
}

std::string zf_panel_create::hold_down_line() const {
  const std::string wind = kept(load_record, "panel load").field(panel_records::load::kWind, "wind");
  for (const std::string& line : hold_down_lines) {
    const std::string applies = kept(line, "HDOWN").field(1, "wind class");
    if (applies == "XXXX" || applies == wind) return line;
  }
  return {};
}

// The longest the HDOWN line lets the gap between two hold-downs be, as the stud update sets them
// out: the column by the wall's floor letter and load kind; a value under 10 counts stud spaces.
double zf_panel_create::hold_down_spacing(const std::string& line) const {
  const std::string floor = kept(code_record, "panel code").field(panel_records::code::kFloorType, "floor type");
  const bool non_load_bearing =
      kept(load_record, "panel load").field(panel_records::load::kSupportType, "support type") == "N";
  const int column = floor == "T"   ? (non_load_bearing ? 7 : 6)
                     : floor == "S" ? (non_load_bearing ? 6 : 5)
                                    : (non_load_bearing ? 4 : 3);
  const double g = system_line_number(line, column, "greatest spacing");
  double studs = frame_number(load_record, "panel load", 6, "stud spacing");
  if (!(studs > 0)) studs = 300;
  return g < 10 ? g * studs : g;
}

void zf_panel_create::clear_hold_downs_of_studs() {
  // Where the studs stand on the bottom plate, as x ranges widened by the bolt's room.
  std::vector<std::pair<double, double>> covered;
  const double plate_top = material_field(kBottomPlate, 2);
  for (std::size_t i = 0; i < members.count(); ++i) {
    sds_point s, e;
    std::string material, angle;
    members.get_member_texts(i, s, e, material, angle);
    // A junction stud stands on the plate too, across the wall.
    const std::string kind = kept(material, "member material").field(0, "member kind");
    if (!is_stud_kind(kind) && kind != "JUNCTION") continue;
    const std::array<panel_xy, 4> outline = member_outline(s, e, material, angle);
    double lo = outline[0].x, hi = lo, bottom = outline[0].y;
    for (const panel_xy& p : outline) lo = std::min(lo, p.x), hi = std::max(hi, p.x), bottom = std::min(bottom, p.y);
    if (bottom < plate_top) covered.emplace_back(lo - kBoltClearOfStud, hi + kBoltClearOfStud);
  }
  // The framer cuts the bottom plate out of a doorway (an opening with no sill): a hole there is
  // lost, and one beside it keeps the room of its nut and washer on what is left of the plate.
  std::vector<std::pair<double, double>> blocked = covered;
  for (std::size_t i = 0; i < openings.count(); ++i) {
    const std::string& record = openings.labels.at(i);
    const double sill =
        frame_number(record, "panel opening", 2, "head height") - frame_number(record, "panel opening", 3, "height");
    if (sill < build_number(4, "least sill height"))
      blocked.emplace_back(std::min(openings.first[i], openings.second.at(i)) - kBoltClearOfStud,
                           std::max(openings.first[i], openings.second.at(i)) + kBoltClearOfStud);
  }
  const std::string line = hold_down_line();
  // A row laid again (below) is cleared of the studs afresh from where it then stands.
  for (int round = 0; round < kRelayRounds; ++round)
    if (clear_hold_down_row(blocked, line)) return;
}

bool zf_panel_create::clear_hold_down_row(const std::vector<std::pair<double, double>>& blocked,
                                          const std::string& line) {
  auto under_a_stud = [&blocked](double x) {
    return std::any_of(blocked.begin(), blocked.end(), [x](const auto& c) { return x > c.first && x < c.second; });
  };
  std::vector<std::size_t> holes;
  for (std::size_t i = 0; i < notes.size(); ++i)
    if (kept(notes[i], "note").field(4, "text") == "H") holes.push_back(i);
  if (holes.empty()) return true;
  std::vector<double> at;
  for (std::size_t i : holes) at.push_back(kept(notes[i], "note").number(0, "hold-down place"));
  // The engineering sets a hold-down its edge distance off a frame end, a brace end or an
  // opening's side: within that distance of where it was set it stays on the same side of them.
  const double edge = system_line_number(line, 8, "edge distance"),
               least = system_line_number(line, 10, "least spacing");
  const double widest = hold_down_spacing(line);
  const tie_down_row check = tie_down_check(line);
  const std::vector<double> set = at;
  // Along the plate from its start. A gap between two holes beside each other may grow no wider
  // than the line's greatest spacing (or than the engineering left it): a hole that moves away
  // from its neighbour draws the neighbour after it, as far as that one stays clear of the studs
  // and within its own reach, and so on along the plate.
  std::vector<std::size_t> order(holes.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&set](std::size_t a, std::size_t b) { return set[a] < set[b]; });
  double reach = edge;
  const auto may_stand = [&](std::size_t k, double x) {
    return !under_a_stud(x) && std::fabs(x - set[k]) <= reach && x >= end_cuts[0] + kBoltHoleToEnd &&
           x <= length - end_cuts[1] - kBoltHoleToEnd;
  };
  // The first clear place at or beyond x going the way of `step`, in whole millimetres.
  const auto clear_from = [&](double x, long step) {
    for (bool moved = true; moved;) {
      moved = false;
      for (const auto& [from, to] : blocked)
        if (x > from && x < to) x = step > 0 ? std::ceil(to) : std::floor(from), moved = true;
    }
    return x;
  };
  // The holes' places once hole order[n] stands at x, or none. With `push`, a hole beside it that
  // would stand nearer than the least spacing (or than it stood) is pushed on along the plate, as
  // far as it stays clear of the studs and within its own reach, and so on.
  const auto placed = [&](std::size_t n, double x, bool push) -> std::optional<std::vector<double>> {
    std::vector<double> p = at;
    p[order[n]] = x;
    const long count = static_cast<long>(order.size());
    for (const long step : {1L, -1L}) {
      for (long m = static_cast<long>(n); m + step >= 0 && m + step < count; m += step) {
        const std::size_t near = order[std::size_t(m)], far = order[std::size_t(m + step)];
        const double limit = std::max(widest, std::fabs(set[far] - set[near]));
        const double nearest = std::min(least, std::fabs(set[far] - set[near]));
        const double gap = (p[far] - p[near]) * static_cast<double>(step);
        if (push && gap < nearest) {
          p[far] = clear_from(step > 0 ? std::ceil(p[near] + nearest) : std::floor(p[near] - nearest), step);
          if (!may_stand(far, p[far])) return std::nullopt;
          continue;
        }
        if (!(widest > 0) || std::fabs(p[far] - p[near]) <= limit) break;
        // Drawn as near as the gap allows, in whole millimetres.
        p[far] = step > 0 ? std::floor(p[near] + limit) : std::ceil(p[near] - limit);
        if (!may_stand(far, p[far])) return std::nullopt;
      }
    }
    for (std::size_t a = 0; a < p.size(); ++a)
      for (std::size_t b = a + 1; b < p.size(); ++b)
        if (std::fabs(p[a] - p[b]) < std::min(least, std::fabs(set[a] - set[b]))) return std::nullopt;
    // The tie-down check takes the holes where they now stand.
    if (!check.holds(p, set, length)) return std::nullopt;
    return p;
  };
  for (std::size_t n = 0; n < order.size(); ++n) {
    const std::size_t k = order[n];
    if (!under_a_stud(at[k])) continue;
    // The nearest clear place within the edge distance of where the hold-down was set, else, on
    // either side, within the spacing the tie-downs are checked at, so long as the check holds of
    // the holes where they then stand.
    std::optional<std::vector<double>> best;
    for (const double r : {edge, std::max(edge, check.spacing)}) {
      reach = r;
      // The clear places nearest the hole are the faces of the stud room, whole millimetres out.
      std::vector<double> candidates;
      for (const auto& [from, to] : blocked)
        for (const double x : {std::floor(from), std::ceil(to)})
          if (may_stand(k, x)) candidates.push_back(x);
      std::stable_sort(candidates.begin(), candidates.end(),
                       [&](double a, double b) { return std::fabs(a - set[k]) < std::fabs(b - set[k]); });
      // A place that leaves the other holes where they are is taken first; only where none does
      // are the holes beside it pushed on to make room (as beside a frame end's end and junction
      // studs).
      for (const bool push : {false, true})
        for (std::size_t c = 0; c < candidates.size() && !best; ++c) best = placed(n, candidates[c], push);
      if (best) break;
    }
    if (!best) {
      // No place near its own: the row is laid again around it, holes dropped, added and spaced
      // anew, wherever a row that keeps every rule of the check exists.
      std::vector<double> others;
      for (std::size_t j = 0; j < at.size(); ++j)
        if (j != k) others.push_back(at[j]);
      const std::optional<std::vector<double>> row =
          relaid_tie_downs(others, set[k], set, blocked, least, std::max(widest, check.spacing), check);
      if (!row) refuse(unplaceable_hole(k, set[k], blocked, edge, least, std::max(widest, check.spacing), check));
      std::vector<std::string> relaid;
      for (std::size_t i = 0; i < notes.size(); ++i) {
        if (i == holes.front())
          for (double x : *row) relaid.push_back(format_real(x, 2, 0) + " 0 C 0 H");
        if (kept(notes[i], "note").field(4, "text") != "H") relaid.push_back(notes[i]);
      }
      notes = relaid;
      return false;
    }
    at = *best;
  }
  for (std::size_t k = 0; k < holes.size(); ++k)
    if (at[k] != set[k]) notes[holes[k]] = format_real(at[k], 2, 0) + " 0 C 0 H";
  return true;
}

std::optional<std::vector<double>> zf_panel_create::relaid_tie_downs(
    std::vector<double> others, double failing, const std::vector<double>& set,
    const std::vector<std::pair<double, double>>& blocked, double least, double spacing,
    const tie_down_row& check) const {
  if (!(spacing > 0)) return std::nullopt;
  std::sort(others.begin(), others.end());
  const double lo = end_cuts[0] + kBoltHoleToEnd, hi = length - end_cuts[1] - kBoltHoleToEnd;
  const auto clear = [&](double x) {
    return x >= lo && x <= hi &&
           std::none_of(blocked.begin(), blocked.end(), [x](const auto& c) { return x > c.first && x < c.second; });
  };
  // A gap whose middle lies in an opening is carried by the opening's head to its jambs.
  const auto across_opening = [&](double a, double b) {
    const double middle = (a + b) / 2;
    return std::any_of(check.openings.begin(), check.openings.end(),
                       [middle](const auto& o) { return o.first <= middle && middle <= o.second; });
  };
  const std::size_t left =
      static_cast<std::size_t>(std::lower_bound(others.begin(), others.end(), failing) - others.begin());
  // The holes between a and b (the frame's ends where none) laid again: each the farthest clear
  // place within `gap` of the one before and the least spacing past it, or, where the plate up to
  // there is covered, the nearest past an opening the gap may span.
  const auto fill = [&](std::optional<double> a, std::optional<double> b,
                        double gap) -> std::optional<std::vector<double>> {
    std::vector<double> out;
    double x = a ? *a : 0;
    const double end = b ? *b : length, last = b ? *b - least : hi;
    for (int guard = 0; guard < 1000; ++guard) {
      const bool any = a || !out.empty();
      if (any && (end - x <= gap || across_opening(x, end))) return out;
      const double from = any ? x + std::max(least, 1.0) : lo, to = std::min(x + gap, last);
      std::optional<double> next = farthest_clear(from, to, blocked);
      for (std::optional<double> y = next ? std::nullopt : nearest_clear(std::max(from, x + gap), last, blocked);
           y && !next; y = nearest_clear(*y + 1, last, blocked))
        if (across_opening(x, *y)) next = y;
      if (!next || !clear(*next)) return std::nullopt;
      out.push_back(*next);
      x = *next;
    }
    return std::nullopt;
  };
  // The farthest places taken one after another can leave the far end out of reach (where a
  // doorway's room lies beside it, the last hole must stand before it, not as far on as it may).
  // The holes between a and b spaced over the whole stretch at once: each clear, the least spacing
  // past the one before and within `gap` of it (or across an opening the gap may span), the first
  // within `gap` of a (of the frame's start where none), the last of b (of the frame's end), in
  // whole millimetres, each hole as far back from the next as it may stand (or, with `near`, as
  // near as it may).
  const auto spaced = [&](std::optional<double> a, std::optional<double> b, double gap,
                          bool near) -> std::optional<std::vector<double>> {
    const double step = std::max(least, 1.0);
    const double from = std::ceil(a ? *a + step : lo), to = std::floor(b ? *b - step : hi);
    if (!(to >= from) || to - from > 100000) return std::nullopt;
    const auto count = static_cast<std::size_t>(to - from) + 1;
    constexpr long kUnreached = -2, kFirst = -1;
    std::vector<long> before(count, kUnreached);  // the hole before each place that can take one
    std::vector<long> reached;                    // the places that can take one, in order
    std::size_t back = 0;                         // the first of them within `gap` behind the place
    for (std::size_t i = 0; i < count; ++i) {
      const double x = from + static_cast<double>(i);
      if (!clear(x)) continue;
      if (a ? x - *a <= gap || across_opening(*a, x) : x <= gap) {
        before[i] = kFirst;
      } else {
        while (back < reached.size() && from + static_cast<double>(reached[back]) < x - gap) ++back;
        // With `near`, the latest of them the least spacing back: the holes closer together,
        // the last nearer the far end where its tie-down would carry too much of it.
        const auto latest = std::upper_bound(reached.begin(), reached.end(), x - step - from,
                                             [](double v, long e) { return v < static_cast<double>(e); });
        if (near && latest != reached.begin() && from + static_cast<double>(*(latest - 1)) >= x - gap) {
          before[i] = *(latest - 1);
        } else if (back < reached.size() && from + static_cast<double>(reached[back]) <= x - step) {
          before[i] = reached[back];
        } else {
          // Behind an opening the gap spans, the middle of the two holes inside it: the latest
          // place at most 2 o2 - x (and the least spacing back) and at least 2 o1 - x.
          for (const auto& [o1, o2] : check.openings) {
            const double most = std::min(2 * o2 - x, x - step) - from;
            const auto r = std::upper_bound(reached.begin(), reached.end(), most,
                                            [](double v, long e) { return v < static_cast<double>(e); });
            if (r != reached.begin() && from + static_cast<double>(*(r - 1)) >= 2 * o1 - x) {
              before[i] = *(r - 1);
              break;
            }
          }
        }
      }
      if (before[i] != kUnreached) reached.push_back(static_cast<long>(i));
    }
    const double end = b ? *b : length;
    for (std::size_t r = reached.size(); r-- > 0;) {
      const double x = from + static_cast<double>(reached[r]);
      if (!(end - x <= gap || (b && across_opening(x, *b)))) continue;
      std::vector<double> out;
      for (long j = reached[r]; j >= 0; j = before[static_cast<std::size_t>(j)])
        out.insert(out.begin(), from + static_cast<double>(j));
      return out;
    }
    return std::nullopt;
  };
  // Where the tie-downs' capacity asks for the load to be shared evenly (the last hole, as far on
  // as it may stand, still carrying too much of the frame's end), `count` holes between a and b
  // each at the clear place nearest its share: evenly spaced, a frame end counting half a gap, as
  // each tie-down carries from halfway to its neighbours and the end one to the end.
  const auto shared = [&](std::optional<double> a, std::optional<double> b,
                          std::size_t count) -> std::optional<std::vector<double>> {
    const double from = a ? *a : 0, to = b ? *b : length, half_a = a ? 0 : 0.5, half_b = b ? 0 : 0.5;
    const double share = (to - from) / (static_cast<double>(count) + 1 - half_a - half_b);
    std::vector<double> out;
    for (std::size_t i = 1; i <= count; ++i) {
      const double want = from + share * (static_cast<double>(i) - half_a);
      const std::optional<double> up = nearest_clear(want, hi, blocked), down = farthest_clear(lo, want, blocked);
      if (!up && !down) return std::nullopt;
      out.push_back(!down || (up && *up - want < want - *down) ? *up : *down);
    }
    return out;
  };
  // The stretch laid again widened a hole at a time on either side, and its gaps closed a tenth
  // at a time where the tie-downs' capacity or a jamb asks for it: the first row that keeps every
  // rule of the check, the farthest places first, spaced over the stretch where those leave none
  // (the holes as far apart as they may stand, then as near), and the load shared evenly where
  // none of those does.
  const auto kept = [&](std::size_t first, std::size_t last,
                        const std::optional<std::vector<double>>& laid) -> std::optional<std::vector<double>> {
    if (!laid) return std::nullopt;
    std::vector<double> row(others.begin(), others.begin() + static_cast<std::ptrdiff_t>(first));
    row.insert(row.end(), laid->begin(), laid->end());
    row.insert(row.end(), others.begin() + static_cast<std::ptrdiff_t>(last), others.end());
    if (row.empty() || !std::all_of(row.begin(), row.end(), clear) || !check.holds_when_laid(row, set, length, least))
      return std::nullopt;
    return row;
  };
  for (const int pass : {0, 1, 2, 3})
    for (std::size_t widen = 0; widen <= others.size(); ++widen)
      for (std::size_t to_left = 0; to_left <= widen; ++to_left) {
        const std::size_t to_right = widen - to_left;
        if (to_left > left || to_right > others.size() - left) continue;
        const std::size_t first = left - to_left, last = left + to_right;  // others[first, last) laid again
        const std::optional<double> a = first > 0 ? std::optional<double>(others[first - 1]) : std::nullopt;
        const std::optional<double> b = last < others.size() ? std::optional<double>(others[last]) : std::nullopt;
        if (pass == 3) {
          const double stretch = (b ? *b : length) - (a ? *a : 0);
          for (std::size_t count = 1; count <= static_cast<std::size_t>(stretch / std::max(least, 1.0)) + 1; ++count)
            if (const auto row = kept(first, last, shared(a, b, count))) return row;
          continue;
        }
        for (int tenth = 10; tenth >= 1; --tenth) {
          const double gap = std::max(least, spacing * tenth / 10);
          if (const auto row = kept(first, last, pass == 0 ? fill(a, b, gap) : spaced(a, b, gap, pass == 2)))
            return row;
        }
      }
  return std::nullopt;
}

bool zf_panel_create::tie_down_row::keeps_ends_reached(const std::vector<double>& p, const std::vector<double>& set,
                                                       double frame) const {
  const double within = spacing + 0.5;
  const auto nearest = [](const std::vector<double>& h, double x) {
    double d = std::numeric_limits<double>::infinity();
    for (double v : h) d = std::min(d, std::fabs(v - x));
    return d;
  };
  std::vector<double> places = {0, frame};
  if (uplift > 0)
    for (const auto& [a, b] : openings) places.insert(places.end(), {a, b});
  for (double x : places)
    if (nearest(set, x) <= within && nearest(p, x) > within) return false;
  return true;
}

bool zf_panel_create::tie_down_row::holds_when_laid(const std::vector<double>& p, const std::vector<double>& set,
                                                    double frame, double least) const {
  std::vector<double> now = p;
  std::sort(now.begin(), now.end());
  for (std::size_t k = 0; k + 1 < now.size(); ++k)
    if (now[k + 1] - now[k] < least - 0.5) return false;
  if (!(spacing > 0)) return true;
  const double within = spacing + 0.5;
  if (!keeps_ends_reached(now, set, frame)) return false;
  for (std::size_t k = 0; k + 1 < now.size(); ++k) {
    const double middle = (now[k] + now[k + 1]) / 2;
    const bool across = std::any_of(openings.begin(), openings.end(),
                                    [middle](const auto& o) { return o.first <= middle && middle <= o.second; });
    if (!across && now[k + 1] - now[k] > within) return false;
  }
  if (uplift > 0 && capacity > 0) {
    const std::vector<double> before = tie_down_forces(set, frame, uplift);
    if (std::all_of(before.begin(), before.end(), [this](double f) { return f <= capacity; }))
      for (double f : tie_down_forces(now, frame, uplift))
        if (f > capacity) return false;
  }
  return true;
}

zf_panel_create::tie_down_row zf_panel_create::tie_down_check(const std::string& line) const {
  tie_down_row row;
  if (line.empty()) return row;
  double height = 0;
  average_three_fields(code_record, height);
  // Under the code of the set the wall's loads came from, as the stud position update placed them.
  const std::string set = kept(load_record, "panel load").field(panel_records::load::kVerticalLoad, "loading set");
  row.uplift = -net_hold_down_load(code_record, load_record, height, find_roof_loading_set(set, false).code);
  row.spacing = tie_down_spacing(line, code_record, load_record, row.uplift);
  row.capacity = system_line_number(line, 2, "capacity");
  for (std::size_t i = 0; i < openings.count(); ++i)
    row.openings.emplace_back(std::min(openings.first[i], openings.second.at(i)),
                              std::max(openings.first[i], openings.second.at(i)));
  return row;
}

bool zf_panel_create::tie_down_row::holds(const std::vector<double>& p, const std::vector<double>& set,
                                          double frame) const {
  if (!(spacing > 0) || p.empty()) return true;
  // Each rule of the check that held of the holes as the engineering set them holds of them where
  // they stand: no frame end (nor, under an uplift, jamb) farther from its nearest hole than the
  // spacing, no two holes beside each other wider apart outside an opening than the spacing or
  // than they stood, and no tie-down carrying more than its capacity. A rule the set holes broke
  // the engineering has named already.
  const double within = spacing + 0.5;
  if (!keeps_ends_reached(p, set, frame)) return false;
  std::vector<double> now = p, then = set;
  std::sort(now.begin(), now.end());
  std::sort(then.begin(), then.end());
  for (std::size_t k = 0; k + 1 < now.size(); ++k) {
    const double middle = (now[k] + now[k + 1]) / 2;
    const bool across = std::any_of(openings.begin(), openings.end(),
                                    [middle](const auto& o) { return o.first <= middle && middle <= o.second; });
    if (!across && now[k + 1] - now[k] > std::max(within, then[k + 1] - then[k] + 0.5)) return false;
  }
  if (uplift > 0 && capacity > 0) {
    const std::vector<double> forces = tie_down_forces(p, frame, uplift), before = tie_down_forces(set, frame, uplift);
    for (std::size_t k = 0; k < forces.size(); ++k)
      if (before[k] <= capacity && forces[k] > capacity) return false;
  }
  return true;
}

std::string zf_panel_create::unplaceable_hole(std::size_t k, double x,
                                              const std::vector<std::pair<double, double>>& blocked, double edge,
                                              double least, double spacing, const tie_down_row& check) const {
  // The stretch of studs and doorways the hole stands in, and the openings in it: what the
  // designer can move to make room.
  double lo = x, hi = x;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [from, to] : blocked)
      if (from < hi && to > lo && (from < lo || to > hi)) lo = std::min(lo, from), hi = std::max(hi, to), grew = true;
  }
  // An opening whose jamb stands in the stretch.
  const double stud = material_field(kStud, 3);
  std::string movable;
  for (std::size_t i = 0; i < openings.count(); ++i) {
    const double a = std::min(openings.first[i], openings.second.at(i)),
                 b = std::max(openings.first[i], openings.second.at(i));
    if (a - kBoltClearOfStud - stud < hi && b + kBoltClearOfStud + stud > lo)
      movable += (movable.empty() ? "" : ", ") + std::string("the opening ") +
                 kept(openings.labels.at(i), "panel opening").field(1, "label") + " (" + format_real(a, 2, 0) + " to " +
                 format_real(b, 2, 0) + " mm)";
  }
  // Where the stretch takes in a frame end's place for a hole, why the nearest clear place past it
  // will not do for that end: the end farther from it than the spacing, or the tie-down there
  // carrying the wall from the end to at least halfway to a hole the least spacing on, more than
  // its capacity. A designer laying the row by hand meets the same rule.
  std::string why;
  for (const bool at_start : {true, false}) {
    const double first = at_start ? end_cuts[0] + kBoltHoleToEnd : length - end_cuts[1] - kBoltHoleToEnd;
    if (at_start ? lo > first : hi < first) continue;
    const std::optional<double> near = at_start ? nearest_clear(hi, length - end_cuts[1] - kBoltHoleToEnd, blocked)
                                                : farthest_clear(end_cuts[0] + kBoltHoleToEnd, lo, blocked);
    if (!near) continue;
    const double from_end = at_start ? *near : length - *near, force = check.uplift * (from_end + least / 2);
    const std::string end = at_start ? "start" : "end";
    const std::string place =
        "a tie-down at " + format_real(*near, 2, 0) + " mm, the nearest clear place to the frame's " + end + ",";
    // The end must keep a hole within the spacing where the hole that has no place gave it one.
    if (check.spacing > 0 && from_end > check.spacing + 0.5 &&
        std::fabs(x - (at_start ? 0 : length)) <= check.spacing + 0.5)
      why = "; " + place + " would stand " + format_real(from_end, 2, 0) + " mm from it, farther than the " +
            format_real(check.spacing, 2, 0) + " mm spacing";
    else if (check.uplift > 0 && check.capacity > 0 && force > check.capacity)
      why = "; " + place + " would carry at least " + format_real(force / 1000, 2, 2) + " kN of uplift (" +
            format_real(check.uplift, 2, 2) + " kN/m from the frame's " + end + " to halfway to a hole " +
            format_real(least, 2, 0) + " mm or more on), beyond its capacity of " +
            format_real(check.capacity / 1000, 2, 2) + " kN";
  }
  // Where no end says why, the row may fail by the frame's whole uplift: more than the most
  // tie-downs the clear plate holds, the least spacing apart, carry between them.
  if (why.empty() && check.uplift > 0 && check.capacity > 0) {
    const double lo_end = end_cuts[0] + kBoltHoleToEnd, hi_end = length - end_cuts[1] - kBoltHoleToEnd;
    std::size_t most = 0;
    for (std::optional<double> at = nearest_clear(lo_end, hi_end, blocked); at;
         at = nearest_clear(*at + std::max(least, 1.0), hi_end, blocked))
      ++most;
    const double total = check.uplift * length;
    if (total > static_cast<double>(most) * check.capacity)
      why = "; the frame's " + format_real(length, 2, 0) + " mm of wall carry " + format_real(total / 1000, 2, 2) +
            " kN of uplift (" + format_real(check.uplift, 2, 2) + " kN/m), more than the " + std::to_string(most) +
            " tie-down" + (most == 1 ? "" : "s") + " its clear plate holds " + format_real(least, 2, 0) +
            " mm apart can carry at their capacity of " + format_real(check.capacity / 1000, 2, 2) + " kN each (" +
            format_real(static_cast<double>(most) * check.capacity / 1000, 2, 2) + " kN)";
  }
  return "the bolt hole " + std::to_string(k + 1) + " at " + format_real(x, 2, 0) +
         " mm along the bottom plate lies under a stud, and no place clear of the studs (" +
         format_real(kBoltClearOfStud, 2, 0) + " mm from their faces) and out of the doorways lies within " +
         format_real(edge, 2, 0) + " mm of it, nor within " + format_real(spacing, 2, 0) +
         " mm, the spacing the tie-downs are checked at, where the check still holds, " +
         format_real(kBoltHoleToEnd, 2, 0) + " mm from the frame's ends and " + format_real(least, 2, 0) +
         " mm from the other holes: the studs and doorways cover " + format_real(std::max(lo, 0.0), 2, 0) + " to " +
         format_real(std::min(hi, length), 2, 0) + " mm" + why + "; move " +
         (movable.empty() ? std::string("the studs there") : movable) + " or the hold-down";
}
