// Drawing commands: line, polyline (with arc segments), trace, pface, circle, text, insert.
#include <cmath>

#include "BlockImport.h"
#include "Commands.h"
#include "DrawingIo.h"
#include "Geometry.h"
#include "Host.h"
#include "HostPaths.h"
#include "Input.h"
#include "Names.h"
#include "SysVars.h"
#include "TextMetrics.h"
#include "cadfiles/DxfCodes.h"

namespace host {
namespace {

// Each segment becomes a LINE as soon as its end is given, so undo has to erase an entity instead
// of dropping a stored point. "from" is the start of the next segment and "first" is kept for
// closing.
void line_cmd(CommandContext& c) {
  Point3 first = *c.point("\nFrom point: ", true);
  std::vector<std::uint32_t> made;
  Point3 from = first;
  for (;;) {
    Token t = c.next("\nTo point: ", false);
    if (t.kind == Token::Return) break;
    if (is_word(t, {"c", "close"})) {
      // Only x and y are compared. When the path is already back at the first point, or has no
      // segment yet, closing adds nothing, which avoids a zero-length line.
      if (!(from.x == first.x && from.y == first.y))
        made.push_back(c.make("LINE", {Group::point(10, from), Group::point(11, first)}));
      break;
    }
    if (is_word(t, {"u", "undo"})) {
      if (!made.empty()) {
        // The start of the removed line becomes the current point again, so it must be read before
        // the line is erased and popped. With nothing left to undo, the prompt just repeats.
        from = c.d.obj(made.back()).point(10);
        erase_entity(c.d, made.back());
        made.pop_back();
      }
      continue;
    }
    // Passing the current end as the last point makes "@dx,dy" count from there: after (5,5),
    // "@2,0" gives (7,5).
    std::optional<Point3> to = c.as_point(t, from);
    if (!to) c.error("invalid point " + describe(t, c.h));
    made.push_back(c.make("LINE", {Group::point(10, from), Group::point(11, *to)}));
    c.h.sysvars().set("LASTPOINT", Group::point(RT3DPOINT, *to));
    from = *to;
  }
}

// Widths and bulge belong to the segment that leaves this vertex, not the one that arrives. The
// bulge is the tangent of a quarter of the sweep, positive for counter-clockwise: 0 is a straight
// line, 1 a half circle. The last vertex's values therefore count only when the polyline is
// closed.
struct PlineVertex {
  Point3 p;
  double w0, w1;
  double bulge = 0;
};

// The direction in which the polyline leaves its last vertex (east when it has no segment yet).
double leaving_angle(const std::vector<PlineVertex>& v) {
  if (v.size() < 2) return 0;
  const PlineVertex& a = v[v.size() - 2];
  const PlineVertex& b = v.back();
  // Example: from (0,0) to (2,0) with bulge 1 the chord points east (0) and 2 atan(1) is a quarter
  // turn, so the half circle arrives heading north.
  double chord = angle_of(a.p, b.p);
  return chord + 2 * std::atan(a.bulge);  // an arc leaves turned by half its sweep past the chord
}

// The sweep from a to b round a centre, counter-clockwise, in (0, 2 pi].
double ccw_sweep(const Point3& centre, const Point3& a, const Point3& b) {
  // The raw difference may be negative: from 350 to 10 degrees it is -340, which the loop lifts to
  // 20. Equal directions give a full turn and not 0, because anything up to 1e-12 is lifted too.
  double s = angle_of(centre, b) - angle_of(centre, a);
  while (s <= 1e-12) s += 2 * kPi;
  return s;
}

// Arc mode of polyline: adds arc segments until Return, "L" (back to lines) or "CL".
// Answers true when the polyline was closed.
bool polyline_arcs(CommandContext& c, std::vector<PlineVertex>& v, bool& done) {
  // Two results go back to the caller: "done" ends the whole command, while the return value says
  // whether the polyline is closed. Going back to lines leaves "done" as the caller set it, so
  // that must be false beforehand.
  for (;;) {
    Token t = c.next("\nAngle/CEnter/CLose/Direction/Line/Radius/Second pt/<Endpoint of arc>: ", false);
    if (t.kind == Token::Return) {
      done = true;
      return false;
    }
    if (is_word(t, {"l", "line"})) return false;
    if (is_word(t, {"cl", "close"})) {
      if (v.size() < 2) c.error("a polyline needs two vertices before it can close");
      double dir = leaving_angle(v);
      // The closing arc leaves in the current direction. The angle from that direction to the
      // chord is half the sweep, so its half goes into the tangent. After (0,0), (4,0), (4,4) the
      // direction is 90 degrees and the chord 225, so the sweep is 270 and the bulge tan(67.5),
      // about 2.41. A difference off by a whole turn gives the same tangent, so no wrapping is
      // needed.
      double chord = angle_of(v.back().p, v.front().p);
      v.back().bulge = std::tan((chord - dir) / 2);
      done = true;
      return true;
    }
    const Point3 start = v.back().p;
    Point3 end;
    if (is_word(t, {"ce", "center", "centre"})) {
      Point3 centre = *c.point("\nCenter point: ", true);
      Point3 toward = *c.point("\nAngle/Length/<Endpoint>: ", true);
      double r = distance_of(centre, start);
      if (!(r > 0)) c.error("the centre cannot be the start point");
      // The third point gives only a direction; the end is put on the circle through the start.
      // With centre (0,0), start (1,0) and toward (0,5), the end is (0,1), the sweep a quarter
      // turn and the bulge tan(22.5 degrees), about 0.41. This form runs counter-clockwise, so the
      // other side of the circle needs another option.
      double sweep = ccw_sweep(centre, start, toward);
      end = polar_of(centre, angle_of(centre, toward), r);
      end.z = start.z;
      v.back().bulge = std::tan(sweep / 4);
    } else if (is_word(t, {"s", "se", "second", "second pt"})) {
      Point3 mid = *c.point("\nSecond point: ", true);
      end = *c.point("\nEndpoint: ", true);
      // The sign tells on which side of the line from the start to the middle point the end lies:
      // positive means the arc runs counter-clockwise. Near zero there is no finite circle through
      // the three points.
      double cross = (mid.x - start.x) * (end.y - start.y) - (mid.y - start.y) * (end.x - start.x);
      if (std::abs(cross) < 1e-12) c.error("the three points of an arc lie on one line");
      // The inscribed angle at the middle point gives the sweep: sweep = 2 (pi - angle).
      double a1 = angle_of(mid, start), a2 = angle_of(mid, end);
      // Example: start (0,0), middle (1,-1), end (2,0). The directions from the middle are 135 and
      // 45 degrees, so the inscribed angle is 90, the sweep 180 and the bulge 1; the cross product
      // is 2, hence counter-clockwise. A difference above pi is the outer angle and is folded
      // back.
      double inscribed = std::abs(a1 - a2);
      if (inscribed > kPi) inscribed = 2 * kPi - inscribed;
      double sweep = 2 * (kPi - inscribed);
      v.back().bulge = (cross > 0 ? 1 : -1) * std::tan(sweep / 4);
    } else {
      auto p = c.as_point(t, start);
      if (!p) c.error("invalid point " + describe(t, c.h));
      end = *p;
      // A plain end point gives an arc tangent to the previous segment, whose sweep is twice the
      // turn from that direction to the chord. A first arc from (0,0) to (0,2) leaves east, turns
      // by 90 degrees to its chord and gets bulge tan(45 degrees) = 1, a half circle.
      double turn = angle_of(start, end) - leaving_angle(v);
      while (turn > kPi) turn -= 2 * kPi;
      while (turn < -kPi) turn += 2 * kPi;
      v.back().bulge = std::tan(turn / 2);
    }
    if (distance_of(start, end) == 0) c.error("an arc needs an end point apart from its start");
    // The new vertex takes over the end width of the arc just made, so a following arc has that
    // width at both ends.
    double w = v.back().w1;
    v.push_back({end, w, w});
    c.h.sysvars().set("LASTPOINT", Group::point(RT3DPOINT, end));
  }
}

// Vertices are only collected here and a single LWPOLYLINE is made at the end. Undo can therefore
// drop a vertex, and a command that fails midway has added no entity.
void polyline_cmd(CommandContext& c) {
  double width = c.h.sysvars().real("PLINEWID");
  double start_w = width, end_w = width;
  std::vector<PlineVertex> v{{*c.point("\nFrom point: ", true), width, width}};
  bool closed = false;
  for (;;) {
    Token t = c.next("\nArc/Close/Halfwidth/Length/Undo/Width/<Endpoint of line>: ", false);
    if (t.kind == Token::Return) break;
    if (is_word(t, {"c", "close", "cl"})) {
      closed = true;
      break;
    }
    if (is_word(t, {"w", "width", "h", "halfwidth"})) {
      // Widths are kept as full widths, so a half width of 3 is stored as 6. Return at the second
      // prompt repeats the starting width, which is already doubled by then.
      double k = is_word(t, {"h", "halfwidth"}) ? 2 : 1;
      start_w = *c.number("\nStarting width: ", true, &v.back().p) * k;
      auto e = c.number("\nEnding width: ", false, &v.back().p);
      end_w = e ? *e * k : start_w;
      continue;
    }
    if (is_word(t, {"u", "undo"})) {
      // The first vertex stays however often undo is given. The bulge of the vertex that is now
      // last described the removed segment, so it is cleared; otherwise a following straight line
      // would come out as an arc.
      if (v.size() > 1) v.pop_back();
      v.back().bulge = 0;
      continue;
    }
    if (is_word(t, {"a", "arc"})) {
      // Must come before polyline_arcs, which reads the width for its arcs from the last vertex.
      v.back().w0 = start_w;
      v.back().w1 = end_w;
      bool done = false;
      closed = polyline_arcs(c, v, done);
      if (done) break;
      continue;
    }
    if (is_word(t, {"l", "length"})) c.error("the " + t.s + " option of polyline is not available in this host");
    std::optional<Point3> p = c.as_point(t, v.back().p);
    if (!p) c.error("invalid point " + describe(t, c.h));
    // The widths go to the vertex the new segment leaves. After a taper the next segment keeps the
    // end width: 0 to 5 is followed by 5 to 5 unless new widths are given.
    v.back().w0 = start_w;
    v.back().w1 = end_w;
    v.push_back({*p, end_w, end_w});
    start_w = end_w;
    c.h.sysvars().set("LASTPOINT", Group::point(RT3DPOINT, *p));
  }
  // A lone start point makes nothing and is no error.
  if (v.size() < 2) return;
  // No segment leaves the last vertex of an open polyline, so its widths mean nothing. The check
  // below skips that vertex too, or these zeros would make a polyline of constant width look
  // tapered.
  if (!closed) v.back().w0 = v.back().w1 = 0;
  bool constant = true;
  for (std::size_t i = 0; i + (closed ? 0 : 1) < v.size(); ++i)
    if (v[i].w0 != v[0].w0 || v[i].w1 != v[0].w0) constant = false;
  GroupList g{Group::integer(90, static_cast<std::int64_t>(v.size())), Group::integer(70, closed ? 1 : 0)};
  // A constant width is written once for the whole polyline; otherwise each vertex carries its own
  // pair below.
  if (constant) g.push_back(Group::real(43, v[0].w0));
  // The height of the whole polyline is taken from its first vertex.
  if (v[0].p.z != 0) g.push_back(Group::real(38, v[0].p.z));
  for (const PlineVertex& x : v) {
    g.push_back(Group::point(10, x.p, 2));
    if (!constant) {
      g.push_back(Group::real(40, x.w0));
      g.push_back(Group::real(41, x.w1));
    }
    if (x.bulge != 0) g.push_back(Group::real(42, x.bulge));
  }
  c.make("LWPOLYLINE", std::move(g));
}

// A trace: a band of constant width along the points, one TRACE entity per segment.
void trace_cmd(CommandContext& c) {
  double width = *c.number("\nTrace width: ", true);
  if (!(width > 0)) c.error("the trace width must be greater than 0");
  std::vector<Point3> pts{*c.point("\nFrom point: ", true)};
  while (auto p = c.point("\nTo point: ", false)) pts.push_back(*p);
  // Checks the number of points, not their distance: two equal points pass, but the loop skips
  // their segment and makes no entity.
  if (pts.size() < 2) c.error("a trace needs two points");
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const Point3 &a = pts[i], &b = pts[i + 1];
    double len = distance_of(a, b);
    // A zero length would be divided by in the next step.
    if (len == 0) continue;
    // The offset is half the width, square to the segment and to its left. From (0,0) to (10,0)
    // with width 2 it is (0,1), so the corners are (0,1), (0,-1), (10,1) and (10,-1). Points 10
    // and 12 share one side, 11 and 13 the other, not in the order of a walk round the edge.
    // Segments are cut square and not mitred where they meet.
    double nx = -(b.y - a.y) / len * width / 2, ny = (b.x - a.x) / len * width / 2;
    c.make("TRACE", {Group::point(10, {a.x + nx, a.y + ny, a.z}), Group::point(11, {a.x - nx, a.y - ny, a.z}),
                     Group::point(12, {b.x + nx, b.y + ny, b.z}), Group::point(13, {b.x - nx, b.y - ny, b.z})});
  }
}

// A polyface mesh: the vertices, then faces of up to four vertex numbers (negative: that edge
// is invisible), each face ended by Return, the faces ended by a second Return.
void pface_cmd(CommandContext& c) {
  std::vector<Point3> verts;
  for (;;) {
    auto p = c.point("\nVertex " + std::to_string(verts.size() + 1) + ": ", verts.empty());
    if (!p) break;
    verts.push_back(*p);
  }
  std::vector<std::vector<std::int64_t>> faces;
  for (;;) {
    std::vector<std::int64_t> face;
    for (;;) {
      auto n = c.integer(
          "\nFace " + std::to_string(faces.size() + 1) + ", vertex " + std::to_string(face.size() + 1) + ": ", false);
      if (!n) break;
      // Vertex numbers start at 1, and the range check ignores the sign because a negative number
      // marks an invisible edge. With 5 vertices, -5 is accepted, 6 and 0 are not.
      if (*n == 0 || std::abs(*n) > static_cast<std::int64_t>(verts.size()))
        c.error("vertex " + std::to_string(*n) + " does not exist");
      if (face.size() == 4) c.error("a face has at most four vertices");
      face.push_back(*n);
    }
    // Return right at the start of a face ends the list; a face of one or two numbers fails the
    // command.
    if (face.empty()) break;
    if (face.size() < 3) c.error("a face needs at least three vertices");
    faces.push_back(face);
  }
  // The last check before anything is added, so bad input leaves no partial mesh in the drawing.
  if (verts.size() < 3 || faces.empty()) c.error("a polyface mesh needs three vertices and a face");
  std::uint32_t pl = c.make("POLYLINE", {Group::integer(66, 1), Group::point(10, {}), Group::integer(70, 64),
                                         Group::integer(71, static_cast<std::int64_t>(verts.size())),
                                         Group::integer(72, static_cast<std::int64_t>(faces.size()))});
  // Read back from the new entity because make chose the layer; the vertices, faces and end marker
  // are put on the same one.
  std::string layer = c.d.obj(pl).str(8, "0");
  // Parts are added directly and not through make, since they need the polyline as parent. The
  // calls must follow the order vertices, faces, SEQEND: faces refer to vertices by position, and
  // SEQEND ends the sequence.
  auto sub = [&](std::string type, GroupList g) {
    DbObject o;
    o.type = std::move(type);
    o.parent = pl;
    o.groups = {Group::str(8, layer)};
    o.groups.insert(o.groups.end(), g.begin(), g.end());
    std::uint32_t id = c.d.add_object(std::move(o));
    c.d.place_entity(id);
  };
  // 192 is 64 + 128 and marks a mesh vertex; a face record carries 128 alone, which is how the two
  // kinds of VERTEX are told apart.
  for (const Point3& p : verts) sub("VERTEX", {Group::point(10, p), Group::integer(70, 192)});
  for (const auto& f : faces) {
    GroupList g{Group::point(10, {}), Group::integer(70, 128)};
    // The numbers go into codes 71 to 74 with their signs kept; a triangle leaves 74 out.
    for (std::size_t k = 0; k < f.size(); ++k) g.push_back(Group::integer(71 + static_cast<int>(k), f[k]));
    sub("VERTEX", std::move(g));
  }
  sub("SEQEND", {});
}

void circle_cmd(CommandContext& c) {
  Token t = c.next("\n2P/3P/TTR/<Center of circle>: ", true);
  if (is_word(t, {"2p", "3p", "ttr"})) c.error("the " + t.s + " option of circle is not available in this host");
  std::optional<Point3> centre = c.as_point(t, c.h.sysvars().point("LASTPOINT"));
  if (!centre) c.error("invalid centre " + describe(t, c.h));
  Token r = c.next("\nDiameter/<Radius>: ", true);
  double radius;
  if (is_word(r, {"d", "diameter"})) {
    radius = *c.number("\nDiameter: ", true, &*centre) / 2;
  } else if (r.kind == Token::Point) {
    radius = distance_of(*centre, r.p);
  } else if (r.kind == Token::Real || r.kind == Token::Int) {
    radius = r.kind == Token::Real ? r.r : static_cast<double>(r.i);
  } else if (r.kind == Token::Str) {
    // Text is tried as a number first and as a point second. "5" is radius 5, while "@3,4" is a
    // displacement from the centre and its length, also 5, becomes the radius.
    auto n = parse_number(r.s, c.h.sysvars().integer("LUNITS", 2));
    auto p = n ? std::nullopt : c.as_point(r, *centre);
    if (!n && !p) c.error("invalid radius " + r.s);
    radius = n ? *n : distance_of(*centre, *p);
  } else {
    c.error("a radius is needed");
  }
  // Written as a negation so that a radius that is not a number is refused as well.
  if (!(radius > 0)) c.error("the radius must be greater than 0");
  c.make("CIRCLE", {Group::point(10, *centre), Group::real(40, radius)});
}

// h and v are written unchanged as groups 72 and 73 of the TEXT.
struct Justify {
  const char* key;
  int h, v;
};
// Order matters: justification() picks entries 1 to 5 by index for the full words, and text_cmd
// starts from entry 0.
const Justify kJustify[] = {{"l", 0, 0},  {"c", 1, 0},  {"r", 2, 0},  {"a", 3, 0},  {"m", 4, 0},
                            {"f", 5, 0},  {"tl", 0, 3}, {"tc", 1, 3}, {"tr", 2, 3}, {"ml", 0, 2},
                            {"mc", 1, 2}, {"mr", 2, 2}, {"bl", 0, 1}, {"bc", 1, 1}, {"br", 2, 1}};

// Null for anything that is no justification, points included, so text_cmd can test an answer
// before it treats it as a point.
const Justify* justification(const Token& t) {
  if (t.kind != Token::Str) return nullptr;
  for (const Justify& j : kJustify)
    if (iequals(t.s, j.key)) return &j;
  if (iequals(t.s, "align")) return &kJustify[3];
  if (iequals(t.s, "fit")) return &kJustify[5];
  if (iequals(t.s, "center")) return &kJustify[1];
  if (iequals(t.s, "middle")) return &kJustify[4];
  if (iequals(t.s, "right")) return &kJustify[2];
  return nullptr;
}

// The result is in degrees. A number is taken as it is; a point gives the direction from base, so
// "@0,5" means 90. Numbers are tried before points.
double angle_answer(CommandContext& c, const Point3& base, std::string_view prompt, double fallback) {
  Token t = c.next(prompt, false);
  if (t.kind == Token::Return) return fallback;
  if (t.kind == Token::Real) return t.r;
  if (t.kind == Token::Int) return static_cast<double>(t.i);
  if (t.kind == Token::Str)
    if (auto n = parse_number(t.s, 2)) return *n;
  if (auto p = c.as_point(t, base)) return angle_of(base, *p) * 180 / kPi;
  c.error("invalid angle " + describe(t, c.h));
}

// Return at the first prompt: the text goes on one line below the drawing's last TEXT, with its
// justification, height, rotation and style; only the text is asked for.
void next_line_text(CommandContext& c) {
  const DbObject* last = nullptr;
  for (auto it = c.d.entities.rbegin(); it != c.d.entities.rend() && !last; ++it) {
    const DbObject& o = c.d.obj(*it);
    if (!o.erased && o.type == "TEXT") last = &o;
  }
  if (!last) c.error("there is no text to continue below");
  const double height = last->real(40, 2.5), r = last->real(50, 0) * kPi / 180;
  const bool justified = last->integer(72) != 0 || last->integer(73) != 0;
  // One line down is 1.5 text heights square to the baseline: with height 2 it is (0,-3) at
  // rotation 0 and (3,0) at rotation 90.
  const Point3 down{std::sin(r) * 1.5 * height, -std::cos(r) * 1.5 * height, 0};
  std::string contents = *c.text("\nText: ", true);
  if (contents.empty()) return;
  GroupList made;
  for (const Group& x : last->groups) {
    // The old contents are replaced below. Layer, colour and linetype are left out so that the new
    // line does not inherit them and make puts it on the current layer.
    if (x.code == 1 || x.code == 8 || x.code == 62 || x.code == 6) continue;
    made.push_back(x);
  }
  auto shift = [&](int code) {
    if (Group* p = find_group(made, code)) {
      const Point3 at = p->pt();
      *p = Group::point(code, {at.x + down.x, at.y + down.y, at.z});
    }
  };
  shift(10);
  if (justified) shift(11);
  made.push_back(Group::str(1, contents));
  std::uint32_t id = c.make("TEXT", std::move(made));
  // Group 11 holds the point the text is aligned to, while the start in group 10 depends on the
  // contents. The start copied from the old line would not fit the new text, so it is computed
  // again from the finished entity.
  if (justified) {
    DbObject& o = c.d.obj(id);
    o.set(Group::point(10, text_start_from_alignment(o)));
  }
}

void text_cmd(CommandContext& c) {
  std::string style = c.h.sysvars().text("TEXTSTYLE");
  const Justify* just = &kJustify[0];
  Token t = c.next("\nJustify/Style/<Start point>: ", true);
  if (t.kind == Token::Return) return next_line_text(c);
  // Style and justification may be given repeatedly and in either order; the first other answer
  // leaves the loop.
  while (is_word(t, {"j", "justify", "s", "style"})) {
    if (is_word(t, {"s", "style"})) {
      style = *c.text("\nStyle name: ", true);
      if (c.d.find_record("STYLE", style) == kNoObject) c.error("text style " + style + " does not exist");
    } else {
      Token j = c.next("\nAlign/Fit/Center/Middle/Right/TL/TC/TR/ML/MC/MR/BL/BC/BR: ", true);
      just = justification(j);
      if (!just) c.error("invalid justification " + describe(j, c.h));
    }
    t = c.next("\nStart point: ", true);
  }
  // A justification can also be typed directly in place of the start point, and then overrides one
  // chosen before.
  if (const Justify* j = justification(t)) {
    just = j;
    t = c.next("\nPoint: ", true);
  }
  auto as_point = [&](const Token& x) -> Point3 {
    std::optional<Point3> p = c.as_point(x, c.h.sysvars().point("LASTPOINT"));
    if (!p) c.error("invalid point " + describe(x, c.h));
    return *p;
  };
  Point3 p1 = as_point(t);
  Point3 p2 = p1;
  // Align and fit run between two points, so they ask for a second one and, further down, for no
  // rotation.
  if (just->h == 3 || just->h == 5) p2 = as_point(c.next("\nSecond point: ", true));
  double fixed = 0;
  // A height other than 0 in the style is fixed: it is used without asking and is not stored in
  // TEXTSIZE at the end.
  if (std::uint32_t s = c.d.find_record("STYLE", style); s != kNoObject) fixed = c.d.obj(s).real(40);
  double height = fixed;
  if (fixed == 0 && just->h != 3) {
    auto h = c.number("\nHeight: ", false, &p1);
    height = h ? *h : c.h.sysvars().real("TEXTSIZE", 2.5);
  }
  double rotation = 0;
  if (just->h != 3 && just->h != 5) rotation = angle_answer(c, p1, "\nRotation angle: ", 0);
  std::string contents = *c.text("\nText: ", true);
  if (contents.empty()) return;
  // Each further answer is the next line, placed below the last; Return ends the text.
  const double r = rotation * kPi / 180;
  const Point3 down{std::sin(r) * 1.5 * height, -std::cos(r) * 1.5 * height, 0};
  for (int line = 0; !contents.empty(); ++line) {
    // Offsets count from the first line rather than from the previous one: with height 2 and no
    // rotation the third line (line = 2) lies 6 below the first.
    auto shifted = [&](const Point3& p) { return Point3{p.x + line * down.x, p.y + line * down.y, p.z}; };
    GroupList g{Group::point(10, shifted(p1)), Group::real(40, height), Group::str(1, contents)};
    if (rotation != 0) g.push_back(Group::real(50, rotation));
    g.push_back(Group::str(7, style));
    // Plain left text is placed by group 10 alone. Any other justification also needs group 11,
    // from which the real start is worked out once the entity exists.
    if (just->h != 0 || just->v != 0) {
      g.push_back(Group::integer(72, just->h));
      g.push_back(Group::point(11, shifted(just->h == 3 || just->h == 5 ? p2 : p1)));
      g.push_back(Group::integer(73, just->v));
    }
    std::uint32_t id = c.make("TEXT", std::move(g));
    if (just->h != 0 || just->v != 0) {
      DbObject& o = c.d.obj(id);
      Point3 start = text_start_from_alignment(o);
      o.set(Group::point(10, start));
    }
    contents = c.text("\nText: ", false).value_or(std::string());
  }
  if (fixed == 0) c.h.sysvars().set("TEXTSIZE", Group::real(RTREAL, height));
}

// The block an insert names, defined from a drawing file when the drawing lacks it. Block
// libraries are DXF files: a name given with ".dwg" is looked up as ".dxf".
std::int32_t block_for(CommandContext& c, std::string spec) {
  std::string name = spec, file;
  // "door=lib/d2" defines block door from file lib/d2; "lib/door.dxf" names both the file and
  // block door; a bare "door" is looked up as a block first and then as a file. "door=" leaves the
  // file empty and acts like the bare name.
  if (auto eq = spec.find('='); eq != std::string::npos) {
    name = spec.substr(0, eq);
    file = spec.substr(eq + 1);
  } else if (spec.find_first_of("/\\:") != std::string::npos || extension_of(spec) == ".dwg" ||
             extension_of(spec) == ".dxf") {
    file = spec;
    name = file_name_of(with_extension(spec, ""));
  }
  if (file.empty()) {
    std::int32_t b = c.d.find_block(name);
    if (b >= 0) return b;
    file = name;
  } else if (std::int32_t b = c.d.find_block(name); b >= 0 && spec.find('=') == std::string::npos) {
    return b;
  }
  // Search order: the drawing's own folder, the current folder, then the support path.
  std::vector<std::string> folders{folder_of(c.d.path), current_folder()};
  folders.insert(folders.end(), c.h.support_path.begin(), c.h.support_path.end());
  std::optional<std::string> found;
  for (std::string candidate : {with_extension(file, ".dxf"), file}) {
    // Without an extension the second candidate is the bare name, which cannot be a DXF file, so
    // it is not searched for.
    if (extension_of(file).empty() && candidate == file) continue;
    found = find_file(candidate, folders);
    if (found && extension_of(*found) == ".dxf") break;
    found.reset();
  }
  if (!found)
    c.error("block " + name + " is not defined and no drawing file " + with_extension(file, ".dxf") + " was found");
  std::unique_ptr<Drawing> src;
  try {
    src = load_drawing(*found, 0);
  } catch (const std::exception& e) {
    c.error(std::string("cannot read ") + *found + ": " + e.what());
  }
  // Reached only after the file was read, so a failed load leaves the old definition in place. The
  // old block is marked erased before the import brings in its successor under the same name.
  if (std::int32_t old = c.d.find_block(name); old >= 0)
    c.d.obj(c.d.blocks[static_cast<std::size_t>(old)].begin).erased = true;
  return import_as_block(c.d, *src, name);
}

void insert_cmd(CommandContext& c) {
  std::string spec = c.text("\nBlock name: ", true).value_or(std::string());
  if (spec.empty()) c.error("a block name is needed");
  // A leading "*" asks for the block's parts instead of an INSERT. It must go before the lookup,
  // as it is no part of the name.
  bool explode = spec[0] == '*';
  if (explode) spec.erase(0, 1);
  std::int32_t b = block_for(c, spec);
  // A reference into the drawing's block list, still used after the INSERT is made. Whatever may
  // add a block, as block_for does, has to run before this.
  const BlockDef& def = c.d.blocks[static_cast<std::size_t>(b)];
  Point3 at = *c.point("\nInsertion point: ", true);
  auto sx = c.number("\nX scale factor <1>: ", false, &at);
  double x = sx ? *sx : 1;
  auto sy = c.number("\nY scale factor (default=X): ", false, &at);
  double y = sy ? *sy : x;
  double rot = angle_answer(c, at, "\nRotation angle <0>: ", 0);
  if (x == 0 || y == 0) c.error("a scale factor cannot be 0");
  std::vector<std::uint32_t> attdefs;
  for (std::uint32_t id : def.entities)
    if (c.d.obj(id).type == "ATTDEF" && !c.d.obj(id).erased) attdefs.push_back(id);
  // Scales of 1 and a rotation of 0 are left out. The third scale follows X, not Y: X 2 and Y 1
  // write groups 41 and 43 only.
  GroupList g{Group::str(2, def.name), Group::point(10, at)};
  if (x != 1) g.push_back(Group::real(41, x));
  if (y != 1) g.push_back(Group::real(42, y));
  if (x != 1) g.push_back(Group::real(43, x));
  if (rot != 0) g.push_back(Group::real(50, rot));
  // Announces that attributes follow; it has to agree with the ATTRIB and SEQEND entities added
  // below.
  if (!attdefs.empty()) g.insert(g.begin(), Group::integer(66, 1));
  std::uint32_t ins = c.make("INSERT", std::move(g));
  if (explode) {
    // Returns before any attribute is made, so an exploded insert asks for no attribute values.
    explode_entity(c.d, ins);
    return;
  }
  if (attdefs.empty()) return;
  bool ask = c.h.sysvars().integer("ATTREQ", 1) == 1;
  Point3 base = c.d.obj(def.begin).point(10);
  // Takes block coordinates to the drawing: base to the origin, scale, rotate, then move. With
  // base (1,0), scale 2, rotation 90 and insertion at (10,10), the point (3,0) goes to (2,0),
  // (4,0), (0,4) and ends at (10,14). Another order would scale or turn the insertion point as
  // well.
  Affine m = Affine::translation({-base.x, -base.y, -base.z});
  Affine s;
  s.a = x;
  s.e = y;
  m = m.then(s).then(Affine::rotation({}, rot * kPi / 180)).then(Affine::translation(at));
  std::string layer = c.d.obj(ins).str(8, "0");
  for (std::uint32_t a : attdefs) {
    const DbObject& def_o = c.d.obj(a);
    // The definition's own text is the default; it stays when ATTREQ is not 1 or the answer is
    // empty.
    std::string value = def_o.str(1);
    if (ask) {
      auto v = c.text("\n" + def_o.str(3, def_o.str(2)) + " <" + value + ">: ", false);
      if (v && !v->empty()) value = *v;
    }
    DbObject at_o;
    at_o.type = "ATTRIB";
    at_o.parent = ins;
    // The attribute starts as a copy of its definition without the prompt (3) and without handles
    // and 102 groups, which belong to the definition's own place in the drawing.
    for (const Group& gr : def_o.groups)
      if (gr.code != 3 && gr.kind != VKind::Handle && gr.code != 102) at_o.groups.push_back(gr);
    at_o.set(Group::str(1, value));
    // An attribute defined on layer 0 takes the layer of the insert; any other layer is kept.
    at_o.set(Group::str(8, def_o.str(8) == "0" ? layer : def_o.str(8)));
    std::uint32_t id = c.d.add_object(std::move(at_o));
    c.d.place_entity(id);
    transform_entity(c.d, id, m, true);
  }
  DbObject end;
  end.type = "SEQEND";
  end.parent = ins;
  end.groups.push_back(Group::str(8, layer));
  std::uint32_t e = c.d.add_object(std::move(end));
  c.d.place_entity(e);
}

}  // namespace

// The command functions are local to this file, so this registration is the way they are reached.
void add_drawing_commands(CommandTable& t) {
  t.add("line", line_cmd);
  t.add("pline", polyline_cmd);
  t.alias("polyline", "pline");
  t.add("trace", trace_cmd);
  t.add("pface", pface_cmd);
  t.add("circle", circle_cmd);
  t.add("text", text_cmd);
  t.alias("dtext", "text");
  t.add("insert", insert_cmd);
  t.alias("-insert", "insert");
  t.alias("ddinsert", "insert");
}

}  // namespace host
