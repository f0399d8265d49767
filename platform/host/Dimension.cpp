// Dimensions: "dim1" draws one linear dimension (horizontal, vertical or aligned) as a
// DIMENSION entity with its own anonymous block (dimension line, extension lines, arrowheads and
// the text); "setdim" sets the dimension variables it uses.
#include <cmath>

#include "Commands.h"
#include "Geometry.h"
#include "Host.h"
#include "Names.h"
#include "SysVars.h"
#include "TextMetrics.h"
#include "Units.h"
#include "cadfiles/DxfCodes.h"

namespace host {
namespace {

// k is a distance only because callers pass a direction of length 1.
Point3 along(const Point3& p, const Point3& u, double k) { return {p.x + u.x * k, p.y + u.y * k, p.z + u.z * k}; }

std::string next_dimension_block(const Drawing& d) {
  // find_block passes over erased blocks, so a number is free again once its block is erased: with
  // *D1 and *D2 live the answer is *D3, with *D1 erased it is *D1. The name is not reserved until
  // the block is added.
  for (int n = 1;; ++n) {
    std::string name = "*D" + std::to_string(n);
    if (d.find_block(name) < 0) return name;
  }
}

struct DimGeometry {
  Point3 o1, o2;     // the origins measured
  Point3 d1, d2;     // their feet on the dimension line
  double angle = 0;  // of the dimension line, radians
  double measured = 0;
};

// kind is 0 for horizontal, 1 for aligned and 2 for vertical. For origins (0,0) and (3,4) they
// measure 3, 5 and 4.
DimGeometry dim_geometry(int kind, const Point3& o1, const Point3& o2, const Point3& loc) {
  DimGeometry g{o1, o2, {}, {}, 0, 0};
  if (kind == 1) {
    g.angle = std::atan2(o2.y - o1.y, o2.x - o1.x);
    Point3 u{std::cos(g.angle), std::sin(g.angle), 0}, n{-u.y, u.x, 0};
    // The signed distance of the location from the measured line, positive to its left. Both feet
    // move by it, which keeps the dimension line parallel: origins (0,0) and (10,0) with location
    // (4,3) give feet (0,3) and (10,3).
    double off = (loc.x - o1.x) * n.x + (loc.y - o1.y) * n.y;
    g.d1 = along(o1, n, off);
    g.d2 = along(o2, n, off);
    g.measured = std::hypot(o2.x - o1.x, o2.y - o1.y);
  } else if (kind == 2) {
    g.angle = kPi / 2;
    g.d1 = {loc.x, o1.y, loc.z};
    g.d2 = {loc.x, o2.y, loc.z};
    g.measured = std::abs(o2.y - o1.y);
  } else {
    g.d1 = {o1.x, loc.y, loc.z};
    g.d2 = {o2.x, loc.y, loc.z};
    g.measured = std::abs(o2.x - o1.x);
  }
  return g;
}

// The groups come without subclass markers, so raw_layout stays false.
std::uint32_t block_entity(Drawing& d, std::int32_t block, std::string type, GroupList g) {
  DbObject o;
  o.type = std::move(type);
  o.groups = {Group::str(8, "0")};
  o.groups.insert(o.groups.end(), g.begin(), g.end());
  std::uint32_t id = d.add_object(std::move(o));
  d.place_entity(id, block);
  return id;
}

// The block's drawing: extension lines, dimension line, two arrowheads and the text above the line.
void draw_dimension(Drawing& d, std::int32_t b, const DimGeometry& g, const std::string& text, double scale,
                    SysVars& v) {
  // The scale enlarges the drawn sizes, never the measured value: a text height of 2.5 at scale 2
  // is drawn 5 high.
  double asz = v.real("DIMASZ", 2.5) * scale, exo = v.real("DIMEXO", 0.625) * scale,
         txt = v.real("DIMTXT", 2.5) * scale;
  for (auto [o, f] : {std::pair{g.o1, g.d1}, std::pair{g.o2, g.d2}}) {
    double len = std::hypot(f.x - o.x, f.y - o.y);
    // An origin this close to the dimension line needs no extension line. With an offset of 0 or
    // more, the test also keeps a zero length out of the division below.
    if (len <= exo) continue;
    Point3 u{(f.x - o.x) / len, (f.y - o.y) / len, 0};
    // Leaves a gap at the origin and runs half an arrow past the dimension line: at the default
    // sizes and scale 1, a foot 10 away gives a line from 0.625 to 11.25.
    block_entity(d, b, "LINE", {Group::point(10, along(o, u, exo)), Group::point(11, along(f, u, asz / 2))});
  }
  block_entity(d, b, "LINE", {Group::point(10, g.d1), Group::point(11, g.d2)});
  double len = distance_of(g.d1, g.d2);
  if (len > 0) {
    Point3 u{(g.d2.x - g.d1.x) / len, (g.d2.y - g.d1.y) / len, 0}, n{-u.y, u.x, 0};
    // The sign turns each arrow's body inwards, from its tip towards the other foot.
    for (auto [tip, dir] : {std::pair{g.d1, 1.0}, std::pair{g.d2, -1.0}}) {
      Point3 back = along(tip, u, dir * asz);
      // The third and fourth corners coincide, which makes the four-cornered solid a triangle, a
      // third as wide as it is long.
      block_entity(d, b, "SOLID",
                   {Group::point(10, tip), Group::point(11, along(back, n, asz / 6)),
                    Group::point(12, along(back, n, -asz / 6)), Group::point(13, along(back, n, -asz / 6))});
    }
  }
  Point3 mid{(g.d1.x + g.d2.x) / 2, (g.d1.y + g.d2.y) / 2, g.d1.z};
  // Taken from the angle and not from the feet, so horizontal text sits above the line and
  // vertical text to its left whichever origin was picked first. For an aligned dimension the side
  // does follow the picking order.
  Point3 n{-std::sin(g.angle), std::cos(g.angle), 0};
  Point3 at = along(mid, n, txt / 2);
  DbObject t;
  t.type = "TEXT";
  t.groups = {Group::str(8, "0"), Group::point(10, at), Group::real(40, txt), Group::str(1, text)};
  if (g.angle != 0) t.groups.push_back(Group::real(50, g.angle * 180 / kPi));
  t.groups.push_back(Group::integer(72, 1));
  t.groups.push_back(Group::point(11, at));
  // Group 10 held only a provisional point. The start is worked out from the whole entity, so
  // height, rotation, centring (72) and alignment point (11) have to be in it by now.
  t.set(Group::point(10, text_start_from_alignment(t)));
  std::uint32_t id = d.add_object(std::move(t));
  d.place_entity(id, b);
}

// The style a new dimension names: the current DIMSTYLE when the drawing's table holds it, else
// "Standard", which every drawing holds. A drawing can name a current style it has no record of
// (as ezdxf's new drawings name "ISO-25"); a dimension must not name a style the file lacks.
std::string dimension_style(const Drawing& d, SysVars& v) {
  const std::string current = v.text("DIMSTYLE");
  if (!current.empty() && d.find_record("DIMSTYLE", current) != kNoObject) return current;
  return "Standard";
}

void dim1_cmd(CommandContext& c) {
  Token t = c.next("\nDim: ", true);
  int kind = is_word(t, {"hor", "horizontal"})        ? 0
             : is_word(t, {"ver", "vertical"})        ? 2
             : is_word(t, {"al", "align", "aligned"}) ? 1
                                                      : -1;
  if (kind < 0) c.error("the dimension kind must be hor, ver or align, not " + describe(t, c.h));
  Point3 o1 = *c.point("\nFirst extension line origin: ", true);
  Point3 o2 = *c.point("\nSecond extension line origin: ", true);
  Point3 loc = *c.point("\nDimension line location: ", true);
  DimGeometry g = dim_geometry(kind, o1, o2, loc);
  // Written as a negation so that a NaN is refused too. Origins straight above each other, for
  // example, have no horizontal measure.
  if (!(g.measured > 0)) c.error("the two origins measure nothing");
  SysVars& v = c.h.sysvars();
  UnitSettings us{v.integer("DIMZIN", 0), v.integer("UNITMODE", 0)};
  auto measured_text = real_to_text(g.measured, v.integer("LUNITS", 2), v.integer("LUPREC", 4), us);
  if (!measured_text) c.error("the measurement cannot be written in the current units");
  auto typed = c.text("\nDimension text <" + *measured_text + ">: ", false);
  std::string text = typed && !typed->empty() ? *typed : *measured_text;
  // The typed text goes into the entity as well as the block; an empty group 1 says that the text
  // is the measurement itself.
  std::string override_text = typed && !typed->empty() ? *typed : "";
  double scale = v.real("DIMSCALE", 1);
  // A scale of zero would shrink arrows and text to nothing, so 1 stands in for it.
  if (!(scale > 0)) scale = 1;
  std::string name = next_dimension_block(c.d);
  // The drawing is first changed here, after all prompts and checks, so refused input leaves no
  // unused block behind. Flag 1 marks the block as anonymous.
  std::int32_t b = c.d.add_block(name, {}, 1);
  draw_dimension(c.d, b, g, text, scale, v);
  Point3 mid{(g.d1.x + g.d2.x) / 2, (g.d1.y + g.d2.y) / 2, g.d1.z};
  // In group 70 the low value is the type, 0 for rotated and 1 for aligned, and 32 says that the
  // block belongs to this dimension alone: 33 for aligned, 32 otherwise.
  GroupList groups{Group::str(100, "AcDbDimension"),
                   Group::str(2, name),
                   Group::point(10, g.d2),
                   Group::point(11, mid),
                   Group::integer(70, (kind == 1 ? 1 : 0) | 32),
                   Group::str(1, override_text),
                   Group::str(3, dimension_style(c.d, v)),
                   Group::real(42, g.measured),
                   Group::str(100, "AcDbAlignedDimension"),
                   Group::point(13, o1),
                   Group::point(14, o2)};
  // Horizontal and vertical are both rotated dimensions, told apart by the angle in degrees. Their
  // extra marker must follow the groups of the aligned part.
  if (kind != 1) {
    groups.push_back(Group::real(50, kind == 2 ? 90 : 0));
    groups.push_back(Group::str(100, "AcDbRotatedDimension"));
  }
  c.make_raw("DIMENSION", std::move(groups));
}

void setdim_cmd(CommandContext& c) {
  for (const char* name : {"DIMSCALE", "DIMTXT", "DIMASZ", "DIMEXO"}) {
    double now = c.h.sysvars().real(name);
    auto v = c.number("\n" + std::string(name) + " <" + cadfiles::format_real(now) + ">: ", false);
    // No answer keeps the current value and goes on to the next variable.
    if (!v) continue;
    // Zero is allowed for the sizes but not for the scale that multiplies them. Each variable is
    // set at once, so those accepted before a refused value keep their new settings.
    if (*v < 0 || (*v == 0 && std::string(name) == "DIMSCALE")) c.error(std::string("invalid value for ") + name);
    std::string error;
    if (c.h.sysvars().set(name, Group::real(RTREAL, *v), &error) != RTNORM) c.error(error);
  }
}

}  // namespace

void add_dimension_commands(CommandTable& t) {
  t.add("dim1", dim1_cmd);
  t.add("setdim", setdim_cmd);
}

}  // namespace host
