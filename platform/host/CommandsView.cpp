// View and drawing-setting commands: ucs, vpoint, hide, linetype, purge.
#include <fstream>
#include <set>
#include <sstream>

#include "Commands.h"
#include "EntityTypes.h"
#include "Host.h"
#include "HostPaths.h"
#include "Input.h"
#include "Names.h"
#include "SysVars.h"
#include "cadfiles/DxfCodes.h"

namespace host {
namespace {

// The UCS is the world moved to an origin: "o" moves it (the point is given in the current
// UCS), "w" goes back to the world, "v" takes the view's axes (the world's: only a plan view is
// accepted), "p" restores the previous one.
void ucs_cmd(CommandContext& c) {
  Token t = c.next("\nOrigin/View/Previous/<World>: ", false);
  // Taken before any option runs: it is the origin that set() puts on the history, and the one the
  // View option keeps.
  Point3 now = ucs_origin(c.h);
  auto set = [&](const Point3& p, bool remember) {
    // The Previous option passes false here, so going back adds no entry and repeated use walks
    // further back. After origins A, B and C the history holds A, B; "p" gives B and the next "p"
    // gives A.
    if (remember) c.h.previous_ucs.push_back(now);
    c.h.sysvars().set("UCSORG", Group::point(RT3DPOINT, p));
  };
  if (t.kind == Token::Return || is_word(t, {"w", "world"})) {
    set({}, true);
  } else if (is_word(t, {"o", "origin"})) {
    set(*c.point("\nOrigin point <0,0,0>: ", true), true);
  } else if (is_word(t, {"v", "view"})) {
    // The view's axes: those of the world in a plan view, the only UCS axes this host keeps.
    const Point3 v = c.h.view_dir;
    // Only the direction counts, not the length: 0,0,1 and 0,0,5 both pass, while 0,0,-1 (seen
    // from below) is refused. A view that passes leaves the origin as it is but still adds a
    // history entry.
    if (v.x != 0 || v.y != 0 || !(v.z > 0))
      c.error("the view is not a plan view: this host keeps no UCS turned to it (use plan first)");
    set(now, true);
  } else if (is_word(t, {"p", "previous"})) {
    // The lines below rely on error() not returning, since back() and pop_back() on an empty
    // vector are undefined.
    if (c.h.previous_ucs.empty()) c.error("there is no previous UCS");
    Point3 p = c.h.previous_ucs.back();
    c.h.previous_ucs.pop_back();
    set(p, false);
  } else {
    c.error("invalid UCS option " + describe(t, c.h));
  }
}

// Takes the direction either as a point token or as text that parse_point can read; anything else
// leaves p empty and ends in the error below.
void vpoint_cmd(CommandContext& c) {
  Token t = c.next("\nRotate/<View point>: ", true);
  std::optional<Point3> p;
  if (t.kind == Token::Point)
    p = t.p;
  else if (t.kind == Token::Str)
    p = parse_point(t.s, {}, 2);
  if (!p) c.error("a view direction is needed, not " + describe(t, c.h));
  if (p->x == 0 && p->y == 0 && p->z == 0) c.error("the view direction cannot be 0,0,0");
  // Kept as given, without scaling to unit length; the View option of ucs reads it from here.
  c.h.view_dir = *p;
}

void hide_cmd(CommandContext& c) { c.h.log("hide (hidden lines are not drawn by this host)"); }

// A linetype file: "*NAME,description" lines, each followed by "A,dash,dash,..." (positive:
// drawn, negative: gap, 0: a dot). Answers the record groups of the names wanted.
struct LinetypeDef {
  std::string name, description;
  std::vector<double> dashes;
};

// Returns all definitions in file order; the choice by name is made in load_linetypes. A file that
// cannot be opened gives an empty list, which the caller reports as no linetype found.
std::vector<LinetypeDef> read_linetypes(CommandContext& c, const std::string& path) {
  std::ifstream in(path);
  std::vector<LinetypeDef> out;
  std::string line;
  while (std::getline(in, line)) {
    // getline removes only the line feed, so a file with CRLF line ends would otherwise leave a
    // carriage return in the description or the last number.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '*') {
      auto comma = line.find(',');
      // For "*DASHED,__ __" the comma is at index 7, so 6 characters from index 1 give the name
      // DASHED. Without a comma the rest of the line is the name and the description stays empty.
      out.push_back({line.substr(1, comma == std::string::npos ? std::string::npos : comma - 1),
                     comma == std::string::npos ? "" : line.substr(comma + 1),
                     {}});
      continue;
    }
    // A pattern line belongs to the latest header, so one before any header is refused; this also
    // keeps out.back() below valid.
    if (out.empty() || (line[0] != 'A' && line[0] != 'a')) c.error("damaged line in " + path + ": " + line);
    std::stringstream ss(line.substr(1));
    std::string field;
    while (std::getline(ss, field, ',')) {
      while (!field.empty() && field.front() == ' ') field.erase(0, 1);
      while (!field.empty() && field.back() == ' ') field.pop_back();
      // Dropping the "A" leaves the comma after it, so the first field is normally empty:
      // "A,.5,-.25" yields "", .5 and -.25, of which two are kept.
      if (field.empty()) continue;
      auto v = cadfiles::parse_real(field);
      if (!v) c.error("damaged line in " + path + ": " + line);
      out.back().dashes.push_back(*v);
    }
  }
  return out;
}

void load_linetypes(CommandContext& c, const std::string& names, const std::string& file) {
  std::string f = file.empty() ? "icad.lin" : file;
  if (extension_of(f).empty()) f += ".lin";
  std::vector<std::string> folders = c.h.support_path;
  // The current folder goes first, so a file there wins over one of the same name on the support
  // path.
  folders.insert(folders.begin(), current_folder());
  auto path = find_file(f, folders);
  if (!path) path = find_file(map_path(f), {""});
  if (!path) c.error("linetype file " + f + " not found");
  WildcardSet w(names.empty() ? "*" : names);
  int loaded = 0;
  // The whole file is read before the first record changes, so a damaged line, even in a linetype
  // not asked for, leaves the drawing untouched.
  for (const LinetypeDef& lt : read_linetypes(c, *path)) {
    if (!w.matches(lt.name)) continue;
    // The pattern's length counts gaps as well as dashes: .5 and -.25 give 0.75, with a dash count
    // of 2 in group 73.
    double total = 0;
    for (double x : lt.dashes) total += std::abs(x);
    GroupList g{Group::str(100, "AcDbSymbolTableRecord"),
                Group::str(100, "AcDbLinetypeTableRecord"),
                Group::str(2, lt.name),
                Group::integer(70, 0),
                Group::str(3, lt.description),
                Group::integer(72, 65),
                Group::integer(73, static_cast<std::int64_t>(lt.dashes.size())),
                Group::real(40, total)};
    for (double x : lt.dashes) {
      g.push_back(Group::real(49, x));
      g.push_back(Group::integer(74, 0));
    }
    // Loading a name again rewrites its record in place, so its id stays the same. The 330, 102
    // and 360 groups of the old record are carried over ahead of the new ones; its other groups
    // are replaced.
    std::uint32_t old = c.d.find_record("LTYPE", lt.name);
    if (old != kNoObject) {
      DbObject& o = c.d.obj(old);
      GroupList keep;
      for (const Group& x : o.groups)
        if (x.code == 330 || x.code == 102 || x.code == 360) keep.push_back(x);
      keep.insert(keep.end(), g.begin(), g.end());
      o.groups = std::move(keep);
    } else {
      c.d.add_record("LTYPE", lt.name, std::move(g));
    }
    ++loaded;
  }
  if (loaded == 0) c.error("no linetype " + names + " in " + *path);
}

void linetype_cmd(CommandContext& c) {
  // Asks again after each option until Return, so one run can load a linetype and then make it
  // current.
  for (;;) {
    Token t = c.next("\n?/Create/Load/Set: ", false);
    if (t.kind == Token::Return) return;
    if (is_word(t, {"l", "load"})) {
      std::string names = *c.text("\nLinetype(s) to load: ", true);
      std::string file = c.text("\nFile to search <icad.lin>: ", false).value_or("");
      load_linetypes(c, names, file);
    } else if (is_word(t, {"s", "set"})) {
      std::string name = *c.text("\nNew object linetype <BYLAYER>: ", true);
      if (!name.empty() && !iequals(name, "bylayer") && !iequals(name, "byblock") &&
          c.d.find_record("LTYPE", name) == kNoObject)
        c.error("linetype " + name + " is not loaded");
      c.h.sysvars().set("CELTYPE", Group::str(RTSTR, name.empty() ? "ByLayer" : name));
    } else {
      c.error("invalid linetype option " + describe(t, c.h));
    }
  }
}

// ---- purge ----

// Names that the drawing's entities, layers and blocks use.
struct Uses {
  // Names are stored in upper case, and purge_cmd looks them up the same way, so differences in
  // case do not hide a use.
  std::set<std::string> blocks, layers, linetypes, styles, dimstyles;
};

Uses uses_of(const Drawing& d) {
  Uses u;
  for (const DbObject& o : d.objects) {
    if (o.erased) continue;
    if (o.cls == ObjClass::Entity || o.cls == ObjClass::BlockBegin) {
      u.layers.insert(upper(o.str(8)));
      // An entity without group 6 names no linetype of its own, so nothing is recorded for it.
      if (const Group* g = o.get(6)) u.linetypes.insert(upper(g->s));
      if (const EntityType* t = entity_type(o.type)) {
        // A group code of 0 in the entity type means that it has no such reference.
        if (t->style_group) u.styles.insert(upper(o.str(t->style_group)));
        if (t->block_group) u.blocks.insert(upper(o.str(t->block_group)));
        if (t->dimstyle_group) u.dimstyles.insert(upper(o.str(t->dimstyle_group)));
      }
    } else if (o.cls == ObjClass::TableRecord && o.type == "LAYER") {
      u.linetypes.insert(upper(o.str(6)));
    }
  }
  return u;
}

void purge_cmd(CommandContext& c) {
  Token t = c.next("\nPurge unused Blocks/Dimstyles/LAyers/LTypes/STyles/All: ", true);
  struct Kind {
    const char* table;
    std::initializer_list<const char*> words;
  };
  const Kind kinds[] = {{"BLOCK_RECORD", {"b", "blocks"}},
                        {"DIMSTYLE", {"d", "dimstyles"}},
                        {"LAYER", {"la", "layers"}},
                        {"LTYPE", {"lt", "ltypes"}},
                        {"STYLE", {"st", "styles"}}};
  bool all = is_word(t, {"a", "all"});
  std::vector<const Kind*> chosen;
  for (const Kind& k : kinds)
    if (all || is_word(t, k.words)) chosen.push_back(&k);
  if (chosen.empty()) c.error("invalid purge option " + describe(t, c.h));
  std::string names = c.text("\nNames to purge <*>: ", false).value_or("*");
  bool verify = c.yes_no("\nVerify each name to be purged? <Y> ", true);
  WildcardSet w(names.empty() ? "*" : names);
  // Counted once, before anything is erased. A layer used only by entities of a block purged in
  // this run therefore still counts as used, and takes another purge to go.
  Uses u = uses_of(c.d);
  std::string clayer = upper(c.h.sysvars().text("CLAYER"));
  for (const Kind* k : chosen) {
    const SymbolTable* tb = c.d.table(k->table);
    if (!tb) continue;
    std::string table = k->table;
    // Walks a copy of the ids, so the loop does not depend on the table's own list staying
    // unchanged.
    for (std::uint32_t id : std::vector<std::uint32_t>(tb->records)) {
      DbObject& r = c.d.obj(id);
      std::string name = r.str(2), un = upper(name);
      // Erasing only sets a flag and the id stays listed, so records purged earlier turn up again
      // and are passed over here. Names starting with "*", such as *Model_Space, are never purged.
      if (r.erased || !w.matches(name) || name.empty() || name[0] == '*') continue;
      // Some names are kept even when nothing refers to them: layer 0 and the current layer, the
      // three built-in linetypes, and the STANDARD text and dimension styles.
      bool used = table == "BLOCK_RECORD" ? u.blocks.count(un) > 0
                  : table == "LAYER"      ? (un == "0" || un == clayer || u.layers.count(un) > 0)
                  : table == "LTYPE"
                      ? (un == "BYLAYER" || un == "BYBLOCK" || un == "CONTINUOUS" || u.linetypes.count(un) > 0)
                  : table == "STYLE" ? (un == "STANDARD" || u.styles.count(un) > 0)
                                     : (un == "STANDARD" || u.dimstyles.count(un) > 0);
      if (used) continue;
      std::string what = table == "BLOCK_RECORD" ? "block" : lower(table);
      if (verify && !c.yes_no("\nPurge " + what + " " + name + "? <N> ", false)) continue;
      r.erased = true;
      if (table == "BLOCK_RECORD")
        if (std::int32_t b = c.d.find_block(name); b >= 0) {
          // The definition goes with its record: the begin and end objects and each entity inside
          // are marked erased too.
          const BlockDef& def = c.d.blocks[static_cast<std::size_t>(b)];
          c.d.obj(def.begin).erased = true;
          c.d.obj(def.end).erased = true;
          for (std::uint32_t e : def.entities) c.d.obj(e).erased = true;
        }
      c.h.log("purged " + what + " " + name);
    }
  }
}

}  // namespace

void add_view_commands(CommandTable& t) {
  t.add("ucs", ucs_cmd);
  t.alias("-ucs", "ucs");
  t.add("vpoint", vpoint_cmd);
  t.alias("-vpoint", "vpoint");
  t.add("hide", hide_cmd);
  t.add("linetype", linetype_cmd);
  t.alias("-linetype", "linetype");
  t.add("purge", purge_cmd);
  t.alias("-purge", "purge");
  // The dimension and print commands are registered from here, so a caller needs only this one
  // function for all three groups.
  add_dimension_commands(t);
  add_print_commands(t);
}

}  // namespace host
