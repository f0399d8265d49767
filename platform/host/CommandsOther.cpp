// Other commands: undo, layer, zoom, view, -group, regen, redraw, new, open, save, wblock,
// setvar, undefine, redefine, menu, menuload.
#include <cmath>
#include <map>

#include "BlockImport.h"
#include "Commands.h"
#include "DrawingIo.h"
#include "DrawingNames.h"
#include "Geometry.h"
#include "Host.h"
#include "HostPaths.h"
#include "Input.h"
#include "Names.h"
#include "SysVars.h"
#include "cadfiles/DwgReader.h"
#include "cadfiles/DxfCodes.h"

namespace host {
namespace {

// Only the group depth is tracked. Mark is accepted and changes nothing, and whatever matches no
// branch, a plain number or Back included, ends in the error. Here and in the commands below, the
// code after c.error relies on that call not returning.
void undo_cmd(CommandContext& c) {
  Token t = c.next("\nAuto/Control/BEgin/End/Mark/Back/<Number>: ", true);
  if (is_word(t, {"be", "begin", "g", "group"})) {
    ++c.h.undo_depth;
  } else if (is_word(t, {"e", "end"})) {
    // An End without a Begin leaves the depth at 0 instead of taking it below.
    if (c.h.undo_depth > 0) --c.h.undo_depth;
  } else if (is_word(t, {"a", "auto", "c", "control"})) {
    // The answer is read and dropped, so that it is not left in the input to be taken for the next
    // command.
    c.next("\nSetting: ", false);
  } else if (is_word(t, {"m", "mark"})) {
  } else {
    c.error("undoing changes (" + describe(t, c.h) + ") is not available in this host");
  }
}

// The layers whose names match a pattern list.
std::vector<std::uint32_t> layers_matching(Drawing& d, const std::string& patterns) {
  // Ids are gathered first and changed by the callers afterwards. Erased layers are left out, and
  // a drawing without a LAYER table gives an empty list, which makes the calling option do
  // nothing.
  std::vector<std::uint32_t> out;
  WildcardSet w(patterns);
  if (const SymbolTable* t = d.table("LAYER"))
    for (std::uint32_t id : t->records)
      if (!d.obj(id).erased && w.matches(d.obj(id).str(2))) out.push_back(id);
  return out;
}

// Changes one bit of the flags in group 70 and keeps the others: with 70 = 4 (locked), switching
// bit 1 on gives 5, and switching it off again gives 4.
void set_flag(DbObject& l, int bit, bool on) {
  std::int64_t f = l.integer(70);
  l.set(Group::integer(70, on ? (f | bit) : (f & ~bit)));
}

// Options are read in a loop until an empty answer. Each one is carried out as soon as its own
// prompts are answered, not collected until the end.
void layer_cmd(CommandContext& c) {
  for (;;) {
    Token t = c.next("\n?/Make/Set/New/ON/OFF/Color/Ltype/Freeze/Thaw/LOck/Unlock: ", false);
    if (t.kind == Token::Return) return;
    if (is_word(t, {"m", "make"})) {
      // Answers asked for with true are dereferenced without a test throughout these commands;
      // those asked for with false may be missing and need a check or a default.
      std::string n = *c.text("\nNew current layer: ", true);
      // The layer must exist before it is made current: as the Set option shows, CLAYER refuses a
      // name that has no layer.
      c.d.ensure_layer(n);
      c.h.sysvars().set("CLAYER", Group::str(RTSTR, n));
    } else if (is_word(t, {"s", "set"})) {
      std::string n = *c.text("\nNew current layer: ", true);
      if (c.h.sysvars().set("CLAYER", Group::str(RTSTR, n)) != RTNORM) c.error("layer " + n + " does not exist");
    } else if (is_word(t, {"n", "new"})) {
      std::string names = *c.text("\nNew layer name(s): ", true);
      std::size_t s = 0;
      // The index runs one past the last character, so the end of the text closes a name just as a
      // comma does. Empty names are skipped: "A,,B" gives A at i = 1, nothing at i = 2 and B at i
      // = 4.
      for (std::size_t i = 0; i <= names.size(); ++i)
        if (i == names.size() || names[i] == ',') {
          if (i > s) c.d.ensure_layer(names.substr(s, i - s));
          s = i + 1;
        }
    } else if (is_word(t, {"c", "color", "colour"})) {
      Token v = c.next("\nColor: ", true);
      // A colour may come as a number or as text that colour_number understands; any other token
      // leaves n empty and is refused below.
      std::optional<int> n = v.kind == Token::Int   ? std::optional<int>(static_cast<int>(v.i))
                             : v.kind == Token::Str ? colour_number(v.s)
                                                    : std::nullopt;
      // 0 and 256 stand for BYBLOCK and BYLAYER in DXF and make no sense for a layer itself, so
      // only 1 to 255 pass.
      if (!n || *n < 1 || *n > 255) c.error("invalid layer colour " + describe(v, c.h));
      for (std::uint32_t id : layers_matching(c.d, *c.text("\nLayer name(s): ", true))) {
        DbObject& l = c.d.obj(id);
        // A negative colour marks a layer that is off. The sign is carried over, so recolouring
        // does not turn the layer on: -3 with new colour 5 becomes -5. A layer without group 62
        // counts as 7.
        l.set(Group::integer(62, l.integer(62, 7) < 0 ? -*n : *n));
      }
    } else if (is_word(t, {"l", "ltype"})) {
      std::string lt = *c.text("\nLinetype: ", true);
      std::uint32_t rec = c.d.find_record("LTYPE", lt);
      // Linetypes are not loaded on demand here; the name must already be in the LTYPE table.
      if (rec == kNoObject) c.error("linetype " + lt + " is not loaded");
      // The layer gets the name as the LTYPE record spells it, not as it was typed.
      for (std::uint32_t id : layers_matching(c.d, *c.text("\nLayer name(s): ", true)))
        c.d.obj(id).set(Group::str(6, c.d.obj(rec).str(2)));
    } else {
      // One row for each option that switches a layer state. With colour false, bit is the flag in
      // group 70 (1 frozen, 4 locked); with colour true, bit is unused and the state lies in the
      // sign of group 62.
      struct Op {
        std::initializer_list<const char*> words;
        int bit;
        bool on;
        bool colour;
      };
      // Lock needs at least "lo", because a lone "l" has already been taken as Ltype above.
      const Op ops[] = {{{"f", "freeze"}, 1, true, false}, {{"t", "thaw"}, 1, false, false},
                        {{"lo", "lock"}, 4, true, false},  {{"u", "unlock"}, 4, false, false},
                        {{"on"}, 0, true, true},           {{"off"}, 0, false, true}};
      const Op* op = nullptr;
      for (const Op& o : ops)
        if (is_word(t, o.words)) op = &o;
      if (!op) c.error("invalid layer option " + describe(t, c.h));
      for (std::uint32_t id : layers_matching(c.d, *c.text("\nLayer name(s): ", true))) {
        DbObject& l = c.d.obj(id);
        if (op->colour) {
          // The absolute value comes first, so repeating Off keeps the layer off: -3 becomes 3 and
          // then -3 again, where a plain negation would switch it on.
          std::int64_t col = std::abs(l.integer(62, 7));
          l.set(Group::integer(62, op->on ? col : -col));
        } else {
          set_flag(l, op->bit, op->on);
        }
      }
    }
  }
}

// Views to go back to, one stack per drawing, keyed by the drawing's serial so that Previous in
// one drawing cannot bring up a view of another. The map lives as long as the program.
std::map<std::uint32_t, std::vector<View>>& previous_views() {
  static std::map<std::uint32_t, std::vector<View>> views;
  return views;
}

// The largest view height kept: the width the drawing derives from it (4/3 of it) and the
// corners a reader works out must stay finite numbers, which is all a DXF file may carry.
constexpr double kMaxViewHeight = 1e300;

// Changes the view and remembers the one being left. Zoom, plan and view restore go through here;
// only Zoom Previous sets the view directly.
void show(CommandContext& c, View v) {
  // Written as a negated test so that NaN is caught along with zero and negative heights. A zoom
  // window whose two corners coincide has height 0 and ends up with 1.
  if (!(v.height > 0)) v.height = 1;
  if (!(v.height <= kMaxViewHeight)) v.height = kMaxViewHeight;  // also infinite
  // The old view has to be pushed before the new one is set, or Previous would return to the view
  // just shown.
  previous_views()[c.d.serial()].push_back(current_view(c.d));
  set_current_view(c.d, v);
}

// Gives the smallest view of 4:3 shape that holds the whole box, centred on it.
View view_of(const Extents& e) {
  View v;
  // Halves first: the sum of coordinates near the largest double would overflow.
  v.centre = {e.min.x / 2 + e.max.x / 2, e.min.y / 2 + e.max.y / 2, 0};
  // The width counts as three quarters of itself, the height a 4:3 view needs to show it. A box
  // 200 wide and 100 high gives max(100, 150) = 150; one 120 wide and 100 high gives max(100, 90)
  // = 100.
  v.height = std::max(e.max.y - e.min.y, (e.max.x - e.min.x) * 750.0 / 1000.0);
  return v;
}

void zoom_cmd(CommandContext& c) {
  Token t = c.next("\nAll/Center/Extents/Previous/Window/<Scale(X)>: ", true);
  View now = current_view(c.d);
  if (is_word(t, {"e", "extents", "a", "all"})) {
    Extents e = drawing_extents(c.d);
    // All differs from Extents only in taking in the drawing limits as well, so it has something
    // to show even when nothing is drawn.
    if (is_word(t, {"a", "all"})) {
      e.add(c.h.sysvars().point("LIMMIN"));
      e.add(c.h.sysvars().point("LIMMAX"));
    }
    // With nothing to measure the view stays as it is, and no entry is added for Previous.
    if (!e.empty()) show(c, view_of(e));
  } else if (is_word(t, {"p", "previous"})) {
    auto& stack = previous_views()[c.d.serial()];
    if (!stack.empty()) {
      // Set directly rather than through show, which would push the current view again and make
      // repeated Previous swing between two views instead of walking back.
      set_current_view(c.d, stack.back());
      stack.pop_back();
    }
  } else if (is_word(t, {"c", "center"})) {
    Point3 ctr = *c.point("\nCenter point: ", true);
    // An empty answer keeps the present height, so the command then only moves the view.
    auto h = c.number("\nHeight: ", false);
    show(c, {ctr, h ? *h : now.height});
  } else if (is_word(t, {"w", "window"}) || t.kind == Token::Point) {
    // A point given at the first prompt is already the first corner, so only the other one is
    // asked for.
    Point3 a = t.kind == Token::Point ? t.p : *c.point("\nFirst corner: ", true);
    Point3 b = *c.point("\nOther corner: ", true);
    Extents e;
    e.add(a);
    e.add(b);
    show(c, view_of(e));
  } else {
    std::string s = t.kind == Token::Str ? lower(t.s) : std::string();
    // Tokens that are neither numbers nor text, an empty answer among them, leave k at 0 and are
    // refused by the test below.
    double k = t.kind == Token::Real ? t.r : t.kind == Token::Int ? static_cast<double>(t.i) : 0;
    if (t.kind == Token::Str) {
      // One closing x or p is dropped, so "2x" and "2X" both mean 2; the factor applies to the
      // current view with or without it.
      if (!s.empty() && (s.back() == 'x' || s.back() == 'p')) s.pop_back();
      auto n = cadfiles::parse_real(s);
      if (!n) c.error("invalid zoom option " + t.s);
      k = *n;
    }
    if (!(k > 0)) c.error("invalid zoom scale");
    // Height is divided by the factor, so a larger scale shows less: at height 100, a scale of 2
    // gives 50 about the same centre.
    show(c, {now.centre, now.height / k});
  }
}

// The plan view: looking down the z axis of the current UCS or the world (the same axes here:
// the UCS is the world moved), the drawing's extents filling it. Named UCSs are not kept.
void plan_cmd(CommandContext& c) {
  Token t = c.next("\n<Current UCS>/Ucs/World: ", false);
  if (is_word(t, {"u", "ucs"})) c.error("this host keeps no named UCS");
  if (t.kind != Token::Return && !is_word(t, {"c", "current", "w", "world"}))
    c.error("invalid plan option " + describe(t, c.h));
  // The direction is reset even when the drawing is empty and the centre and height below are left
  // alone.
  c.h.view_dir = {0, 0, 1};
  Extents e = drawing_extents(c.d);
  if (!e.empty()) show(c, view_of(e));
}

// Saves the view as the named VIEW record (a new one, or the one of that name changed).
void save_view(CommandContext& c, const std::string& name, const View& v) {
  if (name.empty()) c.error("a view name is needed");
  // These groups are shared by new and changed records. The width in group 41 follows from the
  // height at 4:3, so 150 gives 200, and the direction in group 11 is always straight down,
  // whatever the host's current view direction.
  GroupList g{Group::str(2, name),
              Group::integer(70, 0),
              Group::real(40, v.height),
              Group::point(10, v.centre, 2),
              Group::real(41, v.height * 1000.0 / 750.0),
              Group::point(11, {0, 0, 1}),
              Group::point(12, {0, 0, 0}),
              Group::real(42, 50),
              Group::real(43, 0),
              Group::real(44, 0),
              Group::real(50, 0),
              Group::integer(71, 0)};
  std::uint32_t id = c.d.find_record("VIEW", name);
  if (id == kNoObject) {
    // A new record needs its subclass markers ahead of the data. An existing one only has its data
    // groups set one by one, which leaves its other groups in place.
    GroupList all{Group::str(100, "AcDbSymbolTableRecord"), Group::str(100, "AcDbViewTableRecord")};
    all.insert(all.end(), g.begin(), g.end());
    c.d.add_record("VIEW", name, all);
  } else {
    for (const Group& x : g) c.d.obj(id).set(x);
  }
}

void view_cmd(CommandContext& c) {
  Token t = c.next("\n?/Delete/Restore/Save/Window: ", true);
  if (is_word(t, {"s", "save"})) {
    std::string name = *c.text("\nView name to save: ", true);
    save_view(c, name, current_view(c.d));
  } else if (is_word(t, {"w", "window"})) {
    // The view of a window: its corners are asked after the name, as the user would answer them.
    std::string name = *c.text("\nView name to save: ", true);
    // save_view makes the same test, but here it stops the command before the corners are asked
    // for.
    if (name.empty()) c.error("a view name is needed");
    Point3 a = *c.point("\nFirst corner: ", true);
    Point3 b = *c.point("\nOther corner: ", true);
    // A window flat in either direction is refused, where Zoom Window would accept it.
    if (a.x == b.x || a.y == b.y) c.error("the window has no area");
    Extents e;
    e.add(a);
    e.add(b);
    save_view(c, name, view_of(e));
  } else if (is_word(t, {"r", "restore"})) {
    std::string name = *c.text("\nView name to restore: ", true);
    std::uint32_t id = c.d.find_record("VIEW", name);
    if (id == kNoObject) c.error("view " + name + " not found");
    const DbObject& v = c.d.obj(id);
    // Only the centre and height are taken from the record. Going through show lets Zoom Previous
    // return to the view before the restore.
    show(c, {v.point(10), v.real(40, 1)});
  } else if (is_word(t, {"d", "delete"})) {
    std::string names = *c.text("\nView name(s) to delete: ", true);
    WildcardSet w(names);
    if (SymbolTable* tb = c.d.table("VIEW"))
      for (std::uint32_t id : tb->records)
        if (w.matches(c.d.obj(id).str(2))) c.d.obj(id).erased = true;
  } else if (is_word(t, {"?"})) {
    c.text("\nView(s) to list <*>: ", false);
    if (const SymbolTable* tb = c.d.table("VIEW"))
      for (std::uint32_t id : tb->records)
        if (!c.d.obj(id).erased) c.h.transcript.print(c.d.obj(id).str(2) + "\n");
  } else {
    c.error("invalid view option " + describe(t, c.h));
  }
}

// The groups dictionary, and the reactor that ties an entity to a group.
std::uint32_t group_dictionary(Drawing& d) {
  // This must run first: the entry looked up next is used by the callers without a test for its
  // presence.
  d.ensure_structure();
  return d.dictionary_entry(d.root_dictionary(), "ACAD_GROUP");
}

// Reactors sit between a 102 "{ACAD_REACTORS" and a 102 "}". The new handle goes right after the
// opening marker; an entity without such a block gets a complete one in front of its other groups.
void add_reactor(DbObject& e, std::uint64_t group) {
  for (std::size_t i = 0; i < e.groups.size(); ++i)
    if (e.groups[i].code == 102 && e.groups[i].s == "{ACAD_REACTORS") {
      e.groups.insert(e.groups.begin() + static_cast<std::ptrdiff_t>(i + 1), Group::handle(330, group));
      return;
    }
  GroupList r{Group::str(102, "{ACAD_REACTORS"), Group::handle(330, group), Group::str(102, "}")};
  e.groups.insert(e.groups.begin(), r.begin(), r.end());
}

void remove_reactor(DbObject& e, std::uint64_t group) {
  bool in = false;
  for (std::size_t i = 0; i < e.groups.size(); ++i) {
    // Every 102 group sets this afresh, so the closing "}" or the start of another block ends the
    // search range. Without it, a 330 outside the block, which names the owner, could be removed
    // instead.
    if (e.groups[i].code == 102) in = e.groups[i].s == "{ACAD_REACTORS";
    if (in && e.groups[i].code == 330 && e.groups[i].kind == VKind::Handle && e.groups[i].hnd() == group) {
      e.groups.erase(e.groups.begin() + static_cast<std::ptrdiff_t>(i));
      // Only the first match is removed, and leaving at once means the loop never goes on with
      // shifted indices.
      return;
    }
  }
}

std::uint32_t find_group_object(Drawing& d, const std::string& name) {
  std::uint32_t dict = group_dictionary(d);
  const GroupList& gl = d.obj(dict).groups;
  // An entry is a group 3 with the name followed by a group with the handle. Stopping one short of
  // the end keeps gl[i + 1] in range when a name comes last.
  for (std::size_t i = 0; i + 1 < gl.size(); ++i)
    if (gl[i].code == 3 && iequals(gl[i].s, name)) {
      std::uint32_t id = d.by_handle(gl[i + 1].hnd());
      // Exploding a group leaves its dictionary entry behind, so erased objects are passed over
      // here; that makes the name free to use again.
      if (id != kNoObject && !d.obj(id).erased) return id;
    }
  return kNoObject;
}

void group_cmd(CommandContext& c) {
  Token t = c.next("\n?/Order/Add/Remove/Explode/REname/Selectable/<Create>: ", false);
  if (t.kind == Token::Return || is_word(t, {"c", "create"})) {
    std::string name = c.text("\nGroup name, or * for an unnamed group: ", true).value_or(std::string());
    bool unnamed = name.empty() || name == "*";
    std::string desc = c.text("\nGroup description: ", false).value_or("");
    std::vector<std::uint32_t> ids = c.selection();
    if (ids.empty()) c.error("a group needs objects");
    std::uint32_t dict = group_dictionary(c.d);
    if (unnamed) {
      auto unnamed_name = [](int n) {
        std::string s = "*A";
        s += std::to_string(n);
        return s;
      };
      // Takes the lowest free number: with *A1 and *A3 in use, the new group becomes *A2.
      int n = 1;
      while (find_group_object(c.d, unnamed_name(n)) != kNoObject) ++n;
      name = unnamed_name(n);
    } else if (find_group_object(c.d, name) != kNoObject) {
      c.error("group " + name + " exists already");
    }
    DbObject g;
    g.type = "GROUP";
    g.cls = ObjClass::NonGraphic;
    g.raw_layout = true;
    // Group 330 names the owning dictionary, 70 marks an unnamed group, 71 a selectable one, and
    // each 340 added below is a member.
    g.groups = {Group::handle(330, c.d.obj(dict).handle), Group::str(100, "AcDbGroup"), Group::str(300, desc),
                Group::integer(70, unnamed ? 1 : 0), Group::integer(71, 1)};
    for (std::uint32_t id : ids) g.groups.push_back(Group::handle(340, c.d.obj(id).handle));
    std::uint32_t gid = c.d.add_object(std::move(g));
    c.d.nongraphic.push_back(gid);
    c.d.add_dictionary_entry(dict, name, gid);
    // Membership is stored on both sides: the group lists its members in 340, and each member
    // names the group as a reactor. Add, Remove and Explode must keep the two in step. The group's
    // handle is read from the stored object, as g has been moved from.
    for (std::uint32_t id : ids) add_reactor(c.d.obj(id), c.d.obj(gid).handle);
    return;
  }
  std::string name = *c.text("\nGroup name: ", true);
  // All options other than Create work on an existing group, so the name is settled before the
  // option is looked at.
  std::uint32_t gid = find_group_object(c.d, name);
  if (gid == kNoObject) c.error("group " + name + " not found");
  std::uint64_t gh = c.d.obj(gid).handle;
  if (is_word(t, {"a", "add"})) {
    for (std::uint32_t id : c.selection()) {
      c.d.obj(gid).groups.push_back(Group::handle(340, c.d.obj(id).handle));
      add_reactor(c.d.obj(id), gh);
    }
  } else if (is_word(t, {"r", "remove"})) {
    for (std::uint32_t id : c.selection()) {
      std::uint64_t h = c.d.obj(id).handle;
      // Drops every 340 entry with this handle. The group itself stays, even when its last member
      // goes.
      std::erase_if(c.d.obj(gid).groups, [&](const Group& g) { return g.code == 340 && g.hnd() == h; });
      remove_reactor(c.d.obj(id), gh);
    }
  } else if (is_word(t, {"e", "explode"})) {
    for (const Group& g : c.d.obj(gid).groups)
      if (g.code == 340)
        if (std::uint32_t id = c.d.by_handle(g.hnd()); id != kNoObject) remove_reactor(c.d.obj(id), gh);
    c.d.obj(gid).erased = true;
  } else if (is_word(t, {"s", "selectable"})) {
    std::int64_t sel = c.d.obj(gid).integer(71, 1);
    // Each use flips the setting; a group without group 71 counts as selectable and becomes
    // unselectable.
    c.d.obj(gid).set(Group::integer(71, sel ? 0 : 1));
  } else {
    c.error("invalid group option " + describe(t, c.h));
  }
}

// Stands behind regen and regenall, so that both are accepted and change nothing.
void noop_cmd(CommandContext&) {}

void redraw_cmd(CommandContext& c) { c.h.markers.clear(); }

// Drawing files: ".dwg" names are read and written as ".dxf" files of the same name.
std::string dxf_name(const std::string& name) {
  std::string ext = extension_of(name);
  if (ext == ".dxf") return name;
  if (ext.empty() || ext == ".dwg") return with_extension(name, ".dxf");
  return name;
}

void new_cmd(CommandContext& c) {
  auto tmpl = c.text("\nTemplate drawing <none>: ", false);
  if (!tmpl || tmpl->empty() || *tmpl == ".") {
    c.h.new_drawing();
    return;
  }
  // Templates are looked for where named, then in the support folders (beside the program).
  std::vector<std::string> folders{current_folder()};
  folders.insert(folders.end(), c.h.support_path.begin(), c.h.support_path.end());
  auto found = find_file(map_path(dxf_name(*tmpl)), folders);
  if (!found) c.error("template " + dxf_name(*tmpl) + " not found");
  std::string path = *found;
  try {
    Drawing& d = c.h.open_drawing(path);
    // The drawing starts unnamed, so a later save does not take the template's own file as its
    // target.
    d.path.clear();
  } catch (const std::exception& e) {
    c.error(std::string("cannot read the template: ") + e.what());
  }
}

void open_cmd(CommandContext& c) {
  std::string name = *c.text("\nDrawing to open: ", true);
  std::string path = drawing_to_open(name);
  try {
    c.h.open_drawing(path);
  } catch (const std::exception& e) {
    c.error(e.what());
  }
}

void write_file(CommandContext& c, const Drawing& d, const std::string& name) {
  try {
    save_drawing(d, name);
  } catch (const std::exception& e) {
    c.error(e.what());
  }
}

void save_cmd(CommandContext& c) {
  auto name = c.text("\nSave drawing as: ", false);
  // A given name is turned into a DXF path; an empty answer falls back on the drawing's present
  // file.
  std::string path = name && !name->empty() ? map_path(dxf_name(*name)) : drawing_to_save(c.d.path);
  if (path.empty()) c.error("the drawing has no name yet: give a file name");
  write_file(c, c.d, path);
  // The old path is compared here, before it is replaced below, to tell the user that a DWG
  // drawing now continues as a DXF file.
  if (path != c.d.path && cadfiles::is_dwg_path(c.d.path))
    c.h.transcript.print("\nDWG drawings are read only: saved as DXF, " + path + "\n");
  // Set only after the write: if that fails, c.error ends the command and the drawing keeps its
  // former name.
  c.d.path = path;
}

// The block name answer picks the source: empty takes selected objects, "*" the whole drawing, "="
// the block named like the file, and other text the block of that name. Each branch fills out,
// which is written at the end.
void wblock_cmd(CommandContext& c) {
  std::string file = *c.text("\nFile name: ", true);
  if (file.empty()) c.error("a file name is needed");
  std::string path = map_path(dxf_name(file));
  auto block = c.text("\nBlock name: ", false);
  std::unique_ptr<Drawing> out;
  if (!block || block->empty()) {
    Point3 base = *c.point("\nInsertion base point: ", true);
    std::vector<std::uint32_t> ids = c.selection();
    if (ids.empty()) c.error("nothing selected");
    // The copy must be made before the loop below erases the originals.
    out = extract_drawing(c.d, ids, base, 0);
    // The list of last erased objects is replaced, not extended, so it holds just the objects this
    // command took out.
    c.h.last_erased.clear();
    for (std::uint32_t id : ids) {
      erase_entity(c.d, id);
      c.h.last_erased.push_back({c.d.serial(), id});
    }
  } else if (*block == "*") {
    std::vector<std::uint32_t> all;
    for (std::uint32_t id : c.d.entities)
      if (!c.d.obj(id).erased && !c.d.obj(id).is_sub_entity()) all.push_back(id);
    Point3 base;
    if (const HeaderVar* v = c.d.header_var("$INSBASE"); v && !v->values.empty()) base = v->values[0].pt();
    out = extract_drawing(c.d, all, base, 0);
  } else {
    // For "=", the folder and extension are cut off: "parts/bolt.dwg" looks for the block "bolt".
    std::string bname = *block == "=" ? file_name_of(with_extension(file, "")) : *block;
    std::int32_t b = c.d.find_block(bname);
    if (b < 0) c.error("block " + bname + " not found");
    const BlockDef& def = c.d.blocks[static_cast<std::size_t>(b)];
    out = new_drawing(0);
    // Entities are cloned where the block definition has them, and the block's base point becomes
    // the new drawing's insertion base, so the two still fit together.
    out->set_header("$INSBASE", {Group::point(10, c.d.obj(def.begin).point(10))});
    for (std::uint32_t id : def.entities)
      if (!c.d.obj(id).erased && !c.d.obj(id).is_sub_entity()) clone_entity(*out, c.d, id, -1);
  }
  write_file(c, *out, path);
}

// A variable's value as the prompt shows it.
std::string value_text(const Group& v) {
  switch (v.kind) {
    case VKind::Int: return std::to_string(v.i);
    case VKind::Real: return cadfiles::format_real(v.v[0]);
    case VKind::Point:
      return cadfiles::format_real(v.v[0]) + "," + cadfiles::format_real(v.v[1]) + "," + cadfiles::format_real(v.z());
    default: return v.s;
  }
}

void setvar_cmd(CommandContext& c) {
  std::string name = *c.text("\nVariable name: ", true);
  auto cur = c.h.sysvars().get(name);
  if (!cur) c.error("unknown variable " + name);
  Token t = c.next("\nNew value for " + upper(name) + " <" + value_text(*cur) + ">: ", false);
  if (t.kind == Token::Return) return;
  // Starting from the current value keeps its kind and code; the switch replaces only the content.
  // The kind of the current value, not that of the answer, decides what is accepted.
  Group v = *cur;
  int units = c.h.sysvars().integer("LUNITS", 2);
  bool ok = true;
  switch (cur->kind) {
    case VKind::Int:
      if (t.kind == Token::Int)
        v.i = t.i;
      else if (auto n = t.kind == Token::Str ? cadfiles::parse_integer(t.s) : std::nullopt)
        v.i = *n;
      else
        ok = false;
      break;
    case VKind::Real:
      if (t.kind == Token::Real)
        v.v[0] = t.r;
      else if (t.kind == Token::Int)
        v.v[0] = static_cast<double>(t.i);
      else if (auto n = t.kind == Token::Str ? parse_number(t.s, units) : std::nullopt)
        v.v[0] = *n;
      else
        ok = false;
      break;
    case VKind::Str:
      if (t.kind == Token::Str)
        v.s = t.s;
      else
        ok = false;
      break;
    case VKind::Point: {
      std::optional<Point3> p = t.kind == Token::Point ? std::optional<Point3>(t.p)
                                : t.kind == Token::Str ? parse_point(t.s, {}, units)
                                                       : std::nullopt;
      if (p) {
        v.set_pt(*p);
      } else
        ok = false;
      break;
    }
    default: ok = false;
  }
  std::string error;
  if (!ok) c.error("invalid value " + describe(t, c.h) + " for " + upper(name));
  // The variable table has the last word: a value of the right kind can still be refused, and the
  // text it puts in error is what the user sees.
  if (c.h.sysvars().set(name, v, &error) != RTNORM) c.error(error);
}

void undefine_cmd(CommandContext& c) { c.h.commands().undefine(*c.text("\nCommand name: ", true)); }

void redefine_cmd(CommandContext& c) { c.h.commands().redefine(*c.text("\nCommand name: ", true)); }

// The name is still read, so that a script's answer is used up, and is then only reported.
void menu_cmd(CommandContext& c) {
  std::string m = *c.text("\nMenu file name: ", true);
  c.h.transcript.print("\nMenus are not shown by this host: " + m + "\n");
}

}  // namespace

// Handlers are registered once and further names are aliases of them, so the spellings with and
// without a dash run the same prompts. Each alias is added after the command it refers to.
void add_other_commands(CommandTable& t) {
  t.add("undo", undo_cmd);
  t.add("layer", layer_cmd);
  t.alias("-layer", "layer");
  t.add("zoom", zoom_cmd);
  t.add("view", view_cmd);
  t.add("plan", plan_cmd);
  t.alias("-view", "view");
  t.add("-group", group_cmd);
  t.alias("group", "-group");
  t.add("regen", noop_cmd);
  t.alias("regenall", "regen");
  t.add("redraw", redraw_cmd);
  t.alias("redrawall", "redraw");
  t.add("new", new_cmd);
  t.add("open", open_cmd);
  t.add("save", save_cmd);
  t.alias("saveas", "save");
  t.alias("qsave", "save");
  t.add("wblock", wblock_cmd);
  t.alias("-wblock", "wblock");
  t.add("setvar", setvar_cmd);
  t.add("undefine", undefine_cmd);
  t.add("redefine", redefine_cmd);
  t.add("menu", menu_cmd);
  t.alias("menuload", "menu");
}

}  // namespace host
