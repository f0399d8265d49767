// The studs of a detailed wall panel from the stud entities placed in the wall, and the special
// noggin rows that the special noggin blocks ask for.
#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/engineering/wall_ends.h"
#include "framing/engineering/wall_plan.h"
#include "framing/panel_detailing/zf_panel_create.h"
#include "framing/settings/panel_records.h"

namespace {

// A stud's record, one only: a "panel stud" or "panel array" record given twice is refused naming
// the stud, never read as whichever copy comes first.
bool stud_record_of(const sds_name ent, std::string& record) {
  record.clear();
  const std::string name = describe_entity(ent, "the stud");
  for (const char* app : {"panel stud", "panel array"}) {
    const kept_record kept = read_kept_record(ent, app, name, record_need::optional);
    if (!kept.present) continue;
    record = kept.text;
    return true;
  }
  return false;
}

// A stud's kind letter ("E" end, "C" common, "P" ...), the field after its MATERIAL line's "EOL". A
// stud drawn from a wall system whose MATERIAL line ends without "EOL" ends before it and has none.
std::string stud_kind(const kept_record& stud) { return stud.trailing_field(13); }

}  // namespace

// A stud as the stud entities give it: its span along the frame (from its web to its flange end)
// and its record.
struct zf_panel_create::stud_candidate {
  double x1 = 0, x2 = 0;
  std::string record;
};

namespace {

// The distance along the frame from its start, negative before the start: the panel's own end
// studs stand in the wall's end clearance, outside the frame.
double signed_along(const four_point_outline& outline, const sds_point p, double u, int towards = 2) {
  const double dx = outline.p[towards][0] - outline.p[0][0], dy = outline.p[towards][1] - outline.p[0][1];
  const double n = std::hypot(dx, dy);
  if (!(n > 0)) return 0;
  return ((p[0] - outline.p[0][0]) * dx + (p[1] - outline.p[0][1]) * dy) / n / u;
}

// The distance across the frame from its base line towards its other face.
double signed_across(const four_point_outline& outline, const sds_point p, double u) {
  return signed_along(outline, p, u, 1);
}

// How far outside a wall's trace a point of its own stud may be drawn (mm).
constexpr double kOnTheWall = 1.0;

bool overlaps(double a1, double a2, double b1, double b2) {
  return std::min(a1, a2) < std::max(b1, b2) - 1e-6 && std::min(b1, b2) < std::max(a1, a2) - 1e-6;
}

}  // namespace

void zf_panel_create::add_studs() {
  stud_positions.clear();
  std::vector<stud_candidate> found;
  const stud_candidate* end_studs[2] = {nullptr, nullptr};
  std::vector<stud_candidate> own_ends;
  own_ends.reserve(2);
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    std::string record;
    if (sds_ssname(selection, i, ent) != RTNORM || !stud_record_of(ent, record)) continue;
    sds_point points[4];
    int n = 0;
    get_entity_points(ent, points, 4, n);
    if (n < 2) continue;
    const kept_record stud = kept_record_of(record, "panel stud", describe_entity(ent, "the stud"));
    if (stud_kind(stud) == "E" && n >= 4) {
      // An end stud stands across its wall with its web from one face to the other (its third
      // and fourth points). One whose web runs along this frame is the end stud of the wall that
      // meets this one at a corner: it belongs to that wall's frame, not to this one.
      const double web_from = signed_along(frame_outline, points[2], u),
                   web_to = signed_along(frame_outline, points[3], u);
      if (std::abs(web_from - web_to) > material_field(kStud, 2) / 2) continue;
      // The candidates are every stud of the drawing: this wall's own stand within its trace and
      // its frame, which the end clearances shorten or (at an outer corner) lengthen.
      sds_point web_middle = {(points[2][0] + points[3][0]) / 2, (points[2][1] + points[3][1]) / 2, 0};
      const double along = signed_along(frame_outline, web_middle, u),
                   across = signed_across(frame_outline, web_middle, u),
                   thickness = sds_distance(frame_outline.p[0], frame_outline.p[1]) / u;
      if (along < std::min(0.0, -b0) - kOnTheWall || along > std::max(length, length + b1) + kOnTheWall ||
          across < -kOnTheWall || across > thickness + kOnTheWall)
        continue;
      // The panel's own end stud: the stud update sets it at the frame's end (a drawing made
      // before it did stands it flush with the wall's end); it stands at the frame's end.
      if (own_ends.size() < 2 && (web_from < length / 2 ? !end_studs[0] : !end_studs[1])) {
        own_ends.push_back({web_from < length / 2 ? 0.0 : length, 0, record});
        end_studs[web_from < length / 2 ? 0 : 1] = &own_ends.back();
      }
      continue;
    }
    // A junction stud stands across the wall, drawn from its far flange: its web, along the face
    // the butting wall meets, runs from its third point to its fourth.
    const bool junction = stud.field(0, "member kind") == "JUNCTION" && n >= 4;
    sds_point middle = {(points[0][0] + points[1][0]) / 2, (points[0][1] + points[1][1]) / 2, 0};
    if (junction)
      for (int k = 0; k < 2; ++k) middle[k] = (points[0][k] + points[1][k] + points[2][k] + points[3][k]) / 4;
    if (contains_point(middle) != 1) continue;
    // The span runs along the wall from the first point to the second. A stud drawn in plan as
    // its C outline starts with a lip end and the flange end beside it, both at one place along
    // the wall: its span then runs from the web corner that follows to the flange end. Taken from
    // the first two points alone such a stud would have no width and would lose which way it
    // opens, so a jamb opening away from the panel's start would stand one stud width outside its
    // place and the short stud at the opening's face would double the jamb on the other side.
    const sds_point* from = &points[junction ? 2 : 0];
    const sds_point* to = &points[junction ? 3 : 1];
    double x1 = distance_along_frame(frame_outline, *from, u);
    double x2 = distance_along_frame(frame_outline, *to, u);
    if (n >= 3 && std::abs(x1 - x2) < 1e-3) {
      from = &points[2];
      x1 = distance_along_frame(frame_outline, *from, u);
    }
    end_stud_span(record, *from, *to, x1, x2);
    x1 = clamp_stud_position(x1);
    x2 = clamp_stud_position(x2);
    found.push_back({x1, x2, record});
  }
  const double w = material_field(kStud, 2);
  std::vector<stud_candidate> placed;
  // An end cut at an angle has its end stud at the shorter face's end, inside the frame.
  const double from = end_cuts[0], to = length - end_cuts[1];
  if (end_studs[0]) placed.push_back({from, std::min(from + w, to), end_studs[0]->record});
  if (end_studs[1]) placed.push_back({to, std::max(to - w, from), end_studs[1]->record});
  make_room_beside_end_studs(found, end_studs[0] != nullptr, end_studs[1] != nullptr, w);
  add_corner_studs(found, w);
  add_studs_behind_butting_walls(found, w);
  placed.insert(placed.end(), found.begin(), found.end());
  const std::string load_kind =
      kept(load_record, "panel load").field(panel_records::load::kSupportType, "support type");
  for (const stud_candidate& s : placed) {
    studs.add(s.x1, s.x2, s.record);
    stud_positions.add_labelled(s.record, s.x1, s.x2);
    double top = 0;
    if (is_outside_openings((s.x1 + s.x2) / 2) != 5100 || member_top_under_plate("", top, s.x1, s.x2) != 5100) continue;
    const std::string material = stud_kind(kept(s.record, "panel stud")) + s.record + " " + load_kind;
    members.add_member_directed(material, s.x1 <= s.x2 ? 1 : -1, s.x1, top, material_field(kBottomPlate, 3));
    dimension_texts.add_member_coords(s.x1, -200, 90, 270, "r", s.x1);
  }
}

// Studs the stud update set beside the wall's end (such as the stud where the wall of a corner
// butts in, set off that wall's face) may reach into the end stud that now stands at the frame's
// end: each is moved along, keeping the way it opens, until it stands clear of the end stud and
// of the studs moved before it, so that no two studs share a place.
void zf_panel_create::make_room_beside_end_studs(std::vector<stud_candidate>& found, bool at_start, bool at_end,
                                                 double w) const {
  auto lo = [](const stud_candidate& s) { return std::min(s.x1, s.x2); };
  auto hi = [](const stud_candidate& s) { return std::max(s.x1, s.x2); };
  if (at_start) {
    std::vector<stud_candidate*> order;
    for (stud_candidate& s : found) order.push_back(&s);
    std::sort(order.begin(), order.end(), [&](auto* a, auto* b) { return lo(*a) < lo(*b); });
    double clear = std::min(end_cuts[0] + w, length);
    for (stud_candidate* s : order) {
      if (!overlaps(lo(*s), hi(*s), 0, clear)) break;
      const double shift = clear - lo(*s);
      s->x1 += shift;
      s->x2 += shift;
      clear = hi(*s);
    }
  }
  if (at_end) {
    std::vector<stud_candidate*> order;
    for (stud_candidate& s : found) order.push_back(&s);
    std::sort(order.begin(), order.end(), [&](auto* a, auto* b) { return hi(*a) > hi(*b); });
    double clear = std::max(length - end_cuts[1] - w, 0.0);
    for (stud_candidate* s : order) {
      if (!overlaps(lo(*s), hi(*s), clear, length)) break;
      const double shift = hi(*s) - clear;
      s->x1 -= shift;
      s->x2 -= shift;
      clear = lo(*s);
    }
  }
}

namespace {

// How far past a sheet's edge a stud's flange must reach to take the edge's fixings (mm).
constexpr double kSheetEdgeFixing = 10.0;

}  // namespace

// Where another wall's end meets this frame's side with one of its faces inside the frame and
// the other at or past the frame's end (a corner this frame runs across, or a wall butting in at
// a break), the sheeting on this side of the frame (the lining inside, the cladding at a
// re-entrant corner) ends at that face. The edges as places along the frame, each with the way
// the sheeting runs on from it (+1 toward the frame's end, -1 toward its start).
std::vector<std::pair<double, int>> zf_panel_create::sheet_edges_at_corners() const {
  std::vector<std::pair<double, int>> out;
  const wall_plan plan = selection_wall_plan();
  const std::size_t self = plan.index_of(panel_entity);
  if (self >= plan.walls.size()) return out;
  const wall_ends::wall& me = plan.walls[self];
  const double mx = me.end.x - me.start.x, my = me.end.y - me.start.y, ml = std::hypot(mx, my);
  if (!(ml > 0)) return out;
  const double stud = material_field(kStud, 2);
  for (std::size_t j = 0; j < plan.walls.size(); ++j) {
    if (j == self) continue;
    const wall_ends::wall& q = plan.walls[j];
    for (const bool q_start : {true, false}) {
      const wall_ends::end_fit fit = wall_ends::fit_end(plan.walls, j, q_start, stud * u, 10 * u);
      if (fit.other < 0 || (fit.how != wall_ends::meeting::butts && fit.how != wall_ends::meeting::corner_stops))
        continue;
      // The wall met is this one, or another piece of its wall line (a wall butting in at a
      // break meets the piece its centre line reaches).
      const wall_ends::wall& met = plan.walls[static_cast<std::size_t>(fit.other)];
      const double ox = met.end.x - met.start.x, oy = met.end.y - met.start.y;
      const double off = ((met.start.x - me.start.x) * my - (met.start.y - me.start.y) * mx) / ml;
      if (fit.other != static_cast<int>(self) &&
          (std::fabs(mx * oy - my * ox) > 1e-6 * ml * std::hypot(ox, oy) || std::fabs(off) > u))
        continue;
      // Where q's centre line and faces cross this wall's face on q's side, along the frame (on
      // the centre line alike where q meets it square; a wall meeting at an angle ends the
      // sheeting where its faces reach that face).
      const wall_ends::point far = q_start ? q.end : q.start;
      const double side = (far.x - me.start.x) * my - (far.y - me.start.y) * mx < 0 ? 1 : -1;
      const double half = me.drafted / 2 * side;
      wall_ends::wall face = me;
      face.start = {me.start.x - my / ml * half, me.start.y + mx / ml * half};
      face.end = {me.end.x - my / ml * half, me.end.y + mx / ml * half};
      wall_ends::crossing c;
      if (!wall_ends::crossing_of(face, q, c)) continue;
      auto along = [&](double fraction) { return fraction * ml / u - b0; };
      const double centre = along(c.centre), faces[2] = {along(c.faces[0]), along(c.faces[1])};
      const double tolerance = 1.0;
      const bool in[2] = {faces[0] > tolerance && faces[0]<length - tolerance, faces[1]> tolerance &&
                          faces[1] < length - tolerance};
      if (!in[0] && !in[1]) continue;
      // A wall butting in between the frame's ends (a T) ends the sheeting of that side at both of
      // its faces.
      for (int k = 0; k < 2; ++k)
        if (in[k]) out.push_back({faces[k], faces[k] > centre ? 1 : -1});
    }
  }
  return out;
}

// A stud whose flange reaches past each such edge takes the sheeting's fixings there. Unless a
// stud already does, the stud standing just off the edge moves onto it, or else one stands with
// its face at the edge, or moved back under the wall that meets (keeping the reach) as far as
// the studs and openings beside it need; where none has room (a jamb at the face) none is added.
void zf_panel_create::add_corner_studs(std::vector<stud_candidate>& found, double w) const {
  const stud_candidate* common = nullptr;
  for (const stud_candidate& s : found)
    if (stud_kind(kept(s.record, "panel stud")) == "C") common = &s;
  if (!common || !(w > kSheetEdgeFixing)) return;
  const std::string record = common->record;
  const double end_w = std::min(w, length);
  // The widest bay the wall's studs may leave: the spacing the stud update laid them at (the load
  // record's actual spacing), which may be closer than the wall's nominal one; else the nominal
  // spacing, else 600.
  const double laid = frame_number(load_record, "panel load", 6, "stud spacing"),
               nominal = frame_number(load_record, "panel load", 8, "nominal stud spacing");
  const double spacing = laid > 0 ? laid : nominal > 0 ? nominal : 600;
  for (const auto& [edge, way] : sheet_edges_at_corners()) {
    // The stretch lo..hi of a stud along the frame.
    auto reaches = [&](double lo, double hi) {
      return way > 0 ? lo <= edge + 1e-6 && hi >= edge + kSheetEdgeFixing - 1e-6
                     : hi >= edge - 1e-6 && lo <= edge - kSheetEdgeFixing + 1e-6;
    };
    const double first = end_cuts[0], last = length - end_cuts[1];
    bool taken = reaches(first, first + end_w) || reaches(last - end_w, last);
    for (const stud_candidate& f : found) taken = taken || reaches(std::min(f.x1, f.x2), std::max(f.x1, f.x2));
    if (taken) continue;
    auto clear = [&](double lo, double hi, const stud_candidate* moving = nullptr) {
      if (lo < first + end_w - 1e-6 || hi > last - end_w + 1e-6) return false;
      for (const stud_candidate& f : found)
        if (&f != moving && overlaps(f.x1, f.x2, lo, hi)) return false;
      for (std::size_t i = 0; i < openings.count(); ++i)
        if (overlaps(openings.first[i], openings.second.at(i), lo, hi)) return false;
      return true;
    };
    // A stud the stud update set just off the wall's face (a stud beside a meeting wall) moves
    // onto the edge, keeping the way it opens.
    stud_candidate* near = nullptr;
    for (stud_candidate& f : found) {
      // Jambs and the short studs of openings keep their places: only a common or meeting-wall
      // stud moves.
      const std::string kind = stud_kind(kept(f.record, "panel stud"));
      const double lo = std::min(f.x1, f.x2), hi = std::max(f.x1, f.x2);
      if ((kind == "P" || kind == "C") && (way > 0 ? lo > edge && lo <= edge + w : hi < edge && hi >= edge - w))
        near = &f;
    }
    // Moves a stud to stand from lo, keeping the way it opens, where it stays clear and leaves no
    // bay wider than the studs' spacing behind it.
    auto move_onto = [&](stud_candidate& f, double lo) {
      const double shift = lo - std::min(f.x1, f.x2);
      const double from = (f.x1 + f.x2) / 2, to = from + shift;
      double behind = shift > 0 ? 0 : length;
      for (const stud_candidate& g : found) {
        const double c = (g.x1 + g.x2) / 2;
        if (&g != &f && (shift > 0 ? c < from && c > behind : c > from && c < behind)) behind = c;
      }
      if (!clear(lo, lo + w, &f) || std::fabs(to - behind) > spacing + 1e-6) return false;
      f.x1 += shift;
      f.x2 += shift;
      return true;
    };
    if (near && move_onto(*near, way > 0 ? edge : edge - w)) continue;
    bool added = false;
    for (double back = 0; back <= w - kSheetEdgeFixing + 1e-6 && !added; back += 1) {
      const double lo = way > 0 ? edge - back : edge + back - w;
      if (clear(lo, lo + w)) {
        found.push_back({lo, lo + w, record});
        added = true;
      }
    }
    // An edge that falls within a stud width of the end stud (the lining's edge at the inner
    // corner of a frame running past another at an angle a little over 60 degrees, or far past
    // square) leaves no room for a stud clear of the end stud whose flange reaches past it: one
    // stands hard against the end stud under the edge, the two taking the fixings as one post,
    // and a common or meeting-wall stud in that place moves off it, away from the end stud.
    if (added) continue;
    const bool at_end = edge > length / 2;
    const double against = at_end ? last - end_w - w : first + end_w;
    const double post_lo = at_end ? against : first, post_hi = at_end ? last : against + w;
    const bool covers =
        against <= edge + 1e-6 && against + w >= edge - 1e-6 &&
        (way > 0 ? post_hi >= edge + kSheetEdgeFixing - 1e-6 : post_lo <= edge - kSheetEdgeFixing + 1e-6);
    if (!covers) continue;
    std::vector<std::pair<stud_candidate*, double>> moves;
    bool room = true;
    for (stud_candidate& f : found) {
      if (!overlaps(f.x1, f.x2, against, against + w)) continue;
      const std::string kind = stud_kind(kept(f.record, "panel stud"));
      const double shift = at_end ? against - std::max(f.x1, f.x2) : against + w - std::min(f.x1, f.x2);
      const double lo = std::min(f.x1, f.x2) + shift;
      room = room && (kind == "P" || kind == "C") && clear(lo, lo + w, &f);
      moves.emplace_back(&f, shift);
    }
    for (std::size_t i = 0; i < openings.count(); ++i)
      room = room && !overlaps(openings.first[i], openings.second.at(i), against, against + w);
    if (!room) continue;
    for (auto& [f, shift] : moves) f->x1 += shift, f->x2 += shift;
    found.push_back({against, against + w, record});
  }
}

void zf_panel_create::add_studs_behind_butting_walls(std::vector<stud_candidate>& found, double w) const {
  const stud_candidate* common = nullptr;
  for (const stud_candidate& s : found)
    if (stud_kind(kept(s.record, "panel stud")) == "C") common = &s;
  if (!common) return;
  const std::string record = common->record, junctions = build_list(8);
  auto clear = [&](double a, double b) {
    for (const stud_candidate& f : found)
      if (overlaps(f.x1, f.x2, a, b)) return false;
    for (std::size_t i = 0; i < openings.count(); ++i)
      if (overlaps(openings.first[i], openings.second.at(i), a, b)) return false;
    return a >= w - 1e-6 && b <= length - w + 1e-6;
  };
  if (junctions.empty()) return;
  const kept_record places = kept(build_record, "panel build").group(8, "junction places");
  for (int k = 0; k < places.field_count(); ++k) {
    if (places.field(k, "junction place").empty()) break;
    // Along the wall from its start; the frame starts the start clearance in.
    const double c = places.number(k, "junction place") - b0;
    bool behind = false;
    for (const stud_candidate& f : found) behind = behind || (std::min(f.x1, f.x2) < c && std::max(f.x1, f.x2) > c);
    if (behind) continue;
    // Centred behind the wall's end, or moved up to half a stud either way to stand clear.
    for (double shift = 0; shift <= w / 2 + 1e-6; shift += 1) {
      const double a = c - w / 2;
      if (clear(a - shift, a - shift + w)) {
        found.push_back({a - shift, a - shift + w, record});
        break;
      }
      if (shift > 0 && clear(a + shift, a + shift + w)) {
        found.push_back({a + shift, a + shift + w, record});
        break;
      }
    }
  }
}

void zf_panel_create::end_stud_span(const std::string& record, const sds_point p, const sds_point q, double& x1,
                                    double& x2) const {
  const std::string code = kept(record, "panel stud").field(10, "stud code");
  if (code != "LE" && code != "OE") return;
  x1 = distance_along_frame(frame_outline, p, u);
  x2 = distance_along_frame(frame_outline, q, u);
}

void zf_panel_create::add_special_noggins() {
  const double w = material_field(kStud, 2);
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    const kept_record snx_record =
        read_kept_record(ent, "panel snx", describe_entity(ent, "the special noggin"), record_need::optional);
    if (!snx_record.present) continue;
    const std::string& snx = snx_record.text;
    sds_point insertion = {0, 0, 0};
    double rotation = 0;
    get_entity_point(ent, insertion, 10);
    get_entity_real(ent, rotation, 50);
    std::string side;
    // The side test answers drawing units; the studs stand at millimetres along the base.
    const double along = side_distance(frame_outline, insertion, rotation, u, side) / u;
    if (!(along > 0)) continue;
    double a = 0, b = 0;
    std::string left_face, right_face;
    if (find_stud_left_of(a, left_face, along - w) != 5100 || find_stud_right_of(b, right_face, along + w) != 5100)
      continue;
    const bool rows_style = noggin_field(3) == "1";
    auto set_back = [&](const std::string& face) {
      return face == "F" && !rows_style ? material_field(kSolidNoggin, 3) : material_field(kStud, 3);
    };
    add_special_noggin_rows(snx, side, a - set_back(left_face), b + set_back(right_face));
  }
}

std::string zf_panel_create::orient_special_noggin_material(std::string material, const std::string& snx) {
  if (kept_record_of(snx, "panel snx", "the special noggin").field(3, "orientation") != "S") return material;
  const kept_record m = kept_record_of(material, "MATERIAL", "the wall system");
  const std::string first = m.field(1, "first size"), second = m.field(2, "second size");
  set_record_field(material, second, 1);
  set_record_field(material, first, 2);
  return material;
}

void zf_panel_create::add_special_noggin_rows(const std::string& snx, const std::string& side, double start,
                                              double end) {
  const std::string material = orient_special_noggin_material(material_text(kSolidNoggin), snx);
  const kept_record special = kept(snx, "panel snx");
  const bool strong = special.field(3, "orientation") == "S";
  const double lowest = material_field(kBottomPlate, 2) + material_field(kSolidNoggin, 2);
  const kept_record heights = special.group(5, "heights");
  for (int k = 0; k < heights.field_count(); ++k) {
    if (heights.field(k, "height").empty()) break;
    const double h = heights.number(k, "height");
    if (!(h > 0)) break;
    if (h < lowest) continue;
    const double middle = (start + end) / 2;
    members.add_member(start, h, end, h, material, "X");
    add_noggin_mark(middle, h);
    if (strong)
      notes.push_back(format_real(middle, 2, 0) + " " + format_real(h - material_number(material, 2) / 2, 2, 0) +
                      " M 0 \"" + side + "\"");
  }
}
