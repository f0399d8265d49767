// The members round each opening of a detailed wall panel, in the order they are made: the
// opening's label and head mark, the narrowing of its span to the jamb stud faces with the packers
// that fill a gap at a jamb, the head (and a webbed lintel's top chord and web studs), the sill,
// the lintels, pre-made heads and cross heads, the purlins, the short studs above the head and
// below the sill, and the diagonal webs. Heads, top chords and sills wait in a head list so that
// members of neighbouring openings at one height can be joined; they reach the member list after
// the last opening.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "detail_helpers.h"
#include "framing/engineering/wall_ends.h"
#include "framing/engineering/wall_plan.h"
#include "framing/panel_detailing/zf_panel_create.h"
#include "framing/settings/panel_records.h"

void zf_panel_create::add_opening_members() {
  refuse_openings_across_butting_walls();
  member_segment_list heads;
  // The opening list's arrays are read with checked access: lists of unequal length throw
  // std::out_of_range, and the panel is reported as not built.
  for (std::size_t i = 0; i < openings.count(); ++i) {
    double x1 = openings.first[i], x2 = openings.second.at(i);
    const std::string record = openings.labels.at(i);
    // The lintel or pre-made head entry belongs to one opening: an opening that names none must
    // not take the depth of the one before.
    if (materials.size() > kOpeningHead) materials[kOpeningHead].clear();
    add_opening_label(record, x1, x2);
    widen_opening_to_studs(x1, record, x2);
    add_head_and_top_chord(record, heads, x1, x2);
    add_sill(record, heads, x1, x2);
    add_lintels(record, x1, x2);
    add_cross_head(record, x1, x2);
    add_phead(record, x1, x2);
    add_purlins(record, x1, x2);
    add_head_studs(record, x1, x2);
    add_sill_studs(record, x1, x2);
    add_webbed_lintel(record, x1, x2);
  }
  flush_head_list(heads);
  sort_real_array(spans);
}

void zf_panel_create::add_opening_label(const std::string& record, double x1, double x2) {
  const kept_record opening = kept(record, "panel opening");
  std::string label = opening.field(1, "label");
  if (build_field(20) == "1") label = opening.field(3, "height") + "x" + format_real(x2 - x1, 2, 0);
  const double m = (x1 + x2) / 2;
  const double head = frame_number(record, "panel opening", 2, "head height"),
               height = frame_number(record, "panel opening", 3, "height");
  dimension_texts.add_member_coords(m, head, 0, 270, "m", head);
  notes.push_back(format_real(m, 2, 0) + " " + format_real(head - height / 2, 2, 0) + " M 0 " + label);
}

namespace {

// How near to its jamb faces an opening counts as framed to its coded width (mm).
constexpr double kJambTolerance = 0.5;

// A distance as the refusals tell it: to the hundredth, trailing zeros dropped, so that 81.5 is not
// told as the 81 or 82 on either side of the rule.
std::string millimetres(double v) {
  std::string text = format_real_fixed(std::fabs(v) < 0.005 ? 0.0 : v, 2);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

// An opening is framed to its coded width between its jambs, which the stud update set at its
// edges. Beside a frame end the end stud stands where a jamb would: an edge one stud width from
// the end has the end stud for its jamb, one two stud widths or more away has room for both; any
// nearer edge leaves the two studs one place, and the opening would be framed narrower than the
// window or door made for it (or wider than it, with nothing to fix it to). Where the frame runs
// across the wall it meets at an outer corner, the room begins at that wall's inner face: an
// opening reaching behind it would be part wall, and the end stud (inside the wall) is no jamb.
// The frame is refused, naming the opening and a place that frames it, so that the designer
// moves it.
void zf_panel_create::refuse_opening_near_ends(const std::string& record, double x1, double x2) {
  const double w = material_field(kStud, 2);
  const double lo = std::min(x1, x2), hi = std::max(x1, x2);
  const std::string name = "the opening " + kept(record, "panel opening").field(1, "label");
  for (const auto& [gap, end, start] : {std::tuple{lo, "start", true}, std::tuple{length - hi, "end", false}}) {
    if (gap < -kJambTolerance) refuse(name + " reaches " + millimetres(-gap) + " mm past the frame's " + end);
    const double room = crossing_wall_depth(start), behind = room - gap;
    // At an end cut at an angle the end stud stands the cut's depth in from the frame's end.
    const double cut = end_cuts[start ? 0 : 1];
    // The same comparison the stud update's clash rule makes: an opening it passes has both studs.
    const bool fits = wall_ends::opening_fits_beside_end_stud(gap - cut, w, kJambTolerance);
    if (fits && behind <= kJambTolerance) continue;
    // The end stud is a jamb only where it stands in the room; a jamb of its own stands clear of
    // the end stud and of the wall.
    const std::string remedy =
        "move it to " +
        (cut + w >= room - kJambTolerance ? millimetres(cut + w) + " mm (the end stud its jamb) or " : std::string()) +
        millimetres(std::max(cut + 2 * w, room)) + " mm or more from that end";
    if (behind > kJambTolerance)
      refuse(name + " stands " + millimetres(gap) + " mm from the frame's " + end + ", " + millimetres(behind) +
             " mm of it behind the face of the wall the frame runs across there: " + remedy);
    refuse(name + " stands " + millimetres(gap) + " mm from the frame's " + end +
           ", where its jamb and the end stud cannot both stand: " + remedy);
  }
}

// A wall butting into this one between its ends stands against its side: an opening across the
// place would open into that wall's end, and no stud could stand behind it for the wall to be
// fixed to. The frame is refused, naming the opening and the wall.
void zf_panel_create::refuse_openings_across_butting_walls() {
  if (openings.count() == 0) return;
  const wall_plan plan = selection_wall_plan();
  const std::size_t self = plan.index_of(panel_entity);
  if (self >= plan.walls.size()) return;
  const wall_ends::wall& me = plan.walls[self];
  const double mx = me.end.x - me.start.x, my = me.end.y - me.start.y, ml = std::hypot(mx, my);
  if (!(ml > 0)) return;
  const double stud = material_field(kStud, 2);
  for (std::size_t j = 0; j < plan.walls.size(); ++j) {
    if (j == self) continue;
    const wall_ends::wall& q = plan.walls[j];
    for (const bool q_start : {true, false}) {
      const wall_ends::end_fit fit = wall_ends::fit_end(plan.walls, j, q_start, stud * u, 10 * u);
      if (fit.other != static_cast<int>(self) || fit.how != wall_ends::meeting::butts) continue;
      // Where q's faces cross this wall's centre line, along the frame.
      wall_ends::crossing c;
      if (!wall_ends::crossing_of(me, q, c)) continue;
      auto along = [&](double fraction) { return fraction * ml / u - b0; };
      const double lo = along(std::min(c.faces[0], c.faces[1])), hi = along(std::max(c.faces[0], c.faces[1]));
      for (std::size_t i = 0; i < openings.count(); ++i) {
        if (!(openings.first[i] < hi && lo < openings.second.at(i))) continue;
        sds_name other = {plan.names[j].first, plan.names[j].second};
        const kept_record other_code =
            read_kept_record(other, "panel code", describe_panel(other), record_need::optional);
        const std::string wall = other_code.present
                                     ? other_code.field(panel_records::code::kLabel, "label") +
                                           other_code.field(panel_records::code::kLabelNumber, "label number")
                                     : std::string();
        refuse("the opening " + kept(openings.labels.at(i), "panel opening").field(1, "label") +
               " stands across the wall " + wall + ", which butts into it at " + millimetres(lo) + " to " +
               millimetres(hi) + " mm: move the opening or the wall");
      }
    }
  }
}

wall_plan zf_panel_create::selection_wall_plan() const {
  std::vector<std::pair<long, long>> entities;
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) == RTNORM) entities.emplace_back(ent[0], ent[1]);
  }
  return read_wall_plan(entities, u);
}

double zf_panel_create::crossing_wall_depth(bool at_start) const {
  const wall_plan plan = selection_wall_plan();
  const std::size_t self = plan.index_of(panel_entity);
  if (self >= plan.walls.size()) return 0;
  const wall_ends::end_fit fit = wall_ends::fit_end(plan.walls, self, at_start, material_field(kStud, 2) * u, 10 * u);
  if (fit.how != wall_ends::meeting::corner_runs || fit.other < 0) return 0;
  return fit.room / u;
}

void zf_panel_create::widen_opening_to_studs(double& x1, const std::string& record, double& x2) {
  const double w = material_field(kStud, 2);
  refuse_opening_near_ends(record, x1, x2);
  clamp_span_to_panel(x1, x2);
  x_positions.clear();
  double y1 = 0, y2 = 0;
  top_line_height_at(y1, x1, 0);
  top_line_height_at(y2, x2, 0);
  if (w < x1) dimension_texts.add_member_coords(x1, y1 + 100, 90, 90, "l", x1);
  if (x2 < length - w) dimension_texts.add_member_coords(x2, y2 + 100, 90, 90, "l", x2);
  double left = 0, right = 0;
  std::string left_face, right_face;
  const bool left_found = find_stud_left_of(left, left_face, x1 + w) == RTNORM;
  const bool right_found = find_stud_right_of(right, right_face, x2 - w) == RTNORM;
  const double inside = std::max(left_found ? left - x1 : 0.0, right_found ? x2 - right : 0.0);
  if (inside > kJambTolerance)
    refuse("the opening " + kept(record, "panel opening").field(1, "label") + " has a stud standing " +
           format_real(inside, 2, 0) + " mm inside it");
  add_jamb_packing(record, 1, left_face, left, x1 - left);
  add_jamb_packing(record, -1, right_face, right, right - x2);
  x1 = left;
  x2 = right;
  spans.push_back(left);
  spans.push_back(right);
}

void zf_panel_create::add_jamb_packing(const std::string& record, int d, const std::string&, double s, double g) {
  if (build_field(3) == "0" || !(g > 0.5)) return;
  const double head = frame_number(record, "panel opening", 2, "head height"),
               height = frame_number(record, "panel opening", 3, "height");
  const double t = s + d * g;
  if (height <= 1200)
    add_single_jamb_packer(d, s, t, head, head - height);
  else
    add_split_jamb_packers(d, s, t, head, head - height);
}

void zf_panel_create::add_single_jamb_packer(int d, double s, double t, double head, double sill) {
  const bool stud_packer = build_field(3) == "2";
  const std::string material = material_text(stud_packer ? kStud : kBlock);
  const double x = stud_packer ? s : t;
  if (material.size() > 5 && head - sill >= 500)
    members.add_member_with_flag(material, d, x, sill + 100, x, head - 100);
}

void zf_panel_create::add_split_jamb_packers(int d, double s, double t, double head, double sill) {
  const bool stud_packer = build_field(3) == "2";
  const std::string material = material_text(stud_packer ? kStud : kBlock);
  const double x = stud_packer ? s : t;
  if (material.size() <= 5) return;
  // Two packers with 150 free between them.
  const double k = (head - sill - 450) / 2;
  members.add_member_with_flag(material, d, x, sill + 150, x, sill + 150 + k);
  members.add_member_with_flag(material, d, x, head - 150 - k, x, head - 150);
}

void zf_panel_create::add_head_and_top_chord(const std::string& record, member_segment_list& heads, double x1,
                                             double x2) {
  double a = x1, b = x2;
  head_span_ends(a, b);
  const double head = frame_number(record, "panel opening", 2, "head height");
  clip_span_under_top(a, b, head);
  if (is_middle_inside_outline(a, b, head) != 1 || !(b - a > build_number(10, "shortest piece"))) return;
  head_list_add(heads, material_text(kHead), a, head, b);
  const double chord = webbed_lintel_top_height(record, a, b);
  if (!(chord > 0)) return;
  if (build_field(9) == "2" || build_field(9) == "3" || noggin_field(3) != "1")
    head_list_add_reversed(heads, material_text(kSill), b, chord, a);
  head_list_add(heads, material_text(kHead), a, chord, b);
  add_lintel_web_studs(record, x1, x2, chord);
}

namespace {

// The member ends of a head or sill from the jamb stud faces; `widen` spreads them over the jamb
// studs the opening's width calls for.
void span_ends(const zf_panel_create& panel, double& a, double& b, bool widen) {
  double e = panel.material_field(kStud, 3);
  if (panel.build_field(11) == "1") e = -panel.material_field(kSill, 3);
  if (widen) {
    e = panel.material_field(kStud, 3);
    const double n = panel.jamb_stud_count(b - a), w = panel.material_field(kStud, 2);
    a = panel.snap_to_stud_right_edge(a - n * w);
    b = panel.snap_to_stud_left_edge(b + n * w);
  }
  a -= e;
  b += e;
}

}  // namespace

void zf_panel_create::head_span_ends(double& a, double& b) const {
  const std::string widen = build_field(26);
  span_ends(*this, a, b, widen == "1" || widen == "3");
}

void zf_panel_create::sill_span_ends(double& a, double& b) const {
  const std::string widen = build_field(26);
  span_ends(*this, a, b, widen == "2" || widen == "3");
}

int zf_panel_create::jamb_stud_count(double span) const {
  const double nominal = frame_number(load_record, "panel load", 8, "nominal stud spacing");
  if (nominal == 0) return 1;
  double x = (span + frame_number(load_record, "panel load", 6, "stud spacing")) / 2 / nominal;
  x = x > 2 ? std::max(0.66 * x, 2.0) : std::max(x, 1.0);
  // A spacing near zero in a record must not overflow the count.
  return static_cast<int>(std::ceil(std::min(x, 1e6)));
}

double zf_panel_create::snap_to_stud_right_edge(double v) const {
  double best = 1000000, answer = v;
  for (std::size_t i = 0; i < stud_positions.count(); ++i) {
    const double edge = std::max(stud_positions.first[i], stud_positions.second.at(i));
    if (std::abs(edge - v) < best) {
      best = std::abs(edge - v);
      answer = edge;
    }
  }
  return answer;
}

double zf_panel_create::snap_to_stud_left_edge(double v) const {
  double best = 1000000, answer = v;
  for (std::size_t i = 0; i < stud_positions.count(); ++i) {
    const double edge = std::min(stud_positions.first[i], stud_positions.second.at(i));
    if (std::abs(edge - v) < best) {
      best = std::abs(edge - v);
      answer = edge;
    }
  }
  return answer;
}

void zf_panel_create::clip_span_under_top(double& a, double& b, double y) const {
  if (h1 == h2) return;
  const double drop = material_field(kHead, 2) / std::abs(std::cos(top_edge_angle())) + 2;
  sds_point top_from, top_to, from, to, hit;
  set_xy(top_from, local_outline.p[2][0], local_outline.p[2][1] - drop);
  set_xy(top_to, local_outline.p[3][0], local_outline.p[3][1] - drop);
  set_xy(from, a, y);
  set_xy(to, b, y);
  if (sds_inters(from, to, top_from, top_to, 1, hit) != RTNORM) return;
  if (h2 > h1)
    a = hit[0];
  else
    b = hit[0];
}

double zf_panel_create::webbed_lintel_top_height(const std::string& record, double a, double b) const {
  double ya = 0, yb = 0;
  top_line_height_at(ya, a, 0);
  top_line_height_at(yb, b, 0);
  const double head = frame_number(record, "panel opening", 2, "head height"),
               room = build_number(8, "webbed lintel room");
  if (room <= ya - head && room <= yb - head &&
      is_webbed_lintel_type(kept(record, "panel opening").field(11, "lintel type")))
    return std::min(ya, yb) - build_number(7, "webbed lintel drop");
  return 0;
}

void zf_panel_create::add_lintel_web_studs(const std::string& record, double x1, double x2, double top_chord) {
  if (!(build_field(9) == "2" || build_field(9) == "3" || noggin_field(3) != "1")) return;
  const double bottom = frame_number(record, "panel opening", 2, "head height") + material_field(kHead, 3);
  const double top = top_chord - material_field(kHead, 3);
  if (!(top - bottom > build_number(10, "shortest piece"))) return;
  for (std::size_t i = 0; i < studs.count(); ++i) {
    double p = 0, q = 0;
    studs.edges_at(i, p, q);
    if (!(p > x1 && p < x2 && q > x1)) continue;
    members.add_member_with_flag("U" + studs.code_at(i), q < p ? -1 : 1, p, top, p, bottom);
  }
}

void zf_panel_create::add_sill(const std::string& record, member_segment_list& heads, double x1, double x2) {
  const double sill =
      frame_number(record, "panel opening", 2, "head height") - frame_number(record, "panel opening", 3, "height");
  if (sill < build_number(4, "least sill height")) return;
  double a = x1, b = x2;
  if (build_number(5, "sill span height") > sill) {
    a = x1 + build_number(6, "sill inset");
    b = x2 - build_number(6, "sill inset");
  } else {
    sill_span_ends(a, b);
  }
  head_list_add_reversed(heads, material_text(kSill), b, sill, a);
  add_sill_mark(record, a, b);
}

void zf_panel_create::add_sill_mark(const std::string& record, double a, double b) {
  const double sill =
      frame_number(record, "panel opening", 2, "head height") - frame_number(record, "panel opening", 3, "height");
  dimension_texts.add_member_coords((a + b) / 2, sill, 0, 90, "m", sill);
}

void zf_panel_create::head_list_add(member_segment_list& heads, const std::string& material, double a, double y,
                                    double b) const {
  if (build_field(17) == "1") {
    for (std::size_t i = 0; i < heads.count(); ++i) {
      sds_point s, e;
      std::string text;
      heads.get_member(i, s, e, text);
      if (s[1] != y || e[1] != y || !(s[0] < a) || !(e[0] > a) || text != material) continue;
      e[0] = std::max(a, b);
      heads.set_member(i, s, e, text, "X");
      return;
    }
  }
  heads.add_member(a, y, b, y, material, "X");
}

void zf_panel_create::head_list_add_reversed(member_segment_list& heads, const std::string& material, double b,
                                             double y, double a) const {
  if (build_field(17) == "1") {
    for (std::size_t i = 0; i < heads.count(); ++i) {
      sds_point s, e;
      std::string text;
      heads.get_member(i, s, e, text);
      if (s[1] != y || e[1] != y || !(e[0] < a) || !(s[0] > a) || text != material) continue;
      s[0] = std::max(b, a);
      heads.set_member(i, s, e, text, "X");
      return;
    }
  }
  heads.add_member(b, y, a, y, material, "X");
}

void zf_panel_create::flush_head_list(const member_segment_list& heads) {
  for (std::size_t i = 0; i < heads.count(); ++i) {
    sds_point s, e;
    std::string text;
    heads.get_member(i, s, e, text);
    members.add_member_points(s, e, text, "X");
  }
}
