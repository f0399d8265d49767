// Editing commands: erase, oops, copy, move, mirror, scale, rotate, explode, change.
#include <cmath>

#include "Commands.h"
#include "Geometry.h"
#include "Host.h"
#include "Input.h"
#include "Names.h"
#include "SysVars.h"

namespace host {
namespace {

// Turns typed answers into changes on the entities of the current drawing. The commands that
// transform read a selection, work out one Affine from points or numbers and hand both to apply,
// which changes the entities or fresh copies of them. State shared on the host links some
// commands: erase fills last_erased, which oops restores and empties, and explode leaves its parts
// in previous_selection. c.error does not return, since degrees_of ends in it without a value, so
// code after a failed check may rely on what was checked.
std::vector<std::uint32_t> need_selection(CommandContext& c) {
  std::vector<std::uint32_t> ids = c.selection();
  if (ids.empty()) c.error("nothing selected");
  return ids;
}

// Applies a transformation to each entity (or to a copy of it). Entities of types the host
// cannot transform are left alone and counted in the transcript.
std::vector<std::uint32_t> apply(CommandContext& c, const std::vector<std::uint32_t>& ids, const Affine& m, bool copy) {
  // Read once for the whole run, so all entities of one command treat their text alike; only a
  // value of exactly 1 mirrors it.
  bool mirror_text = c.h.sysvars().integer("MIRRTEXT", 0) == 1;
  std::vector<std::uint32_t> made;
  int skipped = 0;
  for (std::uint32_t id : ids) {
    if (!can_transform(c.d.obj(id))) {
      ++skipped;
      continue;
    }
    // With copy set, the source stays as it is and the new id is transformed and reported in its
    // place.
    std::uint32_t target = copy ? copy_entity(c.d, id) : id;
    transform_entity(c.d, target, m, mirror_text);
    made.push_back(target);
  }
  if (skipped)
    c.h.transcript.print("\n" + std::to_string(skipped) +
                         " object(s) of a type this host cannot transform were left unchanged.\n");
  return made;
}

// Base point and second point (or a displacement when the second is Return).
std::optional<Point3> displacement(CommandContext& c, const Point3& base, bool required) {
  // Base (3,2) and second point (10,5) give (7,3). An empty result means Return, and the caller
  // chooses what that stands for.
  auto second = c.point("\nSecond point of displacement: ", required);
  if (!second) return std::nullopt;
  return Point3{second->x - base.x, second->y - base.y, second->z - base.z};
}

void erase_cmd(CommandContext& c) {
  std::vector<std::uint32_t> ids = c.selection();
  // The list is emptied even when nothing was selected, so oops reaches back to the latest erase
  // only. Ids are stored with the drawing's serial because oops may run in another drawing.
  c.h.last_erased.clear();
  for (std::uint32_t id : ids) {
    erase_entity(c.d, id);
    c.h.last_erased.push_back({c.d.serial(), id});
  }
}

void oops_cmd(CommandContext& c) {
  // A serial that no longer finds a drawing is passed over. Clearing the list afterwards makes a
  // second oops do nothing.
  for (auto [serial, id] : c.h.last_erased)
    if (Drawing* d = c.h.drawing_by_serial(serial)) erase_entity(*d, id, false);
  c.h.last_erased.clear();
}

void copy_cmd(CommandContext& c) {
  std::vector<std::uint32_t> ids = need_selection(c);
  Token t = c.next("\nMultiple/<Base point or displacement>: ", true);
  // COPYMODE 0 repeats without being asked; with another value only the word "multiple" turns
  // repetition on.
  bool multiple = c.h.sysvars().integer("COPYMODE", 0) == 0;
  if (is_word(t, {"m", "multiple"})) {
    multiple = true;
    t = c.next("\nBase point: ", true);
  }
  std::optional<Point3> base = c.as_point(t, c.h.sysvars().point("LASTPOINT"));
  if (!base) c.error("invalid base point " + describe(t, c.h));
  auto d = displacement(c, *base, false);
  Point3 shift = d ? *d : *base;  // Return: the base point is the displacement
  apply(c, ids, Affine::translation(shift), true);
  // Each further shift is measured from the same base and applied to the selected entities, not to
  // the last copy, so shifts do not add up. Return at the first second point leaves d empty and
  // the loop is never entered.
  while (multiple && d) {
    d = displacement(c, *base, false);
    if (d) apply(c, ids, Affine::translation(*d), true);
  }
}

void move_cmd(CommandContext& c) {
  std::vector<std::uint32_t> ids = need_selection(c);
  Point3 base = *c.point("\nBase point or displacement: ", true);
  auto d = displacement(c, base, false);
  // Return at the second point makes the base itself the shift: base (3,2) moves the objects by 3
  // in x and 2 in y.
  apply(c, ids, Affine::translation(d ? *d : base), false);
}

void mirror_cmd(CommandContext& c) {
  std::vector<std::uint32_t> ids = need_selection(c);
  Point3 p1 = *c.point("\nFirst point of mirror line: ", true);
  Point3 p2 = *c.point("\nSecond point: ", true);
  // Only x and y count: two points that differ in z alone give no line in the plan.
  if (p1.x == p2.x && p1.y == p2.y) c.error("the mirror line needs two different points");
  Token t = c.next("\nDelete old objects? <N> ", false);
  bool erase_old = is_word(t, {"y", "yes"});
  // Return takes the default, No. Another answer is refused here, before the copies are made.
  if (t.kind != Token::Return && !erase_old && !is_word(t, {"n", "no"}))
    c.error("answer Y or N, not " + describe(t, c.h));
  apply(c, ids, Affine::mirror(p1, p2), true);
  // An entity that cannot be transformed got no mirrored copy from apply, so it must stay or it
  // would be lost altogether.
  if (erase_old)
    for (std::uint32_t id : ids)
      if (can_transform(c.d.obj(id))) erase_entity(c.d, id);
}

void scale_cmd(CommandContext& c) {
  std::vector<std::uint32_t> ids = need_selection(c);
  Point3 base = *c.point("\nBase point: ", true);
  Token t = c.next("\n<Scale factor>/Reference: ", true);
  double k = 0;
  if (is_word(t, {"r", "reference"})) {
    double ref = *c.number("\nReference length <1>: ", true, &base);
    double now = *c.number("\nNew length: ", true, &base);
    if (ref == 0) c.error("the reference length cannot be 0");
    // A reference length of 2 and a new length of 5 give a factor of 2.5.
    k = now / ref;
  } else if (t.kind == Token::Real || t.kind == Token::Int) {
    k = t.kind == Token::Real ? t.r : static_cast<double>(t.i);
  } else if (t.kind == Token::Str) {
    auto n = parse_number(t.s, 2);
    if (!n) c.error("invalid scale factor " + t.s);
    k = *n;
  } else if (t.kind == Token::Point) {
    // The distance from the base point serves as the factor, so a point on the base gives 0 and is
    // refused below.
    k = distance_of(base, t.p);
  }
  // Written as a negation so that NaN is refused too. An answer of a kind not handled above leaves
  // k at 0 and also ends here.
  if (!(k > 0)) c.error("the scale factor must be greater than 0");
  apply(c, ids, Affine::scaling(base, k), false);
}

// An angle in degrees from an answer: a number, or a point whose direction from the base gives it.
double degrees_of(CommandContext& c, const Point3& base, const Token& t) {
  // Numbers are tried before points, so text that parses as a number is read as an angle. A point
  // must differ from the base in x or y, or it has no direction.
  if (t.kind == Token::Real) return t.r;
  if (t.kind == Token::Int) return static_cast<double>(t.i);
  if (t.kind == Token::Str)
    if (auto n = parse_number(t.s, 2)) return *n;
  if (auto p = c.as_point(t, base); p && (p->x != base.x || p->y != base.y)) return angle_of(base, *p) * 180 / kPi;
  c.error("invalid angle " + describe(t, c.h));
}

// Turns the objects about a base point: by an angle (degrees, counter-clockwise, or a point), or
// from a reference angle to a new one.
void rotate_cmd(CommandContext& c) {
  std::vector<std::uint32_t> ids = need_selection(c);
  Point3 base = *c.point("\nBase point: ", true);
  Token t = c.next("\n<Rotation angle>/Reference: ", true);
  double degrees = 0;
  if (is_word(t, {"r", "reference"})) {
    double from = degrees_of(c, base, c.next("\nReference angle <0>: ", true));
    // From 30 to 90 turns the objects by 60 degrees. The reference is read in its own statement,
    // which keeps the two prompts in order.
    degrees = degrees_of(c, base, c.next("\nNew angle: ", true)) - from;
  } else {
    degrees = degrees_of(c, base, t);
  }
  apply(c, ids, Affine::rotation(base, degrees * kPi / 180), false);
}

void change_cmd(CommandContext& c) {
  std::vector<std::uint32_t> ids = need_selection(c);
  Token t = c.next("\nProperties/<Change point>: ", true);
  if (!is_word(t, {"p", "properties"})) c.error("only the Properties option of change is available in this host");
  // Each property is applied as soon as its value is read, so those already changed stay changed
  // when a later answer is refused. Return ends the loop.
  for (;;) {
    Token o = c.next("\nChange what property (Color/Elev/LAyer/LType/ltScale/Thickness)? ", false);
    if (o.kind == Token::Return) break;
    // With remove set, only the code of g matters: the groups with that code are taken out and its
    // value is ignored.
    auto set_all = [&](const Group& g, bool remove) {
      for (std::uint32_t id : ids) {
        DbObject& e = c.d.obj(id);
        if (remove)
          std::erase_if(e.groups, [&](const Group& x) { return x.code == g.code; });
        else
          e.set(g);
      }
    };
    if (is_word(o, {"c", "color", "colour"})) {
      Token v = c.next("\nNew color: ", true);
      std::optional<int> n;
      if (v.kind == Token::Int)
        n = static_cast<int>(v.i);
      else if (v.kind == Token::Real)
        n = static_cast<int>(v.r);
      else if (v.kind == Token::Str)
        n = colour_number(v.s);
      if (!n || *n < 0 || *n > 256) c.error("invalid colour " + describe(v, c.h));
      // 256 is the DXF number for BYLAYER; it is stored by taking group 62 away instead of writing
      // it.
      set_all(Group::integer(62, *n), *n == 256);
    } else if (is_word(o, {"la", "layer"})) {
      std::string name = *c.text("\nNew layer: ", true);
      if (name.empty()) c.error("a layer name is needed");
      set_all(Group::str(8, c.d.layer_name(name)), false);
    } else if (is_word(o, {"lt", "ltype"})) {
      std::string name = *c.text("\nNew linetype: ", true);
      // By layer is expressed by having no group 6, so the name is caught before the table search.
      if (iequals(name, "bylayer")) {
        set_all(Group::str(6, ""), true);
        continue;
      }
      std::uint32_t lt = c.d.find_record("LTYPE", name);
      if (lt == kNoObject) c.error("linetype " + name + " is not loaded");
      // The name is taken from the linetype record, so the entity carries the spelling of the
      // table and not the one typed.
      set_all(Group::str(6, c.d.obj(lt).str(2)), false);
    } else if (is_word(o, {"s", "ltscale"})) {
      set_all(Group::real(48, *c.number("\nNew linetype scale: ", true)), false);
    } else if (is_word(o, {"t", "thickness"})) {
      set_all(Group::real(39, *c.number("\nNew thickness: ", true)), false);
    } else if (is_word(o, {"e", "elev"})) {
      double z = *c.number("\nNew elevation: ", true);
      for (std::uint32_t id : ids) {
        DbObject& e = c.d.obj(id);
        // All points with codes 10 to 13 get the same z, so a sloping line becomes level. An
        // LWPOLYLINE has its height in group 38, which is set after the loop because set may add a
        // group to the list being walked.
        for (Group& g : e.groups)
          if (g.kind == VKind::Point && g.code >= 10 && g.code <= 13) g.set_z(z);
        if (e.type == "LWPOLYLINE") e.set(Group::real(38, z));
      }
    } else {
      c.error("invalid property " + describe(o, c.h));
    }
  }
}

void explode_cmd(CommandContext& c) {
  std::vector<std::uint32_t> ids = need_selection(c);
  int kept = 0;
  std::vector<std::uint32_t> parts;
  for (std::uint32_t id : ids) {
    std::vector<std::uint32_t> p = explode_entity(c.d, id);
    // No parts and still not erased means the entity was left whole; an entity that went without
    // leaving parts is not counted.
    if (p.empty() && !c.d.obj(id).erased) ++kept;
    parts.insert(parts.end(), p.begin(), p.end());
  }
  // "P" at the next selection takes the parts.
  if (!parts.empty()) c.h.previous_selection = {c.d.serial(), parts};
  if (kept) c.h.transcript.print("\n" + std::to_string(kept) + " object(s) could not be exploded.\n");
}

}  // namespace

// Enters the handlers under the names typed by the user; a command not added here cannot be
// reached, since the handlers are local to this file.
void add_editing_commands(CommandTable& t) {
  t.add("erase", erase_cmd);
  t.add("oops", oops_cmd);
  t.add("copy", copy_cmd);
  t.add("move", move_cmd);
  t.add("mirror", mirror_cmd);
  t.add("scale", scale_cmd);
  t.add("rotate", rotate_cmd);
  t.add("change", change_cmd);
  t.add("explode", explode_cmd);
  (void)kPi;
}

}  // namespace host
