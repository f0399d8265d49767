// The build operations the generators call: points on the chords, members with their cutting
// segments, webs between the chords and the fixing nodes at joints and along doubled members.
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "truss/model/truss_globals.h"

namespace {

constexpr double kUp = std::numbers::pi / 2, kDown = 3 * std::numbers::pi / 2;

// The point of the vertical at x on one of the lines, tried in order; which line gave it in `part`.
template <std::size_t N>
bool first_line_met_by_vertical(double x, double y_low, double y_high, const truss_point (&lines)[N][2],
                                truss_point& out, int& part) {
  const truss_point low{x, y_low}, high{x, y_high};
  for (std::size_t i = 0; i < N; ++i)
    if (intersect_segments(low, high, lines[i][0], lines[i][1], 1, out)) {
      part = static_cast<int>(i);
      return true;
    }
  return false;
}

truss_point lengthened_start(truss_point a, truss_point b, double by) { return polar_point(a, line_angle(b, a), by); }

// A chord's outer face as the lines the vertical at a point meets first, in order, and how deep a
// point lies inside it: its distance from the line met, square to that line, towards the truss
// (up from a bottom chord, down from a top chord); far below zero where no line is met.
struct chord_face {
  std::vector<std::array<truss_point, 2>> lines;
  bool bottom = true;

  double depth_of(truss_point p) const {
    for (const auto& line : lines) {
      const truss_point a = lengthened_start(line[0], line[1], 0.5), b = lengthened_start(line[1], line[0], 0.5);
      truss_point at;
      if (!intersect_segments({p.x, -1e7}, {p.x, 1e7}, a, b, 1, at)) continue;
      const double rise = std::fabs(std::cos(line_angle(a, b)));
      return (bottom ? p.y - at.y : at.y - p.y) * rise;
    }
    return -1e9;
  }
};

// The largest parameter in [low, high] at which `inside` still holds, by halving; `inside` holds
// at low and turns false once along the range.
template <class test>
double last_inside(double low, double high, test inside) {
  if (inside(high)) return high;
  for (int k = 0; k < 60; ++k) {
    const double mid = (low + high) / 2;
    (inside(mid) ? low : high) = mid;
  }
  return low;
}

}  // namespace

// A web end laps the chord it joins: it runs on past the chord's inner face until its deeper
// corner stands `clear` short of the chord's outer face (never less far than `clear` past the
// face point `face`), and the joint's screw stands on the web's centre line in the middle of the
// lap, between the chord's inner face (`chord_depth` inside the outer face) and the web's end, so
// that it holds both members clear of their edges. `from` is the web's other end, `half` half the
// web's depth.
void truss_globals::lap_web_end(truss_point face, truss_point from, bool bottom, double clear, double chord_depth,
                                double half, truss_point& end, truss_point& screw) const {
  chord_face chord;
  chord.bottom = bottom;
  if (bottom) {
    chord.lines = {{bottom_left, bottom_apex}, {bottom_apex, bottom_right}};
  } else {
    if (std::fabs(plateau_left.x - plateau_right.x) > 1) chord.lines.push_back({plateau_left, plateau_right});
    if (std::fabs(heel_left.x - plateau_left.x) > 1) chord.lines.push_back({heel_left, plateau_left});
    if (std::fabs(heel_right.x - plateau_right.x) > 1) chord.lines.push_back({heel_right, plateau_right});
  }
  const double out = line_angle(from, face), across = out + kUp;
  auto at = [&](double along) { return polar_point(face, out, along); };
  auto corners_clear = [&](double along) {
    const truss_point p = at(along);
    return chord.depth_of(polar_point(p, across, half)) >= clear &&
           chord.depth_of(polar_point(p, across + std::numbers::pi, half)) >= clear;
  };
  double reach = clear;
  const double deepest = 4 * (chord.depth_of(face) + chord_depth + half);
  if (corners_clear(clear) && deepest > clear) reach = last_inside(clear, deepest, corners_clear);
  end = at(reach);
  // Where the centre line crosses the chord's inner face: the face point may stand off it.
  const double inner =
      -last_inside(-reach, chord_depth + half, [&](double back) { return chord.depth_of(at(-back)) <= chord_depth; });
  screw = at((inner + reach) / 2);
}

int truss_globals::bottom_chord_point_at_x(truss_point p, truss_point& out) const {
  const truss_point parts[2][2] = {{bottom_left, bottom_apex}, {bottom_apex, bottom_right}};
  int part = 0;
  return first_line_met_by_vertical(p.x, extents.y_min, extents.y_max, parts, out, part) ? kFound : kNotFound;
}

int truss_globals::bottom_chord_inner_point_at_x(truss_point p, truss_point& out) const {
  const truss_point parts[2][2] = {{bottom_left, bottom_apex}, {bottom_apex, bottom_right}};
  int part = 0;
  if (!first_line_met_by_vertical(p.x, -10000, 10000, parts, out, part)) return kNotFound;
  const double slope = line_angle(parts[part][0], parts[part][1]);
  out = polar_point(out, kUp, geometry_real(4) / std::fabs(std::cos(slope)));
  return kFound;
}

int truss_globals::top_chord_inner_point_at_x(truss_point p, truss_point& out) const {
  const truss_point left = polar_point(plateau_left, line_angle(heel_left, plateau_left), 1);
  const truss_point right = polar_point(plateau_right, line_angle(heel_right, plateau_right), 1);
  struct part {
    truss_point a, b;
    double offset;
  };
  std::vector<part> parts;
  if (std::fabs(plateau_left.x - plateau_right.x) > 1)
    parts.push_back({left, right, geometry_real(shape_name == "GABLE_FRAME" ? 5 : 6)});
  if (std::fabs(heel_left.x - plateau_left.x) > 1) parts.push_back({heel_left, left, geometry_real(5)});
  if (std::fabs(heel_right.x - plateau_right.x) > 1) parts.push_back({heel_right, right, geometry_real(5)});
  const truss_point low{p.x, extents.y_min}, high{p.x, extents.y_max};
  for (const part& c : parts)
    if (intersect_segments(low, high, c.a, c.b, 1, out)) {
      out = polar_point(out, kDown, c.offset / std::fabs(std::cos(line_angle(c.a, c.b))));
      return kFound;
    }
  return kNotFound;
}

int truss_globals::top_chord_underside_point_at_x(truss_point p, truss_point& out) const {
  // A frame is laid out flat along its slope: its underside is the chord's depth below its top,
  // whatever the roof's pitch.
  const bool flat = truss_type == 6;
  const double left_drop =
      flat ? top_chord_depth : top_chord_depth / std::fabs(std::cos(degrees_to_radians(left_pitch)));
  const double right_drop =
      flat ? top_chord_depth : top_chord_depth / std::fabs(std::cos(degrees_to_radians(right_pitch)));
  truss_point tl = polar_point(top_left_end, kDown, left_drop), pl = polar_point(plateau_left, kDown, left_drop);
  truss_point tr = polar_point(top_right_end, kDown, right_drop), pr = polar_point(plateau_right, kDown, right_drop);
  truss_point plateau[2] = {pl, pr};
  // A horizontal chord lies flat, its underside its own depth below the plateau; each top chord's
  // underside ends where it meets it, as the chords' analysis lines do.
  if (horizontal_chord_members.count() > 0) {
    plateau[0] = polar_point(plateau_left, kDown, top_chord_depth);
    plateau[1] = polar_point(plateau_right, kDown, top_chord_depth);
    truss_point at;
    if (distance_2d(tl, pl) > 1 && intersect_lines(tl, pl, plateau[0], plateau[1], at)) pl = plateau[0] = at;
    if (distance_2d(tr, pr) > 1 && intersect_lines(tr, pr, plateau[0], plateau[1], at)) pr = plateau[1] = at;
  }
  tl = lengthened_start(tl, pl, 1);
  pl = lengthened_start(pl, tl, 1);
  tr = lengthened_start(tr, pr, 1);
  pr = lengthened_start(pr, tr, 1);
  const truss_point lines[3][2] = {{tl, pl}, {tr, pr}, {plateau[0], plateau[1]}};
  int part = 0;
  return first_line_met_by_vertical(p.x, extents.y_min, extents.y_max, lines, out, part) ? kFound : kNotFound;
}

int truss_globals::point_above_line_at_x(truss_point start, truss_point end, truss_point p, truss_point& out) const {
  const truss_point line[1][2] = {{start, end}};
  int part = 0;
  if (!first_line_met_by_vertical(p.x, extents.y_min, extents.y_max, line, out, part)) return kNotFound;
  out = polar_point(out, kUp, geometry_real(4) / std::fabs(std::cos(line_angle(start, end))));
  return kFound;
}

int truss_globals::point_below_line_at_x(truss_point start, truss_point end, truss_point p, truss_point& out) const {
  const truss_point line[1][2] = {{start, end}};
  int part = 0;
  if (!first_line_met_by_vertical(p.x, extents.y_min, extents.y_max, line, out, part)) return kNotFound;
  out = polar_point(out, kDown, geometry_real(4) / std::fabs(std::cos(line_angle(start, end))));
  return kFound;
}

std::string truss_globals::member_name(const std::string& material, bool doubled) const {
  return material + (doubled ? " D" : " S");
}

void truss_globals::add_member(truss_point start, truss_point end, truss_point segment_start, truss_point segment_end,
                               int kind, int flag1, int flag2) {
  member_table* members = nullptr;
  segment_table* segments = nullptr;
  std::string name;
  double depth = 0;
  switch (kind) {
    case 0:
      members = &bottom_chord_members, segments = &bottom_chord_segments;
      name = member_name(bottom_chord_material, shape_field(8) == "2"), depth = bottom_chord_depth;
      break;
    case 1:
      members = &top_chord_members, segments = &top_chord_segments;
      name = member_name(top_chord_material, shape_field(9) == "2"), depth = top_chord_depth;
      break;
    case 2:
      members = &horizontal_chord_members, segments = &horizontal_chord_segments;
      name = member_name(top_chord_material, shape_field(9) == "2"), depth = top_chord_depth;
      break;
    case 3: {
      members = &rail_members;
      const std::string& flag = geometry_field(24);
      if (!flag.empty() && flag.back() == '1') segments = &rail_segments;
      name = member_name(rail_material, false);
      break;
    }
    case 5:
      members = &bottom_chord_members;
      name = member_name(bottom_chord_material, false);
      break;
    default: return;
  }
  members->add_member(start, end, name, "", flag1, flag2);
  if (segments) segments->add_segment(segment_start, segment_end, name, 1);
  if (kind > 2 || name.back() != 'D') return;
  // A doubled chord is fixed along both its faces.
  const double across = line_angle(start, end) + kUp;
  add_box_nodes(start, end);
  add_box_nodes(polar_point(start, across, depth), polar_point(end, across, depth));
}

int truss_globals::add_web_between_chords(truss_point p1, truss_point p2, int mark_bottom, int mark_top) {
  truss_point b, t;
  if (bottom_chord_inner_point_at_x(p1, b) != kFound || top_chord_inner_point_at_x(p2, t) != kFound) return 0;
  if (!(std::fabs(t.y - b.y) > least_web_length)) return 0;
  const double q = line_angle(b, t) + kDown;
  const double e = geometry_real(8), half = material_depth(web_material) * 0.5;
  truss_point bottom_end, top_end, bottom_screw, top_screw;
  lap_web_end(b, t, true, e, bottom_chord_depth, half, bottom_end, bottom_screw);
  lap_web_end(t, b, false, e, top_chord_depth, half, top_end, top_screw);
  if (mark_bottom == 1) add_joint_node(bottom_screw, "B");
  if (mark_top == 1) add_joint_node(top_screw, "T");
  const truss_point bottom = polar_point(bottom_end, q, half);
  const truss_point top = polar_point(top_end, q, half);
  const bool doubled =
      shape_real(11) < distance_2d(bottom, top) &&
      kept_record_of(web_material, "web material", "truss " + truss_label).field(10, "second material").substr(0, 1) !=
          "X";
  const std::string name = member_name(web_material, doubled);
  web_members.add_member(bottom, top, name, "", 0, 0);
  if (doubled) {
    // The doubled web's inset and how far back its second piece stands ("50 20").
    const double in = geometry_word(19, 0), back = geometry_word(19, 1, true);
    const truss_point c1 = polar_point(bottom, line_angle(bottom, top), in);
    const truss_point c2 = polar_point(top, line_angle(top, bottom), in);
    add_box_nodes(c1, c2);
    add_box_nodes(polar_point(c1, q + std::numbers::pi, back), polar_point(c2, q + std::numbers::pi, back));
  }
  truss_point s1, s2;
  if (bottom_chord_point_at_x(p1, s1) == kFound && top_chord_underside_point_at_x(p2, s2) == kFound &&
      distance_2d(s1, s2) > 5)
    web_segments.add_segment(s1, s2, name, 0);
  return 1;
}

int truss_globals::add_web_between_points(truss_point p1, truss_point p2, int mark_bottom, int mark_top) {
  const truss_point b = p1, t = p2;
  if (!(std::fabs(t.y - b.y) > least_web_length)) return 0;
  const double q = line_angle(b, t) + kDown;
  if (mark_bottom == 1) add_joint_node(b, "B");
  if (mark_top == 1) add_joint_node(t, "T");
  const double e = geometry_real(8), half = material_depth(web_material) * 0.5;
  const truss_point bottom = polar_point(polar_point(b, line_angle(t, b), e), q, half);
  const truss_point top = polar_point(polar_point(t, line_angle(b, t), e), q, half);
  const bool doubled =
      shape_real(11) < distance_2d(bottom, top) &&
      kept_record_of(web_material, "web material", "truss " + truss_label).field(10, "second material").substr(0, 1) !=
          "X";
  const std::string name = member_name(web_material, doubled);
  web_members.add_member(bottom, top, name, "", 0, 0);
  truss_point s1, s2;
  if (bottom_chord_point_at_x(p1, s1) == kFound && top_chord_underside_point_at_x(p2, s2) == kFound &&
      distance_2d(s1, s2) > 5)
    web_segments.add_segment(s1, s2, name, 0);
  return 1;
}

void truss_globals::add_joint_node(truss_point p, const std::string& mark) {
  std::string fixing;
  if (find_fixing("SUB", 19, 15, fixing, 0) > 1) joint_nodes.add_node(p, fixing + mark);
}

void truss_globals::add_box_nodes(truss_point start, truss_point end) {
  std::string fixing;
  if (find_fixing("BOX", 22, 15, fixing, 1) <= 1) return;
  const double e = shape_real(23), spacing_limit = shape_real(24), whole = distance_2d(start, end);
  if (whole < 3 * e) return;
  // A shape without a spacing places no box fixings.
  if (!(spacing_limit > 0)) return;
  const double length = whole - 2 * e;
  if (!(length > 0)) return;
  const int n = static_cast<int>(std::ceil(length / spacing_limit));
  const double step = length / n, angle = line_angle(start, end);
  for (int k = 0; k <= n; ++k) joint_nodes.add_node_2(polar_point(start, angle, e + k * step), fixing, fixing);
}

int truss_globals::find_fixing(const std::string& word, int i, int j, std::string& out, int use_one) const {
  out.clear();
  const std::string name1 = "FIXING_" + shape_field(i), name2 = "FIXING_" + shape_field(21);
  std::string first, second;
  bool found_first = false, found_second = false;
  // Each name is taken from its first record; a list holding a name more than once (one entry per
  // shape field naming it) still counts it once. A list without both answers how many it held,
  // and the callers add nothing.
  for (std::size_t k = 0; k < fixings.size() && !(found_first && found_second); ++k) {
    const std::string key = kept_record_of(fixings[k], "fixing", "truss " + truss_label).field(0, "key");
    const std::string text = fixings[k].substr(std::min<std::size_t>(7, fixings[k].size()));
    if (key == name1 && !found_first) first = text, found_first = true;
    if (key == name2 && !found_second) second = text, found_second = true;
  }
  const int count = (found_first ? 1 : 0) + (found_second ? 1 : 0);
  if (count < 2) return count;
  const double v = use_one == 1 ? 1.0 : shape_real(j);
  const kept_record one = kept_record_of(first, name1, "truss " + truss_label);
  const kept_record two = kept_record_of(second, name2, "truss " + truss_label);
  const std::string fields[] = {word,
                                shape_field(i),
                                shape_field(21),
                                one.field(7, "screw count"),
                                two.field(7, "screw count"),
                                shape_field(16),
                                shape_field(j),
                                one.field(6, "joint count"),
                                "0",
                                format_real(v, 2, 0),
                                "\"" + one.field(1, "screw") + "\"",
                                one.field(2, "diameter"),
                                one.field(3, "length"),
                                "\"" + two.field(1, "screw") + "\"",
                                two.field(2, "diameter"),
                                two.field(3, "length")};
  for (const std::string& f : fields) out += f + " ";
  return count;
}

void truss_globals::rail_left_end(truss_point& p, truss_point q, truss_point& out) const {
  out = p;
  const double drop = top_chord_depth / std::cos(degrees_to_radians(left_pitch));
  const truss_point heel = polar_point(heel_left, kDown, drop), plateau = polar_point(plateau_left, kDown, drop);
  truss_point at;
  if (distance_2d(heel, plateau) > 1 &&
      intersect_segments(polar_point(p, kDown, rail_depth), polar_point(q, kDown, rail_depth), heel, plateau, 1, at))
    out = at;
  double clearance = geometry_real(20);
  if (distance_2d(heel_left, plateau_left) > 0 && intersect_segments(p, q, heel_left, plateau_left, 1, at)) {
    p = at;
    clearance = rail_end_allowance(left_pitch);
  }
  p = polar_point(p, 0, clearance);
}

void truss_globals::rail_right_end(truss_point& p, truss_point q, truss_point& out) const {
  out = p;
  const double drop = top_chord_depth / std::cos(degrees_to_radians(right_pitch));
  const truss_point heel = polar_point(heel_right, kDown, drop), plateau = polar_point(plateau_right, kDown, drop);
  truss_point at;
  if (distance_2d(heel, plateau) > 1 &&
      intersect_segments(polar_point(q, kDown, rail_depth), polar_point(p, kDown, rail_depth), plateau, heel, 1, at))
    out = at;
  double clearance = geometry_real(20);
  if (distance_2d(heel_right, plateau_right) > 0 && intersect_segments(q, p, plateau_right, heel_right, 1, at)) {
    p = at;
    clearance = rail_end_allowance(right_pitch);
  }
  p = polar_point(p, std::numbers::pi, clearance);
}

double truss_globals::rail_end_allowance(double pitch_degrees) const {
  const double x = degrees_to_radians(pitch_degrees);
  const double t = material_depth(top_chord_material);
  const double w = material_depth(web_material);
  const std::string& end = geometry_field(29);
  switch (end.size() > 5 ? end[5] : ' ') {
    case '0': return t / std::sin(x) - w / std::tan(x) + 5;
    case '1': return t / std::sin(x) - w / std::tan(x);
    case '2': return 0;
    case '3': return t / std::sin(x);
    case '4': return geometry_real(5) / std::tan(x) / std::cos(x) - geometry_real(7) / std::tan(x) - geometry_real(8);
    default: return 3;
  }
}
